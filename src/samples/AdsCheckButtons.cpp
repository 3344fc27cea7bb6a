/*
 * Forwards button presses to the framework manager, one call per button, and does nothing when
 * there is no manager. The rewarded video alone brings an answer back, shown as a toast.
 */
#include "samples/AdsCheckButtons.h"

#include "adframework/AdManager.h"
#include "platform/scenefile/Registry.h"

namespace {
// Looked up at each use, so no pointer is kept between presses.
AdManager* Manager() { return AdManager::instance.get(); }
}  // namespace

void AdsCheckButtons::RequestAd() {
  if (Manager()) Manager()->RequestAd();
}
void AdsCheckButtons::ShowAd() {
  if (Manager()) Manager()->ShowAd();
}
void AdsCheckButtons::RequestRewardVideo() {
  if (Manager()) Manager()->RequestRewardVideo();
}
void AdsCheckButtons::ShowRewardVideo() {
  if (!Manager()) return;
  Manager()->ShowRewardVideoWithCallback([](bool rewarded) {
    // The manager is looked up again because this runs later, when the video's result arrives.
    if (AdManager::instance) AdManager::instance->ShowToast(rewarded ? "Video rewarded" : "Video not rewarded");
  });
}
void AdsCheckButtons::RequestBanner() {
  if (Manager()) Manager()->Request_Banner_Ad();
}
void AdsCheckButtons::HideBanner() {
  if (Manager()) Manager()->hideBannerAd();
}

KB_REGISTER_COMPONENT(AdsCheckButtons) {
  r.Operation("RequestAd", &AdsCheckButtons::RequestAd)
      .Operation("ShowAd", &AdsCheckButtons::ShowAd)
      .Operation("RequestRewardVideo", &AdsCheckButtons::RequestRewardVideo)
      .Operation("ShowRewardVideo", &AdsCheckButtons::ShowRewardVideo)
      .Operation("RequestBanner", &AdsCheckButtons::RequestBanner)
      .Operation("HideBanner", &AdsCheckButtons::HideBanner);
}
