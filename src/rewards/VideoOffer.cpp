/*
 * Lets a video's result through only while the offer it was asked for is still current. The
 * callback keeps a weak pointer, which expires with the owner, and the serial, which exposes an
 * offer closed and begun again.
 */
#include "rewards/VideoOffer.h"

#include "adframework/AdManager.h"
#include "platform/core/Log.h"

void VideoOffer::Begin() {
  ++state_->serial;
  state_->open = true;
}

void VideoOffer::End() { state_->open = false; }

void VideoOffer::AskForVideo(std::function<void(bool rewarded)> settle) {
  if (!AdManager::instance) {
    kb::Log::Warning("reward video asked for without a framework manager");
    return;
  }
  std::weak_ptr<State> offer = state_;
  const unsigned serial = state_->serial;
  AdManager::instance->ShowRewardVideoWithCallback([offer, serial, settle = std::move(settle)](bool rewarded) {
    std::shared_ptr<State> state = offer.lock();
    if (!state || !state->open || state->serial != serial) {
      kb::Log::Info("a reward video finished after its offer was over; nothing paid");
      return;
    }
    settle(rewarded);
  });
}
