#pragma once
// The level page controller: it sets the menu state, reports the page to the framework, owns
// the mapping from a level number to the map scene the level cards use, and takes the page's
// named buttons (back to the showroom, and the buttons of a car page sharing its scene).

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
  kb::GameObject* _goLevelSelction = nullptr;
  kb::GameObject* _goCarSElection = nullptr;  // where a car page shares the scene
  kb::GameObject* _gocar = nullptr;
  std::string Scenetoload;

  // Chooses level `val` and its map for the loading screen.
  void SceneSelectionToLoad(int val) override;
  void OnButtonClick(std::string btnName);
  void OnPlayClick();
  void OnMenuClick();
  void EnableLevelSelection();
  void ShowLevelSelectionPage();
  void CloseLevelSelectionPage();
  // Back to the car showroom (directly, without the loading screen), running the car
  // achievement checks on the way.
  void EnableCarSelection();
  void ShowCarSelection();
  void OnSelectedLevel();
  void CloseCarSelcectionPage();
  void LockedLevelIconClicked();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
};
