#pragma once
// What a level card asks of the level page it sits on. The page belongs to the menus, which
// build on the scene flow, so the card knows the page only by this port: the page implements
// it and the card finds it on its parents.

class LevelPagePort {
 public:
  virtual ~LevelPagePort() = default;
  // Chooses level `val` and its map for the loading screen.
  virtual void SceneSelectionToLoad(int val) = 0;
};
