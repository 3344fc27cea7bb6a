/*
 * Collects SDL events into state that outlives a single event, then copies that state into the
 * caller's frame. Poll empties the queue through HandleEvent and finishes with Fill, which also
 * clears what may show just once: taps, scroll, lifted fingers and the lost-focus mark. Keyboard
 * keys and controller buttons live in one set of names, so both follow the same press, release and
 * tap steps. Sizes are kept in pixels, because pointer and finger positions are worked out from
 * them.
 */
#include "platform/input/SdlInput.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/input/WindowInput.h"

namespace kb {

namespace {

// Notches between two fills add up: three of them give the frame a scroll of 0.3.
constexpr float kScrollPerNotch = 0.1f;
// A share of full deflection: raw stick values from -4915 to 4915 read as 0.
constexpr float kStickDeadZone = 0.15f;

float StickValue(Sint16 raw) {
  // Sint16 reaches -32768, which divides to slightly less than -1, so the low end is pinned.
  float v = std::max(-1.f, static_cast<float>(raw) / 32767.f);
  // Half a push, raw 16384, is about 0.5 and comes out as (0.5 - 0.15) / 0.85, roughly 0.41; a
  // full push still gives 1.
  if (std::fabs(v) < kStickDeadZone) return 0.f;
  // Rescale past the dead zone so small pushes still steer gently instead of jumping.
  return (v - std::copysign(kStickDeadZone, v)) / (1.f - kStickDeadZone);
}

// Window points to drawable pixels: the same on most desktops, twice as many on high-density
// screens, where SDL reports the pointer in points and the game draws in pixels.
Vector2 PixelsPerPoint(Uint32 windowId) {
  // SDL's window ids start at 1, so 0 means the event belongs to no window and the scale stays 1.
  SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
  if (!window) return {1.f, 1.f};
  int pw = 0, ph = 0, w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window, &pw, &ph);
  SDL_GetWindowSize(window, &w, &h);
  // A window without a size would divide by zero below. Normally 2560 pixels over 1280 points give
  // 2.
  if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0) return {1.f, 1.f};
  return {static_cast<float>(pw) / static_cast<float>(w), static_cast<float>(ph) / static_cast<float>(h)};
}

// Triggers rest at 0 and get no dead zone; the clamp drops negative readings.
float TriggerValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.f, 0.f, 1.f); }

// The order differs from SDL's, where middle comes before right. The result indexes three-element
// arrays, so callers must drop -1 first.
int MouseIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

SdlInput::SdlInput(int windowWidth, int windowHeight, std::unique_ptr<InputBackend> inner)
    : inner_(std::move(inner)), width_(windowWidth), height_(windowHeight) {
  // Starts the subsystem only if nobody has yet, and remembers it so that the destructor stops
  // just what was started here. A failure is logged and the other devices go on working.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) ownsSubsystem_ = true;
    else Log::Warning("game controllers are not available: ", SDL_GetError());
  }
}

SdlInput::~SdlInput() {
  // Controllers must be closed while their subsystem is still running, so this comes before the
  // quit.
  for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::SetWindowSize(int width, int height) {
  // At least 1 each way, so a collapsed window never leaves a zero or negative size to scale
  // fingers or flip rows with.
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

Vector2 SdlInput::ToScreen(int x, int y, Uint32 windowId) const {
  // Scaling comes before the flip because height_ is in pixels: at scale 2 and height 1440, a
  // pointer at y 100 lands at 1440 - 200 = 1240.
  const Vector2 scale = PixelsPerPoint(windowId);
  // SDL counts rows from the top; the game's screen positions have y up.
  return {static_cast<float>(x) * scale.x, static_cast<float>(height_) - static_cast<float>(y) * scale.y};
}

std::string SdlInput::KeyName(SDL_Keycode key) {
  // SDL's codes for letters, digits and F1 to F12 each run without gaps, so the offset from the
  // first one gives the name: SDLK_F1 + 4 is "F5".
  if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
  if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
  if (key >= SDLK_F1 && key <= SDLK_F12) return "F" + std::to_string(1 + (key - SDLK_F1));
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return "Escape";  // the Android back button is the game's back key
    case SDLK_SPACE: return "Space";
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "Return";
    case SDLK_LEFT: return "Left";
    case SDLK_RIGHT: return "Right";
    case SDLK_UP: return "Up";
    case SDLK_DOWN: return "Down";
    case SDLK_LSHIFT: return "LeftShift";
    case SDLK_RSHIFT: return "RightShift";
    case SDLK_LCTRL: return "LeftControl";
    case SDLK_RCTRL: return "RightControl";
    case SDLK_LALT: return "LeftAlt";
    case SDLK_RALT: return "RightAlt";
    case SDLK_TAB: return "Tab";
    case SDLK_BACKSPACE: return "Backspace";
    default: return "";
  }
}

// The "Gamepad " prefix is more than a label: removing a controller finds its held buttons in
// keys_ by it, so a new name needs it too.
std::string SdlInput::ControllerButtonName(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return "Gamepad A";
    case SDL_CONTROLLER_BUTTON_B: return "Gamepad B";
    case SDL_CONTROLLER_BUTTON_X: return "Gamepad X";
    case SDL_CONTROLLER_BUTTON_Y: return "Gamepad Y";
    case SDL_CONTROLLER_BUTTON_BACK: return "Gamepad Back";
    case SDL_CONTROLLER_BUTTON_START: return "Gamepad Start";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "Gamepad LeftShoulder";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "Gamepad RightShoulder";
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "Gamepad DPadUp";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "Gamepad DPadDown";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "Gamepad DPadLeft";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "Gamepad DPadRight";
    default: return "";
  }
}

// Only picks the number; the caller stores it. With slots 0 and 2 taken the next finger gets 1. A
// lifted finger keeps its slot until Fill drops it, so two touches in one frame never share a
// number.
int SdlInput::FingerSlot(SDL_FingerID id) {
  if (auto it = fingers_.find(id); it != fingers_.end()) return it->second.slot;
  // The smallest id not in use, so the first finger is 0 like the mouse.
  for (int slot = 0;; ++slot) {
    bool used = std::any_of(fingers_.begin(), fingers_.end(), [slot](const auto& f) { return f.second.slot == slot; });
    if (!used) return slot;
  }
}

void SdlInput::ReleaseEverything() {
  // Taps are cleared along with held keys, or the next Fill would still show them as held.
  keys_.clear();
  tappedKeys_.clear();
  for (int i = 0; i < 3; ++i) mouse_[i] = mouseTapped_[i] = false;
  // Gone at once, in the same frame as the focus: fingers the player did not lift are
  // cancelled, not released over whatever they were holding.
  fingers_.clear();
  // Set to zero rather than erased, so Fill still writes a 0 over whatever value the inner backend
  // gave that axis.
  for (auto& [name, value] : controllerAxes_) value = 0.f;
}

void SdlInput::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_KEYDOWN:
      // Repeats are skipped so that a key still pressed when focus was lost does not come back by
      // itself: it needs a fresh press.
      if (!e.key.repeat)
        if (std::string name = KeyName(e.key.keysym.sym); !name.empty()) keys_.insert(name);
      break;
    case SDL_KEYUP:
      // Only a name that was held becomes a tap, so a late release after a focus loss does
      // nothing. A key held for many frames also shows once more, in the frame of its release.
      if (std::string name = KeyName(e.key.keysym.sym); !name.empty() && keys_.erase(name)) tappedKeys_.insert(name);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // SDL's copy of a finger: the finger counts
      mousePosition_ = ToScreen(e.motion.x, e.motion.y, e.motion.windowID);
      mouseSeen_ = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      int b = MouseIndex(e.button.button);
      if (b < 0) break;
      mousePosition_ = ToScreen(e.button.x, e.button.y, e.button.windowID);
      mouseSeen_ = true;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // The old state must be read before the next line overwrites it: a release without a known
      // press is no tap.
      if (!down && mouse_[b]) mouseTapped_[b] = true;
      mouse_[b] = down;
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      // With flipped ("natural") scrolling SDL reverses the sign, and this turns it back: -2
      // flipped counts as 2 notches, a scroll of 0.2.
      const float notches = static_cast<float>(e.wheel.y) * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f);
      scroll_ += notches * kScrollPerNotch;
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives fingers as fractions of the window from the top left: (0.5, 0.25) at 1280 by 720
      // becomes (640, 540).
      const Vector2 at{e.tfinger.x * static_cast<float>(width_), (1.f - e.tfinger.y) * static_cast<float>(height_)};
      if (e.type == SDL_FINGERDOWN) {
        const int slot = FingerSlot(e.tfinger.fingerId);
        fingers_[e.tfinger.fingerId] = Finger{slot, at, false};
      } else if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end()) {
        it->second.position = at;
        // Marked, not erased, so that Fill can report the last position. Fingers already cancelled
        // by a focus loss are not in the map and stay ignored.
        if (e.type == SDL_FINGERUP) it->second.lifted = true;
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
        // Here `which` is a device index, but in the removal event it is the instance id, so the
        // map is keyed by the latter.
        controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
        Log::Info("game controller connected: ", SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "unnamed");
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
      }
      // A pulled cable must not leave the car accelerating.
      for (auto& [name, value] : controllerAxes_) value = 0.f;
      // Buttons are erased without becoming taps. Names are shared by all controllers, so this and
      // the zeroed axes also let go of a second one, whose axes return with its next movement.
      std::erase_if(keys_, [](const std::string& k) { return k.rfind("Gamepad ", 0) == 0; });
      break;
    case SDL_CONTROLLERAXISMOTION:
      switch (e.caxis.axis) {
        // The axis names hold no controller id: with several connected, the latest event wins.
        case SDL_CONTROLLER_AXIS_LEFTX: controllerAxes_["Gamepad Steer"] = StickValue(e.caxis.value); break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: controllerAxes_["Gamepad Throttle"] = TriggerValue(e.caxis.value); break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: controllerAxes_["Gamepad Brake"] = TriggerValue(e.caxis.value); break;
        case SDL_CONTROLLER_AXIS_RIGHTX: controllerAxes_["Gamepad Look X"] = StickValue(e.caxis.value); break;
        // SDL's stick Y grows downwards, so the sign is turned to make up positive.
        case SDL_CONTROLLER_AXIS_RIGHTY: controllerAxes_["Gamepad Look Y"] = -StickValue(e.caxis.value); break;
        default: break;
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (std::string name = ControllerButtonName(e.cbutton.button); !name.empty()) {
        if (e.type == SDL_CONTROLLERBUTTONDOWN) keys_.insert(name);
        else if (keys_.erase(name)) tappedKeys_.insert(name);
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      hasFocus_ = false;
      focusLostSincePoll_ = true;
      ReleaseEverything();
      break;
    case SDL_APP_DIDENTERFOREGROUND: hasFocus_ = true; break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          // Losing focus and being minimised can both arrive for one action; running this twice
          // changes nothing further.
          hasFocus_ = false;
          focusLostSincePoll_ = true;
          ReleaseEverything();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: hasFocus_ = true; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          // The event gives points; the renderer and the pointer work in pixels.
          const Vector2 scale = PixelsPerPoint(e.window.windowID);
          // Rounded rather than cut off, since fractional scales can land just below a whole
          // pixel. The size is stored before the handler runs, so the handler hears the values
          // input uses, at least 1 each.
          SetWindowSize(static_cast<int>(std::lround(e.window.data1 * scale.x)),
                        static_cast<int>(std::lround(e.window.data2 * scale.y)));
          if (onResize_) onResize_(width_, height_);
          break;
        }
        default: break;
      }
      break;
    default: break;
  }
}

void SdlInput::Fill(InputFrame& frame) {
  // The inner backend goes first because the rest merges into its result: keys, buttons, touches,
  // scroll, quit and lost focus add to it, while pointer position and axes replace it.
  if (inner_) inner_->Poll(frame);
  frame.keysHeld.insert(keys_.begin(), keys_.end());
  frame.keysHeld.insert(tappedKeys_.begin(), tappedKeys_.end());
  // Cleared only after being copied, so a tap shows in exactly one frame.
  tappedKeys_.clear();
  for (int b = 0; b < 3; ++b) {
    frame.mouseHeld[b] = frame.mouseHeld[b] || mouse_[b] || mouseTapped_[b];
    mouseTapped_[b] = false;
  }
  // Until a real mouse event arrives, the inner backend's position stands instead of a made-up
  // origin.
  if (mouseSeen_) frame.mousePosition = mousePosition_;
  frame.scroll += scroll_;
  scroll_ = 0;
  for (auto& [id, f] : fingers_) {
    Touch t;
    t.fingerId = f.slot;
    t.position = f.position;
    frame.touches.push_back(t);
  }
  // Must follow the copy above, or a finger that went down and up since the last frame would never
  // be seen.
  std::erase_if(fingers_, [](const auto& f) { return f.second.lifted; });
  for (const auto& [name, value] : controllerAxes_) frame.axes[name] = value;
  // quit_ is never reset, so each later frame repeats the request.
  frame.quitRequested = frame.quitRequested || quit_;
  // A focus lost and regained between two frames is still reported, for one frame.
  frame.focusLost = frame.focusLost || !hasFocus_ || focusLostSincePoll_;
  focusLostSincePoll_ = false;
}

void SdlInput::Poll(InputFrame& frame) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  // Filled once the queue is empty, so a press and release waiting together land in the same
  // frame.
  Fill(frame);
}

}  // namespace kb

namespace kb {

std::unique_ptr<InputBackend> MakeWindowInput(int width, int height, std::unique_ptr<InputBackend> inner,
                                              std::function<void(int, int)> onResize) {
  // The concrete type is kept just long enough to set the resize handler; no event is read before
  // the first Poll.
  auto input = std::make_unique<SdlInput>(width, height, std::move(inner));
  input->SetResizeHandler(std::move(onResize));
  return input;
}

}  // namespace kb
