/*
 * Passes text to one process-wide writer, which is SDL's clipboard unless another has been set.
 */
#include "platform/net/Clipboard.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace kb {
namespace {

bool WriteWindowClipboard(const std::string& text) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    Log::Warning("no window, so no clipboard for: ", text);
    return false;
  }
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    Log::Warning("the clipboard did not take the text: ", SDL_GetError());
    return false;
  }
  return true;
}

ClipboardWriter& Writer() {
  // Built on first use, so even a call during static initialisation finds a writer.
  static ClipboardWriter writer = WriteWindowClipboard;
  return writer;
}

}  // namespace

void SetClipboardWriter(ClipboardWriter writer) {
  Writer() = writer ? std::move(writer) : ClipboardWriter(WriteWindowClipboard);
}

bool CopyToClipboard(const std::string& text) { return Writer()(text); }

}  // namespace kb
