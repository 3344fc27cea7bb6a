#pragma once
// One objective of a level: its mission type, how many events finish it and its time limit.
// The open-objective list of the level manager points at these very records, so counting
// down changes the level object's authored values for the rest of the scene's life.

#include <string>

#include "platform/scenefile/Registry.h"
#include "state/GameEnums.h"

struct LevelObjects {
  eLEVEL_TYPE _LevelType = eLEVEL_TYPE::None;
  int _iTargetCount = 0;
  float _iTimeforLevel = 0;
};

template <>
struct kb::FieldTraits<LevelObjects> {
  static bool Read(FieldReader& r, LevelObjects& v);
  // "Parking 2 29.5": type, count, remaining seconds.
  static std::string Text(const LevelObjects& v);
};

// The open-objective list holds pointers into the level's records; they are shown like the
// records themselves and never authored.
template <>
struct kb::FieldTraits<LevelObjects*> {
  static bool Read(FieldReader& r, LevelObjects*&) { return r.Fail("no authored value (the level setup fills it)"); }
  static std::string Text(const LevelObjects* v) { return v ? FieldTraits<LevelObjects>::Text(*v) : "null"; }
};
