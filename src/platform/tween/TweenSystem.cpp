/*
 * Drives the tweens from the engine's phase callback, handing both clocks to the list in
 * AfterUpdate. Add stamps new tweens from the same clocks, so elapsed time is a plain difference.
 * Outside that walk, cancelling a tween or losing its object frees it immediately, so a reference
 * from Add or Find must not be held across such calls.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/tween/TweenSystemImpl.h"

namespace kb {

TweenSystem::TweenSystem() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
TweenSystem::~TweenSystem() = default;

TweenSystem* TweenSystem::Current() {
  Engine* engine = Engine::Current();
  return engine ? engine->GetSystem<TweenSystem>() : nullptr;
}

void TweenSystem::OnPhase(FramePhase phase) {
  if (phase != FramePhase::AfterUpdate) return;
  const Clock& clock = Engine::Get().clock();
  impl_->Advance(clock.time, clock.unscaledTime);
}

void TweenSystem::OnObjectDestroyed(GameObject* g) { impl_->Forget(g); }

// --- the list ---------------------------------------------------------------------------

TweenState& TweenSystem::Impl::Add(TweenKind kind, GameObject* target) {
  const Clock& clock = Engine::Get().clock();
  tweens_.push_back(std::make_unique<TweenState>(nextId_++, kind, target, clock.time, clock.unscaledTime));
  return *tweens_.back();
}

TweenState* TweenSystem::Impl::Find(std::uint64_t id) {
  // The search stops at the first id not below the wanted one, so the id is compared again: among
  // 3, 5 and 8, looking for 4 stops at 5. Dead tweens can still be listed during a walk and count
  // as not found.
  auto it = std::lower_bound(tweens_.begin(), tweens_.end(), id,
                             [](const std::unique_ptr<TweenState>& t, std::uint64_t key) { return t->id() < key; });
  if (it == tweens_.end() || (*it)->id() != id || (*it)->dead()) return nullptr;
  return it->get();
}

void TweenSystem::Impl::Kill(TweenState& tween) {
  tween.Kill();
  SweepUnlessWalking();
}

void TweenSystem::Impl::KillAllOf(const GameObject* g) {
  // A null object would match each value tween without an owner and stop them all.
  if (!g) return;
  for (auto& t : tweens_)
    if (t->target() == g) t->Kill();
  SweepUnlessWalking();
}

// Clears the target pointer as well, even on tweens already dead but not yet swept.
void TweenSystem::Impl::Forget(const GameObject* g) {
  for (auto& t : tweens_)
    if (t->target() == g) t->Forget();
  SweepUnlessWalking();
}

bool TweenSystem::Impl::IsTweening(const GameObject* g) const {
  return g && std::any_of(tweens_.begin(), tweens_.end(),
                          [g](const auto& t) { return !t->dead() && t->target() == g; });
}

int TweenSystem::Impl::LiveCount() const {
  return int(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->dead(); }));
}

void TweenSystem::Impl::Advance(double scaledNow, double unscaledNow) {
  // Tweens started by a callback wait for the next frame: a chain of instant tweens
  // cannot spin here forever.
  const size_t count = tweens_.size();
  // While this is set nothing is erased, so the indexes below count stay valid. A tween killed by
  // an earlier callback is still visited, but its Advance returns at once.
  walking_ = true;
  for (size_t i = 0; i < count; ++i) {
    TweenState* t = tweens_[i].get();  // the vector may grow under us; the tween itself stays put
    t->Advance(scaledNow, unscaledNow);
  }
  walking_ = false;
  SweepUnlessWalking();
}

void TweenSystem::Impl::SweepUnlessWalking() {
  if (walking_) return;
  // Erasing keeps the survivors in order, which the binary search in Find depends on.
  std::erase_if(tweens_, [](const auto& t) { return t->dead(); });
}

}  // namespace kb
