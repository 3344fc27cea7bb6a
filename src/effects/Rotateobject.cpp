/*
 * Turns the object about its local z axis every frame, with the sign of the turn fixed on enable.
 */
#include "effects/Rotateobject.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/scenefile/Registry.h"

// Overwrites a directionmodifier loaded with the scene. A direction changed while the component is
// enabled waits for the next enable.
void Rotateobject::OnEnable() { directionmodifier = direction == Direction::clockwise ? 1 : -1; }

void Rotateobject::Update() {
  // Scaled by frame time: speed 5 over a 0.02 s frame turns 0.1 degrees.
  transform().Rotate({0, 0, speed * static_cast<float>(directionmodifier) * kb::Time::deltaTime()}, kb::Space::Self);
}

KB_REGISTER_STATICS(RotateobjectDirection) {
  kb::RegisterEnum<Rotateobject::Direction>("Direction", {{"clockwise", 0}, {"anticlockwise", 1}});
}

KB_REGISTER_COMPONENT(Rotateobject) {
  r.Field("speed", &Rotateobject::speed)
      .Field("direction", &Rotateobject::direction)
      .Field("directionmodifier", &Rotateobject::directionmodifier);
}
