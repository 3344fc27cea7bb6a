#pragma once
// The value-tween library: move, move-from, scale, scale-from, rotate and value tweens on
// objects, with duration, delay, easing, loops, local or world space, scaled or real time,
// and completion or update callbacks. Start one, then configure it:
//
//   Tween::ScaleFrom(go, {0, 0, 1}, 0.5f).SetDelay(0.2f).SetEase(Ease::Spring);
//   Tween::Value(go, 0, 1, 0.5f, [img](float a) { img->SetAlpha(a); });
//
// A tween takes its start value when its delay has passed (so chained tweens on one
// object follow each other); the *From kinds put the object at the given value at once
// and tween it back to where it was. Tweens run after the frame's routines, and die with
// their object.

#include <cstdint>
#include <functional>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace kb {

enum class Ease {
  Linear,
  Spring,  // overshoots a little and settles
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  OutBack, OutBounce, OutElastic,
};
// Easing of a tween that does not set one.
constexpr Ease kDefaultEase = Ease::OutQuad;
// Eased progress for t in [0, 1]; every curve maps 0 to 0 and 1 to 1.
float Evaluate(Ease ease, float t);

enum class LoopKind { None, Clamp, PingPong };

class TweenRef {
 public:
  TweenRef() = default;
  explicit TweenRef(std::uint64_t id) : id_(id) {}
  std::uint64_t id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }

  TweenRef& SetDelay(float seconds);
  TweenRef& SetEase(Ease ease);
  // Loops forever with count < 0; a ping-pong counts each way as one loop.
  TweenRef& SetLoop(LoopKind kind, int count = -1);
  TweenRef& SetIgnoreTimeScale(bool realTime = true);
  // Duration from a speed instead: units (or degrees) per second over the tween's distance.
  TweenRef& SetSpeed(float unitsPerSecond);
  TweenRef& SetOnComplete(std::function<void()> done);
  TweenRef& SetOnUpdate(std::function<void(float value)> update);  // value tweens: the value; others: eased progress

  bool running() const;
  void Cancel();

 private:
  std::uint64_t id_ = 0;
};

class Tween {
 public:
  static TweenRef Move(GameObject* g, Vector3 to, float time, Space space = Space::World);
  static TweenRef MoveLocal(GameObject* g, Vector3 to, float time) { return Move(g, to, time, Space::Self); }
  static TweenRef MoveFrom(GameObject* g, Vector3 from, float time, Space space = Space::World);
  // One coordinate only (axis 0 = x, 1 = y, 2 = z); the others stay where they are.
  static TweenRef MoveAxis(GameObject* g, int axis, float to, float time, Space space = Space::World);
  static TweenRef MoveAxisFrom(GameObject* g, int axis, float from, float time, Space space = Space::World);
  static TweenRef Scale(GameObject* g, Vector3 to, float time);
  static TweenRef ScaleFrom(GameObject* g, Vector3 from, float time);
  // Local Euler angles to the target (degrees, shortest way per axis).
  static TweenRef Rotate(GameObject* g, Vector3 eulerTo, float time);
  // Turn by `degrees` about a local axis.
  static TweenRef RotateAround(GameObject* g, Vector3 axis, float degrees, float time);
  // A number from `from` to `to`, handed to `update` each frame; owned by `owner`.
  static TweenRef Value(GameObject* owner, float from, float to, float time, std::function<void(float)> update);

  // Stops and discards every tween attached to the object (no completion callbacks).
  static void Cancel(GameObject* g);
  static bool IsTweening(GameObject* g);
  static int RunningCount();
};

}  // namespace kb
