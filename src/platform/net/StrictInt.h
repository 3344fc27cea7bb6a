#pragma once

#include <optional>
#include <string_view>

namespace kb {

// A whole decimal integer and nothing else: an optional leading '-', then digits, within
// the range of int. Blanks, '+', fractions and trailing text are refused, so "5 " or
// "3abc" in a remote file is an error instead of a silently different number.
std::optional<int> ParseStrictInt(std::string_view text);

}  // namespace kb
