#pragma once
// A device opened the first time the game makes a sound, or when asked to, instead of while
// the game starts: opening a sound card (or finding there is none) takes SDL a tenth of a
// second, which the player would otherwise wait through before the first frame.

#include <functional>
#include <memory>

#include "platform/audio/AudioDevice.h"

namespace kb {

class DeferredAudio final : public AudioDevice {
 public:
  explicit DeferredAudio(std::function<std::unique_ptr<AudioDevice>()> open);

  // Opens the device now, if it is not open yet.
  void Open() override;
  bool IsOpen() const { return device_ != nullptr; }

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
  // Time passing opens nothing: a device not yet open has nothing playing.
  void Advance(double seconds) override;
  std::string BackendName() const override;

 private:
  AudioDevice& Device() const;

  std::function<std::unique_ptr<AudioDevice>()> open_;
  mutable std::unique_ptr<AudioDevice> device_;
};

}  // namespace kb
