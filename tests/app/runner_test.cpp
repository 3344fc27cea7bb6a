#include <gtest/gtest.h>

#include <sstream>

#include "app/ScenarioRunner.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/scenefile/Registry.h"

namespace {

class RunnerProbe : public kb::Component {
 public:
  int count = 0;
  std::string label;
  void Bump(int by) { count += by; }
  void Next() { kb::SceneManager::LoadScene("Second"); }
  void Start() override { kb::Log::Info("probe says ", label); }
};

KB_REGISTER_COMPONENT(RunnerProbe) {
  r.Field("count", &RunnerProbe::count)
      .Field("label", &RunnerProbe::label)
      .Operation("Bump", &RunnerProbe::Bump)
      .Operation("Next", &RunnerProbe::Next);
}

struct Result {
  int code;
  std::string out, err;
};

Result RunScript(const std::string& text) {
  kb::app::RunnerOptions options;
  options.host.dataRoots = {KB_TEST_FIXTURES_DIR "/runner"};
  std::ostringstream out, err;
  int code = kb::app::RunScenarioText(text, options, out, err);
  return {code, out.str(), err.str()};
}

TEST(ScenarioRunner, APassingScriptExitsZero) {
  Result r = RunScript(R"(
    # settings written before the start are there after it
    setting int TotalCoins 1200
    setting string vehicleBought "1 0"
    start
    expect scene First
    expect setting TotalCoins 1200
    expect setting vehicleBought "1 0"
    expect setting Missing absent
    press Go
    call RunnerProbe.Bump 3
    expect field RunnerProbe.count 5
    expect field RunnerProbe.label ready
    expect active Canvas/Hidden false
    expect log "probe says ready"
    echo "all \"good\""
    call RunnerProbe.Next
    frames 1
    expect scene Second
  )");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "all \"good\"\n");
}

TEST(ScenarioRunner, FailuresNameTheLineTheExpectedAndTheActualValue) {
  struct Case {
    const char* script;
    int code;
    const char* message;
  } cases[] = {
      {"start\nexpect scene Second", 1, "line 2: expected scene \"Second\", got \"First\""},
      {"start\n\nexpect field RunnerProbe.count 7", 1, "line 3: expected RunnerProbe.count = \"7\", got \"0\""},
      {"start\npress Twin", 1, "line 2: expected one button named \"Twin\", got several"},
      {"start\npress Hidden", 1, "line 2: expected an active, interactable button named \"Hidden\", got none"},
      {"start\nexpect setting TotalCoins 5", 1, "line 2: expected TotalCoins = 5, got absent"},
      {"frames 3", 1, "line 1: the game has not started"},
      {"start\nfly away", 2, "line 2: unknown command \"fly\""},
      {"start\nframes many", 2, "line 2: frames needs a count"},
      {"echo \"open", 2, "line 1: a quoted text is not closed"},
      {"start Nowhere", 1, "line 1: the game did not start at \"Nowhere\""},
      {"start\nloadrate 0", 2, "line 2: loadrate needs a number of objects per frame"},
      {"loadrate fast", 2, "line 1: loadrate needs a number of objects per frame"},
  };
  for (auto& c : cases) {
    Result r = RunScript(c.script);
    EXPECT_EQ(r.code, c.code) << c.script;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << "script: " << c.script << "\nerr: " << r.err;
  }
}

TEST(ScenarioRunner, AMissingScriptFileExitsTwo) {
  kb::app::RunnerOptions options;
  std::ostringstream out, err;
  EXPECT_EQ(kb::app::RunScenarioFile("/nonexistent/script.ks", options, out, err), 2);
  EXPECT_NE(err.str().find("cannot read the script"), std::string::npos);
}

}  // namespace
