/*
 * Checks how a registry turns successive batch lists into uploads and releases. It remembers ids
 * and versions from one Sync to the next, so the order of calls within a test matters.
 */
#include "platform/render/StaticBatchRegistry.h"

#include <gtest/gtest.h>

namespace kb {
namespace {

// Keeps the list's order, so the comparisons below also pin the order of uploads.
std::vector<std::uint64_t> Ids(const std::vector<const StaticBatch*>& batches) {
  std::vector<std::uint64_t> ids;
  for (const StaticBatch* b : batches) ids.push_back(b->id);
  return ids;
}

TEST(StaticBatchRegistry, UploadsOnceUntilTheVersionChanges) {
  StaticBatchRegistry registry;
  StaticBatch city{1, 7, {}}, props{2, 1, {}};
  EXPECT_EQ(Ids(registry.Sync({&city, &props}).toUpload), (std::vector<std::uint64_t>{1, 2}));
  EXPECT_TRUE(registry.Sync({&city, &props}).toUpload.empty());
  // A second unchanged frame shows that a sync with no uploads still remembers both batches.
  EXPECT_TRUE(registry.Sync({&city, &props}).toUpload.empty());

  city.version = 8;  // the owner edited the scenery
  auto changes = registry.Sync({&city, &props});
  // Only id 1 moved, from version 7 to 8; id 2 is still at 1.
  EXPECT_EQ(Ids(changes.toUpload), (std::vector<std::uint64_t>{1}));
  EXPECT_TRUE(changes.toRelease.empty());
  EXPECT_TRUE(registry.Sync({&city, &props}).toUpload.empty());
}

TEST(StaticBatchRegistry, ReleasesBatchesTheFrameNoLongerLists) {
  StaticBatchRegistry registry;
  StaticBatch city{1, 0, {}}, village{2, 0, {}};
  registry.Sync({&city});
  // Leaving `city` off the list is all it takes to release it.
  auto changes = registry.Sync({&village});
  EXPECT_EQ(Ids(changes.toUpload), (std::vector<std::uint64_t>{2}));
  EXPECT_EQ(changes.toRelease, (std::vector<std::uint64_t>{1}));
  EXPECT_FALSE(registry.Contains(1));
  // Coming back after being dropped means a fresh upload.
  EXPECT_EQ(Ids(registry.Sync({&city, &village}).toUpload), (std::vector<std::uint64_t>{1}));
}

TEST(StaticBatchRegistry, IgnoresNullAndRepeatedEntries) {
  StaticBatchRegistry registry;
  // Same id but versions 0 and 3: the repeat must not count as a version change or a second entry.
  StaticBatch city{5, 0, {}}, sameId{5, 3, {}};
  auto changes = registry.Sync({nullptr, &city, &sameId});
  EXPECT_EQ(Ids(changes.toUpload), (std::vector<std::uint64_t>{5}));
  EXPECT_EQ(registry.Size(), 1u);
}

}  // namespace
}  // namespace kb
