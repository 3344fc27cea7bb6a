#include "platform/audio/NoteRenderer.h"

#include <algorithm>
#include <cmath>

namespace kb {
namespace {

// sin(2*pi*phase) for phase in [0, 1). A polynomial keeps start-up synthesis of every
// clip well inside its time budget; its error (~1e-6) is far below 16-bit resolution.
inline float Sine(float phase) {
  float u = phase * 4.f;
  const float y = u < 1.f ? u : (u < 3.f ? 2.f - u : u - 4.f);
  const float y2 = y * y;
  return y * (1.5707963f - y2 * (0.6459640f - y2 * (0.0796926f - y2 * 0.0046817f)));
}

inline float Triangle(float phase) { return phase < 0.5f ? 4.f * phase - 1.f : 3.f - 4.f * phase; }

inline float Wrap(float phase) { return phase - std::floor(phase); }

struct Oscillator {
  float phase = 0;
  float step = 0;
  Oscillator(double hz, int rate) : step(static_cast<float>(hz / rate)) {}
  float Next(float stepScale = 1.f) {
    const float p = phase;
    phase += step * stepScale;
    if (phase >= 1.f) phase -= 1.f;
    return p;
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

template <class Source>
void RenderShaped(const Shape& shape, double heldSeconds, int rate, float velocity, Source source,
                  std::vector<float>& out) {
  const auto held = static_cast<size_t>(heldSeconds * rate);
  const auto release = std::max<size_t>(1, static_cast<size_t>(shape.release * rate));
  const float attackStep = 1.f / std::max(1.f, static_cast<float>(shape.attack * rate));
  const float decayMul = shape.decay > 0 ? static_cast<float>(std::exp(-1.0 / (shape.decay * rate))) : 1.f;
  out.resize(held + release);
  float attack = 0, decay = 1;
  for (size_t i = 0; i < out.size(); ++i) {
    const float releaseLeft = i < held ? 1.f : 1.f - static_cast<float>(i - held + 1) / release;
    out[i] = shape.gain * velocity * attack * decay * releaseLeft * source(i);
    attack = std::min(1.f, attack + attackStep);
    decay *= decayMul;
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
  switch (note.instrument) {
    case Instrument::Pad: {
      Oscillator a(hz, rate), b(hz * 1.003, rate);
      RenderShaped(shape, held, rate, note.velocity,
                   [&](size_t) { return 0.5f * (Triangle(a.Next()) + Triangle(b.Next())); }, voice);
      break;
    }
    case Instrument::Pluck: {
      Oscillator o(hz, rate);
      RenderShaped(shape, held, rate, note.velocity, [&](size_t) {
        const float p = o.Next();
        return Sine(p) + 0.35f * Sine(Wrap(2 * p)) + 0.12f * Sine(Wrap(3 * p));
      }, voice);
      break;
    }
    case Instrument::Bass: {
      Oscillator o(hz, rate);
      RenderShaped(shape, held, rate, note.velocity, [&](size_t) {
        const float p = o.Next();
        return 0.7f * Sine(p) + 0.3f * Triangle(p);
      }, voice);
      break;
    }
    case Instrument::Flute: {
      Oscillator o(hz, rate), vibrato(5.2, rate);
      const auto vibratoStart = static_cast<size_t>(0.18 * rate);
      RenderShaped(shape, held, rate, note.velocity, [&](size_t i) {
        const float depth = i < vibratoStart ? 0.f : 0.005f;
        const float p = o.Next(1.f + depth * Sine(vibrato.Next()));
        return Sine(p) + 0.12f * Sine(Wrap(2 * p));
      }, voice);
      break;
    }
    case Instrument::Bell: {
      Oscillator o(hz, rate), partial(hz * 2.76, rate), high(hz * 5.4, rate);
      RenderShaped(shape, held, rate, note.velocity, [&](size_t) {
        return Sine(o.Next()) + 0.3f * Sine(partial.Next()) + 0.1f * Sine(high.Next());
      }, voice);
      break;
    }
    case Instrument::Kick: {
      // The falling pitch is what makes a sine read as a drum.
      float phase = 0, sweep = 1;
      const float sweepMul = static_cast<float>(std::exp(-1.0 / (0.03 * rate)));
      RenderShaped(shape, held, rate, note.velocity, [&](size_t) {
        const float p = phase;
        phase = Wrap(phase + static_cast<float>((45.0 + 80.0 * sweep) / rate));
        sweep *= sweepMul;
        return Sine(p);
      }, voice);
      break;
    }
    case Instrument::Hat: {
      Noise noise(static_cast<uint32_t>(OnsetSample(note)));
      RenderShaped(shape, held, rate, note.velocity, [&](size_t) { return noise.NextBright(); }, voice);
      break;
    }
    case Instrument::Click: {
      float phase = 0, sweep = 1;
      const float sweepMul = static_cast<float>(std::exp(-1.0 / (0.008 * rate)));
      RenderShaped(shape, held, rate, note.velocity, [&](size_t) {
        const float p = phase;
        phase = Wrap(phase + static_cast<float>((1300.0 + 900.0 * sweep) / rate));
        sweep *= sweepMul;
        return Sine(p);
      }, voice);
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
