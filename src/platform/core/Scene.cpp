/*
 * Keeps the list of root objects that a scene owns. Roots enter and leave as unique_ptrs, which
 * lets an object move between scenes or under a parent without being destroyed, while lookups hand
 * out plain pointers.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace kb {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  // A separate list, so callers such as scene unloading can loop over it while roots_ changes.
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (auto& r : roots_)
    if (!r->destroyed()) out.push_back(r.get());
  return out;
}

GameObject* Scene::Find(const std::string& path) const {
  size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (auto& r : roots_) {
    if (r->name() != head || r->destroyed()) continue;
    if (slash == std::string::npos) return r.get();
    // A miss moves on to the next root, as several may share a name: "A/B" is found under the
    // second "A" if the first has no "B".
    if (GameObject* g = r->FindChild(path.substr(slash + 1))) return g;
  }
  return nullptr;
}

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> root, int index) {
  GameObject* g = root.get();
  g->parent_ = nullptr;
  Transform::Moved();
  // -1 or an index past the end appends; an index equal to the size inserts at the end.
  if (index < 0 || index > int(roots_.size()))
    roots_.push_back(std::move(root));
  else
    roots_.insert(roots_.begin() + index, std::move(root));
  g->SetScene(this);
  g->RefreshActivation();
  return g;
}

// Passes ownership to the caller, or returns null if the object is not a root here. The object's
// scene pointer is left as it was.
std::unique_ptr<GameObject> Scene::DetachRoot(GameObject* root) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == root; });
  if (it == roots_.end()) return nullptr;
  auto held = std::move(*it);
  roots_.erase(it);
  Transform::Moved();
  return held;
}

int Scene::RootIndexOf(const GameObject* root) const {
  for (size_t i = 0; i < roots_.size(); ++i)
    if (roots_[i].get() == root) return int(i);
  return -1;
}

}  // namespace kb
