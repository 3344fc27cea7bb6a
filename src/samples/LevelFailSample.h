#pragma once
// The sample level-failed popup: reports itself to the framework; retry or back to the menu.

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"

class LevelFailSample : public kb::Component {
 public:
  static inline kb::Slot<LevelFailSample> instance;

  kb::GameObject* PopUp = nullptr;

  void Open();
  void RetryBtnClick();
  void Close();

 protected:
  void Awake() override;
};
