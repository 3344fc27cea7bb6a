/*
 * Works out where a UI element lies on its canvas. CanvasRectOf climbs the parents until it meets
 * a canvas object or the root, then places each rectangle inside its parent's on the way back
 * down, with LayoutOf supplying the anchors. ScaledCanvasRectOf starts from that result and
 * applies the local scales. No rectangle is stored, so each call reads the transforms and screen
 * size of the moment.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scenefile/Registry.h"
#include "platform/ui/Canvas.h"

namespace kb {

KB_REGISTER_COMPONENT(RectTransform) {
  // "size" and "sizeDelta" both write the sizeDelta member.
  r.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("sizeDelta", &RectTransform::sizeDelta)
      .Field("size", &RectTransform::sizeDelta)
      .Field("anchor", &RectTransform::anchor);
}

namespace {

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

struct Preset {
  const char* name;
  Vector2 min, max;
};

constexpr Preset kPresets[] = {
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}},       {"top", {0.5f, 1}, {0.5f, 1}},
    {"bottom", {0.5f, 0}, {0.5f, 0}},             {"left", {0, 0.5f}, {0, 0.5f}},
    {"right", {1, 0.5f}, {1, 0.5f}},              {"top-left", {0, 1}, {0, 1}},
    {"top-right", {1, 1}, {1, 1}},                {"bottom-left", {0, 0}, {0, 0}},
    {"bottom-right", {1, 0}, {1, 0}},             {"stretch", {0, 0}, {1, 1}},
    {"top-stretch", {0, 1}, {1, 1}},              {"bottom-stretch", {0, 0}, {1, 0}},
    {"left-stretch", {0, 0}, {0, 1}},             {"right-stretch", {1, 0}, {1, 1}},
    {"middle-stretch", {0, 0.5f}, {1, 0.5f}},     {"center-stretch", {0.5f, 0}, {0.5f, 1}},
};

// The canvas area for a tree that has no canvas above it: the reference area as any
// default canvas would show it.
Rect DefaultCanvasArea() {
  const Vector2 reference{1280, 720};
  Vector2 size = Input::screenSize() / Canvas::ScaleFactorFor(reference, Input::screenSize());
  return {0, 0, size.x, size.y};
}

}  // namespace

bool RectTransform::ApplyPreset(const std::string& preset, Vector2& min, Vector2& max) {
  for (const Preset& p : kPresets)
    if (preset == p.name) {
      min = p.min;
      max = p.max;
      return true;
    }
  return false;
}

void RectTransform::Awake() {
  // Without a preset, anchorMin and anchorMax keep the values they already have.
  if (anchor.empty()) return;
  if (!ApplyPreset(anchor, anchorMin, anchorMax))
    Log::Error("RectTransform of \"", gameObject()->Path(), "\": unknown anchor preset \"", anchor, "\"");
  // Set even for an unknown name, since ApplyPreset then leaves the anchors untouched. From here
  // on LayoutOf reads only anchorMin and anchorMax, so a later change of the preset has to go
  // through SetAnchorPreset.
  presetApplied_ = true;
}

void RectTransform::SetAnchorPreset(const std::string& preset) {
  anchor = preset;
  presetApplied_ = false;
  Awake();
}

RectTransform::Layout RectTransform::LayoutOf(const GameObject& g) {
  Layout l;
  const RectTransform* rt = g.GetComponent<RectTransform>();
  // The defaults of Layout stretch over the whole parent, which is how an object without a
  // RectTransform groups its children.
  if (!rt) return l;
  l.anchorMin = rt->anchorMin;
  l.anchorMax = rt->anchorMax;
  // Until it wakes (an object never shown yet) the preset still decides the anchors.
  if (!rt->presetApplied_ && !rt->anchor.empty()) ApplyPreset(rt->anchor, l.anchorMin, l.anchorMax);
  l.pivot = rt->pivot;
  l.sizeDelta = rt->sizeDelta;
  return l;
}

Vector2 RectTransform::anchoredPosition() const {
  Vector3 p = transform().localPosition();
  return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  Vector3 old = transform().localPosition();
  // Keeps the old z, as the anchored position covers only x and y.
  transform().SetLocalPosition({p.x, p.y, old.z});
}

Rect RectTransform::CanvasRect() const { return CanvasRectOf(*gameObject()); }

Rect RectTransform::ScaledCanvasRect() const { return ScaledCanvasRectOf(*gameObject()); }

Rect RectTransform::CanvasRectOf(const GameObject& g) {
  // A canvas object ends the climb, even when nested under another canvas, and its own local
  // position is not used.
  if (const Canvas* canvas = g.GetComponent<Canvas>()) {
    Vector2 size = canvas->CanvasSize(Input::screenSize());
    return {0, 0, size.x, size.y};
  }
  const Rect parent = g.parent() ? CanvasRectOf(*g.parent()) : DefaultCanvasArea();
  const Layout l = LayoutOf(g);
  const Vector2 origin{parent.x, parent.y}, span{parent.width, parent.height};
  const Vector2 lo = origin + Mul(l.anchorMin, span);
  const Vector2 hi = origin + Mul(l.anchorMax, span);
  // In a parent 1280 wide, anchors 0 to 1 with sizeDelta.x -40 give a width of 1240. With pivot
  // 0.5 and local x 0 the pivot point is at 640, so the left edge is at 640 - 620 = 20.
  const Vector2 size = (hi - lo) + l.sizeDelta;
  const Vector3 local = g.transform().localPosition();
  const Vector2 pivotPoint = lo + Mul(hi - lo, l.pivot) + Vector2{local.x, local.y};
  const Vector2 corner = pivotPoint - Mul(l.pivot, size);
  return {corner.x, corner.y, size.x, size.y};
}

Vector2 RectTransform::PivotPointOf(const GameObject& g) {
  const Rect r = CanvasRectOf(g);
  return Vector2{r.x, r.y} + Mul(LayoutOf(g).pivot, {r.width, r.height});
}

// Each element scales itself and everything below it about its own pivot, innermost first,
// up to (not including) the canvas, whose scale is the screen's business.
Rect RectTransform::ScaledCanvasRectOf(const GameObject& g) {
  const Rect r = CanvasRectOf(g);
  Vector2 lo{r.x, r.y}, hi{r.x + r.width, r.y + r.height};
  for (const GameObject* n = &g; n && !n->GetComponent<Canvas>(); n = n->parent()) {
    // Pivots come from unscaled rectangles. That fits the innermost-first order: when a level is
    // applied, the scales above it have not yet moved anything.
    const Vector2 pivot = PivotPointOf(*n);
    const Vector3 s = n->transform().localScale();
    lo = pivot + Mul(lo - pivot, {s.x, s.y});
    hi = pivot + Mul(hi - pivot, {s.x, s.y});
  }
  // A negative scale mirrors the edges; swapping them keeps width and height from going negative.
  if (lo.x > hi.x) std::swap(lo.x, hi.x);
  if (lo.y > hi.y) std::swap(lo.y, hi.y);
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace kb
