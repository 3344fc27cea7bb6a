/*
 * Trades a watched video for a random coin gift. Open shows the box and begins the offer; a
 * rewarded video leads to OpenGift, which closes the box and hands the chosen amount to the
 * coins-added popup. No coins are credited here: the balance changes only when the player claims
 * in that popup.
 */
#include "rewards/GiftBoxPopUp.h"

#include <vector>

#include "adframework/AdManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scenefile/Registry.h"
#include "rewards/CoinsAddedPopUp.h"
#include "rewards/PopupMotion.h"

namespace {
constexpr float kNoThanksDelay = 1.5f;
}  // namespace

void GiftBoxPopUp::Awake() {
  instance = this;
  gameObject()->SetActive(false);
}

void GiftBoxPopUp::Open() {
  gameObject()->SetActive(true);
  PopupMotion::SlideIn(PopUp, kb::Vector3::Zero(), {0, 1000, 0});
  PopupMotion::GrowIn(NoThanksBtn, kNoThanksDelay);
  offer_.Begin();
}

// Nothing happens without a watched video: the box stays for the player to decline.
void GiftBoxPopUp::ContinueBtnClick() {
  if (!offer_.open()) return;
  offer_.AskForVideo([this](bool rewarded) {
    if (rewarded) OpenGift();
  });
}

void GiftBoxPopUp::OpenGift() {
  // The box goes before the gift is looked up, so it is closed even when the checks below find
  // nothing to give.
  Close();
  const std::vector<int>* amounts = AdManager::instance ? &AdManager::instance->M_Ad_Configs.GiftBoxCoinsList : nullptr;
  if (!amounts || amounts->empty()) {
    kb::Log::Warning("GiftBoxPopUp: the configuration lists no gift amounts; nothing to give");
    return;
  }
  // The pick is used directly as an index, so the upper bound has to be exclusive: a list of 3
  // amounts needs 0, 1 or 2.
  const int pick = kb::Random::Range(0, static_cast<int>(amounts->size()));
  if (CoinsAddedPopUp::instance)
    CoinsAddedPopUp::instance->Open((*amounts)[static_cast<size_t>(pick)], AdManagerTypes::RewardDescType::Gift);
  else
    kb::Log::Warning("GiftBoxPopUp: no coins-added popup in the running game");
}

void GiftBoxPopUp::NoThanksBtnClick() { Close(); }

void GiftBoxPopUp::Close() {
  // Declining and opening the gift both pass through here, so neither leaves the offer open behind
  // a hidden box.
  offer_.End();
  gameObject()->SetActive(false);
}

KB_REGISTER_COMPONENT(GiftBoxPopUp) {
  r.Field("PopUp", &GiftBoxPopUp::PopUp)
      .Field("ContinueBtn", &GiftBoxPopUp::ContinueBtn)
      .Field("NoThanksBtn", &GiftBoxPopUp::NoThanksBtn)
      .Operation("Open", &GiftBoxPopUp::Open)
      .Operation("ContinueBtnClick", &GiftBoxPopUp::ContinueBtnClick)
      .Operation("NoThanksBtnClick", &GiftBoxPopUp::NoThanksBtnClick)
      .Operation("Close", &GiftBoxPopUp::Close);
}
