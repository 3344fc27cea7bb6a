/*
 * Keeps a stored counter that the sample pages read, change and display.
 */
#include "samples/SampleCoins.h"

#include <algorithm>
#include <limits>

#include "platform/storage/Prefs.h"
#include "platform/ui/Text.h"

namespace SampleCoins {

namespace {
constexpr const char* kKey = "MyCoins";
// Returned while nothing is stored, so the first Add of 1000 stores 1100.
constexpr int kFirstRun = 100;
}  // namespace

int Get() { return kb::Prefs::GetInt(kKey, kFirstRun); }

void Add(int coins) {
  // Summed in 64 bits and then clamped: 2147483647 plus 1000 stays 2147483647 instead of
  // overflowing.
  const long long sum = static_cast<long long>(Get()) + coins;
  kb::Prefs::SetInt(kKey, static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                                 std::numeric_limits<int>::max())));
}

void Show(kb::Text* label) {
  if (label) label->text = "Coins:" + std::to_string(Get());
}

}  // namespace SampleCoins
