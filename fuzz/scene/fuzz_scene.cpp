// Scene file text through the loader: parsing, object records, the engine's own UI
// components and their fields, references and a template. Any text must load or be refused
// with its faults listed; never crash, never hang, never overflow the stack.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scenefile/SceneFiles.h"

namespace {

// Templates the corpus refers to ("Badge"), beside this file.
kb::JsonSceneSource& Templates() {
  static kb::JsonSceneSource source(KB_FUZZ_SCENE_ROOT);
  return source;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kb::Log::SetEnabled(false);  // every refused input logs its faults
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto pending = kb::PendingSceneFromText(text, "fuzz.json", &Templates());
  const bool built = pending->Advance(1 << 30) && pending->built();
  if (!built && pending->error().empty()) __builtin_trap();
  auto roots = pending->TakeRoots();
  kb::Log::ClearHistory();
  return 0;
}
