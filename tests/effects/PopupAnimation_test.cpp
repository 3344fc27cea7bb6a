/*
 * Times the entry and exit animations of menu pages and in-game popups, by building a page from
 * scene text and stepping 5 ms frames until a state or a visible property changes. An entry hides
 * the parts and the panel, grows and fades them in, and hands the requested state over when the
 * page is ready; an exit hides the page after a delay. That state lives in statics of
 * StaticVAriables, so tests must start from a known value, or a wait would end at once.
 */
#include <gtest/gtest.h>

#include "EffectsTestSupport.h"
#include "effects/MenuPopupAnimationEffect.h"
#include "effects/PopUpAnimationEffects.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "state/StaticVAriables.h"

namespace kb::test {
namespace {

// Every step of the animations is a multiple of 5 ms, so 5 ms frames land on each one; the
// checks allow that one frame.
constexpr double kFrame = 0.005;
// One frame plus one per cent, to leave room for rounding in the summed frame times.
constexpr double kSlack = kFrame * 1.01;

class PopupAnimationTest : public EffectsTest {
 protected:
  // The states are static and outlive a test, so they are reset on both sides of it.
  PopupAnimationTest() : EffectsTest(kFrame) { StaticVAriables::ResetToDefaults(); }
  ~PopupAnimationTest() override { StaticVAriables::ResetToDefaults(); }

  // A page with a background panel (or none) and `parts` parts named P0, P1, ...
  void LoadPage(const char* component, int parts, bool panel) {
    // The two components name the same fields differently, so the component's name decides which
    // spelling goes into the scene text.
    const bool menu = std::string(component) == "MenuPopupAnimationEffect";
    std::string children, list;
    for (int i = 0; i < parts; ++i) {
      // The panel, if there is one, is the first child, so even P0 then needs a comma before it.
      // The list of paths holds parts only, so its comma depends on i alone.
      children += std::string(i || panel ? "," : "") + R"({"name": "P)" + std::to_string(i) + R"(", "rect": {}})";
      list += std::string(i ? "," : "") + "\"./P" + std::to_string(i) + "\"";
    }
    // The page is authored at y 300 and its panel in red, neither of which an entry leaves as it
    // was, so the tests can see both being set.
    std::string fields = std::string(menu ? R"("PouUpobjects": [)" : R"("PopUpObjects": [)") + list + "]";
    if (panel) fields += std::string(menu ? R"(, "go_BGpanel")" : R"(, "BG_panel")") + R"(: "./Panel")";
    Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Page", "position": [0, 300, 0], "rect": {}, "components": [{"type": ")" +
         std::string(component) + R"(", )" + fields + R"(}], "children": [)" +
         (panel ? std::string(R"({"name": "Panel", "rect": {}, "components": [{"type": "Image", "color": "#FF0000FF"}]})")
                : std::string()) +
         children + "]}]}]}");
    page = Obj("Canvas/Page");
  }

  // Does nothing on a first pass, when no canvas exists yet. Later the old canvas must be gone
  // before another of the same name is loaded, as Obj looks pages up by path. `page` is stale from
  // here until LoadPage.
  void ClearScene() {
    if (GameObject* canvas = engine.scenes().active().Find("Canvas")) {
      Destroy(canvas);
      engine.Step();
    }
  }

  GameObject* page = nullptr;
};

TEST_F(PopupAnimationTest, AMenuPageOfThreePartsIsReadyAfterPointThirtyFiveSecondsWithItsPanelOpaqueAtPointFiftyFive) {
  LoadPage("MenuPopupAnimationEffect", 3, true);
  engine.Step();
  auto* panel = Get<Image>("Canvas/Page/Panel");
  // The entry works at once: before another frame runs, the parts are flat, the red panel is white
  // and clear, and the state is None, which keeps the page busy.
  page->GetComponent<MenuPopupAnimationEffect>()->OnEntryAnimation(eMENU_STATE::LevelSelection);

  // Everything starts hidden: parts flat, panel white and clear.
  for (int i = 0; i < 3; ++i) ExpectScale(Obj("Canvas/Page/P" + std::to_string(i)), 0, 0, 0, "at the start");
  EXPECT_EQ(panel->color, Color(1, 1, 1, 0));
  EXPECT_EQ(StaticVAriables::mMenuState, eMENU_STATE::None);

  double ready = TimeUntil([] { return StaticVAriables::mMenuState == eMENU_STATE::LevelSelection; });
  // A first wait of 0.05 seconds and then 0.1 for each part: 0.35 for three.
  EXPECT_NEAR(ready, 0.05 + 0.1 * 3, kSlack);
  EXPECT_EQ(page->transform().localPosition(), Vector3::Zero()) << "the page is put at its place";

  // TimeUntil counts from its own call, so the time already spent is added. The panel turns opaque
  // 0.2 seconds after the page is ready.
  double opaque = ready + TimeUntil([&] { return panel->color.a >= 1.f; });
  EXPECT_NEAR(opaque, 0.55, kSlack);
  EXPECT_EQ(panel->color, Color(1, 1, 1, 1)) << "the panel stays white";

  // Part i starts at 0.05 + 0.1 x i, so the last one is full at 0.25 + 0.65 = 0.9 seconds. The run
  // goes from 0.55 to 1.25, well past that.
  Run(0.7);  // the last part started at 0.25 s and grows for 0.65 s
  for (int i = 0; i < 3; ++i) ExpectScale(Obj("Canvas/Page/P" + std::to_string(i)), 1, 1, 1, "at the end");
}

TEST_F(PopupAnimationTest, AMenuPagePartStartsGrowingATenthOfASecondAfterTheOneBefore) {
  LoadPage("MenuPopupAnimationEffect", 2, false);
  engine.Step();
  page->GetComponent<MenuPopupAnimationEffect>()->OnEntryAnimation(eMENU_STATE::Menu);
  GameObject* second = Obj("Canvas/Page/P1");
  double first = TimeUntil([&] { return Obj("Canvas/Page/P0")->transform().localScale().x > 0; });
  double next = TimeUntil([&] { return second->transform().localScale().x > 0; }) + first;
  EXPECT_NEAR(next - first, 0.1, kSlack);
  // Twice the slack, because a part shows a scale above zero only once its growth has advanced, up
  // to a frame after it started.
  EXPECT_NEAR(first, 0.05, 2 * kSlack);
}

// The fixed steps add up to 0.3 seconds and each part adds 0.035: 0.3 with none, 0.37 with two,
// 0.44 with four. A panel does not lengthen this, as the two cases without parts show.
TEST_F(PopupAnimationTest, InGamePopupsAreReadyAfterTheirFixedStepsAndOneStaggerPerPart) {
  struct Case {
    int parts;
    bool panel;
  } cases[] = {{0, false}, {0, true}, {4, true}, {2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.parts << " parts, panel " << c.panel);
    ClearScene();
    // The case before left the state at Pause, with which the wait below would end at zero.
    StaticVAriables::mGameState = eGAME_STATE::None;
    LoadPage("PopUpAnimationEffects", c.parts, c.panel);
    engine.Step();
    page->GetComponent<PopUpAnimationEffects>()->OnEntryAnimation(eGAME_STATE::Pause);
    double ready = TimeUntil([] { return StaticVAriables::mGameState == eGAME_STATE::Pause; });
    EXPECT_NEAR(ready, 0.1 + 0.15 + 0.035 * c.parts + 0.05, kSlack);
    if (c.panel) {
      EXPECT_EQ(Get<Image>("Canvas/Page/Panel")->color, Color(1, 1, 1, 1));
    }
    // Unlike on the menu page, the parts must be at full size by the time the state is handed
    // over.
    for (int i = 0; i < c.parts; ++i) ExpectScale(Obj("Canvas/Page/P" + std::to_string(i)), 1, 1, 1, "when ready");
  }
}

TEST_F(PopupAnimationTest, AnInGamePanelFadesInOverATenthOfASecondAfterTheFirstTenth) {
  LoadPage("PopUpAnimationEffects", 1, true);
  engine.Step();
  auto* panel = Get<Image>("Canvas/Page/Panel");
  page->GetComponent<PopUpAnimationEffects>()->OnEntryAnimation(eGAME_STATE::GamePlay);
  double starts = TimeUntil([&] { return panel->color.a > 0; });
  double opaque = starts + TimeUntil([&] { return panel->color.a >= 1.f; });
  EXPECT_NEAR(starts, 0.1, 2 * kSlack);
  EXPECT_NEAR(opaque, 0.2, 2 * kSlack);
}

// Both states are given values other than None beforehand, so an exit that cleared or replaced
// either would show. The delay is counted from the call.
TEST_F(PopupAnimationTest, ExitsHideThePageAfterTheirDelayAndLeaveTheStateAlone) {
  struct Case {
    const char* component;
    double delay;
  } cases[] = {{"MenuPopupAnimationEffect", 0.1}, {"PopUpAnimationEffects", 0.3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    ClearScene();
    StaticVAriables::mMenuState = eMENU_STATE::Menu;
    StaticVAriables::mGameState = eGAME_STATE::Pause;
    LoadPage(c.component, 2, true);
    engine.Step();
    // The page carries just one of the two components, so only one of these lookups finds
    // anything.
    if (auto* m = page->GetComponent<MenuPopupAnimationEffect>()) m->OnExitAnimation();
    if (auto* p = page->GetComponent<PopUpAnimationEffects>()) p->OnExitAnimation();
    double hidden = TimeUntil([&] { return !page->activeSelf(); });
    EXPECT_NEAR(hidden, c.delay, kSlack);
    EXPECT_EQ(StaticVAriables::mMenuState, eMENU_STATE::Menu);
    EXPECT_EQ(StaticVAriables::mGameState, eGAME_STATE::Pause);
  }
}

// The page's two routines, whichever component runs them, and the state its entry hands over.
struct PageKind {
  const char* component;
  double exitDelay;
};
constexpr PageKind kPageKinds[] = {{"MenuPopupAnimationEffect", 0.1}, {"PopUpAnimationEffects", 0.3}};

// Lets one test body serve both kinds of page by calling whichever component is present. Handed
// accepts either state, so both must be set to something else before Enter, and being static it
// can be passed straight to TimeUntil.
class PageRoutines {
 public:
  explicit PageRoutines(GameObject* page) : page_(page) {}
  void Enter() {
    if (auto* m = page_->GetComponent<MenuPopupAnimationEffect>()) m->OnEntryAnimation(eMENU_STATE::Menu);
    if (auto* p = page_->GetComponent<PopUpAnimationEffects>()) p->OnEntryAnimation(eGAME_STATE::Pause);
  }
  void Exit() {
    if (auto* m = page_->GetComponent<MenuPopupAnimationEffect>()) m->OnExitAnimation();
    if (auto* p = page_->GetComponent<PopUpAnimationEffects>()) p->OnExitAnimation();
  }
  static bool Handed() {
    return StaticVAriables::mMenuState == eMENU_STATE::Menu || StaticVAriables::mGameState == eGAME_STATE::Pause;
  }

 private:
  GameObject* page_;
};

// Enters again halfway through the exit's delay, at 0.05 or 0.15 seconds, while the hiding is
// still pending. The entry has to cancel it.
TEST_F(PopupAnimationTest, APageOpenedAgainWhileItsExitWaitsStaysUpAndHandsTheStateOver) {
  for (const PageKind& kind : kPageKinds) {
    SCOPED_TRACE(kind.component);
    ClearScene();
    StaticVAriables::ResetToDefaults();
    StaticVAriables::mGameState = eGAME_STATE::None;
    LoadPage(kind.component, 2, true);
    engine.Step();
    PageRoutines routines(page);
    routines.Exit();
    Run(kind.exitDelay / 2);
    routines.Enter();
    // Above zero rules out both other answers: 0 means that the state was handed over already, and
    // -1 that it never was.
    EXPECT_GT(TimeUntil(&PageRoutines::Handed), 0) << "the new entry ends";
    EXPECT_TRUE(page->activeSelf()) << "the old exit no longer hides the page";
    // One second outlasts both exit delays and the growth of the parts, so a late hide would be
    // noticed.
    Run(1);
    EXPECT_TRUE(page->activeSelf());
    for (int i = 0; i < 2; ++i) ExpectScale(Obj("Canvas/Page/P" + std::to_string(i)), 1, 1, 1, "grown in");
  }
}

TEST_F(PopupAnimationTest, APageClosedDuringItsEntryHidesWithoutHandingTheStateOver) {
  for (const PageKind& kind : kPageKinds) {
    SCOPED_TRACE(kind.component);
    ClearScene();
    StaticVAriables::ResetToDefaults();
    StaticVAriables::mGameState = eGAME_STATE::None;
    // No parts: the entry would hand the state over before the exit hides the page.
    LoadPage(kind.component, 0, false);
    engine.Step();
    PageRoutines routines(page);
    routines.Enter();
    // With no parts a menu entry is ready at 0.05 seconds and an in-game one at 0.3. Leaving at
    // 0.02 hides the pages at 0.12 and 0.32, so in both cases an entry that was not stopped would
    // hand its state over first.
    Run(0.02);
    routines.Exit();
    EXPECT_NEAR(TimeUntil([&] { return !page->activeSelf(); }), kind.exitDelay, kSlack);
    Run(1);
    EXPECT_FALSE(PageRoutines::Handed()) << "a page on its way out gives its buttons nothing";
  }
}

TEST_F(PopupAnimationTest, TheMenuEntryRunsOnGameTimeSoAPausedGameKeepsThePageBusy) {
  LoadPage("MenuPopupAnimationEffect", 1, false);
  engine.Step();
  Time::SetTimeScale(0);
  page->GetComponent<MenuPopupAnimationEffect>()->OnEntryAnimation(eMENU_STATE::Menu);
  // Run counts frames, not game time, so it still ends while the clock stands still.
  Run(1);
  EXPECT_EQ(StaticVAriables::mMenuState, eMENU_STATE::None);
  // Must come before TimeUntil, whose limit is measured in game time and would never be reached at
  // a scale of zero. The entry then goes on and finishes.
  Time::SetTimeScale(1);
  EXPECT_GT(TimeUntil([] { return StaticVAriables::mMenuState == eMENU_STATE::Menu; }), 0);
}

}  // namespace
}  // namespace kb::test
