#pragma once
// The entrances the reward popups share, on spring easing: a panel slid in to its rest place,
// a button grown from nothing after a delay, so the way out shows after the offer.

#include "platform/core/Math.h"

namespace kb {
class GameObject;
}

namespace PopupMotion {

inline constexpr float kSlideSeconds = 0.4f;
inline constexpr float kGrowSeconds = 0.5f;

// Puts `panel` at local `rest`, then slides it there from local `from`.
void SlideIn(kb::GameObject* panel, kb::Vector3 rest, kb::Vector3 from);
// Grows the button from zero width and height to full size after `delay`. Its running tweens
// stop first, so a popup opened again while the button was still growing keeps no half size.
void GrowIn(kb::GameObject* button, float delay);

}  // namespace PopupMotion
