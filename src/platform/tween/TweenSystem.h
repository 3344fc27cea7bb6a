#pragma once
// Runs the tweens of the engine once per frame, after the routines.

#include <memory>

#include "platform/core/EngineSystem.h"

namespace kb {

class TweenSystem : public EngineSystem {
 public:
  TweenSystem();
  ~TweenSystem() override;
  static TweenSystem* Current();

  void OnPhase(FramePhase phase) override;
  void OnObjectDestroyed(GameObject* g) override;

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace kb
