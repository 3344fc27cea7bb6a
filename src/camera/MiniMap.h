#pragma once
// The minimap's panel, heading-up: the player car sits at the panel's centre pointing up, and
// a world position lands where it lies relative to the car, turned by the car's heading and
// scaled by `mf_zoomLevel` (panel units per metre). Panel positions are in the panel's own
// units with the origin at its centre, as its blips' anchored positions are.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

class MiniMap : public kb::Component {
 public:
  static inline kb::Slot<MiniMap> Instance;

  kb::Handle<kb::GameObject> mt_target;  // the player car
  float mf_zoomLevel = 1;
  kb::Vector2 xRot{1, 0};  // where the world x axis points on the panel
  kb::Vector2 yRot{0, 1};  // where the world z axis points on the panel

  kb::Vector2 TransformPosition(kb::Vector3 world) const;
  kb::Vector3 TransformRotation(kb::Vector3 worldEuler) const;
  kb::Vector2 ClampInMap(kb::Vector2 point) const;
  // Whether a panel point lies on the panel (edges included).
  bool InMap(kb::Vector2 point) const;
  // The panel's axes for a car whose right and forward axes are these.
  void SetFrame(kb::Vector3 right, kb::Vector3 forward);

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  void TakePlayerCar();
  kb::Rect OwnRect() const;

  mutable kb::Rect rect_;
  mutable long rectFrame_ = -1;
};
