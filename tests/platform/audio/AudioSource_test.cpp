/*
 * Runs audio sources, the listener volume, the choice of backend and the engine note against a
 * silent device, so no sound card is needed. The fixture hands that device to an AudioSystem
 * inside an engine and keeps a pointer to it; tests then act on components and read the outcome
 * from the device's call log, mixer and engine values. Voice volumes and the engine note are
 * updated as the engine steps, so such changes are checked after a step, while Play and disabling
 * act at once. The environment variable and the default backend are shared by the process and are
 * put back by the test that changes them.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/EngineSound.h"
#include "platform/audio/SilentAudio.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace kb {
namespace {

using Kind = SilentAudio::CallKind;

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    // The pointer is taken before the device is moved into the audio system, which owns it from
    // then on, so it is good for as long as the engine lives. The cast relies on AddSystem
    // returning the very system it was given.
    auto device = std::make_unique<SilentAudio>();
    silent = device.get();
    audio = static_cast<AudioSystem*>(engine.AddSystem(std::make_unique<AudioSystem>(std::move(device))));
  }

  // The object stays inactive until the clip, loop and playOnAwake are set. Activating it is what
  // starts a playOnAwake source, so values set afterwards would come too late.
  AudioSource* AddSource(const std::string& clip, bool loop = false, bool playOnAwake = false) {
    auto object = std::make_unique<GameObject>("Source");
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    source->clip = clip;
    source->loop = loop;
    source->playOnAwake = playOnAwake;
    GameObject* g = engine.scenes().Add(std::move(object));
    g->SetActive(true);
    return source;
  }

  int CountCalls(Kind kind) const {
    int n = 0;
    for (auto& c : silent->Calls()) n += c.kind == kind;
    return n;
  }

  // Counts 60 steps to the second and rounds to the nearest whole step, so it suits an engine
  // stepping at that rate: 1.05 s becomes 63 steps.
  void RunSeconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine.Step();
  }

  Engine engine;
  SilentAudio* silent = nullptr;
  AudioSystem* audio = nullptr;
};

TEST_F(AudioSourceTest, OneShotPlaysFromTheStartAndEndsOnTime) {
  AudioSource* click = AddSource("button_click");
  EXPECT_FALSE(click->isPlaying());
  click->Play();
  ASSERT_TRUE(click->isPlaying());
  EXPECT_EQ(silent->Calls().back().kind, Kind::Play);
  EXPECT_EQ(silent->Calls().back().value, 0.f);  // not looping
  // The length comes from the same synthesised clip the source plays, so the test holds if the
  // clip changes. The extra 0.05 s is a margin of three frames.
  const double length = ClipSynth::Make(ClipId::ButtonClick).DurationSeconds();
  RunSeconds(length + 0.05);
  EXPECT_FALSE(click->isPlaying());
}

TEST_F(AudioSourceTest, LoopingMusicKeepsPlayingAndPlayingAgainRestartsIt) {
  AudioSource* music = AddSource("music_menu", true);
  music->Play();
  const double length = ClipSynth::Make(ClipId::MenuMusic).DurationSeconds();
  RunSeconds(length + 1);
  EXPECT_TRUE(music->isPlaying());
  music->Play();
  // One voice per source: the restart stopped the old one first.
  EXPECT_EQ(silent->Mixer().PlayingCount(), 1u);
  EXPECT_EQ(CountCalls(Kind::Play), 2);
  EXPECT_EQ(CountCalls(Kind::Stop), 1);
}

// Both sources are active, but only the one with playOnAwake is heard. Disabling its object frees
// the voice at once, and enabling it again starts the clip anew without a call to Play.
TEST_F(AudioSourceTest, PlayOnAwakeStartsWithTheObjectAndDisablingStopsIt) {
  AudioSource* waiting = AddSource("music_city", true, false);
  AudioSource* eager = AddSource("music_city", true, true);
  EXPECT_FALSE(waiting->isPlaying());
  ASSERT_TRUE(eager->isPlaying());
  eager->gameObject()->SetActive(false);
  EXPECT_FALSE(eager->isPlaying());
  EXPECT_EQ(silent->Mixer().PlayingCount(), 0u);
  eager->gameObject()->SetActive(true);
  EXPECT_TRUE(eager->isPlaying());
}

TEST_F(AudioSourceTest, DestroyedSourceFallsSilent) {
  AudioSource* music = AddSource("music_loading", true, true);
  ASSERT_EQ(silent->Mixer().PlayingCount(), 1u);
  Destroy(music->gameObject());
  // Destroying the object needs no Stop from the caller; the voice has to be gone by the end of
  // the next step.
  engine.Step();
  EXPECT_EQ(silent->Mixer().PlayingCount(), 0u);
}

// A volume set before Play goes out with the voice, while later changes to volume or mute reach it
// at the next step. Mute sends 0 but leaves the voice running, and a volume of 7 is held to 1.
TEST_F(AudioSourceTest, VolumeAndMuteFollowTheVoice) {
  AudioSource* music = AddSource("music_menu", true);
  music->volume = 0.5f;
  music->Play();
  ASSERT_EQ(silent->Calls().back().kind, Kind::Play);
  const VoiceHandle voice = silent->Calls().back().voice;
  EXPECT_FLOAT_EQ(silent->Mixer().VoiceVolume(voice), 0.5f);
  music->volume = 0.25f;
  engine.Step();
  EXPECT_FLOAT_EQ(silent->Mixer().VoiceVolume(voice), 0.25f);
  music->mute = true;
  engine.Step();
  EXPECT_FLOAT_EQ(silent->Mixer().VoiceVolume(voice), 0.f);
  EXPECT_TRUE(music->isPlaying());  // muted, not stopped
  music->volume = 7;                // out of range is pulled in
  music->mute = false;
  engine.Step();
  EXPECT_FLOAT_EQ(silent->Mixer().VoiceVolume(voice), 1.f);
}

TEST_F(AudioSourceTest, UnknownClipIsLoggedOnceAndPlaysNothing) {
  // The log history is shared, so lines from earlier tests are dropped before counting. Two
  // attempts to play must add one line, not two.
  Log::ClearHistory();
  AudioSource* source = AddSource("no_such_clip");
  source->Play();
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(CountCalls(Kind::Play), 0);
  int lines = 0;
  for (auto& line : Log::History()) lines += line.find("no clip named \"no_such_clip\"") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

// A second request returns the same handle, and the number of loads equals the number of clip ids,
// so the repeated lookups load nothing again.
TEST_F(AudioSourceTest, EveryBuiltInClipLoadsOnceByItsName) {
  for (const std::string& name : AudioSystem::BuiltInClipNames()) {
    const ClipHandle first = audio->Clip(name);
    ASSERT_TRUE(first.Valid()) << name;
    EXPECT_EQ(silent->Mixer().Clip(first)->name, name);
    EXPECT_EQ(audio->Clip(name), first) << name;
  }
  EXPECT_EQ(CountCalls(Kind::LoadClip), static_cast<int>(ClipSynth::AllIds().size()));
}

TEST_F(AudioSourceTest, ListenerVolumeIsTheMasterVolume) {
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.f);
  AudioListener::SetVolume(0);
  EXPECT_FLOAT_EQ(silent->MasterVolume(), 0.f);
  AudioListener::SetVolume(3);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.f);
}

// This engine has no audio system, so there is nothing to hold the volume: the 0 is dropped and
// reading still gives 1.
TEST(AudioListenerWithoutAudio, ReadsFullVolumeAndIgnoresSets) {
  Engine engine;
  AudioListener::SetVolume(0);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.f);
}

// A recognised value of KB_AUDIO wins over the default in either direction; with the variable
// unset, the default decides. The unknown value "loud" does not turn the sound card on.
TEST(AudioBackendChoice, SilentUnlessTheRunAsksForTheSoundCard) {
  struct Case {
    const char* env;
    AudioBackend byDefault;
    AudioBackend expected;
  };
  const Case cases[] = {
      {nullptr, AudioBackend::Silent, AudioBackend::Silent},
      {nullptr, AudioBackend::SoundCard, AudioBackend::SoundCard},
      {"sound", AudioBackend::Silent, AudioBackend::SoundCard},
      {"silent", AudioBackend::SoundCard, AudioBackend::Silent},
      {"loud", AudioBackend::Silent, AudioBackend::Silent},
  };
  for (const Case& c : cases) {
    // The variable is set or removed for each case, so neither the shell's value nor that of the
    // case before leaks in.
    if (c.env)
      setenv("KB_AUDIO", c.env, 1);
    else
      unsetenv("KB_AUDIO");
    AudioSystem::SetDefaultBackend(c.byDefault);
    EXPECT_EQ(AudioSystem::ChosenBackend(), c.expected) << (c.env ? c.env : "(unset)");
  }
  unsetenv("KB_AUDIO");
  AudioSystem::SetDefaultBackend(AudioBackend::Silent);
}

// The test only moves the car; the component works out the speed from the change of position
// between frames, and the sound runs from the moment the object enters the scene.
TEST_F(AudioSourceTest, EngineNoteFollowsTheSpeedOfItsCar) {
  auto object = std::make_unique<GameObject>("Car");
  auto* engineSound = object->AddComponent<EngineSound>();
  GameObject* car = engine.scenes().Add(std::move(object));
  EXPECT_TRUE(silent->EngineRunning());
  // 10 m/s along z is 36 km/h: 0.45 of the default 80 km/h top note.
  for (int i = 0; i < 60; ++i) {
    car->transform().SetPosition(car->transform().position() + Vector3{0, 0, 10.f / 60.f});
    engine.Step();
  }
  EXPECT_NEAR(engineSound->speedKmh, 36.f, 0.5f);
  EXPECT_NEAR(silent->EngineRpm(), 0.45f, 0.01f);
  // Stopped: the note falls back to idle; faster than the top speed: it stays at the top.
  for (int i = 0; i < 30; ++i) engine.Step();
  EXPECT_FLOAT_EQ(silent->EngineRpm(), 0.f);
  for (int i = 0; i < 30; ++i) {
    // Two metres a frame at 60 frames a second is 120 m/s, or 432 km/h, far beyond the top speed.
    // The move is along x this time, so the direction of travel does not matter.
    car->transform().SetPosition(car->transform().position() + Vector3{2, 0, 0});
    engine.Step();
  }
  EXPECT_FLOAT_EQ(silent->EngineRpm(), 1.f);
  car->SetActive(false);
  EXPECT_FALSE(silent->EngineRunning());
}

// The note is the size of the speed divided by the top speed, held to 1: -40 of 80 gives 0.5, and
// 200 of 80 would be 2.5 but gives 1. A top speed of 0 and a speed that is not a number both give
// 0.
TEST(EngineSoundRpm, MapsSpeedInEitherDirectionOntoZeroToOne) {
  struct Case {
    float speed, top, rpm;
  };
  const Case cases[] = {{0, 80, 0}, {40, 80, 0.5f}, {-40, 80, 0.5f}, {200, 80, 1}, {30, 0, 0}, {NAN, 80, 0}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(EngineSound::RpmFor(c.speed, c.top), c.rpm) << c.speed << " " << c.top;
}

}  // namespace
}  // namespace kb
