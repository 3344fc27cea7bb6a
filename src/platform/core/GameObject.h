#pragma once
// A scene object: name, tag, layer, an active flag of its own, a transform and components.
// A GameObject owns its children and its components; a Scene owns its root objects.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/HandleTable.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace kb {

class GameObject {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  // Active in the scene: its own flag and every parent's are set, and it lives in a loaded scene.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Path from the scene root, "Canvas/Panel/Button".
  std::string Path() const;

  // Components -------------------------------------------------------------
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* AddComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = c->template As<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    ForEachComponent<T>([&out](T* t) { out.push_back(t); });
    return out;
  }
  // The first of this object's components of exactly this class (awake or not yet).
  Component* GetComponentOfClass(std::type_index exactClass) const;
  // Calls `fn` with each of this object's components that is a T, in order, without the list
  // GetComponents makes (for code that runs every frame).
  template <class T, class Fn>
  void ForEachComponent(Fn&& fn) const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = c->template As<T>()) fn(t);
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy_)
      if (T* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Hierarchy ---------------------------------------------------------------
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject* AddChild(std::unique_ptr<GameObject> child, int index = -1);
  std::unique_ptr<GameObject> DetachChild(GameObject* child);
  GameObject* FindChild(const std::string& path) const;

  // Searches of the whole running game (active objects only, like a player would see them).
  static GameObject* Find(const std::string& nameOrPath);
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

  bool destroyed() const { return destroyed_; }

 private:
  friend class Engine;
  friend class Scene;
  friend class Transform;
  friend class SceneSystem;
  template <class T>
  friend class Handle;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (includeInactive || activeInHierarchy_)
      for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
  }
  void SetScene(Scene* scene);
  // Recomputes activeInHierarchy for this subtree and runs the activation callbacks.
  void RefreshActivation();

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyed_ = false;
  Transform transform_{this};
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  HandleAnchor handleAnchor_;  // what handles naming this object or its transform resolve through
};

}  // namespace kb
