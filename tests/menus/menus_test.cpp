// The menus' controllers on the game's own pages: the level page's lock display for stored
// counts a player can have and ones a damaged store can hold, the level page's named buttons
// in each menu state, the second car page's unlocks on its shared scene, and the main menu
// without the framework manager.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameHost.h"
#include "menus/CarSelectionHandler.h"
#include "menus/LevelSelectionHandler.h"
#include "menus/LevelUnlockSystem.h"
#include "menus/MenuHAndler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "state/StaticVAriables.h"

namespace {

using kb::app::GameHost;
using kb::app::HostOptions;

// Builds a game per Start call, with the values in ints and strings written to its settings before
// the boot, so the pages find them as a stored save. The static session state outlives a host and
// is therefore reset before and after each test.
class MenusTest : public ::testing::Test {
 protected:
  MenusTest() { StaticVAriables::ResetToDefaults(); }
  ~MenusTest() override { StaticVAriables::ResetToDefaults(); }

  // A fresh game on the game's data (or a layout of it), started at `scene`.
  GameHost& Start(const std::string& scene, const std::string& layout = "") {
    // The old host goes first; make_unique alone would build the new one while the old was still
    // alive.
    host.reset();
    HostOptions options;
    // The layout's folder is listed ahead of the common data. With no layout the options keep
    // their default roots.
    if (!layout.empty()) options.dataRoots = {KB_SOURCE_DATA_DIR "/builds/" + layout, KB_SOURCE_DATA_DIR};
    host = std::make_unique<GameHost>(std::move(options));
    for (auto& [key, value] : ints) host->settings().SetInt(key, value);
    for (auto& [key, value] : strings) host->settings().SetString(key, value);
    EXPECT_TRUE(host->Boot(scene)) << scene;
    return *host;
  }
  std::string Scene() { return host->engine().scenes().active().name(); }
  // Hidden cards too.
  kb::GameObject* Card(int level) {
    kb::GameObject* card =
        host->engine().scenes().active().Find("Canvas/LevelPage/Viewport/Strip/Level" + std::to_string(level));
    EXPECT_NE(card, nullptr) << level;
    return card;
  }
  bool Locked(int level) {
    kb::GameObject* card = Card(level);
    // The lock is found by position, as the card's second child, so reordering a card's children
    // changes what this reads. A missing card counts as unlocked after Card has reported it.
    return card && card->children()[1]->activeSelf();
  }
  static bool Press(const std::string& name) {
    return kb::UiSystem::Current()->PressByName(name) == kb::PressResult::Pressed;
  }

  std::vector<std::pair<std::string, int>> ints;
  std::vector<std::pair<std::string, std::string>> strings;
  std::unique_ptr<GameHost> host;
};

TEST_F(MenusTest, WithAllLevelsOpenEveryCardIsOpenAndTheStripStandsAtTheLast) {
  ints = {{"UnlockedLevels", 25}};
  Start("LevelSelection");
  LevelUnlockSystem& page = *LevelUnlockSystem::Instance;
  for (int level = 1; level <= 30; ++level) EXPECT_FALSE(Locked(level)) << level;
  EXPECT_EQ(page.index, 24);
  EXPECT_TRUE(Card(25)->activeSelf());
  EXPECT_FALSE(Card(1)->activeSelf());
  // The strip moves by index over 25 of its 5270 units: 24 / 25 gives -5059.2.
  EXPECT_FLOAT_EQ(page._ScrollViewContent->anchoredPosition().x, 24.f / 25.f * -5270.f);
  // Next to the end, and past it: nothing more changes.
  for (int i = 0; i < 8; ++i) page.NextBtnClicked();
  // Five of the eight clicks go from 24 to 29; the other three have no card to move to.
  EXPECT_EQ(page.index, 29);
  EXPECT_FALSE(page.NextBtn->gameObject()->activeSelf());
  EXPECT_TRUE(Card(30)->activeSelf());
}

TEST_F(MenusTest, ADamagedCountOfOpenLevelsShowsAPlayableCardAndSaysWhy) {
  struct Case {
    int stored;
    int index;
    int firstLocked;  // 0: none of 2..25
  } cases[] = {{0, 0, 1}, {-4, 0, 1}, {40, 0, 0}};
  // Counts of 0 and -4 leave even card 1 locked, while 40 locks nothing. All three have no card to
  // stand at, so the page falls back to index 0 and logs the reason.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Cleared per case, or a message from the previous one would satisfy the check below.
    kb::Log::ClearHistory();
    ints = {{"UnlockedLevels", c.stored}};
    Start("LevelSelection");
    LevelUnlockSystem& page = *LevelUnlockSystem::Instance;
    EXPECT_EQ(page.index, c.index);
    EXPECT_TRUE(Card(1)->activeSelf());
    EXPECT_TRUE(kb::Log::HistoryContains("no card for the latest open level"));
    if (c.firstLocked) {
      EXPECT_TRUE(Locked(c.firstLocked));
    }
    EXPECT_FALSE(Locked(26)) << "26 to 30 are open whatever the store says";
    host->Frames(5);
    EXPECT_EQ(Scene(), "LevelSelection");
  }
}

TEST_F(MenusTest, TheLevelPagesNamedButtonsActInTheirOwnMenuStateOnly) {
  // The state column decides, not the page on screen: Car_BackBtn works in CarSelection though the
  // level page is shown, and is ignored in LevelSelection.
  struct Case {
    eMENU_STATE state;
    const char* button;
    // Read right after the click. Play drops to None at once, whereas BackBtn changes the scene
    // and leaves the state as it was.
    eMENU_STATE after;
    const char* scene;  // after 0.2 s
  } cases[] = {
      {eMENU_STATE::LevelSelection, "BackBtn", eMENU_STATE::LevelSelection, "CarSelection"},
      {eMENU_STATE::LevelSelection, "Play", eMENU_STATE::None, "CarSelection"},
      {eMENU_STATE::LevelSelection, "More", eMENU_STATE::LevelSelection, "LevelSelection"},
      {eMENU_STATE::LevelSelection, "Car_BackBtn", eMENU_STATE::LevelSelection, "LevelSelection"},
      {eMENU_STATE::CarSelection, "Car_BackBtn", eMENU_STATE::None, "MenuScene"},
      {eMENU_STATE::CarSelection, "Home", eMENU_STATE::None, "LevelSelection"},
      {eMENU_STATE::CarSelection, "BackBtn", eMENU_STATE::CarSelection, "LevelSelection"},
      {eMENU_STATE::None, "BackBtn", eMENU_STATE::None, "LevelSelection"},
      {eMENU_STATE::Menu, "Play", eMENU_STATE::Menu, "LevelSelection"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " in state " + std::to_string(static_cast<int>(c.state)));
    // A new game for each row, since the previous one may have ended in another scene.
    Start("LevelSelection");
    StaticVAriables::mMenuState = c.state;
    LevelSelectionHandler::Instance->OnButtonClick(c.button);
    EXPECT_EQ(StaticVAriables::mMenuState, c.after);
    host->RunFor(0.2);
    EXPECT_EQ(Scene(), c.scene);
  }
}

TEST_F(MenusTest, ALevelNumberInBothListsPlaysInTheCityAndOneInNeitherKeepsThePreviousChoice) {
  Start("LevelSelection");
  LevelSelectionHandler& page = *LevelSelectionHandler::Instance;
  page.City1.push_back(2);  // 2 is the city's: now in both lists
  page.SceneSelectionToLoad(2);
  EXPECT_EQ(StaticVAriables::_SceneToLoad, "City1");
  page.SceneSelectionToLoad(4);
  EXPECT_EQ(StaticVAriables::_SceneToLoad, "Village1");
  // 31 is in neither list: the level number is taken over, but the scene is still the one set by
  // the call for 4.
  page.SceneSelectionToLoad(31);
  EXPECT_EQ(StaticVAriables::_iCurrentLevel, 31);
  EXPECT_EQ(StaticVAriables::_SceneToLoad, "Village1");
}

class CarPageTest : public MenusTest {
 protected:
  // Two members share the name Open: without an argument it boots the car page, with a number it
  // asks whether that car is open.
  CarSelectionHandler& Open() {
    StaticVAriables::mMenuState = eMENU_STATE::CarSelection;
    Start("CarSelection", "cars-and-levels");
    // Gives the page a second to start; the state is checked afterwards because its buttons depend
    // on it.
    host->RunFor(1);
    EXPECT_EQ(StaticVAriables::mMenuState, eMENU_STATE::CarSelection);
    return *CarSelectionHandler::Instance;
  }
  static bool Shown(kb::Button* b) { return b->gameObject()->activeSelf(); }
  static bool Open(int car) { return CarSelectionHandler::IsCarOpen(car); }
};

TEST_F(CarPageTest, FiveWatchedVideosOpenCarOneAndASixthGrantsItAgain) {
  CarSelectionHandler& page = Open();
  // The return value is the number of videos still to watch, as text: 4, 3, 2, 1, then 0 together
  // with the unlock.
  for (int left = 4; left >= 1; --left) {
    EXPECT_EQ(page.watchSuccess(), std::to_string(left));
    EXPECT_FALSE(Open(1));
  }
  EXPECT_EQ(page.watchSuccess(), "0");
  EXPECT_TRUE(Open(1));
  EXPECT_EQ(kb::Prefs::GetInt("UnlockedCar"), 3);
  // At 0 the label keeps its last count and the grant is made again.
  kb::Prefs::SetInt("UnlockedCar", 2);
  // Called at 0, it does not count below zero; the value of 2 put in before it shows that the
  // grant writes 3 afresh.
  EXPECT_EQ(page.watchSuccess(), "0");
  EXPECT_EQ(kb::Prefs::GetInt("videosWatched"), 0);
  EXPECT_EQ(kb::Prefs::GetInt("UnlockedCar"), 3);
  EXPECT_NE(page.Text_5Video->text.find("Watch 1 Videos"), std::string::npos);
  // Ten for car 3.
  for (int i = 0; i < 9; ++i) page.watchSuccess_10();
  EXPECT_FALSE(Open(3));
  EXPECT_EQ(page.watchSuccess_10(), "0");
  EXPECT_TRUE(Open(3));
}

TEST_F(CarPageTest, EachShareOpensItsCarTwoSecondsLaterAndOnlyCarsOneAndTwoCountAsOpenCars) {
  struct Case {
    void (CarSelectionHandler::*share)();
    int car;
    int unlockedCar;
  } cases[] = {{&CarSelectionHandler::Car2UnlockShare, 1, 2},
               {&CarSelectionHandler::Car3UnlockShare, 2, 3},
               {&CarSelectionHandler::Car4UnlockShare, 3, 1},
               {&CarSelectionHandler::Car5UnlockShare, 4, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.car);
    // Reopened for each car, so UnlockedCar starts over: the row for car 3 expects 1 although the
    // one for car 2 just ended at 3.
    CarSelectionHandler& page = Open();
    (page.*c.share)();
    // 1.9 s and 2.1 s bracket the delay.
    host->RunFor(1.9);
    EXPECT_FALSE(Open(c.car));
    host->RunFor(0.2);
    EXPECT_TRUE(Open(c.car));
    EXPECT_EQ(kb::Prefs::GetInt("UnlockedCar"), c.unlockedCar);
  }
}

TEST_F(CarPageTest, TheCarInFrontIsTheCarEvaluatedAndAClosedCarStaysForSaleWhenTheLastIsOpen) {
  // 4500 pays the 2000 for car 2 and leaves 2500, which is below the price of car 3.
  ints = {{"TotalCoins", 4500}};
  CarSelectionHandler& page = Open();
  // Keys count from 1 and cars from 0, so c5 is car 4.
  kb::Prefs::SetString("c5", "Unlock");  // the last car of the page, open
  page.Onbuttonclick("Next");
  page.Onbuttonclick("Next");
  host->RunFor(0.9);
  EXPECT_EQ(page.MYcarNo, 2);
  EXPECT_FLOAT_EQ(page.Mycars[2]->transform().localPosition().x, 0.f) << "the car priced is the car shown";
  EXPECT_FLOAT_EQ(page.Mycars[1]->transform().localPosition().x, -15.f);
  EXPECT_TRUE(Shown(page.BuyBtn));
  EXPECT_FALSE(Shown(page._PlayButton));
  EXPECT_EQ(page.Carprice->text, "2000");
  // Buying with exactly the price leaves nothing; the next car is then too dear.
  page.Onbuttonclick("BuyBtn");
  EXPECT_TRUE(Open(2));
  EXPECT_EQ(kb::Prefs::GetInt("TotalCoins"), 2500);
  page.Onbuttonclick("Next");
  host->RunFor(0.9);
  page.Onbuttonclick("BuyBtn");
  EXPECT_FALSE(Open(3));
  EXPECT_EQ(kb::Prefs::GetInt("TotalCoins"), 2500);
  // Browsing stops at both ends.
  ASSERT_EQ(StaticVAriables::mMenuState, eMENU_STATE::CarSelection);
  for (int i = 0; i < 6; ++i) page.Onbuttonclick("Next");
  EXPECT_EQ(page.MYcarNo, 4);
  for (int i = 0; i < 6; ++i) page.Onbuttonclick("Previous");
  EXPECT_EQ(page.MYcarNo, 0);
  // Nine Next presses (2 + 1 + 6) and six Previous ones leave 3, while MYcarNo was held within 0
  // to 4.
  EXPECT_EQ(page.carIndex, 9 - 6) << "a press counter, also at the ends";
}

TEST_F(CarPageTest, StoredOwnershipIsReadAtTheFirstFrameAndButtonsActInTheCarStateOnly) {
  ints = {{"UnlockedCar", 2}, {"videosWatched", 3}};
  strings = {{"c3", "Unlock"}};
  CarSelectionHandler& page = Open();
  // c3 lands in slot 2. UnlockedCar of 2 opens nothing by itself: slot 1 stays locked.
  EXPECT_EQ(CarSelectionHandler::carsunlock[2], "Unlock");
  EXPECT_EQ(CarSelectionHandler::carsunlock[1], "Lock");
  EXPECT_EQ(kb::Prefs::GetString("c1"), "Unlock");
  EXPECT_EQ(kb::Prefs::GetInt("UnlockedCar"), 2);
  // videosWatched holds what is left, not what was seen, so a stored 3 asks for three more.
  EXPECT_EQ(page.Text_5Video->text, "Watch 3 Videos to\nUnlock the Car");
  StaticVAriables::mMenuState = eMENU_STATE::LevelSelection;
  page.Onbuttonclick("Next");
  EXPECT_EQ(page.MYcarNo, 0);
}

TEST_F(MenusTest, TheMenuWithoutTheFrameworkManagerStillWorks) {
  Start("MenuScene");
  ASSERT_TRUE(MenuHAndler::Instance);
  for (const char* button : {"More", "LeaderBoard", "Achivement", "SignIn"}) {
    EXPECT_TRUE(Press(button)) << button;
    EXPECT_EQ(StaticVAriables::mMenuState, eMENU_STATE::Menu) << button;
  }
  MenuHAndler::Instance->OnPrivacyClick();
  // The amount is signed and added to the stored total: 250 - 50 gives 200.
  MenuHAndler::UpdateCoins(250);
  MenuHAndler::UpdateCoins(-50);
  EXPECT_EQ(kb::Prefs::GetInt("TotalCoins"), 200);
  EXPECT_TRUE(Press("Play"));
  EXPECT_EQ(StaticVAriables::mMenuState, eMENU_STATE::CarSelection);
  EXPECT_EQ(StaticVAriables::_SceneToLoad, "CarSelection");
  host->Frames(2);
  EXPECT_EQ(Scene(), "LoadingScene");
}

}  // namespace
