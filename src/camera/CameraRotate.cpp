/*
 * Keeps wanted angles and a wanted distance, which input changes, and eases the actual rotation
 * and distance toward them each frame. Init takes the starting values from the object's pose and
 * makes a target when none is set. LateUpdate handles one of zoom drag, turning drag or idling,
 * then applies the scroll wheel, and places the camera last, because its position is worked out
 * from the rotation and distance just eased.
 */
#include "camera/CameraRotate.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/scenefile/Registry.h"

namespace {

constexpr float kStep = 0.02f;

float AngleBetween(kb::Vector3 a, kb::Vector3 b) {
  const float denominator = a.Magnitude() * b.Magnitude();
  // A vector of no length has no direction; 0 is returned instead of dividing by it. The clamp
  // below keeps rounding from pushing the cosine outside acos's range.
  if (denominator < 1e-12f) return 0;
  return std::acos(std::clamp(kb::Vector3::Dot(a, b) / denominator, -1.f, 1.f)) * kb::kRad2Deg;
}

// Normalised linear blend along the shorter way round.
kb::Quaternion Nlerp(kb::Quaternion a, kb::Quaternion b, float t) {
  t = kb::Mathf::Clamp01(t);
  const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // A quaternion and its negative are the same rotation, so flipping the sign when the dot is
  // negative avoids the long way round.
  const float s = dot < 0 ? -1.f : 1.f;
  return kb::Quaternion{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t, a.z + (s * b.z - a.z) * t,
                        a.w + (s * b.w - a.w) * t}
      .Normalized();
}

}  // namespace

void CameraRotate::OnEnable() { Init(); }
void CameraRotate::Start() { Init(); }

// Runs on enabling and again at the start, so each time the distance goes back to averageDistance
// and the angles are read afresh from the pose. The target is made only once, straight ahead at
// that distance, so the view does not jump.
void CameraRotate::Init() {
  kb::Transform& self = transform();
  if (!targetObject) {
    auto made = std::make_unique<kb::GameObject>("Cam Target");
    made->transform().SetPosition(self.position() + self.forward() * averageDistance);
    targetObject = &kb::Engine::Get().scenes().Add(std::move(made))->transform();
  }
  currentDistance = desiredDistance = averageDistance;
  position = self.position();
  rotation = currentRotation = desiredRotation = self.rotation();
  xDeg = AngleBetween(kb::Vector3::Right(), self.right());
  yDeg = AngleBetween(kb::Vector3::Up(), self.up());
  position = targetObject->position() - (rotation * kb::Vector3::Forward() * currentDistance + targetOffset);
}

// Wraps by one turn at most: 370 becomes 10, while 800 becomes 440 and is then cut to the maximum.
float CameraRotate::ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return std::clamp(angle, min, max);
}

void CameraRotate::ApplyRotation(float fraction) {
  yDeg = ClampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
  desiredRotation = kb::Quaternion::Euler(yDeg, xDeg, 0);
  currentRotation = transform().rotation();
  rotation = Nlerp(currentRotation, desiredRotation, fraction);
  transform().SetRotation(rotation);
}

void CameraRotate::LateUpdate() {
  if (!targetObject) return;
  const bool zoomDrag = kb::Input::GetMouseButton(2) && kb::Input::GetKey("LeftAlt") && kb::Input::GetKey("LeftControl");
  if (zoomDrag) {
    // The step is a share of the distance, so zooming gets finer close up. With zoomSpeed 40, a
    // movement of 1 changes the distance by a tenth: 5 becomes 4.5.
    desiredDistance += std::fabs(desiredDistance) *
                       (kb::Input::GetAxis("Mouse Y") * -kStep * static_cast<float>(zoomSpeed) * 0.125f);
  } else if (kb::Input::GetMouseButton(0)) {
    if (dragTurns) {
      xDeg += kb::Input::GetAxis("Mouse X") * xSpeed * kStep;
      yDeg -= kb::Input::GetAxis("Mouse Y") * ySpeed * kStep;
    }
    ApplyRotation(zoomDampening * kStep);
    // Any press restarts the idle wait and the idle turn's build-up, even with dragTurns off.
    idleTimer = idleSmooth = 0;
  } else {
    idleTimer += kStep;
    if (rotateOnOff > 0 && idleTimer > rotateOnOff) {
      // The gain grows with the value itself, from 0.0001 in the first frame, so the turn starts
      // unnoticeably. At its full value of 1 and an xSpeed of 200 it adds 0.2 degrees a frame.
      idleSmooth = kb::Mathf::Clamp01(idleSmooth + (idleSmooth + kStep) * 0.005f);
      xDeg += idleSmooth * xSpeed * 0.001f;
    }
    ApplyRotation(zoomDampening * kStep * 2);
  }

  desiredDistance -= kb::Input::GetAxis("Mouse ScrollWheel") * kStep * static_cast<float>(zoomSpeed) *
                     std::fabs(desiredDistance);
  // Limiting the wanted distance rather than the current one lets the camera ease to a stop at the
  // limits. A positive minimum matters too: from a distance of 0 the proportional steps could not
  // zoom out again.
  desiredDistance = std::clamp(desiredDistance, minDistance, maxDistance);
  currentDistance = kb::Mathf::Lerp(currentDistance, desiredDistance, zoomDampening * kStep);

  // The offset is subtracted along with the view direction, so a positive y offset lowers the
  // camera.
  position = targetObject->position() - (rotation * kb::Vector3::Forward() * currentDistance + targetOffset);
  transform().SetPosition(position);
}

KB_REGISTER_COMPONENT(CameraRotate) {
  r.Field("targetObject", &CameraRotate::targetObject)
      .Field("targetOffset", &CameraRotate::targetOffset)
      .Field("averageDistance", &CameraRotate::averageDistance)
      .Field("minDistance", &CameraRotate::minDistance)
      .Field("maxDistance", &CameraRotate::maxDistance)
      .Field("xSpeed", &CameraRotate::xSpeed)
      .Field("ySpeed", &CameraRotate::ySpeed)
      .Field("yMinLimit", &CameraRotate::yMinLimit)
      .Field("yMaxLimit", &CameraRotate::yMaxLimit)
      .Field("zoomSpeed", &CameraRotate::zoomSpeed)
      .Field("zoomDampening", &CameraRotate::zoomDampening)
      .Field("rotateOnOff", &CameraRotate::rotateOnOff)
      .Field("dragTurns", &CameraRotate::dragTurns)
      .Field("xDeg", &CameraRotate::xDeg)
      .Field("yDeg", &CameraRotate::yDeg)
      .Field("currentDistance", &CameraRotate::currentDistance)
      .Field("desiredDistance", &CameraRotate::desiredDistance)
      .Field("position", &CameraRotate::position)
      .Field("idleTimer", &CameraRotate::idleTimer)
      .Field("idleSmooth", &CameraRotate::idleSmooth)
      .Operation("Init", &CameraRotate::Init);
}
