/*
 * Turns load requests into scene swaps. Load and LoadAsync only record a request; Advance, called
 * once per frame, opens it, builds part of it and finally swaps it in, reporting through the
 * shared AsyncOperation. Objects made from templates join the active scene or a parent, and a
 * second scene holds those that must outlive a swap. The free functions and SceneManager pass the
 * game's calls to the running engine.
 */
#include "platform/core/SceneManager.h"

#include <climits>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace kb {

// One load in progress. `pending` stays null until the first Advance() opens the scene, and `op`
// is shared with the caller so it can outlive the request.
struct SceneSystem::Request {
  std::string name;
  std::shared_ptr<AsyncOperation> op;
  std::unique_ptr<PendingScene> pending;
  bool immediate = false;
};

// Both scenes exist from the start, the active one nameless and at build index -1, so active() can
// be dereferenced before the first load.
SceneSystem::SceneSystem(Engine& engine)
    : engine_(engine), active_(std::make_unique<Scene>("", -1)), survivors_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
  active_->loaded_ = true;
  survivors_->loaded_ = true;
}

SceneSystem::~SceneSystem() = default;

void SceneSystem::SetSource(std::unique_ptr<SceneSource> source) { source_ = std::move(source); }

int SceneSystem::BuildIndexOf(const std::string& name) const {
  for (size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i] == name) return int(i);
  return -1;
}

void SceneSystem::Load(const std::string& name) {
  LoadAsync(name);
  // Set on the request LoadAsync has just made; it lifts the per-frame object budget.
  request_->immediate = true;
}

std::shared_ptr<AsyncOperation> SceneSystem::LoadAsync(const std::string& name) {
  // A newer request replaces one still being built.
  request_ = std::make_unique<Request>();
  request_->name = name;
  request_->op = std::make_shared<AsyncOperation>();
  return request_->op;
}

void SceneSystem::Advance() {
  if (!request_) return;
  Request& r = *request_;
  // Destroys the request, so r dangles afterwards and each use returns at once. The message is
  // logged before the reset because `why` may refer to text owned by the pending scene.
  auto fail = [&](const std::string& why) {
    Log::Error("cannot load scene \"", r.name, "\": ", why);
    r.op->failed_ = true;
    request_.reset();
  };
  if (!r.pending) {
    if (BuildIndexOf(r.name) < 0) return fail("it is not in the build list");
    if (!source_) return fail("no scene source is installed");
    r.pending = source_->Open(r.name);
    if (!r.pending) return fail("the scene file could not be opened");
  }
  // An immediate load gets a budget of INT_MAX and so is not held to the per-frame limit.
  if (!r.pending->Advance(r.immediate ? INT_MAX : objectsPerFrame_)) return fail(r.pending->error());
  // Building fills only the first nine tenths: half the objects built reads as 0.45. The rest is
  // added after the swap.
  r.op->progress_ = 0.9f * r.pending->fraction();
  // A finished build waits here, keeping its request, until allowSceneActivation is true; it is
  // tested again at each Advance().
  if (!r.pending->built() || !r.op->allowSceneActivation) return;
  auto roots = r.pending->TakeRoots();
  // Copied out because the reset below frees the request. The reset comes before Swap so that a
  // load requested by a waking object or a listener makes a new request which is not wiped out
  // afterwards.
  auto op = r.op;
  std::string name = r.name;
  request_.reset();
  Swap(name, std::move(roots));
  op->progress_ = 1.f;
  op->done_ = true;
}

void SceneSystem::UnloadScene(Scene& scene) {
  scene.loaded_ = false;
  // Loops over a copy of the root list, so destroying an object may change roots_. That copy skips
  // roots already marked destroyed; the clear() below releases whatever is left.
  for (GameObject* root : scene.GetRootGameObjects()) engine_.DestroyNow(root);
  scene.roots_.clear();
}

void SceneSystem::Swap(const std::string& name, std::vector<std::unique_ptr<GameObject>> roots) {
  UnloadScene(*active_);
  // The old Scene object is freed here, so a reference obtained from active() must not be kept
  // across a load.
  active_ = std::make_unique<Scene>(name, BuildIndexOf(name));
  // The plain pointers are kept because the loop moves the owners away. Activation waits for a
  // second loop, so that an object waking up can already find all the new roots in the scene.
  std::vector<GameObject*> order;
  for (auto& r : roots) {
    order.push_back(r.get());
    r->parent_ = nullptr;
    Transform::Moved();
    r->SetScene(active_.get());
    active_->roots_.push_back(std::move(r));
  }
  active_->loaded_ = true;
  // A root that an earlier one marked destroyed while waking is not activated.
  for (GameObject* g : order)
    if (!g->destroyed()) g->RefreshActivation();
  Log::Info("scene \"", name, "\" loaded");
  auto listeners = listeners_;  // a listener may unsubscribe
  for (auto& [id, fn] : listeners) fn(*active_);
}

void SceneSystem::UnloadAll() {
  request_.reset();
  UnloadScene(*active_);
  UnloadScene(*survivors_);
}

GameObject* SceneSystem::Instantiate(const std::string& templateName, GameObject* parent) {
  if (!source_) {
    Log::Error("cannot instantiate \"", templateName, "\": no scene source is installed");
    return nullptr;
  }
  auto object = source_->BuildTemplate(templateName);
  // A null template result is passed on.
  return object ? Add(std::move(object), parent) : nullptr;
}

GameObject* SceneSystem::Add(std::unique_ptr<GameObject> object, GameObject* parent) {
  if (parent) return parent->AddChild(std::move(object));
  return active_->AddRoot(std::move(object));
}

// Climbs to the topmost parent first, since only roots can be detached from a scene; the object's
// whole tree therefore survives with it. Repeating the call has no effect.
void SceneSystem::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  while (object->parent()) object = object->parent();
  if (object->scene() == survivors_.get()) return;
  Scene* from = object->scene();
  if (!from) return;
  auto held = from->DetachRoot(object);
  if (held) survivors_->AddRoot(std::move(held));
}

int SceneSystem::AddLoadedListener(std::function<void(Scene&)> listener) {
  listeners_.emplace_back(nextListener_, std::move(listener));
  // Ids count up from 1 and are not reused after removal, so an old id cannot remove a newer
  // listener.
  return nextListener_++;
}

void SceneSystem::RemoveLoadedListener(int id) {
  std::erase_if(listeners_, [&](auto& l) { return l.first == id; });
}

// --- the game's view ------------------------------------------------------------------

void SceneManager::LoadScene(const std::string& name) { Engine::Get().scenes().Load(name); }

void SceneManager::LoadScene(int buildIndex) { LoadScene(NameOfBuildIndex(buildIndex)); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  return Engine::Get().scenes().LoadAsync(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  return LoadSceneAsync(NameOfBuildIndex(buildIndex));
}

Scene& SceneManager::GetActiveScene() { return Engine::Get().scenes().active(); }

int SceneManager::sceneCountInBuildSettings() { return int(Engine::Get().scenes().buildList().size()); }

std::string SceneManager::NameOfBuildIndex(int buildIndex) {
  auto& list = Engine::Get().scenes().buildList();
  if (buildIndex < 0 || buildIndex >= int(list.size())) {
    Log::Error("no scene at build position ", buildIndex);
    // Gives the caller a placeholder name. With three scenes, index 7 yields "#7", and a load of
    // it then fails in Advance() unless the build list holds that name.
    return "#" + std::to_string(buildIndex);
  }
  return list[size_t(buildIndex)];
}

GameObject* Instantiate(const std::string& templateName, GameObject* parent) {
  return Engine::Get().scenes().Instantiate(templateName, parent);
}

GameObject* Instantiate(const std::string& templateName, Vector3 position, Quaternion rotation, GameObject* parent) {
  Engine& e = Engine::Get();
  // The other overload logs the missing source and returns null.
  if (!e.scenes().source()) return Instantiate(templateName, parent);
  auto object = e.scenes().source()->BuildTemplate(templateName);
  if (!object) return nullptr;
  // Placed before it wakes, so its Awake sees where it stands.
  Transform& t = object->transform();
  if (parent) {
    // The given position and rotation are in world space, but the object stores local ones, so
    // both are converted through the parent. With parent and object both at heading 90, the local
    // rotation is the identity.
    t.SetLocalPosition(parent->transform().InverseTransformPoint(position));
    t.SetLocalRotation(parent->transform().rotation().Inverse() * rotation);
  } else {
    t.SetLocalPosition(position);
    t.SetLocalRotation(rotation);
  }
  return e.scenes().Add(std::move(object), parent);
}

void DontDestroyOnLoad(GameObject* object) { Engine::Get().scenes().DontDestroyOnLoad(object); }

void Destroy(GameObject* object) {
  // Uses Current() and tests it, so a call made when no engine is current does nothing.
  if (Engine* e = Engine::Current()) e->MarkForDestroy(object);
}

void Destroy(Component* component) {
  if (Engine* e = Engine::Current()) e->MarkForDestroy(component);
}

}  // namespace kb
