#include "platform/render/UiBatches.h"

#include <gtest/gtest.h>

namespace kb {
namespace {

using Box = UiBatches::Box;

struct Added {
  std::uint64_t key;
  Box box;
};

// Batches as (key or -1 - view, quads in drawing order).
std::vector<std::pair<long long, std::vector<int>>> Batched(const std::vector<Added>& quads, int viewBefore = -1) {
  UiBatches batches;
  for (std::size_t i = 0; i < quads.size(); ++i) {
    if (static_cast<int>(i) == viewBefore) batches.AddView(0);
    batches.AddQuad(quads[i].key, quads[i].box);
  }
  std::vector<int> order;
  std::vector<std::pair<long long, std::vector<int>>> out;
  for (const UiBatches::Batch& batch : batches.Finish(order)) {
    out.push_back({batch.view >= 0 ? -1 - batch.view : static_cast<long long>(batch.key), {}});
    for (int i = batch.first; i < batch.first + batch.count; ++i) out.back().second.push_back(order[i]);
  }
  return out;
}

using Expected = std::vector<std::pair<long long, std::vector<int>>>;

TEST(UiBatches, AQuadJoinsAnEarlierDrawOfItsKindWhenNothingSinceOverlapsIt) {
  // A label between two buttons apart from it: the buttons share a draw.
  EXPECT_EQ(Batched({{1, {0, 0, 10, 10}}, {2, {20, 0, 30, 10}}, {1, {40, 0, 50, 10}}}),
            (Expected{{1, {0, 2}}, {2, {1}}}));
}

TEST(UiBatches, OverlappingQuadsKeepTheirOrder) {
  // A button over a panel, its label over the button, the next button over the label.
  EXPECT_EQ(Batched({{1, {0, 0, 100, 100}}, {2, {10, 10, 50, 20}}, {1, {40, 15, 60, 30}}}),
            (Expected{{1, {0}}, {2, {1}}, {1, {2}}}));
  // Quads that only touch do not share a pixel.
  EXPECT_EQ(Batched({{1, {0, 0, 10, 10}}, {2, {10, 0, 20, 10}}, {1, {20, 0, 30, 10}}}),
            (Expected{{1, {0, 2}}, {2, {1}}}));
}

TEST(UiBatches, OnlyTheQuadsOfADrawHoldAQuadBackNotTheirBounds) {
  // Two corner pieces far apart; a quad between them, clear of both, moves past their draw.
  EXPECT_EQ(Batched({{1, {0, 0, 100, 100}}, {2, {0, 0, 5, 5}}, {2, {95, 95, 100, 100}}, {1, {40, 40, 60, 60}}}),
            (Expected{{1, {0, 3}}, {2, {1, 2}}}));
}

TEST(UiBatches, NothingMovesAcrossACameraView) {
  EXPECT_EQ(Batched({{1, {0, 0, 10, 10}}, {1, {40, 0, 50, 10}}}, 1), (Expected{{1, {0}}, {-1, {}}, {1, {1}}}));
}

}  // namespace
}  // namespace kb
