#include "platform/audio/EngineNote.h"

#include <algorithm>
#include <cmath>

namespace kb {
namespace {

constexpr float kTwoPi = 6.28318530718f;
// Long enough to smooth a jump from idle to full throttle into a rev, short enough that
// the note still follows the pedal.
constexpr double kGlideSeconds = 0.06;
constexpr float kSilent = 1e-5f;

float ClampUnit(float v) { return v > 0.f ? std::min(v, 1.f) : 0.f; }  // NaN reads as 0

// A few harmonics falling off like a softened sawtooth: buzzy enough to read as an engine.
float EngineWave(float phase) {
  const float x = kTwoPi * phase;
  return std::sin(x) + 0.55f * std::sin(2 * x) + 0.3f * std::sin(3 * x) + 0.15f * std::sin(4 * x);
}

constexpr float kWaveSum = 1.f + 0.55f + 0.3f + 0.15f;

}  // namespace

EngineNote::EngineNote(int sampleRate)
    : glideCoefficient_(static_cast<float>(1.0 - std::exp(-1.0 / (kGlideSeconds * sampleRate)))),
      sampleRate_(static_cast<float>(sampleRate)) {}

void EngineNote::SetRunning(bool running) { running_.store(running, std::memory_order_relaxed); }
bool EngineNote::Running() const { return running_.load(std::memory_order_relaxed); }
void EngineNote::SetRpm(float rpm) { rpm_.store(ClampUnit(rpm), std::memory_order_relaxed); }
float EngineNote::Rpm() const { return rpm_.load(std::memory_order_relaxed); }
void EngineNote::SetVolume(float volume) { volume_.store(ClampUnit(volume), std::memory_order_relaxed); }
float EngineNote::Volume() const { return volume_.load(std::memory_order_relaxed); }

float EngineNote::FrequencyAt(float rpm) { return kIdleHz + (kTopHz - kIdleHz) * ClampUnit(rpm); }
float EngineNote::LevelAt(float rpm) { return kTopLevel * (0.35f + 0.65f * ClampUnit(rpm)); }

float EngineNote::Glide(float current, float target, float coefficient) const {
  return current + (target - current) * coefficient;
}

void EngineNote::RenderAdd(float* stereo, size_t frames, float gain) {
  const bool running = Running();
  const float rpm = Rpm();
  const float targetHz = FrequencyAt(rpm);
  const float targetLevel = running ? LevelAt(rpm) : 0.f;
  const float targetGain = ClampUnit(gain) * Volume();
  if (level_ < kSilent && targetLevel == 0.f) {
    level_ = 0.f;
    hz_ = targetHz;
    return;
  }
  for (size_t i = 0; i < frames; ++i) {
    hz_ = Glide(hz_, targetHz, glideCoefficient_);
    level_ = Glide(level_, targetLevel, glideCoefficient_);
    gain_ = Glide(gain_, targetGain, glideCoefficient_);
    // A slow wobble in loudness keeps the idle from sounding like a test tone.
    const float wobble = 1.f + 0.08f * std::sin(kTwoPi * wobblePhase_);
    const float sample = level_ * gain_ * wobble * EngineWave(phase_) / (kWaveSum * 1.08f);
    stereo[2 * i] += sample;
    stereo[2 * i + 1] += sample;
    phase_ += hz_ / sampleRate_;
    phase_ -= std::floor(phase_);
    wobblePhase_ += 7.f / sampleRate_;
    wobblePhase_ -= std::floor(wobblePhase_);
  }
}

}  // namespace kb
