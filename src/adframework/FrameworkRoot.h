#pragma once
// Marks the framework's root object of the boot scene to survive every scene change, so the
// manager, the controller, the reader and the framework popups live for the whole process.

#include "platform/core/Component.h"

class FrameworkRoot : public kb::Component {
 protected:
  void Awake() override;
};
