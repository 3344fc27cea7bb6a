// An intact store on a file system that takes no writes (mounted read-only, or full) is still
// the player's progress: its values are served, what the run writes is kept for the run only,
// and the file is left as it was. Each case runs in a child process, which can be given a
// read-only view of the directory or a file-size limit of zero without touching the tests.

#include "platform/storage/SettingsStore.h"

#include "platform/core/Log.h"
#include "StorageTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <sstream>

namespace kb {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::ScratchDir;

constexpr const char* kVehicles = "110010000000000000000000000000";

// Runs `body` in a child process and returns the text it reports.
std::string InChild(const std::function<std::string()>& body) {
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    const std::string report = body();
    const ssize_t written = write(fds[1], report.data(), report.size());
    _exit(written == static_cast<ssize_t>(report.size()) ? 0 : 3);
  }
  close(fds[1]);
  std::string report;
  char buffer[256];
  for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(got));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status)) return report + " (child ended by signal " + std::to_string(WTERMSIG(status)) + ")";
  return report;
}

bool WriteSmallFile(const char* path, const std::string& text) {
  const int fd = open(path, O_WRONLY);
  if (fd < 0) return false;
  const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  return written;
}

// A mount namespace of this process's own; unprivileged users get one inside a user namespace.
bool EnterOwnMountNamespace() {
  if (unshare(CLONE_NEWNS) == 0) return true;
  const std::string uid = std::to_string(getuid()), gid = std::to_string(getgid());
  if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
  return WriteSmallFile("/proc/self/setgroups", "deny") && WriteSmallFile("/proc/self/uid_map", "0 " + uid + " 1") &&
         WriteSmallFile("/proc/self/gid_map", "0 " + gid + " 1");
}

// Child side: makes `dir` read-only for this process. A read-only bind over it where one can
// be made; otherwise its permission bits, which stop any user but root.
std::string MakeReadOnly(const fs::path& dir) {
  const uid_t user = getuid();
  const char* path = dir.c_str();
  const bool bound = EnterOwnMountNamespace() && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                     mount(path, path, nullptr, MS_BIND, nullptr) == 0 &&
                     mount(nullptr, path, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
  if (!bound && (user == 0 || chmod(path, 0555) != 0)) return "no read-only view of the directory could be made";
  if (std::ofstream(dir / "probe")) return "the directory still takes new files";
  return "";
}

// Child side: what the store serves and how it takes a write.
std::string Report(const fs::path& dir) {
  Log::ClearHistory();
  auto store = SettingsStore::Open(dir.string());
  std::ostringstream out;
  out << "coins=" << store->GetInt("TotalCoins") << " levels=" << store->GetInt("UnlockedLevels")
      << " vehicles=" << store->GetString("vehicleBought") << " path=" << store->Path();
  const bool written = store->SetInt("TotalCoins", 1500);
  out << " write=" << written << " readback=" << store->GetInt("TotalCoins")
      << " not-kept-logged=" << Log::HistoryContains("what this run writes is not kept")
      << " missing-log-logged=" << Log::HistoryContains("settings.db-wal cannot be read here");
  return out.str();
}

// A store that a run closed cleanly: everything is in settings.db.
void WriteCleanStore(const ScratchDir& dir) {
  auto store = SettingsStore::Open(dir.Str());
  store->SetInt("TotalCoins", 1200);
  store->SetString("vehicleBought", kVehicles);
}

// Then a run killed after its last write: that write is only in settings.db-wal.
void AddKilledRunsWrite(const ScratchDir& dir) {
  InChild([&]() -> std::string {
    auto store = SettingsStore::Open(dir.Str());
    store->SetInt("UnlockedLevels", 7);
    raise(SIGKILL);
    return "";
  });
  ASSERT_GT(fs::file_size(dir / "settings.db-wal"), 0u);
}

struct ReadOnlyCase {
  const char* name;
  bool killedRun;
  bool dropIndex;  // the log's -shm index is gone too
  const char* expected;
};

class SettingsStoreReadOnlyTest : public ::testing::TestWithParam<ReadOnlyCase> {};

TEST_P(SettingsStoreReadOnlyTest, AReadOnlyDirectoryServesTheStoredValues) {
  const ReadOnlyCase& c = GetParam();
  ScratchDir dir;
  WriteCleanStore(dir);
  if (c.killedRun) AddKilledRunsWrite(dir);
  if (c.dropIndex) fs::remove(dir / "settings.db-shm");
  const std::string before = ReadBytes(dir / "settings.db");

  const std::string report = InChild([&] {
    const std::string problem = MakeReadOnly(dir.Path());
    return problem.empty() ? Report(dir.Path()) : "skip: " + problem;
  });
  if (report.rfind("skip: ", 0) == 0) GTEST_SKIP() << report;
  EXPECT_EQ(report, c.expected);

  EXPECT_EQ(ReadBytes(dir / "settings.db"), before);
  fs::permissions(dir.Path(), fs::perms::owner_all);
  auto store = SettingsStore::Open(dir.Str());
  EXPECT_EQ(store->GetInt("TotalCoins"), 1200) << "the read-only run's write was not kept";
}

INSTANTIATE_TEST_SUITE_P(
    Stores, SettingsStoreReadOnlyTest,
    ::testing::Values(
        ReadOnlyCase{"ClosedCleanly", false, false,
                     "coins=1200 levels=0 vehicles=110010000000000000000000000000 path= write=1 readback=1500 "
                     "not-kept-logged=1 missing-log-logged=0"},
        ReadOnlyCase{"KilledRunsLogBesideIt", true, false,
                     "coins=1200 levels=7 vehicles=110010000000000000000000000000 path= write=1 readback=1500 "
                     "not-kept-logged=1 missing-log-logged=0"},
        // Without its index the log cannot be read on a read-only file system: the file's
        // own values are served and the loss is named.
        ReadOnlyCase{"KilledRunsLogWithoutItsIndex", true, true,
                     "coins=1200 levels=0 vehicles=110010000000000000000000000000 path= write=1 readback=1500 "
                     "not-kept-logged=1 missing-log-logged=1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsStoreFullDiskTest, AFileSystemThatTakesNoMoreBytesServesTheStoredValues) {
  ScratchDir dir;
  WriteCleanStore(dir);
  const std::string before = ReadBytes(dir / "settings.db");

  const std::string report = InChild([&] {
    // No file may grow: the journal files cannot be made, as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit none{0, 0};
    setrlimit(RLIMIT_FSIZE, &none);
    return Report(dir.Path());
  });
  EXPECT_EQ(report,
            "coins=1200 levels=0 vehicles=110010000000000000000000000000 path= write=1 readback=1500 "
            "not-kept-logged=1 missing-log-logged=0");

  EXPECT_EQ(ReadBytes(dir / "settings.db"), before);
  EXPECT_EQ(SettingsStore::Open(dir.Str())->GetInt("TotalCoins"), 1200);
}

// Found by the settings fuzzer: a header whose format version allows reading only.
TEST(SettingsStoreReadOnlyFormatTest, AFileSQLiteWillOnlyReadIsServedAndTheRunsWritesAreKeptForTheRun) {
  ScratchDir dir;
  WriteCleanStore(dir);
  std::string bytes = ReadBytes(dir / "settings.db");
  bytes[18] = 3;  // the write version: a file format newer than this SQLite writes
  testing::WriteBytes(dir / "settings.db", bytes);

  EXPECT_EQ(Report(dir.Path()),
            "coins=1200 levels=0 vehicles=110010000000000000000000000000 path= write=1 readback=1500 "
            "not-kept-logged=1 missing-log-logged=0");
  EXPECT_EQ(ReadBytes(dir / "settings.db"), bytes);
}

}  // namespace
}  // namespace kb
