/*
 * Renders EngineNote into stereo buffers and measures the result: loudness by RMS, pitch by
 * counting zero crossings, and clicks by the largest step between neighbouring samples. The note
 * keeps its state between renders, so consecutive calls continue one sound and the tests can
 * change rpm, gain or running between them. Tests of steady sound first render half a second and
 * discard it, because changes glide in.
 */
#include "platform/audio/EngineNote.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kb {
namespace {

constexpr int kRate = 44100;

std::vector<float> Render(EngineNote& note, size_t frames, float gain = 1.f) {
  // RenderAdd adds to what the buffer holds, so it has to start at zero.
  std::vector<float> stereo(frames * 2, 0.f);
  note.RenderAdd(stereo.data(), frames, gain);
  return stereo;
}

float MaxStep(const std::vector<float>& stereo) {
  float step = 0;
  // Samples are interleaved, so i - 2 is the previous sample of the same channel; only the left
  // one is measured.
  for (size_t i = 2; i < stereo.size(); i += 2) step = std::max(step, std::fabs(stereo[i] - stereo[i - 2]));
  return step;
}

float Rms(const std::vector<float>& stereo) {
  double sum = 0;
  for (float s : stereo) sum += s * s;
  return static_cast<float>(std::sqrt(sum / stereo.size()));
}

// A tone that rises through zero once per period gives its frequency in Hz when one second is
// rendered.
int UpwardCrossings(const std::vector<float>& stereo) {
  int count = 0;
  for (size_t i = 2; i < stereo.size(); i += 2) count += stereo[i - 2] < 0 && stereo[i] >= 0;
  return count;
}

TEST(EngineNote, IsSilentUntilStarted) {
  EngineNote note(kRate);
  note.SetRpm(0.7f);
  const std::vector<float> out = Render(note, 4096);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return s == 0.f; }));
}

TEST(EngineNote, RisesInPitchAndLoudnessWithRpm) {
  EngineNote idle(kRate), flatOut(kRate);
  for (EngineNote* n : {&idle, &flatOut}) n->SetRunning(true);
  flatOut.SetRpm(1.f);
  Render(idle, kRate / 2);
  Render(flatOut, kRate / 2);  // let both settle
  const std::vector<float> low = Render(idle, kRate), high = Render(flatOut, kRate);
  EXPECT_GT(Rms(high), 2.f * Rms(low));
  const float ratio = static_cast<float>(UpwardCrossings(high)) / UpwardCrossings(low);
  // Both counts cover one second, so their quotient is the pitch ratio. The wide tolerance absorbs
  // whole-number counting and any rest of the glide.
  EXPECT_NEAR(ratio, EngineNote::kTopHz / EngineNote::kIdleHz, 0.6f);
  EXPECT_LE(*std::max_element(high.begin(), high.end()), EngineNote::kTopLevel);
}

// The steepest slope the note can have when it is steady at full rpm: anything steeper
// during a change would be a click.
float SteadySlopeLimit() {
  // A harmonic's slope grows with its number, so each amplitude is weighted by it: (1 + 1.1 + 0.9
  // + 0.6) / 2.0 = 1.8 times the slope of a plain sine of the same peak. The amplitudes must match
  // the harmonics EngineNote mixes, or the limit loses its meaning.
  const float harmonicSlope = (1.f + 2 * 0.55f + 3 * 0.3f + 4 * 0.15f) / (1.f + 0.55f + 0.3f + 0.15f);
  return 1.1f * EngineNote::kTopLevel * 2 * 3.14159265f * EngineNote::kTopHz / kRate * harmonicSlope;
}

TEST(EngineNote, GlidesWithoutClicksThroughSuddenChanges) {
  EngineNote note(kRate);
  note.SetRunning(true);
  note.SetRpm(0.1f);
  std::vector<float> all = Render(note, 8000);
  // Joining the blocks lets MaxStep see the borders between them, where a sudden change would show
  // first.
  auto keep = [&all](const std::vector<float>& more) { all.insert(all.end(), more.begin(), more.end()); };
  note.SetRpm(1.f);
  keep(Render(note, 8000));
  note.SetRpm(0.f);
  keep(Render(note, 8000));
  note.SetRpm(1.f);
  keep(Render(note, 8000, 0.f));  // listener muted at full rpm
  keep(Render(note, 8000, 1.f));
  note.SetRunning(false);
  keep(Render(note, 20000));
  EXPECT_LE(MaxStep(all), SteadySlopeLimit());
  EXPECT_TRUE(std::all_of(all.begin(), all.end(), [](float s) { return std::isfinite(s); }));
  EXPECT_NEAR(all.back(), 0.f, 1e-4f);  // faded out after stopping
}

TEST(EngineNote, SoundsTheSameWhateverTheAudioBlockSize) {
  EngineNote whole(kRate), pieces(kRate);
  for (EngineNote* n : {&whole, &pieces}) {
    n->SetRunning(true);
    n->SetRpm(0.6f);
  }
  const std::vector<float> a = Render(whole, 3000);
  std::vector<float> b;
  // The pieces add up to 3000 frames, the length of the whole render, and include a single frame
  // and odd sizes. Glides therefore have to advance per frame and not per call.
  for (size_t n : {1u, 7u, 256u, 1024u, 1712u}) {
    const std::vector<float> part = Render(pieces, n);
    b.insert(b.end(), part.begin(), part.end());
  }
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) ASSERT_FLOAT_EQ(a[i], b[i]) << i;
}

TEST(EngineNote, KeepsRpmInRange) {
  EngineNote note(kRate);
  // NaN fails ordinary comparisons, so it needs its own case; it has to end as 0 and not reach the
  // oscillator.
  for (auto [given, kept] : std::vector<std::pair<float, float>>{{-1.f, 0.f}, {0.25f, 0.25f}, {3.f, 1.f}, {NAN, 0.f}}) {
    note.SetRpm(given);
    EXPECT_EQ(note.Rpm(), kept) << given;
  }
}

}  // namespace
}  // namespace kb
