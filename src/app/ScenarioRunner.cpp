/*
 * Plays a parsed script line by line against one game host and turns the result into an exit code.
 * Commands sit in a shared table filled by registration objects; the first word of a line picks
 * the command, which reaches the host through the context that Run implements. Trouble comes back
 * through the same context, and the first report ends the script. Links and copied texts go to a
 * shared record while the run lasts.
 */
#include "app/ScenarioRunner.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "app/ScenarioCommands.h"
#include "app/ScenarioScript.h"
#include "platform/core/Log.h"
#include "platform/net/Clipboard.h"
#include "platform/net/OpenLink.h"
#include "platform/scenefile/Registry.h"

namespace kb::app {

// A function-local table is built on first use, so registration objects in other source files can
// fill it during static initialization, whatever order those files are initialized in.
std::map<std::string, ScenarioCommandInfo>& ScenarioCommands() {
  static std::map<std::string, ScenarioCommandInfo> table;
  return table;
}

std::map<std::string, ScenarioCommandInfo>& ScenarioExpectations() {
  static std::map<std::string, ScenarioCommandInfo> table;
  return table;
}

DesktopRecord& ScenarioDesktopRecord() {
  static DesktopRecord record;
  return record;
}

std::vector<FieldResolver>& ScenarioFieldResolvers() {
  static std::vector<FieldResolver> resolvers;
  return resolvers;
}

namespace {

enum class Outcome { Ok, Failed, Malformed };

// A script never starts a browser or touches the desktop's clipboard: what the game opens
// and copies is recorded for `expect opened` and `expect clipboard`.
class DesktopRecording {
 public:
  DesktopRecording() {
    // The record outlives a single run, so it is emptied here; otherwise an earlier script's links
    // would still be counted.
    ScenarioDesktopRecord() = {};
    SetLinkLauncher([](const std::string& url) {
      ScenarioDesktopRecord().openedLinks.push_back(url);
      return true;
    });
    SetClipboardWriter([](const std::string& text) {
      ScenarioDesktopRecord().clipboard.push_back(text);
      return true;
    });
  }
  ~DesktopRecording() {
    SetLinkLauncher(nullptr);
    SetClipboardWriter(nullptr);
  }
};

class Run final : public ScenarioContext {
 public:
  Run(const RunnerOptions& options, std::ostream& out, std::ostream& err)
      : options_(options), host_(std::make_unique<GameHost>(options.host)), out_(out), err_(err) {}

  GameHost& host() override { return *host_; }
  bool started() const override { return started_; }
  void MarkStarted() override { started_ = true; }
  void Restart() override {
    // The first host made the throw-away data directory; the new one takes it over.
    HostOptions next = options_.host;
    next.dataDir = host_->dataDir();
    // Compared with the original options, not with the previous host's, so this stays true over
    // repeated restarts when the directory was not the one asked for.
    const bool owned = next.dataDir != options_.host.dataDir;
    // The old host must give up the directory while it still exists, and be gone before the
    // class-wide fields are reset and the next host is built. A GameHost reference taken before
    // this call dangles afterwards.
    host_->ReleaseDataDir();
    host_.reset();
    Registry::Get().ResetStatics();
    host_ = std::make_unique<GameHost>(next);
    if (owned) host_->AdoptDataDir();
    started_ = false;
  }
  int line() const override { return line_; }
  std::ostream& out() override { return out_; }
  const std::string& defaultScene() const override { return options_.defaultScene; }

  bool Expected(const std::string& expected, const std::string& actual) override {
    return Stop(Outcome::Failed, "expected " + expected + ", got " + actual);
  }
  bool Fail(const std::string& message) override { return Stop(Outcome::Failed, message); }
  bool Malformed(const std::string& message) override { return Stop(Outcome::Malformed, message); }
  GameHost* RequireStarted() override {
    if (started_) return host_.get();
    Fail("the game has not started (a `start` line must come first)");
    return nullptr;
  }

  int Execute(const std::vector<ScriptLine>& lines) {
    for (auto& l : lines) {
      line_ = l.number;
      const std::string& name = l.words.front();
      std::vector<std::string> args(l.words.begin() + 1, l.words.end());
      auto& table = ScenarioCommands();
      auto it = table.find(name);
      if (it == table.end()) {
        Malformed("unknown command \"" + name + "\"");
      } else if (!it->second.run(*this, args) && outcome_ == Outcome::Ok) {
        Fail("\"" + name + "\" did not complete");  // a command that forgot to say why
      }
      // Checked apart from the command's return value: a command that calls Fail and still returns
      // true ends the run too.
      if (outcome_ != Outcome::Ok) break;
    }
    if (outcome_ == Outcome::Ok) return 0;
    err_ << "line " << line_ << ": " << message_ << "\n";
    return outcome_ == Outcome::Failed ? 1 : 2;
  }

 private:
  // Only the first failure is kept, so a later one cannot change the exit code or the message. The
  // result is false in every case, which lets a command write `return ctx.Fail(...)`.
  bool Stop(Outcome o, const std::string& message) {
    if (outcome_ == Outcome::Ok) {
      outcome_ = o;
      message_ = message;
    }
    return false;
  }

  const RunnerOptions& options_;
  std::unique_ptr<GameHost> host_;
  std::ostream& out_;
  std::ostream& err_;
  bool started_ = false;
  int line_ = 0;
  Outcome outcome_ = Outcome::Ok;
  std::string message_;
};

}  // namespace

int RunScenarioText(const std::string& text, const RunnerOptions& options, std::ostream& out, std::ostream& err) {
  std::vector<ScriptLine> lines;
  std::string error;
  // The whole script is parsed before a host is built, so an open quote on the last line means
  // that no command runs.
  if (!ParseScript(text, lines, error)) {
    err << error << "\n";
    return 2;
  }
  // `expect log` is about this run: lines that an earlier run in the same process logged
  // must not make it hold.
  Log::ClearHistory();
  // Declared before the run so that it is destroyed after it: links and copies requested while the
  // host shuts down are still recorded.
  DesktopRecording recording;
  Run run(options, out, err);
  return run.Execute(lines);
}

int RunScenarioFile(const std::string& path, const RunnerOptions& options, std::ostream& out, std::ostream& err) {
  std::ifstream in(path);
  if (!in) {
    err << path << ": cannot read the script\n";
    return 2;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return RunScenarioText(ss.str(), options, out, err);
}

}  // namespace kb::app
