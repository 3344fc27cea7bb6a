#pragma once
// Reads a field value from one piece of text, as scenario scripts write them: numbers,
// true/false, enumeration names, "x,y,z" vectors, "#RRGGBB" colours, object paths.

#include <string>

#include "platform/scenefile/FieldReader.h"

namespace kb {

class TextFieldReader final : public FieldReader {
 public:
  explicit TextFieldReader(std::string text) : text_(std::move(text)) {}
  bool ReadBool(bool& out) override;
  bool ReadInt(int& out) override;
  bool ReadFloat(float& out) override;
  bool ReadString(std::string& out) override {
    out = text_;
    return true;
  }
  bool ReadVector2(Vector2& out) override;
  bool ReadVector3(Vector3& out) override;
  bool ReadColor(Color& out) override { return Color::FromHex(text_, out); }
  // Looks the path up among the running game's objects at once.
  bool ReadObject(std::function<bool(GameObject*, std::string&)> assign) override;
  bool IsRecord() const override { return false; }
  FieldReader* Member(const std::string&) override { return nullptr; }
  GameObject* owner() const override { return nullptr; }
  bool IsList() const override { return false; }
  size_t ListSize() const override { return 0; }
  FieldReader& Element(size_t) override { return *this; }
  bool Fail(const std::string& expected) override {
    error_ = "expected " + expected + ", got \"" + text_ + "\"";
    return false;
  }
  const std::string& error() const { return error_; }

 private:
  std::string text_;
  std::string error_;
};

}  // namespace kb
