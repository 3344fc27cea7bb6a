/*
 * Loads text into a pugixml tree held behind a pointer and hands out XmlNode views into it. Moving
 * a document moves only that pointer, so views taken earlier still point into the same tree.
 */
#include "platform/net/XmlDocument.h"

#include <pugixml.hpp>

namespace kb {

struct XmlDocument::Impl {
  pugi::xml_document document;
};

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {}
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

XmlParseResult XmlDocument::Parse(std::string_view text) {
  XmlParseResult result;
  pugi::xml_document& document = result.document.impl_->document;
  const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
  if (!parsed) {
    result.error = std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset);
    // pugixml can keep the nodes it read before the error, so they are cleared and Root finds
    // nothing.
    document.reset();
  } else if (!document.document_element()) {
    result.error = "no root element";
  }
  return result;
}

XmlNode XmlDocument::Root() const {
  // A moved-from document has no Impl left.
  if (!impl_) return XmlNode();
  return XmlNode(impl_->document.document_element().internal_object());
}

XmlNode XmlDocument::Child(std::string_view name) const {
  const XmlNode root = Root();
  return root.Name() == name ? root : XmlNode();
}

}  // namespace kb
