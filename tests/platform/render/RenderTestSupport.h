#pragma once
// What the render tests share.

#include <gtest/gtest.h>

#include "platform/core/Math.h"

namespace kb::test {

inline void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

}  // namespace kb::test
