/*
 * Runs the level page through the shared StaticVAriables::mMenuState, which decides whether a
 * named button is acted on. SceneSelectionToLoad records the level and its map, then "Play" blocks
 * further presses and queues OnSelectedLevel, which closes the page and opens the car showroom.
 * Going back takes the same way out through EnableCarSelection. The map has to be chosen before
 * the loading scene is opened, because OnPlayClick loads that scene without setting a target
 * itself.
 */
#include "menus/LevelSelectionHandler.h"

#include <algorithm>

#include "adframework/AdManager.h"
#include "effects/MenuPopupAnimationEffect.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/scenefile/Registry.h"
#include "state/AchievementPort.h"
#include "state/StaticVAriables.h"

namespace {
constexpr float kShowPageDelay = 1;
constexpr float kToShowroomDelay = 0.1f;

// Gives null both for a missing page and for a page without the effect, so callers need a single
// test.
MenuPopupAnimationEffect* PageEffect(kb::GameObject* page) {
  return page ? page->GetComponent<MenuPopupAnimationEffect>() : nullptr;
}
}  // namespace

void LevelSelectionHandler::Awake() {
  Instance = this;
  // The page takes card presses from its creation on.
  StaticVAriables::mMenuState = eMENU_STATE::LevelSelection;
}

void LevelSelectionHandler::OnEnable() {
  // OnDisable empties the slot, so a page enabled again has to put itself back; a slot that is
  // already filled is left alone.
  if (!Instance) Instance = this;
}

void LevelSelectionHandler::OnDisable() {
  // Clears the slot only if this page still holds it, so a page disabled late cannot remove the
  // one that took its place.
  if (Instance == this) Instance = nullptr;
}

void LevelSelectionHandler::Start() {
  if (AdManager* m = AdManager::instance.get()) m->RunActions(AdManager::PageType::LvlSelection, 1, 0);
  // A page laid out with an entry animation comes in piece by piece; it already takes presses.
  if (PageEffect(_goLevelSelction)) ShowLevelSelectionPage();
}

// With _iCurrentWorld 2, a level listed in City1 gives "Village2" and one listed in Village1 gives
// "City2". A level in neither list keeps the Scenetoload set by the layout or by an earlier
// choice.
void LevelSelectionHandler::SceneSelectionToLoad(int val) {
  StaticVAriables::_iCurrentLevel = val;
  const std::string world = std::to_string(StaticVAriables::_iCurrentWorld);
  // The city list is checked last, so a number in both lists plays in the city.
  if (std::find(City1.begin(), City1.end(), val) != City1.end()) Scenetoload = "Village" + world;
  // A plain second test, not an else: it has to be able to overwrite the result of the first.
  if (std::find(Village1.begin(), Village1.end(), val) != Village1.end()) Scenetoload = "City" + world;
  StaticVAriables::_SceneToLoad = Scenetoload;
}

void LevelSelectionHandler::OnButtonClick(std::string btnName) {
  switch (StaticVAriables::mMenuState) {
    case eMENU_STATE::LevelSelection:
      if (btnName == "BackBtn") {
        CloseLevelSelectionPage();
        EnableCarSelection();
      } else if (btnName == "Play") {
        // Set before the delayed call, so a second press falls through to the default case instead
        // of queuing the change twice.
        StaticVAriables::mMenuState = eMENU_STATE::None;
        Invoke(&LevelSelectionHandler::OnSelectedLevel, 0);
      }
      break;
    case eMENU_STATE::CarSelection:
      if (btnName == "Car_BackBtn") {
        StaticVAriables::mMenuState = eMENU_STATE::None;
        kb::SceneManager::LoadScene("MenuScene");
      } else if (btnName == "Home") {
        StaticVAriables::mMenuState = eMENU_STATE::None;
      }
      break;
    default: break;
  }
}

void LevelSelectionHandler::OnPlayClick() { kb::SceneManager::LoadScene("LoadingScene"); }

void LevelSelectionHandler::OnMenuClick() {
  // Replaces any level map chosen earlier, and must come before the load so the target is in place
  // when the loading scene starts.
  StaticVAriables::_SceneToLoad = "MenuScene";
  kb::SceneManager::LoadScene("LoadingScene");
}

void LevelSelectionHandler::EnableLevelSelection() {
  Invoke(&LevelSelectionHandler::ShowLevelSelectionPage, kShowPageDelay);
}

// With an entry effect the next state is handed to the animation instead of being set here;
// without one the page takes presses at once.
void LevelSelectionHandler::ShowLevelSelectionPage() {
  if (!_goLevelSelction) return;
  _goLevelSelction->SetActive(true);
  if (MenuPopupAnimationEffect* effect = PageEffect(_goLevelSelction))
    effect->OnEntryAnimation(eMENU_STATE::LevelSelection);
  else
    StaticVAriables::mMenuState = eMENU_STATE::LevelSelection;
}

// A page without the effect is left as it is, still active; callers that leave the page rely on
// the scene load to remove it.
void LevelSelectionHandler::CloseLevelSelectionPage() {
  if (MenuPopupAnimationEffect* effect = PageEffect(_goLevelSelction)) effect->OnExitAnimation();
}

void LevelSelectionHandler::EnableCarSelection() {
  // The load waits 0.1 s while the two achievement checks below run at once, so they are made
  // before this scene is replaced.
  Invoke(&LevelSelectionHandler::ShowCarSelection, kToShowroomDelay);
  Achievements::ThirdCarUnlock();
  Achievements::UnLockAllcar();
}

void LevelSelectionHandler::ShowCarSelection() { kb::SceneManager::LoadScene("CarSelection"); }

void LevelSelectionHandler::OnSelectedLevel() {
  // "Play" has already set this, but the method is also registered as an operation and may be
  // called without it.
  StaticVAriables::mMenuState = eMENU_STATE::None;
  if (LevelSelectionHandler* page = Instance.get()) {
    page->CloseLevelSelectionPage();
    page->EnableCarSelection();
  }
}

void LevelSelectionHandler::CloseCarSelcectionPage() {
  if (MenuPopupAnimationEffect* effect = PageEffect(_goCarSElection)) effect->OnExitAnimation();
  // Hidden separately from the page, so the car goes even when the page is missing or has no exit
  // effect.
  if (_gocar) _gocar->SetActive(false);
}

void LevelSelectionHandler::LockedLevelIconClicked() {}

KB_REGISTER_COMPONENT(LevelSelectionHandler) {
  // The quoted names are independent of the C++ members: when a member is renamed, keep its string
  // so scene files still find it.
  r.Field("City1", &LevelSelectionHandler::City1)
      .Field("Village1", &LevelSelectionHandler::Village1)
      .Field("_goLevelSelction", &LevelSelectionHandler::_goLevelSelction)
      .Field("_goCarSElection", &LevelSelectionHandler::_goCarSElection)
      .Field("_gocar", &LevelSelectionHandler::_gocar)
      .Field("Scenetoload", &LevelSelectionHandler::Scenetoload)
      .Operation("SceneSelectionToLoad", &LevelSelectionHandler::SceneSelectionToLoad)
      .Operation("OnButtonClick", &LevelSelectionHandler::OnButtonClick)
      .Operation("OnPlayClick", &LevelSelectionHandler::OnPlayClick)
      .Operation("OnMenuClick", &LevelSelectionHandler::OnMenuClick)
      .Operation("EnableLevelSelection", &LevelSelectionHandler::EnableLevelSelection)
      .Operation("ShowLevelSelectionPage", &LevelSelectionHandler::ShowLevelSelectionPage)
      .Operation("CloseLevelSelectionPage", &LevelSelectionHandler::CloseLevelSelectionPage)
      .Operation("EnableCarSelection", &LevelSelectionHandler::EnableCarSelection)
      .Operation("OnSelectedLevel", &LevelSelectionHandler::OnSelectedLevel)
      .Operation("CloseCarSelcectionPage", &LevelSelectionHandler::CloseCarSelcectionPage)
      .Operation("LockedLevelIconClicked", &LevelSelectionHandler::LockedLevelIconClicked);
}
