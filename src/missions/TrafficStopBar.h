#pragma once
// The bar a red light puts across its lane for the computer cars' obstacle stop: a solid box
// that stands on the road while the light's stop line shows and sinks out of every ray's way
// while it does not. It moves rather than comes and goes, so the light's switch builds and
// tears down no physics body. The player's car passes through it (the map's layer rule).

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class TrafficStopBar : public kb::Component {
 public:
  kb::GameObject* _goCrossLIne = nullptr;  // the light's stop line

  // Far enough below the road that no ray of a car on it reaches the bar.
  static constexpr float kSunkDepth = 20;

 protected:
  void Awake() override;
  void FixedUpdate() override;

 private:
  kb::Vector3 rest_;
  bool standing_ = true;
};
