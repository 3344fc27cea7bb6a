#pragma once
// The ear of the scene and the master volume over every sound the game makes. The volume
// belongs to the running game, not to a scene: it holds across scene changes until someone
// sets it again, and a new game starts at full volume.

#include "platform/audio/AudioHandles.h"
#include "platform/core/Component.h"

namespace kb {

class AudioListener : public Component {
 public:
  // 0..1 (anything else is pulled into range); reads 1 and ignores sets while the game
  // has no audio system (bare engines in tests).
  static float volume();
  static void SetVolume(float volume);
  // The player's music and effects volumes under the master (each 0..1, 1 until set); they
  // too belong to the running game.
  static float GroupVolume(AudioGroup group);
  static void SetGroupVolume(AudioGroup group, float volume);
};

}  // namespace kb
