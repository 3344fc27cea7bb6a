/*
 * Turns its object by one-finger drags that begin in the allowed part of the screen, and lets the
 * turn glide on after the finger lifts. Update turns the finger's movement into yaw and pitch
 * offsets, shrinks them, adds them to the present angles and eases the local position toward
 * targetPos. Awake sets the camera's draw distances, and Start works out the touch limits from the
 * screen width. Since the position is pulled every frame, a pose put on this object from elsewhere
 * holds only while the component is disabled.
 */
#include "camera/CameraTouchMovementControl.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scenefile/Registry.h"

namespace {
// Both factors apply per frame, not per second. A yaw offset of 10 left to itself turns 9.5, then
// 9.025 and so on, about 190 degrees in all; a pitch offset of 10 adds up to 90 before the limits.
constexpr float kYawDecay = 0.95f;
constexpr float kPitchDecay = 0.9f;
constexpr float kMinMovement = 0.01f;
}  // namespace

void CameraTouchMovementControl::Awake() {
  Instance = this;
  if (transform().childCount() > 0) _cameraObj = transform().GetChild(0)->gameObject();
  // The rig's own camera wakes after its pivot, so while it is not yet known as the main
  // camera it is the one meant.
  kb::Camera* cam = kb::Camera::main();
  if (!cam && _cameraObj) cam = _cameraObj->GetComponent<kb::Camera>();
  if (cam) {
    std::array<float, kb::Camera::kLayerCount> distances{};
    // Layers not listed keep a distance of 0, which leaves them drawn up to the far plane.
    for (int layer : kNearLayers) distances[static_cast<size_t>(layer)] = kNearLayerCullDistance;
    cam->layerCullDistances = distances;
  }
}

void CameraTouchMovementControl::Start() {
  if (kb::Camera* cam = kb::Camera::main()) fieldOfView = cam->fieldOfView;
  eulerAngle = transform().eulerAngles();
  // A quarter of the width is cut off at each side: 1080 gives limits of 270 and 810.
  const int width = static_cast<int>(kb::Input::screenSize().x);
  touchLeftLimit = static_cast<float>(width / 4);
  touchRightLimit = static_cast<float>(width - width / 4);
}

void CameraTouchMovementControl::OnChangeCameraPosition(bool) {}

// Wraps once, then clamps (the same idea as the orbit camera's, tested the other way round).
float CameraTouchMovementControl::ClampAngle(float angle, float min, float max) {
  if (angle > 360) angle -= 360;
  if (angle < -360) angle += 360;
  return std::clamp(angle, min, max);
}

void CameraTouchMovementControl::Update() {
  const std::vector<kb::Touch>& touches = kb::Input::touches();
  if (touches.size() == 1) {
    const kb::Touch& t = touches[0];
    if (InBand(t.position)) {
      const kb::Vector3 pointer{t.position.x, t.position.y, 0};
      // A drag counts only if its first touch is seen here. A finger sliding in from outside, or
      // left over after a second one lifts, turns nothing until it is put down again, which avoids
      // a jump from an old position.
      if (t.phase == kb::TouchPhase::Began) {
        initialPos = pointer;
        isSingleTouchEnabled = true;
      }
      if (t.phase == kb::TouchPhase::Ended || t.phase == kb::TouchPhase::Canceled) {
        isSingleTouchEnabled = false;
      } else if (isSingleTouchEnabled) {
        xDiff = pointer.x - initialPos.x;
        yDiff = pointer.y - initialPos.y;
        // Moving the origin along makes the next difference one frame's movement, not the whole
        // drag.
        initialPos = pointer;
        // A movement below the threshold leaves the earlier offset to fade, so a finger held still
        // does not stop the glide at once.
        if (std::fabs(xDiff) > kMinMovement) xOffset = xDiff * response;
        if (std::fabs(yDiff) > kMinMovement) yOffset = yDiff * response;
      }
    } else {
      isSingleTouchEnabled = false;
    }
  } else if (touches.size() == 2) {
    isSingleTouchEnabled = false;
    isMultiTouchEnabled = InBand(touches[0].position) && InBand(touches[1].position);
  } else {
    isSingleTouchEnabled = false;
    isMultiTouchEnabled = false;
  }

  xOffset *= kYawDecay;
  yOffset *= kPitchDecay;

  // The angles are read back each frame, so a rotation set by other code is carried on from rather
  // than overwritten.
  eulerAngle = transform().eulerAngles();
  const float pitch = ClampAngle(eulerAngle.x - yOffset, yMinLimit, yMaxLimit);
  const float yaw = eulerAngle.y + xOffset;
  eulerAngle = {pitch, yaw, 0};
  transform().SetEulerAngles(eulerAngle);

  const kb::Vector3 local = transform().localPosition();
  // The clamp keeps a long frame from overshooting: a speed of 5 at 0.02 s covers a tenth of the
  // way, and anything over 0.2 s lands on the target.
  if (!(local == targetPos))
    transform().SetLocalPosition(kb::Vector3::Lerp(local, targetPos, kb::Mathf::Clamp01(kb::Time::deltaTime() * f_PosLerpSpeed)));
}

KB_REGISTER_COMPONENT(CameraTouchMovementControl) {
  r.Field("response", &CameraTouchMovementControl::response)
      .Field("yMinLimit", &CameraTouchMovementControl::yMinLimit)
      .Field("yMaxLimit", &CameraTouchMovementControl::yMaxLimit)
      .Field("touchLeftLimit", &CameraTouchMovementControl::touchLeftLimit)
      .Field("touchRightLimit", &CameraTouchMovementControl::touchRightLimit)
      .Field("isSingleTouchEnabled", &CameraTouchMovementControl::isSingleTouchEnabled)
      .Field("isMultiTouchEnabled", &CameraTouchMovementControl::isMultiTouchEnabled)
      .Field("initialPos", &CameraTouchMovementControl::initialPos)
      .Field("xDiff", &CameraTouchMovementControl::xDiff)
      .Field("yDiff", &CameraTouchMovementControl::yDiff)
      .Field("xOffset", &CameraTouchMovementControl::xOffset)
      .Field("yOffset", &CameraTouchMovementControl::yOffset)
      .Field("eulerAngle", &CameraTouchMovementControl::eulerAngle)
      .Field("fieldOfView", &CameraTouchMovementControl::fieldOfView)
      .Field("_cameraObj", &CameraTouchMovementControl::_cameraObj)
      .Operation("OnChangeCameraPosition", &CameraTouchMovementControl::OnChangeCameraPosition);
}
