#pragma once
// Free look with the pointer, smoothed: the object pitches and turns with the pointer's
// movement, the look held within the clamp angles; an optional body (`Gtarget`) turns left and
// right with it.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

class CamaraControlScript : public kb::Component {
 public:
  kb::Vector2 _VclampIndegrees{360, 180};
  kb::Vector2 Vsensitivity{2, 2};
  kb::Vector2 Vsmoothing{3, 3};
  kb::Handle<kb::GameObject> Gtarget;
  kb::Vector2 VtargetDirection;
  kb::Vector2 VtargetCharacterDirection;
  kb::Vector2 _VmouseAbsolute;
  kb::Vector2 _VsmoothMouse;

 protected:
  void Start() override;
  void Update() override;
};
