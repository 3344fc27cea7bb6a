// Scenario commands for the pointer, touches, the scroll wheel and named axes, and the checks
// of how an object is turned, scaled or drawn.

#include <cmath>
#include <sstream>
#include <string>

#include "app/GameHost.h"
#include "app/ScenarioCommands.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/scenefile/Registry.h"
#include "platform/ui/Image.h"

namespace kb::app {
namespace {

bool Number(const std::string& s, float& v) { return detail::ParseArgument(s, v); }

// Three decimals, and never "-0": what a reader of a failed check wants to see.
std::string Text(float v) {
  float shown = std::round(v * 1000.f) / 1000.f;
  std::ostringstream out;
  out << (shown == 0.f ? 0.f : shown);
  return out.str();
}

std::string Triple(Vector3 v) { return "(" + Text(v.x) + ", " + Text(v.y) + ", " + Text(v.z) + ")"; }

GameObject* FindInScenes(const std::string& path) {
  Engine& e = Engine::Get();
  if (GameObject* g = e.scenes().active().Find(path)) return g;
  return e.scenes().survivors().Find(path);
}

// X Y after `from` in args: a screen position in pixels, origin bottom left.
bool Position(const std::vector<std::string>& args, size_t from, Vector2& at) {
  return args.size() > from + 1 && Number(args[from], at.x) && Number(args[from + 1], at.y);
}

// "pointer down X Y" is the mouse (the game sees it as finger 0 while no finger touches);
// "pointer down X Y FINGER" puts a finger of the touch screen down, so several can be held.
KB_SCENARIO_COMMAND(pointer, "pointer down|move X Y [FINGER] | pointer up [FINGER] | pointer drag X0 Y0 X1 Y1 FRAMES") {
  GameHost* host = ctx.RequireStarted();
  if (!host) return false;
  ScriptedInput& input = host->input();
  const std::string verb = args.empty() ? "" : args[0];
  if (verb == "drag") {
    Vector2 from, to;
    float frames = 0;
    if (args.size() != 6 || !Position(args, 1, from) || !Position(args, 3, to) || !Number(args[5], frames) ||
        frames < 1 || frames != std::floor(frames))
      return ctx.Malformed("pointer drag needs X0 Y0 X1 Y1 and a whole number of frames");
    // Down at the start, one move a frame along the line, up on the frame after the last move.
    input.SetPointer(from, true);
    host->Frames(1);
    const int n = static_cast<int>(frames);
    for (int k = 1; k <= n; ++k) {
      input.SetPointer(from + (to - from) * (static_cast<float>(k) / static_cast<float>(n)), true);
      host->Frames(1);
    }
    input.SetPointer(to, false);
    host->Frames(1);
    return true;
  }
  if (verb == "down" || verb == "move") {
    Vector2 at;
    if ((args.size() != 3 && args.size() != 4) || !Position(args, 1, at))
      return ctx.Malformed("pointer " + verb + " needs X Y and maybe a finger number");
    if (args.size() == 4) {
      int finger = 0;
      if (!detail::ParseArgument(args[3], finger) || finger < 0) return ctx.Malformed("a finger is a number from 0");
      input.SetFinger(finger, at);
    } else {
      input.SetPointer(at, true);
    }
    return true;
  }
  if (verb == "up") {
    if (args.size() > 2) return ctx.Malformed("pointer up takes at most a finger number");
    if (args.size() == 2) {
      int finger = 0;
      if (!detail::ParseArgument(args[1], finger) || finger < 0) return ctx.Malformed("a finger is a number from 0");
      input.LiftFinger(finger);
    } else {
      input.SetPointer(Input::mousePosition(), false);
    }
    return true;
  }
  return ctx.Malformed("pointer takes down, move, up or drag");
}

KB_SCENARIO_COMMAND(scroll, "scroll AMOUNT") {
  float amount = 0;
  if (args.size() != 1 || !Number(args[0], amount)) return ctx.Malformed("scroll needs an amount");
  GameHost* host = ctx.RequireStarted();
  if (!host) return false;
  host->input().Scroll(amount);
  return true;
}

// Holds a named axis ("Horizontal", "Mouse X", ...) at a value until changed; "off" lets the
// axis come from the keys and the pointer again.
KB_SCENARIO_COMMAND(axis, "axis NAME VALUE|off") {
  float value = 0;
  if (args.size() != 2 || (args[1] != "off" && !Number(args[1], value)))
    return ctx.Malformed("axis needs a name and a value (or off)");
  GameHost* host = ctx.RequireStarted();
  if (!host) return false;
  if (args[1] == "off")
    host->input().ClearAxis(args[0]);
  else
    host->input().SetAxis(args[0], value);
  return true;
}

// The object's rotation in the world, within TOLERANCE degrees of the one given as Euler
// angles (x pitch, y heading, z roll): compared as rotations, so 0 360 0 and 0 0 0 agree.
KB_SCENARIO_EXPECT(rotation, "expect rotation PATH X Y Z TOLERANCE") {
  float x = 0, y = 0, z = 0, tolerance = 0;
  if (args.size() != 5 || !Number(args[1], x) || !Number(args[2], y) || !Number(args[3], z) ||
      !Number(args[4], tolerance))
    return ctx.Malformed("expect rotation needs a path, X Y Z in degrees and a tolerance");
  if (!ctx.RequireStarted()) return false;
  GameObject* g = FindInScenes(args[0]);
  if (!g) return ctx.Expected(args[0] + " to exist", "no such object");
  const Quaternion actual = g->transform().rotation();
  const float off = Quaternion::Angle(actual, Quaternion::Euler(x, y, z));
  if (off <= tolerance) return true;
  return ctx.Expected(args[0] + " turned within " + Text(tolerance) + " degrees of " + Triple({x, y, z}),
                      Triple(actual.EulerAngles()));
}

// The object's own (local) scale.
KB_SCENARIO_EXPECT(scale, "expect scale PATH X Y Z TOLERANCE") {
  float x = 0, y = 0, z = 0, tolerance = 0;
  if (args.size() != 5 || !Number(args[1], x) || !Number(args[2], y) || !Number(args[3], z) ||
      !Number(args[4], tolerance))
    return ctx.Malformed("expect scale needs a path, X Y Z and a tolerance");
  if (!ctx.RequireStarted()) return false;
  GameObject* g = FindInScenes(args[0]);
  if (!g) return ctx.Expected(args[0] + " to exist", "no such object");
  const Vector3 s = g->transform().localScale();
  if (std::fabs(s.x - x) <= tolerance && std::fabs(s.y - y) <= tolerance && std::fabs(s.z - z) <= tolerance)
    return true;
  return ctx.Expected(args[0] + " scaled within " + Text(tolerance) + " of " + Triple({x, y, z}), Triple(s));
}

// The sprite an object's image draws ("" for a plain rectangle).
KB_SCENARIO_EXPECT(sprite, "expect sprite PATH NAME") {
  if (args.size() != 2) return ctx.Malformed("expect sprite needs a path and a sprite name");
  if (!ctx.RequireStarted()) return false;
  GameObject* g = FindInScenes(args[0]);
  if (!g) return ctx.Expected(args[0] + " to exist", "no such object");
  Image* image = g->GetComponent<Image>();
  if (!image) return ctx.Expected(args[0] + " to have an image", "none");
  if (image->sprite == args[1]) return true;
  return ctx.Expected(args[0] + " drawing the sprite \"" + args[1] + "\"", "\"" + image->sprite + "\"");
}

}  // namespace
}  // namespace kb::app
