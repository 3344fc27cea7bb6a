/*
 * Pins down ParseStrictInt: the whole view must be a decimal int, with an optional minus sign, or
 * the result is nullopt.
 */
#include "platform/net/StrictInt.h"

#include <gtest/gtest.h>

namespace kb {
namespace {

// Both ends of the 32-bit range parse and one step beyond either is refused. The minimum is
// written as a subtraction because 2147483648 alone does not fit an int.
TEST(StrictIntTest, AcceptsOnlyWholeDecimalIntegers) {
  const struct {
    const char* text;
    std::optional<int> expected;
  } cases[] = {
      {"0", 0},
      {"42", 42},
      {"-7", -7},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"+5", std::nullopt},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
      {"3abc", std::nullopt},
      {"1.5", std::nullopt},
      {"0x10", std::nullopt},
      {"1e3", std::nullopt},
      {"--1", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseStrictInt(c.text), c.expected) << '"' << c.text << '"';
  }
}

TEST(StrictIntTest, StopsAtTheEndOfTheViewNotAtATerminator) {
  const std::string text = "12_34";
  EXPECT_EQ(ParseStrictInt(std::string_view(text).substr(0, 2)), 12);
  EXPECT_EQ(ParseStrictInt(std::string_view(text).substr(3)), 34);
  // This view is "12_", so the trailing underscore spoils the number.
  EXPECT_EQ(ParseStrictInt(std::string_view(text).substr(0, 3)), std::nullopt);
}

}  // namespace
}  // namespace kb
