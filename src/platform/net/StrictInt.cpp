/*
 * Accepts text only if std::from_chars reads it without error and stops exactly at its end; empty
 * text fails.
 */
#include "platform/net/StrictInt.h"

#include <charconv>

namespace kb {

std::optional<int> ParseStrictInt(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace kb
