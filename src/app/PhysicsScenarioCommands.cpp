// Scenario commands for driving: held inputs, placing objects, and checks of where things
// are and what touches what.

#include <cmath>
#include <string>

#include "app/GameHost.h"
#include "app/ScenarioCommands.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/DrivingInput.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scenefile/Registry.h"

namespace kb::app {
namespace {

// Every axis set by a script goes under this one source name, so `input release` drops them
// together and leaves other sources alone.
constexpr const char* kScriptSource = "script";

// NaN is refused here because it compares false with everything and would slip through the range
// test in `input`.
bool Number(const std::string& s, float& v) { return detail::ParseArgument(s, v) && std::isfinite(v); }

// Looks in the active scene first, then among the survivors, then through the general lookup, so
// the active scene wins when a path exists in several places. Null means none of them has it.
GameObject* FindObject(const std::string& path) {
  Engine& e = Engine::Get();
  if (GameObject* g = e.scenes().active().Find(path)) return g;
  if (GameObject* g = e.scenes().survivors().Find(path)) return g;
  return GameObject::Find(path);
}

std::string Text(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(v));
  return buffer;
}

}  // namespace

// Unlike the other commands here, this one does not ask for a started game. The gear is set
// directly and belongs to no source, so `input release` does not name it.
KB_SCENARIO_COMMAND(input, "input throttle|brake|steer VALUE | input gear drive|reverse | input release") {
  if (args.size() == 1 && args[0] == "release") {
    DrivingInput::Release(kScriptSource);
    return true;
  }
  if (args.size() != 2) return ctx.Malformed("input needs an axis and a value");
  if (args[0] == "gear") {
    if (args[1] != "drive" && args[1] != "reverse") return ctx.Malformed("input gear takes drive or reverse");
    DrivingInput::SetReverse(args[1] == "reverse");
    return true;
  }
  float v = 0;
  if (!Number(args[1], v)) return ctx.Malformed("\"" + args[1] + "\" is not a number");
  DriveAxis axis;
  if (args[0] == "throttle") {
    axis = DriveAxis::Throttle;
  } else if (args[0] == "brake") {
    axis = DriveAxis::Brake;
  } else if (args[0] == "steer") {
    axis = DriveAxis::Steer;
  } else {
    return ctx.Malformed("input takes throttle, brake, steer, gear or release, not \"" + args[0] + "\"");
  }
  // Steering runs from -1 to 1 and the pedals from 0 to 1: `input steer -0.5` is accepted, `input
  // brake -0.5` is malformed. Out of range values are reported, not clamped.
  float low = axis == DriveAxis::Steer ? -1.f : 0.f;
  if (v < low || v > 1.f) return ctx.Malformed(args[0] + " goes from " + Text(low) + " to 1");
  DrivingInput::Set(kScriptSource, axis, v);
  return true;
}

KB_SCENARIO_COMMAND(place, "place PATH X Y Z [HEADING]") {
  if (args.size() != 4 && args.size() != 5) return ctx.Malformed("place needs a path, X Y Z and maybe a heading");
  float x = 0, y = 0, z = 0, heading = 0;
  if (!Number(args[1], x) || !Number(args[2], y) || !Number(args[3], z) ||
      (args.size() == 5 && !Number(args[4], heading)))
    return ctx.Malformed("place needs numbers for the position and the heading");
  if (!ctx.RequireStarted()) return false;
  GameObject* g = FindObject(args[0]);
  if (!g) return ctx.Fail("no object \"" + args[0] + "\" to place");
  Transform& t = g->transform();
  // A given heading replaces the whole rotation, so pitch and roll become zero; without one the
  // object keeps the way it is turned.
  Quaternion rotation = args.size() == 5 ? Quaternion::Euler(0.f, heading, 0.f) : t.rotation();
  if (Rigidbody* rb = g->GetComponent<Rigidbody>()) {
    // An object with a body is moved through the body, which takes position and rotation in one
    // call.
    rb->MovePose({x, y, z}, rotation);
  } else {
    t.SetPosition({x, y, z});
    t.SetRotation(rotation);
    // Teleport receives only the object, so the new pose has to be on the transform before this
    // call.
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->Teleport(g);
  }
  return true;
}

KB_SCENARIO_EXPECT(position, "expect position PATH X Y Z TOLERANCE") {
  float want[3] = {0, 0, 0}, tolerance = 0;
  if (args.size() != 5 || !Number(args[1], want[0]) || !Number(args[2], want[1]) || !Number(args[3], want[2]) ||
      !Number(args[4], tolerance))
    return ctx.Malformed("expect position needs a path, X Y Z and a tolerance");
  if (!ctx.RequireStarted()) return false;
  GameObject* g = FindObject(args[0]);
  if (!g) return ctx.Expected(args[0] + " to exist", "no such object");
  Vector3 p = g->transform().position();
  Vector3 w{want[0], want[1], want[2]};
  // The tolerance is a straight-line distance, not one per axis: an object at (3, 0, 4) is 5 away
  // from the origin and passes with a tolerance of 5 but not 4.
  if (Vector3::Distance(p, w) <= tolerance) return true;
  return ctx.Expected(args[0] + " within " + Text(tolerance) + " of (" + Text(w.x) + ", " + Text(w.y) + ", " +
                          Text(w.z) + ")",
                      "(" + Text(p.x) + ", " + Text(p.y) + ", " + Text(p.z) + ")");
}

KB_SCENARIO_EXPECT(between, "expect between CLASS.FIELD LOW HIGH") {
  float low = 0, high = 0;
  // The name is split at its first dot, and the guard for an empty list keeps args[0] from being
  // read when nothing was given.
  size_t dot = args.empty() ? std::string::npos : args[0].find('.');
  if (args.size() != 3 || dot == std::string::npos || !Number(args[1], low) || !Number(args[2], high))
    return ctx.Malformed("expect between needs CLASS.FIELD and two numbers");
  if (!ctx.RequireStarted()) return false;
  std::string owner = args[0].substr(0, dot), field = args[0].substr(dot + 1);
  const ComponentType* type = Registry::Get().Find(owner);
  // A component's own field is tried first and needs a live instance to read from; only when there
  // is no such field does the class-wide lookup get its turn.
  const FieldInfo* info = type ? type->FindField(field) : nullptr;
  std::string text;
  if (info) {
    Component* live = Engine::Get().FindInstance(type->type, true);
    if (!live) return ctx.Expected("a live " + owner, "none");
    text = info->text(*live);
  } else if (const StaticField* wide = Registry::Get().FindStatic(owner, field)) {
    // A class-wide field, such as the level clock the HUD shows.
    text = wide->text();
  } else {
    return ctx.Malformed(args[0] + " is not a registered field");
  }
  float v = 0;
  // Both kinds of field arrive as text and are parsed back here, so a field holding words fails
  // the check instead of counting as a malformed command.
  if (!Number(text, v)) return ctx.Expected(args[0] + " to be a number", "\"" + text + "\"");
  return (v >= low && v <= high) || ctx.Expected(args[0] + " between " + Text(low) + " and " + Text(high), text);
}

KB_SCENARIO_EXPECT(touching, "expect touching PATH PATH true|false") {
  bool want = false;
  if (args.size() != 3 || !detail::ParseArgument(args[2], want))
    return ctx.Malformed("expect touching needs two paths and true or false");
  if (!ctx.RequireStarted()) return false;
  GameObject* a = FindObject(args[0]);
  GameObject* b = FindObject(args[1]);
  // When both objects are missing, the message names the first path.
  if (!a || !b) return ctx.Expected("both objects to exist", "no object \"" + (a ? args[1] : args[0]) + "\"");
  PhysicsSystem* s = PhysicsSystem::Current();
  // Without a physics system nothing counts as touching, so a check for false passes and one for
  // true fails.
  bool actual = s && s->Overlapping(a, b);
  return actual == want || ctx.Expected(args[0] + " touching " + args[1] + " = " + args[2], actual ? "true" : "false");
}

}  // namespace kb::app
