#pragma once
// The minimap's camera: high over the player car looking down, turning with the car's heading,
// so its picture is the heading-up map under the blips. It draws into the screen rectangle of
// its panel (`_mapPanel`, its parent unless laid out), so the picture and the blips agree
// whatever the window's shape, and draws only while that panel is shown.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class minimapcamara : public kb::Component {
 public:
  kb::Handle<kb::GameObject> _goTarget;
  float mfCamraHeight = 60;
  float _mfSpeed = 30;
  kb::GameObject* _mapPanel = nullptr;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void FitViewportToPanel();
};
