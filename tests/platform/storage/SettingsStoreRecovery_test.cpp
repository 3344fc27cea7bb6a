/*
 * Checks what SettingsStore::Open does when settings.db cannot be used as it stands. Tests plant
 * bad bytes or an unusable path, open the store with a fixed clock, then look at the files and the
 * log. A damaged file must be moved aside under a time-stamped name with its bytes unchanged while
 * an empty store takes its place; an unusable location must leave the disk alone and keep values
 * in memory.
 */
#include "platform/storage/SettingsStore.h"

#include "platform/core/Log.h"
#include "StorageTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <random>

namespace kb {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::ScratchDir;
using testing::WriteBytes;

constexpr std::time_t kNow = 1704164645;  // 2024-01-02 03:04:05 UTC
// The UTC time of kNow written as date and time: 03:04:05 on 2024-01-02 gives 20240102-030405.
// Change the two constants together.
constexpr const char* kAsideName = "settings.db.corrupt-20240102-030405";

// std::mt19937 yields the same sequence for a given seed on each run, so a failure can be
// repeated, and different seeds give files that can be told apart.
std::string Garbage(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// A real settings database, several pages long, closed cleanly so it is all in one file.
std::string RealDatabaseBytes() {
  ScratchDir dir;
  {
    // The inner scope destroys the store before the file is read; while it is open, recent writes
    // may still sit in the -wal file.
    auto store = SettingsStore::Open(dir.Str());
    // 300 values of 60 bytes are 18000 bytes before keys and overhead, more than the 4 * 4096 =
    // 16384 the damage test requires.
    for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(60, 'v'));
  }
  EXPECT_FALSE(fs::exists(dir / "settings.db-wal"));
  return ReadBytes(dir / "settings.db");
}

// Builds a valid SQLite file holding just the given schema, so a rejection must come from the
// tables and not from the file format.
std::string ForeignDatabaseBytes(const char* schema) {
  ScratchDir dir;
  const std::string path = (dir / "other.db").string();
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, schema, nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return ReadBytes(path);
}

class SettingsStoreRecoveryTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::ClearHistory(); }

  std::unique_ptr<SettingsStore> OpenStore() {
    // With the clock fixed, each damaged file found in a test asks for the same aside name, which
    // makes name clashes certain.
    return SettingsStore::Open(dir_.Str(), [] { return kNow; });
  }

  // Takes ownership so that it can close the store: the value is then read by a second store,
  // which proves it reached the disk and not just memory.
  void ExpectFreshAndWorking(std::unique_ptr<SettingsStore> store) {
    EXPECT_EQ(store->Path(), (dir_ / "settings.db").string());
    EXPECT_TRUE(store->All().empty());
    EXPECT_TRUE(store->SetInt("TotalCoins", 12));
    store.reset();
    EXPECT_EQ(OpenStore()->GetInt("TotalCoins"), 12);
  }

  ScratchDir dir_;
};

TEST_F(SettingsStoreRecoveryTest, ADamagedFileIsKeptUnderANewNameAndAFreshStoreStarts) {
  const std::string real = RealDatabaseBytes();
  ASSERT_GT(real.size(), 4u * 4096);
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"garbage bytes", Garbage(8192, 1)},
      {"text file", "this is not a database\n"},
      {"real database truncated to half", real.substr(0, real.size() / 2)},
      {"real database truncated inside its header", real.substr(0, 50)},
      {"another program's settings table", ForeignDatabaseBytes("CREATE TABLE settings (name TEXT, data BLOB)")},
      {"another program's tables", ForeignDatabaseBytes("CREATE TABLE scores (player TEXT, points INT)")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one directory and one fixed time, so an aside file left by the previous case
    // would hold kAsideName and push this one to a suffixed name.
    for (const auto& entry : fs::directory_iterator(dir_.Path())) fs::remove(entry.path());
    Log::ClearHistory();
    WriteBytes(dir_ / "settings.db", c.bytes);

    ExpectFreshAndWorking(OpenStore());

    EXPECT_EQ(ReadBytes(dir_ / kAsideName), c.bytes);
    EXPECT_TRUE(Log::HistoryContains("is damaged"));
    EXPECT_TRUE(Log::HistoryContains(kAsideName));
  }
}

// The aside name is the moment in UTC, whatever zone the machine is set to, so the names of
// two damaged files sort by when they were found even across a change of zone.
TEST_F(SettingsStoreRecoveryTest, TheAsideNameIsInUtcInAnyTimeZone) {
  const char* previous = std::getenv("TZ");
  // Copied because the setenv call below may invalidate the pointer getenv returned.
  const std::string saved = previous ? previous : "";
  setenv("TZ", "KTM-5:45", 1);  // five hours and three quarters ahead of UTC, no tz database needed
  tzset();
  std::tm local{};
  localtime_r(&kNow, &local);
  // 03:04 UTC is 184 minutes and the offset is 345, so local time must be 529 minutes, or 08:49.
  // If the zone were not in effect, the name check below would prove nothing.
  EXPECT_EQ(local.tm_hour * 60 + local.tm_min, 3 * 60 + 4 + 5 * 60 + 45) << "the zone is in effect";

  WriteBytes(dir_ / "settings.db", "this is not a database\n");
  ExpectFreshAndWorking(OpenStore());
  EXPECT_TRUE(fs::exists(dir_ / kAsideName));
  EXPECT_TRUE(Log::HistoryContains(kAsideName));

  // TZ belongs to the whole process, so it is put back, or removed if it was unset, before other
  // tests run.
  if (previous) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

TEST_F(SettingsStoreRecoveryTest, CompanionFilesMoveWithTheDamagedFile) {
  const std::string wal = Garbage(5000, 2);
  const std::string shm = Garbage(32768, 3);
  WriteBytes(dir_ / "settings.db", Garbage(8192, 4));
  WriteBytes(dir_ / "settings.db-wal", wal);
  WriteBytes(dir_ / "settings.db-shm", shm);

  ExpectFreshAndWorking(OpenStore());

  EXPECT_EQ(ReadBytes(dir_ / (std::string(kAsideName) + "-wal")), wal);
  // Only the presence of the -shm file is checked; its bytes are not compared.
  EXPECT_TRUE(fs::exists(dir_ / (std::string(kAsideName) + "-shm")));
}

TEST_F(SettingsStoreRecoveryTest, ALaterCorruptionNeverOverwritesAnEarlierOne) {
  const std::string first = Garbage(4096, 5);
  const std::string second = Garbage(4096, 6);
  const std::string third = Garbage(4096, 7);
  const std::string stray = "left here by someone else";
  // Occupies one companion name of the "-2" suffix while the main name "-2" stays free.
  WriteBytes(dir_ / (std::string(kAsideName) + "-2-shm"), stray);

  for (const std::string* bytes : {&first, &second, &third}) {
    WriteBytes(dir_ / "settings.db", *bytes);
    ExpectFreshAndWorking(OpenStore());
  }

  EXPECT_EQ(ReadBytes(dir_ / kAsideName), first);
  EXPECT_EQ(ReadBytes(dir_ / (std::string(kAsideName) + "-1")), second);
  // "-2" is skipped: a companion with that name exists already.
  EXPECT_FALSE(fs::exists(dir_ / (std::string(kAsideName) + "-2")));
  EXPECT_EQ(ReadBytes(dir_ / (std::string(kAsideName) + "-2-shm")), stray);
  EXPECT_EQ(ReadBytes(dir_ / (std::string(kAsideName) + "-3")), third);
}

// Trouble with the place rather than the file (here: a directory where the file should
// be, a data directory that cannot be created) leaves everything as it is and keeps the
// values in memory for the run.
TEST_F(SettingsStoreRecoveryTest, AnUnusablePlaceFallsBackToMemoryAndMovesNothing) {
  WriteBytes(dir_ / "plain-file", "x");
  fs::create_directories(dir_ / "blocked/settings.db");
  // The first place lies beneath a regular file, so no directory can be made there; the second has
  // a directory where the database file belongs.
  const std::string places[] = {(dir_ / "plain-file/sub").string(), (dir_ / "blocked").string()};
  for (const std::string& place : places) {
    SCOPED_TRACE(place);
    Log::ClearHistory();
    auto store = SettingsStore::Open(place, [] { return kNow; });
    // An empty path is how the store shows that no file backs it.
    EXPECT_EQ(store->Path(), "");
    EXPECT_TRUE(store->SetInt("TotalCoins", 5));
    EXPECT_EQ(store->GetInt("TotalCoins"), 5);
    EXPECT_TRUE(Log::HistoryContains("keeping settings in memory"));
    EXPECT_FALSE(Log::HistoryContains("is damaged"));
  }
  EXPECT_TRUE(fs::is_directory(dir_ / "blocked/settings.db"));
  EXPECT_FALSE(fs::exists(dir_ / "blocked" / kAsideName));
}

}  // namespace
}  // namespace kb
