#pragma once
// The colours of one person made from the shared figure: skin, hair, shirt and trousers
// painted on the parts of the figure's mesh by name when it is created, so a map's crowd needs one
// figure template and no copy of it per colour.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class CharacterLook : public kb::Component {
 public:
  kb::Color skin = kb::Color::White();
  kb::Color hair = kb::Color::Black();
  kb::Color shirt = kb::Color::White();
  kb::Color trousers = kb::Color::Black();

 protected:
  void Awake() override;
};
