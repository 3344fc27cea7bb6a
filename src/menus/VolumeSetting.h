#pragma once
// A volume control of the settings page: a bar that fills with the volume, a percentage, and
// quieter and louder buttons; a press or a drag on the bar sets the volume where the finger
// is. The value is the player's stored music or effects volume and applies at once.

#include "platform/audio/AudioHandles.h"
#include "platform/core/Component.h"
#include "platform/ui/PointerHandler.h"

namespace kb {
class Image;
class Text;
}  // namespace kb

class VolumeSetting : public kb::Component, public kb::PointerHandler {
 public:
  kb::AudioGroup group = kb::AudioGroup::Music;
  kb::Image* bar = nullptr;  // horizontal fill, on this object: presses on it set the volume
  kb::Text* valueText = nullptr;
  float step = 0.1f;

  void Louder();
  void Quieter();
  float volume() const;

  void OnPointerDown(const kb::PointerEvent& event) override;
  void OnPointerUp(const kb::PointerEvent& event) override;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Set(float v);
  void SetFromCanvasX(float x);
  void Show();
  bool dragging_ = false;
};
