/*
 * Answers static input queries by looking up the current InputSystem on every call and forwarding
 * to it. With no system running, each query gives a neutral answer instead of failing, so callers
 * need no check of their own.
 */
#include "platform/input/Input.h"

#include "platform/input/InputSystem.h"

namespace kb {

namespace {
// What every query reads when no input system runs: nothing held, nothing touching.
const std::vector<Touch>& NoTouches() {
  // Static, because touches() hands out a reference that must outlive the call.
  static const std::vector<Touch> none;
  return none;
}
constexpr Vector2 kHeadlessScreen{1280, 720};
}  // namespace

bool Input::GetKey(std::string_view key) {
  const InputSystem* s = InputSystem::Current();
  return s && s->Key(key);
}

bool Input::GetKeyDown(std::string_view key) {
  const InputSystem* s = InputSystem::Current();
  return s && s->KeyDown(key);
}

bool Input::GetKeyUp(std::string_view key) {
  const InputSystem* s = InputSystem::Current();
  return s && s->KeyUp(key);
}

bool Input::GetMouseButton(int button) {
  const InputSystem* s = InputSystem::Current();
  return s && s->Mouse(button);
}

bool Input::GetMouseButtonDown(int button) {
  const InputSystem* s = InputSystem::Current();
  return s && s->MouseDown(button);
}

bool Input::GetMouseButtonUp(int button) {
  const InputSystem* s = InputSystem::Current();
  return s && s->MouseUp(button);
}

Vector2 Input::mousePosition() {
  const InputSystem* s = InputSystem::Current();
  return s ? s->mousePosition() : Vector2{};
}

// Goes through touches(), so the count and GetTouch's range check rest on the same list.
int Input::touchCount() { return static_cast<int>(touches().size()); }

Touch Input::GetTouch(int index) {
  const std::vector<Touch>& all = touches();
  if (index < 0 || index >= static_cast<int>(all.size())) {
    // Asking past the list is a caller's slip; a cancelled touch is ignored by every reader.
    Touch none;
    // Replaces the default id 0, which is also the id the mouse touch carries.
    none.fingerId = -1;
    none.phase = TouchPhase::Canceled;
    return none;
  }
  return all[static_cast<size_t>(index)];
}

// The reference is to the system's own list, whose contents are replaced in the next Input phase;
// copy a touch to keep it longer.
const std::vector<Touch>& Input::touches() {
  const InputSystem* s = InputSystem::Current();
  return s ? s->touches() : NoTouches();
}

float Input::GetAxis(std::string_view axis) {
  const InputSystem* s = InputSystem::Current();
  return s ? s->Axis(axis) : 0.f;
}

Vector2 Input::screenSize() {
  const InputSystem* s = InputSystem::Current();
  return s ? s->screenSize() : kHeadlessScreen;
}

}  // namespace kb
