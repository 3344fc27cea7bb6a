#pragma once
// The camera controller's calls into the in-game HUD. The HUD sits above the cameras, so they
// only see this port; the HUD plugs its side in (hud/CameraHudLink.cpp). The calls do nothing
// (or find nothing) while nothing is plugged in or the scene has no HUD.

namespace kb {
class Canvas;
class Image;
}  // namespace kb

class CameraHudPort {
 public:
  virtual ~CameraHudPort() = default;
  // A passenger view starts (true) or ends: the car is held and its on-screen controls hidden,
  // or both given back.
  virtual void HoldCar(bool held) = 0;
  // The cockpit overlay's root image and the car controls' canvas, which the cockpit view
  // shows and draws above the overlay.
  virtual kb::Image* CockpitOverlay() = 0;
  virtual kb::Canvas* ControlsCanvas() = 0;
};

namespace CameraHud {

void Plug(CameraHudPort* hud);
void HoldCar(bool held);
kb::Image* CockpitOverlay();
kb::Canvas* ControlsCanvas();

}  // namespace CameraHud
