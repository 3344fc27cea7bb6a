#pragma once
// The share page: invites the player to share the game. Lives with the framework root,
// hidden until opened; its close button comes in late so the invitation is read first.

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"

class SharePage : public kb::Component {
 public:
  static inline kb::Slot<SharePage> instance;

  kb::GameObject* PopUp = nullptr;
  kb::GameObject* CloseBtn = nullptr;

  void Open();
  void ShareClick();
  void Close();

 protected:
  void Awake() override;
};
