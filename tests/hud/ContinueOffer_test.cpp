/*
 * Checks the offer made after a failed attempt: a short delay, a countdown drawn as a filling
 * image, then either a failed level or play resumed by a rewarded video. ContinueOfferStep tests
 * the fill arithmetic alone, ContinueOfferStage calls the HUD's handlers and steps frames, and
 * ContinueWithManager adds an AdManager for the watch button to reach. The stage tests boot into
 * play before they raise a failure, and those about the countdown wait for it to start, since
 * their frame counts are measured from there. The game state is static, so tests write it directly
 * and the HUD's changes to it are read back.
 */
#include "HudTestSupport.h"
#include "adframework/AdManager.h"
#include "hud/ContinueOffer.h"

namespace hudtest {
namespace {

using S = eGAME_STATE;

TEST(ContinueOfferStep, FillsInTwoHundredTwentyThreeStepsAndRunsOutOnTheNext) {
  float fill = 0;
  // Counts only the calls that return false, so the call that ends the loop is the 224th.
  int steps = 0;
  while (!ContinueOffer::Step(fill)) ++steps;
  EXPECT_EQ(steps, 223);
  // Compared exactly: the fill has to stop at 1 and not overshoot by a fraction of a step.
  EXPECT_EQ(fill, 1.f);
  EXPECT_TRUE(ContinueOffer::Step(fill));  // stays run out
}

class ContinueOfferStage : public HudStage {
 public:
  // A failure as the rules raise it: state None, then the offer.
  void FailByTime() {
    // Call_AddLife leaves the state alone, so None has to be set beforehand.
    StaticVAriables::mGameState = S::None;
    hud->Call_AddLife();
  }
  // Runs frames until the countdown has started.
  void UntilCounting() {
    // Bounded at 30 frames, so a countdown that never starts fails the check below and does not
    // hang the run.
    for (int i = 0; i < 30 && !hud->isFillingImg; ++i) Frames(1);
    ASSERT_TRUE(hud->isFillingImg);
  }
};

TEST_F(ContinueOfferStage, OpeningHoldsTheCarATenthOfASecondLaterAndStartsTheCountdown) {
  BootIntoPlay();
  FailByTime();
  EXPECT_TRUE(Active(hud->mg_LifeObj));
  // The panel is up at once, but the car and the clock go on until the delay has passed.
  EXPECT_TRUE(car->canControl);
  EXPECT_TRUE(hud->RunTimer);
  Frames(5);  // 0.083 s
  EXPECT_FALSE(hud->isFillingImg);
  // Seven frames make 0.117 s, just past the tenth of a second.
  Frames(2);
  EXPECT_TRUE(hud->isFillingImg);
  EXPECT_FALSE(car->canControl);
  EXPECT_FALSE(hud->RunTimer);
  EXPECT_FALSE(Active(hud->go_CarControls));
}

TEST_F(ContinueOfferStage, TheLevelFailedPanelSaysWhyTheAttemptFailed) {
  struct Case {
    eFAIL_REASON why;
    const char* says;
  } cases[] = {{eFAIL_REASON::Time, "Time ran out."},
               {eFAIL_REASON::Traffic, "You hit the traffic."},
               {eFAIL_REASON::FailZone, "You drove into a danger zone."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    // Gives each case a fresh stage. The pairs stay balanced, because the framework's own SetUp
    // came before the loop and its TearDown follows it.
    TearDown();
    SetUp();
    BootIntoPlay();
    const std::string authored = hud->mtFailReason->text;
    LevelManagerScript::GamePlayTimer = 0.99f;  // what the clock holds when time runs out
    StaticVAriables::mGameState = S::None;
    MissionHud::RaiseContinueOffer(c.why);
    Frames(1);
    // Only a time failure forces the display to zero; for the other reasons it must not read
    // 00:00, even with less than a second left.
    EXPECT_EQ(hud->GameplayTimer->text == "00:00", c.why == eFAIL_REASON::Time) << hud->GameplayTimer->text;
    EXPECT_EQ(hud->mtFailReason->text, authored) << "said when the panel opens";
    hud->OnBtn_Click("Close");
    Seconds(0.5);
    ASSERT_TRUE(Active(hud->_goLevelfailed));
    EXPECT_EQ(hud->mtFailReason->text, c.says);
  }
}

TEST_F(ContinueOfferStage, GivingUpOnThePausePanelKeepsThePanelsOwnWords) {
  BootIntoPlay();
  const std::string authored = hud->mtFailReason->text;
  hud->NoteFailure(eFAIL_REASON::Traffic);  // an earlier failure, continued after a video
  hud->Call_AddLife();
  UntilCounting();
  // Continuing has to drop the noted reason, or the panel opened by Retry below would still blame
  // the traffic.
  hud->OnContinueVideoResult(true);
  Frames(1);
  hud->OnButtonclick("Pause");
  Seconds(1);
  hud->OnButtonclick("Retry");
  Seconds(0.5);
  ASSERT_TRUE(Active(hud->_goLevelfailed));
  EXPECT_EQ(hud->mtFailReason->text, authored);
}

TEST_F(ContinueOfferStage, TheCountdownIsFullAtStep223AndFailsTheLevelAtTheNext) {
  BootIntoPlay();
  FailByTime();
  UntilCounting();
  ASSERT_EQ(Fill(), 0.f);
  // One step is taken each frame and the fill is still 0 here, so 222 frames leave it one step
  // short of full.
  Frames(222);
  EXPECT_LT(Fill(), 1.f);
  Frames(1);
  EXPECT_EQ(Fill(), 1.f);
  // A full image is not yet a failure; the level fails on the frame after it.
  EXPECT_EQ(State(), S::None);
  EXPECT_TRUE(Active(hud->mg_LifeObj));
  Frames(1);
  EXPECT_EQ(State(), S::LevelFailed);
  EXPECT_FALSE(Active(hud->mg_LifeObj));
  EXPECT_FALSE(hud->isFillingImg);
  Seconds(0.3);
  EXPECT_TRUE(Active(hud->_goLevelfailed));
}

TEST_F(ContinueOfferStage, ASecondFailureTwoSecondsInDoesNotRestartTheCountdown) {
  BootIntoPlay();
  FailByTime();
  UntilCounting();
  // 120 frames of 223 is about 0.54, which is why more than half is expected.
  Seconds(2.0);
  const float before = Fill();
  ASSERT_GT(before, 0.5f);
  hud->Call_AddLife();
  Seconds(0.2);
  // A restarted countdown could have reached only about 12 / 223 = 0.05 by now.
  EXPECT_GT(Fill(), before);
  EXPECT_TRUE(Active(hud->mg_LifeObj));
}

TEST_F(ContinueOfferStage, ContinueAndAVideoWithoutAManagerLeaveTheCountdownGoing) {
  BootIntoPlay();
  FailByTime();
  UntilCounting();
  for (const char* name : {"Continue", "WatchVideoToContinue", "Unknown"}) {
    // All three names run against the same countdown, so the fill is read afresh before each
    // click.
    const float before = Fill();
    hud->OnBtn_Click(name);
    Frames(1);
    EXPECT_GT(Fill(), before) << name;
    EXPECT_TRUE(Active(hud->mg_LifeObj)) << name;
    EXPECT_EQ(State(), S::None) << name;
  }
}

TEST_F(ContinueOfferStage, CloseGivesUpAtOnce) {
  BootIntoPlay();
  FailByTime();
  UntilCounting();
  // Stopped on purpose, to show that Close sets the time scale back to 1.
  kb::Time::SetTimeScale(0);
  hud->OnBtn_Click("Close");
  EXPECT_FALSE(Active(hud->mg_LifeObj));
  EXPECT_EQ(kb::Time::timeScale(), 1.f);
  EXPECT_EQ(State(), S::LevelFailed);
  Seconds(0.3);
  EXPECT_TRUE(Active(hud->_goLevelfailed));
  // The hidden countdown must not raise the sequence again once the panel's buttons move on.
  StaticVAriables::mGameState = S::None;
  // Longer than a whole countdown, which takes 224 frames or about 3.7 s.
  Seconds(5.0);
  EXPECT_FALSE(hud->IsInvoking(&UI_handlerScript::CALL_LF));
}

TEST_F(ContinueOfferStage, AnEarnedVideoContinuesWithTheControlsBackAndAnEmptyFill) {
  BootIntoPlay();
  FailByTime();
  UntilCounting();
  Seconds(1.0);
  ASSERT_GT(Fill(), 0.f);
  hud->OnContinueVideoResult(true);
  EXPECT_FALSE(Active(hud->mg_LifeObj));
  EXPECT_TRUE(Active(hud->go_CarControls));
  EXPECT_TRUE(car->canControl);
  EXPECT_TRUE(hud->RunTimer);
  EXPECT_FALSE(hud->isFillingImg);
  EXPECT_EQ(Fill(), 0.f);

  // A second failure offers again from an empty fill.
  StaticVAriables::mGameState = S::GamePlay;
  FailByTime();
  UntilCounting();
  // Leaves room for two steps of about 0.0045 each.
  EXPECT_LT(Fill(), 0.01f);
}

TEST_F(ContinueOfferStage, AVideoWithoutRewardChangesNothing) {
  BootIntoPlay();
  FailByTime();
  UntilCounting();
  const float before = Fill();
  hud->OnContinueVideoResult(false);
  Frames(1);
  EXPECT_TRUE(Active(hud->mg_LifeObj));
  EXPECT_TRUE(hud->isFillingImg);
  EXPECT_GT(Fill(), before);
  EXPECT_FALSE(car->canControl);
}

TEST_F(ContinueOfferStage, ARewardArrivingAfterTheOfferRanOutDoesNotReviveTheLevel) {
  BootIntoPlay();
  FailByTime();
  UntilCounting();
  // Enough for the countdown to run out, so the reward below finds the offer already closed.
  Seconds(5.0);
  ASSERT_EQ(State(), S::LevelFailed);
  hud->OnContinueVideoResult(true);
  EXPECT_EQ(State(), S::LevelFailed);
  EXPECT_FALSE(car->canControl);
  EXPECT_FALSE(hud->RunTimer);
}

TEST_F(ContinueOfferStage, ATailingFailureKeepsPlayAndStillCountsDown) {
  BootIntoPlay();
  hud->Call_AddLife();  // the tailing bar leaves the state as it is
  UntilCounting();
  EXPECT_EQ(State(), S::GamePlay);
  // 240 frames, against the 224 that the countdown needs. The state goes straight from GamePlay to
  // LevelFailed.
  Seconds(4.0);
  EXPECT_EQ(State(), S::LevelFailed);
}

}  // namespace
}  // namespace hudtest

namespace hudtest {
namespace {

// The framework manager's rewarded-video entry, without booting the framework: a manager
// that never starts keeps the callback it is handed, as it does while a video plays.
class ContinueWithManager : public ContinueOfferStage {
 public:
  void SetUp() override {
    ContinueOfferStage::SetUp();
    holder = std::make_unique<kb::GameObject>("ManagerHolder");
    // Switched off before the component is added, so that adding it does not start the manager.
    holder->SetActive(false);
    manager = holder->AddComponent<AdManager>();
    AdManager::instance = manager;
  }
  void TearDown() override {
    // Cleared first, while the manager still exists, so the static pointer never outlives the
    // holder that owns it.
    AdManager::instance = nullptr;
    ContinueOfferStage::TearDown();
    holder.reset();
  }
  std::unique_ptr<kb::GameObject> holder;
  AdManager* manager = nullptr;
};

TEST_F(ContinueWithManager, TheWatchButtonHandsTheManagerACallbackThatContinuesOnReward) {
  BootIntoPlay();
  FailByTime();
  UntilCounting();
  hud->OnBtn_Click("WatchVideoToContinue");
  ASSERT_TRUE(manager->RewardSuccessEvent);
  Frames(10);
  EXPECT_TRUE(hud->isFillingImg);  // the countdown keeps running while the video plays
  // Plays the part of the finished video by firing the callback stored at the click.
  manager->VideoWatchedSuccessfully(true);
  EXPECT_FALSE(Active(hud->mg_LifeObj));
  EXPECT_TRUE(car->canControl);
  EXPECT_TRUE(hud->RunTimer);
  EXPECT_EQ(Fill(), 0.f);
}

TEST_F(ContinueWithManager, TheLevelFailedActionsReachTheManagerOnceWithTheCurrentLevel) {
  BootIntoPlay();
  EXPECT_EQ(manager->CurrentLevel, 1);  // the in-game page action names level 1
  // Differs from the 1 reported at boot, so a 9 in the manager can only come from a later report.
  StaticVAriables::_iCurrentLevel = 9;
  FailByTime();
  UntilCounting();
  hud->OnBtn_Click("Close");
  EXPECT_EQ(manager->CurrentLevel, 9);  // the level-failed action
  // Zeroed so that the report made when the panel opens can be told from the one made by Close.
  manager->CurrentLevel = 0;
  Seconds(0.3);
  EXPECT_EQ(manager->CurrentLevel, 9);  // the level-failed page

  manager->CurrentLevel = 0;
  // Asking for the panel again must not report a second time, so the zero has to survive.
  hud->ShowLevelFailed();
  Seconds(0.5);
  EXPECT_EQ(manager->CurrentLevel, 0);
}

TEST_F(ContinueWithManager, ACallbackOutlivingItsSceneReachesNothing) {
  BootIntoPlay();
  FailByTime();
  UntilCounting();
  hud->OnBtn_Click("WatchVideoToContinue");
  ASSERT_TRUE(manager->RewardSuccessEvent);
  // Destroys the HUD while the manager, whose holder belongs to the test, keeps the callback.
  kb::SceneManager::LoadScene("MenuScene");
  Frames(2);
  ASSERT_EQ(UI_handlerScript::Instance.get(), nullptr);
  manager->VideoWatchedSuccessfully(true);  // must not touch the destroyed HUD
  EXPECT_EQ(State(), S::None);
}

}  // namespace
}  // namespace hudtest
