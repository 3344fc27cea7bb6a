#pragma once
// The main menu: the menu page and the settings page, each obeying its buttons only while the
// menu state names it (so presses during a page change fall on None and are dropped), the
// coin label, and the first values the showroom reads on a fresh installation.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"
#include "state/GameEnums.h"

namespace kb {
class Image;
class Text;
}  // namespace kb

class MenuHAndler : public kb::Component {
 public:
  static inline kb::Slot<MenuHAndler> Instance;

  kb::Text* coinsText = nullptr;
  kb::GameObject* _goMenuPage = nullptr;
  kb::GameObject* _goSettings = nullptr;
  kb::Image* _goSoundOn = nullptr;
  // Sprite names: entry 0 shows the sound off, entry 1 on.
  std::vector<std::string> Soundbuttons;
  int sound = 0;

  void Onbuttonclick(std::string btnName);
  void OnPrivacyClick();
  void ShareBtnClicked();
  void OnLeaderBoardClick();
  void OnAchivementClick();
  void OnsignInClick();

  void AssignCoins();
  void CloseMenupage();
  void ShowSettingsPage();
  void OnHomeClick();
  void ShowMenupage();
  void OnPLayclick();
  void CloseSettingsPage();
  void soundButtonFunction();

  static void UpdateCoins(int amount);
  // The stored settings the showroom expects, each written only where it is absent.
  static void SeedShowroomKeys();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void ShowSoundState();
  static void ShowPage(kb::GameObject* page, eMENU_STATE nextState);
  static void HidePage(kb::GameObject* page);

  int shownCoins_ = -1;
  unsigned long readAtWrites_ = 0;
};
