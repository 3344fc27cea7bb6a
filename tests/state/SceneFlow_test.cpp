/*
 * Follows the game from the level page through the loading screen to a map. A pressed card leaves
 * its level and scene name in StaticVAriables, the loading screen waits two seconds of game time
 * and loads the named scene, and the map then switches the state to GamePlay. Those variables are
 * static and outlive a game, so the fixture resets them around each test, while Start replaces the
 * host whenever a test needs another game. Most tests run on small fixture scenes; two use the
 * game's own level page.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "app/GameHost.h"
#include "menus/LevelSelectionHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/scenefile/Registry.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "rewards/AchivementHandlerScript.h"
#include "state/LoadingPage.h"
#include "state/SceneLink.h"
#include "state/StaticVAriables.h"

// The achievement handler of the flow fixtures' city map: it only counts the calls.
class CountingAchievements : public AchivementHandlerScript {
 public:
  // Static because the scene creates the handler and the tests hold no pointer to it. The count
  // therefore survives a change of host and has to be zeroed by hand.
  static inline int tenthLevelCalls = 0;
  void firstatemptTenthlevel() override { ++tenthLevelCalls; }
};
// Registration lets a scene file create this class by name.
KB_REGISTER_COMPONENT(CountingAchievements) {}

namespace {

using kb::app::GameHost;
using kb::app::HostOptions;

// Fixture scenes first (a small level page and two maps), then the game's own loading screen.
HostOptions FlowOptions() {
  HostOptions o;
  o.dataRoots = {KB_TEST_FIXTURES_DIR "/flow", KB_SOURCE_DATA_DIR};
  return o;
}

class SceneFlowTest : public ::testing::Test {
 protected:
  SceneFlowTest() {
    StaticVAriables::ResetToDefaults();
    // ResetToDefaults does not cover this counter.
    CountingAchievements::tenthLevelCalls = 0;
  }
  ~SceneFlowTest() override { StaticVAriables::ResetToDefaults(); }

  // A fresh game with "UnlockedLevels" stored (or absent when negative), started at `scene`.
  GameHost& Start(const std::string& scene, int unlocked = -1, HostOptions options = FlowOptions()) {
    host.reset();  // one game at a time: engines end in the reverse order of their start
    host = std::make_unique<GameHost>(std::move(options));
    // Stored before Boot because the level page picks its level from this count in its first
    // frame, which has already run when Start returns.
    if (unlocked >= 0) host->settings().SetInt("UnlockedLevels", unlocked);
    EXPECT_TRUE(host->Boot(scene)) << scene;
    return *host;
  }
  std::string Scene() { return host->engine().scenes().active().name(); }
  // Looked up anew on each call, since a scene change destroys the page; null when the active
  // scene has none.
  LoadingPage* Page() { return host->engine().FindObjectOfType<LoadingPage>(); }
  // True means the button took the press, not that anything came of it: a locked card also counts
  // as pressed.
  bool Press(const std::string& button) {
    return kb::UiSystem::Current()->PressByName(button) == kb::PressResult::Pressed;
  }

  std::unique_ptr<GameHost> host;
};

TEST_F(SceneFlowTest, TheLoadingScreenWaitsTwoSecondsShowingItsAuthoredTextThenLoadsTheChosenScene) {
  StaticVAriables::_SceneToLoad = "Village1";
  Start("LoadingScene");
  EXPECT_EQ(StaticVAriables::mCurrentScene, eSCENE_STATE::Loading);
  ASSERT_NE(Page(), nullptr);
  EXPECT_EQ(Page()->_goProgressBar->fillAmount, 0);
  EXPECT_EQ(Page()->_goLoadingText->text, "Loading");
  EXPECT_EQ(Page()->_AsyncProcess, nullptr);

  // 1.95 seconds is just short of the two-second wait and the 0.1 below goes past it; the extra
  // frame lets the scene change take place.
  host->RunFor(1.95);
  EXPECT_EQ(Scene(), "LoadingScene");
  EXPECT_EQ(Page()->_AsyncProcess, nullptr) << "no load before the wait has passed";
  EXPECT_EQ(Page()->_goLoadingText->text, "Loading");

  host->RunFor(0.1);
  host->Frames(1);
  EXPECT_EQ(Scene(), "Village1");
  EXPECT_EQ(StaticVAriables::_SceneToLoad, "Village1") << "kept, so opening the loading screen again reloads it";
}

TEST_F(SceneFlowTest, TheBarAndLabelFollowTheLoadOnTheScaleWhereNineTenthsIsLoaded) {
  StaticVAriables::_SceneToLoad = "City1";
  Start("LoadingScene");
  // The fill is p / 0.9, held at 1, and the label is its percentage cut down to a whole number. So
  // 0.45 gives 0.5 and 50%, while 0.8999 gives 0.999889 and still reads 99%. No frame runs between
  // the cases, so the page's own loading cannot overwrite the values.
  struct Case {
    float p, fill;
    const char* label;
  } cases[] = {{0, 0, "Loading  0%"},         {0.45f, 0.5f, "Loading  50%"},   {0.675f, 0.75f, "Loading  75%"},
               {0.8999f, 0.999889f, "Loading  99%"}, {0.9f, 1, "Loading  100%"}, {1, 1, "Loading  100%"}};
  for (const Case& c : cases) {
    Page()->ShowProgress(c.p);
    EXPECT_NEAR(Page()->_goProgressBar->fillAmount, c.fill, 1e-5f) << c.p;
    EXPECT_EQ(Page()->_goLoadingText->text, c.label) << c.p;
  }
}

TEST_F(SceneFlowTest, ASlowLoadShowsItsProgressFrameByFrame) {
  StaticVAriables::_SceneToLoad = "City1";  // two objects: halfway after one
  Start("LoadingScene");
  // Set after Start, which creates the engine, and before the wait ends and the load begins.
  host->engine().scenes().SetObjectsPerFrame(1);
  // The loop after this finds the exact frame in which the load begins, so the frames counted
  // below do not depend on rounding in the timer.
  host->RunFor(2);
  while (!Page()->_AsyncProcess) host->Frames(1);
  host->Frames(1);
  ASSERT_EQ(Scene(), "LoadingScene");
  EXPECT_FLOAT_EQ(Page()->_goProgressBar->fillAmount, 0.5f);
  EXPECT_EQ(Page()->_goLoadingText->text, "Loading  50%");
  host->Frames(1);
  EXPECT_EQ(Scene(), "City1");
}

TEST_F(SceneFlowTest, TheWaitIsOnGameTimeSoAPausedGameStaysOnTheLoadingScreen) {
  StaticVAriables::_SceneToLoad = "City1";
  Start("LoadingScene");
  kb::Time::SetTimeScale(0);
  // Five seconds of frames add nothing at scale zero; once the scale is 1 again the wait still
  // needs its two seconds, covered by 2.1.
  host->RunFor(5);
  EXPECT_EQ(Scene(), "LoadingScene");
  kb::Time::SetTimeScale(1);
  host->RunFor(2.1);
  EXPECT_EQ(Scene(), "City1");
}

TEST_F(SceneFlowTest, ASceneOutsideTheBuildLeavesTheLoadingScreenUpAndTheGameRunning) {
  StaticVAriables::_SceneToLoad = "Menuscene";  // the launch value: no scene has that spelling
  Start("LoadingScene");
  host->RunFor(3);
  EXPECT_EQ(Scene(), "LoadingScene");
  EXPECT_TRUE(kb::Log::HistoryContains("cannot load scene \"Menuscene\": it is not in the build list"));
  // The label has changed from the authored "Loading", so the wait did end and the load was tried;
  // its progress just never left zero.
  EXPECT_EQ(Page()->_goLoadingText->text, "Loading  0%");
  host->Frames(10);
}

TEST_F(SceneFlowTest, EveryLevelCardChoosesTheLatestOpenLevelAtItsFirstFrame) {
  // These maps belong to the fixture page: level 7 is Village1 here, while the game's own page,
  // tested further down, gives City1.
  struct Case {
    int unlocked;
    const char* scene;
  } cases[] = {{6, "City1"}, {7, "Village1"}, {10, "City1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unlocked);
    Start("LevelPage", c.unlocked);
    EXPECT_EQ(StaticVAriables::mMenuState, eMENU_STATE::LevelSelection) << "the page takes presses from its creation";
    EXPECT_EQ(StaticVAriables::_iCurrentLevel, c.unlocked);
    EXPECT_EQ(StaticVAriables::_SceneToLoad, c.scene);
  }
}

TEST_F(SceneFlowTest, OpenCardsStartTheirLevelThroughTheLoadingScreenAndLockedOnesDoNothing) {
  struct Case {
    int unlocked;
    const char* card;
    bool starts;
    int level;
    const char* scene;
  } cases[] = {
      {6, "Card7", false, 6, "City1"},      // locked: the first frame's choice stands
      {7, "Card7", true, 7, "Village1"},    // the highest open level
      {3, "Card27", true, 27, "Village1"},  // 26 to 30 are always open
      {10, "Card6", true, 6, "City1"},      // any lower level
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card + std::string(" with ") + std::to_string(c.unlocked) + " open");
    Start("LevelPage", c.unlocked);
    // Holds for the locked card too; whether a level starts shows only in the scene and the static
    // choice.
    ASSERT_TRUE(Press(c.card));
    host->Frames(1);
    EXPECT_EQ(Scene(), c.starts ? "LoadingScene" : "LevelPage");
    EXPECT_EQ(StaticVAriables::_iCurrentLevel, c.level);
    EXPECT_EQ(StaticVAriables::_SceneToLoad, c.scene);
    if (c.starts) {
      host->RunFor(2.1);
      EXPECT_EQ(Scene(), c.scene);
    }
  }
}

TEST_F(SceneFlowTest, CardPressesOutsideTheLevelSelectionStateAreIgnored) {
  // With ten levels open Card6 would start its level, so the menu state alone is what blocks the
  // press.
  Start("LevelPage", 10);
  for (eMENU_STATE state : {eMENU_STATE::None, eMENU_STATE::Menu, eMENU_STATE::CarSelection}) {
    StaticVAriables::mMenuState = state;
    ASSERT_TRUE(Press("Card6"));
    host->Frames(1);
    EXPECT_EQ(Scene(), "LevelPage") << int(state);
    EXPECT_EQ(StaticVAriables::_iCurrentLevel, 10);
  }
}

TEST_F(SceneFlowTest, AGameplaySceneOpensPlayAndCallsTheTenthLevelHookOnceForLevelTen) {
  struct Case {
    int level;
    int calls;
  } cases[] = {{10, 1}, {6, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    CountingAchievements::tenthLevelCalls = 0;
    // Cleared so that GamePlay can only have been set during this case. Both levels load City1,
    // which leaves the level number as the only difference for the hook.
    StaticVAriables::mGameState = eGAME_STATE::None;
    Start("LevelPage", 10);
    ASSERT_TRUE(Press("Card" + std::to_string(c.level)));
    host->RunFor(2.2);
    ASSERT_EQ(Scene(), "City1");
    EXPECT_EQ(StaticVAriables::mGameState, eGAME_STATE::GamePlay);
    // A further second of frames would expose a hook called repeatedly.
    host->RunFor(1);
    EXPECT_EQ(CountingAchievements::tenthLevelCalls, c.calls);
  }
}

TEST_F(SceneFlowTest, TheGamesLevelPageOpensLevelOneOnAFreshInstallAndMapsEveryLevelToItsMap) {
  HostOptions game;  // the game's own data
  // Minus one leaves the setting absent, and the page itself stores 1. The default of -1 in the
  // read tells a missing value from a stored one.
  Start("LevelSelection", -1, game);
  EXPECT_EQ(host->settings().GetInt("UnlockedLevels", -1), 1);
  EXPECT_EQ(StaticVAriables::_iCurrentLevel, 1);
  EXPECT_EQ(StaticVAriables::_SceneToLoad, "City1");

  // The village takes the second half of each block of six up to 24: 4 to 6, 10 to 12, 16 to 18
  // and 22 to 24. The pattern stops there, so 28 to 30 are City1 like the rest.
  const std::set<int> village = {4, 5, 6, 10, 11, 12, 16, 17, 18, 22, 23, 24};
  auto* page = host->engine().FindObjectOfType<LevelSelectionHandler>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(LevelSelectionHandler::Instance.get(), page);
  for (int level = 1; level <= 30; ++level) {
    page->SceneSelectionToLoad(level);
    EXPECT_EQ(StaticVAriables::_SceneToLoad, village.count(level) ? "Village1" : "City1") << level;
  }
}

TEST_F(SceneFlowTest, TheGamesLevelPageNeverLowersAStoredCount) {
  HostOptions game;
  Start("LevelSelection", 7, game);
  EXPECT_EQ(host->settings().GetInt("UnlockedLevels", -1), 7);
  EXPECT_EQ(StaticVAriables::_iCurrentLevel, 7);
  EXPECT_EQ(StaticVAriables::_SceneToLoad, "City1");
}

TEST_F(SceneFlowTest, TheLevelPageLeavesItsSlotWhenItGoes) {
  Start("LevelPage", 3);
  ASSERT_TRUE(LevelSelectionHandler::Instance);
  // Loaded directly, without the loading screen, so one frame is enough to destroy the page and
  // empty its slot.
  host->engine().scenes().Load("City1");
  host->Frames(1);
  EXPECT_FALSE(LevelSelectionHandler::Instance);
}

TEST_F(SceneFlowTest, ASceneLinkOpensABuildPositionAtItsFirstFrameAndRefusesOneOutsideTheBuild) {
  struct Case {
    int position;
    const char* scene;
  } cases[] = {{3, "City1"}, {5, "LevelPage"}, {-1, "LevelPage"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    Start("LevelPage", 3);
    auto* g = host->engine().scenes().Add(std::make_unique<kb::GameObject>("Link"));
    // Set straight after creation, as the link reads the position at its first frame. Position 3
    // is City1 in the fixture build; 5 and -1 both leave the level page up.
    g->AddComponent<SceneLink>()->loadBuildPositionAtStart = c.position;
    host->Frames(3);
    EXPECT_EQ(Scene(), c.scene);
  }
  // The log history outlasts a host, so the message from the second case is still there after the
  // third has started a new game.
  EXPECT_TRUE(kb::Log::HistoryContains("SceneLink: build position 5 is not in the build list"));
}

TEST_F(SceneFlowTest, ASceneLinkHandsItsSceneToTheLoadingScreen) {
  Start("LevelPage", 3);
  auto* link = host->engine().scenes().Add(std::make_unique<kb::GameObject>("Link"))->AddComponent<SceneLink>();
  // Stores the scene name and opens the loading screen, so the usual two-second wait applies
  // before Village1 appears.
  link->LoadThroughLoadingScreen("Village1");
  host->Frames(1);
  EXPECT_EQ(Scene(), "LoadingScene");
  EXPECT_EQ(StaticVAriables::_SceneToLoad, "Village1");
  host->RunFor(2.1);
  EXPECT_EQ(Scene(), "Village1");
}

}  // namespace
