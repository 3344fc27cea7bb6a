#pragma once
// What the game's audio components talk to. Two backends: the sound card through
// SDL_mixer, and a silent one for headless runs and machines without sound.

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioHandles.h"

namespace kb {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Opens now what a device opens on first use (see DeferredAudio); most are open already.
  virtual void Open() {}

  // The device keeps the clip for its own lifetime.
  virtual ClipHandle LoadClip(const AudioClip& clip) = 0;

  // Plays the clip from its first sample on a voice of its own; volume is 0..1.
  virtual VoiceHandle Play(ClipHandle clip, bool loop, float volume) = 0;
  virtual void Stop(VoiceHandle voice) = 0;
  virtual void StopAll() = 0;
  virtual void SetVoiceVolume(VoiceHandle voice, float volume) = 0;
  virtual bool IsPlaying(VoiceHandle voice) const = 0;

  // The listener's volume, 0..1, over every voice and the engine note.
  virtual void SetMasterVolume(float volume) = 0;
  virtual float MasterVolume() const = 0;

  // The continuous engine note of the player's car; rpm is 0..1, set every frame.
  virtual void SetEngineRunning(bool running) = 0;
  virtual void SetEngineRpm(float rpm) = 0;
  // The engine note's own volume, 0..1, under the master volume (the player's effects volume).
  virtual void SetEngineVolume(float volume) = 0;

  // Called once a frame with the frame's real time. The sound card keeps its own clock;
  // the silent backend uses this to end one-shots when they would have ended.
  virtual void Advance(double seconds) = 0;

  virtual std::string BackendName() const = 0;
};

enum class AudioBackend { Silent, SoundCard };

// SoundCard tries SDL's configured driver (SDL_AUDIODRIVER is the caller's to set); when
// no device opens it logs why, once, and hands back the silent backend instead.
std::unique_ptr<AudioDevice> CreateAudioDevice(AudioBackend backend);

}  // namespace kb
