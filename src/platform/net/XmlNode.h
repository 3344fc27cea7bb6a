#pragma once
// A read-only view of one element of an XmlDocument; valid while the document lives.
// A missing node is an empty view: every lookup on it finds nothing, so chains such as
// doc.Root().Child("AdIn").Attribute("pages") need no checks in between.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
struct xml_node_struct;
}

namespace kb {

class XmlNode {
 public:
  XmlNode() = default;

  bool IsValid() const { return node_ != nullptr; }
  explicit operator bool() const { return IsValid(); }

  std::string Name() const;
  std::optional<std::string> Attribute(std::string_view name) const;
  // The first child element of that name.
  XmlNode Child(std::string_view name) const;
  std::vector<XmlNode> Children() const;
  std::vector<XmlNode> Children(std::string_view name) const;
  // The element's own text (its first text or CDATA child), empty when it has none.
  std::string Text() const;

 private:
  friend class XmlDocument;
  explicit XmlNode(pugi::xml_node_struct* node) : node_(node) {}
  pugi::xml_node_struct* node_ = nullptr;
};

}  // namespace kb
