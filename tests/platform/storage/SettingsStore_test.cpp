/*
 * Exercises a key-value store kept in a database file through its public calls, against real files
 * in a scratch directory made for each test. Tests write through one store and read back through
 * the same one or through a second one opened on the same directory, which shows what reached the
 * disk. Log lines are part of the checked behaviour, so the log history is emptied before each
 * test. The last test lowers a process-wide file size limit to make one write fail while the store
 * stays open.
 */
#include "platform/storage/SettingsStore.h"

#include "platform/core/Log.h"
#include "StorageTestSupport.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>

namespace kb {
namespace {

using testing::ScratchDir;

class SettingsStoreTest : public ::testing::Test {
 protected:
  // The log history outlives a single test, so lines left by an earlier one could satisfy or break
  // a HistoryContains check here.
  void SetUp() override { Log::ClearHistory(); }

  std::unique_ptr<SettingsStore> OpenStore() { return SettingsStore::Open(dir_.Str()); }

  // Tests hold their stores in local variables, which are destroyed before this member, so a store
  // is closed before its directory is removed.
  ScratchDir dir_;
};

TEST_F(SettingsStoreTest, TypedValuesRoundTrip) {
  auto store = OpenStore();
  // The explicit length of 3 keeps the NUL and the "b"; built from the literal alone, the string
  // would end after "a".
  const std::string withNul("a\0b", 3);
  // The default of 5 used at the read is not in the list, so a value that was not stored cannot
  // pass by accident. The same holds for the floats below.
  for (int value : {0, -1, 1700, INT_MAX, INT_MIN}) {
    ASSERT_TRUE(store->SetInt("TotalCoins", value));
    EXPECT_EQ(store->GetInt("TotalCoins", 5), value);
  }
  for (float value : {0.0f, 0.1f, -3.5f, 1e30f, std::numeric_limits<float>::infinity()}) {
    ASSERT_TRUE(store->SetFloat("Volume", value));
    EXPECT_EQ(store->GetFloat("Volume", 5), value);
  }
  // An empty string has to come back as empty and not as "default", and the long row of digits has
  // to stay text.
  for (const std::string& value : {std::string(), std::string("100000000000000000000000000000"),
                                   std::string("Ünïcødé 🚗"), withNul, std::string(100000, 'x')}) {
    ASSERT_TRUE(store->SetString("vehicleBought", value));
    EXPECT_EQ(store->GetString("vehicleBought", "default"), value);
  }
}

TEST_F(SettingsStoreTest, NaNIsRefusedRatherThanLost) {
  auto store = OpenStore();
  ASSERT_TRUE(store->SetFloat("Speed", 2.5f));
  EXPECT_FALSE(store->SetFloat("Speed", std::nanf("")));
  EXPECT_TRUE(Log::HistoryContains("not storing NaN under \"Speed\""));
  // The refused write must leave the earlier 2.5 in place, neither removing the key nor changing
  // its value.
  EXPECT_EQ(store->GetFloat("Speed"), 2.5f);
}

// What a read returns depends on the key's stored type: a missing key or a key of another
// type gives the default named at the read, and the implicit defaults are 0, 0 and "".
TEST_F(SettingsStoreTest, ReadsReturnTheDefaultForMissingKeysAndOtherTypes) {
  using Action = std::function<void(SettingsStore&)>;
  using Read = std::function<std::string(SettingsStore&)>;
  const Action nothing = [](SettingsStore&) {};
  const Action storeInt = [](SettingsStore& s) { s.SetInt("k", 42); };
  const Action storeFloat = [](SettingsStore& s) { s.SetFloat("k", 0.5f); };
  const Action storeString = [](SettingsStore& s) { s.SetString("k", "42"); };
  // The comma operator fixes the order: the int is written first, then the string takes over both
  // the value and the type of "k".
  const Action intThenString = [](SettingsStore& s) { s.SetInt("k", 7), s.SetString("k", "seven"); };
  const Read asInt = [](SettingsStore& s) { return std::to_string(s.GetInt("k", -9)); };
  // std::to_string prints six decimals, "1.250000" here, so the expected texts in the table are
  // built with the same call.
  const Read asFloat = [](SettingsStore& s) { return std::to_string(s.GetFloat("k", 1.25f)); };
  const Read asString = [](SettingsStore& s) { return s.GetString("k", "def"); };
  const Read asIntNoDefault = [](SettingsStore& s) { return std::to_string(s.GetInt("k")); };
  const Read asFloatNoDefault = [](SettingsStore& s) { return std::to_string(s.GetFloat("k")); };
  // The brackets let an empty result appear as "[]" in the table and in a failure message.
  const Read asStringNoDefault = [](SettingsStore& s) { return "[" + s.GetString("k") + "]"; };

  struct Case {
    const char* name;
    Action write;
    Read read;
    std::string expected;
  };
  const Case cases[] = {
      {"missing int", nothing, asInt, "-9"},
      {"missing float", nothing, asFloat, std::to_string(1.25f)},
      {"missing string", nothing, asString, "def"},
      {"missing int, implicit default", nothing, asIntNoDefault, "0"},
      {"missing float, implicit default", nothing, asFloatNoDefault, std::to_string(0.0f)},
      {"missing string, implicit default", nothing, asStringNoDefault, "[]"},
      {"int read as int", storeInt, asInt, "42"},
      {"int read as float", storeInt, asFloat, std::to_string(1.25f)},
      {"int read as string", storeInt, asString, "def"},
      {"float read as float", storeFloat, asFloat, std::to_string(0.5f)},
      {"float read as int", storeFloat, asInt, "-9"},
      {"float read as string", storeFloat, asString, "def"},
      {"string read as string", storeString, asString, "42"},
      {"numeric string read as int", storeString, asInt, "-9"},
      {"numeric string read as float", storeString, asFloat, std::to_string(1.25f)},
      {"int replaced by string, read as int", intThenString, asInt, "-9"},
      {"int replaced by string, read as string", intThenString, asString, "seven"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new directory for each case keeps the "k" of the previous case out of sight. It is
    // declared before the store so that it is destroyed after it.
    ScratchDir dir;
    auto store = SettingsStore::Open(dir.Str());
    c.write(*store);
    EXPECT_EQ(c.read(*store), c.expected);
  }
}

TEST_F(SettingsStoreTest, HasKeyIsTrueOnceAnyTypeIsWritten) {
  auto store = OpenStore();
  EXPECT_FALSE(store->HasKey("Tutorial"));
  // Zero and the empty string are written on purpose: a key counts as present because it was
  // written, whatever its value or type.
  store->SetInt("Tutorial", 0);
  store->SetFloat("f", 0);
  store->SetString("s", "");
  EXPECT_TRUE(store->HasKey("Tutorial"));
  EXPECT_TRUE(store->HasKey("f"));
  EXPECT_TRUE(store->HasKey("s"));
  // Keys are case-sensitive, so "tutorial" is a different key from "Tutorial".
  EXPECT_FALSE(store->HasKey("tutorial"));
}

TEST_F(SettingsStoreTest, ValuesSurviveReopeningInANewDirectory) {
  // Only the scratch directory exists at this point, so Open has to create all three levels below
  // it.
  const std::string nested = (dir_ / "a/b/kerbside").string();
  {
    // The inner scope destroys this store before the second Open, so the reads further down go
    // through a new object.
    auto store = SettingsStore::Open(nested);
    EXPECT_EQ(store->Path(), nested + "/settings.db");
    store->SetInt("UnlockedLevels", 25);
    store->SetFloat("Volume", 0.75f);
    store->SetString("IsRated", "true");
    // The same key is written twice, and after reopening the later value, 1700, must be the one
    // found.
    store->SetInt("TotalCoins", 500);
    store->SetInt("TotalCoins", 1700);
  }
  auto store = SettingsStore::Open(nested);
  EXPECT_EQ(store->GetInt("UnlockedLevels"), 25);
  EXPECT_EQ(store->GetFloat("Volume"), 0.75f);
  EXPECT_EQ(store->GetString("IsRated"), "true");
  EXPECT_EQ(store->GetInt("TotalCoins"), 1700);
  EXPECT_FALSE(Log::HistoryContains("Stored settings:"));
}

TEST_F(SettingsStoreTest, AllListsEntriesSortedByKeyWithTypeAndText) {
  auto store = OpenStore();
  store->SetString("vehicleBought", "1000");
  store->SetInt("TotalCoins", -40);
  store->SetFloat("Volume", 0.1f);
  store->SetInt("Tutorial", 1);
  // The expected order compares character codes, so upper case comes before lower case: "Volume"
  // precedes "vehicleBought", and "TotalCoins" precedes "Tutorial" because "o" is less than "u".
  const auto entries = store->All();
  // The loop indexes a four-element array by the entry count, so a wrong count has to stop the
  // test here.
  ASSERT_EQ(entries.size(), 4u);
  const std::pair<std::string, std::string> expected[] = {
      {"TotalCoins", "int -40"}, {"Tutorial", "int 1"}, {"Volume", "float 0.1"}, {"vehicleBought", "string 1000"}};
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].key, expected[i].first);
    // The float is listed in short form, "0.1", without the extra digits of its binary value.
    EXPECT_EQ(std::string(SettingTypeName(entries[i].type)) + " " + entries[i].value, expected[i].second);
  }
}

TEST_F(SettingsStoreTest, KeysAndValuesWithQuotesAndSqlAreStoredVerbatim) {
  // These texts would end a quoted literal, match as wildcards or be cut at the NUL if they were
  // pasted into a statement or handled as C strings. The length of 10 counts the NUL, and the last
  // entry is an empty key.
  const std::string hostile[] = {
      "it's",
      "\"quoted\"",
      "x'); DROP TABLE settings; --",
      "' OR '1'='1",
      "%_*?",
      std::string("nul\0inside", 10),
      "",
  };
  {
    auto store = OpenStore();
    // Each value is derived from its own key, so a row returned for the wrong key is noticed; the
    // empty key gets "|".
    for (const std::string& text : hostile) ASSERT_TRUE(store->SetString(text, text + "|" + text));
  }
  auto store = OpenStore();
  for (const std::string& text : hostile) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(store->HasKey(text));
    EXPECT_EQ(store->GetString(text), text + "|" + text);
  }
  EXPECT_EQ(store->All().size(), std::size(hostile));
  // "it" is what would remain of "it's" if the key were cut at the quote.
  EXPECT_FALSE(store->HasKey("it"));
}

// The file size limit makes the log file's growth fail the way a full disk does.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // Writing past the limit raises SIGXFSZ, whose default action ends the process. With the
    // signal ignored the write call returns an error instead, so this must come before the limit
    // is lowered.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved_;
    // Only the soft limit changes. The hard limit stays as it was, so the destructor may raise the
    // soft one again without special rights.
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  // The limit is lifted before the old handler returns; in the other order a write in between
  // could end the process.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST_F(SettingsStoreTest, AFailedWriteIsLoggedKeepsTheOldValueAndLaterWritesWork) {
  auto store = OpenStore();
  ASSERT_TRUE(store->SetString("Name", "old"));
  const auto wal = std::filesystem::path(store->Path() + "-wal");
  ASSERT_TRUE(std::filesystem::exists(wal));
  {
    // The allowance is 64 KiB above the log's present size: the 1 MiB value below cannot fit,
    // while the small integer after it can.
    FileSizeLimit limit(std::filesystem::file_size(wal) + 64 * 1024);
    EXPECT_FALSE(store->SetString("Name", std::string(1 << 20, 'n')));
    EXPECT_TRUE(Log::HistoryContains("could not write \"Name\""));
    EXPECT_EQ(store->GetString("Name"), "old");
    // The limit is still in force here, so this shows that the failed write left the store usable
    // and not stuck halfway through a change.
    EXPECT_TRUE(store->SetInt("TotalCoins", 30));
  }
  EXPECT_EQ(store->GetInt("TotalCoins"), 30);
  // Closing the store first makes the next read go through a newly opened one, where the old value
  // must still be found.
  store.reset();
  EXPECT_EQ(OpenStore()->GetString("Name"), "old");
}

}  // namespace
}  // namespace kb
