#pragma once
// Orbit camera: circles a target at a distance, turns with a one-finger drag (the left
// pointer button), zooms with the scroll wheel (or a middle-button drag with left Alt and
// Control held), and after a while without input slowly turns by itself. It steps in fixed
// 0.02 s units per frame, as it always has, so its feel does not depend on the frame rate
// measurement. It holds still once its target is destroyed.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

class CameraRotate : public kb::Component {
 public:
  kb::Handle<kb::Transform> targetObject;
  kb::Vector3 targetOffset;
  float averageDistance = 5;
  float minDistance = 0.6f;
  float maxDistance = 20;
  float xSpeed = 200;
  float ySpeed = 200;
  int yMinLimit = -80;
  int yMaxLimit = 80;
  int zoomSpeed = 40;
  float zoomDampening = 5;
  float rotateOnOff = 1;  // idle seconds before the idle turn; 0 or less: no idle turn

  float xDeg = 0;
  float yDeg = 0;
  float currentDistance = 0;
  float desiredDistance = 0;
  kb::Quaternion currentRotation;
  kb::Quaternion desiredRotation;
  kb::Quaternion rotation;
  kb::Vector3 position;
  float idleTimer = 0;
  float idleSmooth = 0;

  void Init();
  static float ClampAngle(float angle, float min, float max);

 protected:
  void OnEnable() override;
  void Start() override;
  void LateUpdate() override;

 private:
  void ApplyRotation(float fraction);
};
