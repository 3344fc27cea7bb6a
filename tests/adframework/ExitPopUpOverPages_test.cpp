// The exit popup is modal: opened over a page (the menu, the pause panel of a drive) it dims
// the whole page, and the page's words do not show through the popup's own panel.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <variant>

#include "adframework/ExitPopUp.h"
#include "app/GameHost.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"
#include "state/StaticVAriables.h"

namespace {

bool Contains(const kb::UiRectArea& r, float x, float y) {
  return x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height;
}

// How much of each word of the page beneath still shows on screen: the share left by every
// quad drawn over the middle of the word, and whether the popup's panel is among them.
struct ShowThrough {
  std::string text;
  float share = 1;
  bool underPanel = false;
};

std::vector<ShowThrough> WordsBeneath(const kb::UiDrawList& ui, const kb::UiRectArea& panel) {
  const std::set<std::string> popupWords = {"Do you want to quit?", "Yes", "No"};
  std::vector<ShowThrough> words;
  for (std::size_t i = 0; i < ui.items.size(); ++i) {
    const auto* text = std::get_if<kb::UiText>(&ui.items[i]);
    if (!text || popupWords.count(text->text)) continue;
    const float x = text->rect.x + text->rect.width / 2, y = text->rect.y + text->rect.height / 2;
    ShowThrough word{text->text, 1, Contains(panel, x, y)};
    for (std::size_t j = i + 1; j < ui.items.size(); ++j)
      if (const auto* quad = std::get_if<kb::UiQuad>(&ui.items[j]); quad && Contains(quad->rect, x, y))
        word.share *= 1 - quad->colour.a * quad->opacity;
    words.push_back(word);
  }
  return words;
}

class ExitPopUpOverPages : public ::testing::Test {
 protected:
  void Start(std::vector<std::string> roots) {
    StaticVAriables::ResetToDefaults();
    kb::app::HostOptions options;
    options.dataRoots = std::move(roots);
    options.offline = true;
    options.ads = "scripted";
    host = std::make_unique<kb::app::GameHost>(options);
    kb::Prefs::SetInt("Tutorial", 1);
    ASSERT_TRUE(host->Boot());
    host->RunFor(4);
  }
  void TearDown() override { host.reset(); }

  void Key(const char* key) {
    host->input().SetKey(key, true);
    host->Frames(1);
    host->input().SetKey(key, false);
    host->Frames(1);
  }
  void Press(const char* name) {
    ASSERT_EQ(kb::UiSystem::Current()->PressByName(name), kb::PressResult::Pressed) << name;
    host->Frames(1);
  }

  // Opens the popup with the back key and judges every word of the page beneath it.
  void ExpectTheBackKeysPopupToDimThePage(std::size_t wordsAtLeast) {
    Key("Escape");
    ASSERT_TRUE(ExitPopUp::instance && ExitPopUp::instance->isNativeExitOpened);
    host->Frames(1);
    ExitPopUp& popup = *ExitPopUp::instance;
    ASSERT_TRUE(popup.PopUp_NoAd->activeInHierarchy());
    const kb::UiDrawList& ui = kb::RenderSystem::Current()->lastFrame().ui;
    kb::UiRectArea panel;
    // The popup's panel: the quad the popup's question sits on, the last one drawn under it.
    for (std::size_t i = 0; i < ui.items.size(); ++i) {
      const auto* text = std::get_if<kb::UiText>(&ui.items[i]);
      if (!text || text->text != "Do you want to quit?") continue;
      for (std::size_t j = i; j-- > 0;)
        if (const auto* quad = std::get_if<kb::UiQuad>(&ui.items[j]);
            quad && Contains(quad->rect, text->rect.x + text->rect.width / 2, text->rect.y)) {
          panel = quad->rect;
          break;
        }
    }
    ASSERT_GT(panel.width, 0) << "the popup's panel is drawn";
    std::vector<ShowThrough> words = WordsBeneath(ui, panel);
    EXPECT_GE(words.size(), wordsAtLeast);
    for (const ShowThrough& word : words) {
      SCOPED_TRACE(word.text);
      if (word.underPanel)
        EXPECT_LE(word.share, 0.02f) << "no word shows through the popup's panel";
      else
        EXPECT_LE(word.share, 0.35f) << "the page beneath is dimmed";
    }
  }

  std::unique_ptr<kb::app::GameHost> host;
};

TEST_F(ExitPopUpOverPages, OverTheMenu) {
  Start({KB_SOURCE_DATA_DIR});
  ASSERT_EQ(kb::SceneManager::GetActiveScene().name(), "MenuScene");
  ExpectTheBackKeysPopupToDimThePage(2);
}

TEST_F(ExitPopUpOverPages, OverThePausePanelOfADrive) {
  StaticVAriables::_iCurrentLevel = 1;
  Start({KB_TEST_FIXTURES_DIR "/hud", KB_TEST_FIXTURES_DIR "/levels", KB_SOURCE_DATA_DIR});
  ASSERT_EQ(kb::SceneManager::GetActiveScene().name(), "HudCity");
  Press("Close");
  host->RunFor(0.5);
  Key("P");
  host->RunFor(1);
  ASSERT_EQ(StaticVAriables::mGameState, eGAME_STATE::Pause);
  ExpectTheBackKeysPopupToDimThePage(5);

  // The pause panel's Home button shows below the popup's panel; a tap there reaches nothing.
  const kb::Graphic* hit = kb::UiSystem::Current()->HitTest({440, 720 - 540});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(kb::UiSystem::PressTargetOf(*hit)->GetComponent<kb::Button>(), nullptr)
      << kb::UiSystem::PressTargetOf(*hit)->name();
}

}  // namespace
