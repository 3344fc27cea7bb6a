#pragma once
// Engine-wide services (input, physics, tweens, UI, audio, rendering, downloads) plug into
// the frame loop here, so the core never depends on them.

#include "platform/core/Object.h"

namespace kb {

enum class FramePhase {
  FrameStart,   // after the scene swap, before input
  Input,        // input backends, then pointer dispatch to the UI
  AfterUpdate,  // after timed calls and routines: tweens
  LateFrame,    // after LateUpdate
  Render,
  FrameEnd,     // after deferred destruction
};

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void OnPhase(FramePhase) {}
  // One physics step of fixed length, after the components' FixedUpdate.
  virtual void OnFixedStep(float) {}
  virtual void OnObjectDestroyed(GameObject*) {}
  virtual void OnComponentDestroyed(Component*) {}
};

}  // namespace kb
