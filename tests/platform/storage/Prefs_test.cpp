/*
 * Exercises the static Prefs calls in both of their states, with no store installed and with a
 * SettingsStore installed through Prefs::Use. The installed store and the log history are shared
 * by the whole process, so the fixture resets both around each test.
 */
#include "platform/storage/Prefs.h"

#include "platform/core/Log.h"
#include "platform/storage/SettingsStore.h"
#include "StorageTestSupport.h"

#include <gtest/gtest.h>

namespace kb {
namespace {

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::ClearHistory(); }
  // Use takes a plain pointer to a store the test owns, so it is cleared here lest a later test
  // start with one already destroyed.
  void TearDown() override { Prefs::Use(nullptr); }

  testing::ScratchDir dir_;
};

TEST_F(PrefsTest, WithoutAStoreReadsGiveDefaultsAndWritesAreDroppedWithAWarning) {
  Prefs::SetInt("TotalCoins", 100);
  Prefs::SetFloat("Volume", 0.5f);
  Prefs::SetString("IsRated", "true");
  EXPECT_TRUE(Log::HistoryContains("Prefs::SetInt(\"TotalCoins\") dropped"));
  EXPECT_TRUE(Log::HistoryContains("Prefs::SetFloat(\"Volume\") dropped"));
  EXPECT_TRUE(Log::HistoryContains("Prefs::SetString(\"IsRated\") dropped"));
  EXPECT_EQ(Prefs::GetInt("TotalCoins", 3), 3);
  EXPECT_EQ(Prefs::GetFloat("Volume", 1.5f), 1.5f);
  EXPECT_EQ(Prefs::GetString("IsRated", "false"), "false");
  EXPECT_FALSE(Prefs::HasKey("TotalCoins"));
}

TEST_F(PrefsTest, CallsGoToTheInstalledStore) {
  auto store = SettingsStore::Open(dir_.Str());
  store->SetInt("TotalCoins", 1200);
  Prefs::Use(store.get());
  EXPECT_EQ(Prefs::Store(), store.get());

  Prefs::SetInt("TotalCoins", Prefs::GetInt("TotalCoins", 0) + 500);
  Prefs::SetFloat("Volume", 0.25f);
  Prefs::SetString("vehicleBought", "1");
  EXPECT_EQ(store->GetInt("TotalCoins"), 1700);
  EXPECT_EQ(store->GetFloat("Volume"), 0.25f);
  EXPECT_EQ(Prefs::GetString("vehicleBought"), "1");
  // The value was stored as a string, so GetInt gives the default 9 and does not convert "1" to a
  // number.
  EXPECT_EQ(Prefs::GetInt("vehicleBought", 9), 9);
  EXPECT_TRUE(Prefs::HasKey("Volume"));
  EXPECT_FALSE(Log::HistoryContains("dropped"));

  Prefs::Use(nullptr);
  EXPECT_EQ(Prefs::GetInt("TotalCoins", 0), 0);
  EXPECT_FALSE(Prefs::HasKey("Volume"));
}

}  // namespace
}  // namespace kb
