#include "platform/storage/SettingsStore.h"

#include "StorageTestSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace kb {
namespace {

// Child side: write, report that the writes returned, then wait to be killed. Never
// returns into the test framework.
[[noreturn]] void WriteThenWaitForKill(const std::string& dataDir, int reportFd) {
  auto store = SettingsStore::Open(dataDir);
  const bool written = store->SetInt("TotalCoins", 1700) && store->SetFloat("Volume", 0.25f) &&
                       store->SetString("vehicleBought", "110010000000000000000000000000");
  const char report = written ? 'w' : 'f';
  if (write(reportFd, &report, 1) != 1) _exit(2);
  for (;;) pause();
}

TEST(SettingsStoreCrashTest, WritesSurviveAProcessKilledRightAfterTheyReturn) {
  testing::ScratchDir dir;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    WriteThenWaitForKill(dir.Str(), fds[1]);
  }
  close(fds[1]);
  char report = 0;
  const ssize_t got = read(fds[0], &report, 1);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(fds[0]);
  ASSERT_EQ(got, 1);
  ASSERT_EQ(report, 'w');
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  // The values are only in the write-ahead log: no clean close copied them into the file.
  ASSERT_GT(std::filesystem::file_size(dir / "settings.db-wal"), 0u);

  auto store = SettingsStore::Open(dir.Str());
  EXPECT_EQ(store->GetInt("TotalCoins"), 1700);
  EXPECT_EQ(store->GetFloat("Volume"), 0.25f);
  EXPECT_EQ(store->GetString("vehicleBought"), "110010000000000000000000000000");
}

}  // namespace
}  // namespace kb
