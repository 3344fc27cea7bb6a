/*
 * Keeps the object tree and its activation state consistent, and searches it by name, path or tag.
 * Being active depends on the object's own flag and its parent's state, so SetActive and AddChild
 * both end in RefreshActivation, which updates the object, notifies its components through the
 * Engine, then descends to the children. AddChild links parent and scene first because that
 * refresh reads them. The static searches walk the active scene's roots, then the survivors', and
 * skip inactive or destroyed subtrees whole.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <array>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace kb {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
  // Handles read as empty from here on, while the children and components go.
  handleAnchor_.Retire();
  // Children first, then our own components, newest first.
  children_.clear();
  while (!components_.empty()) components_.pop_back();
}

namespace {

// A copy of a few pointers that lives on the stack, or on the heap past a handful: a light's
// lamps and a marker going on and off every few seconds of play cost no allocation.
template <class T>
class SmallSnapshot {
 public:
  // The size is fixed here: 16 pointers fit inline, 17 go to the heap.
  explicit SmallSnapshot(size_t n) : n_(n) {
    if (n > kInline) heap_.resize(n);
  }
  T& operator[](size_t i) { return data()[i]; }
  T* begin() { return data(); }
  T* end() { return data() + n_; }

 private:
  static constexpr size_t kInline = 16;
  T* data() { return n_ > kInline ? heap_.data() : local_.data(); }
  size_t n_;
  std::array<T, kInline> local_{};
  std::vector<T> heap_;
};

}  // namespace

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActivation();
}

// Parents settle before children, since each child reads its parent's activeInHierarchy_. A child
// switched on under an inactive parent just records its flag; its callbacks run once the parent
// comes on.
void GameObject::RefreshActivation() {
  bool should = activeSelf_ && !destroyed_ && (parent_ ? parent_->activeInHierarchy_ : (scene_ && scene_->isLoaded()));
  if (should != activeInHierarchy_) {
    // Stored before the callbacks run, so a nested SetActive compares against the new state.
    activeInHierarchy_ = should;
    Engine* engine = Engine::Current();
    // Callbacks may add or remove components; walk a snapshot.
    SmallSnapshot<Component*> snapshot(components_.size());
    for (size_t i = 0; i < components_.size(); ++i) snapshot[i] = components_[i].get();
    for (Component* c : snapshot) {
      if (!engine || c->destroyed_) continue;
      // If the first of three components switches the object off while being activated, the nested
      // call has already deactivated the list; going on would activate the other two on an
      // inactive object.
      if (activeInHierarchy_ != should) break;  // a callback flipped us again
      if (should)
        engine->Activate(c);
      else
        engine->Deactivate(c);
    }
  }
  SmallSnapshot<GameObject*> kids(children_.size());
  for (size_t i = 0; i < children_.size(); ++i) kids[i] = children_[i].get();
  // A callback may have moved a child elsewhere, where its new parent decides its state.
  for (GameObject* k : kids)
    if (k->parent_ == this) k->RefreshActivation();
}

std::string GameObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name_ : name_;
}

// On an active object the component is activated before this returns, so its owner and its place
// in the list are set first. Otherwise it waits for RefreshActivation.
Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  if (activeInHierarchy_)
    if (Engine* e = Engine::Current()) e->Activate(c);
  return c;
}

// Compares the dynamic type, so a component of a derived class does not match its base.
Component* GameObject::GetComponentOfClass(std::type_index exactClass) const {
  for (auto& c : components_)
    if (!c->destroyed_ && std::type_index(typeid(*c)) == exactClass) return c.get();
  return nullptr;
}

// A negative index or one past the end appends: with three children, 1 inserts before the second
// and 7 goes last.
GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child, int index) {
  GameObject* g = child.get();
  g->parent_ = this;
  Transform::Moved();
  if (index < 0 || index > int(children_.size()))
    children_.push_back(std::move(child));
  else
    children_.insert(children_.begin() + index, std::move(child));
  g->SetScene(scene_);
  g->RefreshActivation();
  return g;
}

// Hands ownership to the caller, so dropping the result destroys the subtree. Scene and active
// state stay as they were until AddChild sets them again. Returns nullptr if `child` is not a
// direct child.
std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<GameObject> held = std::move(*it);
  children_.erase(it);
  held->parent_ = nullptr;
  Transform::Moved();
  return held;
}

// Inactive children are found too. Empty segments are skipped, so "Panel//Button" equals
// "Panel/Button" and an empty path gives this object. The first child with a matching name is
// taken without backtracking, so a later sibling of the same name is not tried.
GameObject* GameObject::FindChild(const std::string& path) const {
  const GameObject* cur = this;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!part.empty()) {
      const GameObject* next = nullptr;
      for (auto& ch : cur->children_)
        if (ch->name_ == part && !ch->destroyed_) {
          next = ch.get();
          break;
        }
      if (!next) return nullptr;
      cur = next;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<GameObject*>(cur);
}

void GameObject::SetScene(Scene* scene) {
  scene_ = scene;
  for (auto& ch : children_) ch->SetScene(scene);
}

namespace {
// A true result from `fn` skips that object's children but not its siblings. The live child lists
// are walked, so `fn` must not add or remove children.
template <class Fn>
void ForEachActive(GameObject* g, Fn&& fn) {
  if (!g->activeInHierarchy() || g->destroyed()) return;
  if (fn(g)) return;
  for (auto& ch : g->children()) ForEachActive(ch.get(), fn);
}

// The object's own name and its parents' names, read from the end, are the path's segments.
bool EndsWithPath(const GameObject& g, const std::string& path) {
  // For "FollowAI/AiCar" the first pass compares characters 9 to 13 with this object's name, the
  // second compares 0 to 7 with its parent's.
  const GameObject* cur = &g;
  size_t end = path.size();
  while (true) {
    size_t slash = path.rfind('/', end - 1);
    size_t begin = slash == std::string::npos ? 0 : slash + 1;
    if (!cur || path.compare(begin, end - begin, cur->name()) != 0 || cur->name().size() != end - begin) return false;
    if (slash == std::string::npos) return true;
    if (slash == 0) return false;
    end = slash;
    cur = cur->parent();
  }
}

template <class Fn>
void ForEachActiveEverywhere(Fn&& fn) {
  Engine* e = Engine::Current();
  if (!e) return;
  bool stop = false;
  // Once `fn` has returned true, the flag makes the remaining siblings and roots return at once.
  auto visit = [&](GameObject* g) {
    if (stop) return true;
    stop = fn(g);
    return stop;
  };
  for (Scene* s : {&e->scenes().active(), &e->scenes().survivors()})
    for (GameObject* root : s->GetRootGameObjects()) ForEachActive(root, visit);
}
}  // namespace

GameObject* GameObject::Find(const std::string& nameOrPath) {
  GameObject* found = nullptr;
  if (nameOrPath.find('/') != std::string::npos) {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    for (Scene* s : {&e->scenes().active(), &e->scenes().survivors()}) {
      GameObject* g = s->Find(nameOrPath);
      if (g && g->activeInHierarchy() && !g->destroyed()) return g;
    }
    // Not from a root: the path may end anywhere in the tree ("FollowAI/AiCar" inside the
    // level object that is playing), like a name but with its parents named too.
    ForEachActiveEverywhere([&](GameObject* g) {
      if (EndsWithPath(*g, nameOrPath)) found = g;
      return found != nullptr;
    });
    return found;
  }
  ForEachActiveEverywhere([&](GameObject* g) {
    if (g->name() == nameOrPath) found = g;
    return found != nullptr;
  });
  return found;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  GameObject* found = nullptr;
  ForEachActiveEverywhere([&](GameObject* g) {
    if (g->tag() == tag) found = g;
    return found != nullptr;
  });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  ForEachActiveEverywhere([&](GameObject* g) {
    if (g->tag() == tag) out.push_back(g);
    // Returning false keeps the walk going, so every match is collected, parents before children.
    return false;
  });
  return out;
}

}  // namespace kb
