// Data files nested far deeper than any real one are refused with an error, in loading and in
// validation alike, instead of overflowing the stack of whatever walks the document.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scenefile/BuildConfig.h"
#include "platform/scenefile/JsonText.h"
#include "platform/scenefile/SceneFiles.h"

namespace kb {
namespace {

namespace fs = std::filesystem;

// A thousand times the limit, deep enough that a walker recursing once per level would risk
// running out of stack.
constexpr int kAttackDepth = 100000;

// `depth` levels of `open`...`close` around `core`.
std::string Nested(int depth, const std::string& open, const std::string& close, const std::string& core = "") {
  // Built with loops, so the helper itself does not recurse. Reserving the full length first
  // spares repeated regrowth: 100000 levels of one-character brackets already make 200000 bytes.
  std::string text;
  text.reserve(static_cast<size_t>(depth) * (open.size() + close.size()) + core.size());
  for (int i = 0; i < depth; ++i) text += open;
  text += core;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Matched literally against parser errors, so a change to the wording of that message has to be
// made here too.
constexpr const char* kTooDeep = "nest deeper than 100 levels";

TEST(JsonNesting, TheLimitIsAHundredLevelsOfArraysAndObjects) {
  nlohmann::json doc;
  std::string error;
  // Exactly the limit still parses; one level more, tested below, does not.
  EXPECT_TRUE(ParseJsonText(Nested(kMaxJsonDepth, "[", "]"), doc, error)) << error;
  // Each repeat opens an object and an array, two levels, so half the count reaches the same
  // limit. This shows that both kinds count towards it.
  EXPECT_TRUE(ParseJsonText(Nested(kMaxJsonDepth / 2, "{\"a\": [", "]}"), doc, error)) << error;
  // The object variant needs the core "1", since a key without a value would be a syntax error and
  // not a depth error. Empty brackets are valid by themselves.
  for (const std::string& text : {Nested(kMaxJsonDepth + 1, "[", "]"), Nested(kMaxJsonDepth + 1, "{\"a\": ", "}", "1"),
                                  Nested(kAttackDepth, "[", "]")}) {
    EXPECT_FALSE(ParseJsonText(text, doc, error));
    EXPECT_TRUE(Contains(error, kTooDeep)) << error;
  }
}

// The depth sits in the object list, in a component field and in real parent-child nesting. The
// reported position is "/" in all three cases because the text is refused while parsing, before
// the scene reader has a place to name.
TEST(JsonNesting, ADeepSceneTextIsRefusedBeforeItIsBuilt) {
  const std::string texts[] = {
      "{\"objects\": " + Nested(kAttackDepth, "[", "]") + "}",
      R"({"objects": [{"name": "A", "components": [{"type": "Gadget", "x": )" + Nested(kAttackDepth, "[", "]") + "}]}]}",
      R"({"objects": [)" + Nested(kAttackDepth, R"({"name": "A", "children": [)", "]}") + "]}",
  };
  for (const std::string& text : texts) {
    auto pending = PendingSceneFromText(text, "deep.json");
    EXPECT_FALSE(pending->Advance(1 << 30));
    EXPECT_TRUE(Contains(pending->error(), "deep.json: /: arrays and objects nest deeper than 100 levels"))
        << pending->error();
  }
}

// Lays out a data directory with a deep file in each role that is loaded separately: scene,
// template, build list and settings.
class DeepDataFiles : public ::testing::Test {
 protected:
  DeepDataFiles() {
    std::string pattern = (fs::temp_directory_path() / "kb-deep-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the writable buffer, and the path is
    // taken over only once the directory exists.
    if (mkdtemp(pattern.data())) root_ = pattern;
    fs::create_directories(root_ / "scenes");
    fs::create_directories(root_ / "templates");
    Write("scenes/Deep.json", "{\"objects\": " + Nested(kAttackDepth, "[", "]") + "}");
    // This scene is shallow itself, so its failure to load can come only from the template it
    // names.
    Write("scenes/UsesDeep.json", R"({"objects": [{"template": "Deep"}]})");
    Write("templates/Deep.json", "{\"object\": " + Nested(kAttackDepth, "{\"a\": ", "}", "1") + "}");
    Write("build.json", "{\"scenes\": " + Nested(kAttackDepth, "[", "]") + "}");
    Write("settings.json", Nested(kAttackDepth, "{\"a\": ", "}", "1"));
    // Cleared last, so that a match in the history comes from the test body.
    Log::ClearHistory();
  }
  ~DeepDataFiles() override {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  // The temporary stream is closed at the end of the statement, so the file is complete before it
  // is read.
  void Write(const std::string& name, const std::string& text) { std::ofstream(root_ / name) << text; }
  std::string Path(const std::string& name) const { return (root_ / name).string(); }

  fs::path root_;
};

// Asking for one scene yields two faults, the scene first and then the template, so templates are
// checked without being listed. UsesDeep is not in the list and adds none.
TEST_F(DeepDataFiles, ValidateNamesEachDeepFile) {
  JsonSceneSource source(root_.string());
  const auto faults = source.Validate({"Deep"});
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_TRUE(Contains(faults[0], Path("scenes/Deep.json")) && Contains(faults[0], kTooDeep)) << faults[0];
  EXPECT_TRUE(Contains(faults[1], Path("templates/Deep.json")) && Contains(faults[1], kTooDeep)) << faults[1];
}

TEST_F(DeepDataFiles, LoadingADeepSceneTemplateOrSettingsFileFailsWithALogLine) {
  JsonSceneSource source(root_.string());
  auto scene = source.Open("Deep");
  EXPECT_FALSE(scene->Advance(1 << 30));
  EXPECT_TRUE(Contains(scene->error(), kTooDeep)) << scene->error();

  // The scene's own error names just the template; the reason for the refusal goes to the log with
  // the path of the template file.
  auto usesDeep = source.Open("UsesDeep");
  EXPECT_FALSE(usesDeep->Advance(1 << 30));
  EXPECT_TRUE(Contains(usesDeep->error(), "template \"Deep\" could not be built")) << usesDeep->error();
  EXPECT_TRUE(Log::HistoryContains(Path("templates/Deep.json") + ": arrays and objects nest deeper than 100 levels"));

  BuildSettings build;
  std::string error;
  EXPECT_FALSE(LoadBuildSettings(root_.string(), build, error));
  EXPECT_TRUE(Contains(error, kTooDeep)) << error;

  EXPECT_FALSE(BuildConfig::Load(Path("settings.json")));
  EXPECT_TRUE(Log::HistoryContains(Path("settings.json") + ": arrays and objects nest deeper than 100 levels"));
  // BuildConfig is used through static calls, so what it holds would otherwise carry over to later
  // tests in the process.
  BuildConfig::Clear();
}

}  // namespace
}  // namespace kb
