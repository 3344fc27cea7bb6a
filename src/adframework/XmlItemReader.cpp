/*
 * Reads attributes of one XML element as text, whole numbers or lists of whole numbers. The
 * Required methods go through RequiredText, which throws when the element or the attribute is
 * absent, while the Optional ones return nullopt for an absent attribute. Once text is present,
 * both kinds share ParseInt and ParseList, so a malformed optional value throws just like a
 * required one.
 */
#include "adframework/XmlItemReader.h"

#include "platform/net/StrictInt.h"

std::string XmlItemReader::Where(const std::string& attribute) const {
  return "\"" + elementName_ + "\" attribute \"" + attribute + "\"";
}

std::string XmlItemReader::RequiredText(const std::string& attribute) const {
  if (!element_) throw XmlItemError("element \"" + elementName_ + "\" is missing");
  auto text = element_.Attribute(attribute);
  // Only absence is an error here; an attribute that is present but empty is returned as an empty
  // string.
  if (!text) throw XmlItemError(Where(attribute) + " is missing");
  return *text;
}

int XmlItemReader::RequiredInt(const std::string& attribute) const {
  return ParseInt(attribute, RequiredText(attribute));
}

std::optional<int> XmlItemReader::OptionalInt(const std::string& attribute) const {
  auto text = element_.Attribute(attribute);
  if (!text) return std::nullopt;
  return ParseInt(attribute, *text);
}

std::vector<int> XmlItemReader::RequiredList(const std::string& attribute) const {
  return ParseList(attribute, RequiredText(attribute));
}

std::optional<std::vector<int>> XmlItemReader::OptionalList(const std::string& attribute) const {
  auto text = element_.Attribute(attribute);
  if (!text) return std::nullopt;
  return ParseList(attribute, *text);
}

int XmlItemReader::ParseInt(const std::string& attribute, const std::string& text) const {
  auto value = kb::ParseStrictInt(text);
  if (!value) throw XmlItemError(Where(attribute) + ": \"" + text + "\" is not a whole number");
  return *value;
}

std::vector<int> XmlItemReader::ParseList(const std::string& attribute, const std::string& text) const {
  std::vector<int> values;
  std::string::size_type start = 0;
  // For 2_5_9 the pieces start at 0, 2 and 4, and the last one runs to the end of the text. A
  // trailing underscore leaves one more, empty, piece to be checked. A returned list holds at
  // least one number.
  while (true) {
    auto end = text.find('_', start);
    std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    auto value = kb::ParseStrictInt(piece);
    if (!value) throw XmlItemError(Where(attribute) + ": piece \"" + piece + "\" of \"" + text + "\" is not a whole number");
    values.push_back(*value);
    if (end == std::string::npos) return values;
    start = end + 1;
  }
}
