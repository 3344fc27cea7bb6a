#pragma once
// A sound in the scene: one clip (by name), its loop flag and volume. Playing starts the
// clip from its first sample; a source plays one voice at a time, so playing again restarts
// it. The sound stops when the source is disabled or its object leaves the scene, so a scene
// change never leaves music of the old scene running.

#include <string>

#include "platform/audio/AudioHandles.h"
#include "platform/core/Component.h"

namespace kb {

class AudioSource : public Component {
 public:
  std::string clip;  // a clip name: "music_menu", "button_click", ...
  bool loop = false;
  float volume = 1.f;  // 0..1, under the group's and the master volume
  AudioGroup group = AudioGroup::Effects;
  bool mute = false;
  // Off unless a scene asks: a page holds many sources, and they should wait to be asked.
  bool playOnAwake = false;

  void Play();
  void Stop();
  bool isPlaying() const;
  // The device's voice it plays on (invalid while silent), for tools and tests.
  VoiceHandle voice() const { return voice_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  float EffectiveVolume() const;
  VoiceHandle voice_;
  float appliedVolume_ = 0;
};

}  // namespace kb
