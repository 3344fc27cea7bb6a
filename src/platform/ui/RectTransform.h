#pragma once
// Layout of a UI element inside its parent's rectangle, in canvas reference units
// (the canvas is 1280 x 720 whatever the window). The anchored position is the
// transform's local position (x, y): tweens that move a widget move it.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace kb {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y = bottom-left corner
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  Vector2 center() const { return {x + width / 2, y + height / 2}; }
  bool operator==(const Rect&) const = default;
};

class RectTransform : public Component {
 public:
  // Anchors and pivot are fractions of the parent rectangle / own rectangle.
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100, 100};  // size beyond the anchors' span (the size itself for point anchors)
  // Scene files may give a preset instead of anchorMin/anchorMax: "center", "top", "bottom",
  // "left", "right", "top-left", "top-right", "bottom-left", "bottom-right", "stretch",
  // "top-stretch", "bottom-stretch", "left-stretch", "right-stretch", "middle-stretch", "center-stretch".
  std::string anchor;

  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 p);
  // The element's rectangle in canvas units, before its own scale and rotation.
  Rect CanvasRect() const;
  // The rectangle as drawn and hit: scaled by the element's and its parents' scale.
  Rect ScaledCanvasRect() const;

  void Awake() override;  // applies the preset
  // Sets `anchor` and applies it to anchorMin/anchorMax at once.
  void SetAnchorPreset(const std::string& preset);

  static bool ApplyPreset(const std::string& preset, Vector2& anchorMin, Vector2& anchorMax);

  // The same for any object under a canvas. An object without a RectTransform groups its
  // children: it spans its parent's rectangle, moved by its local position. A canvas object
  // spans the whole canvas area for the current screen.
  static Rect CanvasRectOf(const GameObject& object);
  static Rect ScaledCanvasRectOf(const GameObject& object);

 private:
  struct Layout {
    Vector2 anchorMin{0, 0}, anchorMax{1, 1}, pivot{0.5f, 0.5f}, sizeDelta{0, 0};
  };
  static Layout LayoutOf(const GameObject& object);
  static Vector2 PivotPointOf(const GameObject& object);

  bool presetApplied_ = false;
};

}  // namespace kb
