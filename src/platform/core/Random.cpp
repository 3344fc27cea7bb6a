/*
 * Draws numbers from one process-wide generator, so each draw shifts the results of the later
 * ones.
 */
#include "platform/core/Random.h"

#include <random>

namespace kb {

namespace {
std::mt19937_64& Gen() {
  // Starts from seed 1, so runs repeat even before Seed() is called.
  static std::mt19937_64 gen(1);
  return gen;
}
}  // namespace

void Random::Seed(std::uint64_t seed) { Gen().seed(seed); }

float Random::value() { return std::uniform_real_distribution<float>(0.f, 1.f)(Gen()); }

float Random::Range(float min, float max) {
  if (max < min) std::swap(min, max);
  return min + (max - min) * value();
}

int Random::Range(int min, int maxExclusive) {
  // An empty range returns min without consuming a draw.
  if (maxExclusive <= min) return min;
  return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Gen());
}

}  // namespace kb
