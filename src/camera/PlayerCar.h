#pragma once
// The player's car as the cameras and the minimap find it: the level set-up builds it from a
// car template tagged "Player", which also carries the car's trigger handler.

namespace kb {
class GameObject;
}

namespace PlayerCar {

constexpr const char* kTag = "Player";
kb::GameObject* Find();

}  // namespace PlayerCar
