#pragma once
// The player car's engine note: while this is enabled the note runs, and its pitch and
// loudness follow how fast the car moves (idle at a standstill, the top note at `topSpeed`).
// The speed is measured from the car's own motion, so it is right for a driven car, a car
// on a path or one placed by a script alike. One car is heard at a time: the device has a
// single engine voice. It sits on the car or on a child of it, and hears the object it is on.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace kb {

class EngineSound : public Component {
 public:
  float topSpeed = 80;        // km/h that gives the top note (the player car's top speed)

  float speedKmh = 0;  // the measured speed, either direction
  float rpm = 0;       // what the note was last given, 0..1

  // rpm 0..1 for a speed, either direction (reversing revs the engine too).
  static float RpmFor(float speedKmh, float topSpeedKmh);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  Vector3 lastPosition_;
  float windowDistance_ = 0;
  float windowTime_ = 0;
};

}  // namespace kb
