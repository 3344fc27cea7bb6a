#pragma once
// Covers the screen while a rewarded video loads in ad-break mode. A failed load leaves it
// open, so it carries its own close button. Lives with the framework root.

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"

class AdBreakPopHandler : public kb::Component {
 public:
  static inline kb::Slot<AdBreakPopHandler> Instance;
  bool IsOpened = false;

  void Open();
  void Close();

 protected:
  void Awake() override;
};
