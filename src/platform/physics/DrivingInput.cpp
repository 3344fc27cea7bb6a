/*
 * Holds one shared table of named sources and works out the combined controls whenever they are
 * read. Writing creates a source on first use, and releasing removes it with all its axes. The
 * gear stands apart as one flag with a counter, so releasing a single source leaves it alone.
 */
#include "platform/physics/DrivingInput.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace kb {

namespace {

struct Source {
  std::string name;
  // Indexed by DriveAxis, so Steer is 2.
  float values[3] = {0, 0, 0};
  std::uint64_t steerSince = 0;  // when its steering was last set, for ties
};

struct State {
  std::vector<Source> sources;
  std::uint64_t clock = 0;
  bool reverse = false;
  unsigned gearChanges = 0;
};

State& S() {
  static State state;
  return state;
}

float Clamp(DriveAxis axis, float v) {
  // NaN and infinity count as no input, since a NaN would pass through clamp unchanged.
  if (!std::isfinite(v)) return 0.f;
  return axis == DriveAxis::Steer ? std::clamp(v, -1.f, 1.f) : std::clamp(v, 0.f, 1.f);
}

Source& SourceNamed(const std::string& name) {
  for (Source& s : S().sources)
    if (s.name == name) return s;
  S().sources.push_back(Source{name});
  // This reference holds only until a source is next added or removed, as the vector may move its
  // elements.
  return S().sources.back();
}

float Strongest(DriveAxis axis) {
  float best = 0.f;
  for (const Source& s : S().sources) best = std::max(best, s.values[static_cast<int>(axis)]);
  return best;
}

}  // namespace

void DrivingInput::Report(const std::string& source, float throttle, float brake, float steer) {
  Set(source, DriveAxis::Throttle, throttle);
  Set(source, DriveAxis::Brake, brake);
  Set(source, DriveAxis::Steer, steer);
}

void DrivingInput::Set(const std::string& source, DriveAxis axis, float value) {
  Source& s = SourceNamed(source);
  float v = Clamp(axis, value);
  int i = static_cast<int>(axis);
  // Only a change of value renews the stamp. Otherwise a source reporting the same steering every
  // frame would keep looking like the latest.
  if (axis == DriveAxis::Steer && v != s.values[i]) s.steerSince = ++S().clock;
  s.values[i] = v;
}

float DrivingInput::Get(const std::string& source, DriveAxis axis) {
  for (const Source& s : S().sources)
    if (s.name == source) return s.values[static_cast<int>(axis)];
  return 0.f;
}

void DrivingInput::Release(const std::string& source) {
  auto& v = S().sources;
  v.erase(std::remove_if(v.begin(), v.end(), [&](const Source& s) { return s.name == source; }), v.end());
}

void DrivingInput::ReleaseAll() {
  S().sources.clear();
  S().reverse = false;
  // A car that last saw another count takes this zero as a change and, if it has control, goes to
  // forward.
  S().gearChanges = 0;
}

float DrivingInput::throttle() { return Strongest(DriveAxis::Throttle); }
float DrivingInput::brake() { return Strongest(DriveAxis::Brake); }

float DrivingInput::steer() {
  const Source* best = nullptr;
  for (const Source& s : S().sources) {
    float v = std::fabs(s.values[2]);
    if (v == 0.f) continue;
    // With -1 stamped 4 and 1 stamped 5, the size is equal and the later 1 wins; 0.5 stamped 5
    // would lose to -1.
    if (!best || v > std::fabs(best->values[2]) || (v == std::fabs(best->values[2]) && s.steerSince > best->steerSince))
      best = &s;
  }
  return best ? best->values[2] : 0.f;
}

bool DrivingInput::reverse() { return S().reverse; }

void DrivingInput::SetReverse(bool reverse) {
  S().reverse = reverse;
  // Counted even if the direction stays the same, so a repeated request still reaches a car whose
  // own reverseGear was changed meanwhile.
  ++S().gearChanges;
}

unsigned DrivingInput::gearChanges() { return S().gearChanges; }

}  // namespace kb
