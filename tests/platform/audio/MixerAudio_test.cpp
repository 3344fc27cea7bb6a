/*
 * Drives the SDL_mixer device through SDL's dummy driver, then the factory that chooses between it
 * and silence, and finally the WAV encoder. The driver is chosen by an environment variable that
 * SDL reads when audio opens, so it must be set before MixerAudio::Open or CreateAudioDevice. Open
 * reports failure by returning null and filling the string it is given, which the tests print when
 * an open fails unexpectedly.
 */
#include "platform/audio/MixerAudio.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/ClipSynth.h"
#include "platform/audio/WavEncoding.h"
#include "platform/core/Log.h"

namespace kb {
namespace {

// These machines have no sound card; SDL's dummy driver opens and plays into nothing,
// which exercises everything up to the speaker.
class MixerAudioOnDummyDriver : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
  // The variable belongs to the whole process, so it is removed again to keep it out of later
  // tests.
  void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(MixerAudioOnDummyDriver, OpensLoadsAndPlaysEveryClip) {
  std::string whyNot;
  auto audio = MixerAudio::Open(whyNot);
  ASSERT_NE(audio, nullptr) << whyNot;
  EXPECT_EQ(audio->DriverName(), "dummy");

  std::vector<ClipHandle> clips;
  for (const AudioClip& clip : ClipSynth::MakeAll()) {
    clips.push_back(audio->LoadClip(clip));
    ASSERT_TRUE(clips.back().Valid()) << clip.name;
  }
  // The handles were pushed in MakeAll's order, which makes a ClipId usable as an index here as
  // well.
  const VoiceHandle music = audio->Play(clips[static_cast<size_t>(ClipId::MenuMusic)], true, 0.7f);
  const VoiceHandle click = audio->Play(clips[static_cast<size_t>(ClipId::ButtonClick)], false, 1);
  ASSERT_TRUE(music.Valid());
  ASSERT_TRUE(click.Valid());
  EXPECT_TRUE(audio->IsPlaying(music));
  EXPECT_NE(music, click);

  audio->SetVoiceVolume(music, 0.2f);
  audio->SetMasterVolume(0);
  EXPECT_EQ(audio->MasterVolume(), 0.f);
  audio->SetMasterVolume(1);
  audio->SetEngineRunning(true);
  audio->SetEngineRpm(0.8f);
  EXPECT_TRUE(audio->IsPlaying(music));

  audio->Stop(music);
  EXPECT_FALSE(audio->IsPlaying(music));
  audio->StopAll();
  // The click is checked only after StopAll, since a one-shot this short may end by itself at any
  // moment before.
  EXPECT_FALSE(audio->IsPlaying(click));
}

TEST_F(MixerAudioOnDummyDriver, GrowsChannelsForManyVoicesAtOnce) {
  std::string whyNot;
  auto audio = MixerAudio::Open(whyNot);
  ASSERT_NE(audio, nullptr) << whyNot;
  const ClipHandle music = audio->LoadClip(ClipSynth::Make(ClipId::LoadingMusic));
  std::vector<VoiceHandle> voices;
  // SDL_mixer starts with 8 channels, so 40 looping voices fit only if more are allocated on the
  // way. Looping keeps the early voices alive until the last one is checked.
  for (int i = 0; i < 40; ++i) voices.push_back(audio->Play(music, true, 0.1f));
  for (const VoiceHandle& v : voices) EXPECT_TRUE(audio->IsPlaying(v));
}

TEST_F(MixerAudioOnDummyDriver, OpensOnlyOnceAtATime) {
  std::string whyNot;
  auto first = MixerAudio::Open(whyNot);
  ASSERT_NE(first, nullptr) << whyNot;
  // SDL_mixer's state is global to the process, so a second device is refused while the first
  // exists.
  EXPECT_EQ(MixerAudio::Open(whyNot), nullptr);
  EXPECT_FALSE(whyNot.empty());
  // Destroying the first device must release the audio system, or the next Open would be refused
  // too.
  first.reset();
  EXPECT_NE(MixerAudio::Open(whyNot), nullptr) << whyNot;
}

TEST_F(MixerAudioOnDummyDriver, IgnoresHandlesItNeverGave) {
  std::string whyNot;
  auto audio = MixerAudio::Open(whyNot);
  ASSERT_NE(audio, nullptr) << whyNot;
  EXPECT_FALSE(audio->Play(ClipHandle{}, false, 1).Valid());
  // No clip has been loaded, so 99 is well-formed but names nothing; the default handle above
  // covers the invalid case.
  EXPECT_FALSE(audio->Play(ClipHandle{99}, false, 1).Valid());
  EXPECT_FALSE(audio->IsPlaying(VoiceHandle{5}));
  audio->Stop(VoiceHandle{5});
  audio->SetVoiceVolume(VoiceHandle{-1}, 1);
}

TEST(AudioDeviceFactory, FallsBackToSilenceWhenNoDeviceOpens) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  // History is shared by the process, and lines from earlier tests would upset the count of
  // exactly one below.
  Log::ClearHistory();
  auto audio = CreateAudioDevice(AudioBackend::SoundCard);
  // Unset before the assertions, because a failing ASSERT returns at once and would leave the
  // variable behind.
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_NE(audio, nullptr);
  EXPECT_EQ(audio->BackendName(), "silent");
  int lines = 0;
  for (const std::string& line : Log::History()) lines += line.find("no sound device") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST(AudioDeviceFactory, UsesTheSoundCardWhenOneOpens) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto audio = CreateAudioDevice(AudioBackend::SoundCard);
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_EQ(audio->BackendName(), "sdl_mixer");
  EXPECT_EQ(CreateAudioDevice(AudioBackend::Silent)->BackendName(), "silent");
}

TEST(WavEncoding, WritesACanonicalMonoPcmHeader) {
  AudioClip clip;
  clip.samples = {1, -2, 0x1234};
  const std::vector<uint8_t> wav = EncodeWav(clip);
  // The header takes 44 bytes and three 16-bit samples take 6.
  ASSERT_EQ(wav.size(), 44u + 6u);
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(wav[22], 1);                           // mono
  // 44100 is 0xAC44, stored as 0x44 then 0xAC. The shift binds tighter than the bitwise or, so no
  // parentheses are needed.
  EXPECT_EQ(wav[24] | wav[25] << 8, 44100);        // rate, little-endian
  EXPECT_EQ(wav[40], 6);                           // data bytes
  // Samples start at byte 44, two bytes each. -2 is 0xFFFE, so its low byte FE is at 46; 0x1234
  // puts 34 at 48 and 12 at 49.
  EXPECT_EQ(wav[46], 0xFE);                        // -2, little-endian
  EXPECT_EQ(wav[49], 0x12);
}

}  // namespace
}  // namespace kb
