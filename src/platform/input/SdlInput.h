#pragma once
// The windowed input backend: SDL's events turned into held keys, mouse buttons, fingers,
// scroll and game-controller state, polled once per frame. A key, button or finger that
// goes down and up between two polls still shows for one frame, so quick taps are not lost.
// Losing the window's focus lets go of everything held: the matching releases never arrive.
// Positions are drawable pixels (y up), also on screens where SDL counts the pointer in points.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/input/InputSystem.h"

namespace kb {

class SdlInput final : public InputBackend {
 public:
  // `inner` (a scripted backend, say) is polled first and SDL's state is laid over it.
  explicit SdlInput(int windowWidth, int windowHeight, std::unique_ptr<InputBackend> inner = nullptr);
  ~SdlInput() override;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Reads SDL's event queue, then fills the frame.
  void Poll(InputFrame& frame) override;

  // One event; public so the translation can be checked without a window.
  void HandleEvent(const SDL_Event& event);
  // Fills the frame with the state the events so far left (no event queue read).
  void Fill(InputFrame& frame);

  void SetWindowSize(int width, int height);
  // Called when the window changed size (the renderer and the input's screen size follow).
  void SetResizeHandler(std::function<void(int, int)> handler) { onResize_ = std::move(handler); }
  bool hasFocus() const { return hasFocus_; }

  // The game's name of a key ("A", "Space", "Escape", "Left", ...); empty for keys it ignores.
  static std::string KeyName(SDL_Keycode key);
  // The game's name of a controller button ("Gamepad A", "Gamepad Start", ...).
  static std::string ControllerButtonName(Uint8 button);

 private:
  void ReleaseEverything();
  Vector2 ToScreen(int x, int y, Uint32 windowId) const;
  int FingerSlot(SDL_FingerID id);

  std::unique_ptr<InputBackend> inner_;
  int width_, height_;
  std::set<std::string> keys_, tappedKeys_;
  bool mouse_[3] = {false, false, false};
  bool mouseTapped_[3] = {false, false, false};
  Vector2 mousePosition_;
  bool mouseSeen_ = false;
  float scroll_ = 0;
  struct Finger {
    int slot = 0;
    Vector2 position;
    bool lifted = false;  // went up since the last poll: shown once more, then dropped
  };
  std::map<SDL_FingerID, Finger> fingers_;
  std::map<std::string, float> controllerAxes_;
  std::map<SDL_JoystickID, SDL_GameController*> controllers_;
  bool hasFocus_ = true;
  bool quit_ = false;
  bool focusLostSincePoll_ = false;
  bool ownsSubsystem_ = false;
  std::function<void(int, int)> onResize_;
};

}  // namespace kb
