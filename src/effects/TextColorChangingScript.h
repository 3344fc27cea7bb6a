#pragma once
// Flickers a text label through a list of colours, a new random pick every tenth of a second.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class TextColorChangingScript : public kb::Component {
 public:
  std::vector<kb::Color> Colors;

  void ChangeColor();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
