#pragma once
// A traffic light. Only its phase is here so far: the player car reads it while it waits in
// the light's zone (1 = red, anything else green). The lamps and their routine come with the
// light's own behaviour.

#include "platform/core/Component.h"

class TrafficSignalController : public kb::Component {
 public:
  int Mypos = 0;
};
