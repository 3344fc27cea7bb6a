#pragma once
// The sound on/off switch: mutes or unmutes everything until the game is closed. Its label
// names what a press will do ("SOUND OFF" while the sound is on).

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"

namespace kb {
class Text;
}

class AudioManager : public kb::Component {
 public:
  static inline kb::Slot<AudioManager> staticscript_audio;
  kb::Text* mText_sound = nullptr;

  void SoundClick();
  void checkButtonshow();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
};
