/*
 * Keeps the plugged HUD as a plain pointer, never deleted here; plugging null unhooks it, and
 * later calls find nothing.
 */
#include "camera/CameraHud.h"

namespace {

CameraHudPort* gHud = nullptr;

}  // namespace

namespace CameraHud {

void Plug(CameraHudPort* hud) { gHud = hud; }

void HoldCar(bool held) {
  if (gHud) gHud->HoldCar(held);
}

kb::Image* CockpitOverlay() { return gHud ? gHud->CockpitOverlay() : nullptr; }

kb::Canvas* ControlsCanvas() { return gHud ? gHud->ControlsCanvas() : nullptr; }

}  // namespace CameraHud
