/*
 * Checks that a Handle reads as null once the object, transform or component it names has been
 * freed. Destroy only marks; engine.Step ends the frame and frees, so most tests take handles,
 * destroy, step and then compare with nullptr. The remaining cases cover reused storage, handles
 * taken during destruction and a scene change.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneManager.h"

namespace kb {
namespace {

class Marker : public Component {};

// Takes a handle to its own object while that object is being torn down.
class LateTaker : public Component {
 public:
  // Static, so the handle outlives the component whose destructor sets it and can be read after
  // the step.
  static inline Handle<GameObject> taken;
  ~LateTaker() override { taken = gameObject(); }
};

class HandleTest : public ::testing::Test {
 protected:
  GameObject* Make(const std::string& name) { return engine.scenes().Add(std::make_unique<GameObject>(name)); }
  Engine engine{EngineOptions{1.0 / 60.0}};
};

TEST_F(HandleTest, ObjectTransformAndComponentReadAsEmptyOnceTheObjectIsFreed) {
  GameObject* car = Make("Car");
  auto* marker = car->AddComponent<Marker>();
  Handle<GameObject> object = car;
  Handle<Transform> transform = &car->transform();
  Handle<Marker> component = marker;
  // A copy has to empty together with its source, although nobody tells it about the destruction.
  Handle<Marker> copy = component;
  EXPECT_EQ(object.get(), car);
  EXPECT_EQ(transform.get(), &car->transform());
  EXPECT_EQ(component->gameObject(), car);

  Destroy(car);
  // Until the end of the frame the object is only marked, as for a raw reference.
  EXPECT_EQ(object.get(), car);
  engine.Step();
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(transform, nullptr);
  EXPECT_EQ(component, nullptr);
  EXPECT_EQ(copy, nullptr);
  EXPECT_FALSE(object);
}

TEST_F(HandleTest, AComponentDestroyedAloneLeavesItsObjectNamed) {
  GameObject* car = Make("Car");
  Handle<Marker> component = car->AddComponent<Marker>();
  Handle<GameObject> object = car;
  // Only the component is destroyed. Its owner stays alive, so the two handles must be tracked
  // separately.
  Destroy(component.get());
  engine.Step();
  EXPECT_EQ(component, nullptr);
  EXPECT_EQ(object.get(), car);
}

TEST_F(HandleTest, ASlotUsedAgainNeverAnswersAnOldHandle) {
  std::vector<Handle<GameObject>> gone;
  // Four objects are freed in one step and four made afterwards, so freed slots can be used again
  // in whatever order they are handed out. An old handle that checked the slot alone would then
  // answer with a "New" object.
  for (int i = 0; i < 4; ++i) {
    gone.push_back(Make("Old"));
    Destroy(gone.back().get());
  }
  engine.Step();
  std::vector<Handle<GameObject>> fresh;
  for (int i = 0; i < 4; ++i) fresh.push_back(Make("New"));
  for (auto& h : gone) EXPECT_EQ(h, nullptr);
  for (auto& h : fresh) EXPECT_EQ(h->name(), "New");
}

TEST_F(HandleTest, AHandleTakenWhileItsObjectIsTornDownIsEmpty) {
  GameObject* g = Make("G");
  // The destructor assigns a handle to an object already on its way out. Were that handle to count
  // as valid, it would dangle as soon as the memory is released.
  g->AddComponent<LateTaker>();
  Destroy(g);
  engine.Step();
  EXPECT_EQ(LateTaker::taken, nullptr);
}

TEST_F(HandleTest, AReferenceFromASurvivorIntoASceneEmptiesWhenTheSceneIsReplaced) {
  // A minimal scene source: loading finishes on the first Advance and yields no root objects. The
  // engine can then replace the scene without any scene data.
  struct EmptyScenes : SceneSource {
    std::unique_ptr<PendingScene> Open(const std::string&) override {
      struct Empty : PendingScene {
        bool Advance(int) override { return true; }
        bool built() const override { return true; }
        float fraction() const override { return 1; }
        const std::string& error() const override { return none; }
        std::vector<std::unique_ptr<GameObject>> TakeRoots() override { return {}; }
        // error returns a reference, so the empty string must live as long as the pending scene.
        std::string none;
      };
      return std::make_unique<Empty>();
    }
    std::unique_ptr<GameObject> BuildTemplate(const std::string&) override { return nullptr; }
  };
  engine.scenes().SetSource(std::make_unique<EmptyScenes>());
  // The name must match the one given to LoadScene below.
  engine.scenes().SetBuildList({"Next"});
  GameObject* root = Make("Root");
  // Carries the root across the change, so one handle must empty while the other keeps its object.
  DontDestroyOnLoad(root);
  Handle<GameObject> survivor = root;
  Handle<Transform> levelCar = &Make("Car")->transform();
  SceneManager::LoadScene("Next");
  // The load is carried out within the step: the old scene's car is freed here, and its transform
  // with it.
  engine.Step();
  EXPECT_EQ(levelCar, nullptr);
  EXPECT_EQ(survivor.get(), root);
}

}  // namespace
}  // namespace kb
