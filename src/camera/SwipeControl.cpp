/*
 * Turns drags and taps into a page number that is reached by gliding: currentValue is the page
 * aimed for, smoothValue the fractional position. Setup, run by the delayed StartRoutine or called
 * directly, derives partFactor, the edge areas and the matrix from the fields. While
 * controlEnabled is on, StepControl lets the pointer pull smoothValue or, with no drag, eases it
 * to currentValue through SmoothDampLimited. A release picks the new page from position and recent
 * movement. DrawDebug can overlay the drag area, and the FieldTraits let scene files hold
 * rectangles, matrices and the history array.
 */
#include "camera/SwipeControl.h"

#include <cmath>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scenefile/Registry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
constexpr float kOvershoot = 0.12f;   // how far past the first and last page a drag may pull
constexpr float kTapDistanceSq = 25;  // under 5 pixels of movement a release is a tap
constexpr float kGlideTime = 0.3f;
constexpr int kDebugSortingOrder = 30000;  // above every page
const kb::Vector2 kDebugLabelOffset{15, 60};  // right of and above the finger, in pixels
// Numbers the overlays, so that two controls in a scene do not find each other's by name.
int gNextDebugId = 1;

kb::RectTransform* AddRect(kb::GameObject* g, kb::Vector2 pivot, kb::Vector2 size) {
  auto* rect = g->AddComponent<kb::RectTransform>();
  rect->anchorMin = rect->anchorMax = {0, 0};
  rect->pivot = pivot;
  rect->sizeDelta = size;
  return rect;
}
}  // namespace

// ---- rectangles and matrices in scene files: [x, y, width, height] and 16 numbers by rows ----

namespace kb {

template <>
struct FieldTraits<SwipeRect> {
  static bool Read(FieldReader& r, SwipeRect& v) {
    if (!r.IsList() || r.ListSize() != 4) return r.Fail("a rectangle [x, y, width, height]");
    float f[4];
    for (size_t i = 0; i < 4; ++i)
      if (!r.Element(i).ReadFloat(f[i])) return false;
    // Stored only once all four numbers are read, so a bad element leaves v as it was.
    v = {f[0], f[1], f[2], f[3]};
    return true;
  }
  static std::string Text(const SwipeRect& v) {
    return "(" + FieldTraits<float>::Text(v.x) + ", " + FieldTraits<float>::Text(v.y) + ", " +
           FieldTraits<float>::Text(v.width) + ", " + FieldTraits<float>::Text(v.height) + ")";
  }
};

template <>
struct FieldTraits<SwipeMatrix> {
  static bool Read(FieldReader& r, SwipeMatrix& v) {
    if (!r.IsList() || r.ListSize() != 16) return r.Fail("a 4x4 matrix as 16 numbers, row by row");
    for (size_t i = 0; i < 16; ++i)
      if (!r.Element(i).ReadFloat(v.m[i])) return false;
    return true;
  }
  static std::string Text(const SwipeMatrix& v) {
    std::string out;
    for (size_t i = 0; i < 16; ++i) out += (i ? " " : "") + FieldTraits<float>::Text(v.m[i]);
    return out;
  }
};

template <>
struct FieldTraits<std::array<float, 5>> {
  static bool Read(FieldReader& r, std::array<float, 5>& v) {
    if (!r.IsList() || r.ListSize() != 5) return r.Fail("5 numbers");
    for (size_t i = 0; i < 5; ++i)
      if (!r.Element(i).ReadFloat(v[i])) return false;
    return true;
  }
  static std::string Text(const std::array<float, 5>& v) {
    std::string out;
    for (size_t i = 0; i < 5; ++i) out += (i ? "_" : "") + FieldTraits<float>::Text(v[i]);
    return out;
  }
};

// Moves current toward target like a critically damped spring and updates velocity for the next
// call. From 0 to 1 at rest, with smoothTime 0.3, a 0.02 s step and a high maxSpeed, the first
// call returns about 0.008 and leaves a velocity near 0.78. A zero deltaTime returns current
// unchanged.
float SmoothDampLimited(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates e to the power of minus x. It stays between 0 and 1 however long the step is, so
  // a slow frame cannot make the spring blow up.
  const float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  const float originalTarget = target;
  // Caps the distance the spring sees: a maxSpeed of 10 and a smoothTime of 0.3 limit it to 3,
  // however far the target is.
  const float maxChange = maxSpeed * smoothTime;
  change = std::clamp(change, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Never overshoot the target.
  if ((originalTarget - current > 0) == (output > originalTarget)) {
    output = originalTarget;
    velocity = deltaTime > 0 ? (output - originalTarget) / deltaTime : 0;
  }
  return output;
}

}  // namespace kb

bool SwipeMatrix::IsZero() const {
  for (float v : m)
    if (v != 0) return false;
  return true;
}

// Reduces the left half to the identity by row steps, which turns the right half into the inverse.
// A matrix that cannot be inverted gives Identity, so an all-zero one acts in StepControl as no
// mapping, even before Setup has replaced it.
SwipeMatrix SwipeMatrix::Inverse() const {
  // Gauss-Jordan with partial pivoting on [M | I].
  double a[4][8];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 8; ++c) a[r][c] = c < 4 ? m[static_cast<size_t>(r * 4 + c)] : (c - 4 == r ? 1 : 0);
  for (int col = 0; col < 4; ++col) {
    int pivot = col;
    for (int r = col + 1; r < 4; ++r)
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
    if (std::fabs(a[pivot][col]) < 1e-12) return Identity();
    if (pivot != col)
      for (int c = 0; c < 8; ++c) std::swap(a[pivot][c], a[col][c]);
    const double d = a[col][col];
    for (int c = 0; c < 8; ++c) a[col][c] /= d;
    for (int r = 0; r < 4; ++r) {
      if (r == col) continue;
      const double f = a[r][col];
      for (int c = 0; c < 8; ++c) a[r][c] -= f * a[col][c];
    }
  }
  SwipeMatrix out;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out.m[static_cast<size_t>(r * 4 + c)] = static_cast<float>(a[r][c + 4]);
  return out;
}

kb::Vector3 SwipeMatrix::MultiplyPoint(kb::Vector3 p) const {
  auto row = [&](int r) {
    const size_t i = static_cast<size_t>(r * 4);
    return m[i] * p.x + m[i + 1] * p.y + m[i + 2] * p.z + m[i + 3];
  };
  float w = row(3);
  // Dividing by a w near zero would throw the point toward infinity, so w is taken as 1.
  if (std::fabs(w) < 1e-12f) w = 1;
  return {row(0) / w, row(1) / w, row(2) / w};
}

void SwipeControl::Awake() { debugName_ = "SwipeControl debug " + std::to_string(gNextDebugId++); }

void SwipeControl::Start() { StartCoroutine(StartRoutine()); }

// The overlay is a scene object of its own, not a child, so it would stay behind if it were not
// removed here.
void SwipeControl::OnDisable() { HideDebug(); }

kb::GameObject* SwipeControl::DebugOverlay() const {
  kb::Scene& scene = kb::SceneManager::GetActiveScene();
  return scene.isLoaded() ? scene.Find(debugName_) : nullptr;
}

// Found by name each time rather than held: the overlay belongs to the scene and may go with
// it before this control does.
void SwipeControl::HideDebug() {
  if (kb::GameObject* overlay = DebugOverlay()) kb::Destroy(overlay);
  debugShown_ = false;
}

void SwipeControl::DrawDebug() {
  kb::GameObject* overlay = DebugOverlay();
  if (!overlay) {
    auto made = std::make_unique<kb::GameObject>(debugName_);
    // Built switched off and enabled after it joins the scene, so it is complete when it first
    // becomes active.
    made->SetActive(false);
    made->AddComponent<kb::Canvas>()->sortingOrder = kDebugSortingOrder;
    auto area = std::make_unique<kb::GameObject>("Area");
    AddRect(area.get(), {0, 0}, {0, 0});
    auto* box = area->AddComponent<kb::Image>();
    box->color = {0.25f, 0.6f, 1.f, 0.25f};
    box->raycastTarget = false;
    made->AddChild(std::move(area));
    auto label = std::make_unique<kb::GameObject>("Label");
    AddRect(label.get(), {0, 1}, {420, 60});
    auto* text = label->AddComponent<kb::Text>();
    text->fontSize = 18;
    text->alignment = kb::TextAlign::UpperLeft;
    text->raycastTarget = false;
    made->AddChild(std::move(label));
    overlay = kb::Engine::Get().scenes().Add(std::move(made));
    overlay->SetActive(true);
    debugShown_ = true;
  }
  const kb::Vector2 screen = kb::Input::screenSize();
  const kb::Canvas* canvas = overlay->GetComponent<kb::Canvas>();
  auto toCanvas = [&](float x, float yDown) {
    const kb::Vector3 p = matrix.MultiplyPoint({x, yDown, 0});
    return canvas->ScreenToCanvas({p.x, screen.y - p.y}, screen);
  };
  // The area under its matrix, as the box that holds it.
  const kb::Vector2 a = toCanvas(mouseRect.x, mouseRect.y);
  const kb::Vector2 b = toCanvas(mouseRect.x + mouseRect.width, mouseRect.y + mouseRect.height);
  kb::GameObject* areaObject = overlay->FindChild("Area");
  auto* area = areaObject->GetComponent<kb::RectTransform>();
  // Flipping y makes the first corner the upper one, so the minimum finds the lower left that the
  // area's pivot expects.
  area->SetAnchoredPosition({std::min(a.x, b.x), std::min(a.y, b.y)});
  area->sizeDelta = {std::fabs(b.x - a.x), std::fabs(b.y - a.y)};

  kb::GameObject* labelObject = overlay->FindChild("Label");
  const bool touching = kb::Input::touchCount() > 0;
  labelObject->SetActive(touching);
  if (touching) {
    const kb::Vector2 at = kb::Input::GetTouch(0).position + kDebugLabelOffset;
    labelObject->GetComponent<kb::RectTransform>()->SetAnchoredPosition(canvas->ScreenToCanvas(at, screen));
    labelObject->GetComponent<kb::Text>()->text = DebugLabel();
  }
}

kb::Routine SwipeControl::StartRoutine() {
  mee = this;
  if (clickEdgeToSwitch && !allowInput)
    kb::Log::Warning("You have enabled clickEdgeToSwitch, but it will not work because allowInput is disabled!");
  // Gives other components time to fill in the fields; skipAutoSetup is read after the wait, so
  // setting it meanwhile still counts.
  co_await kb::WaitForSeconds(0.2f);
  if (!skipAutoSetup) Setup();
}

void SwipeControl::Setup() {
  // A zero width would make every drag infinitely far; such an area simply does not drag.
  partFactor = partWidth > 0 ? 1.f / partWidth : 0.f;
  // Order matters: smoothValue takes the old currentValue before startValue replaces it, so the
  // control opens with a glide. With currentValue 5 and startValue 2 it slides from 5 to 2.
  smoothValue = static_cast<float>(currentValue);
  currentValue = startValue;
  // Only the left area is tested: one set beforehand keeps both areas, an empty one has both
  // recomputed.
  if (leftEdgeRectForClickSwitch.IsZero()) CalculateEdgeRectsFromMouseRect();
  if (matrix.IsZero()) matrix = SwipeMatrix::Identity();
}

void SwipeControl::SetMouseRect(SwipeRect myRect) { mouseRect = myRect; }

void SwipeControl::SetEdgeRects(SwipeRect leftRect, SwipeRect rightRect) {
  leftEdgeRectForClickSwitch = leftRect;
  rightEdgeRectForClickSwitch = rightRect;
}

void SwipeControl::CalculateEdgeRectsFromMouseRect() { CalculateEdgeRectsFromMouseRect(mouseRect); }

void SwipeControl::CalculateEdgeRectsFromMouseRect(SwipeRect myRect) {
  leftEdgeRectForClickSwitch = {myRect.x, myRect.y, myRect.width / 2, myRect.height};
  rightEdgeRectForClickSwitch = {myRect.x + myRect.width / 2, myRect.y, myRect.width / 2, myRect.height};
}

float SwipeControl::GetAvgValue(const std::array<float, 5>& arr) {
  float sum = 0;
  for (float v : arr) sum += v;
  return sum / static_cast<float>(arr.size());
}

void SwipeControl::FillArrayWithValue(std::array<float, 5>& arr, float val) { arr.fill(val); }

std::string SwipeControl::DebugLabel() const {
  std::ostringstream out;
  out << "pos : (" << pos.x << ", " << pos.y << ", " << pos.z << ")\ntPos: (" << tPos.x << ", " << tPos.y << ", "
      << tPos.z << ")";
  return out.str();
}

void SwipeControl::Update() {
  StepControl();
  if (debug)
    DrawDebug();
  else if (debugShown_)
    HideDebug();
}

namespace {

// The primary pointer: the mouse's left button, or else the first finger on a touch screen.
struct PrimaryPointer {
  bool held = false, pressed = false, released = false;
  kb::Vector2 position;
};

PrimaryPointer ReadPrimaryPointer() {
  PrimaryPointer p;
  // Button up is tested too, because in the release frame the button is no longer held yet its
  // position is still needed.
  if (kb::Input::GetMouseButton(0) || kb::Input::GetMouseButtonUp(0)) {
    p.held = kb::Input::GetMouseButton(0);
    p.pressed = kb::Input::GetMouseButtonDown(0);
    p.released = kb::Input::GetMouseButtonUp(0);
    p.position = kb::Input::mousePosition();
  } else if (kb::Input::touchCount() > 0) {
    const kb::Touch finger = kb::Input::GetTouch(0);
    // A cancelled touch counts as a release; otherwise the drag would stay open with no finger on
    // the screen.
    p.released = finger.phase == kb::TouchPhase::Ended || finger.phase == kb::TouchPhase::Canceled;
    p.held = !p.released;
    p.pressed = finger.phase == kb::TouchPhase::Began;
    p.position = finger.position;
  }
  return p;
}

}  // namespace

void SwipeControl::StepControl() {
  if (!controlEnabled) return;
  touched = false;
  const PrimaryPointer pointer = ReadPrimaryPointer();
  const bool released = pointer.released;
  if (allowInput && (pointer.held || released)) {
    // Input counts y from the bottom, mouseRect from the top: on a screen 1080 high, y = 1000
    // becomes 80.
    pos = {pointer.position.x, kb::Input::screenSize().y - pointer.position.y, 0};
    // The areas lie in the space before the matrix, so the inverse brings the pointer back there.
    const kb::Vector3 mapped = matrix.Inverse().MultiplyPoint(pos);
    tPos = {mapped.x, mapped.y, 0};
    const bool pressed = pointer.pressed;
    // Only the press has to fall inside the area; the drag then goes on outside it until release.
    if (pressed && mouseRect.Contains({tPos.x, tPos.y})) mouseStartArea = 1;
    if (mouseStartArea == 1) {
      touched = true;
      if (pressed) {
        mStartPos = tPos;
        // Anchors the drag so the pages do not jump at the press. With partWidth 200 and
        // smoothValue 1, a press at x = 300 stores 2.5; moving to x = 200 gives 2.5 - 1 = 1.5,
        // half a page on.
        smoothStartPos = smoothValue + mStartPos.x * partFactor;
        // Forgets the last drag, whose history would otherwise count as movement of this one.
        FillArrayWithValue(prevSmoothValue, smoothValue);
      }
      smoothValue = std::clamp(smoothStartPos - tPos.x * partFactor, -kOvershoot,
                               static_cast<float>(maxValue) + kOvershoot);
      if (released) {
        const kb::Vector3 moved = tPos - mStartPos;
        // Compares squares to avoid a root: a move of (3, 3) gives 18 and is a tap, (4, 4) gives
        // 32 and is a drag.
        if (moved.x * moved.x + moved.y * moved.y < kTapDistanceSq) {
          if (clickEdgeToSwitch) {
            const kb::Vector2 at{tPos.x, tPos.y};
            if (leftEdgeRectForClickSwitch.Contains(at))
              currentValue = std::max(currentValue - 1, 0);
            else if (rightEdgeRectForClickSwitch.Contains(at))
              currentValue = std::min(currentValue + 1, maxValue);
          }
        } else {
          // The average of the earlier frames lags behind a moving finger, so the difference shows
          // direction and speed. With a history of 1.4, 1.3, 1.2, 1.1, 1.0 and smoothValue 1.5,
          // recent is 0.3 and projected 1.8, which rounds to page 2 if it is far enough from
          // currentValue.
          const float recent = smoothValue - GetAvgValue(prevSmoothValue);
          const float projected = smoothValue + recent;
          if (std::fabs(static_cast<float>(currentValue) - projected) > smoothDragOffset) {
            currentValue = static_cast<int>(std::nearbyint(projected));  // halves go to the even page
            xVelocity = recent;
            // The pull past the ends plus recent movement can round to a page that does not exist;
            // the inner max keeps the range valid when maxValue is negative.
            currentValue = std::clamp(currentValue, 0, std::max(maxValue, 0));
          }
        }
        mouseStartArea = 0;
      }
      // Comes after the release test, which has to compare with earlier frames only, and shifts
      // from the end so no value is overwritten before it is copied.
      for (size_t i = prevSmoothValue.size() - 1; i > 0; --i) prevSmoothValue[i] = prevSmoothValue[i - 1];
      prevSmoothValue[0] = smoothValue;
    }
  }
  const float now = kb::Time::realtimeSinceStartup();
  if (touched) {
    // Kept current during the drag, or the first glide step would span its whole duration.
    realtimeStamp = now;
    return;
  }
  // Real time, so the pages glide at their own pace even while the game is paused.
  smoothValue = kb::SmoothDampLimited(smoothValue, static_cast<float>(currentValue), xVelocity, kGlideTime, maxSpeed,
                                      now - realtimeStamp);
  realtimeStamp = now;
}

// These strings are the names used for lookup, so renaming one breaks whatever refers to it. The
// cast picks the overload without parameters.
KB_REGISTER_COMPONENT(SwipeControl) {
  r.Field("controlEnabled", &SwipeControl::controlEnabled)
      .Field("allowInput", &SwipeControl::allowInput)
      .Field("clickEdgeToSwitch", &SwipeControl::clickEdgeToSwitch)
      .Field("skipAutoSetup", &SwipeControl::skipAutoSetup)
      .Field("partWidth", &SwipeControl::partWidth)
      .Field("partFactor", &SwipeControl::partFactor)
      .Field("startValue", &SwipeControl::startValue)
      .Field("currentValue", &SwipeControl::currentValue)
      .Field("maxValue", &SwipeControl::maxValue)
      .Field("mouseRect", &SwipeControl::mouseRect)
      .Field("leftEdgeRectForClickSwitch", &SwipeControl::leftEdgeRectForClickSwitch)
      .Field("rightEdgeRectForClickSwitch", &SwipeControl::rightEdgeRectForClickSwitch)
      .Field("matrix", &SwipeControl::matrix)
      .Field("touched", &SwipeControl::touched)
      .Field("mouseStartArea", &SwipeControl::mouseStartArea)
      .Field("smoothValue", &SwipeControl::smoothValue)
      .Field("smoothStartPos", &SwipeControl::smoothStartPos)
      .Field("prevSmoothValue", &SwipeControl::prevSmoothValue)
      .Field("xVelocity", &SwipeControl::xVelocity)
      .Field("maxSpeed", &SwipeControl::maxSpeed)
      .Field("realtimeStamp", &SwipeControl::realtimeStamp)
      .Field("mStartPos", &SwipeControl::mStartPos)
      .Field("pos", &SwipeControl::pos)
      .Field("tPos", &SwipeControl::tPos)
      .Field("debug", &SwipeControl::debug)
      .Operation("Setup", &SwipeControl::Setup)
      .Operation("CalculateEdgeRectsFromMouseRect",
                 static_cast<void (SwipeControl::*)()>(&SwipeControl::CalculateEdgeRectsFromMouseRect));
}

// How far from the page a release must land to change it: fixed, and readable by name.
KB_REGISTER_STATICS(SwipeControl) {
  kb::RegisterStaticField("SwipeControl", "smoothDragOffset", &SwipeControl::smoothDragOffset);
}
