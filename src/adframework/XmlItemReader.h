#pragma once
// Strict reading of the remote files' attributes. A required attribute that is missing, or
// a number that is not a whole decimal integer, throws XmlItemError naming the element and
// the attribute: the file's application stops at that item and nothing of it is guessed.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/net/XmlNode.h"

class XmlItemError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class XmlItemReader {
 public:
  XmlItemReader(kb::XmlNode element, std::string elementName)
      : element_(element), elementName_(std::move(elementName)) {}

  bool Has(const std::string& attribute) const { return element_.Attribute(attribute).has_value(); }
  std::optional<std::string> Text(const std::string& attribute) const { return element_.Attribute(attribute); }
  std::string RequiredText(const std::string& attribute) const;
  int RequiredInt(const std::string& attribute) const;
  std::optional<int> OptionalInt(const std::string& attribute) const;
  // Integers joined by "_" ("2_5_9"); every piece must be an integer.
  std::vector<int> RequiredList(const std::string& attribute) const;
  std::optional<std::vector<int>> OptionalList(const std::string& attribute) const;

 private:
  int ParseInt(const std::string& attribute, const std::string& text) const;
  std::vector<int> ParseList(const std::string& attribute, const std::string& text) const;
  std::string Where(const std::string& attribute) const;

  kb::XmlNode element_;
  std::string elementName_;
};
