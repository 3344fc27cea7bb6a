#pragma once
// Puts the player's sound choice on the master volume as a scene comes up, so a scene loaded
// after muting starts silent, and the player's stored music and effects volumes under it.

#include "platform/core/Component.h"

class AudioListenerCheck : public kb::Component {
 protected:
  void OnEnable() override;
};
