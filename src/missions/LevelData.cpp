/*
 * Registers the level record so that LevelData exposes it as a field.
 */
#include "missions/LevelData.h"

#include "platform/scenefile/Registry.h"

KB_REGISTER_COMPONENT(LevelData) { r.Field("_LevelTargets", &LevelData::_LevelTargets); }
