#pragma once
// The tween list behind TweenSystem. Tweens stay in creation order (so ids are sorted and
// a TweenRef is found by binary search); a cancelled or finished tween is only marked
// dead while the list is being walked and is swept out afterwards, so callbacks may start
// and cancel tweens, their own included, in the middle of a frame.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/tween/TweenState.h"
#include "platform/tween/TweenSystem.h"

namespace kb {

struct TweenSystem::Impl {
  TweenState& Add(TweenKind kind, GameObject* target);
  // A live tween by id; nullptr once it has finished, been cancelled or lost its object.
  TweenState* Find(std::uint64_t id);
  void Kill(TweenState& tween);
  void KillAllOf(const GameObject* g);
  void Forget(const GameObject* g);
  bool IsTweening(const GameObject* g) const;
  int LiveCount() const;
  void Advance(double scaledNow, double unscaledNow);

 private:
  void SweepUnlessWalking();

  std::vector<std::unique_ptr<TweenState>> tweens_;
  std::uint64_t nextId_ = 1;
  bool walking_ = false;
};

}  // namespace kb
