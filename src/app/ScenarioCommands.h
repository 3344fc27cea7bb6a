#pragma once
// The scenario runner's commands. Each subsystem may add its own, in its own file:
//
//   KB_SCENARIO_COMMAND(ad, "ad interstitial|rewarded|banner load-ok|load-fail|...") {
//     if (args.size() != 2) return ctx.Malformed("ad needs a kind and an answer");
//     ...
//     return true;
//   }
//   KB_SCENARIO_EXPECT(event, "expect event NAME [COUNT]") { ... ctx.Expected(name, actual) ... }
//
// A command returns true to go on. ctx.Fail / ctx.Expected stop the run with exit 1 and the
// line number; ctx.Malformed stops it with exit 2.

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace kb::app {

class GameHost;

class ScenarioContext {
 public:
  virtual ~ScenarioContext() = default;
  // The game: it exists from the first line (so settings and session state can be written
  // before it starts); `start` boots it.
  virtual GameHost& host() = 0;
  virtual bool started() const = 0;
  virtual int line() const = 0;
  // Where `print` and `echo` write.
  virtual std::ostream& out() = 0;
  // Scene that `start` boots without a name ("" = build position 0).
  virtual const std::string& defaultScene() const = 0;
  virtual void MarkStarted() = 0;
  // Ends the running game as a quit would and builds a new one on the same data directory,
  // with the class-wide fields back at their launch values: the next `start` is a new launch.
  virtual void Restart() = 0;
  // An expectation failed: "line N: expected X, got Y".
  virtual bool Expected(const std::string& expected, const std::string& actual) = 0;
  // Another failure of the run (exit 1).
  virtual bool Fail(const std::string& message) = 0;
  // The script itself is wrong (exit 2).
  virtual bool Malformed(const std::string& message) = 0;
  // A started game, or nullptr after failing the run with "the game has not started".
  virtual GameHost* RequireStarted() = 0;
};

using ScenarioCommand = std::function<bool(ScenarioContext&, const std::vector<std::string>& args)>;

struct ScenarioCommandInfo {
  std::string usage;
  ScenarioCommand run;
};

// Top-level commands ("frames", "press", ...) and the kinds of `expect` ("scene", "event", ...).
std::map<std::string, ScenarioCommandInfo>& ScenarioCommands();
std::map<std::string, ScenarioCommandInfo>& ScenarioExpectations();

// `expect field CLASS.FIELD` looks for a live component of CLASS, then a class-wide field
// registered as CLASS.FIELD, then asks these resolvers (records that are neither, such as a
// manager's configuration record): each returns true and the field's text when it knows it.
using FieldResolver = std::function<bool(const std::string& owner, const std::string& field, std::string& text)>;
std::vector<FieldResolver>& ScenarioFieldResolvers();
struct FieldResolverRegistration {
  explicit FieldResolverRegistration(FieldResolver r) { ScenarioFieldResolvers().push_back(std::move(r)); }
};

// What a script's game asked of the desktop (links to open, texts to copy), recorded
// instead of done, over the whole script (restarts included).
struct DesktopRecord {
  std::vector<std::string> openedLinks;
  std::vector<std::string> clipboard;
};
DesktopRecord& ScenarioDesktopRecord();

struct ScenarioCommandRegistration {
  ScenarioCommandRegistration(std::map<std::string, ScenarioCommandInfo>& table, const char* name, const char* usage,
                              ScenarioCommand run) {
    table[name] = {usage, std::move(run)};
  }
};

}  // namespace kb::app

#define KB_SCENARIO_COMMAND(name, usage)                                                                   \
  static bool kbScenarioCommand_##name(::kb::app::ScenarioContext& ctx, const std::vector<std::string>& args); \
  [[maybe_unused]] static ::kb::app::ScenarioCommandRegistration kbScenarioCommandReg_##name(              \
      ::kb::app::ScenarioCommands(), #name, usage, kbScenarioCommand_##name);                              \
  static bool kbScenarioCommand_##name([[maybe_unused]] ::kb::app::ScenarioContext& ctx,                   \
                                       [[maybe_unused]] const std::vector<std::string>& args)

#define KB_SCENARIO_EXPECT(name, usage)                                                                    \
  static bool kbScenarioExpect_##name(::kb::app::ScenarioContext& ctx, const std::vector<std::string>& args);  \
  [[maybe_unused]] static ::kb::app::ScenarioCommandRegistration kbScenarioExpectReg_##name(               \
      ::kb::app::ScenarioExpectations(), #name, usage, kbScenarioExpect_##name);                           \
  static bool kbScenarioExpect_##name([[maybe_unused]] ::kb::app::ScenarioContext& ctx,                    \
                                      [[maybe_unused]] const std::vector<std::string>& args)
