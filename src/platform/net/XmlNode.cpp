/*
 * Wraps the stored node pointer in a pugixml handle for one call, then returns copied strings or
 * new views. A null pointer gives a null handle, whose lookups yield empty names, null attributes
 * and empty ranges, so no method tests for it.
 */
#include "platform/net/XmlNode.h"

#include <pugixml.hpp>

namespace kb {
namespace {

pugi::xml_node View(pugi::xml_node_struct* node) { return pugi::xml_node(node); }

}  // namespace

std::string XmlNode::Name() const { return View(node_).name(); }

std::optional<std::string> XmlNode::Attribute(std::string_view name) const {
  // The string copy supplies the terminating zero that pugixml needs and a string_view may lack.
  const pugi::xml_attribute attribute = View(node_).attribute(std::string(name).c_str());
  if (!attribute) return std::nullopt;
  return std::string(attribute.value());
}

XmlNode XmlNode::Child(std::string_view name) const {
  return XmlNode(View(node_).child(std::string(name).c_str()).internal_object());
}

std::vector<XmlNode> XmlNode::Children() const {
  std::vector<XmlNode> children;
  for (pugi::xml_node child : View(node_).children()) {
    // Text, CDATA and comments are child nodes too; only elements are kept.
    if (child.type() == pugi::node_element) children.push_back(XmlNode(child.internal_object()));
  }
  return children;
}

std::vector<XmlNode> XmlNode::Children(std::string_view name) const {
  std::vector<XmlNode> children;
  const std::string wanted(name);  // pugixml's range keeps the pointer, not a copy
  for (pugi::xml_node child : View(node_).children(wanted.c_str())) {
    children.push_back(XmlNode(child.internal_object()));
  }
  return children;
}

std::string XmlNode::Text() const { return View(node_).text().get(); }

}  // namespace kb
