#pragma once
// Collects input from a backend once per frame, at the start of the frame, and serves
// it to Input's static calls until the next frame.

#include <map>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/input/Input.h"

namespace kb {

// One frame's raw input as a backend reports it.
// Names are looked up as string views, so a query with a long literal builds no string.
struct InputFrame {
  std::set<std::string, std::less<>> keysHeld;
  bool mouseHeld[3] = {false, false, false};
  Vector2 mousePosition;
  float scroll = 0;
  // Fingers on the screen now (fingerId and position only; the system derives phases and
  // deltas frame to frame). The mouse is not among them: the system adds it as finger 0
  // while no finger touches the screen.
  std::vector<Touch> touches;
  std::map<std::string, float, std::less<>> axes;  // axes a backend sets directly ("Horizontal", ...)
  bool quitRequested = false;
  bool focusLost = false;
};

class InputBackend {
 public:
  virtual ~InputBackend() = default;
  // Fills `frame` with what is held now; called once per frame.
  virtual void Poll(InputFrame& frame) = 0;
};

// A backend driven by scenario scripts and tests: state holds until changed.
class ScriptedInput : public InputBackend {
 public:
  void Poll(InputFrame& frame) override;
  void SetKey(const std::string& key, bool held);
  void SetPointer(Vector2 position, bool held);
  void SetAxis(const std::string& axis, float value);
  void ClearAxis(const std::string& axis) { axes_.erase(axis); }
  void SetFocus(bool hasFocus) { focus_ = hasFocus; }
  void SetTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
  // One finger of a scripted touch screen put down or moved / lifted; the others stay.
  void SetFinger(int fingerId, Vector2 position);
  void LiftFinger(int fingerId);
  void Scroll(float amount) { scroll_ += amount; }

 private:
  std::set<std::string, std::less<>> keys_;
  bool pointerHeld_ = false;
  Vector2 pointer_;
  float scroll_ = 0;
  std::vector<Touch> touches_;
  std::map<std::string, float, std::less<>> axes_;
  bool focus_ = true;
};

class InputSystem : public EngineSystem {
 public:
  explicit InputSystem(std::unique_ptr<InputBackend> backend, Vector2 screenSize = {1280, 720});
  static InputSystem* Current();  // on the running engine; nullptr when it has none

  void OnPhase(FramePhase phase) override;
  InputBackend& backend() { return *backend_; }
  // Puts another backend in (a window's, which may keep the old one inside); returns the old.
  std::unique_ptr<InputBackend> SwapBackend(std::unique_ptr<InputBackend> backend) {
    std::swap(backend_, backend);
    return backend;
  }
  void SetScreenSize(Vector2 size) { screenSize_ = size; }

  // Queries for Input's static calls.
  bool Key(std::string_view k) const;
  bool KeyDown(std::string_view k) const;
  bool KeyUp(std::string_view k) const;
  bool Mouse(int b) const;
  bool MouseDown(int b) const;
  bool MouseUp(int b) const;
  Vector2 mousePosition() const { return now_.mousePosition; }
  const std::vector<Touch>& touches() const { return touches_; }
  float Axis(std::string_view name) const;
  Vector2 screenSize() const { return screenSize_; }
  bool quitRequested() const { return now_.quitRequested; }
  bool focusLost() const { return now_.focusLost; }
  bool hasFocus() const { return hasFocus_; }
  // Whether losing focus is also reported as a pause (the player's setting); on when unset.
  void SetPauseOnFocusLoss(std::function<bool()> setting) { pauseOnFocusLoss_ = std::move(setting); }
  bool pauseOnFocusLoss() const { return !pauseOnFocusLoss_ || pauseOnFocusLoss_(); }
  // The stored setting's key: 1 pauses a level when the window loses focus, 0 does not.
  static constexpr const char* kPauseOnFocusLossKey = "PauseOnFocusLoss";

 private:
  // The fingers touching now, or the mouse as finger 0 while its left button is held.
  // The fingers (or the held mouse) on the screen now, into contacts_.
  void GatherContacts();
  void DeriveTouches(float deltaTime, bool cancelLifted);
  void ReportFocus(bool hasFocus);

  std::unique_ptr<InputBackend> backend_;
  Vector2 screenSize_;
  InputFrame now_, before_;
  bool polledBefore_ = false;
  std::vector<Touch> touches_;  // with phases derived frame to frame
  std::vector<Touch> contacts_, nextTouches_;  // room kept from frame to frame
  bool hasFocus_ = true;
  std::function<bool()> pauseOnFocusLoss_;
};

}  // namespace kb
