#pragma once
// The level page controller. For now it opens the page for the level cards and owns the
// mapping from a level number to the map scene they use; the page's buttons and its entry
// and exit come later.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"
#include "state/LevelPagePort.h"

class LevelSelectionHandler : public kb::Component, public LevelPagePort {
 public:
  static inline kb::Slot<LevelSelectionHandler> Instance;

  // The layout fills these crosswise on purpose: numbers in City1 play in the village map,
  // numbers in Village1 in the city map.
  std::vector<int> City1;
  std::vector<int> Village1;
  std::string Scenetoload;

  // Chooses level `val` and its map for the loading screen.
  void SceneSelectionToLoad(int val) override;
  // Back to the car showroom (directly, without the loading screen), running the car
  // achievement checks on the way.
  void EnableCarSelection();
  void ShowCarSelection();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};
