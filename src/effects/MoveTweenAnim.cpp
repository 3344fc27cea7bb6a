/*
 * Slides an object to its rest position on each enabling. OnEnable learns the rest position if
 * none is set, puts the object there, and then tweens one axis from the coordinate that
 * StartCoordinate works out.
 */
#include "effects/MoveTweenAnim.h"

#include "platform/core/GameObject.h"
#include "platform/scenefile/Registry.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr int kAxisX = 0;
constexpr int kAxisY = 1;
}  // namespace

void MoveTweenAnim::OnEnable() {
  // Learned once and then kept, so a widget hidden in mid-slide does not take that point as its
  // rest position.
  if (_InitialPosition == kb::Vector3::Zero()) _InitialPosition = transform().localPosition();
  kb::Tween::Cancel(gameObject());
  // This must come before StartCoordinate, which measures from the current position; a leftover
  // offset would shift the start of the slide.
  transform().SetLocalPosition(_InitialPosition);

  const bool horizontal = _moveMode == eMOVE_MODE::Left || _moveMode == eMOVE_MODE::Right;
  // Widgets move in their canvas's units; other objects in the world.
  const kb::Space space = gameObject()->GetComponent<kb::RectTransform>() ? kb::Space::Self : kb::Space::World;
  kb::Tween::MoveAxisFrom(gameObject(), horizontal ? kAxisX : kAxisY, StartCoordinate(), moveTime, space)
      .SetDelay(moveDelay)
      .SetEase(tweenType);
}

float MoveTweenAnim::StartCoordinate() const {
  const kb::Vector3 world = transform().position();
  switch (_moveMode) {
    // The mode names the side the object comes from: with Up, a rest height of 50 and a distance
    // of 1000 give a start at 1050.
    case eMOVE_MODE::Up: return world.y + defaultValue;
    case eMOVE_MODE::Down: return world.y - defaultValue;
    case eMOVE_MODE::Left: return world.x - defaultValue;
    case eMOVE_MODE::Right: return world.x + defaultValue;
  }
  // Reached only when the mode holds none of the four values; no offset is added then.
  return world.y;
}

KB_REGISTER_STATICS(eMOVE_MODE) {
  kb::RegisterEnum<eMOVE_MODE>("eMOVE_MODE", {{"Up", 0}, {"Down", 1}, {"Left", 2}, {"Right", 3}});
}

KB_REGISTER_COMPONENT(MoveTweenAnim) {
  r.Field("_moveMode", &MoveTweenAnim::_moveMode)
      .Field("moveTime", &MoveTweenAnim::moveTime)
      .Field("moveDelay", &MoveTweenAnim::moveDelay)
      .Field("defaultValue", &MoveTweenAnim::defaultValue)
      .Field("_InitialPosition", &MoveTweenAnim::_InitialPosition)
      .Field("tweenType", &MoveTweenAnim::tweenType);
}
