/*
 * Runs three parameterized checks over a table of expected clip properties, then tests
 * NoteRenderer by itself. A row of kClips reaches a test through GetParam, and its id picks the
 * clip from a set that is synthesized once and shared by the suite. The repeatability check makes
 * the clip a second time and compares it with the shared one, sample by sample. The renderer tests
 * build small scores by hand, so their results do not depend on the clip table.
 */
#include "platform/audio/ClipSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "platform/audio/NoteRenderer.h"

namespace kb {
namespace {

struct ClipCase {
  ClipId id;
  bool loops;
  double minSeconds, maxSeconds;
  double peakDbfs;
};

const ClipCase kClips[] = {
    {ClipId::ButtonClick, false, 0.01, 0.1, ClipSynth::kClickPeakDbfs},
    {ClipId::LevelWin, false, 1.0, 4.0, ClipSynth::kJinglePeakDbfs},
    {ClipId::LevelFail, false, 1.0, 4.0, ClipSynth::kJinglePeakDbfs},
    {ClipId::MenuMusic, true, 8.0, 16.0, ClipSynth::kMusicPeakDbfs},
    {ClipId::LoadingMusic, true, 8.0, 16.0, ClipSynth::kMusicPeakDbfs},
    {ClipId::ShowroomMusic, true, 8.0, 16.0, ClipSynth::kMusicPeakDbfs},
    {ClipId::LevelSelectionMusic, true, 8.0, 16.0, ClipSynth::kMusicPeakDbfs},
    {ClipId::CityMusic, true, 8.0, 16.0, ClipSynth::kMusicPeakDbfs},
    {ClipId::VillageMusic, true, 8.0, 16.0, ClipSynth::kMusicPeakDbfs},
};

class EveryClip : public ::testing::TestWithParam<ClipCase> {
 protected:
  // The function-local static is built on first use and then reused, since synthesizing the set
  // for each test would be slow. Indexing by id works because MakeAll has to return the clips in
  // ClipId order; a reordering there would pair rows with the wrong clips.
  static const AudioClip& Clip(ClipId id) {
    static const std::vector<AudioClip> clips = ClipSynth::MakeAll();
    return clips[static_cast<size_t>(id)];
  }
};

TEST_P(EveryClip, HasItsLengthLoopFlagAndLevel) {
  const ClipCase& c = GetParam();
  const AudioClip& clip = Clip(c.id);
  EXPECT_EQ(clip.sampleRate, 44100);
  EXPECT_EQ(clip.loops, c.loops);
  EXPECT_GE(clip.DurationSeconds(), c.minSeconds);
  EXPECT_LE(clip.DurationSeconds(), c.maxSeconds);
  // A tolerance of 0.1 dB allows about 1.2% of amplitude, enough for rounding to 16 bits.
  EXPECT_NEAR(clip.PeakDbfs(), c.peakDbfs, 0.1);
}

TEST_P(EveryClip, IsTheSameOnEveryRun) {
  const AudioClip again = ClipSynth::Make(GetParam().id);
  EXPECT_EQ(again.samples, Clip(GetParam().id).samples);
}

// A loop that jumps at its seam clicks on every repeat; a one-shot that does not start
// and end in silence clicks when it starts or stops.
TEST_P(EveryClip, JoinsWithoutAJump) {
  const std::vector<int16_t>& s = Clip(GetParam().id).samples;
  ASSERT_GT(s.size(), 2u);
  if (GetParam().loops) {
    std::vector<int> steps;
    for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
    // Only the element at the 99% position is needed, so a partial sort will do. An 8 s loop at
    // 44100 Hz has 352799 steps; index 349271 leaves 3527 at or above it.
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    const int typicalLargeStep = steps[steps.size() * 99 / 100];
    // Playback goes from the last sample back to the first, so that step may be no larger than
    // steps the clip already contains.
    EXPECT_LE(std::abs(s.front() - s.back()), typicalLargeStep);
  } else {
    // 40 out of 32768 is about -58 dBFS.
    EXPECT_LE(std::abs(s.front()), 40);
    EXPECT_LE(std::abs(s.back()), 40);
  }
}

INSTANTIATE_TEST_SUITE_P(ClipSynth, EveryClip, ::testing::ValuesIn(kClips));

TEST(ClipSynth, GivesEveryClipItsOwnName) {
  std::set<std::string> names;
  for (const AudioClip& clip : ClipSynth::MakeAll()) names.insert(clip.name);
  EXPECT_EQ(names.size(), ClipSynth::AllIds().size());
}

TEST(NoteRenderer, FoldsTailsPastTheLoopEndOntoTheStart) {
  NoteRenderer loop(44100, 120);
  // At 120 bpm a beat is 22050 samples, so the note starts at sample 77175 and the four-beat loop
  // ends at 88200.
  loop.Add({3.5, 1.0, 69, 1.f, Instrument::Pad});  // rings on past beat 4
  NoteRenderer once(44100, 120);
  once.Add({3.5, 1.0, 69, 1.f, Instrument::Pad});
  const std::vector<float> looped = loop.RenderLoop(4);
  const std::vector<float> straight = once.RenderOneShot();
  ASSERT_EQ(looped.size(), 88200u);
  ASSERT_GT(straight.size(), looped.size());
  // The start of the loop holds nothing but the folded tail, as its one note begins at beat 3.5.
  // That allows a direct comparison with the one-shot's samples from 88200 on.
  for (size_t i = 0; i < straight.size() - looped.size(); ++i)
    ASSERT_FLOAT_EQ(looped[i], straight[looped.size() + i]) << i;
}

TEST(NoteRenderer, EveryInstrumentGivesFiniteSoundThatEndsInSilence) {
  for (Instrument instrument : {Instrument::Pad, Instrument::Pluck, Instrument::Bass, Instrument::Flute,
                                Instrument::Bell, Instrument::Kick, Instrument::Hat, Instrument::Click}) {
    NoteRenderer r(44100, 120);
    r.Add({0, 1, 60, 1.f, instrument});
    const std::vector<float> out = r.RenderOneShot();
    ASSERT_FALSE(out.empty());
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return std::isfinite(s); }));
    EXPECT_GT(*std::max_element(out.begin(), out.end()), 0.01f);
    EXPECT_FLOAT_EQ(out.front(), 0.f);
    EXPECT_NEAR(out.back(), 0.f, 1e-3f);
  }
}

}  // namespace
}  // namespace kb
