#pragma once
// Spins a car model's wheels (its direct children tagged "Tyre") about their axles, 10
// degrees a frame while the level is in play; they stand still behind panels and offers.

#include <vector>

#include "platform/core/Component.h"

class TyreRotation : public kb::Component {
 public:
  kb::GameObject* Tvehicle = nullptr;
  std::vector<kb::GameObject*> myTyre;

  static constexpr float kDegreesPerFrame = 10;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};
