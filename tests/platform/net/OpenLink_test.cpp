/*
 * Exercises OpenLink from both ends. The fixture swaps the launcher for one that records
 * addresses, which shows what a link is turned into and which links never reach a launcher at all.
 * The last test clears that replacement and lets a real child process run, with a script placed
 * first on PATH. The launcher is shared state, so a test that replaces it relies on teardown to
 * clear it.
 */
#include "platform/net/OpenLink.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/core/Log.h"

namespace kb {
namespace {

class OpenLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLinkLauncher([this](const std::string& url) {
      launched.push_back(url);
      return true;
    });
  }
  // The recording launcher captures this fixture, so it must be removed before the fixture is
  // destroyed.
  void TearDown() override { SetLinkLauncher({}); }
  std::vector<std::string> launched;
};

// Store links are rebuilt from the one parameter that matters: hl=en and c=apps are dropped. A raw
// space becomes %20, while an existing %20 stays as it is and does not turn into %2520.
TEST_F(OpenLinkTest, WebAndStoreLinksOpenAsWebPages) {
  const struct {
    const char* link;
    const char* opened;
  } cases[] = {
      {"https://example.com/privacy", "https://example.com/privacy"},
      {"http://example.com/a?b=c&d=e", "http://example.com/a?b=c&d=e"},
      {"HTTPS://Example.com/", "HTTPS://Example.com/"},
      {"market://details?id=com.kerb.side", "https://play.google.com/store/apps/details?id=com.kerb.side"},
      {"market://details?hl=en&id=com.kerb_2.side", "https://play.google.com/store/apps/details?id=com.kerb_2.side"},
      {"market://search?q=pub:Kerb Games", "https://play.google.com/store/search?q=pub:Kerb%20Games"},
      {"market://search?q=pub:Kerb%20Games&c=apps", "https://play.google.com/store/search?q=pub:Kerb%20Games"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    launched.clear();
    EXPECT_TRUE(OpenLink(c.link));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], c.opened);
  }
}

// The list covers wrong schemes, near misses such as httpx and a single slash, store links with an
// absent, empty or malformed value, and a web address with a line break in it.
TEST_F(OpenLinkTest, OtherLinksAreRefusedAndLogged) {
  for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "intent://scan#Intent;end", "mailto:a@b.c",
                           "ftp://example.com/", "", "httpx://example.com", "http:/example.com",
                           "market://details?id=", "market://details?id=com.x;rm -rf ~", "market://details?ref=1",
                           "market://search?q=Kerb", "market://search?q=pub:", "market://dev?id=123",
                           "https://example.com/\nsecond line"}) {
    SCOPED_TRACE(link);
    // Without this, the log line left by the previous link would satisfy the check for this one.
    Log::ClearHistory();
    EXPECT_FALSE(OpenLink(link));
    EXPECT_TRUE(Log::HistoryContains("link refused"));
  }
  EXPECT_TRUE(launched.empty());
}

TEST_F(OpenLinkTest, LauncherFailureIsReported) {
  SetLinkLauncher([](const std::string&) { return false; });
  EXPECT_FALSE(OpenLink("https://example.com/"));
}

// The real launcher with a stand-in xdg-open on PATH that records its arguments: the
// address must arrive as one argument, untouched by any shell.
TEST(OpenLinkLauncherTest, StartsXdgOpenWithTheAddressAsItsOnlyArgument) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("kb_openlink_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path record = dir / "args";
  // This file appears only if something expands the $(touch ...) part of the link.
  const fs::path marker = dir / "shell-ran";
  {
    std::ofstream script(dir / "xdg-open");
    // The script writes the argument count and the first argument to a temporary name, then
    // renames it. The loop below waits for the final name, so it cannot read a half-written
    // record.
    script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << record.string() << ".tmp'\n"
           << "mv '" << record.string() << ".tmp' '" << record.string() << "'\n";
  }
  fs::permissions(dir / "xdg-open", fs::perms::owner_all);
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

  SetLinkLauncher({});
  const std::string link = "https://example.com/a b?x=$(touch " + marker.string() + ")&y=`id`;z";
  const bool started = OpenLink(link);
  setenv("PATH", oldPath.c_str(), 1);
  ASSERT_TRUE(started);

  // A real child process: wait for it, briefly.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!fs::exists(record) && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::ifstream in(record);
  std::stringstream content;
  content << in.rdbuf();
  // The leading 1 is the script's argument count: the spaces and semicolon in the link did not
  // split it.
  EXPECT_EQ(content.str(), "1\n" + link + "\n");
  EXPECT_FALSE(fs::exists(marker));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace kb
