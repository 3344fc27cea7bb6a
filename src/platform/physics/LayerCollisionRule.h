#pragma once
// A scene's rule that two layers pass through each other (or, with `collide`, that they
// meet again), for as long as the rule's object is active. Bodies of the two layers then
// make no contact, and the raycast car's wheels do not stand on the other layer either;
// ray casts that name every layer still see both.

#include "platform/core/Component.h"

namespace kb {

class LayerCollisionRule : public Component {
 public:
  int layerA = 0;
  int layerB = 0;
  bool collide = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool applied_ = false;
  bool before_ = true;
};

}  // namespace kb
