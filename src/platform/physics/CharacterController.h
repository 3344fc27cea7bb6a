#pragma once
// A figure the player walks: the driving input moves it (throttle forward, brake back, the
// steering turns it on the spot), at walking pace on its own ground height. A solid collider
// just ahead stops it, so it walks round cars and walls rather than through them. Give its
// object a kinematic Rigidbody and a collider, so that trigger volumes notice it.

#include "platform/core/Component.h"

namespace kb {

class CharacterController : public Component {
 public:
  float walkSpeed = 2.6f;   // m/s forward
  float backSpeed = 1.3f;   // m/s backward
  float turnSpeed = 150;    // degrees per second
  float radius = 0.35f;     // how near it comes to a solid collider
  float probeHeight = 0.9f; // the height it looks ahead at
  float speed = 0;          // signed speed of the last frame, m/s

 protected:
  void Update() override;
};

}  // namespace kb
