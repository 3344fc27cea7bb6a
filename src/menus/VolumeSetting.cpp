/*
 * Sets one audio group's volume from buttons or from the bar. Both ways end in Set, which limits,
 * rounds, stores and redraws, so the stored value is the only copy of the volume. A press on the
 * bar starts a drag, and Update then follows the first touch until the release.
 */
#include "menus/VolumeSetting.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "effects/PlayerVolumes.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/scenefile/Registry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/StaticVAriables.h"

namespace {
// While a page moves nothing on it acts.
bool PageSettled() { return StaticVAriables::mMenuState != eMENU_STATE::None; }
}  // namespace

void VolumeSetting::OnEnable() { Show(); }

float VolumeSetting::volume() const { return PlayerVolumes::Stored(group); }

void VolumeSetting::Set(float v) {
  // Steps land on whole percents, so ten presses from full reach silence exactly.
  PlayerVolumes::Store(group, std::round(std::clamp(v, 0.f, 1.f) * 100.f) / 100.f);
  Show();
}

void VolumeSetting::Louder() {
  if (PageSettled()) Set(volume() + step);
}

void VolumeSetting::Quieter() {
  if (PageSettled()) Set(volume() - step);
}

void VolumeSetting::Show() {
  const float v = volume();
  if (bar) bar->SetFillAmount(v);
  // Rounded because a plain cast would turn a value just under a whole percent into the percent
  // below.
  if (valueText) valueText->text = std::to_string(static_cast<int>(std::lround(v * 100.f))) + "%";
}

// Maps a canvas position to a share of the bar: with its left edge at 100 and a width of 200, x
// 150 gives 0.25. Positions beyond either end are limited by Set.
void VolumeSetting::SetFromCanvasX(float x) {
  if (!bar) return;
  const kb::Rect r = kb::RectTransform::ScaledCanvasRectOf(*bar->gameObject());
  // A bar without width would make the division below meaningless.
  if (r.width <= 0) return;
  Set((x - r.x) / r.width);
}

void VolumeSetting::OnPointerDown(const kb::PointerEvent& event) {
  if (!PageSettled()) return;
  dragging_ = true;
  SetFromCanvasX(event.canvasPosition.x);
}

void VolumeSetting::OnPointerUp(const kb::PointerEvent&) { dragging_ = false; }

void VolumeSetting::Update() {
  if (!dragging_ || !bar) return;
  const auto& touches = kb::Input::touches();
  // Without a touch there is nothing to follow, so the drag ends even if no pointer-up was
  // delivered.
  if (touches.empty()) {
    dragging_ = false;
    return;
  }
  // Touches are in screen coordinates, while the bar's rectangle is in canvas ones.
  const kb::Canvas* canvas = bar->gameObject()->GetComponentInParent<kb::Canvas>();
  if (!canvas) return;
  SetFromCanvasX(canvas->ScreenToCanvas(touches.front().position, kb::Input::screenSize()).x);
}

KB_REGISTER_COMPONENT(VolumeSetting) {
  r.Field("group", &VolumeSetting::group)
      .Field("bar", &VolumeSetting::bar)
      .Field("valueText", &VolumeSetting::valueText)
      .Field("step", &VolumeSetting::step)
      .Operation("Louder", &VolumeSetting::Louder)
      .Operation("Quieter", &VolumeSetting::Quieter);
}
