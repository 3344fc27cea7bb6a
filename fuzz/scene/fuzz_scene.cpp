// Scene file text through the loader: parsing, object records, the engine's own UI
// components and their fields, references and a template. Any text must load or be refused
// with its faults listed; never crash, never hang, never overflow the stack.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scenefile/OperationRef.h"
#include "platform/scenefile/Registry.h"
#include "platform/scenefile/SceneFiles.h"

namespace {

// One field of every kind the scene files use, and an operation for buttons to call.
enum class Side { Left = 0, Right = 1 };
[[maybe_unused]] const kb::RegisterEnum<Side> kSideNames("Side", {{"Left", 0}, {"Right", 1}});

class Probe : public kb::Component {
 public:
  int count = 0;
  float speed = 0;
  std::string label;
  Side side = Side::Left;
  kb::Vector3 offset;
  kb::GameObject* target = nullptr;
  Probe* peer = nullptr;
  std::vector<kb::GameObject*> parts;
  std::vector<int> levels;
  kb::OperationRef onDone;
  void Press(std::string arg) { label = std::move(arg); }
};

}  // namespace

KB_REGISTER_COMPONENT(Probe) {
  r.Field("count", &Probe::count)
      .Field("speed", &Probe::speed)
      .Field("label", &Probe::label)
      .Field("side", &Probe::side)
      .Field("offset", &Probe::offset)
      .Field("target", &Probe::target)
      .Field("peer", &Probe::peer)
      .Field("parts", &Probe::parts)
      .Field("levels", &Probe::levels)
      .Field("onDone", &Probe::onDone)
      .Operation("Press", &Probe::Press);
}

namespace {

// Templates the corpus refers to ("Badge"), beside this file.
kb::JsonSceneSource& Templates() {
  static kb::JsonSceneSource source(KB_FUZZ_SCENE_ROOT);
  return source;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Every refused input logs why; KB_FUZZ_LOG=1 shows it when one input is run again.
  kb::Log::SetEnabled(std::getenv("KB_FUZZ_LOG") != nullptr);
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
