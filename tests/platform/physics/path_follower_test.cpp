/*
 * Checks PathFollower by itself, with no engine or physics world. A follower is built from
 * PathSettings and moved by Advance, and its position, heading and state are compared with
 * distances worked out by hand. The shared path is an L travelled at 5 m/s with a turn rate of 90
 * degrees a second.
 */
#include <gtest/gtest.h>

#include "platform/physics/PathFollower.h"

namespace kb {
namespace {

// An L: 10 m along +z, then 10 m along +x.
PathSettings LPath(bool loop) {
  PathSettings s;
  s.waypoints = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}};
  s.speed = 5.f;
  s.loop = loop;
  s.turnRate = 90.f;
  return s;
}

// Rounds to whole steps: 1.5 s at 0.02 s is 75, even if the float division comes out slightly low.
void AdvanceFor(PathFollower& f, float seconds, float dt = 0.02f) {
  for (int i = 0; i < static_cast<int>(seconds / dt + 0.5f); ++i) f.Advance(dt);
}

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST(PathFollower, StartsOnTheFirstWaypointFacingAlongThePath) {
  PathSettings s = LPath(false);
  // The first leg has no length and so no direction; the heading must come from the next one,
  // along +x, which is 90 degrees.
  s.waypoints = {{0, 0, 0}, {0, 0, 0}, {5, 0, 0}};  // a doubled first point looks past itself
  PathFollower f(s);
  ExpectNear(f.Position(), {0, 0, 0});
  EXPECT_NEAR(f.Heading(), 90.f, 1e-3f);
  EXPECT_FALSE(f.IsFinished());
}

TEST(PathFollower, TravelsAtItsSpeedAndCarriesOnRoundCorners) {
  PathFollower f(LPath(false));
  AdvanceFor(f, 1.f);
  ExpectNear(f.Position(), {0, 0, 5});
  AdvanceFor(f, 1.5f);  // 12.5 m: 2.5 m past the corner
  ExpectNear(f.Position(), {2.5f, 0, 10});
  EXPECT_EQ(f.TargetIndex(), 2u);
}

TEST(PathFollower, StopsAtTheLastWaypointWhenNotLooping) {
  PathFollower f(LPath(false));
  AdvanceFor(f, 10.f);
  ExpectNear(f.Position(), {10, 0, 10});
  EXPECT_TRUE(f.IsFinished());
  // Time that passes after the end must not carry it beyond the last point.
  f.Advance(1.f);
  ExpectNear(f.Position(), {10, 0, 10});
}

TEST(PathFollower, LoopsBackThroughTheFirstWaypoint) {
  PathFollower f(LPath(true));
  // Looping adds a closing leg from (10, 0, 10) back to the origin, about 14.14 m, so a lap is
  // about 34.14 m.
  float lap = 20.f + std::sqrt(200.f);
  f.Advance(lap / 5.f);
  ExpectNear(f.Position(), {0, 0, 0});
  EXPECT_FALSE(f.IsFinished());
  f.Advance(3.f * lap / 5.f + 1.f);  // a long step: three laps and 5 m more
  ExpectNear(f.Position(), {0, 0, 5});
}

TEST(PathFollower, PauseHoldsItAndResumeGoesOn) {
  PathFollower f(LPath(true));
  AdvanceFor(f, 1.f);
  f.Pause();
  AdvanceFor(f, 3.f);
  ExpectNear(f.Position(), {0, 0, 5});
  EXPECT_TRUE(f.IsPaused());
  f.Resume();
  AdvanceFor(f, 1.f);
  ExpectNear(f.Position(), {0, 0, 10});
}

TEST(PathFollower, HeadingSwingsRoundACornerAtItsTurnRate) {
  PathFollower f(LPath(false));
  f.Advance(1.9f);  // half a metre short of the corner
  EXPECT_NEAR(f.Heading(), 0.f, 1e-3f);
  // This step crosses the corner halfway, yet the whole 0.2 s counts for turning: 0.2 * 90 = 18.
  f.Advance(0.2f);
  EXPECT_NEAR(f.Heading(), 18.f, 1e-3f);  // 90 degrees a second, not a snap to 90
  AdvanceFor(f, 1.f);
  EXPECT_NEAR(f.Heading(), 90.f, 1e-3f);
  Vector3 forward = f.Rotation() * Vector3::Forward();
  EXPECT_NEAR(forward.x, 1.f, 1e-3f);
}

TEST(PathFollower, TurnsTheShortWayRound) {
  PathSettings s;
  s.waypoints = {{0, 0, 0}, {0, 0, 10}, {-10, 0, 10}};
  s.speed = 10.f;
  s.turnRate = 90.f;
  s.loop = false;
  PathFollower f(s);
  f.Advance(0.9f);
  // The new leg heads for 270 degrees. Half a second turns it 45 degrees, down from 360 to 315;
  // the long way round would give 45.
  f.Advance(0.5f);
  EXPECT_NEAR(f.Heading(), 315.f, 1e-3f);  // 45 degrees to the left
}

TEST(PathFollower, DegeneratePathsStandStill) {
  PathSettings same;
  // Legs of no length use up no distance, so a long Advance must still come to an end.
  same.waypoints = {{1, 0, 1}, {1, 0, 1}, {1, 0, 1}};
  PathFollower stuck(same);
  stuck.Advance(100.f);
  ExpectNear(stuck.Position(), {1, 0, 1});

  PathSettings single;
  single.waypoints = {{3, 0, 3}};
  PathFollower lonely(single);
  lonely.Advance(1.f);
  ExpectNear(lonely.Position(), {3, 0, 3});
  EXPECT_TRUE(lonely.IsFinished());

  // With no waypoints it stays at the origin.
  PathFollower empty;
  empty.Advance(1.f);
  ExpectNear(empty.Position(), {0, 0, 0});
}

}  // namespace
}  // namespace kb
