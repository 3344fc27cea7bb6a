#pragma once
// The standard follow camera: keeps its object behind and above `target` at `distance`
// and `height`, damped, looking at the target, while `autoFollow` is on.

#include "platform/core/Component.h"

namespace kb {

class FollowCameraRig : public Component {
 public:
  Transform* target = nullptr;
  float distance = 7;
  float height = 3;
  float heightDamping = 2;
  float rotationDamping = 3;
  bool autoFollow = true;

 protected:
  void LateUpdate() override;
};

}  // namespace kb
