#pragma once
// The stored sound preference ("GameSound") with its own on/off button pair. It lives for the
// whole game; the button faces shown are the ones that turn the preference the other way.

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"

class SoundHandler : public kb::Component {
 public:
  static inline kb::Slot<SoundHandler> Instance;
  kb::GameObject* _goSoundOn = nullptr;
  kb::GameObject* _goSoundOff = nullptr;

  void SoundButtonFunction();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static void Show(kb::GameObject* face, bool shown);
  int sceneListener_ = 0;
};
