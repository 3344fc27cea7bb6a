/*
 * Holds scripted input state and copies it into the frame at each poll. Keys, pointer, fingers,
 * axes and focus persist until changed, while scroll amounts add up between polls and are cleared
 * once reported.
 */
#include "platform/input/InputSystem.h"

namespace kb {

void ScriptedInput::Poll(InputFrame& frame) {
  frame.keysHeld = keys_;
  frame.mouseHeld[0] = pointerHeld_;
  frame.mousePosition = pointer_;
  // A scroll is a movement, not a state: it is reported in the frame after it happened only.
  frame.scroll = scroll_;
  scroll_ = 0;
  frame.touches = touches_;
  frame.axes = axes_;
  frame.focusLost = !focus_;
}

void ScriptedInput::SetKey(const std::string& key, bool held) {
  if (held)
    keys_.insert(key);
  else
    keys_.erase(key);
}

void ScriptedInput::SetPointer(Vector2 position, bool held) {
  pointer_ = position;
  pointerHeld_ = held;
}

// Only id and position matter here; InputSystem derives the phase by comparing frames.
void ScriptedInput::SetFinger(int fingerId, Vector2 position) {
  for (Touch& t : touches_)
    if (t.fingerId == fingerId) {
      t.position = position;
      return;
    }
  Touch t;
  t.fingerId = fingerId;
  t.position = position;
  touches_.push_back(t);
}

void ScriptedInput::LiftFinger(int fingerId) {
  // The finger is simply missing from the next poll, which InputSystem turns into Ended, or
  // Canceled if focus goes in that same frame.
  std::erase_if(touches_, [fingerId](const Touch& t) { return t.fingerId == fingerId; });
}

void ScriptedInput::SetAxis(const std::string& axis, float value) { axes_[axis] = value; }

}  // namespace kb
