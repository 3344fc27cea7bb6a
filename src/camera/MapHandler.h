#pragma once
// The minimap's blips: one per tracked world object, made from a blip template under the
// panel, removed with its object; and the map's visibility, shown only while driving.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"
#include "platform/scenefile/Registry.h"

class MapHandler : public kb::Component {
 public:
  static inline kb::Slot<MapHandler> Instance;
  // The tag of traffic cars, which get the traffic blip when there is one.
  static constexpr const char* kTrafficTag = "AICARS";

  kb::TemplateRef _BlipTemplate;
  kb::TemplateRef _TrafficBlipTemplate;  // optional: traffic drawn apart from the targets
  kb::GameObject* _PlayerUI = nullptr;
  kb::GameObject* _BaseUI = nullptr;
  kb::GameObject* _BlipParent = nullptr;
  std::vector<kb::GameObject*> _ObjectsForMap;
  std::vector<kb::GameObject*> _UIObjectsIndicatingEnemies;
  bool isPause = false;

  void InitilaizeMapDatas(const std::vector<kb::GameObject*>& objects);
  void createIndicator(kb::GameObject* obj);
  void CheckForDestroyedObjects(kb::GameObject* obj);
  void DestroyAll();
  // Half the current level, rounded up.
  static int getLevelVal();
  static int LevelVal(int level) { return level % 2 + level / 2; }

 protected:
  void Awake() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ShowMap(bool on);
};
