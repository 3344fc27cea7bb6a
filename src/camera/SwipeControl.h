#pragma once
// Horizontal paging by swipe: drags across a screen rectangle move a continuous page
// position (`smoothValue`) with the finger; on release it glides to a whole page
// (`currentValue`, 0..`maxValue`), carried on by a flick. A tap on the left or right half
// of the area steps one page. The pointer is the mouse, or the first finger on a touch screen.
// Screen coordinates here have y downward, as the area is given.

#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Math.h"

// A screen rectangle: x, y of its top-left corner (y downward), width and height.
struct SwipeRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(kb::Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  bool IsZero() const { return x == 0 && y == 0 && width == 0 && height == 0; }
  bool operator==(const SwipeRect&) const = default;
};

// Row-major 4x4 transform (m[row * 4 + column]) acting on column vectors.
struct SwipeMatrix {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  static SwipeMatrix Identity() { return {}; }
  bool IsZero() const;
  // The inverse; a singular matrix has none and gives the identity.
  SwipeMatrix Inverse() const;
  kb::Vector3 MultiplyPoint(kb::Vector3 p) const;
  bool operator==(const SwipeMatrix&) const = default;
};

class SwipeControl : public kb::Component {
 public:
  static inline kb::Slot<SwipeControl> mee;

  bool controlEnabled = true;
  bool allowInput = true;
  bool clickEdgeToSwitch = true;
  bool skipAutoSetup = false;
  float partWidth = 0;
  float partFactor = 1;
  int startValue = 0;
  int currentValue = 0;
  int maxValue = 0;
  SwipeRect mouseRect;
  SwipeRect leftEdgeRectForClickSwitch;
  SwipeRect rightEdgeRectForClickSwitch;
  SwipeMatrix matrix;
  bool touched = false;
  int mouseStartArea = 0;
  float smoothValue = 0;
  float smoothStartPos = 0;
  std::array<float, 5> prevSmoothValue{};
  float xVelocity = 0;
  float maxSpeed = 20;
  float realtimeStamp = 0;
  kb::Vector3 mStartPos;
  kb::Vector3 pos;
  kb::Vector3 tPos;
  bool debug = false;

  static constexpr float smoothDragOffset = 0.2f;

  void Setup();
  void SetMouseRect(SwipeRect myRect);
  void SetEdgeRects(SwipeRect leftRect, SwipeRect rightRect);
  void CalculateEdgeRectsFromMouseRect();
  void CalculateEdgeRectsFromMouseRect(SwipeRect myRect);
  static float GetAvgValue(const std::array<float, 5>& arr);
  static void FillArrayWithValue(std::array<float, 5>& arr, float val);

  // What the debug overlay shows next to the finger.
  std::string DebugLabel() const;
  // The overlay's object while `debug` is set (a canvas of its own above the page's); nullptr
  // when none is shown.
  kb::GameObject* DebugOverlay() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  kb::Routine StartRoutine();
  void StepControl();
  void DrawDebug();
  void HideDebug();
  std::string debugName_;
  bool debugShown_ = false;
};

namespace kb {
// Critically damped spring step towards `target` with a speed limit (pages per second here).
float SmoothDampLimited(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
}  // namespace kb
