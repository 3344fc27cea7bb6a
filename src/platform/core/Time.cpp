/*
 * Forwards each query to the running engine's single Clock, so values change only when that clock
 * does.
 */
#include "platform/core/Time.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace kb {

namespace {
Clock& C() { return Engine::Get().clock(); }
}  // namespace

float Time::deltaTime() { return C().inFixedStep ? C().fixedDeltaTime : C().deltaTime; }
float Time::unscaledDeltaTime() { return C().unscaledDeltaTime; }
float Time::time() { return float(C().time); }
// Keeps precision that the float versions lose: near 100000 seconds, neighbouring floats are about
// 0.008 apart.
double Time::timeAsDouble() { return C().time; }
float Time::unscaledTime() { return float(C().unscaledTime); }
float Time::realtimeSinceStartup() { return float(C().realtime); }
float Time::fixedDeltaTime() { return C().fixedDeltaTime; }
float Time::timeScale() { return C().timeScale; }
// Negative scales become 0, so scaled time cannot run backwards.
void Time::SetTimeScale(float scale) { C().timeScale = std::max(0.f, scale); }
long Time::frameCount() { return C().frameCount; }

}  // namespace kb
