// The framework's popups and tiles on the real boot scene: the exit popup and the time scale,
// the more-games tile's rotation, the ad-break popup and the counter labels.

#include <gtest/gtest.h>

#include "FrameworkTestSupport.h"
#include "adframework/AdBreakPopHandler.h"
#include "adframework/ExitPopUp.h"
#include "adframework/MenuAdPage.h"
#include "adframework/OtherGameController.h"
#include "adframework/Session_N_PageNav_CountDisplay.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {

using fwtest::FrameworkRun;
using fwtest::RunOptions;

// Boots the game without a network and runs it to 3.5 s, where the menu is up. A failed boot is
// only recorded, so the test body still runs after it. The caller must keep the returned run alive
// for as long as it uses the popups and pages it reaches through their static instances.
std::unique_ptr<FrameworkRun> OfflineRun(std::vector<std::pair<std::string, std::string>> settings = {}) {
  RunOptions o;
  o.online = false;
  o.settings = std::move(settings);
  auto run = std::make_unique<FrameworkRun>(o);
  EXPECT_TRUE(run->booted);
  run->RunUntil(3.5);  // on the menu
  return run;
}

// The key is held for one frame and released for another, so each call counts as a new press and
// two calls in a row open and then close the popup. Frames still step at time scale 0, which is
// what lets the second press arrive while the game stands still.
void BackKey(FrameworkRun& run) {
  run.host().input().SetKey("Escape", true);
  run.Frames(1);
  run.host().input().SetKey("Escape", false);
  run.Frames(1);
}

// Null counts as inactive. Only the object's own flag is read, so an inactive parent goes
// unnoticed here.
bool Active(kb::GameObject* g) { return g && g->activeSelf(); }

TEST(ExitPopUpTest, BackKeyTogglesThePopupAndTheGameTime) {
  auto run = OfflineRun();
  ExitPopUp& popup = *ExitPopUp::instance;
  EXPECT_FALSE(popup.isNativeExitOpened);
  BackKey(*run);
  EXPECT_TRUE(popup.isNativeExitOpened);
  EXPECT_EQ(kb::Time::timeScale(), 0.f);
  // At time scale 0 the thirty frames add exactly nothing to the clock, so the two readings can be
  // compared without a tolerance.
  double stopped = run->Now();
  run->Frames(30);
  EXPECT_EQ(run->Now(), stopped) << "the game stands still behind the popup";
  BackKey(*run);
  EXPECT_FALSE(popup.isNativeExitOpened);
  EXPECT_EQ(kb::Time::timeScale(), 1.f);
}

// The popup notes on opening whether time already stood still. If it did, NoClick leaves the scale
// at 0 and clears the note; a note left set would keep the game frozen after the second opening,
// which starts from scale 1.
TEST(ExitPopUpTest, OpenedOverAPausedGameLeavesItPaused) {
  auto run = OfflineRun();
  ExitPopUp& popup = *ExitPopUp::instance;
  kb::Time::SetTimeScale(0);
  BackKey(*run);
  EXPECT_TRUE(popup.isNativeExitOpened);
  EXPECT_TRUE(popup.IsTimeScalezeroAlready);
  popup.NoClick();
  EXPECT_EQ(kb::Time::timeScale(), 0.f);
  EXPECT_FALSE(popup.IsTimeScalezeroAlready);
  // From a running screen again: stops time and gives it back.
  kb::Time::SetTimeScale(1);
  BackKey(*run);
  EXPECT_EQ(kb::Time::timeScale(), 0.f);
  popup.NoClick();
  EXPECT_EQ(kb::Time::timeScale(), 1.f);
}

struct VariantCase {
  // Becomes the suffix of the generated test's name, so it must be unique and hold only characters
  // that are legal there.
  const char* name;
  bool landscape;
  bool picture;
  int adsOn;
  int variant;  // 0 landscape, 1 portrait, 2 no picture
  // Kept apart from the variant because the two can differ: with ads off the landscape variant
  // opens, yet its picture stays empty.
  bool pictureShown;
};

class ExitVariantTest : public ::testing::TestWithParam<VariantCase> {};

TEST_P(ExitVariantTest, OpensTheVariantOfThePictureAndOrientation) {
  const VariantCase& c = GetParam();
  auto run = OfflineRun({{"landscape", c.landscape ? "true" : "false"}});
  ExitPopUp& popup = *ExitPopUp::instance;
  // The ads switch is set before the picture is handed over, because with ads off SetExitAdTexture
  // must leave the widget empty.
  run->config().IsAdsOn = c.adsOn;
  if (c.picture) {
    run->manager().ExitAdTexture = "promotion/exit";
    popup.SetExitAdTexture();
  }
  // Moved off the centre on purpose: the later check for position zero then proves that opening
  // puts this variant back.
  popup.PopUp_NoAd->transform().SetLocalPosition({40, 25, 0});
  BackKey(*run);
  // The order must match the numbers in VariantCase::variant, since the loop compares the index
  // with it and expects exactly one active entry.
  kb::GameObject* variants[] = {popup.PopUp_Ad_Landscape, popup.PopUp_Ad_Portrait, popup.PopUp_NoAd};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Active(variants[i]), i == c.variant) << "variant " << i;
  if (c.variant == 2) {
    EXPECT_EQ(popup.PopUp_NoAd->transform().localPosition(), kb::Vector3(0, 0, 0));
  }
  kb::Image* picture = c.landscape ? popup.ExitAdImg_L : popup.ExitAdImg_P;
  EXPECT_EQ(picture->sprite, c.pictureShown ? "promotion/exit" : "");
  popup.NoClick();
  for (auto* v : variants) EXPECT_FALSE(Active(v));
}

INSTANTIATE_TEST_SUITE_P(Variants, ExitVariantTest,
                         ::testing::Values(VariantCase{"NoPicture", true, false, 1, 2, false},
                                           VariantCase{"Landscape", true, true, 1, 0, true},
                                           VariantCase{"Portrait", false, true, 1, 1, true},
                                           VariantCase{"AdsOffKeepsTheWidgetEmpty", true, true, 0, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ExitPopUpTest, PictureLinkAndLeaving) {
  auto run = OfflineRun();
  ExitPopUp& popup = *ExitPopUp::instance;
  // With no link configured a click opens nothing. The link is then written straight into the
  // configuration, so the second click shows that it is read at click time.
  popup.ExitAdClick();
  EXPECT_TRUE(run->opened.empty());
  run->config().ExitAdLinkTo = "https://promo.kerbside.example/harbour";
  BackKey(*run);
  popup.ExitAdClick();
  EXPECT_EQ(run->opened, (std::vector<std::string>{"https://promo.kerbside.example/harbour"}));
  EXPECT_TRUE(popup.isNativeExitOpened) << "the popup stays open";
  EXPECT_FALSE(kb::Application::QuitRequested());
  ASSERT_EQ(kb::UiSystem::Current()->PressByName("YesBtn"), kb::PressResult::Pressed);
  EXPECT_TRUE(kb::Application::QuitRequested());
}

TEST(MenuAdPageTest, PictureFadesInOnRealTimeAndTheCloseButtonComesLater) {
  auto run = OfflineRun();
  MenuAdPage& page = *MenuAdPage::instance;
  page.showMenuAd();
  EXPECT_TRUE(page.gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(page.MenuAdImg->alpha(), 0.f);
  EXPECT_EQ(page.CloseBtn->transform().localScale(), kb::Vector3(0, 0, 1));
  // The 1.1 s run at scale 0 completes the fade but adds nothing to the game clock. After the next
  // 2.3 s the close button must still be hidden, although 3.4 s have been run in all: its 2.5 s
  // delay counts game time.
  kb::Time::SetTimeScale(0);  // the fade does not wait for the game
  run->host().RunFor(1.1);
  EXPECT_FLOAT_EQ(page.MenuAdImg->alpha(), 1.f);
  kb::Time::SetTimeScale(1);
  run->RunFor(2.3);
  EXPECT_EQ(page.CloseBtn->transform().localScale().x, 0.f) << "still hidden before 2.5 s";
  run->RunFor(1);
  EXPECT_NEAR(page.CloseBtn->transform().localScale().x, 1.f, 1e-3);
  page.Close();
  EXPECT_FALSE(page.gameObject()->activeSelf());
}

// --- more-games tile -------------------------------------------------------------------

struct Tile {
  // All three pointers are borrowed; the scene owns the object once AddTile has handed it over.
  kb::GameObject* object = nullptr;
  OtherGameController* controller = nullptr;
  kb::Image* image = nullptr;
};

// The tile chooses its game as it enters the scene, with no frame needed, so the picture is wired
// before Add, and the game lists and the stored position must be set before this call.
Tile AddTile(FrameworkRun& run) {
  auto object = std::make_unique<kb::GameObject>("MoreGamesTile");
  Tile t;
  t.image = object->AddComponent<kb::Image>();
  t.controller = object->AddComponent<OtherGameController>();
  t.controller->OtherGameImage = t.image;
  t.object = run.engine().scenes().Add(std::move(object));
  return t;
}

// Keeps the three lists the same length and in the same order, as one index picks picture, address
// and link. An empty picture name stands for one that has not been downloaded.
void FillMoreGames(FrameworkRun& run, std::vector<std::string> pictures) {
  run.config().MgImgLinkList.clear();
  run.config().MgLinkToList.clear();
  for (size_t i = 0; i < pictures.size(); ++i) {
    run.config().MgImgLinkList.push_back("https://promo.kerbside.example/" + std::to_string(i) + ".png");
    run.config().MgLinkToList.push_back("https://promo.kerbside.example/game" + std::to_string(i));
  }
  run.manager().MgImgList = std::move(pictures);
}

TEST(OtherGameControllerTest, ShowsTheNextGameAndWrapsAround) {
  auto run = OfflineRun();
  FillMoreGames(*run, {"mg/0", "mg/1", "mg/2"});
  // Position 2 is the last of three, so the next one wraps to 0, and that is stored at once.
  kb::Prefs::SetInt("LastShownMGIndex", 2);
  Tile tile = AddTile(*run);
  EXPECT_TRUE(Active(tile.object));
  EXPECT_EQ(tile.controller->OtherGameIndex, 0);
  EXPECT_EQ(kb::Prefs::GetInt("LastShownMGIndex", -1), 0);
  EXPECT_EQ(tile.image->sprite, "mg/0");
  EXPECT_EQ(tile.object->transform().localScale(), kb::Vector3(0, 0, 0));
  run->RunFor(1.5);
  EXPECT_NEAR(tile.object->transform().localScale().x, 1.f, 1e-3);

  // Each activation moves on by one, here from 0 to 1, and the click then follows the link at that
  // same index.
  tile.object->SetActive(false);
  tile.object->SetActive(true);
  EXPECT_EQ(tile.image->sprite, "mg/1");
  tile.controller->MGBtnClick();
  EXPECT_EQ(run->opened, (std::vector<std::string>{"https://promo.kerbside.example/game1"}));
  EXPECT_FALSE(Active(tile.object));
}

TEST(OtherGameControllerTest, PictureStillDownloadingHidesTheTileButMovesOn) {
  auto run = OfflineRun();
  FillMoreGames(*run, {"mg/0", ""});
  // From 0 the tile moves to 1, whose picture is empty. Storing 1 even so keeps a missing picture
  // from blocking the rotation.
  kb::Prefs::SetInt("LastShownMGIndex", 0);
  Tile tile = AddTile(*run);
  EXPECT_FALSE(Active(tile.object));
  EXPECT_EQ(kb::Prefs::GetInt("LastShownMGIndex", -1), 1);
}

TEST(OtherGameControllerTest, AStoredPositionOutsideTheListStartsOver) {
  // One value below the list, one past its two entries, and the largest int, to which one cannot
  // be added without overflow. All must lead to index 0.
  for (int stored : {-7, 5, 2147483647}) {
    auto run = OfflineRun();
    FillMoreGames(*run, {"mg/0", "mg/1"});
    kb::Prefs::SetInt("LastShownMGIndex", stored);
    Tile tile = AddTile(*run);
    EXPECT_EQ(tile.controller->OtherGameIndex, 0) << stored;
    EXPECT_EQ(tile.image->sprite, "mg/0");
  }
}

TEST(OtherGameControllerTest, NoGamesHidesTheTile) {
  auto run = OfflineRun();
  Tile tile = AddTile(*run);
  EXPECT_FALSE(Active(tile.object));
  // With an empty list there is no next position, so nothing may be stored.
  EXPECT_FALSE(kb::Prefs::HasKey("LastShownMGIndex"));
}

// --- ad-break popup and counter labels -------------------------------------------------

TEST(AdBreakPopHandlerTest, StartsHiddenAndItsButtonClosesIt) {
  auto run = OfflineRun();
  AdBreakPopHandler& popup = *AdBreakPopHandler::Instance;
  EXPECT_FALSE(popup.IsOpened);
  EXPECT_FALSE(popup.gameObject()->activeSelf());
  popup.Open();
  EXPECT_TRUE(popup.IsOpened);
  // Checks the parents too, since the popup must really be on screen for its button to be pressed
  // by name.
  EXPECT_TRUE(popup.gameObject()->activeInHierarchy());
  ASSERT_EQ(kb::UiSystem::Current()->PressByName("AdBreakCloseBtn"), kb::PressResult::Pressed);
  EXPECT_FALSE(popup.IsOpened);
  EXPECT_FALSE(popup.gameObject()->activeSelf());
}

struct LabelCase {
  const char* name;
  // Takes precedence over the page: the Session case uses InGame, which writes nothing by itself,
  // and still gets a text.
  bool session;
  AdManager::PageType page;
  bool visitLevels;  // run the level-selection page action before the label reads
  const char* text;
};

class CountDisplayTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(CountDisplayTest, WritesTheCounterHalfASecondAfterStart) {
  const LabelCase& c = GetParam();
  auto run = OfflineRun();
  auto object = std::make_unique<kb::GameObject>("Counter");
  auto* label = object->AddComponent<kb::Text>();
  // A marker that no counter writes, so the test can tell a label not yet written from one showing
  // zero.
  label->text = "unchanged";
  auto* counter = object->AddComponent<Session_N_PageNav_CountDisplay>();
  // Both choices are made before the object joins the scene, so the counter never starts with its
  // defaults.
  counter->isSessionNavteCount = c.session;
  counter->pageType = c.page;
  run->engine().scenes().Add(std::move(object));
  if (c.visitLevels) run->manager().RunActions(AdManager::PageType::LvlSelection, 1, 0);
  // The readings at 0.4 s and 0.6 s lie on either side of the half-second delay.
  run->RunFor(0.4);
  EXPECT_EQ(label->text, "unchanged");
  run->RunFor(0.2);
  EXPECT_EQ(label->text, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Labels, CountDisplayTest,
    ::testing::Values(LabelCase{"Session", true, AdManager::PageType::InGame, false, "SessionCount=1"},
                      LabelCase{"Levels", false, AdManager::PageType::LvlSelection, true, "PageNavigationCount=2"},
                      LabelCase{"Upgrade", false, AdManager::PageType::Upgrade, false, "PageNavigationCount=0"},
                      LabelCase{"Menu", false, AdManager::PageType::Menu, false, "PageNavigationCount=0"},
                      LabelCase{"InGameKeepsItsText", false, AdManager::PageType::InGame, false, "unchanged"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
