#pragma once
// The player car's engine: one continuous note whose pitch and loudness follow an "rpm"
// value from 0 (idle) to 1 (flat out). The game sets the value every frame from the main
// thread; the note is rendered on the audio thread. Pitch, loudness and the overall gain
// glide towards their targets sample by sample, so a sudden change never clicks.

#include <atomic>
#include <cstddef>

namespace kb {

class EngineNote {
 public:
  static constexpr float kIdleHz = 32.f;
  static constexpr float kTopHz = 190.f;
  // Loudest the note gets at full rpm and gain 1 (about -18 dBFS): under the music, not over it.
  static constexpr float kTopLevel = 0.125f;

  explicit EngineNote(int sampleRate);

  void SetRunning(bool running);
  bool Running() const;
  void SetRpm(float rpm);  // clamped to 0..1
  float Rpm() const;
  // The player's effects volume, 0..1, under the master volume.
  void SetVolume(float volume);
  float Volume() const;

  // Adds the note to interleaved stereo samples; `gain` is the master volume.
  void RenderAdd(float* stereo, size_t frames, float gain);

  static float FrequencyAt(float rpm);
  static float LevelAt(float rpm);

 private:
  float Glide(float current, float target, float coefficient) const;

  std::atomic<bool> running_{false};
  std::atomic<float> rpm_{0.f};
  std::atomic<float> volume_{1.f};

  // Touched only by the rendering thread.
  float glideCoefficient_;
  float hz_ = kIdleHz;
  float level_ = 0.f;
  float gain_ = 0.f;
  float phase_ = 0.f;
  float wobblePhase_ = 0.f;
  float sampleRate_;
};

}  // namespace kb
