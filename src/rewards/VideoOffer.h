#pragma once
// One reward offer of a popup that pays more for a watched video. The framework runs a video's
// callback once, but a callback can outlive the offer it was asked for: an ad-break load that
// ends after the player took the plain amount, a video that finishes after the popup closed or
// opened again for another offer. The offer pays only while it is still the one on screen and
// not yet taken, and never twice.

#include <functional>
#include <memory>

class VideoOffer {
 public:
  // A new offer is on screen; callbacks asked for earlier offers pay nothing from now on.
  void Begin();
  // The offer was taken or left.
  void End();
  bool open() const { return state_ && state_->open; }

  // Asks the framework for a rewarded video. `settle` runs at most once, with the video's
  // result, while this offer is still open; it takes the offer (End) or leaves it open.
  // Without a framework manager nothing happens.
  void AskForVideo(std::function<void(bool rewarded)> settle);

 private:
  struct State {
    unsigned serial = 0;
    bool open = false;
  };
  // Shared with the pending callback, which holds it weakly: a popup gone with its scene
  // leaves a callback that pays nothing.
  std::shared_ptr<State> state_ = std::make_shared<State>();
};
