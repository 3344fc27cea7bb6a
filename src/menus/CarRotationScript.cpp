/*
 * Turns by a compile-time step; no field is registered to tune it.
 */
#include "menus/CarRotationScript.h"

#include "platform/core/GameObject.h"
#include "platform/scenefile/Registry.h"

void CarRotationScript::Update() { transform().Rotate({0, kDegreesPerFrame, 0}); }

KB_REGISTER_COMPONENT(CarRotationScript) {}
