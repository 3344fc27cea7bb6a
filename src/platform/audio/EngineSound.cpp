#include "platform/audio/EngineSound.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Transform.h"
#include "platform/core/Time.h"
#include "platform/scenefile/Registry.h"

namespace kb {
namespace {
// Physics moves the car in 0.02 s steps, so some frames see no motion at all; measuring
// over a few steps keeps the note from warbling between frames.
constexpr float kMeasureWindow = 0.1f;
constexpr float kMetresPerSecondToKmh = 3.6f;
}  // namespace

float EngineSound::RpmFor(float speed, float top) {
  if (!(top > 0) || !std::isfinite(speed)) return 0.f;
  return std::min(std::fabs(speed) / top, 1.f);
}

void EngineSound::OnEnable() {
  lastPosition_ = transform().position();
  windowDistance_ = windowTime_ = 0;
  speedKmh = rpm = 0;
  if (AudioSystem* audio = AudioSystem::Current()) {
    audio->device().SetEngineRpm(0);
    audio->device().SetEngineRunning(true);
  }
}

void EngineSound::OnDisable() {
  if (AudioSystem* audio = AudioSystem::Current()) audio->device().SetEngineRunning(false);
}

void EngineSound::LateUpdate() {
  const Vector3 now = transform().position();
  windowDistance_ += Vector3::Distance(now, lastPosition_);
  lastPosition_ = now;
  windowTime_ += Time::deltaTime();
  if (windowTime_ >= kMeasureWindow) {
    speedKmh = windowDistance_ / windowTime_ * kMetresPerSecondToKmh;
    windowDistance_ = windowTime_ = 0;
  }
  // A paused game (time scale 0) idles the engine rather than freezing it mid-rev.
  if (Time::timeScale() <= 0) speedKmh = 0;
  rpm = RpmFor(speedKmh, topSpeed);
  if (AudioSystem* audio = AudioSystem::Current()) {
    audio->device().SetEngineRpm(rpm);
    // The engine is an effect: it follows the player's effects volume.
    audio->device().SetEngineVolume(audio->GroupVolume(AudioGroup::Effects));
  }
}

KB_REGISTER_COMPONENT(EngineSound) {
  r.Field("topSpeed", &EngineSound::topSpeed)
      .Field("speedKmh", &EngineSound::speedKmh)
      .Field("rpm", &EngineSound::rpm);
}

}  // namespace kb
