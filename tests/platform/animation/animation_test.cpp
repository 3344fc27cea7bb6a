#include <gtest/gtest.h>

#include <memory>

#include "platform/animation/Animator.h"
#include "platform/animation/FollowCameraRig.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/MeshRenderer.h"

namespace kb {
namespace {

TEST(AnimatorStandIn, KeepsParametersAndTheStatePlayed) {
  Animator a;
  EXPECT_FALSE(a.GetBool("Run"));
  EXPECT_EQ(a.GetInteger("IdleType"), 0);
  a.SetBool("Run", true);
  a.SetInteger("IdleType", 2);
  a.SetTrigger("Idle");
  a.SetTrigger("Idle");
  a.Play("Walk");
  EXPECT_TRUE(a.GetBool("Run"));
  EXPECT_EQ(a.GetInteger("IdleType"), 2);
  EXPECT_EQ(a.TriggerCount("Idle"), 2);
  EXPECT_EQ(a.state, "Walk");
  a.ResetTrigger("Idle");
  EXPECT_EQ(a.TriggerCount("Idle"), 0);
}

// A figure with one leg that swings about x by 30 degrees a 1 s cycle while walking.
class Figure : public ::testing::Test {
 protected:
  Figure() {
    GameObject* body = engine.scenes().Add(std::make_unique<GameObject>("Person"));
    leg = engine.scenes().Add(std::make_unique<GameObject>("Leg"), engine.scenes().Add(std::make_unique<GameObject>("Hips"), body));
    leg->transform().SetLocalEulerAngles({0, 20, 0});  // its rest pose
    anim = body->AddComponent<Animator>();
    anim->states = {{"Stand", 2, {}}, {"Walk", 1, {{"Hips/Leg", 0, 30, 0, 0}}}, {"Idle0", 1, {}}, {"Idle1", 1, {}}};
    anim->transitions = {{"", "Walk", "WalkState", "", "", 0},
                         {"", "Idle0", "Idle", "", "IdleType", 0},
                         {"", "Idle1", "Idle", "", "IdleType", 1},
                         {"", "Walk", "", "Walk", "", 0}};
    engine.Step();
  }
  Engine engine{EngineOptions{0.125}};
  GameObject* leg;
  Animator* anim;
};

TEST_F(Figure, StartsInItsFirstStateAndTakesTheTransitionItsParametersAskFor) {
  EXPECT_EQ(anim->state, "Stand");
  anim->SetTrigger("WalkState");
  engine.Step();
  EXPECT_EQ(anim->state, "Walk");
  EXPECT_EQ(anim->TriggerCount("WalkState"), 0);  // taken
  anim->SetInteger("IdleType", 1);
  anim->SetTrigger("Idle");
  engine.Step();
  EXPECT_EQ(anim->state, "Idle1");
  anim->SetInteger("IdleType", 2);  // no idle of that kind: the trigger waits
  anim->SetTrigger("Idle");
  engine.Step();
  EXPECT_EQ(anim->state, "Idle1");
  EXPECT_EQ(anim->TriggerCount("Idle"), 1);
  anim->SetBool("Walk", true);
  engine.Step();
  EXPECT_EQ(anim->state, "Walk");
  EXPECT_LT(anim->stateTime(), 0.2f);
  engine.Step();  // the bool holds, but the state is not entered again
  EXPECT_GT(anim->stateTime(), 0.2f);
}

TEST_F(Figure, AStateSwingsItsBonesFromRestAndLeavingItPutsThemBack) {
  anim->Play("Walk");
  anim->Step(0.25f);  // a quarter cycle: the full amplitude
  EXPECT_NEAR(Quaternion::Angle(leg->transform().localRotation(), Quaternion::Euler(0, 20, 0)), 30, 0.01);
  anim->Step(0.5f);  // three quarters: the full amplitude the other way
  EXPECT_NEAR(Quaternion::Angle(leg->transform().localRotation(), Quaternion::Euler(0, 20, 0)), 30, 0.01);
  anim->Step(0.25f);
  EXPECT_NEAR(Quaternion::Angle(leg->transform().localRotation(), Quaternion::Euler(0, 20, 0)), 0, 0.01);
  anim->Step(0.1f);
  anim->Play("Stand");
  EXPECT_NEAR(Quaternion::Angle(leg->transform().localRotation(), Quaternion::Euler(0, 20, 0)), 0, 0.01);
}

TEST(FigureMesh, APartOfTheFiguresMeshTurnsAboutItsPivotAndMotionsAddUp) {
  Engine engine{EngineOptions{0.125}};
  GameObject* body = engine.scenes().Add(std::make_unique<GameObject>("Person"));
  auto* mesh = body->AddComponent<MeshRenderer>();
  mesh->mesh = MeshPrimitive::Merged;
  MeshPart leg;
  leg.name = "Leg";
  leg.position = {0, 0.5f, 0};  // hangs from a hip 0.5 above its centre
  mesh->parts = {leg};
  auto* anim = body->AddComponent<Animator>();
  // Two swings of one bone: a fixed 90 degrees forward, and a sway that is 0 at the start.
  anim->states = {{"Walk", 1, {{"Leg", 0, 0, -90, 0, {0, 0.5f, 0}}, {"Leg", 2, 10, 0, 0, {0, 0.5f, 0}}}}};
  engine.Step();
  anim->Play("Walk");
  anim->Step(0);
  // Straight out in front at hip height: the hip stays put.
  EXPECT_NEAR(mesh->parts[0].position.y, 1, 1e-4);
  EXPECT_NEAR(mesh->parts[0].position.z, 0.5f, 1e-4);
  anim->Step(0.25f);  // the sway at its full 10 degrees, on top of the 90
  Quaternion expected = Quaternion::AngleAxis(-90, Vector3::Right()) * Quaternion::AngleAxis(10, Vector3::Forward());
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(mesh->parts[0].eulerAngles), expected), 0, 0.05);
}

class FollowRig : public ::testing::Test {
 protected:
  FollowRig() {
    car = engine.scenes().Add(std::make_unique<GameObject>("Car"));
    GameObject* camera = engine.scenes().Add(std::make_unique<GameObject>("Rig"));
    camera->transform().SetPosition({30, 20, 30});
    rig = camera->AddComponent<FollowCameraRig>();
    rig->target = &car->transform();
  }
  Vector3 Where() const { return rig->transform().position(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  }
  Engine engine{EngineOptions{1.0 / 60.0}};
  GameObject* car;
  FollowCameraRig* rig;
};

TEST_F(FollowRig, SettlesBehindAndAboveTheTargetLookingAtIt) {
  car->transform().SetEulerAngles({0, 90, 0});  // facing +x
  Frames(600);
  EXPECT_LT(Vector3::Distance(Where(), {-7, 3, 0}), 0.05f);
  Vector3 look = rig->transform().forward();
  Vector3 toCar = (car->transform().position() - Where()).Normalized();
  EXPECT_GT(Vector3::Dot(look, toCar), 0.999f);
}

TEST_F(FollowRig, EasesRatherThanJumpsAndStaysPutWithFollowOff) {
  rig->SnapToTarget();
  Vector3 start = Where();
  EXPECT_LT(Vector3::Distance(start, {0, 3, -7}), 1e-3f);
  car->transform().SetEulerAngles({0, 180, 0});
  Frames(1);
  EXPECT_LT(Vector3::Distance(Where(), start), 2.f);  // a full swing would move it 14 m
  rig->autoFollow = false;
  Vector3 held = Where();
  car->transform().SetPosition({50, 0, 50});
  Frames(60);
  EXPECT_EQ(Where(), held);
}

TEST_F(FollowRig, StaysWhereItIsOnceItsTargetIsDestroyed) {
  rig->SnapToTarget();
  Destroy(car);
  Frames(1);
  Vector3 held = Where();
  EXPECT_EQ(rig->target, nullptr);
  rig->SnapToTarget();
  Frames(60);
  EXPECT_EQ(Where(), held);
}

}  // namespace
}  // namespace kb
