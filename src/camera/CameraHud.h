#pragma once
// The camera controller's call into the in-game HUD. The HUD sits above the cameras, so they
// only see this port; the HUD plugs its side in (hud/CameraHudLink.cpp). The call does nothing
// while nothing is plugged in or the scene has no HUD.

class CameraHudPort {
 public:
  virtual ~CameraHudPort() = default;
  // A passenger view starts (true) or ends: the car is held and its on-screen controls hidden,
  // or both given back.
  virtual void HoldCar(bool held) = 0;
};

namespace CameraHud {

void Plug(CameraHudPort* hud);
void HoldCar(bool held);

}  // namespace CameraHud
