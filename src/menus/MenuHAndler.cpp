#include "menus/MenuHAndler.h"

#include <string>

#include "adframework/AdManager.h"
#include "effects/AudioManager.h"
#include "effects/MenuPopupAnimationEffect.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/scenefile/Registry.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/StaticVAriables.h"

namespace {
constexpr float kCoinLabelDelay = 2;
constexpr float kCoinLabelRefresh = 1;
constexpr float kPageSwapDelay = 0.1f;
// The settings page's exit and a breath before the menu page comes back.
constexpr float kBackToMenuDelay = 0.75f;

// Car 0 is owned from the start; the string keeps a place for 30 cars.
const std::string kFirstCarOnly = "100000000000000000000000000000";

void SeedInt(const std::string& key, int value) {
  if (!kb::Prefs::HasKey(key)) kb::Prefs::SetInt(key, value);
}

AdManager* Framework() { return AdManager::instance.get(); }
}  // namespace

void MenuHAndler::Awake() {
  StaticVAriables::mCurrentScene = eSCENE_STATE::Menu;
  StaticVAriables::mMenuState = eMENU_STATE::Menu;
  Instance = this;
  // Several fingers are always read on this platform; nothing to switch on.
  ShowPage(_goMenuPage, eMENU_STATE::Menu);
  SeedShowroomKeys();
}

void MenuHAndler::OnEnable() {
  if (!Instance) Instance = this;
}

void MenuHAndler::OnDisable() {
  if (Instance == this) Instance = nullptr;
}

void MenuHAndler::Start() {
  if (AdManager* m = Framework()) m->RunActions(AdManager::PageType::Menu, 1, 0);
  // Then once a second: the framework's gifts and rewards credit coins while the menu is up.
  InvokeRepeating(&MenuHAndler::AssignCoins, kCoinLabelDelay, kCoinLabelRefresh);
}

void MenuHAndler::SeedShowroomKeys() {
  if (!kb::Prefs::HasKey(GameEnums::vehicleBought)) kb::Prefs::SetString(GameEnums::vehicleBought, kFirstCarOnly);
  SeedInt(GameEnums::TotalCoinsEarned, 0);
  SeedInt(GameEnums::ShareToUnlock_2ndCarPrefs, 0);
  SeedInt(GameEnums::ShareToUnlock_4thCarPrefs, 0);
  for (const std::string* flag : {&GameEnums::WatchVideo_3Prefs, &GameEnums::WatchVideo_5Prefs,
                                  &GameEnums::WatchVideo_7Prefs, &GameEnums::WatchVideo_9Prefs,
                                  &GameEnums::WatchVideo_13Prefs})
    SeedInt(*flag, 0);
  // The first unlock asks for five videos, like the second, not three.
  SeedInt(GameEnums::Watch3VideosCount, 5);
  SeedInt(GameEnums::Watch5VideosCount, 5);
  SeedInt(GameEnums::Watch7VideosCount, 7);
  SeedInt(GameEnums::Watch9VideosCount, 9);
  SeedInt(GameEnums::Watch13VideosCount, 13);
}

void MenuHAndler::UpdateCoins(int amount) {
  kb::Prefs::SetInt(GameEnums::TotalCoinsEarned, kb::Prefs::GetInt(GameEnums::TotalCoinsEarned) + amount);
}

void MenuHAndler::AssignCoins() {
  if (!coinsText) return;
  // The store is read again only after something was written to it.
  if (shownCoins_ >= 0 && kb::Prefs::Writes() == readAtWrites_) return;
  readAtWrites_ = kb::Prefs::Writes();
  const int coins = kb::Prefs::GetInt(GameEnums::TotalCoinsEarned);
  if (coins == shownCoins_) return;
  shownCoins_ = coins;
  coinsText->text = std::to_string(coins);
}

void MenuHAndler::Onbuttonclick(std::string btnName) {
  switch (StaticVAriables::mMenuState) {
    case eMENU_STATE::Menu:
      if (btnName == "Play") {
        StaticVAriables::mMenuState = eMENU_STATE::CarSelection;
        OnPLayclick();
      } else if (btnName == "Settings") {
        StaticVAriables::mMenuState = eMENU_STATE::None;
        Invoke(&MenuHAndler::CloseMenupage, StaticVAriables::_FbuttonClickDelay);
        Invoke(&MenuHAndler::ShowSettingsPage, kPageSwapDelay);
      } else if (btnName == "More") {
        if (AdManager* m = Framework()) m->ShowMoreGames();
      } else if (btnName == "LeaderBoard") {
        if (AdManager* m = Framework()) m->ShowLeaderBoards();
      } else if (btnName == "Achivement") {
        if (AdManager* m = Framework()) m->ShowAchievements();
      } else if (btnName == "SignIn") {
        // No account stands behind the game; say so rather than stay silent.
        if (AdManager* m = Framework()) m->ShowToast("No sign-in needed: your progress stays on this computer");
      }
      break;
    case eMENU_STATE::Settings:
      if (btnName == "Home") {
        StaticVAriables::mMenuState = eMENU_STATE::None;
        Invoke(&MenuHAndler::OnHomeClick, kPageSwapDelay);
      } else if (btnName == "SoundOn") {
        soundButtonFunction();
        // The button's face now says what the player chose; the sound follows it until the
        // game is closed, as the in-game switch does.
        StaticVAriables::sv_bsound = sound != 0;
        kb::AudioListener::SetVolume(StaticVAriables::sv_bsound ? 1.f : 0.f);
        if (AudioManager* other = AudioManager::staticscript_audio.get()) other->checkButtonshow();
      } else if (btnName == "More") {
        // The settings page's MORE GAMES is the menu page's.
        if (AdManager* m = Framework()) m->ShowMoreGames();
      }
      break;
    default: break;
  }
}

void MenuHAndler::OnPLayclick() {
  StaticVAriables::_SceneToLoad = "CarSelection";
  kb::SceneManager::LoadScene("LoadingScene");
}

void MenuHAndler::CloseMenupage() { HidePage(_goMenuPage); }

void MenuHAndler::ShowSettingsPage() {
  StaticVAriables::mMenuState = eMENU_STATE::None;
  ShowPage(_goSettings, eMENU_STATE::Settings);
  ShowSoundState();
  if (AdManager* m = Framework()) m->RunActions(AdManager::PageType::Settings, 1, 0);
}

void MenuHAndler::OnHomeClick() {
  CloseSettingsPage();
  Invoke(&MenuHAndler::ShowMenupage, kBackToMenuDelay);
}

void MenuHAndler::CloseSettingsPage() { HidePage(_goSettings); }

void MenuHAndler::ShowMenupage() {
  ShowPage(_goMenuPage, eMENU_STATE::Menu);
  // Back on the menu page: its banner and promotion rules apply again.
  if (AdManager* m = Framework()) m->RunActions(AdManager::PageType::Menu, 1, 0);
}

void MenuHAndler::soundButtonFunction() {
  sound = sound != 0 ? 0 : 1;
  if (_goSoundOn && static_cast<size_t>(sound) < Soundbuttons.size()) _goSoundOn->sprite = Soundbuttons[sound];
}

// The face shows the sound as it is whenever the page opens, so a player who opens the page
// twice never sees "off" while the music plays.
void MenuHAndler::ShowSoundState() {
  sound = StaticVAriables::sv_bsound ? 0 : 1;
  soundButtonFunction();
}

void MenuHAndler::OnPrivacyClick() {
  if (AdManager* m = Framework()) m->PrivayPolicyClick();
}

void MenuHAndler::ShareBtnClicked() { kb::Log::Debug("menu: share pressed"); }
void MenuHAndler::OnLeaderBoardClick() { kb::Log::Debug("menu: leaderboard pressed"); }
void MenuHAndler::OnAchivementClick() { kb::Log::Debug("menu: achievements pressed"); }
void MenuHAndler::OnsignInClick() { kb::Log::Debug("menu: sign-in pressed"); }

void MenuHAndler::ShowPage(kb::GameObject* page, eMENU_STATE nextState) {
  if (!page) return;
  page->SetActive(true);
  if (auto* effect = page->GetComponent<MenuPopupAnimationEffect>())
    effect->OnEntryAnimation(nextState);
  else
    StaticVAriables::mMenuState = nextState;
}

void MenuHAndler::HidePage(kb::GameObject* page) {
  if (!page) return;
  if (auto* effect = page->GetComponent<MenuPopupAnimationEffect>())
    effect->OnExitAnimation();
  else
    page->SetActive(false);
}

KB_REGISTER_COMPONENT(MenuHAndler) {
  r.Field("coinsText", &MenuHAndler::coinsText)
      .Field("_goMenuPage", &MenuHAndler::_goMenuPage)
      .Field("_goSettings", &MenuHAndler::_goSettings)
      .Field("_goSoundOn", &MenuHAndler::_goSoundOn)
      .Field("Soundbuttons", &MenuHAndler::Soundbuttons)
      .Field("sound", &MenuHAndler::sound)
      .Operation("Onbuttonclick", &MenuHAndler::Onbuttonclick)
      .Operation("OnPrivacyClick", &MenuHAndler::OnPrivacyClick)
      .Operation("ShareBtnClicked", &MenuHAndler::ShareBtnClicked)
      .Operation("OnLeaderBoardClick", &MenuHAndler::OnLeaderBoardClick)
      .Operation("OnAchivementClick", &MenuHAndler::OnAchivementClick)
      .Operation("OnsignInClick", &MenuHAndler::OnsignInClick)
      .Operation("AssignCoins", &MenuHAndler::AssignCoins)
      .Operation("CloseMenupage", &MenuHAndler::CloseMenupage)
      .Operation("ShowSettingsPage", &MenuHAndler::ShowSettingsPage)
      .Operation("OnHomeClick", &MenuHAndler::OnHomeClick)
      .Operation("ShowMenupage", &MenuHAndler::ShowMenupage)
      .Operation("OnPLayclick", &MenuHAndler::OnPLayclick)
      .Operation("CloseSettingsPage", &MenuHAndler::CloseSettingsPage)
      .Operation("soundButtonFunction", &MenuHAndler::soundButtonFunction)
      .Operation("UpdateCoins", &MenuHAndler::UpdateCoins);
}
