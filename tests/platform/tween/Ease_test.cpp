/*
 * Checks the function that turns a progress between 0 and 1 into an eased value. The ends are
 * compared exactly for the listed curves, points in between against precomputed numbers, and the
 * spring also by its overall shape.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/Tween.h"

namespace kb {
namespace {

// The list is kept by hand, so a new curve has its ends checked only once it is added here.
constexpr Ease kAllEases[] = {
    Ease::Linear,  Ease::Spring,    Ease::InQuad,    Ease::OutQuad,  Ease::InOutQuad, Ease::InCubic,
    Ease::OutCubic, Ease::InOutCubic, Ease::InSine,  Ease::OutSine,  Ease::InOutSine, Ease::InExpo,
    Ease::OutExpo, Ease::InOutExpo, Ease::OutBack,   Ease::OutBounce, Ease::OutElastic,
};

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (Ease ease : kAllEases) {
    SCOPED_TRACE(int(ease));
    EXPECT_EQ(Evaluate(ease, 0), 0.f);
    EXPECT_EQ(Evaluate(ease, 1), 1.f);
  }
}

TEST(Ease, CurvesFollowTheirFormulasInBetween) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  // The in-out curves join two formulas at 0.5, so InOutQuad is probed on both sides: 2 x 0.25² =
  // 0.125 and 1 - 2 x 0.25² = 0.875.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},          {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.75f, 0.875f},     {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.25f, 0.0625f},   {Ease::InSine, 0.5f, 0.2928932f},
      {Ease::OutSine, 0.5f, 0.7071068f},  {Ease::InOutSine, 0.5f, 0.5f},        {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},    {Ease::InOutExpo, 0.25f, 0.015625f},  {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutElastic, 0.5f, 1.015625f},  {Ease::Spring, 0.5f, 1.0510158f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.ease));
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
  }
}

TEST(Ease, SpringOvershootsThenSettlesOntoOne) {
  float highest = 0;
  // Samples 101 points, both ends included, because the peak lies somewhere inside the range.
  for (int i = 0; i <= 100; ++i) highest = std::max(highest, Evaluate(Ease::Spring, i / 100.f));
  EXPECT_GT(highest, 1.05f);
  EXPECT_NEAR(Evaluate(Ease::Spring, 0.99f), 1.f, 0.02f);
}

}  // namespace
}  // namespace kb
