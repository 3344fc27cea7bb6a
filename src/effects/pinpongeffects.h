#pragma once
// A fixed gentle shrink-and-back pulse, started at the widget's first frame.

#include "platform/core/Component.h"

class pinpongeffects : public kb::Component {
 protected:
  void Start() override;
};
