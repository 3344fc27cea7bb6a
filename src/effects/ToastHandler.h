#pragma once
// A one-line message over the current page. It has no timer of its own: the effects on the
// toast decide how it appears and goes.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"

namespace kb {
class Text;
}

class ToastHandler : public kb::Component {
 public:
  static inline kb::Slot<ToastHandler> Instance;
  kb::Text* ToastTxt = nullptr;

  void ShowToast(std::string msg);

 protected:
  void Awake() override;
};
