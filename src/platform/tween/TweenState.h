#pragma once
// One running tween: what it drives, its two ends, its clock and its callbacks. The
// system owns these; game code only ever holds a TweenRef (an id), so a finished or
// cancelled tween can be freed without leaving anything dangling.

#include <cstdint>
#include <functional>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

namespace kb {

enum class TweenKind { Move, MoveAxis, Scale, Rotate, RotateAround, Value };

class TweenState {
 public:
  // `createdScaled` and `createdUnscaled` are the engine clocks at the call: the tween
  // measures its progress against them, so it lasts exactly its time in clock seconds
  // whatever phase of the frame started it.
  TweenState(std::uint64_t id, TweenKind kind, GameObject* target, double createdScaled, double createdUnscaled);

  std::uint64_t id() const { return id_; }
  GameObject* target() const { return target_; }
  bool dead() const { return dead_; }
  // Stops it for good; no callback runs after this.
  void Kill() { dead_ = true; }
  // Its object is gone: never touch it again.
  void Forget() {
    target_ = nullptr;
    dead_ = true;
  }

  // Set up by the starters before the first frame.
  Space space = Space::World;
  int axis = 0;
  Vector3 from{}, to{};
  bool endsKnownAtCall = false;  // *From and value tweens: both ends fixed at the call
  Vector3 turnAxis = Vector3::Up();
  float time = 0;
  float delay = 0;
  float speed = 0;  // > 0: time follows from the distance when the tween starts
  Ease ease = kDefaultEase;
  LoopKind loop = LoopKind::None;
  int loopCount = -1;
  bool realTime = false;
  std::function<void()> onComplete;
  std::function<void(float)> onUpdate;
  std::function<void(float)> valueUpdate;

  // One frame at the engine clocks `scaledNow` / `unscaledNow`.
  void Advance(double scaledNow, double unscaledNow);

 private:
  void Begin();
  float Distance() const;
  int Legs() const;  // < 0: endless
  void ShowLeg(double legProgress, bool forward);
  void Finish(int legs);
  Vector3 Read() const;
  void Write(Vector3 value);
  void Report(Vector3 value, float easedProgress);

  std::uint64_t id_;
  TweenKind kind_;
  GameObject* target_;
  double createdScaled_, createdUnscaled_;
  bool begun_ = false;
  bool dead_ = false;
  Vector3 span_{};                            // to - from, per axis the short way for rotations
  Quaternion turnBase_ = Quaternion::Identity();  // RotateAround: the rotation it turns from
};

}  // namespace kb
