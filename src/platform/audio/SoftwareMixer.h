#pragma once
// Mixes clips, per-voice volumes, the engine note and the master volume in software, the
// same way the sound card's mixer does. The silent backend keeps its voices here, so
// headless runs see one-shots end on time, and tests can listen to what would be played.

#include <cstddef>
#include <deque>
#include <span>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioHandles.h"
#include "platform/audio/EngineNote.h"

namespace kb {

class SoftwareMixer {
 public:
  explicit SoftwareMixer(int sampleRate = kAudioSampleRate);

  ClipHandle AddClip(AudioClip clip);
  const AudioClip* Clip(ClipHandle clip) const;

  // Starts the clip from its first sample; an unknown clip gives an invalid handle.
  VoiceHandle Play(ClipHandle clip, bool loop, float volume);
  void Stop(VoiceHandle voice);
  void StopAll();
  void SetVoiceVolume(VoiceHandle voice, float volume);
  float VoiceVolume(VoiceHandle voice) const;  // 0 for a voice that is not playing
  bool IsPlaying(VoiceHandle voice) const;
  size_t PlayingCount() const;

  void SetMasterVolume(float volume);
  float MasterVolume() const;
  EngineNote& Engine();
  const EngineNote& Engine() const;

  // Fills interleaved stereo samples (size / 2 frames) with the mix, clipped to -1..1.
  void Mix(std::span<float> stereo);
  // Moves every voice on by this many frames without producing sound.
  void Skip(size_t frames);

  int SampleRate() const;

 private:
  struct Voice {
    int id;
    const AudioClip* clip;
    size_t position;
    bool loop;
    float volume;
  };

  Voice* Find(VoiceHandle voice);
  const Voice* Find(VoiceHandle voice) const;
  // Returns false once a one-shot has played its last sample.
  static bool Advance(Voice& voice, size_t frames);
  void MixVoice(Voice& voice, std::span<float> stereo);

  int sampleRate_;
  std::deque<AudioClip> clips_;  // a deque: playing voices point into it
  std::vector<Voice> voices_;
  int nextVoiceId_ = 0;
  float masterVolume_ = 1.f;
  EngineNote engine_;
};

// Volumes and the engine's rpm are 0..1; anything else (NaN too) is pulled into range.
float ClampVolume(float volume);

}  // namespace kb
