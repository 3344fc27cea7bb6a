#pragma once
// Random numbers for game code; seeded per engine so headless runs repeat exactly.

#include <cstdint>

namespace kb {

class Random {
 public:
  static void Seed(std::uint64_t seed);
  static float value();                   // [0, 1]
  static float Range(float min, float max);  // [min, max]
  static int Range(int min, int maxExclusive);  // [min, max)
};

}  // namespace kb
