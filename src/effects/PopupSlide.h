#pragma once
// The standard entry of a popup's panel: at its place (local 0, 0, 0), slid in from local
// height 1000 over 0.4 s with spring easing.

namespace kb {
class GameObject;
}

namespace PopupSlide {

inline constexpr float kFromHeight = 1000.f;
inline constexpr float kSeconds = 0.4f;

// Nothing for a missing panel.
void SlideIn(kb::GameObject* panel);

}  // namespace PopupSlide
