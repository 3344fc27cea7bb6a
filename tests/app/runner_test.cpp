/*
 * Runs short scenario scripts through the runner inside the test process and checks three things
 * for each: the exit code, what went to the output stream and what went to the error stream. A
 * probe component, registered under the names the scripts use, gives them fields to read,
 * operations to call and a log line to look for. Script text goes in through a helper that builds
 * fresh options and streams for each run. Exit 0 means the script passed, 1 that the game did not
 * do or hold what a line needed, and 2 that the script is malformed or cannot be read.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/ScenarioRunner.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/scenefile/Registry.h"

namespace {

// The scene data fills this in before Start: the passing script finds the label "ready", where the
// default here is empty. The count starts at 0, a press of the button Go makes it 2, and Bump 3
// then makes it 5.
class RunnerProbe : public kb::Component {
 public:
  int count = 0;
  std::string label;
  // The object field that `expect active RunnerProbe.target` looks through. Asking the same of the
  // int count is a malformed script, exit 2, because only an object has an active state.
  kb::GameObject* target = nullptr;
  void Bump(int by) { count += by; }
  // The script lets one frame pass after this call before it expects the scene Second.
  void Next() { kb::SceneManager::LoadScene("Second"); }
  // The label must be loaded before this runs, or the log would not hold the "probe says ready"
  // that `expect log` searches for.
  void Start() override { kb::Log::Info("probe says ", label); }
};

// These strings are what scripts and scene data write, so renaming one here breaks them. A name
// that is not registered, such as RunnerProbe.speed, ends a run with exit 2, not 1.
KB_REGISTER_COMPONENT(RunnerProbe) {
  r.Field("count", &RunnerProbe::count)
      .Field("label", &RunnerProbe::label)
      .Field("target", &RunnerProbe::target)
      .Operation("Bump", &RunnerProbe::Bump)
      .Operation("Next", &RunnerProbe::Next);
}

// Holds copies of the streams' text, so it outlives the run that filled it.
struct Result {
  int code;
  std::string out, err;
};

// Options and streams are new on each call, so a message from one case cannot satisfy the check of
// the next.
Result RunScriptOn(const std::vector<std::string>& roots, const std::string& text) {
  kb::app::RunnerOptions options;
  options.host.dataRoots = roots;
  std::ostringstream out, err;
  int code = kb::app::RunScenarioText(text, options, out, err);
  return {code, out.str(), err.str()};
}

Result RunScript(const std::string& text) { return RunScriptOn({KB_TEST_FIXTURES_DIR "/runner"}, text); }

TEST(ScenarioRunner, APassingScriptExitsZero) {
  // The quotes around "1 0" keep it one argument in spite of the space. In this raw string the
  // backslashes of the echo line reach the runner as they stand, and it turns each \" into a plain
  // quote.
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
  // The whole output is compared, so a passing expectation must print nothing there; the echo
  // alone may.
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
    // The message is searched for, not compared whole, so the error stream may carry other text
    // around it.
    EXPECT_NE(r.err.find(c.message), std::string::npos) << "script: " << c.script << "\nerr: " << r.err;
  }
}

// Every kind of expectation can fail, in each way it can: a wrong value, something that is not
// there, a number out of its range or tolerance. A failing line stops the run with exit 1 and
// names the line, what it expected and what it got; a line that cannot mean anything in any
// game (a session-state field or a component field that does not exist) is a malformed script,
// exit 2. A passing line before the failing one keeps each check honest from both sides.
TEST(ScenarioRunner, EveryExpectationKindFailsWithItsLineTheExpectedAndTheActualValue) {
  const std::vector<std::string> runner = {KB_TEST_FIXTURES_DIR "/runner"};
  const std::vector<std::string> physics = {KB_TEST_FIXTURES_DIR "/physics"};
  // The fixture scenes and the game's own data are both given as roots here, unlike the
  // single-root sets above.
  const std::vector<std::string> levels = {KB_TEST_FIXTURES_DIR "/levels", KB_SOURCE_DATA_DIR};
  const std::string level1 = "setting int Tutorial 1\nstate _iCurrentLevel 1\nstart City1\nframes 2\n";
  // Roots, script and message are owned here, not pointed to: `level1 + "..."` makes a temporary
  // string that would be gone before the loop reads it.
  struct Case {
    std::vector<std::string> roots;
    std::string script;
    int code;
    std::string message;
  } cases[] = {
      // expect state
      {runner, "expect state mGameState Pause", 1, "line 1: expected mGameState = Pause, got None"},
      {runner, "state _iCurrentLevel 7\nexpect state _iCurrentLevel 7\nexpect state _iCurrentLevel 8", 1,
       "line 3: expected _iCurrentLevel = 8, got 7"},
      {runner, "expect state _SceneToLoad Menuscene\nexpect state _SceneToLoad MenuScene", 1,
       "line 2: expected _SceneToLoad = MenuScene, got Menuscene"},
      {runner, "expect state _FbuttonClickDelay 0.00005\nexpect state _FbuttonClickDelay 0.001", 1,
       "line 2: expected _FbuttonClickDelay = 0.001, got 0"},
      {runner, "expect state mNoSuchField 1", 2, "line 1: the session state has no field \"mNoSuchField\""},
      // expect active
      {runner, "start\nexpect active Canvas/Go true\nexpect active Canvas/Hidden true", 1,
       "line 3: expected Canvas/Hidden active = true, got false"},
      {runner, "start\nexpect active Canvas/Go false", 1, "line 2: expected Canvas/Go active = false, got true"},
      {runner, "start\nexpect active Canvas/Nope false", 1, "line 2: expected Canvas/Nope to exist, got no such object"},
      {runner, "start\nexpect active RunnerProbe.target true", 1,
       "line 2: expected RunnerProbe.target active = true, got false"},
      {runner, "start\nexpect active LoadingPage._goProgressBar true", 1, "line 2: expected a live LoadingPage, got none"},
      {runner, "start\nexpect active RunnerProbe.count true", 2, "line 2: RunnerProbe.count is not an object field"},
      // expect log: only this run's lines count, so the probe's line of earlier runs is not found
      {runner, "start\nexpect log \"probe says ready\"\nexpect log \"probe says goodbye\"", 1,
       "line 3: expected a log line containing \"probe says goodbye\", got none"},
      {runner, "expect log \"probe says ready\"", 1, "line 1: expected a log line containing \"probe says ready\", got none"},
      // expect between
      {runner, "start\nexpect between RunnerProbe.count 0 0\nexpect between RunnerProbe.count 1 5", 1,
       "line 3: expected RunnerProbe.count between 1.000 and 5.000, got 0"},
      {runner, "start\npress Go\nexpect between RunnerProbe.count 2 2\nexpect between RunnerProbe.count -1 1.5", 1,
       "line 4: expected RunnerProbe.count between -1.000 and 1.500, got 2"},
      {runner, "start\nexpect between RunnerProbe.label 0 1", 1, "line 2: expected RunnerProbe.label to be a number, got \"ready\""},
      {runner, "start\nexpect between CarController.currentSpeed 0 1", 1, "line 2: expected a live CarController, got none"},
      {runner, "start\nexpect between RunnerProbe.speed 0 1", 2, "line 2: RunnerProbe.speed is not a registered field"},
      // a class-wide field: the session state's current level
      {runner, "state _iCurrentLevel 3\nstart\nexpect between StaticVAriables._iCurrentLevel 3 3\n"
               "expect between StaticVAriables._iCurrentLevel 4 30",
       1, "line 4: expected StaticVAriables._iCurrentLevel between 4.000 and 30.000, got 3"},
      // expect position: the distance is checked on every axis
      {runner, "start\nexpect position Probe 0.4 0 0 0.5\nexpect position Probe 0.6 0 0 0.5", 1,
       "line 3: expected Probe within 0.500 of (0.600, 0.000, 0.000), got (0.000, 0.000, 0.000)"},
      {runner, "start\nexpect position Probe 0 -0.4 0 0.5\nexpect position Probe 0 -0.6 0 0.5", 1,
       "line 3: expected Probe within 0.500 of (0.000, -0.600, 0.000), got (0.000, 0.000, 0.000)"},
      {runner, "start\nexpect position Probe 0 0 0.4 0.5\nexpect position Probe 0.3 0.3 0.3 0.5", 1,
       "line 3: expected Probe within 0.500 of (0.300, 0.300, 0.300), got (0.000, 0.000, 0.000)"},
      {runner, "start\nexpect position Nope 0 0 0 1", 1, "line 2: expected Nope to exist, got no such object"},
      // expect touching
      {physics, "start DriveTest\nframes 2\nexpect touching PlayerCar FinishZone true", 1,
       "line 3: expected PlayerCar touching FinishZone = true, got false"},
      {physics, "start DriveTest\nplace PlayerCar 0 0.7 40 0\nframes 3\nexpect touching PlayerCar FinishZone false", 1,
       "line 4: expected PlayerCar touching FinishZone = false, got true"},
      {physics, "start DriveTest\nexpect touching PlayerCar Nowhere false", 1,
       "line 2: expected both objects to exist, got no object \"Nowhere\""},
      {physics, "start DriveTest\nexpect touching Nowhere FinishZone false", 1,
       "line 2: expected both objects to exist, got no object \"Nowhere\""},
      // expect timer (the level's clock starts from its 40 s)
      {levels, level1 + "expect timer 30 40\nexpect timer 40 50", 1, "line 6: expected GamePlayTimer between 40 and 50, got "},
      {levels, level1 + "expect timer 30 40\nexpect timer 0 30", 1, "line 6: expected GamePlayTimer between 0 and 30, got "},
      // expect objectives
      {levels, level1 + "expect objectives 1\nexpect objectives 2", 1, "line 6: expected 2 (open objectives), got 1"},
      {levels, level1 + "expect objectives 1 Parking:1\nexpect objectives 1 CheckPoint:1", 1,
       "line 6: expected 1 CheckPoint:1 (open objectives), got 1 Parking:1"},
      {levels, level1 + "expect objectives 1 Parking:2", 1, "line 5: expected 1 Parking:2 (open objectives), got 1 Parking:1"},
      {runner, "start\nexpect objectives 0", 1, "line 2: expected 0 open objectives, got no LevelManagerScript"},
  };
  // For positions the straight-line distance counts, not each axis alone: (0.3, 0.3, 0.3) is about
  // 0.52 from the origin and fails a tolerance of 0.5, though no axis is off by more than 0.3.
  for (const Case& c : cases) {
    Result r = RunScriptOn(c.roots, c.script);
    EXPECT_EQ(r.code, c.code) << c.script << "\n" << r.err;
    // The timer messages stop after "got " because they leave the clock's exact reading open;
    // searching for a part of the text allows that.
    EXPECT_NE(r.err.find(c.message), std::string::npos) << "script:\n" << c.script << "\nerr: " << r.err;
  }
}

// Needs no data roots: the result is the same 2 as for a malformed script, and the reason goes to
// the error stream.
TEST(ScenarioRunner, AMissingScriptFileExitsTwo) {
  kb::app::RunnerOptions options;
  std::ostringstream out, err;
  EXPECT_EQ(kb::app::RunScenarioFile("/nonexistent/script.ks", options, out, err), 2);
  EXPECT_NE(err.str().find("cannot read the script"), std::string::npos);
}

}  // namespace
