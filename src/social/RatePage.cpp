#include "social/RatePage.h"

#include <algorithm>

#include "effects/PopupSlide.h"
#include "platform/core/GameObject.h"
#include "platform/net/OpenLink.h"
#include "platform/scenefile/Registry.h"
#include "platform/storage/Prefs.h"
#include "social/StoreLinks.h"

namespace {

constexpr int kStoreRatingStars = 4;  // from this many stars on the player is sent to the store

void Show(kb::GameObject* g, bool on) {
  if (g) g->SetActive(on);
}

}  // namespace

int RateSuccessListeners::Add(Listener listener) {
  listeners_.emplace_back(next_, std::move(listener));
  return next_++;
}

void RateSuccessListeners::Remove(int token) {
  std::erase_if(listeners_, [token](auto& entry) { return entry.first == token; });
}

void RateSuccessListeners::Invoke() {
  // A copy: a told button may go inactive and leave the list on the way.
  auto listeners = listeners_;
  for (auto& [token, listener] : listeners)
    if (listener) listener();
}

void RatePage::Awake() {
  instance = this;
  gameObject()->SetActive(false);
}

void RatePage::Open() {
  gameObject()->SetActive(true);
  for (kb::GameObject* star : FillStars) Show(star, false);
  Show(RateBtn, false);
  Show(ThankYouBtn, false);
  PopupSlide::SlideIn(PopUp);
}

void RatePage::StarClick(int StarCount) {
  Show(RateBtn, false);
  Show(ThankYouBtn, false);
  // Stars past the choice stay as they were: a lower second choice leaves the higher lit.
  const int lit = std::clamp(StarCount, 0, static_cast<int>(FillStars.size()));
  for (int i = 0; i < lit; ++i) Show(FillStars[static_cast<size_t>(i)], true);
  Show(StarCount >= kStoreRatingStars ? RateBtn : ThankYouBtn, true);
}

void RatePage::RateClick() {
  kb::Prefs::SetString("IsRated", "true");
  kb::OpenLink(StoreLinks::RatingLink());
  RateSuccessCallBack.Invoke();
  Close();
}

void RatePage::ThankYouClick() {
  kb::Prefs::SetString("IsRated", "true");
  RateSuccessCallBack.Invoke();
  Close();
}

void RatePage::Close() { gameObject()->SetActive(false); }

KB_REGISTER_COMPONENT(RatePage) {
  r.Field("PopUp", &RatePage::PopUp)
      .Field("FillStars", &RatePage::FillStars)
      .Field("RateBtn", &RatePage::RateBtn)
      .Field("ThankYouBtn", &RatePage::ThankYouBtn)
      .Operation("Open", &RatePage::Open)
      .Operation("StarClick", &RatePage::StarClick)
      .Operation("RateClick", &RatePage::RateClick)
      .Operation("ThankYouClick", &RatePage::ThankYouClick)
      .Operation("Close", &RatePage::Close);
}
