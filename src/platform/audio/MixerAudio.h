#pragma once
// The sound card, through SDL_mixer: each voice is a mixer channel, the master volume is
// the mixer's, and the engine note is added to the mixed stream on the audio thread.
// SDL_mixer drives one device per process, so only one MixerAudio can be open at a time.

#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"

namespace kb {

class MixerAudio : public AudioDevice {
 public:
  // Opens SDL's configured audio driver; on failure returns null and says why in whyNot.
  static std::unique_ptr<MixerAudio> Open(std::string& whyNot);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  ClipHandle LoadClip(const AudioClip& clip) override;
  VoiceHandle Play(ClipHandle clip, bool loop, float volume) override;
  void Stop(VoiceHandle voice) override;
  void StopAll() override;
  void SetVoiceVolume(VoiceHandle voice, float volume) override;
  bool IsPlaying(VoiceHandle voice) const override;
  void SetMasterVolume(float volume) override;
  float MasterVolume() const override;
  void SetEngineRunning(bool running) override;
  void SetEngineRpm(float rpm) override;
  void SetEngineVolume(float volume) override;
  void Advance(double seconds) override;
  std::string BackendName() const override;

  // The SDL driver in use ("alsa", "pulseaudio", "dummy", ...).
  std::string DriverName() const;

 private:
  struct Impl;
  explicit MixerAudio(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace kb
