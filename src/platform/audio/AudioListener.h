#pragma once
// The ear of the scene and the master volume over every sound the game makes. The volume
// belongs to the running game, not to a scene: it holds across scene changes until someone
// sets it again, and a new game starts at full volume.

#include "platform/core/Component.h"

namespace kb {

class AudioListener : public Component {
 public:
  // 0..1 (anything else is pulled into range); reads 1 and ignores sets while the game
  // has no audio system (bare engines in tests).
  static float volume();
  static void SetVolume(float volume);
};

}  // namespace kb
