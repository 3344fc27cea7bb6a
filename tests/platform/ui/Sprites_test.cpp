/*
 * Checks how a shared store of named pictures keeps to a fixed budget of bytes. Pictures of the
 * largest size fill the budget exactly, so any further one is refused with an empty name and a log
 * line. Because the pictures are held globally, they are cleared around each test.
 */
#include "platform/ui/Sprites.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace kb {
namespace {

constexpr int kSide = 4096;  // the largest picture a download may be

// Four bytes a pixel, so a picture with a side of 4096 takes 67,108,864 bytes, and two of them
// make up the whole budget.
std::vector<std::uint8_t> Pixels(int side) { return std::vector<std::uint8_t>(std::size_t(side) * side * 4, 7); }

class SpritesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Sprites::Clear();
    Log::ClearHistory();
  }
  void TearDown() override { Sprites::Clear(); }
};

TEST_F(SpritesTest, PicturesBeyondTheBudgetAreDroppedWithALogLine) {
  EXPECT_EQ(Sprites::Register("promotion/menu", Pixels(kSide), kSide, kSide), "promotion/menu");
  EXPECT_EQ(Sprites::Register("promotion/exit", Pixels(kSide), kSide, kSide), "promotion/exit");
  EXPECT_EQ(Sprites::Register("moregames/0", Pixels(kSide), kSide, kSide), "");
  EXPECT_FALSE(Sprites::Has("moregames/0"));
  EXPECT_TRUE(Log::HistoryContains("picture \"moregames/0\" (4096x4096) dropped"));
  EXPECT_EQ(Sprites::HeldBytes(), Sprites::kBudgetBytes);
  // A small picture still fits nowhere; freeing one makes room.
  EXPECT_EQ(Sprites::Register("moregames/1", Pixels(16), 16, 16), "");
  Sprites::Remove("promotion/exit");
  EXPECT_EQ(Sprites::Register("moregames/1", Pixels(16), 16, 16), "moregames/1");
}

TEST_F(SpritesTest, APictureReplacedUnderItsNameCountsOnce) {
  for (int round = 0; round < 3; ++round)
    EXPECT_EQ(Sprites::Register("promotion/menu", Pixels(kSide), kSide, kSide), "promotion/menu") << round;
  // Each round replaces the last, so the total stays at one picture; adding without taking off the
  // old one would go over the budget in the third round.
  EXPECT_EQ(Sprites::HeldBytes(), std::size_t(kSide) * kSide * 4);
  // A refused replacement leaves the picture that was there.
  Sprites::Register("promotion/exit", Pixels(kSide), kSide, kSide);
  // This picture needs 32,772 bytes more than the one it would replace, and the two already held
  // fill the budget.
  EXPECT_EQ(Sprites::Register("promotion/menu", Pixels(kSide + 1), kSide + 1, kSide + 1), "");
  ASSERT_TRUE(Sprites::Has("promotion/menu"));
  EXPECT_EQ(Sprites::Find("promotion/menu")->width, kSide);
}

}  // namespace
}  // namespace kb
