/*
 * Looks the player's car up by tag on each call.
 */
#include "camera/PlayerCar.h"

#include "platform/core/GameObject.h"

kb::GameObject* PlayerCar::Find() { return kb::GameObject::FindWithTag(kTag); }
