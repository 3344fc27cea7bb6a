/*
 * Turns world positions and headings into panel positions and blip rotations relative to the
 * player car. LateUpdate refreshes the panel axes from the car, TransformPosition applies them to
 * the offset from it, and ClampInMap and InMap check a panel point against the panel's rectangle.
 * Without a car the axes keep their last values.
 */
#include "camera/MiniMap.h"

#include <algorithm>

#include "camera/PlayerCar.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/scenefile/Registry.h"
#include "platform/ui/RectTransform.h"

void MiniMap::Awake() {
  Instance = this;
  TakePlayerCar();
}

void MiniMap::Start() {
  // Tries again for a car that did not exist yet during Awake.
  if (!mt_target.get()) TakePlayerCar();
}

void MiniMap::TakePlayerCar() {
  if (kb::GameObject* car = PlayerCar::Find()) mt_target = car;
}

void MiniMap::LateUpdate() {
  if (kb::GameObject* car = mt_target.get()) SetFrame(car->transform().right(), car->transform().forward());
}

void MiniMap::SetFrame(kb::Vector3 right, kb::Vector3 forward) {
  // For a car facing world +x, right is (0, 0, -1) and forward (1, 0, 0), so xRot becomes (0, 1):
  // a point 10 ahead lands 10 up, before zoom.
  xRot = {right.x, -right.z};
  yRot = {-forward.x, forward.z};
}

kb::Vector2 MiniMap::TransformPosition(kb::Vector3 world) const {
  kb::Vector3 centre;
  if (kb::GameObject* car = mt_target.get()) centre = car->transform().position();
  const float dx = world.x - centre.x, dz = world.z - centre.z;
  return (xRot * dx + yRot * dz) * mf_zoomLevel;
}

kb::Vector3 MiniMap::TransformRotation(kb::Vector3 worldEuler) const {
  const kb::GameObject* car = mt_target.get();
  const float heading = car ? car->transform().heading() : 0.f;
  // A car heading 90 and an object facing 120 give -30.
  return {0, 0, heading - worldEuler.y};
}

// The panel's rectangle about its own pivot, worked out once a frame for all its blips.
kb::Rect MiniMap::OwnRect() const {
  const long frame = kb::Time::frameCount();
  if (frame == rectFrame_) return rect_;
  const kb::Rect r = kb::RectTransform::CanvasRectOf(*gameObject());
  kb::Vector2 pivot{0.5f, 0.5f};
  if (const auto* rt = gameObject()->GetComponent<kb::RectTransform>()) pivot = rt->pivot;
  // A 200 by 100 panel with a central pivot gives {-100, -50, 200, 100}.
  rect_ = {-pivot.x * r.width, -pivot.y * r.height, r.width, r.height};
  rectFrame_ = frame;
  return rect_;
}

kb::Vector2 MiniMap::ClampInMap(kb::Vector2 point) const {
  const kb::Rect r = OwnRect();
  const kb::Vector2 lo{r.x, r.y}, hi{r.x + r.width, r.y + r.height};
  const kb::Vector2 under{std::min(point.x, hi.x), std::min(point.y, hi.y)};
  return {std::max(under.x, lo.x), std::max(under.y, lo.y)};
}

bool MiniMap::InMap(kb::Vector2 point) const { return ClampInMap(point) == point; }

KB_REGISTER_COMPONENT(MiniMap) {
  r.Field("mt_target", &MiniMap::mt_target)
      .Field("mf_zoomLevel", &MiniMap::mf_zoomLevel)
      .Field("xRot", &MiniMap::xRot)
      .Field("yRot", &MiniMap::yRot);
}
