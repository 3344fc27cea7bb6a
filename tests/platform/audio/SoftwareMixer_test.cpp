/*
 * Feeds SoftwareMixer clips with known sample values and checks the floats it writes, so each
 * expected number can be worked out by hand. Clips are added first, Play returns a voice for a
 * clip handle, and each Mix call moves the voices on from where the last one left them. Output is
 * interleaved stereo with 32768 as full scale; frame n has its left sample at index 2n.
 */
#include "platform/audio/SoftwareMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kb {
namespace {

AudioClip Constant(int16_t value, size_t length) {
  AudioClip clip;
  clip.name = "constant";
  clip.samples.assign(length, value);
  return clip;
}

AudioClip Ramp(size_t length) {
  AudioClip clip;
  clip.name = "ramp";
  // Samples run 100, 200, 300 and so on, so a value tells its position. Lengths must stay at 327
  // or below, as 328 would give 32800, beyond int16_t.
  for (size_t i = 0; i < length; ++i) clip.samples.push_back(static_cast<int16_t>(100 * (i + 1)));
  return clip;
}

std::vector<float> Mix(SoftwareMixer& mixer, size_t frames) {
  std::vector<float> stereo(frames * 2);
  mixer.Mix(stereo);
  return stereo;
}

struct VolumeCase {
  float voice, master, expected;
};

class MixerVolume : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(MixerVolume, ScalesEverySampleOfBothChannels) {
  SoftwareMixer mixer;
  // 16384 / 32768 is 0.5, so the expected output is half of voice times master.
  const ClipHandle half = mixer.AddClip(Constant(16384, 1000));
  mixer.Play(half, true, GetParam().voice);
  mixer.SetMasterVolume(GetParam().master);
  for (float s : Mix(mixer, 500)) ASSERT_NEAR(s, GetParam().expected, 1e-6f);
}

// The last row asks for a master volume of 2 and still expects 0.5, because volumes are limited to
// 1.
INSTANTIATE_TEST_SUITE_P(SoftwareMixer, MixerVolume,
                         ::testing::Values(VolumeCase{1, 1, 0.5f}, VolumeCase{1, 0.5f, 0.25f},
                                           VolumeCase{0.5f, 0.5f, 0.125f}, VolumeCase{1, 0, 0.f},
                                           VolumeCase{0, 1, 0.f}, VolumeCase{1, 2.f, 0.5f}));

TEST(SoftwareMixer, MutedListenerSilencesTheEngineToo) {
  SoftwareMixer mixer;
  mixer.Engine().SetRunning(true);
  mixer.Engine().SetRpm(1.f);
  const std::vector<float> loud = Mix(mixer, 20000);
  EXPECT_GT(*std::max_element(loud.begin(), loud.end()), 0.05f);
  mixer.SetMasterVolume(0);
  Mix(mixer, 20000);  // the engine glides down rather than clicking off
  const std::vector<float> muted = Mix(mixer, 4000);
  EXPECT_LT(*std::max_element(muted.begin(), muted.end()), 1e-4f);
}

TEST(SoftwareMixer, SumsVoicesAndClipsAtFullScale) {
  SoftwareMixer mixer;
  // 24000 is about 0.73 of full scale; two voices add up to 1.46, which has to be limited to 1 and
  // not wrap or pass through.
  const ClipHandle loud = mixer.AddClip(Constant(24000, 100));
  mixer.Play(loud, false, 1);
  mixer.Play(loud, false, 1);
  EXPECT_FLOAT_EQ(Mix(mixer, 10)[0], 1.f);
}

TEST(SoftwareMixer, EndsOneShotsAndWrapsLoops) {
  SoftwareMixer mixer;
  const ClipHandle ramp = mixer.AddClip(Ramp(4));
  const VoiceHandle once = mixer.Play(ramp, false, 1);
  // Six frames from a four-sample clip run past its end within one block, so ending and wrapping
  // must both work in the middle of a Mix call.
  const std::vector<float> out = Mix(mixer, 6);
  EXPECT_FLOAT_EQ(out[2 * 3], 400 / 32768.f);
  EXPECT_FLOAT_EQ(out[2 * 4], 0.f);
  EXPECT_FALSE(mixer.IsPlaying(once));

  const VoiceHandle looped = mixer.Play(ramp, true, 1);
  const std::vector<float> again = Mix(mixer, 6);
  EXPECT_FLOAT_EQ(again[2 * 4], 100 / 32768.f);  // back to the first sample
  EXPECT_TRUE(mixer.IsPlaying(looped));
}

TEST(SoftwareMixer, RestartsAClipFromItsFirstSampleOnEveryPlay) {
  SoftwareMixer mixer;
  const ClipHandle ramp = mixer.AddClip(Ramp(100));
  mixer.Play(ramp, false, 1);
  // Skip moves the voice to sample 50 without mixing. If the position belonged to the clip and not
  // the voice, the next play would begin at 5100 and not at 100.
  mixer.Skip(50);
  mixer.StopAll();
  mixer.Play(ramp, false, 1);
  EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 100 / 32768.f);
}

TEST(SoftwareMixer, IgnoresUnknownClipsAndVoices) {
  SoftwareMixer mixer;
  EXPECT_FALSE(mixer.Play(ClipHandle{}, false, 1).Valid());
  EXPECT_FALSE(mixer.Play(ClipHandle{7}, false, 1).Valid());
  mixer.Stop(VoiceHandle{3});
  mixer.SetVoiceVolume(VoiceHandle{3}, 0.5f);
  EXPECT_EQ(mixer.PlayingCount(), 0u);
}

TEST(SoftwareMixer, KeepsVoicesPlayingWhileMoreClipsAreLoaded) {
  SoftwareMixer mixer;
  const VoiceHandle voice = mixer.Play(mixer.AddClip(Constant(16384, 10)), true, 1);
  // So many additions make a growing container move its contents; a voice must still reach its
  // clip's samples afterwards.
  for (int i = 0; i < 1000; ++i) mixer.AddClip(Constant(1, 10));
  EXPECT_TRUE(mixer.IsPlaying(voice));
  // Index 38 is the left sample of frame 19, the end of the second pass through the 10-sample
  // loop.
  EXPECT_FLOAT_EQ(Mix(mixer, 20)[38], 0.5f);
}

}  // namespace
}  // namespace kb
