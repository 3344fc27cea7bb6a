#include <gtest/gtest.h>

#include <memory>

#include "platform/animation/Animator.h"
#include "platform/animation/FollowCameraRig.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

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
