#include "platform/audio/NoteRenderer.h"

#include <algorithm>
#include <cmath>

namespace kb {
namespace {

// Voices are rendered in fixed blocks of independent samples: loops of a known length
// without branches, which the compiler turns into vector code. Start-up synthesis of every
// clip has to stay well inside its time budget.
constexpr size_t kBlock = 64;

struct Ramp {
  float at[kBlock];
  constexpr Ramp() : at() {
    for (size_t i = 0; i < kBlock; ++i) at[i] = static_cast<float>(i);
  }
};
constexpr Ramp kRamp;

// Phases here are never negative, so truncation is floor, without a libm call.
inline float Frac(float x) { return x - static_cast<float>(static_cast<int>(x)); }

// sin(2*pi*phase) for phase in [0, 1): cos(2*pi*(phase - 1/4)) folded onto a quarter wave
// and a polynomial; the error (~1e-6) is far below 16-bit resolution.
inline float Sine(float phase) {
  float x = phase - 0.25f;
  x -= static_cast<float>(static_cast<int>(x + 0.5f));  // into [-0.5, 0.5)
  const float y = 1.f - 4.f * std::fabs(x);
  const float y2 = y * y;
  return y * (1.5707963f - y2 * (0.6459640f - y2 * (0.0796926f - y2 * 0.0046817f)));
}

inline float Triangle(float phase) { return 1.f - 4.f * std::fabs(phase - 0.5f); }

struct Phasor {
  float phase = 0;
  float step;
  Phasor(double hz, int rate) : step(static_cast<float>(hz / rate)) {}
  // Phases of the next kBlock samples.
  void Next(float* out) {
    for (size_t i = 0; i < kBlock; ++i) out[i] = Frac(phase + step * kRamp.at[i]);
    phase = Frac(phase + step * static_cast<float>(kBlock));
  }
};

// Attack ramp, exponential decay while held, then a straight release to zero: the voice
// always begins and ends at exactly zero.
struct Shape {
  double attack;   // seconds
  double decay;    // time constant in seconds; 0 holds steady
  double release;  // seconds
  float gain;
};

Shape ShapeOf(Instrument instrument) {
  switch (instrument) {
    case Instrument::Pad: return {0.09, 4.0, 0.30, 0.30};
    case Instrument::Pluck: return {0.004, 0.28, 0.06, 0.55};
    case Instrument::Bass: return {0.006, 0.9, 0.07, 0.80};
    case Instrument::Flute: return {0.05, 2.5, 0.14, 0.50};
    case Instrument::Bell: return {0.002, 0.55, 0.12, 0.40};
    case Instrument::Kick: return {0.001, 0.11, 0.05, 0.85};
    case Instrument::Hat: return {0.0008, 0.022, 0.02, 0.10};
    case Instrument::Click: return {0.0006, 0.006, 0.004, 1.0};
  }
  return {0.01, 0, 0.05, 0.5};
}

// Drums and the click have their own length, whatever the score says.
double HeldSeconds(Instrument instrument, double scored) {
  switch (instrument) {
    case Instrument::Kick: return 0.35;
    case Instrument::Hat: return 0.07;
    case Instrument::Click: return 0.03;
    default: return scored;
  }
}

class Envelope {
 public:
  Envelope(const Shape& shape, size_t held, size_t release, int rate, float velocity)
      : gain_(shape.gain * velocity),
        attackStep_(1.f / std::max(1.f, static_cast<float>(shape.attack * rate))),
        last_(static_cast<float>(held + release - 1)),
        perRelease_(1.f / static_cast<float>(release)) {
    const float decayMul = shape.decay > 0 ? static_cast<float>(std::exp(-1.0 / (shape.decay * rate))) : 1.f;
    float d = 1;
    for (size_t i = 0; i < kBlock; ++i, d *= decayMul) decayPow_[i] = d;
    blockDecay_ = d;
  }

  // Gains of the next kBlock samples, from sample `first` on.
  void Next(size_t first, float* out) {
    const auto base = static_cast<float>(first);
    for (size_t i = 0; i < kBlock; ++i) {
      const float index = base + kRamp.at[i];
      const float attack = std::min(1.f, index * attackStep_);
      const float release = std::max(0.f, std::min(1.f, (last_ - index) * perRelease_));
      out[i] = gain_ * decay_ * decayPow_[i] * attack * release;
    }
    decay_ *= blockDecay_;
  }

 private:
  float gain_, attackStep_, last_, perRelease_;
  float decayPow_[kBlock];
  float blockDecay_ = 1, decay_ = 1;
};

// Fills `out` block by block: wave(samples) writes kBlock raw samples, then the envelope
// shapes them. The length is rounded up to whole blocks; the envelope is zero past the end.
template <class Wave>
void RenderShaped(const Shape& shape, double heldSeconds, int rate, float velocity, Wave wave,
                  std::vector<float>& out) {
  const auto held = static_cast<size_t>(heldSeconds * rate);
  const auto release = std::max<size_t>(1, static_cast<size_t>(shape.release * rate));
  const size_t length = (held + release + kBlock - 1) / kBlock * kBlock;
  Envelope envelope(shape, held, release, rate, velocity);
  out.resize(length);
  float gains[kBlock], samples[kBlock];
  for (size_t first = 0; first < length; first += kBlock) {
    envelope.Next(first, gains);
    wave(first, samples);
    float* dst = out.data() + first;
    for (size_t i = 0; i < kBlock; ++i) dst[i] = gains[i] * samples[i];
  }
}

// Per-note noise seed: the same score always gives the same hats.
struct Noise {
  uint32_t state;
  float previous = 0;
  explicit Noise(uint32_t seed) : state(seed * 2654435761u + 1u) {}
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.f - 1.f;
  }
  // First difference: takes the rumble out so the hat stays a tick, not a hiss.
  float NextBright() {
    const float n = Next();
    const float out = 0.5f * (n - previous);
    previous = n;
    return out;
  }
};

// A sine whose pitch falls from startHz + dropHz towards startHz: what makes a sine read
// as a drum, or a blip as a click. Short and rare enough to render sample by sample.
struct Sweep {
  float phase = 0, sweep = 1, sweepMul, baseStep, dropStep;
  Sweep(double baseHz, double dropHz, double sweepSeconds, int rate)
      : sweepMul(static_cast<float>(std::exp(-1.0 / (sweepSeconds * rate)))),
        baseStep(static_cast<float>(baseHz / rate)),
        dropStep(static_cast<float>(dropHz / rate)) {}
  void Next(float* out) {
    for (size_t i = 0; i < kBlock; ++i) {
      out[i] = Sine(phase);
      phase = Frac(phase + baseStep + dropStep * sweep);
      sweep *= sweepMul;
    }
  }
};

}  // namespace

NoteRenderer::NoteRenderer(int sampleRate, double beatsPerMinute)
    : sampleRate_(sampleRate), secondsPerBeat_(60.0 / beatsPerMinute) {}

void NoteRenderer::Add(const Note& note) { notes_.push_back(note); }

void NoteRenderer::AddChord(double beat, double beats, const std::vector<int>& midis, float velocity,
                            Instrument instrument) {
  for (int midi : midis) Add({beat, beats, midi, velocity, instrument});
}

double NoteRenderer::MidiToHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

size_t NoteRenderer::OnsetSample(const Note& note) const {
  return static_cast<size_t>(std::llround(note.beat * secondsPerBeat_ * sampleRate_));
}

void NoteRenderer::RenderNote(const Note& note, std::vector<float>& voice) const {
  const Shape shape = ShapeOf(note.instrument);
  const double held = HeldSeconds(note.instrument, note.beats * secondsPerBeat_);
  const double hz = MidiToHz(note.midi);
  const int rate = sampleRate_;
  float p[kBlock];
  switch (note.instrument) {
    case Instrument::Pad: {
      Phasor a(hz, rate), b(hz * 1.003, rate);  // slightly detuned pair: a slow shimmer
      float q[kBlock];
      RenderShaped(shape, held, rate, note.velocity, [&](size_t, float* out) {
        a.Next(p);
        b.Next(q);
        for (size_t i = 0; i < kBlock; ++i) out[i] = 0.5f * (Triangle(p[i]) + Triangle(q[i]));
      }, voice);
      break;
    }
    case Instrument::Pluck: {
      Phasor o(hz, rate);
      RenderShaped(shape, held, rate, note.velocity, [&](size_t, float* out) {
        o.Next(p);
        for (size_t i = 0; i < kBlock; ++i)
          out[i] = Sine(p[i]) + 0.35f * Sine(Frac(2 * p[i])) + 0.12f * Sine(Frac(3 * p[i]));
      }, voice);
      break;
    }
    case Instrument::Bass: {
      Phasor o(hz, rate);
      RenderShaped(shape, held, rate, note.velocity, [&](size_t, float* out) {
        o.Next(p);
        for (size_t i = 0; i < kBlock; ++i) out[i] = 0.7f * Sine(p[i]) + 0.3f * Triangle(p[i]);
      }, voice);
      break;
    }
    case Instrument::Flute: {
      // Vibrato as a gentle phase wobble (about half a percent of pitch) that fades in
      // after the note has spoken, as a player would.
      Phasor o(hz, rate), vibrato(5.2, rate);
      const float depth = static_cast<float>(0.005 * hz / (2 * 3.14159265 * 5.2));
      const float start = static_cast<float>(0.15 * rate), perFadeIn = 1.f / static_cast<float>(0.2 * rate);
      float v[kBlock];
      RenderShaped(shape, held, rate, note.velocity, [&](size_t first, float* out) {
        o.Next(p);
        vibrato.Next(v);
        for (size_t i = 0; i < kBlock; ++i) {
          const float fadeIn = std::max(0.f, std::min(1.f, (static_cast<float>(first) + kRamp.at[i] - start) * perFadeIn));
          const float phase = Frac(p[i] + depth * fadeIn * (Sine(v[i]) + 1.f));
          out[i] = Sine(phase) + 0.12f * Sine(Frac(2 * phase));
        }
      }, voice);
      break;
    }
    case Instrument::Bell: {
      Phasor o(hz, rate), partial(hz * 2.76, rate), high(hz * 5.4, rate);
      float q[kBlock], r[kBlock];
      RenderShaped(shape, held, rate, note.velocity, [&](size_t, float* out) {
        o.Next(p);
        partial.Next(q);
        high.Next(r);
        for (size_t i = 0; i < kBlock; ++i) out[i] = Sine(p[i]) + 0.3f * Sine(q[i]) + 0.1f * Sine(r[i]);
      }, voice);
      break;
    }
    case Instrument::Kick: {
      Sweep sweep(45, 80, 0.03, rate);
      RenderShaped(shape, held, rate, note.velocity, [&](size_t, float* out) { sweep.Next(out); }, voice);
      break;
    }
    case Instrument::Hat: {
      Noise noise(static_cast<uint32_t>(OnsetSample(note)));
      RenderShaped(shape, held, rate, note.velocity, [&](size_t, float* out) {
        for (size_t i = 0; i < kBlock; ++i) out[i] = noise.NextBright();
      }, voice);
      break;
    }
    case Instrument::Click: {
      Sweep sweep(1300, 900, 0.008, rate);
      RenderShaped(shape, held, rate, note.velocity, [&](size_t, float* out) { sweep.Next(out); }, voice);
      break;
    }
  }
}

std::vector<float> NoteRenderer::RenderLoop(double loopBeats) const {
  const auto length = static_cast<size_t>(std::llround(loopBeats * secondsPerBeat_ * sampleRate_));
  std::vector<float> out(length, 0.f);
  std::vector<float> voice;
  for (const Note& note : notes_) {
    RenderNote(note, voice);
    size_t j = OnsetSample(note) % length;
    for (float s : voice) {
      out[j] += s;
      if (++j == length) j = 0;
    }
  }
  return out;
}

std::vector<float> NoteRenderer::RenderOneShot() const {
  std::vector<float> out;
  std::vector<float> voice;
  for (const Note& note : notes_) {
    RenderNote(note, voice);
    const size_t onset = OnsetSample(note);
    if (out.size() < onset + voice.size()) out.resize(onset + voice.size(), 0.f);
    for (size_t i = 0; i < voice.size(); ++i) out[onset + i] += voice[i];
  }
  return out;
}

}  // namespace kb
