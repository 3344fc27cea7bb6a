/*
 * Checks the windowed side of the program at two levels. Some tests call the code directly: the
 * window-size parser, the frame-time summary, and a headless host whose last drawn frame and input
 * system are inspected. The others start the built program as a child process and judge it by its
 * exit code and printed text, which covers how options combine and what is kept on disk between
 * runs.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "CommandLineTestSupport.h"
#include "app/GameHost.h"
#include "app/WindowedRun.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/storage/Prefs.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"

namespace {

using kb::app::FrameTimes;
using kb::app::ParseWindowSize;
using kb::app::Summarise;

// A size is taken whole or refused: trailing text, spaces, signs, fractions, zero and a width of
// 99999 all fail, while a capital X is as good as a small one.
TEST(WindowSize, OnlyPlainPositiveSizesAreAccepted) {
  struct Case {
    const char* text;
    bool ok;
    // For refused texts these are fillers and are not compared.
    int w, h;
  } cases[] = {
      {"1280x720", true, 1280, 720}, {"800X600", true, 800, 600}, {"1x1", true, 1, 1},
      {"0x720", false, 0, 0},        {"1280x", false, 0, 0},      {"x720", false, 0, 0},
      {"-5x10", false, 0, 0},        {"12.5x10", false, 0, 0},    {"99999x10", false, 0, 0},
      {"1280 x 720", false, 0, 0},   {"", false, 0, 0},           {"1280x720x3", false, 0, 0},
  };
  for (const Case& c : cases) {
    // No accepted size can be -1, so finding it afterwards shows that the parser wrote nothing.
    int w = -1, h = -1;
    EXPECT_EQ(ParseWindowSize(c.text, w, h), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(w, c.w) << c.text;
      EXPECT_EQ(h, c.h) << c.text;
    } else {
      EXPECT_EQ(w, -1) << "left untouched: " << c.text;
    }
  }
}

// The input need not be sorted: {3, 1, 2} gives median 2 and percentile 3. An even count takes the
// mean of the middle two, and an empty list gives zeros.
TEST(FrameTimeSummary, MedianAndNearestRankNinetyNinthPercentile) {
  struct Case {
    std::vector<double> ms;
    double median, p99;
  } cases[] = {
      {{}, 0, 0},
      {{4}, 4, 4},
      {{3, 1, 2}, 2, 3},
      {{1, 2, 3, 4}, 2.5, 4},
  };
  for (const Case& c : cases) {
    FrameTimes t = Summarise(c.ms);
    EXPECT_DOUBLE_EQ(t.median, c.median);
    EXPECT_DOUBLE_EQ(t.p99, c.p99);
  }
  // 1000 frames of 1 ms with ten hitches of 50 ms: the 99th percentile sees exactly the hitches' edge.
  std::vector<double> ms(990, 1.0);
  ms.insert(ms.end(), 10, 50.0);
  // The rank is 0.99 * 1000 = 990, the last of the 1 ms frames. One rank higher would already read
  // 50.
  EXPECT_DOUBLE_EQ(Summarise(ms).p99, 1.0);
  ms.push_back(50.0);
  // With 1001 frames the rank 990.99 rounds up to 991, the first hitch.
  EXPECT_DOUBLE_EQ(Summarise(ms).p99, 50.0);
}

TEST(HeadlessHost, DrawsTheSceneThroughTheNullRenderer) {
  kb::app::HostOptions options;
  options.dataRoots = {KB_TEST_FIXTURES_DIR "/windowed"};
  kb::app::GameHost host(options);
  // Stops the test on failure, since the checks below need a loaded scene.
  ASSERT_TRUE(host.Boot("Street"));
  host.Frames(2);
  auto* render = host.engine().GetSystem<kb::RenderSystem>();
  ASSERT_NE(render, nullptr);
  // The cast is on a pointer, so another kind of renderer gives null and a failed check, not an
  // exception.
  EXPECT_NE(dynamic_cast<kb::NullRenderer*>(&render->renderer()), nullptr);
  const kb::RenderFrame& frame = render->lastFrame();
  EXPECT_EQ(frame.cameras.size(), 2u);  // the main view and the minimap
  EXPECT_FALSE(frame.meshes.empty());
  // Must hold before the batch is indexed below. More than ten instances in this single batch show
  // that static objects are drawn together.
  ASSERT_EQ(frame.staticBatches.size(), 1u);
  EXPECT_GT(frame.staticBatches[0]->instances.size(), 10u);
  EXPECT_FALSE(frame.ui.items.empty());
}

using kbtest::Output;

TEST(CommandLine, WithoutADisplayItSaysSoAndRunsTheHeadlessDemo) {
  int code = 0;
  // The variables are unset for the child alone, so the test behaves the same on a desktop that
  // has a display.
  std::string out = Output("env -u DISPLAY -u WAYLAND_DISPLAY " KB_KERBSIDE_EXE " --temp-data-dir", code);
  EXPECT_NE(out.find("No display found: running the headless demo of the scene flow instead."), std::string::npos)
      << out;
}

TEST(CommandLine, AMalformedWindowSizeIsRefused) {
  int code = 0;
  std::string out = Output(KB_KERBSIDE_EXE " --temp-data-dir --window 0x720", code);
  EXPECT_EQ(code, 2);
  EXPECT_NE(out.find("--window expects WIDTHxHEIGHT"), std::string::npos) << out;
}

// A picture or a frame-time measurement needs a window: asked for where none opens, the run
// fails with a reason instead of playing the headless demo and exiting 0 without the picture.
TEST(CommandLine, WindowOnlyOptionsWithoutAWindowAreRefused) {
  struct Case {
    // Starts with a space because it is appended directly to the program's path.
    const char* args;
    const char* says;
  } cases[] = {
      {" --headless --temp-data-dir --offline --screenshot /tmp/kb-never.png", "cannot go with --headless"},
      {" --headless --temp-data-dir --offline --bench-frames 10", "cannot go with --headless"},
      {" --temp-data-dir --offline --frames 5 --script /nonexistent/walk.ks", "cannot go with --script"},
  };
  // The last case names a script that does not exist, yet the message is about the options: the
  // clash is found before the script is read.
  for (const Case& c : cases) {
    int code = 0;
    std::string out = Output(std::string(KB_KERBSIDE_EXE) + c.args, code);
    EXPECT_EQ(code, 2) << c.args << "\n" << out;
    EXPECT_NE(out.find(c.says), std::string::npos) << c.args << "\n" << out;
  }
  // Kept out of the table because `env` has to stand in front of the program's path.
  int code = 0;
  std::string out = Output("env -u DISPLAY -u WAYLAND_DISPLAY " KB_KERBSIDE_EXE
                           " --temp-data-dir --offline --screenshot /tmp/kb-never.png",
                           code);
  EXPECT_EQ(code, 2) << out;
  EXPECT_NE(out.find("No display found: --screenshot, --frames and --bench-frames need a window"), std::string::npos)
      << out;
}

// Every option reads in the help as it is typed; a switch shows no default value.
TEST(CommandLine, TheHelpListsTheSwitchesAsTyped) {
  int code = 0;
  std::string out = Output(KB_KERBSIDE_EXE " --help", code);
  EXPECT_EQ(code, 0) << out;
  EXPECT_NE(out.find("  --no-vsync "), std::string::npos) << out;
  EXPECT_EQ(out.find('{'), std::string::npos) << out;
  EXPECT_NE(out.find("  --data-dir "), std::string::npos) << out;
  // The switch is still taken on the command line.
  out = Output(KB_KERBSIDE_EXE " --no-vsync --version", code);
  EXPECT_EQ(code, 0) << out;
}

// Progress lives in the data directory the README names; removing its store starts over.
TEST(CommandLine, ProgressIsKeptInTheDataDirectoryUntilItsStoreIsRemoved) {
  namespace fs = std::filesystem;
  // The process id keeps test runs at the same time out of each other's directory; a leftover from
  // an earlier process with the same id is removed first.
  const fs::path dir = fs::temp_directory_path() / ("kerbside-data-dir-test-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Each call is a new process, so a value one script writes and the next one reads can only have
  // come through the data directory.
  auto run = [&dir](const std::string& name, const std::string& script) {
    const fs::path file = dir / name;
    // The unnamed stream closes at the end of this statement, so the script is fully on disk
    // before the child opens it.
    std::ofstream(file) << script;
    int code = 0;
    std::string out = Output(std::string(KB_KERBSIDE_EXE) + " --headless --offline --data-dir " + (dir / "data").string() +
                                 " --script " + file.string(),
                             code);
    EXPECT_EQ(code, 0) << script << "\n" << out;
  };
  run("write.ks", "setting int TotalCoins 1700\n");
  EXPECT_TRUE(fs::exists(dir / "data" / "settings.db"));
  run("read.ks", "expect setting TotalCoins 1700\n");
  // The -wal file can hold committed data that is not yet in the main database, so all three go.
  // Removing a file that is not there is no error.
  for (const char* file : {"settings.db", "settings.db-wal", "settings.db-shm"}) fs::remove(dir / "data" / file);
  run("fresh.ks", "expect setting TotalCoins absent\n");
  fs::remove_all(dir);
}

// A script that is not there is the runner's own "missing file" result, exit 2, like a
// malformed one, so a calling shell script can tell it from a failed expectation (1).
TEST(CommandLine, AMissingScriptExitsWith2) {
  int code = 0;
  std::string out = Output(KB_KERBSIDE_EXE " --headless --temp-data-dir --offline --script /nonexistent/walk.ks", code);
  EXPECT_EQ(code, 2) << out;
  // The message carries the path as it was typed.
  EXPECT_NE(out.find("/nonexistent/walk.ks: cannot read the script"), std::string::npos) << out;
}

}  // namespace

namespace {

// The setting is looked up at each query, so a change counts at once without a new host. The
// default has to be checked before the first SetInt, while nothing is stored yet.
TEST(HeadlessHost, PauseOnFocusLossFollowsTheStoredSettingOnByDefault) {
  kb::app::HostOptions options;
  options.dataRoots = {KB_TEST_FIXTURES_DIR "/windowed"};
  kb::app::GameHost host(options);
  auto* input = host.engine().GetSystem<kb::InputSystem>();
  ASSERT_NE(input, nullptr);
  EXPECT_TRUE(input->pauseOnFocusLoss());
  kb::Prefs::SetInt(kb::InputSystem::kPauseOnFocusLossKey, 0);
  EXPECT_FALSE(input->pauseOnFocusLoss());
  kb::Prefs::SetInt(kb::InputSystem::kPauseOnFocusLossKey, 1);
  EXPECT_TRUE(input->pauseOnFocusLoss());
}

}  // namespace
