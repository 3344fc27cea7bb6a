/*
 * Turns one stored piece of text into a typed field value: scalars go straight to the shared
 * argument parser, vectors are cut at commas first, and objects are looked up by path in the
 * running game. A failed vector read leaves the target as it was.
 */
#include "platform/scenefile/TextFieldReader.h"

#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/scenefile/Registry.h"

namespace kb {

bool TextFieldReader::ReadBool(bool& out) { return detail::ParseArgument(text_, out); }
bool TextFieldReader::ReadInt(int& out) { return detail::ParseArgument(text_, out); }
bool TextFieldReader::ReadFloat(float& out) { return detail::ParseArgument(text_, out); }

namespace {
bool SplitFloats(const std::string& text, float* out, int n) {
  std::stringstream ss(text);
  std::string piece;
  int i = 0;
  while (std::getline(ss, piece, ',')) {
    // Testing i first keeps a surplus piece from being written past the array: "1,2,3" read as a
    // Vector2 stops at the third piece.
    if (i >= n || !detail::ParseArgument(piece, out[i])) return false;
    ++i;
  }
  return i == n;
}
}  // namespace

bool TextFieldReader::ReadVector2(Vector2& out) {
  float v[2];
  if (!SplitFloats(text_, v, 2)) return false;
  out = {v[0], v[1]};
  return true;
}

bool TextFieldReader::ReadVector3(Vector3& out) {
  float v[3];
  if (!SplitFloats(text_, v, 3)) return false;
  out = {v[0], v[1], v[2]};
  return true;
}

bool TextFieldReader::ReadObject(std::function<bool(GameObject*, std::string&)> assign) {
  if (text_ == "null") {
    std::string why;
    return assign(nullptr, why);
  }
  Engine* e = Engine::Current();
  GameObject* g = nullptr;
  if (e) {
    // The active scene wins when both hold the path.
    g = e->scenes().active().Find(text_);
    if (!g) g = e->scenes().survivors().Find(text_);
  }
  if (!g) {
    error_ = "no object at path \"" + text_ + "\"";
    return false;
  }
  std::string why;
  if (!assign(g, why)) {
    error_ = why;
    return false;
  }
  return true;
}

}  // namespace kb
