/*
 * Checks how the engine finds components by type: FindInstance for one live instance, Enabled for
 * the list of enabled ones, and As for casts. The tests change objects through AddComponent,
 * SetActive, SetEnabled and Destroy, then query again to see that the answers followed. Destroy
 * takes effect for FindInstance at once, while engine.Step ends the frame and frees what was
 * marked. Creation order decides ties and list positions throughout.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

namespace kb {
namespace {

class Lamp : public Component {};
class Beacon : public Lamp {};  // a Lamp too
class Bell : public Component {};

class ComponentIndexTest : public ::testing::Test {
 protected:
  GameObject* Add(const std::string& name, bool active = true) {
    auto g = std::make_unique<GameObject>(name);
    // Activity is set before the object enters the scene, so components added to an inactive one
    // never wake.
    g->SetActive(active);
    return engine.scenes().Add(std::move(g));
  }
  // Copies the engine's range into a vector so that contents and order can be compared in one
  // step.
  std::vector<Lamp*> EnabledLamps() {
    std::vector<Lamp*> out;
    for (Lamp* l : engine.Enabled<Lamp>()) out.push_back(l);
    return out;
  }
  Engine engine;
};

TEST_F(ComponentIndexTest, TheLiveInstanceIsTheFirstActiveOneElseTheFirstAwakeOne) {
  GameObject* hidden = Add("Hidden");
  auto* first = hidden->AddComponent<Bell>();
  hidden->SetActive(false);  // awake, then hidden: a popup that hid itself
  EXPECT_EQ(engine.FindInstance<Bell>(), first);
  // Passing true accepts active instances only and drops the fallback to a hidden one.
  EXPECT_EQ(engine.FindInstance<Bell>(true), nullptr) << "no active one";

  GameObject* shown = Add("Shown");
  auto* second = shown->AddComponent<Bell>();
  EXPECT_EQ(engine.FindInstance<Bell>(), second) << "an active one wins over an older hidden one";
  second->SetEnabled(false);
  // Now neither is active: the second is disabled and the first sits on a hidden object. The
  // fallback takes the older of the two.
  EXPECT_EQ(engine.FindInstance<Bell>(), first) << "a disabled one counts as hidden; creation order decides";

  EXPECT_EQ(engine.FindInstance<Lamp>(), nullptr);
  GameObject* never = Add("Never", false);
  never->AddComponent<Lamp>();
  EXPECT_EQ(engine.FindInstance<Lamp>(), nullptr) << "a component that never woke is not live";
}

TEST_F(ComponentIndexTest, AnInstanceMarkedForDestructionIsNoLongerLive) {
  GameObject* a = Add("A");
  auto* bell = a->AddComponent<Bell>();
  Destroy(bell);
  EXPECT_EQ(engine.FindInstance<Bell>(), nullptr) << "gone at once, though freed at the frame's end";
  engine.Step();
  EXPECT_EQ(engine.FindInstance<Bell>(), nullptr);
  // A new component on the same object must be found, so removing the old one may not leave the
  // type marked as empty.
  auto* again = a->AddComponent<Bell>();
  EXPECT_EQ(engine.FindInstance<Bell>(), again);
  Destroy(a);
  engine.Step();
  EXPECT_EQ(engine.FindInstance<Bell>(), nullptr);
}

TEST_F(ComponentIndexTest, TheEnabledListFollowsEnableDisableAndDestroyInCreationOrder) {
  GameObject* a = Add("A");
  GameObject* b = Add("B");
  auto* lampA = a->AddComponent<Lamp>();
  auto* beaconB = b->AddComponent<Beacon>();
  EXPECT_EQ(EnabledLamps(), (std::vector<Lamp*>{lampA, beaconB})) << "filled on first use, subclasses included";

  // Hiding the object takes its lamp off the list although the component itself stays enabled.
  a->SetActive(false);
  EXPECT_EQ(EnabledLamps(), (std::vector<Lamp*>{beaconB}));
  // Created while lampA is off the list. Appending lampA when it returns would give B, lampB, A,
  // so it has to be inserted by creation order.
  auto* lampB = b->AddComponent<Lamp>();
  a->SetActive(true);
  EXPECT_EQ(EnabledLamps(), (std::vector<Lamp*>{lampA, beaconB, lampB})) << "back in its creation place";

  beaconB->SetEnabled(false);
  EXPECT_EQ(EnabledLamps(), (std::vector<Lamp*>{lampA, lampB}));
  beaconB->SetEnabled(true);
  Destroy(lampA);
  engine.Step();
  EXPECT_EQ(EnabledLamps(), (std::vector<Lamp*>{beaconB, lampB}));
  // Destroying the object takes both of its components, the Beacon and the Lamp, off the list.
  Destroy(b);
  engine.Step();
  EXPECT_TRUE(EnabledLamps().empty());
}

TEST_F(ComponentIndexTest, ListsEmptyWhenTheSceneIsReplaced) {
  GameObject* a = Add("A");
  a->AddComponent<Lamp>();
  a->AddComponent<Bell>();
  // Asking here fills the list before the unload. Without it the later check would pass on a list
  // built fresh from an empty scene.
  ASSERT_EQ(EnabledLamps().size(), 1u);
  engine.scenes().UnloadAll();
  EXPECT_TRUE(EnabledLamps().empty());
  EXPECT_EQ(engine.FindInstance<Bell>(), nullptr);
}

TEST_F(ComponentIndexTest, AsAnswersLikeDynamicCastAwakeOrNot) {
  GameObject* a = Add("A");
  // Held as Component pointers so that As must work from the object's real class and not from the
  // static type.
  Component* beacon = a->AddComponent<Beacon>();
  Component* bell = a->AddComponent<Bell>();
  for (int twice = 0; twice < 2; ++twice) {  // the second answer comes from the class's memory
    EXPECT_EQ(beacon->As<Lamp>(), dynamic_cast<Lamp*>(beacon));
    EXPECT_EQ(beacon->As<Beacon>(), beacon);
    EXPECT_EQ(bell->As<Lamp>(), nullptr);
  }
  GameObject* never = Add("Never", false);
  // The owner is inactive, so this component has not woken; casting must not depend on having been
  // registered at wake-up.
  Component* sleeping = never->AddComponent<Beacon>();
  EXPECT_EQ(sleeping->As<Lamp>(), dynamic_cast<Lamp*>(sleeping));
  EXPECT_EQ(never->GetComponent<Bell>(), nullptr);
  // The lookup by base class finds the Beacon, the object's only kind of Lamp.
  EXPECT_EQ(a->GetComponent<Lamp>(), beacon);
}

}  // namespace
}  // namespace kb
