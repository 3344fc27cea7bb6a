/*
 * Places a minimap marker each frame. The map turns the followed object's world position into a
 * panel position, clamped when the blip is kept in bounds, and a difference between the two
 * positions means the blip is on the edge. ShowMarker then picks dot or arrow and records the
 * outcome for drawn() and onEdge(). LateUpdate needs both a target and a map, which Start looks
 * up.
 */
#include "camera/Blip.h"

#include <cmath>

#include "camera/MiniMap.h"
#include "camera/PlayerCar.h"
#include "platform/core/GameObject.h"
#include "platform/scenefile/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr const char* kPlayerStandIn = "Player";
constexpr float kDegrees = 57.29578f;
}  // namespace

void Blip::Follow(kb::GameObject* target) {
  if (target && target->name() == kPlayerStandIn)
    if (kb::GameObject* car = PlayerCar::Find()) target = car;
  mt_targetPosi = target;
}

void Blip::Start() {
  mscript_map = gameObject()->parent() ? gameObject()->parent()->GetComponentInParent<MiniMap>() : nullptr;
  mrect_posi = gameObject()->GetComponent<kb::RectTransform>();
  dot_ = gameObject()->GetComponent<kb::Image>();
  // The laid-out target has not been through the name swap yet.
  Follow(mt_targetPosi.get());
}

void Blip::LateUpdate() {
  kb::GameObject* followed = mt_targetPosi.get();
  if (!followed || !mscript_map) return;
  const kb::Vector2 exact = mscript_map->TransformPosition(followed->transform().position());
  kb::Vector2 position = exact;
  if (mb_keepInBound) position = mscript_map->ClampInMap(exact);
  // Without clamping the two are equal, so a blip let out of bounds does not count as on the edge.
  const bool onEdge = !(position == exact);
  const bool drawn = followed->activeInHierarchy() && (mb_keepInBound || mscript_map->InMap(exact));

  ShowMarker(drawn, onEdge, exact);
  // A blip not drawn (most traffic, off the map) is not moved either: nobody sees where it is.
  if (!drawn) return;
  if (!mb_lockScale) transform().SetLocalScale({mscript_map->mf_zoomLevel, mscript_map->mf_zoomLevel, 1});
  if (!mb_lockRotation)
    transform().SetLocalEulerAngles(mscript_map->TransformRotation(followed->transform().eulerAngles()));
  transform().SetLocalPosition({position.x, position.y, 0});
}

// The arrow is turned by the unclamped position: (1, 0) gives atan2(-1, 0), which is -90 degrees,
// a quarter turn clockwise to the right.
void Blip::ShowMarker(bool drawn, bool onEdge, kb::Vector2 towards) {
  drawn_ = drawn;
  onEdge_ = onEdge;
  // With an arrow, the arrow takes the dot's place on the edge.
  const bool dot = drawn && !(EdgeArrow && onEdge);
  if (dot_) dot_->SetEnabled(dot);
  if (!EdgeArrow) return;
  EdgeArrow->SetActive(drawn && onEdge);
  // The arrow art points up the panel; the scene turns anticlockwise.
  if (onEdge) EdgeArrow->transform().SetLocalEulerAngles({0, 0, std::atan2(-towards.x, towards.y) * kDegrees});
}

KB_REGISTER_COMPONENT(Blip) {
  r.Field("mt_targetPosi", &Blip::mt_targetPosi)
      .Field("mb_keepInBound", &Blip::mb_keepInBound)
      .Field("mb_lockScale", &Blip::mb_lockScale)
      .Field("mb_lockRotation", &Blip::mb_lockRotation)
      .Field("mscript_map", &Blip::mscript_map)
      .Field("mrect_posi", &Blip::mrect_posi)
      .Field("EdgeArrow", &Blip::EdgeArrow);
}
