#pragma once
// An XML document read from text (the remote configuration and promotion files).
// A document that does not parse holds no elements at all: a half-read file must not
// be applied as if it were the whole one.

#include <memory>
#include <string>
#include <string_view>

#include "platform/net/XmlNode.h"

namespace kb {

struct XmlParseResult;

class XmlDocument {
 public:
  XmlDocument();
  ~XmlDocument();
  XmlDocument(XmlDocument&&) noexcept;
  XmlDocument& operator=(XmlDocument&&) noexcept;

  static XmlParseResult Parse(std::string_view text);

  // The top element, empty for a document that did not parse.
  XmlNode Root() const;
  // The top element when it bears this name.
  XmlNode Child(std::string_view name) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

struct XmlParseResult {
  XmlDocument document;
  std::string error;  // empty when the text parsed
  bool Ok() const { return error.empty(); }
};

}  // namespace kb
