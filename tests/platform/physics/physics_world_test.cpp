/*
 * Drives PhysicsWorld directly through body handles, with no engine or components around it.
 * Bodies are described by a BodyDesc, created, stepped at 0.02 s and read back. The base fixture
 * supplies a static ground whose top is at y = 0, so a resting height equals the distance from a
 * body's origin to its underside; a derived fixture adds targets for rays. Later cases cover
 * reused slots, trigger events and collision groups, and one runs a mixed scene twice and demands
 * identical results.
 */
#include <gtest/gtest.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Vehicle.h"

namespace kb {
namespace {

constexpr float kStep = 0.02f;

// The type is left at the default, static, which the other builders here then override. Sizes are
// half extents: {50, 0.5, 50} is a slab of 100 by 1 by 100 m.
BodyDesc StaticBox(Vector3 position, Vector3 halfExtents, int layer = 0) {
  BodyDesc desc;
  desc.shapes = {ColliderShape::Box(halfExtents)};
  desc.position = position;
  desc.layer = layer;
  return desc;
}

BodyDesc DynamicBox(Vector3 position, float half = 0.5f, int layer = 0) {
  BodyDesc desc = StaticBox(position, {half, half, half}, layer);
  desc.type = BodyType::Dynamic;
  desc.mass = 10.f;
  return desc;
}

// Runs the nearest whole number of steps, so 0.5 s is 25.
void Simulate(PhysicsWorld& world, float seconds) {
  for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) world.Step(kStep);
}

class WorldWithGround : public ::testing::Test {
 protected:
  // Centred half its thickness below zero to put the top at y = 0. It has layer 1 to itself, so a
  // test can mask out the ground without touching bodies on the default layer.
  WorldWithGround() { ground = world.CreateBody(StaticBox({0, -0.5f, 0}, {50, 0.5f, 50}, 1)); }
  PhysicsWorld world;
  BodyId ground;
};

TEST_F(WorldWithGround, ShapesComeToRestOnTheGroundAtTheirOwnSize) {
  BodyId box = world.CreateBody(DynamicBox({0, 3, 0}, 0.5f));
  BodyDesc capsule;
  capsule.type = BodyType::Dynamic;
  // Lying along X, the capsule rests on its side, so its origin ends up one radius, 0.3 m, above
  // the ground.
  capsule.shapes = {ColliderShape::Capsule(0.3f, 2.f, ShapeAxis::X)};
  capsule.position = {4, 3, 0};
  BodyId lying = world.CreateBody(capsule);
  BodyDesc offset = DynamicBox({-4, 3, 0});
  offset.shapes = {ColliderShape::Box({0.5f, 0.5f, 0.5f}, {0, 1, 0})};
  BodyId raised = world.CreateBody(offset);

  Simulate(world, 3.f);

  EXPECT_NEAR(world.Position(box).y, 0.5f, 0.02f);
  EXPECT_NEAR(world.Position(lying).y, 0.3f, 0.02f);
  EXPECT_NEAR(world.Position(raised).y, -0.5f, 0.05f);  // the origin sits a metre below its box
  EXPECT_NEAR(world.Velocity(box).Magnitude(), 0.f, 0.01f);
}

TEST_F(WorldWithGround, TeleportPlacesTheBodyAndClearsItsVelocity) {
  BodyId box = world.CreateBody(DynamicBox({0, 10, 0}));
  Simulate(world, 0.5f);
  // Makes sure there is a speed to clear; without it the zero below would prove nothing.
  ASSERT_LT(world.Velocity(box).y, -3.f);
  Quaternion turned = Quaternion::Euler(0, 90, 0);
  world.SetPose(box, {2, 8, 2}, turned);
  EXPECT_EQ(world.Position(box), (Vector3{2, 8, 2}));
  EXPECT_NEAR(Quaternion::Angle(world.Rotation(box), turned), 0.f, 0.1f);
  EXPECT_EQ(world.Velocity(box), Vector3::Zero());
  world.SetVelocity(box, {1, 0, 0});
  // Setting the position alone must clear the velocity too, even when the body is already there.
  world.SetPosition(box, {2, 8, 2});
  EXPECT_EQ(world.Velocity(box), Vector3::Zero());
}

TEST_F(WorldWithGround, FrozenBodyHangsUntilReleased) {
  BodyId box = world.CreateBody(DynamicBox({0, 5, 0}));
  // The downward speed is given before the freeze, to show that a frozen body does not drift on
  // with it.
  world.SetVelocity(box, {0, -2, 0});
  world.SetFrozen(box, true);
  EXPECT_EQ(world.Type(box), BodyType::Kinematic);
  Simulate(world, 1.f);
  EXPECT_EQ(world.Position(box), (Vector3{0, 5, 0}));

  // Being frozen shows as kinematic; the release must bring back both the dynamic type and the
  // mass.
  world.SetFrozen(box, false);
  EXPECT_EQ(world.Type(box), BodyType::Dynamic);
  EXPECT_FLOAT_EQ(world.Mass(box), 10.f);
  Simulate(world, 0.5f);
  EXPECT_LT(world.Position(box).y, 4.f);
}

TEST_F(WorldWithGround, FreezingIsOnlyForDynamicBodies) {
  world.SetFrozen(ground, true);
  EXPECT_FALSE(world.IsFrozen(ground));
  EXPECT_EQ(world.Type(ground), BodyType::Static);
}

TEST_F(WorldWithGround, KinematicBodiesIgnoreGravityAndPushDynamicOnes) {
  BodyDesc pusher = StaticBox({0, 0.5f, 0}, {0.5f, 0.5f, 0.5f});
  pusher.type = BodyType::Kinematic;
  BodyId wall = world.CreateBody(pusher);
  // The centres are 0.9 m apart and both half widths are 0.5, so the boxes start with 0.1 m of
  // overlap. The kinematic one may not give way, so the dynamic one has to.
  BodyId box = world.CreateBody(DynamicBox({0.9f, 0.5f, 0}, 0.5f));
  Simulate(world, 0.5f);
  EXPECT_EQ(world.Position(wall), (Vector3{0, 0.5f, 0}));
  EXPECT_GT(world.Position(box).x, 0.95f);  // pushed out of the overlap
}

TEST_F(WorldWithGround, KinematicMovesCarryTheirSpeedIntoContacts) {
  BodyDesc pusher = StaticBox({0, 0.5f, 0}, {0.5f, 0.5f, 0.5f});
  pusher.type = BodyType::Kinematic;
  BodyId car = world.CreateBody(pusher);
  // The speed follows from the move: 0.1 m within one 0.02 s step is 5 m/s.
  world.MoveKinematic(car, {0.1f, 0.5f, 0}, {});
  world.Step(kStep);
  EXPECT_NEAR(world.Velocity(car).x, 5.f, 0.01f);
  // A velocity set by hand is ignored on a kinematic body, whose speed comes from its moves.
  world.SetVelocity(car, {0, 9, 0});
  EXPECT_NEAR(world.Velocity(car).y, 0.f, 1e-6f);
  world.SetPosition(car, {5, 0.5f, 0});  // a teleport carries no speed
  world.Step(kStep);
  EXPECT_NEAR(world.Velocity(car).Magnitude(), 0.f, 1e-4f);
}

TEST_F(WorldWithGround, MaskedLayersPassThroughEachOther) {
  // The setting is symmetric, so it can be read back with the layers swapped. The box on layer 4
  // falls through the ground on layer 1, while the one on layer 3 lands as usual.
  world.SetLayerCollision(1, 4, false);
  EXPECT_FALSE(world.LayerCollision(4, 1));
  BodyId ghost = world.CreateBody(DynamicBox({0, 2, 0}, 0.5f, 4));
  BodyId solid = world.CreateBody(DynamicBox({3, 2, 0}, 0.5f, 3));
  Simulate(world, 1.f);
  EXPECT_LT(world.Position(ghost).y, -1.f);
  EXPECT_NEAR(world.Position(solid).y, 0.5f, 0.02f);
}

TEST_F(WorldWithGround, DisabledBodyStaysPutAndTakesNoPart) {
  BodyId box = world.CreateBody(DynamicBox({0, 2, 0}));
  world.SetEnabled(box, false);
  Simulate(world, 1.f);
  EXPECT_EQ(world.Position(box), (Vector3{0, 2, 0}));
  // The mask picks layer 0, the box's own, and leaves out the ground on layer 1, so an empty
  // result shows that the ray ignores the disabled box.
  EXPECT_FALSE(world.Raycast({0, 5, 0}, {0, -1, 0}, 10.f, 1u << 0).has_value());
  world.SetEnabled(box, true);
  Simulate(world, 1.f);
  EXPECT_NEAR(world.Position(box).y, 0.5f, 0.02f);
}

TEST_F(WorldWithGround, HandlesOfRemovedBodiesAreDeadAndHarmless) {
  BodyId box = world.CreateBody(DynamicBox({0, 2, 0}));
  int owner = 0;
  world.SetUser(box, &owner);
  world.RemoveBody(box);
  EXPECT_FALSE(world.Exists(box));
  // Calls through a dead handle must do nothing, including a second removal. The count below stays
  // at 1, the ground.
  world.SetPosition(box, {1, 1, 1});
  world.SetFrozen(box, true);
  world.SetShapes(box, {});
  world.RemoveBody(box);
  EXPECT_EQ(world.User(box), nullptr);
  EXPECT_EQ(world.BodyCount(), 1u);
  BodyId next = world.CreateBody(DynamicBox({0, 2, 0}));
  EXPECT_GT(next, box);  // never a reused handle
}

TEST_F(WorldWithGround, BadLayersAreRefusedWithoutHarm) {
  // Layers run from 0 to 31. A body created with 40 ends up on layer 0.
  BodyId box = world.CreateBody(DynamicBox({0, 2, 0}, 0.5f, 40));
  EXPECT_EQ(world.Layer(box), 0);
  world.SetLayer(box, -1);
  EXPECT_EQ(world.Layer(box), 0);
  // 32 is one past the last layer; refusing it must leave the neighbouring pair of 0 and 31 as it
  // was.
  world.SetLayerCollision(0, 32, false);
  EXPECT_TRUE(world.LayerCollision(0, 31));
}

TEST_F(WorldWithGround, ReplacingShapesChangesWhereTheBodyRests) {
  BodyId box = world.CreateBody(DynamicBox({0, 1, 0}, 0.25f));
  Simulate(world, 1.f);
  ASSERT_NEAR(world.Position(box).y, 0.25f, 0.02f);
  world.SetShapes(box, {ColliderShape::Box({1, 1, 1})});
  // The new box is 1 m from centre to underside, so at the old height of 0.25 it would be deep in
  // the ground; it is lifted first and then dropped.
  world.SetPosition(box, {0, 3, 0});
  Simulate(world, 2.f);
  EXPECT_NEAR(world.Position(box).y, 1.f, 0.03f);
}

// ---------------------------------------------------------------------------------------

class Raycasts : public WorldWithGround {
 protected:
  // Three boxes in a row along +z, with front faces at 1.5 for the trigger, 4.5 for the near box
  // and 9.5 for the far one. The trigger shares layer 2 with the near box, so a ray can tell them
  // apart by the trigger flag but not by the layer.
  Raycasts() {
    near = world.CreateBody(StaticBox({0, 1, 5}, {1, 1, 0.5f}, 2));
    far = world.CreateBody(StaticBox({0, 1, 10}, {1, 1, 0.5f}, 3));
    BodyDesc zone = StaticBox({0, 1, 2}, {1, 1, 0.5f}, 2);
    zone.isTrigger = true;
    trigger = world.CreateBody(zone);
    world.SetUser(near, &nearOwner);
  }
  BodyId near, far, trigger;
  int nearOwner = 0;
};

TEST_F(Raycasts, ReportTheNearestSolidBodyThroughTriggers) {
  // The direction has length 2 on purpose. Distances are still in metres: the hit is at 4.5, not
  // 2.25.
  auto hit = world.Raycast({0, 1, 0}, {0, 0, 2}, 100.f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->body, near);
  EXPECT_EQ(hit->user, &nearOwner);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.f, 1e-3f);
}

TEST_F(Raycasts, HonourTheLayerMaskAndTheDistance) {
  // Only layer 3 is in the mask, so the ray goes straight through the near box on layer 2.
  auto past = world.Raycast({0, 1, 0}, {0, 0, 1}, 100.f, 1u << 3);
  ASSERT_TRUE(past.has_value());
  EXPECT_EQ(past->body, far);
  // Ends half a metre short of the near face at 4.5.
  EXPECT_FALSE(world.Raycast({0, 1, 0}, {0, 0, 1}, 4.f).has_value());
  EXPECT_FALSE(world.Raycast({0, 1, 0}, {0, 0, 1}, 100.f, 1u << 7).has_value());
  // A zero direction cannot be normalised and must give no hit.
  EXPECT_FALSE(world.Raycast({0, 1, 0}, Vector3::Zero(), 100.f).has_value());
}

TEST_F(Raycasts, LinecastStopsAtItsEnd) {
  // The face is at 4.5: a line to 4.4 stops short of it, and one to 4.6 reaches it.
  EXPECT_FALSE(world.Linecast({0, 1, 0}, {0, 1, 4.4f}).has_value());
  auto hit = world.Linecast({0, 1, 0}, {0, 1, 4.6f});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->body, near);
}

TEST_F(Raycasts, IgnoreTheBodyTheyStartInside) {
  // A traffic car casts from its own nose, which may lie inside its own collider.
  BodyDesc capsule;
  // The length of 2 includes the round caps, so the capsule reaches from 6.5 to 8.5. That is why
  // the ray from z = 5 meets it after 1.5 m.
  capsule.shapes = {ColliderShape::Capsule(0.5f, 2.f, ShapeAxis::Z)};
  capsule.position = {0, 1, 7.5f};
  BodyId between = world.CreateBody(capsule);
  auto fromTheBox = world.Raycast({0, 1, 5}, {0, 0, 1}, 100.f);
  ASSERT_TRUE(fromTheBox.has_value());
  EXPECT_EQ(fromTheBox->body, between);
  EXPECT_NEAR(fromTheBox->distance, 1.5f, 1e-3f);
  // Starting at the capsule's centre, the ray must skip the capsule and go on to the far box.
  auto fromTheCapsule = world.Raycast({0, 1, 7.5f}, {0, 0, 1}, 100.f);
  ASSERT_TRUE(fromTheCapsule.has_value());
  EXPECT_EQ(fromTheCapsule->body, far);
}

TEST_F(Raycasts, HitCapsulesAndTurnedBoxesWhereTheirSurfaceIs) {
  BodyDesc capsule;
  capsule.shapes = {ColliderShape::Capsule(0.5f, 2.f, ShapeAxis::Y)};
  capsule.position = {10, 1, 0};
  BodyId upright = world.CreateBody(capsule);
  auto hit = world.Raycast({0, 1, 0}, {1, 0, 0}, 100.f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->body, upright);
  // The surface is one radius nearer than the axis: 10 - 0.5.
  EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);

  BodyDesc diamond = StaticBox({-10, 1, 0}, {1, 1, 1});
  // Turned by 45 degrees, the cube points an edge at the ray, sqrt(2) = 1.414 m from its centre,
  // so the hit is at about 8.586 m. Both faces that meet there have a normal with x = 0.707, so it
  // does not matter which one is reported.
  diamond.rotation = Quaternion::Euler(0, 45, 0);
  world.CreateBody(diamond);
  hit = world.Raycast({0, 1, 0}, {-1, 0, 0}, 100.f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->distance, 10.f - std::sqrt(2.f), 1e-3f);
  EXPECT_NEAR(hit->normal.x, std::sqrt(0.5f), 1e-3f);
}

TEST_F(Raycasts, SeeTeleportedBodiesAtOnce) {
  // No step follows the move. The near box now stands behind the far one, so a ray using its old
  // place would report the wrong body.
  world.SetPosition(near, {0, 1, 20});
  auto hit = world.Raycast({0, 1, 0}, {0, 0, 1}, 100.f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->body, far);
}

// ---------------------------------------------------------------------------------------

std::vector<float> RunScene() {
  // The world and the things in it are local, so each run starts from the same state.
  PhysicsWorld world;
  world.CreateBody(StaticBox({0, -0.5f, 0}, {50, 0.5f, 50}));
  BodyDesc zone = StaticBox({0, 1, 0}, {2, 1, 2});
  zone.isTrigger = true;
  world.CreateBody(zone);
  std::vector<BodyId> boxes;
  // The boxes are 0.8 m wide and each is set 0.3 m further along x than the one below, so the
  // stack topples and produces many contacts. They also fall through the trigger zone, which feeds
  // events into the trace.
  for (int i = 0; i < 6; ++i) {
    boxes.push_back(world.CreateBody(DynamicBox({0.3f * i, 2.f + 1.1f * i, 0.1f * i}, 0.4f)));
  }
  BodyId chassis = world.CreateBody(Vehicle::ChassisBody({}, {-8, 0.7f, -8}));
  Vehicle car(world, chassis);
  car.SetThrottle(0.7f);
  car.SetSteer(0.4f);
  std::vector<float> trace;
  for (int i = 0; i < 200; ++i) {
    world.Step(kStep);
    trace.push_back(world.Position(chassis).x);
    // The number of events goes into the trace as well, so a difference in triggers shows even
    // where the positions agree.
    trace.push_back(static_cast<float>(world.TriggerEvents().size()));
  }
  for (BodyId box : boxes) {
    trace.push_back(world.Position(box).x);
    trace.push_back(world.Position(box).y);
  }
  return trace;
}

// Compares floats for exact equality on purpose: a tolerance would hide small differences between
// the runs.
TEST(PhysicsWorldRuns, RepeatExactly) { EXPECT_EQ(RunScene(), RunScene()); }

}  // namespace
}  // namespace kb

namespace kb {
namespace {

// A 2 m cube that reports overlaps. Kinematic by default, so it hangs in place instead of falling.
BodyDesc TriggerBox(Vector3 position, BodyType type = BodyType::Kinematic) {
  BodyDesc desc = StaticBox(position, {1, 1, 1});
  desc.type = type;
  desc.isTrigger = true;
  return desc;
}

TEST_F(WorldWithGround, ARemovedBodysSlotIsUsedAgainButItsHandleNeverReachesTheNewBody) {
  BodyId old = world.CreateBody(DynamicBox({0, 2, 0}));
  int oldOwner = 0, newOwner = 0;
  world.SetUser(old, &oldOwner);
  world.RemoveBody(old);
  BodyId next = world.CreateBody(DynamicBox({5, 2, 0}));
  world.SetUser(next, &newOwner);
  // Two handles can share a slot and still differ, so a slot number alone does not identify a
  // body.
  EXPECT_EQ(next.Slot(), old.Slot()) << "the slot is used again";
  EXPECT_NE(next, old);
  EXPECT_FALSE(world.Exists(old));
  // Both calls use the old handle while another body occupies its slot; neither may reach that
  // body.
  world.SetPosition(old, {-9, 9, -9});
  world.RemoveBody(old);
  EXPECT_TRUE(world.Exists(next));
  EXPECT_EQ(world.User(old), nullptr);
  EXPECT_EQ(world.User(next), &newOwner);
  EXPECT_NEAR(world.Position(next).x, 5.f, 1e-5f) << "the stale handle moved nothing";
}

TEST_F(WorldWithGround, EventsAndTiesGoByWhenBodiesWereMadeNotByTheirHandles) {
  // The older volume ends up in a used-again slot whose handle compares above the newer one's.
  BodyId first = world.CreateBody(DynamicBox({30, 2, 0}));
  world.CreateBody(DynamicBox({40, 2, 0}));
  // Frees the first slot, which the older volume then takes with a higher handle. The newer one
  // gets a slot of its own and a handle that compares lower, which sets creation order against
  // handle order.
  world.RemoveBody(first);
  BodyId older = world.CreateBody(TriggerBox({0, 5, 0}));
  BodyId newer = world.CreateBody(TriggerBox({0.5f, 5, 0}));
  ASSERT_GT(older, newer);
  world.Step(kStep);
  // Both volumes are triggers, yet their overlap is reported once and not once from each side.
  ASSERT_EQ(world.TriggerEvents().size(), 1u);
  EXPECT_EQ(world.TriggerEvents()[0].trigger, older) << "of two volumes the one made first is the trigger";
}

TEST_F(WorldWithGround, TrafficVolumesMeetMovingBodiesAndEachOtherButNotTheScenery) {
  const std::uint16_t noScenery = CollisionGroup::All & ~CollisionGroup::Scenery;
  // Up on a block of scenery, clear of the fixture's ground.
  BodyDesc block = StaticBox({0, 10, 0}, {3, 1, 3});
  block.group = CollisionGroup::Scenery;
  BodyId scenery = world.CreateBody(block);
  BodyDesc traffic = TriggerBox({0, 10, 0});
  traffic.group = CollisionGroup::Traffic;
  // The volumes are placed at the centre of the scenery block, so the mask is what keeps the two
  // from meeting.
  traffic.groupMask = noScenery;
  BodyId car = world.CreateBody(traffic);
  BodyId other = world.CreateBody(traffic);
  BodyId player = world.CreateBody(DynamicBox({0, 10.5f, 0}));
  world.Step(kStep);
  std::vector<std::pair<BodyId, BodyId>> met;
  for (const TriggerEvent& e : world.TriggerEvents()) met.emplace_back(e.trigger, e.other);
  // Three bodies overlapping one another give three pairs. They come in the order the bodies were
  // created, and the earlier one of two volumes is named as the trigger.
  EXPECT_EQ(met, (std::vector<std::pair<BodyId, BodyId>>{{car, other}, {car, player}, {other, player}}))
      << "not the scenery they stand in";

  world.SetCollisionGroup(car, CollisionGroup::Default, CollisionGroup::All);
  world.Step(kStep);
  bool meetsScenery = false;
  // The scenery is older than the car but is no trigger, so the car is still the trigger of the
  // pair.
  for (const TriggerEvent& e : world.TriggerEvents()) meetsScenery |= e.trigger == car && e.other == scenery;
  EXPECT_TRUE(meetsScenery) << "back in the default group it meets the scenery again";
}

TEST_F(WorldWithGround, AKinematicMoveIsSeenByARayBeforeTheStep) {
  BodyDesc pusher = StaticBox({0, 1, 10}, {0.5f, 0.5f, 0.5f});
  pusher.type = BodyType::Kinematic;
  BodyId car = world.CreateBody(pusher);
  world.Step(kStep);
  // The front face moves to 3 - 0.5 = 2.5 m. The ray is 5 m long, so it would miss the body at its
  // old place at z = 10.
  world.MoveKinematic(car, {0, 1, 3}, {});
  auto hit = world.Raycast({0, 1, 0}, {0, 0, 1}, 5.f);
  ASSERT_TRUE(hit.has_value()) << "the bounds follow the move for a query";
  EXPECT_EQ(hit->body, car);
  EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);
}

}  // namespace
}  // namespace kb
