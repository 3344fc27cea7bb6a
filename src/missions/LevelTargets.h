#pragma once
// A level's authored record: its objectives in order, the player car's start point and, on a
// checkpoint level, the markers in the order they must be passed.

#include <string>
#include <vector>

#include "missions/LevelObjects.h"
#include "platform/scenefile/Registry.h"

struct LevelTargets {
  std::vector<LevelObjects> _levelObjects;
  // Each objective carries its own time; this level-wide value is kept only because levels
  // are authored with it.
  float _TimerForLevel = -9999;
  kb::GameObject* _StartPOS = nullptr;
  std::vector<kb::GameObject*> _TargetsOnMap;
};

template <>
struct kb::FieldTraits<LevelTargets> {
  static bool Read(FieldReader& r, LevelTargets& v);
  static std::string Text(const LevelTargets& v);
};
