/*
 * Exercises the device that makes no sound but records calls, keeps time and can render what would
 * be heard. Time passes only through Advance or Render, so the tests decide exactly when a
 * one-shot ends. Calls that change something are compared as a list, while rpm updates are kept as
 * the latest value only.
 */
#include "platform/audio/SilentAudio.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/ClipSynth.h"

namespace kb {
namespace {

using Kind = SilentAudio::CallKind;

AudioClip Tone(double seconds, bool loops) {
  AudioClip clip;
  clip.name = "tone";
  clip.loops = loops;
  // A constant non-zero tone is enough, since these tests look at the length in seconds and not at
  // the sound.
  clip.samples.assign(static_cast<size_t>(seconds * clip.sampleRate), 1000);
  return clip;
}

TEST(SilentAudio, RecordsPlayStopAndVolumeInOrder) {
  SilentAudio audio;
  const ClipHandle clip = audio.LoadClip(Tone(1, true));
  const VoiceHandle voice = audio.Play(clip, true, 0.8f);
  audio.SetVoiceVolume(voice, 0.3f);
  audio.SetMasterVolume(0);
  audio.Stop(voice);
  // Fields that do not apply to a call stay at their defaults. The Play entry carries 1 and not
  // the requested volume of 0.8, matching the loop argument.
  const std::vector<SilentAudio::Call> expected = {
      {Kind::LoadClip, clip, {}, 0},        {Kind::Play, clip, voice, 1},
      {Kind::VoiceVolume, {}, voice, 0.3f}, {Kind::MasterVolume, {}, {}, 0},
      {Kind::Stop, {}, voice, 0},
  };
  EXPECT_EQ(audio.Calls(), expected);
  EXPECT_FALSE(audio.IsPlaying(voice));
  EXPECT_EQ(audio.MasterVolume(), 0.f);
}

TEST(SilentAudio, EndsOneShotsWhenTheyWouldHaveEndedAndKeepsLoopsGoing) {
  SilentAudio audio;
  const ClipHandle jingle = audio.LoadClip(Tone(0.5, false));
  const ClipHandle music = audio.LoadClip(Tone(0.5, true));
  const VoiceHandle once = audio.Play(jingle, false, 1);
  const VoiceHandle looped = audio.Play(music, true, 1);
  // 29 frames are about 0.483 s, just short of the 0.5 s clip. Two more make 0.517 s; checking
  // after the 30th alone would depend on how the sum of 1/60 steps rounds.
  for (int frame = 0; frame < 29; ++frame) audio.Advance(1.0 / 60);
  EXPECT_TRUE(audio.IsPlaying(once));
  audio.Advance(1.0 / 60);
  audio.Advance(1.0 / 60);
  EXPECT_FALSE(audio.IsPlaying(once));
  // Ten seconds is twenty passes of the looped clip.
  audio.Advance(10);
  EXPECT_TRUE(audio.IsPlaying(looped));
}

TEST(SilentAudio, KeepsVolumesWithinZeroToOne) {
  SilentAudio audio;
  for (auto [given, kept] : std::vector<std::pair<float, float>>{{0.4f, 0.4f}, {1.5f, 1.f}, {-2.f, 0.f}, {NAN, 0.f}}) {
    audio.SetMasterVolume(given);
    EXPECT_EQ(audio.MasterVolume(), kept) << given;
  }
}

TEST(SilentAudio, RendersWhatTheListenerWouldHear) {
  SilentAudio audio;
  const VoiceHandle music = audio.Play(audio.LoadClip(ClipSynth::Make(ClipId::CityMusic)), true, 1);
  audio.SetEngineRunning(true);
  audio.SetEngineRpm(0.5f);
  std::vector<float> heard = audio.Render(44100);
  float peak = 0;
  for (float s : heard) peak = std::max(peak, std::fabs(s));
  EXPECT_GT(peak, 0.1f);
  EXPECT_LT(peak, 0.5f);  // music at -12 dBFS plus a quieter engine: well short of clipping

  audio.SetMasterVolume(0);
  audio.Render(44100);  // the engine glides down
  // The second spent gliding down has been rendered and dropped, so this block holds only the
  // settled, muted output.
  heard = audio.Render(4410);
  EXPECT_TRUE(std::all_of(heard.begin(), heard.end(), [](float s) { return std::fabs(s) < 1e-4f; }));
  EXPECT_TRUE(audio.IsPlaying(music));  // muted, not stopped: unmuting carries on
}

TEST(SilentAudio, KeepsTheLatestRpmWithoutRecordingEveryFrame) {
  SilentAudio audio;
  audio.SetEngineRunning(true);
  // The loop makes 101 rpm updates and ends on exactly 1. The single recorded call is the one that
  // started the engine.
  for (int frame = 0; frame <= 100; ++frame) audio.SetEngineRpm(frame / 100.f);
  EXPECT_EQ(audio.EngineRpm(), 1.f);
  EXPECT_TRUE(audio.EngineRunning());
  EXPECT_EQ(audio.Calls().size(), 1u);
}

}  // namespace
}  // namespace kb
