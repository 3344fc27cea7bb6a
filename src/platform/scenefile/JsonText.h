#pragma once
// JSON text of the data files (scenes, templates, the build list and settings) into a
// document. How deep the text nests is bounded before the document is built: copying a
// document, building objects from it and quoting it in errors all recurse, so a file nested
// a hundred thousand levels deep would otherwise end the game with a stack overflow.

#include <nlohmann/json.hpp>

#include <string>

namespace kb {

// The deepest data file nests 15 levels; this leaves plenty of room.
inline constexpr int kMaxJsonDepth = 100;

// False, with `error` saying why (and for bad JSON at which byte), when the text is not
// JSON, holds a number no double can hold, or nests arrays and objects deeper than
// kMaxJsonDepth.
bool ParseJsonText(const std::string& text, nlohmann::json& out, std::string& error);

}  // namespace kb
