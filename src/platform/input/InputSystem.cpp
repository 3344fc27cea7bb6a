/*
 * Polls the backend once per Input phase and keeps two frames, the current and the previous one.
 * Presses, releases and pointer motion are read by comparing the two, while touches are carried in
 * a list of their own that gains phases and deltas from frame to frame. Changes of focus are
 * passed on to the components after the touches are up to date.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace kb {

namespace {

// Pointer motion of 25 pixels in a frame reads as 2.5 on the mouse axes.
constexpr float kPixelsPerAxisUnit = 10.f;

const Touch* FindFinger(const std::vector<Touch>& list, int fingerId) {
  for (const Touch& t : list)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

bool Lifted(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }

// Either key of a pair gives the full step, both together still 1, and opposite directions cancel
// to 0.
float KeyAxis(const InputFrame& f, const char* plusKey, const char* plusLetter, const char* minusKey,
              const char* minusLetter) {
  auto held = [&f](const char* k) { return f.keysHeld.count(k) > 0; };
  float v = 0;
  if (held(plusKey) || held(plusLetter)) v += 1;
  if (held(minusKey) || held(minusLetter)) v -= 1;
  return v;
}

}  // namespace

InputSystem::InputSystem(std::unique_ptr<InputBackend> backend, Vector2 screenSize)
    : backend_(std::move(backend)), screenSize_(screenSize) {}

InputSystem* InputSystem::Current() {
  Engine* e = Engine::Current();
  return e ? e->GetSystem<InputSystem>() : nullptr;
}

void InputSystem::OnPhase(FramePhase phase) {
  if (phase != FramePhase::Input) return;
  // The old frame is set aside before polling, since KeyDown and KeyUp compare against it.
  // Starting from an empty frame means that whatever the backend leaves unset reads as released,
  // not as last frame's value.
  before_ = std::move(now_);
  now_ = InputFrame{};
  if (backend_) backend_->Poll(now_);
  if (!polledBefore_) before_.mousePosition = now_.mousePosition;  // no jump on the first frame
  polledBefore_ = true;
  Engine* e = Engine::Current();
  // Fingers that vanish because the window lost focus were not lifted by the player: they
  // are cancelled, so a button held at that moment is not pressed.
  const bool losingFocus = now_.focusLost && hasFocus_;
  DeriveTouches(e ? e->clock().unscaledDeltaTime : 0.f, losingFocus);
  // Equal flags mean a change: focusLost true while hasFocus_ is still true, or both false on
  // return. ReportFocus updates hasFocus_, so losingFocus has to be worked out before this call.
  if (now_.focusLost == hasFocus_) ReportFocus(!now_.focusLost);
}

void InputSystem::ReportFocus(bool hasFocus) {
  // Set before the handlers run, so one that asks hasFocus() sees the new state.
  hasFocus_ = hasFocus;
  Engine* e = Engine::Current();
  if (!e) return;
  // Asked once, so that every component gets the same answer even if a handler changes the
  // setting.
  const bool pause = pauseOnFocusLoss();
  // A copy: a handler may create components; the ones it destroys stay allocated (and
  // marked) until the end of the frame.
  const std::vector<Component*> components = e->components();
  for (Component* c : components) {
    if (!c || c->destroyed() || !c->isActiveAndEnabled()) continue;
    c->OnApplicationFocus(hasFocus);
    // Checked again because the focus handler may have destroyed or disabled its own component.
    if (pause && !c->destroyed() && c->isActiveAndEnabled()) c->OnApplicationPause(!hasFocus);
  }
}

void InputSystem::GatherContacts() {
  contacts_.assign(now_.touches.begin(), now_.touches.end());
  // The mouse stands in only while no finger touches, and only with button 0 held.
  if (contacts_.empty() && now_.mouseHeld[0]) {
    Touch mouse;
    mouse.fingerId = 0;
    mouse.position = now_.mousePosition;
    contacts_.push_back(mouse);
  }
}

// Fingers keep their place in the list while they touch; a lifted finger is reported as
// Ended for one frame in its old place, and new fingers join at the end.
void InputSystem::DeriveTouches(float deltaTime, bool cancelLifted) {
  GatherContacts();
  const std::vector<Touch>& contacts = contacts_;
  std::vector<Touch>& next = nextTouches_;
  next.clear();
  for (const Touch& old : touches_) {
    // Lifted touches had their one frame in the list; dropping them here lets the same finger id
    // start afresh as Began.
    if (Lifted(old)) continue;
    Touch t = old;
    t.deltaTime = deltaTime;
    if (const Touch* c = FindFinger(contacts, old.fingerId)) {
      // Measured from last frame's position: a finger going from x 100 to 130 gets a delta of 30
      // and reads Moved, and one with no change reads Stationary.
      t.deltaPosition = c->position - old.position;
      t.position = c->position;
      t.phase = t.deltaPosition == Vector2::Zero() ? TouchPhase::Stationary : TouchPhase::Moved;
    } else {
      t.deltaPosition = Vector2::Zero();
      t.phase = cancelLifted ? TouchPhase::Canceled : TouchPhase::Ended;
    }
    next.push_back(t);
  }
  for (const Touch& c : contacts) {
    const Touch* held = FindFinger(next, c.fingerId);
    // Fingers carried over above are already in the list. This also keeps two contacts with the
    // same id down to one touch.
    if (held && !Lifted(*held)) continue;
    Touch t;
    t.fingerId = c.fingerId;
    t.position = c.position;
    t.deltaTime = deltaTime;
    t.tapCount = 1;
    t.phase = TouchPhase::Began;
    next.push_back(t);
  }
  // The old list becomes the spare buffer for the next frame, so both keep their allocated room.
  touches_.swap(next);
}

bool InputSystem::Key(std::string_view k) const { return now_.keysHeld.count(k) > 0; }

bool InputSystem::KeyDown(std::string_view k) const { return Key(k) && before_.keysHeld.count(k) == 0; }

bool InputSystem::KeyUp(std::string_view k) const { return !Key(k) && before_.keysHeld.count(k) > 0; }

bool InputSystem::Mouse(int b) const { return b >= 0 && b < 3 && now_.mouseHeld[b]; }

// Mouse(b) comes first because it also checks the range before before_ is indexed.
bool InputSystem::MouseDown(int b) const { return Mouse(b) && !before_.mouseHeld[b]; }

bool InputSystem::MouseUp(int b) const { return b >= 0 && b < 3 && !now_.mouseHeld[b] && before_.mouseHeld[b]; }

float InputSystem::Axis(std::string_view name) const {
  // A value set by the backend wins over the built-in axes, even a 0: "Horizontal" set to 0
  // ignores held arrow keys.
  if (auto it = now_.axes.find(name); it != now_.axes.end()) return it->second;
  if (name == "Mouse X") return (now_.mousePosition.x - before_.mousePosition.x) / kPixelsPerAxisUnit;
  if (name == "Mouse Y") return (now_.mousePosition.y - before_.mousePosition.y) / kPixelsPerAxisUnit;
  if (name == "Mouse ScrollWheel") return now_.scroll;
  if (name == "Horizontal") return KeyAxis(now_, "Right", "D", "Left", "A");
  if (name == "Vertical") return KeyAxis(now_, "Up", "W", "Down", "S");
  return 0.f;
}

}  // namespace kb
