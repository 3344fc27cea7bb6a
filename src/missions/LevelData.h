#pragma once
// Sits on each level object of a map scene and carries that level's record.

#include "missions/LevelTargets.h"
#include "platform/core/Component.h"

class LevelData : public kb::Component {
 public:
  LevelTargets _LevelTargets;
};
