#pragma once
// The desktop's clipboard, where a shared text goes for the player to paste anywhere.

#include <functional>
#include <string>

namespace kb {

// Puts `text` on the clipboard; returns whether it is there.
using ClipboardWriter = std::function<bool(const std::string& text)>;

// Replaces the writer (tests and scripts record instead); an empty function restores the
// default, the clipboard of the game's window (SDL), which needs an open window.
void SetClipboardWriter(ClipboardWriter writer);

// False (and a logged reason) when the text could not be put there.
bool CopyToClipboard(const std::string& text);

}  // namespace kb
