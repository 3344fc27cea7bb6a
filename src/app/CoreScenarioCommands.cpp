// The runner's own commands: settings, session state, start, time, presses, keys, calls,
// expectations and prints.

#include <chrono>
#include <cmath>
#include <sstream>

#include "app/GameHost.h"
#include "app/ScenarioCommands.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/scenefile/OperationRef.h"
#include "platform/scenefile/Registry.h"
#include "platform/scenefile/TextFieldReader.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/UiSystem.h"

namespace kb::app {
namespace {

// The owner name under which the session's class-wide fields are registered. The state command,
// its expectation and the print all look fields up by it, so it must match the registration
// exactly.
constexpr const char* kSessionState = "StaticVAriables";

// The game's time scale reads as "Time.timeScale", the way the game code names it (the exit
// popup and the social SDK's screens stop the game with it).
FieldResolverRegistration kTimeScale([](const std::string& owner, const std::string& field, std::string& text) {
  // False means that the name is not this resolver's, and FieldText goes on to the next one.
  if (owner != "Time" || field != "timeScale") return false;
  text = FieldTraits<float>::Text(Time::timeScale());
  return true;
});

bool ParseInt(const std::string& s, int& v) { return detail::ParseArgument(s, v); }
bool ParseFloat(const std::string& s, float& v) { return detail::ParseArgument(s, v); }

// Numbers compare with a little tolerance; everything else as text.
bool SameValue(const std::string& expected, const std::string& actual) {
  // Equal text passes before any parsing, which settles names and plain words at once.
  if (expected == actual) return true;
  float a = 0, b = 0;
  // The tolerance is 0.0001 for expected values up to 1 in size and grows in proportion above
  // that: 0.5 accepts 0.50005, and 1000 accepts anything within 0.1. It follows the expected
  // value, not the actual one. "1" and "1.0" are equal here though their text differs.
  if (ParseFloat(expected, a) && ParseFloat(actual, b)) return std::fabs(a - b) <= 1e-4f * std::max(1.f, std::fabs(a));
  return false;
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// Splits at the first dot, so "A.b.c" gives "A" and "b.c". Text with no dot, or with nothing
// before or after it, is refused, and the two outputs are then left as they were.
bool SplitClassField(const std::string& text, std::string& owner, std::string& field) {
  size_t dot = text.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == text.size()) return false;
  owner = text.substr(0, dot);
  field = text.substr(dot + 1);
  return true;
}

// The live instance of a component class: an active one if there is one.
Component* FindLive(const std::string& className) {
  // An unknown class and a known class with no live instance both give null. Callers that want to
  // tell them apart ask the registry first.
  const ComponentType* type = Registry::Get().Find(className);
  return type ? Engine::Get().FindInstance(type->type) : nullptr;
}

// The text of CLASS.FIELD: a live component's field, a class-wide field, or a resolver's.
bool FieldText(const std::string& owner, const std::string& field, std::string& text, std::string& why) {
  // The three sources are tried in turn, and a failure in the first does not end the search. Its
  // reason is kept in why, though, so that a known class with nothing live is reported as such and
  // not as an unknown name.
  if (const ComponentType* type = Registry::Get().Find(owner)) {
    if (const FieldInfo* f = type->FindField(field)) {
      if (Component* c = FindLive(owner)) {
        text = f->text(*c);
        return true;
      }
      why = "no live " + owner;
    } else {
      why = owner + " has no field " + field;
    }
  }
  if (const StaticField* s = Registry::Get().FindStatic(owner, field)) {
    text = s->text();
    return true;
  }
  for (auto& resolve : ScenarioFieldResolvers())
    if (resolve(owner, field, text)) return true;
  // Used only when the owner is no component class, as the steps above have already given a closer
  // reason otherwise.
  if (why.empty()) why = "nothing is known as " + owner + "." + field;
  return false;
}

GameObject* FindObjectAnywhere(const std::string& path) {
  Engine& e = Engine::Get();
  // The active scene comes first, so when the same path exists among the survivors too, the
  // scene's object is the one found.
  if (GameObject* g = e.scenes().active().Find(path)) return g;
  return e.scenes().survivors().Find(path);
}

// --- commands ----------------------------------------------------------------------------

KB_SCENARIO_COMMAND(setting, "setting int|float|string KEY VALUE") {
  if (args.size() != 3) return ctx.Malformed("setting needs a type, a key and a value");
  // The store is reached without asking for a started game, so a script can prepare stored
  // progress before its start line.
  SettingsStore& store = ctx.host().settings();
  const std::string &type = args[0], &key = args[1], &value = args[2];
  if (type == "int") {
    int v = 0;
    // The value is parsed in full before the store is touched; a malformed number leaves the key
    // as it was.
    if (!ParseInt(value, v)) return ctx.Malformed(Quote(value) + " is not an int");
    store.SetInt(key, v);
  } else if (type == "float") {
    float v = 0;
    if (!ParseFloat(value, v)) return ctx.Malformed(Quote(value) + " is not a float");
    store.SetFloat(key, v);
  } else if (type == "string") {
    store.SetString(key, value);
  } else {
    return ctx.Malformed("setting type must be int, float or string, not " + Quote(type));
  }
  return true;
}

KB_SCENARIO_COMMAND(state, "state FIELD VALUE") {
  if (args.size() != 2) return ctx.Malformed("state needs a field and a value");
  // Works before start as well as after, which lets a script choose the session's values that the
  // first scene will find.
  const StaticField* f = Registry::Get().FindStatic(kSessionState, args[0]);
  if (!f) return ctx.Malformed("the session state has no field " + Quote(args[0]));
  TextFieldReader reader(args[1]);
  // The reader's own message is more exact and goes first; the general one covers a field that
  // refuses the text without giving a reason.
  if (!f->read(reader)) return ctx.Malformed(args[0] + ": " + (reader.error().empty() ? "cannot take " + Quote(args[1]) : reader.error()));
  return true;
}

KB_SCENARIO_COMMAND(start, "start [SCENE]") {
  if (args.size() > 1) return ctx.Malformed("start takes at most a scene name");
  // A script boots the game once; a second start is an error in the script, not a restart.
  if (ctx.started()) return ctx.Malformed("the game has already started");
  std::string scene = args.empty() ? ctx.defaultScene() : args[0];
  if (!ctx.host().Boot(scene)) return ctx.Fail("the game did not start" + (scene.empty() ? "" : " at " + Quote(scene)));
  // Marked only after a successful boot, since the commands that need a running game depend on
  // this mark.
  ctx.MarkStarted();
  return true;
}

KB_SCENARIO_COMMAND(frames, "frames N") {
  int n = 0;
  // Zero is accepted and steps nothing; a negative count is malformed.
  if (args.size() != 1 || !ParseInt(args[0], n) || n < 0) return ctx.Malformed("frames needs a count");
  GameHost* host = ctx.RequireStarted();
  if (!host) return false;
  host->Frames(n);
  return true;
}

// Longer than a download's own connect and stall timeouts, so `wait download` gives up only
// on a transfer that the web client would never end.
constexpr std::chrono::seconds kDownloadWaitLimit{60};

KB_SCENARIO_COMMAND(wait, "wait SECONDS | wait download") {
  // The word is tested before the number is parsed, otherwise "download" would be refused as
  // malformed seconds.
  if (args.size() == 1 && args[0] == "download") {
    GameHost* host = ctx.RequireStarted();
    if (!host) return false;
    // This waits in real time for transfers, unlike the form with seconds, which runs the game
    // forward. The failure message is built only when the wait reports that downloads are left.
    return host->WaitForDownloads(kDownloadWaitLimit) ||
           ctx.Fail("downloads still under way after " + std::to_string(kDownloadWaitLimit.count()) + " s of waiting");
  }
  float s = 0;
  if (args.size() != 1 || !ParseFloat(args[0], s) || s < 0) return ctx.Malformed("wait needs seconds");
  GameHost* host = ctx.RequireStarted();
  if (!host) return false;
  host->RunFor(s);
  return true;
}

KB_SCENARIO_COMMAND(press, "press NAME") {
  if (args.size() != 1) return ctx.Malformed("press needs a button name");
  if (!ctx.RequireStarted()) return false;
  UiSystem* ui = UiSystem::Current();
  if (!ui) return ctx.Fail("the game has no UI");
  std::string detail;
  // The detail filled in by the UI goes into the failure text. Several matches fail just as none
  // does, because pressing one of them would make the script depend on which was picked.
  switch (ui->PressByName(args[0], &detail)) {
    case PressResult::Pressed: return true;
    case PressResult::NotFound:
      return ctx.Expected("an active, interactable button named " + Quote(args[0]), "none" + (detail.empty() ? "" : " (" + detail + ")"));
    case PressResult::Several:
      return ctx.Expected("one button named " + Quote(args[0]), "several: " + detail);
  }
  // Every listed result returns inside the switch; this covers a value outside them.
  return false;
}

KB_SCENARIO_COMMAND(key, "key NAME") {
  if (args.size() != 1) return ctx.Malformed("key needs a key name");
  GameHost* host = ctx.RequireStarted();
  if (!host) return false;
  // The press must be held across a frame for the game to see it. The whole command therefore
  // costs two frames, about 0.033 s of game time at the default frame time.
  host->input().SetKey(args[0], true);
  host->Frames(1);
  // The release gets a frame of its own, so that a key pressed again on the next line is a new press.
  host->input().SetKey(args[0], false);
  host->Frames(1);
  return true;
}

KB_SCENARIO_COMMAND(call, "call CLASS.OPERATION [ARG]") {
  std::string owner, op;
  if (args.empty() || args.size() > 2 || !SplitClassField(args[0], owner, op))
    return ctx.Malformed("call needs CLASS.OPERATION and at most one argument");
  if (!ctx.RequireStarted()) return false;
  // A class that does not exist is a mistake in the script; a real class with no live instance is
  // an unmet expectation about the game. The two are reported differently for that reason.
  if (!Registry::Get().Find(owner)) return ctx.Malformed("no component class " + Quote(owner));
  Component* c = FindLive(owner);
  if (!c) return ctx.Expected("a live " + owner, "none");
  std::string why;
  // An operation called without an argument gets empty text, so a missing argument and an empty
  // one look the same to it.
  if (!CallOperation(*c, op, args.size() == 2 ? args[1] : "", why)) return ctx.Fail("call " + args[0] + ": " + why);
  return true;
}

KB_SCENARIO_COMMAND(echo, "echo TEXT") {
  // The arguments are joined by single blanks, with none before the first.
  for (size_t i = 0; i < args.size(); ++i) ctx.out() << (i ? " " : "") << args[i];
  ctx.out() << "\n";
  return true;
}

KB_SCENARIO_COMMAND(expect, "expect scene|state|setting|field|active|log ...") {
  if (args.empty()) return ctx.Malformed("expect needs a kind");
  auto& table = ScenarioExpectations();
  auto it = table.find(args[0]);
  if (it == table.end()) return ctx.Malformed("unknown expectation " + Quote(args[0]));
  // The kind is dropped before the handler runs: "expect state F 3" calls the state expectation
  // with F and 3, so each handler counts only its own arguments.
  return it->second.run(ctx, std::vector<std::string>(args.begin() + 1, args.end()));
}

// --- expectations ------------------------------------------------------------------------

KB_SCENARIO_EXPECT(scene, "expect scene NAME") {
  if (args.size() != 1) return ctx.Malformed("expect scene needs a name");
  if (!ctx.RequireStarted()) return false;
  std::string actual = Engine::Get().scenes().active().name();
  // The failure report sits behind the ||, so it is made only when the names differ. The other
  // expectations use the same form.
  return actual == args[0] || ctx.Expected("scene " + Quote(args[0]), Quote(actual));
}

KB_SCENARIO_EXPECT(state, "expect state FIELD VALUE") {
  if (args.size() != 2) return ctx.Malformed("expect state needs a field and a value");
  const StaticField* f = Registry::Get().FindStatic(kSessionState, args[0]);
  if (!f) return ctx.Malformed("the session state has no field " + Quote(args[0]));
  std::string actual = f->text();
  // Compared through SameValue, so a float field need not be written with the exact digits it
  // prints.
  return SameValue(args[1], actual) || ctx.Expected(args[0] + " = " + args[1], actual);
}

KB_SCENARIO_EXPECT(setting, "expect setting KEY VALUE|absent") {
  if (args.size() != 2) return ctx.Malformed("expect setting needs a key and a value (or absent)");
  SettingsStore& store = ctx.host().settings();
  // Stays in place when no entry has the key, which is how "expect setting KEY absent" passes. Any
  // other expected value then fails, with "absent" shown as the actual one.
  std::string actual = "absent";
  for (auto& e : store.All())
    if (e.key == args[0]) actual = e.value;
  return SameValue(args[1], actual) || ctx.Expected(args[0] + " = " + args[1], actual);
}

KB_SCENARIO_EXPECT(field, "expect field CLASS.FIELD VALUE") {
  std::string owner, field;
  if (args.size() != 2 || !SplitClassField(args[0], owner, field))
    return ctx.Malformed("expect field needs CLASS.FIELD and a value");
  if (!ctx.RequireStarted()) return false;
  std::string text, why;
  // An unreadable field fails the expectation with the reason in place of the actual value.
  if (!FieldText(owner, field, text, why)) return ctx.Expected(args[0] + " = " + args[1], why);
  return SameValue(args[1], text) || ctx.Expected(args[0] + " = " + Quote(args[1]), Quote(text));
}

KB_SCENARIO_EXPECT(active, "expect active PATH|CLASS.FIELD true|false") {
  bool want = false;
  if (args.size() != 2 || !detail::ParseArgument(args[1], want)) return ctx.Malformed("expect active needs a path and true or false");
  if (!ctx.RequireStarted()) return false;
  GameObject* g = nullptr;
  std::string owner, field, where = args[0];
  // A dot alone does not make a field, as object names may hold one too. Only when the part before
  // the first dot is a registered class is the text read as CLASS.FIELD; otherwise it is looked up
  // as a path.
  if (SplitClassField(args[0], owner, field) && Registry::Get().Find(owner)) {
    const FieldInfo* f = Registry::Get().Find(owner)->FindField(field);
    // Only fields that refer to an object can be active or not; a number or text field is refused
    // as a script error.
    if (!f || !f->object) return ctx.Malformed(args[0] + " is not an object field");
    Component* c = FindLive(owner);
    if (!c) return ctx.Expected("a live " + owner, "none");
    g = f->object(*c);
  } else {
    g = FindObjectAnywhere(args[0]);
  }
  // A missing object or an empty field fails even when false is expected, so a mistyped path
  // cannot pass as inactive.
  if (!g) return ctx.Expected(where + " to exist", "no such object");
  // The whole chain of parents counts, not just the object's own switch, and an object already
  // destroyed counts as inactive.
  bool actual = g->activeInHierarchy() && !g->destroyed();
  return actual == want || ctx.Expected(where + " active = " + args[1], actual ? "true" : "false");
}

KB_SCENARIO_EXPECT(log, "expect log \"TEXT\"") {
  if (args.size() != 1) return ctx.Malformed("expect log needs one text (quote it when it has blanks)");
  // Any part of a line is enough to match, and the game need not have started, so messages from a
  // failed boot can be checked too.
  return Log::HistoryContains(args[0]) || ctx.Expected("a log line containing " + Quote(args[0]), "none");
}

// --- prints ------------------------------------------------------------------------------

void PrintTree(std::ostream& out, GameObject* g, int depth) {
  // Two blanks for each level of depth, then the name. An object under an inactive parent is
  // marked inactive as well.
  out << std::string(size_t(depth) * 2, ' ') << g->name() << (g->activeInHierarchy() ? "" : "  (inactive)");
  // Components whose type is not in the registry have no name to print and are left out.
  for (auto& c : g->components())
    if (const ComponentType* t = Registry::Get().TypeOf(*c)) out << "  [" << t->name << "]";
  out << "\n";
  // Children follow their parent directly, one level deeper, so the indentation alone shows the
  // hierarchy.
  for (auto& ch : g->children()) PrintTree(out, ch.get(), depth + 1);
}

KB_SCENARIO_COMMAND(print, "print state|settings|tree") {
  if (args.size() != 1) return ctx.Malformed("print needs state, settings or tree");
  std::ostream& out = ctx.out();
  if (args[0] == "state") {
    for (const StaticField* f : Registry::Get().StaticsOf(kSessionState)) out << f->name << " = " << f->text() << "\n";
  } else if (args[0] == "settings") {
    for (auto& e : ctx.host().settings().All()) out << e.key << " = " << e.value << "\n";
  } else if (args[0] == "tree") {
    // Only the tree needs a running game; the session state and the settings can be printed before
    // start.
    if (!ctx.RequireStarted()) return false;
    Engine& e = Engine::Get();
    out << "scene " << e.scenes().active().name() << "\n";
    // Roots start at depth 1, which sets them under the scene and survivors headings.
    for (GameObject* g : e.scenes().active().GetRootGameObjects()) PrintTree(out, g, 1);
    out << "survivors\n";
    for (GameObject* g : e.scenes().survivors().GetRootGameObjects()) PrintTree(out, g, 1);
  } else {
    return ctx.Malformed("print needs state, settings or tree");
  }
  return true;
}

}  // namespace
}  // namespace kb::app
