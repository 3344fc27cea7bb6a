#pragma once
// One field value being read, from a scene file or from a scenario script's text. The
// reader knows its source format; FieldTraits<T> knows the C++ type.

#include <cstddef>
#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace kb {

class FieldReader {
 public:
  virtual ~FieldReader() = default;
  virtual bool ReadBool(bool& out) = 0;
  virtual bool ReadInt(int& out) = 0;
  virtual bool ReadFloat(float& out) = 0;
  virtual bool ReadString(std::string& out) = 0;
  virtual bool ReadVector2(Vector2& out) = 0;
  virtual bool ReadVector3(Vector3& out) = 0;
  virtual bool ReadColor(Color& out) = 0;
  // An object reference; `assign` runs once every object of the file exists
  // (with nullptr for an explicit null).
  virtual bool ReadObject(std::function<bool(GameObject*, std::string& why)> assign) = 0;
  // Nested records ({"target": ..., "operation": ...}): nullptr when the key is absent.
  virtual bool IsRecord() const = 0;
  virtual FieldReader* Member(const std::string& key) = 0;
  // The object whose component is being read (nullptr outside scene files).
  virtual GameObject* owner() const = 0;
  // Lists.
  virtual bool IsList() const = 0;
  virtual size_t ListSize() const = 0;
  virtual FieldReader& Element(size_t index) = 0;
  // Records why the value does not fit; returns false for convenience.
  virtual bool Fail(const std::string& expected) = 0;
};

}  // namespace kb
