/*
 * Keeps the rate button in step with the stored "IsRated" text: Start reads it once, and while
 * enabled the handler also listens for the rating page's success call. Both paths end in
 * SetInteractable.
 */
#include "social/RateBtnHandler.h"

#include "platform/core/GameObject.h"
#include "platform/scenefile/Registry.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "social/RatePage.h"
#include "social/SocialFrameworkPort.h"

namespace {
// How much of its colour a greyed-out button keeps.
constexpr float kGreyedShade = 0.45f;
}  // namespace

void RateBtnHandler::OnEnable() {
  // The listener captures this, so the token is kept for OnDisable to take it off the shared list
  // again.
  listener_ = RatePage::RateSuccessCallBack.Add([this] { SuccessCallBack(); });
}

void RateBtnHandler::OnDisable() {
  RatePage::RateSuccessCallBack.Remove(listener_);
  // Tokens start at 1, so 0 matches no listener.
  listener_ = 0;
}

void RateBtnHandler::Start() { SetInteractable(kb::Prefs::GetString("IsRated", "false") != "true"); }

void RateBtnHandler::RateClicked() {
  if (SocialFrameworkPort* framework = SocialFrameworkPort::Framework()) framework->ShowRatePopUp();
}

void RateBtnHandler::SuccessCallBack() { SetInteractable(false); }

void RateBtnHandler::SetInteractable(bool on) {
  kb::Button* button = gameObject()->GetComponent<kb::Button>();
  // Leaving when nothing changes also stops the shade being multiplied in twice.
  if (!button || button->interactable == on) return;
  button->interactable = on;
  // The engine draws a non-interactive button as it is; the player should see it is spent.
  if (kb::Image* image = button->targetGraphic()) {
    // Turning on undoes the greying: red 0.8 becomes 0.36, and 0.36 / 0.45 gives 0.8 back.
    const float shade = on ? 1.f / kGreyedShade : kGreyedShade;
    image->color = {image->color.r * shade, image->color.g * shade, image->color.b * shade, image->color.a};
  }
}

KB_REGISTER_COMPONENT(RateBtnHandler) {
  r.Operation("RateClicked", &RateBtnHandler::RateClicked).Operation("SuccessCallBack", &RateBtnHandler::SuccessCallBack);
}
