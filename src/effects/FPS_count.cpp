#include "effects/FPS_count.h"

#include <string>

#include "platform/core/Time.h"
#include "platform/scenefile/Registry.h"
#include "platform/ui/Text.h"

namespace {
constexpr float kInterval = 1;
// Sixty float steps of 1/60 leave a few ten-millionths of a second over, which would push a
// steady 60 frames per second into a 61-frame interval.
constexpr float kIntervalSlack = 1e-5f;
}  // namespace

void FPS_count::Update() {
  // Real frame time: the counter measures rendering, so a paused game still shows its rate.
  timeleft -= kb::Time::unscaledDeltaTime();
  ++frames;
  if (timeleft <= kIntervalSlack) {
    fps = static_cast<float>(frames);
    timeleft = kInterval;
    frames = 0;
  }
  if (mText_fpsDisplay) mText_fpsDisplay->text = "FPS: " + std::to_string(static_cast<int>(fps));
}

KB_REGISTER_COMPONENT(FPS_count) {
  r.Field("timeleft", &FPS_count::timeleft)
      .Field("frames", &FPS_count::frames)
      .Field("fps", &FPS_count::fps)
      .Field("mText_fpsDisplay", &FPS_count::mText_fpsDisplay);
}
