#pragma once
// Look around with one finger: a drag across the middle half of the screen turns the pivot of
// the gameplay camera rig, and the turn carries on and dies away after the finger stops, the
// pitch faster than the yaw. The pivot also settles back onto its parent's origin.

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Math.h"

class CameraTouchMovementControl : public kb::Component {
 public:
  static inline kb::Slot<CameraTouchMovementControl> Instance;

  float response = 0.1f;  // degrees per pixel of drag
  float yMinLimit = 10;
  float yMaxLimit = 80;
  float touchLeftLimit = 0;
  float touchRightLimit = 0;
  bool isSingleTouchEnabled = false;
  bool isMultiTouchEnabled = false;
  kb::Vector3 initialPos;
  float xDiff = 0;
  float yDiff = 0;
  float xOffset = 0;  // yaw speed, degrees per frame
  float yOffset = 0;  // pitch speed, degrees per frame
  kb::Vector3 eulerAngle;
  float fieldOfView = 60;
  kb::GameObject* _cameraObj = nullptr;

  // Layers drawn only up to kNearLayerCullDistance until the camera modes set their own table.
  static constexpr int kNearLayers[] = {13, 19, 28};
  static constexpr float kNearLayerCullDistance = 50;

  void OnChangeCameraPosition(bool isAddTool);
  static float ClampAngle(float angle, float min, float max);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  static constexpr float f_PosLerpSpeed = 2;
  kb::Vector3 targetPos;

  bool InBand(kb::Vector2 p) const { return p.x > touchLeftLimit && p.x < touchRightLimit; }
};
