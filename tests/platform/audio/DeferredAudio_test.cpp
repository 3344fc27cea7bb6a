/*
 * Checks that DeferredAudio calls its factory only when a device is needed, then forwards to what
 * it got. The factory counts its calls and keeps a raw pointer to the device, so the test can look
 * behind the wrapper. A factory that returns null must still leave a usable, silent device.
 */
#include "platform/audio/DeferredAudio.h"

#include <gtest/gtest.h>

#include "platform/audio/SilentAudio.h"

namespace kb {
namespace {

TEST(DeferredAudio, OpensItsDeviceOnceAtTheFirstSoundOrWhenAsked) {
  int opened = 0;
  SilentAudio* inner = nullptr;
  DeferredAudio audio([&]() -> std::unique_ptr<AudioDevice> {
    ++opened;
    auto device = std::make_unique<SilentAudio>();
    inner = device.get();
    return device;
  });
  // Frames passing, questions about voices and stopping nothing open it.
  audio.Advance(0.5);
  EXPECT_FALSE(audio.IsPlaying(VoiceHandle{0}));
  audio.StopAll();
  EXPECT_EQ(opened, 0);
  EXPECT_FALSE(audio.IsOpen());

  AudioClip clip;
  clip.name = "tone";
  clip.samples.assign(22050, 1000);
  // LoadClip runs first and opens the device; Play then finds it open, so the counter stays at 1.
  const VoiceHandle voice = audio.Play(audio.LoadClip(clip), false, 1.f);
  EXPECT_EQ(opened, 1);
  ASSERT_NE(inner, nullptr);
  EXPECT_TRUE(audio.IsPlaying(voice)) << "the calls reach the opened device";
  // Loading and playing are the two recorded calls; the IsPlaying query adds none.
  EXPECT_EQ(inner->Calls().size(), 2u);
  audio.Open();
  EXPECT_EQ(audio.BackendName(), "silent");
  EXPECT_EQ(opened, 1) << "opened once";

  DeferredAudio asked([&] { return std::make_unique<SilentAudio>(); });
  asked.Open();
  EXPECT_TRUE(asked.IsOpen());
}

TEST(DeferredAudio, PlaysOnSilentlyWhenNothingOpens) {
  DeferredAudio audio([] { return std::unique_ptr<AudioDevice>(); });
  AudioClip clip;
  clip.samples.assign(100, 1);
  EXPECT_TRUE(audio.LoadClip(clip).Valid());
  EXPECT_EQ(audio.BackendName(), "silent");
}

}  // namespace
}  // namespace kb
