/*
 * Toggles the exit popup with the back key and freezes game time while it is open. Update chooses
 * between OpenPopup and ClosePopup by isNativeExitOpened, and both begin from HideVariants so that
 * no earlier variant stays visible. The two also share IsTimeScalezeroAlready, which carries the
 * time state found at opening over to closing. The promotion picture is put in place separately by
 * SetExitAdTexture.
 */
#include "adframework/ExitPopUp.h"

#include "adframework/AdManager.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/net/OpenLink.h"
#include "platform/scenefile/Registry.h"
#include "platform/ui/Image.h"
#include "state/StaticVAriables.h"

void ExitPopUp::Awake() {
  instance = this;
  HideVariants();
  IsTimeScalezeroAlready = false;
}

void ExitPopUp::Update() {
  if (!kb::Input::BackKeyDown()) return;
  // During a drive the back key pauses the level (the HUD takes it); the exit popup is one more
  // press away, from the pause panel.
  if (StaticVAriables::mGameState == eGAME_STATE::GamePlay) return;
  if (isNativeExitOpened)
    ClosePopup();
  else
    OpenPopup();
}

void ExitPopUp::HideVariants() {
  // Each reference may be null, as a scene need not supply every variant.
  for (kb::GameObject* variant : {PopUp_Ad_Landscape, PopUp_Ad_Portrait, PopUp_NoAd, MoreGamesTile})
    if (variant) variant->SetActive(false);
}

void ExitPopUp::OpenPopup() {
  // Also switches the tile off, so that activating it below is a real change from off to on.
  HideVariants();
  AdManager* manager = AdManager::instance.get();
  // The fallback has no visible effect, since without a manager the plain variant is chosen.
  bool landscape = manager ? manager->b_IslandScape : true;
  if (manager && !manager->ExitAdTexture.empty()) {
    if (kb::GameObject* variant = landscape ? PopUp_Ad_Landscape : PopUp_Ad_Portrait) variant->SetActive(true);
  } else if (PopUp_NoAd) {
    PopUp_NoAd->SetActive(true);
    PopUp_NoAd->transform().SetLocalPosition({0, 0, 0});
  }
  // Each opening brings the tile anew, so it moves on to the next game.
  if (MoreGamesTile) MoreGamesTile->SetActive(true);
  isNativeExitOpened = true;
  // A game already stopped (paused) must stay stopped when the popup goes away again.
  if (kb::Time::timeScale() == 0)
    IsTimeScalezeroAlready = true;
  else
    kb::Time::SetTimeScale(0);
}

void ExitPopUp::ClosePopup() {
  HideVariants();
  isNativeExitOpened = false;
  // Opened at scale 1, the flag is false and time returns to 1; opened from a pause at 0, the flag
  // is true and the scale stays 0.
  if (!IsTimeScalezeroAlready) kb::Time::SetTimeScale(1);
  // Cleared for the next opening, which only ever sets it.
  IsTimeScalezeroAlready = false;
}

void ExitPopUp::NoClick() { ClosePopup(); }

void ExitPopUp::YesClick() { kb::Application::Quit(); }

void ExitPopUp::SetExitAdTexture() {
  AdManager* manager = AdManager::instance.get();
  // Unless IsAdsOn is exactly 1, the image keeps the sprite it had.
  if (!manager || manager->M_Ad_Configs.IsAdsOn != 1) return;
  kb::Image* picture = manager->b_IslandScape ? ExitAdImg_L : ExitAdImg_P;
  if (picture) picture->sprite = manager->ExitAdTexture;
}

void ExitPopUp::ExitAdClick() {
  AdManager* manager = AdManager::instance.get();
  // Without a link the tap does nothing, and the popup stays open either way.
  if (manager && !manager->M_Ad_Configs.ExitAdLinkTo.empty()) kb::OpenLink(manager->M_Ad_Configs.ExitAdLinkTo);
}

KB_REGISTER_COMPONENT(ExitPopUp) {
  r.Field("PopUp_Ad_Landscape", &ExitPopUp::PopUp_Ad_Landscape)
      .Field("PopUp_Ad_Portrait", &ExitPopUp::PopUp_Ad_Portrait)
      .Field("PopUp_NoAd", &ExitPopUp::PopUp_NoAd)
      .Field("isNativeExitOpened", &ExitPopUp::isNativeExitOpened)
      .Field("MoreGamesTile", &ExitPopUp::MoreGamesTile)
      .Field("ExitAdImg_L", &ExitPopUp::ExitAdImg_L)
      .Field("ExitAdImg_P", &ExitPopUp::ExitAdImg_P)
      .Field("IsTimeScalezeroAlready", &ExitPopUp::IsTimeScalezeroAlready)
      .Operation("NoClick", &ExitPopUp::NoClick)
      .Operation("YesClick", &ExitPopUp::YesClick)
      .Operation("ExitAdClick", &ExitPopUp::ExitAdClick);
}
