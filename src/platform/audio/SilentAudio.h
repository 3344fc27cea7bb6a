#pragma once
// Plays nothing, but keeps every voice as the sound card would (one-shots end on time as
// frames advance) and records each call, so headless runs and tests can check what the
// game asked for. Render() produces the mix a sound card would have played.

#include <cstddef>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoftwareMixer.h"

namespace kb {

class SilentAudio : public AudioDevice {
 public:
  enum class CallKind { LoadClip, Play, Stop, StopAll, VoiceVolume, MasterVolume, EngineRunning };

  struct Call {
    CallKind kind;
    ClipHandle clip;
    VoiceHandle voice;
    float value = 0;  // a volume, or 1/0 for the loop flag and the engine switch
    bool operator==(const Call&) const = default;
  };

  SilentAudio();

  ClipHandle LoadClip(const AudioClip& clip) override;
  VoiceHandle Play(ClipHandle clip, bool loop, float volume) override;
  void Stop(VoiceHandle voice) override;
  void StopAll() override;
  void SetVoiceVolume(VoiceHandle voice, float volume) override;
  bool IsPlaying(VoiceHandle voice) const override;
  void SetMasterVolume(float volume) override;
  float MasterVolume() const override;
  void SetEngineRunning(bool running) override;
  void SetEngineRpm(float rpm) override;  // every frame: kept, not recorded
  void SetEngineVolume(float volume) override;  // every frame: kept, not recorded
  void Advance(double seconds) override;
  std::string BackendName() const override;

  // The most recent calls, oldest first (the oldest drop out past a few thousand).
  const std::vector<Call>& Calls() const;
  void ClearCalls();
  float EngineRpm() const;
  bool EngineRunning() const;
  float EngineVolume() const;
  const SoftwareMixer& Mixer() const;

  // Interleaved stereo of the next `frames` frames, as the sound card would have mixed them.
  std::vector<float> Render(size_t frames);

 private:
  void Record(Call call);

  SoftwareMixer mixer_;
  std::vector<Call> calls_;
  double pendingFrames_ = 0;  // fractions of a frame carried between Advance calls
};

}  // namespace kb
