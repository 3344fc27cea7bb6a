// Music by scene, the sound switch across scenes and the stored sound preference, on the
// game's own host with the silent audio backend.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

#include "app/GameHost.h"
#include "app/ScenarioRunner.h"
#include "effects/AudioManager.h"
#include "effects/PlayerVolumes.h"
#include "effects/SoundHandler.h"
#include "effects/SoundManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/scenefile/Registry.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Text.h"
#include "state/StaticVAriables.h"

namespace {

using kb::AudioSource;

class SoundTest : public ::testing::Test {
 protected:
  SoundTest() {
    StaticVAriables::ResetToDefaults();
    // The pages bring the game's own sound rig (data/templates/SoundRig.json).
    options.dataRoots = {KB_TEST_FIXTURES_DIR "/sound", KB_SOURCE_DATA_DIR};
  }

  std::unique_ptr<kb::app::GameHost> Launch(const std::string& scene) {
    auto host = std::make_unique<kb::app::GameHost>(options);
    EXPECT_TRUE(host->Boot(scene));
    host->Frames(1);
    return host;
  }

  static void Go(kb::app::GameHost& host, const std::string& scene) {
    kb::SceneManager::LoadScene(scene);
    host.Frames(2);
    ASSERT_EQ(kb::SceneManager::GetActiveScene().name(), scene);
  }

  // The clips of the scene's sound manager that are sounding now.
  static std::vector<std::string> Playing() {
    std::vector<std::string> clips;
    for (AudioSource* s : kb::Engine::Get().FindObjectsOfType<AudioSource>())
      if (s->isPlaying()) clips.push_back(s->clip);
    return clips;
  }

  static std::string Label() { return kb::GameObject::Find("Canvas/SoundLabel")->GetComponent<kb::Text>()->text; }

  kb::app::HostOptions options;
};

TEST_F(SoundTest, EachMapAndTheLoadingScreenStartTheirOwnMusic) {
  struct Case {
    const char* scene;
    std::vector<std::string> music;
  };
  const Case cases[] = {
      {"City1", {"music_city"}},
      {"Village1", {"music_village"}},
      {"LoadingScene", {"music_loading"}},
      {"LevelSelection", {}},  // pages without a tune of their own wait to be asked
      {"MenuScene", {}},       // the menu's tune comes with the menu controller, absent here
  };
  for (const Case& c : cases) {
    auto host = Launch(c.scene);
    EXPECT_EQ(Playing(), c.music) << c.scene;
  }
}

TEST_F(SoundTest, MutingInTheMenuCarriesIntoTheNextSceneUntilTheGameCloses) {
  {
    auto host = Launch("MenuScene");
    EXPECT_EQ(Label(), "SOUND OFF");
    EXPECT_FLOAT_EQ(kb::AudioListener::volume(), 1.f);
    AudioManager::staticscript_audio->SoundClick();
    EXPECT_FALSE(StaticVAriables::sv_bsound);
    EXPECT_EQ(Label(), "SOUND ON");
    EXPECT_FLOAT_EQ(kb::AudioListener::volume(), 0.f);

    Go(*host, "City1");
    // The new scene's own switch reads the same state, and its listener check keeps it silent.
    EXPECT_EQ(Label(), "SOUND ON");
    EXPECT_FLOAT_EQ(kb::AudioListener::volume(), 0.f);
    EXPECT_EQ(Playing(), std::vector<std::string>{"music_city"});  // playing, under a muted listener

    AudioManager::staticscript_audio->SoundClick();
    EXPECT_EQ(Label(), "SOUND OFF");
    EXPECT_FLOAT_EQ(kb::AudioListener::volume(), 1.f);
    AudioManager::staticscript_audio->SoundClick();
    Go(*host, "Village1");
    EXPECT_FLOAT_EQ(kb::AudioListener::volume(), 0.f);
  }
  // A relaunch starts with sound on, whatever was chosen before.
  StaticVAriables::ResetToDefaults();
  auto host = Launch("City1");
  EXPECT_EQ(Label(), "SOUND OFF");
  EXPECT_FLOAT_EQ(kb::AudioListener::volume(), 1.f);
}

TEST_F(SoundTest, PageMusicReplacesTheTunePlayingAndJinglesPlayOverIt) {
  auto host = Launch("City1");
  SoundManager* sound = SoundManager::staticscript_soundMgr.get();
  ASSERT_NE(sound, nullptr);
  sound->LevelSelectionPage();
  EXPECT_EQ(Playing(), std::vector<std::string>{"music_level_select"});
  sound->LevelWin();
  sound->ButtonSound();
  auto now = Playing();
  std::sort(now.begin(), now.end());
  EXPECT_EQ(now, (std::vector<std::string>{"button_click", "level_win", "music_level_select"}));
  sound->InGameMusic();
  EXPECT_TRUE(sound->audio_City->isPlaying());
  EXPECT_FALSE(sound->audio_levelSelection->isPlaying());
  // Leaving the scene takes its music with it.
  Go(*host, "LevelSelection");
  EXPECT_TRUE(Playing().empty());
}

// The volume a voice was last given, as the device heard it.
float LastVolumeOf(const kb::SilentAudio& device, kb::VoiceHandle voice) {
  const auto& calls = device.Calls();
  for (auto it = calls.rbegin(); it != calls.rend(); ++it)
    if (it->kind == kb::SilentAudio::CallKind::VoiceVolume && it->voice == voice) return it->value;
  return -1;
}

TEST_F(SoundTest, ThePlayersVolumesSetTheMusicAndTheEffectsUnderTheMasterAndAreKept) {
  auto host = Launch("Drive");
  auto* silent = dynamic_cast<kb::SilentAudio*>(&kb::AudioSystem::Current()->device());
  ASSERT_NE(silent, nullptr);
  SoundManager* sound = SoundManager::staticscript_soundMgr.get();
  ASSERT_NE(sound, nullptr);
  sound->InGameMusic();
  sound->ButtonSound();
  host->Frames(1);
  PlayerVolumes::Store(kb::AudioGroup::Music, 0.5f);
  PlayerVolumes::Store(kb::AudioGroup::Effects, 0.25f);
  host->Frames(1);
  // Each source keeps its own level within its group: the city tune is authored at 0.5.
  EXPECT_FLOAT_EQ(kb::AudioListener::GroupVolume(kb::AudioGroup::Music), 0.5f);
  EXPECT_FLOAT_EQ(LastVolumeOf(*silent, sound->audio_City->voice()), 0.25f);
  EXPECT_FLOAT_EQ(LastVolumeOf(*silent, sound->audio_btn->voice()), 0.8f * 0.25f);
  EXPECT_FLOAT_EQ(silent->EngineVolume(), 0.25f) << "the engine is an effect";
  EXPECT_FLOAT_EQ(kb::Prefs::GetFloat("MusicVolume", -1), 0.5f);

  // The next scene's listener puts the stored volumes on again, whatever the audio held.
  kb::AudioListener::SetGroupVolume(kb::AudioGroup::Music, 1.f);
  Go(*host, "City1");
  EXPECT_FLOAT_EQ(kb::AudioListener::GroupVolume(kb::AudioGroup::Music), 0.5f);
  EXPECT_FLOAT_EQ(kb::AudioListener::GroupVolume(kb::AudioGroup::Effects), 0.25f);
}

TEST_F(SoundTest, AStoredVolumeOutsideItsRangeIsPlayedWithinItWithANote) {
  struct Case {
    float stored;
    float played;
  } cases[] = {{7.5f, 1.f}, {-2.f, 0.f}, {std::nanf(""), 1.f}, {0.3f, 0.3f}};
  for (const Case& c : cases) {
    auto host = Launch("City1");
    kb::Prefs::SetFloat("MusicVolume", c.stored);
    EXPECT_FLOAT_EQ(PlayerVolumes::Stored(kb::AudioGroup::Music), c.played) << c.stored;
  }
  EXPECT_TRUE(kb::Log::HistoryContains("stored MusicVolume"));
}

TEST_F(SoundTest, DisablingAnySoundManagerClearsTheSlot) {
  auto host = Launch("City1");
  SoundManager* first = SoundManager::staticscript_soundMgr.get();
  ASSERT_NE(first, nullptr);
  auto extra = std::make_unique<kb::GameObject>("Second");
  auto* second = extra->AddComponent<SoundManager>();
  host->engine().scenes().Add(std::move(extra));
  EXPECT_EQ(SoundManager::staticscript_soundMgr.get(), first);  // the first one keeps the slot
  second->SetEnabled(false);
  EXPECT_FALSE(SoundManager::staticscript_soundMgr);
  second->SetEnabled(true);
  EXPECT_EQ(SoundManager::staticscript_soundMgr.get(), second);
}

TEST_F(SoundTest, SoundPreferenceIsStoredAndItsFacesFollowThePress) {
  auto host = Launch("MenuScene");
  EXPECT_EQ(kb::Prefs::GetInt("GameSound", -1), 1);  // created when absent
  kb::GameObject* on = kb::GameObject::Find("SoundPrefs")->transform().Find("On")->gameObject();
  kb::GameObject* off = kb::GameObject::Find("Canvas/OffFace");
  SoundHandler::Instance->SoundButtonFunction();
  EXPECT_EQ(kb::Prefs::GetInt("GameSound", -1), 0);
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());
  SoundHandler::Instance->SoundButtonFunction();
  EXPECT_EQ(kb::Prefs::GetInt("GameSound", -1), 1);
  EXPECT_FALSE(on->activeSelf());
  EXPECT_TRUE(off->activeSelf());
  SoundHandler::Instance->SoundButtonFunction();  // leave it off

  // The handler lives on; the face that belonged to the menu scene went with it and is
  // no longer touched, the one on the handler's own object still is.
  Go(*host, "City1");
  ASSERT_TRUE(SoundHandler::Instance);
  EXPECT_EQ(SoundHandler::Instance->_goSoundOff, nullptr);
  SoundHandler::Instance->SoundButtonFunction();
  EXPECT_EQ(kb::Prefs::GetInt("GameSound", -1), 1);
  EXPECT_FALSE(SoundHandler::Instance->_goSoundOn->activeSelf());
  // The stored choice is kept, and no audio depends on it.
  EXPECT_FLOAT_EQ(kb::AudioListener::volume(), 1.f);
}

TEST_F(SoundTest, AStoredPreferenceIsNotOverwrittenAtStart) {
  kb::app::HostOptions keep = options;
  keep.dataDir = ::testing::TempDir() + "/sound-pref-" + std::to_string(::getpid());
  {
    kb::app::GameHost host(keep);
    kb::Prefs::SetInt("GameSound", 0);
    ASSERT_TRUE(host.Boot("MenuScene"));
    EXPECT_EQ(kb::Prefs::GetInt("GameSound", -1), 0);
  }
  std::filesystem::remove_all(keep.dataDir);
}

}  // namespace

namespace {

TEST(SoundScenario, ScriptsHearTheMusicAndTheMasterVolume) {
  StaticVAriables::ResetToDefaults();
  kb::app::RunnerOptions options;
  options.host.dataRoots = {KB_TEST_FIXTURES_DIR "/sound", KB_SOURCE_DATA_DIR};
  std::ostringstream out, err;
  const int code = kb::app::RunScenarioText(R"(
    start City1
    expect playing music_city true
    expect playing music_menu false
    expect field AudioListener.volume 1
    call AudioManager.SoundClick
    expect field AudioListener.volume 0
    expect field StaticVAriables.sv_bsound false
    call SoundManager.LevelWin
    expect playing level_win true
    wait 5
    expect playing level_win false
  )",
                                            options, out, err);
  EXPECT_EQ(code, 0) << out.str() << err.str();

  std::ostringstream out2, err2;
  EXPECT_EQ(kb::app::RunScenarioText("start City1\nexpect playing music_village true\n", options, out2, err2), 1);
  EXPECT_NE(err2.str().find("music_village playing true"), std::string::npos) << err2.str();
  EXPECT_EQ(kb::app::RunScenarioText("start City1\nexpect playing music_city maybe\n", options, out2, err2), 2);
}

}  // namespace

namespace {

double PeakOf(const std::vector<float>& stereo) {
  double peak = 0;
  for (float s : stereo) peak = std::max(peak, static_cast<double>(std::fabs(s)));
  return peak;
}

// What a player hears in the city: the map tune alone sits well under full scale, and the
// tune, a jingle, a click and the engine flat out together still leave headroom.
TEST_F(SoundTest, TheCityMixIsQuietAndNeverClips) {
  auto host = Launch("City1");
  auto* silent = dynamic_cast<kb::SilentAudio*>(&kb::AudioSystem::Current()->device());
  if (!silent) GTEST_SKIP() << "KB_AUDIO asked for the sound card; the mix is only measured on the silent backend";
  const size_t twoSeconds = 2 * kb::kAudioSampleRate;
  const double musicPeak = PeakOf(silent->Render(twoSeconds));
  RecordProperty("music_peak_dbfs", std::to_string(20 * std::log10(musicPeak)));
  EXPECT_GT(musicPeak, 0.02);
  EXPECT_LT(musicPeak, kb::DbfsToAmplitude(-16));

  SoundManager::staticscript_soundMgr->LevelWin();
  SoundManager::staticscript_soundMgr->ButtonSound();
  silent->SetEngineRunning(true);
  silent->SetEngineRpm(1);
  const double allPeak = PeakOf(silent->Render(twoSeconds));
  RecordProperty("everything_peak_dbfs", std::to_string(20 * std::log10(allPeak)));
  EXPECT_LT(allPeak, kb::DbfsToAmplitude(-2));
}

}  // namespace

namespace {

TEST_F(SoundTest, TheRunningMenuControllerBringsTheMenuMusic) {
  auto host = Launch("MenuWithController");
  EXPECT_TRUE(SoundManager::MainMenuRunning());
  EXPECT_EQ(Playing(), std::vector<std::string>{"music_menu"});
  kb::GameObject::Find("MenuHandler")->SetActive(false);
  EXPECT_FALSE(SoundManager::MainMenuRunning());
}

}  // namespace
