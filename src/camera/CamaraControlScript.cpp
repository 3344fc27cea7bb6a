/*
 * Turns pointer movement into an absolute yaw and pitch, and rebuilds the rotation from them and
 * the start pose every frame, so rounding does not pile up in the transform. Start must record the
 * start poses before the first Update. With a body, the yaw goes to the body and this object only
 * pitches; without one, it takes both.
 */
#include "camera/CamaraControlScript.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/scenefile/Registry.h"

namespace {
// Roll is dropped, so the rebuilt poses start level.
kb::Vector2 EulerXY(const kb::Transform& t) {
  const kb::Vector3 e = t.localEulerAngles();
  return {e.x, e.y};
}
}  // namespace

void CamaraControlScript::Start() {
  VtargetDirection = EulerXY(transform());
  if (kb::GameObject* body = Gtarget.get()) VtargetCharacterDirection = EulerXY(body->transform());
}

// The platform has no pointer lock: the pointer's own movement drives the look.
void CamaraControlScript::Update() {
  const kb::Vector2 raw{kb::Input::GetAxis("Mouse X"), kb::Input::GetAxis("Mouse Y")};
  // With sensitivity 2 and smoothing 3, a movement of 1 aims at 6 and covers a third of the way,
  // giving 2 in the first frame. Smoothing must not be zero, as it is divided by.
  _VsmoothMouse.x = kb::Mathf::Lerp(_VsmoothMouse.x, raw.x * Vsensitivity.x * Vsmoothing.x, 1.f / Vsmoothing.x);
  _VsmoothMouse.y = kb::Mathf::Lerp(_VsmoothMouse.y, raw.y * Vsensitivity.y * Vsmoothing.y, 1.f / Vsmoothing.y);
  _VmouseAbsolute += _VsmoothMouse;
  // The limit is the whole arc, half to each side; 360 or more leaves the yaw free.
  if (_VclampIndegrees.x < 360)
    _VmouseAbsolute.x = std::clamp(_VmouseAbsolute.x, -_VclampIndegrees.x / 2, _VclampIndegrees.x / 2);

  const kb::Quaternion targetOrientation = kb::Quaternion::Euler(VtargetDirection.x, VtargetDirection.y, 0);
  // The pitch axis is the start pose's right, so pitching stays true to that pose whatever the
  // yaw.
  kb::Quaternion look = kb::Quaternion::AngleAxis(-_VmouseAbsolute.y, targetOrientation * kb::Vector3::Right());
  // Clamped after its use above: the limit takes hold from the next frame.
  if (_VclampIndegrees.y < 360)
    _VmouseAbsolute.y = std::clamp(_VmouseAbsolute.y, -_VclampIndegrees.y / 2, _VclampIndegrees.y / 2);
  look = look * targetOrientation;

  if (kb::GameObject* body = Gtarget.get()) {
    const kb::Quaternion turn = kb::Quaternion::AngleAxis(_VmouseAbsolute.x, body->transform().up());
    body->transform().SetLocalRotation(
        turn * kb::Quaternion::Euler(VtargetCharacterDirection.x, VtargetCharacterDirection.y, 0));
    transform().SetLocalRotation(look);
  } else {
    // A factor on the right turns about the object's own axes, so world up is first brought into
    // its frame.
    const kb::Vector3 up = transform().InverseTransformDirection(kb::Vector3::Up());
    transform().SetLocalRotation(look * kb::Quaternion::AngleAxis(_VmouseAbsolute.x, up));
  }
}

KB_REGISTER_COMPONENT(CamaraControlScript) {
  r.Field("_VclampIndegrees", &CamaraControlScript::_VclampIndegrees)
      .Field("Vsensitivity", &CamaraControlScript::Vsensitivity)
      .Field("Vsmoothing", &CamaraControlScript::Vsmoothing)
      .Field("Gtarget", &CamaraControlScript::Gtarget)
      .Field("VtargetDirection", &CamaraControlScript::VtargetDirection)
      .Field("VtargetCharacterDirection", &CamaraControlScript::VtargetCharacterDirection)
      .Field("_VmouseAbsolute", &CamaraControlScript::_VmouseAbsolute)
      .Field("_VsmoothMouse", &CamaraControlScript::_VsmoothMouse);
}
