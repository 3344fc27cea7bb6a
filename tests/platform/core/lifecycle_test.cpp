/*
 * Checks when components get their lifecycle callbacks, against real frames of an Engine. Probe
 * components append "label.event" strings to one shared list, and a test builds objects, calls
 * engine.Step() and compares the list with the sequence it expects. Since the list only grows,
 * tests clear it between phases so that a comparison covers just the latest calls. Further tests
 * cover object lookup and physics step counts, then transforms without an engine, and lastly the
 * log switch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace kb {
namespace {

// Shared by all probes, so the order of callbacks across different components can be compared, not
// just the order within one.
std::vector<std::string> gEvents;

class Probe : public Component {
 public:
  // The label is assigned after the component is attached, so a callback that runs inside
  // AddComponent would be recorded under the default "p".
  std::string label = "p";
  // Not set by any callback here. Only the scene change test fills it, by hand, to watch what
  // happens to a slot whose component dies.
  static Slot<Probe> instance;
  void Awake() override { gEvents.push_back(label + ".created"); }
  void OnEnable() override { gEvents.push_back(label + ".enabled"); }
  void Start() override { gEvents.push_back(label + ".first"); }
  void FixedUpdate() override { gEvents.push_back(label + ".step"); }
  void Update() override { gEvents.push_back(label + ".frame"); }
  void LateUpdate() override { gEvents.push_back(label + ".late"); }
  void OnDisable() override { gEvents.push_back(label + ".disabled"); }
  void OnDestroy() override { gEvents.push_back(label + ".destroyed"); }
};
Slot<Probe> Probe::instance;

// Tests that compare creation events call this before the object joins a scene, so the label is in
// place when Awake runs. Tests that attach to an object already in a scene clear the list
// afterwards or don't look at creation events.
Probe* AddProbe(GameObject* g, const std::string& label) {
  auto* p = g->AddComponent<Probe>();
  p->label = label;
  return p;
}

class LifecycleTest : public ::testing::Test {
 protected:
  // The list is a global and outlives the fixture, so without this the events of an earlier test
  // would lead the next test's list.
  void SetUp() override { gEvents.clear(); }
  Engine engine{EngineOptions{1.0 / 50.0}};  // one physics step per frame
};

TEST_F(LifecycleTest, FrameOrderFromCreationToDestruction) {
  auto obj = std::make_unique<GameObject>("A");
  AddProbe(obj.get(), "a");
  // Add takes ownership and the raw pointer is kept for the test. Awake and OnEnable run inside
  // Add, before any frame, which is why the next check needs no Step.
  GameObject* a = engine.scenes().Add(std::move(obj));
  EXPECT_EQ(gEvents, (std::vector<std::string>{"a.created", "a.enabled"}));
  gEvents.clear();
  engine.Step();
  // No physics step reaches a component before its first frame.
  EXPECT_EQ(gEvents, (std::vector<std::string>{"a.first", "a.frame", "a.late"}));
  gEvents.clear();
  // Destroy only marks the object: destroyed() turns true at once, yet the object can still be
  // read here.
  Destroy(a);
  EXPECT_TRUE(a->destroyed());
  EXPECT_TRUE(gEvents.empty());  // callbacks wait for the end of the frame
  // The marked object still lives through one whole frame, now with its physics step. Only then is
  // it disabled and destroyed, in that order.
  engine.Step();
  EXPECT_EQ(gEvents, (std::vector<std::string>{"a.step", "a.frame", "a.late", "a.disabled", "a.destroyed"}));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedWhenFirstActivated) {
  auto obj = std::make_unique<GameObject>("Hidden");
  // Switched off before Add, so that Add does not create the component. The Step below shows that
  // frames pass it by as well.
  obj->SetActive(false);
  AddProbe(obj.get(), "h");
  GameObject* h = engine.scenes().Add(std::move(obj));
  engine.Step();
  EXPECT_TRUE(gEvents.empty());
  // Activation acts inside the call: both events are expected with no Step in between.
  h->SetActive(true);
  EXPECT_EQ(gEvents, (std::vector<std::string>{"h.created", "h.enabled"}));
  gEvents.clear();
  h->SetActive(false);
  h->SetActive(true);
  EXPECT_EQ(gEvents, (std::vector<std::string>{"h.disabled", "h.enabled"}));  // created only once
}

TEST_F(LifecycleTest, ChildOfInactiveParentIsInactiveInScene) {
  auto parent = std::make_unique<GameObject>("P");
  auto* child = parent->AddChild(std::make_unique<GameObject>("C"));
  AddProbe(child, "c");
  // Only the parent's flag changes. The child's activeSelf stays true while activeInHierarchy also
  // takes its ancestors into account, so the child's component is not created until the parent is
  // switched on.
  parent->SetActive(false);
  GameObject* p = engine.scenes().Add(std::move(parent));
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  p->SetActive(true);
  EXPECT_TRUE(child->activeInHierarchy());
  EXPECT_EQ(gEvents, (std::vector<std::string>{"c.created", "c.enabled"}));
}

TEST_F(LifecycleTest, FirstFrameRunsAfterEveryComponentOfTheSceneWasCreated) {
  auto a = std::make_unique<GameObject>("A");
  AddProbe(a.get(), "a");
  auto b = std::make_unique<GameObject>("B");
  AddProbe(b.get(), "b");
  engine.scenes().Add(std::move(a));
  engine.scenes().Add(std::move(b));
  engine.Step();
  engine.Step();
  // A phase runs for both objects before the next phase begins: a.first, b.first, then a.frame,
  // b.frame. The first frame has no physics step; the second opens with a.step and b.step.
  std::vector<std::string> expected{"a.created", "a.enabled", "b.created", "b.enabled", "a.first", "b.first",
                                    "a.frame",   "b.frame",   "a.late",    "b.late",    "a.step",  "b.step",
                                    "a.frame",   "b.frame",   "a.late",    "b.late"};
  EXPECT_EQ(gEvents, expected);
}

TEST_F(LifecycleTest, SurvivorsOutliveASceneChangeAndSlotsOfTheRestAreCleared) {
  GameObject* root = engine.scenes().Add(std::make_unique<GameObject>("Root"));
  AddProbe(root, "root");
  DontDestroyOnLoad(root);
  GameObject* other = engine.scenes().Add(std::make_unique<GameObject>("Other"));
  // The slot points at a component of the object that is not kept, so it must read as empty once
  // that object is gone.
  Probe::instance = AddProbe(other, "other");
  // A source whose scenes are loaded at the first Advance and have no roots, so anything found
  // after the change must have survived from before.
  struct OneSceneSource : SceneSource {
    std::unique_ptr<PendingScene> Open(const std::string&) override {
      struct Empty : PendingScene {
        bool Advance(int) override { return true; }
        bool built() const override { return true; }
        float fraction() const override { return 1; }
        const std::string& error() const override { return none; }
        std::vector<std::unique_ptr<GameObject>> TakeRoots() override { return {}; }
        // error() returns a reference, so the string has to be a member and not a local.
        std::string none;
      };
      return std::make_unique<Empty>();
    }
    std::unique_ptr<GameObject> BuildTemplate(const std::string&) override { return nullptr; }
  };
  engine.scenes().SetSource(std::make_unique<OneSceneSource>());
  engine.scenes().SetBuildList({"Next"});
  // Gets the first frame of both probes out of the way before the list is cleared.
  engine.Step();
  gEvents.clear();
  SceneManager::LoadScene("Next");
  // A single Step carries out the whole change, because the source's scene reports itself built
  // straight away.
  engine.Step();
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Next");
  EXPECT_FALSE(Probe::instance);  // cleared, not dangling
  // Searched instead of compared whole, because the surviving root may record its own frames in
  // the same list.
  EXPECT_NE(std::find(gEvents.begin(), gEvents.end(), "other.destroyed"), gEvents.end());
  EXPECT_EQ(std::find(gEvents.begin(), gEvents.end(), "root.destroyed"), gEvents.end());
  // The same pointer comes back, so the object was carried over and not rebuilt.
  EXPECT_EQ(GameObject::Find("Root"), root);
}

TEST_F(LifecycleTest, ComponentDisableAndReenable) {
  GameObject* g = engine.scenes().Add(std::make_unique<GameObject>("G"));
  Probe* p = AddProbe(g, "g");
  gEvents.clear();
  // Switched off before the first Step, so Start has not run yet. It stays owed and comes in the
  // first frame after the component is enabled again.
  p->SetEnabled(false);
  engine.Step();
  EXPECT_EQ(gEvents, (std::vector<std::string>{"g.disabled"}));  // no first frame while disabled
  gEvents.clear();
  p->SetEnabled(true);
  engine.Step();
  // There is no "g.step" even though the engine has already run a frame: the rule that physics
  // waits for a component's first frame counts from that component's own start.
  EXPECT_EQ(gEvents, (std::vector<std::string>{"g.enabled", "g.first", "g.frame", "g.late"}));
}

TEST_F(LifecycleTest, TheLiveComponentsOfATypeFollowEveryChangeAtOnce) {
  GameObject* a = engine.scenes().Add(std::make_unique<GameObject>("A"));
  // The second argument makes a the parent of b, so switching a off later takes pb with it.
  GameObject* b = engine.scenes().Add(std::make_unique<GameObject>("B"), a);
  Probe* pa = AddProbe(a, "a");
  Probe* pb = AddProbe(b, "b");
  using List = std::vector<Probe*>;
  EXPECT_EQ(engine.FindObjectsOfType<Probe>(), (List{pa, pb}));
  pa->SetEnabled(false);
  EXPECT_EQ(engine.FindObjectsOfType<Probe>(), (List{pb}));
  EXPECT_EQ(engine.FindObjectOfType<Probe>(), pb);
  a->SetActive(false);  // its child goes with it
  EXPECT_TRUE(engine.FindObjectsOfType<Probe>().empty());
  a->SetActive(true);
  pa->SetEnabled(true);
  Probe* pc = AddProbe(b, "c");
  // pa was switched on after pb and still comes first, so the order of the list does not follow
  // the order of enabling.
  EXPECT_EQ(engine.FindObjectsOfType<Probe>(), (List{pa, pb, pc}));
  // Destroys one component, not its object. It leaves the list at once, although its callbacks
  // wait for the end of the frame.
  Destroy(pb);
  EXPECT_EQ(engine.FindObjectsOfType<Probe>(), (List{pa, pc}));
  engine.Step();
  // Destroying the object takes its remaining component pc along, which leaves only pa.
  Destroy(b);
  engine.Step();
  EXPECT_EQ(engine.FindObjectsOfType<Probe>(), (List{pa}));
}

TEST_F(LifecycleTest, APathFindsItsObjectFromTheRootOrDeeperInTheTree) {
  GameObject* level = engine.scenes().Add(std::make_unique<GameObject>("Level"));
  GameObject* follow = engine.scenes().Add(std::make_unique<GameObject>("FollowAI"), level);
  GameObject* car = engine.scenes().Add(std::make_unique<GameObject>("AiCar"), follow);
  EXPECT_EQ(GameObject::Find("Level/FollowAI/AiCar"), car);
  // A path may start below the root: FollowAI is a child of Level, and its name need not be
  // preceded by the names above it. The next check fails because no object called Other stands
  // above AiCar.
  EXPECT_EQ(GameObject::Find("FollowAI/AiCar"), car);
  EXPECT_EQ(GameObject::Find("Other/AiCar"), nullptr);
  EXPECT_EQ(GameObject::Find("AI/AiCar"), nullptr);  // whole names only
  // The car's own flag is still on; an inactive ancestor is enough to hide it from Find.
  level->SetActive(false);
  EXPECT_EQ(GameObject::Find("FollowAI/AiCar"), nullptr);
}

TEST_F(LifecycleTest, PhysicsStepsFollowScaledTime) {
  GameObject* g = engine.scenes().Add(std::make_unique<GameObject>("G"));
  AddProbe(g, "g");
  auto steps = [] { return std::count(gEvents.begin(), gEvents.end(), "g.step"); };
  // A new component gets no physics step in its first frame, so that frame is spent before
  // counting. Otherwise the count would be 49.
  engine.Step();
  gEvents.clear();
  for (int i = 0; i < 50; ++i) engine.Step();  // 1 s
  EXPECT_EQ(steps(), 50);
  gEvents.clear();
  Time::SetTimeScale(0);
  for (int i = 0; i < 50; ++i) engine.Step();
  EXPECT_EQ(steps(), 0);
  Time::SetTimeScale(0.5f);
  // 50 frames of 0.02 s at half speed make 0.5 s of scaled time, and 0.5 / 0.02 = 25 steps.
  for (int i = 0; i < 50; ++i) engine.Step();
  EXPECT_EQ(steps(), 25);
}

TEST(Transform, HeadingAndEulerConvention) {
  GameObject g("G");
  // A turn of 90 about y takes forward from +z to +x and right from +x to -z.
  g.transform().SetEulerAngles({0, 90, 0});
  Vector3 f = g.transform().forward(), r = g.transform().right();
  EXPECT_NEAR(f.x, 1, 1e-5);
  EXPECT_NEAR(f.z, 0, 1e-5);
  EXPECT_NEAR(r.z, -1, 1e-5);
  // Sets three angles at once and reads them back, so a wrong order of rotations would show. The
  // pitch of 20 stays far from 90, where the angles are no longer unique.
  g.transform().SetEulerAngles({20, 135, 10});
  Vector3 e = g.transform().eulerAngles();
  EXPECT_NEAR(e.x, 20, 1e-3);
  EXPECT_NEAR(e.y, 135, 1e-3);
  EXPECT_NEAR(e.z, 10, 1e-3);
  g.transform().SetPosition({0, 0, 0});
  // Heading counts from +z through +x, so -x is 270. The expected value also shows that it is not
  // given as -90.
  g.transform().LookAt({-5, 0, 0});
  EXPECT_NEAR(g.transform().heading(), 270, 1e-3);
}

TEST(Transform, ChildWorldPositionFollowsParent) {
  GameObject parent("P");
  GameObject* child = parent.AddChild(std::make_unique<GameObject>("C"));
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetEulerAngles({0, 90, 0});
  // The parent's turn maps local +z to world +x, so the offset becomes (2, 0, 0) and x is 10 + 2 =
  // 12.
  child->transform().SetLocalPosition({0, 0, 2});  // two metres ahead of the parent
  Vector3 p = child->transform().position();
  EXPECT_NEAR(p.x, 12, 1e-5);
  EXPECT_NEAR(p.z, 0, 1e-5);
  // In the world the child is now 5 along +z from the parent. The parent's right points to -z, so
  // that is -5 on its local x.
  child->transform().SetPosition({10, 0, 5});
  EXPECT_NEAR(child->transform().localPosition().x, -5, 1e-5);
}

// World poses are kept between reads: every way a parent's pose or the parent itself changes
// must show in the child's next read.
TEST(Transform, AKeptWorldPoseFollowsEveryChangeAbove) {
  GameObject root("R");
  GameObject* parent = root.AddChild(std::make_unique<GameObject>("P"));
  GameObject* child = parent->AddChild(std::make_unique<GameObject>("C"));
  child->transform().SetLocalPosition({0, 0, 2});
  // Reading the position after each change also refreshes the kept pose, so the next change starts
  // from one that has to be thrown away.
  auto at = [&] { return child->transform().position(); };
  auto near = [](Vector3 a, Vector3 b) { return Vector3::Distance(a, b) < 1e-4f; };
  EXPECT_TRUE(near(at(), {0, 0, 2}));
  root.transform().SetLocalPosition({1, 0, 0});
  EXPECT_TRUE(near(at(), {1, 0, 2})) << "the grandparent moved";
  parent->transform().SetLocalEulerAngles({0, 90, 0});
  // The turned parent maps (0, 0, 2) to (2, 0, 0), and the root adds 1 to x.
  EXPECT_TRUE(near(at(), {3, 0, 0})) << "the parent turned";
  root.transform().SetLocalScale({2, 2, 2});
  // The root's scale doubles the offset below it, from 2 to 4, but not its own position: 1 + 4 =
  // 5.
  EXPECT_TRUE(near(at(), {5, 0, 0})) << "the grandparent grew";
  EXPECT_TRUE(near(child->transform().lossyScale(), {2, 2, 2}));
  root.transform().Rotate({0, 90, 0});
  // The offset (4, 0, 0) turns to (0, 0, -4) around the root, which stays at x = 1.
  EXPECT_TRUE(near(at(), {1, 0, -4})) << "the grandparent turned in place";

  GameObject other("O");
  other.transform().SetLocalPosition({0, 10, 0});
  // Ownership passes to held, which keeps the child pointer used by at() valid while the child has
  // no parent.
  auto held = parent->DetachChild(child);
  EXPECT_TRUE(near(at(), {0, 0, 2})) << "on its own it stands where its local pose says";
  // The local pose is kept on attaching, not the world pose, so the new parent's y of 10 is added
  // to (0, 0, 2).
  other.AddChild(std::move(held));
  EXPECT_TRUE(near(at(), {0, 10, 2})) << "under its new parent";
}

}  // namespace
}  // namespace kb

namespace kb {
namespace {

// A developer's --log outlasts the published configuration switching the output off.
TEST(Log, KeptOutputIgnoresTheSwitchUntilReleased) {
  Log::KeepEnabled();
  Log::SetEnabled(false);
  EXPECT_TRUE(Log::Enabled());
  // Releases the hold only. The switch is then set again, and this time it takes effect.
  Log::KeepEnabled(false);
  Log::SetEnabled(false);
  EXPECT_FALSE(Log::Enabled());
  // The setting is static and outlives this test, so it is turned back on for whatever runs next
  // in the process.
  Log::SetEnabled(true);
}

}  // namespace
}  // namespace kb
