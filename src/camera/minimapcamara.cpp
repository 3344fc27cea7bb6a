/*
 * Glides a camera over its target, turns it to the target's heading and keeps its viewport on a
 * panel. Start settles the target and the panel that LateUpdate then reads. LateUpdate fits the
 * viewport before it looks for the target, so the picture keeps its place even when there is none.
 */
#include "camera/minimapcamara.h"

#include "camera/PlayerCar.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scenefile/Registry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

void minimapcamara::Start() {
  // A car found here replaces a target set in the layout, while a panel set there is kept.
  if (kb::GameObject* car = PlayerCar::Find()) _goTarget = car;
  if (!_mapPanel) _mapPanel = gameObject()->parent();
}

void minimapcamara::LateUpdate() {
  FitViewportToPanel();
  kb::GameObject* target = _goTarget.get();
  if (!target) return;
  const kb::Vector3 goal = target->transform().position();
  const kb::Vector3 here = transform().position();
  // At speed 30 a 0.02 s frame covers 0.6 of the remaining way; from 1/30 s up the share clamps to
  // 1, so a slow frame lands on the goal instead of passing it.
  const float share = kb::Mathf::Clamp01(kb::Time::deltaTime() * _mfSpeed);
  transform().SetPosition(kb::Vector3::Lerp(here, {goal.x, mfCamraHeight, goal.z}, share));
  const kb::Vector3 own = transform().eulerAngles();
  transform().SetEulerAngles({own.x, target->transform().heading(), own.z});
}

void minimapcamara::FitViewportToPanel() {
  auto* cam = gameObject()->GetComponent<kb::Camera>();
  if (!cam || !_mapPanel) return;
  const kb::Canvas* canvas = _mapPanel->GetComponentInParent<kb::Canvas>();
  const kb::Vector2 screen = kb::Input::screenSize();
  if (!canvas || screen.x <= 0 || screen.y <= 0) return;
  const float scale = canvas->ScaleFactor(screen);
  const kb::Rect r = kb::RectTransform::ScaledCanvasRectOf(*_mapPanel);
  // The viewport is in fractions of the screen: a panel 200 canvas units wide at scale 1.5 on a
  // 1200 pixel screen gets width 0.25.
  cam->rect = {r.x * scale / screen.x, r.y * scale / screen.y, r.width * scale / screen.x,
               r.height * scale / screen.y};
}

KB_REGISTER_COMPONENT(minimapcamara) {
  r.Field("_goTarget", &minimapcamara::_goTarget)
      .Field("mfCamraHeight", &minimapcamara::mfCamraHeight)
      .Field("_mfSpeed", &minimapcamara::_mfSpeed)
      .Field("_mapPanel", &minimapcamara::_mapPanel);
}
