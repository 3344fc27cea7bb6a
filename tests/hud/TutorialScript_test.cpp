/*
 * Drives the tutorial's eight steps on the HUD stage and checks which arrows are lit and which
 * text is shown. The fixture boots as a first run, switches the tutorial on directly instead of
 * waiting for the instruction panel, and darkens all arrows. Tests then either set the step number
 * and ask for a redraw, or press through the tutorial's own handlers, and read the lit arrows back
 * as a list of indices.
 */
#include "HudTestSupport.h"
#include "hud/TutorialScript.h"

namespace hudtest {
namespace {

class TutorialStage : public HudStage {
 public:
  void SetUp() override {
    HudStage::SetUp();
    Boot(false);
    hud->go_tutorial->SetActive(true);
    tutorial = hud->go_tutorial->GetComponent<TutorialScript>();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_EQ(tutorial->Arrows.size(), 8u);
    for (kb::GameObject* a : tutorial->Arrows) a->SetActive(false);
  }
  std::vector<int> Shown() const {
    std::vector<int> out;
    for (size_t i = 0; i < tutorial->Arrows.size(); ++i)
      if (tutorial->Arrows[i]->activeSelf()) out.push_back(static_cast<int>(i));
    return out;
  }
  void Show(int step) {
    tutorial->count = step;
    tutorial->ChangeTutorial();
  }
  TutorialScript* tutorial = nullptr;
};

TEST_F(TutorialStage, StepsInOrderShowOneArrowAtATimeWithTheirTexts) {
  const char* texts[] = {" Steer to Move Around",       "Accelerate to Pick Up Speed",
                         " Tap and Hold to Apply Brake ", "Slide to Change  Gear",
                         "  Tap to Change Control",      "  Tap to Change Camera View",
                         "  This panel Shows Time ",     "  Tap To Pause Game "};
  for (int step = 0; step < 8; ++step) {
    Show(step);
    EXPECT_EQ(Shown(), std::vector<int>{step}) << "step " << step;
    EXPECT_EQ(tutorial->_Tutorialtext->text, texts[step]);
  }
}

TEST_F(TutorialStage, JumpingFromStepZeroToThreeLeavesBothArrowsUp) {
  Show(0);
  Show(3);
  // A step does not clear the whole row: arrow 0 survives the jump to 3, while walking in order
  // leaves one lit.
  EXPECT_EQ(Shown(), (std::vector<int>{0, 3}));
  EXPECT_EQ(tutorial->_Tutorialtext->text, "Slide to Change  Gear");
}

TEST_F(TutorialStage, StepsOutsideTheTableDoNothing) {
  Show(2);
  // -1 and 8 lie just outside the valid steps 0 to 7.
  for (int step : {-1, 8, 100}) {
    Show(step);
    EXPECT_EQ(Shown(), std::vector<int>{2}) << step;
    EXPECT_EQ(tutorial->_Tutorialtext->text, " Tap and Hold to Apply Brake ");
  }
}

TEST_F(TutorialStage, TheNextTipWiringWalksToTheLastStepAndStops) {
  Show(0);
  // Seven of the ten calls reach step 7; the last three change nothing.
  for (int i = 0; i < 10; ++i) tutorial->NextStep();
  EXPECT_EQ(tutorial->count, 7);
  EXPECT_EQ(Shown(), std::vector<int>{7});
}

TEST_F(TutorialStage, OnlyOkEndsTheTutorial) {
  tutorial->Onbuttonclick("NextTip");
  // Names are matched by case: ok stores nothing, OK does.
  tutorial->Onbuttonclick("ok");
  EXPECT_FALSE(kb::Prefs::HasKey("Tutorial"));
  tutorial->Onbuttonclick("OK");
  EXPECT_EQ(kb::Prefs::GetInt("Tutorial", 0), 1);
  Frames(1);
  EXPECT_EQ(State(), eGAME_STATE::GamePlay);
}

}  // namespace
}  // namespace hudtest
