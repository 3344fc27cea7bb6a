#pragma once
// The rating page: the player picks one to five stars; four or five lead to the game's page
// in the store, fewer to a plain thank-you. Either way the game counts as rated ("IsRated")
// and is not asked again. Lives with the framework root, hidden until opened.

#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"

// Parameterless listeners told once the player has rated; a listener may remove itself
// (or others) while being told.
class RateSuccessListeners {
 public:
  using Listener = std::function<void()>;
  // A token for Remove.
  int Add(Listener listener);
  void Remove(int token);
  void Invoke();
  size_t size() const { return listeners_.size(); }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int next_ = 1;
};

class RatePage : public kb::Component {
 public:
  static inline kb::Slot<RatePage> instance;
  static inline RateSuccessListeners RateSuccessCallBack;

  kb::GameObject* PopUp = nullptr;
  std::vector<kb::GameObject*> FillStars;  // first star first
  kb::GameObject* RateBtn = nullptr;
  kb::GameObject* ThankYouBtn = nullptr;

  void Open();
  void StarClick(int StarCount);
  void RateClick();
  void ThankYouClick();
  void Close();

 protected:
  void Awake() override;

 private:
  void MarkRated();
};
