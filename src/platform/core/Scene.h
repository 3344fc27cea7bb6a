/*
 * Declares a non-copyable owner of root objects whose loading state is set by its friend classes.
 */
#pragma once
// A loaded scene: its name, build position and root objects.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace kb {

class Scene {
 public:
  Scene(std::string name, int buildIndex);
  // Defined in the source file because destroying roots_ needs the full GameObject type, which is
  // only forward declared here.
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool isLoaded() const { return loaded_; }

  std::vector<GameObject*> GetRootGameObjects() const;
  // "Root/Child/Grandchild"; finds inactive objects too.
  GameObject* Find(const std::string& path) const;

  // Takes ownership and returns a plain pointer for further use.
  GameObject* AddRoot(std::unique_ptr<GameObject> root, int index = -1);
  std::unique_ptr<GameObject> DetachRoot(GameObject* root);
  int RootIndexOf(const GameObject* root) const;

 private:
  friend class Engine;
  friend class SceneSystem;
  std::string name_;
  int buildIndex_;
  bool loaded_ = false;
  // The order is the sibling order of the roots.
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace kb
