// Where the gameplay HUD's panels put their buttons, as the player sees them: inside the panel,
// and a panel's single main button on the panel's centre line, under its centred title.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/GameHost.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/RectTransform.h"
#include "state/StaticVAriables.h"

namespace {

// Boots the stage scene with the tutorial already marked as seen and runs one frame before the
// rectangles are read. The mark goes into the settings after the host exists and before the boot,
// so the scene starts with it.
class HudLayout : public ::testing::Test {
 public:
  void SetUp() override {
    StaticVAriables::ResetToDefaults();
    kb::app::HostOptions options;
    options.dataRoots = {KB_TEST_FIXTURES_DIR "/hud", KB_SOURCE_DATA_DIR};
    host = std::make_unique<kb::app::GameHost>(options);
    kb::Prefs::SetInt("Tutorial", 1);
    ASSERT_TRUE(host->Boot("HudStage"));
    host->Frames(1);
  }
  // The panels are hidden until their moment, so the path is walked child by child.
  static kb::GameObject* Child(const std::string& path) {
    kb::GameObject* object = kb::GameObject::Find("HUD");
    // Find resolves the root object, so the walk begins at the first slash and skips the leading
    // HUD. A path without a slash returns the root itself.
    size_t start = path.find('/');
    while (object && start != std::string::npos) {
      size_t end = path.find('/', start + 1);
      // For HUD/ContinueOffer/Ring the first slash is at 3 and the next at 17, giving the 13
      // letters of ContinueOffer; the last part has no closing slash and runs to the end.
      const std::string part = path.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
      kb::GameObject* next = nullptr;
      for (auto& c : object->children())
        if (c->name() == part) next = c.get();
      // A name with no match leaves null here, which ends the loop and becomes the result.
      object = next;
      start = end;
    }
    return object;
  }
  static kb::Rect RectOf(const std::string& path) {
    kb::GameObject* object = Child(path);
    EXPECT_NE(object, nullptr) << path;
    return object ? kb::RectTransform::CanvasRectOf(*object) : kb::Rect{};
  }
  std::unique_ptr<kb::app::GameHost> host;
};

TEST_F(HudLayout, EveryPanelButtonLiesInsideItsPanel) {
  const char* panels[] = {"HUD/ContinueOffer", "HUD/PausePanel", "HUD/LevelCompletePanel", "HUD/LevelFailedPanel",
                          "HUD/InstructionPanel"};
  for (const char* path : panels) {
    kb::GameObject* panel = Child(path);
    ASSERT_NE(panel, nullptr) << path;
    const kb::Rect outer = kb::RectTransform::CanvasRectOf(*panel);
    // The direct children are checked whatever they are, buttons or not, with half a unit of slack
    // on each edge.
    for (auto& child : panel->children()) {
      const kb::Rect r = kb::RectTransform::CanvasRectOf(*child);
      EXPECT_TRUE(r.x >= outer.x - 0.5f && r.y >= outer.y - 0.5f && r.x + r.width <= outer.x + outer.width + 0.5f &&
                  r.y + r.height <= outer.y + outer.height + 0.5f)
          << path << "/" << child->name() << " sticks out of its panel";
    }
  }
}

TEST_F(HudLayout, TheContinueOffersVideoButtonIsCentredUnderItsTitle) {
  const float panel = RectOf("HUD/ContinueOffer").center().x;
  EXPECT_NEAR(RectOf("HUD/ContinueOffer/Title").center().x, panel, 0.5f);
  EXPECT_NEAR(RectOf("HUD/ContinueOffer/Ring").center().x, panel, 0.5f);
  EXPECT_NEAR(RectOf("HUD/ContinueOffer/WatchVideoToContinue").center().x, panel, 0.5f);
}

}  // namespace
