/*
 * Checks the stop line each fixed step but moves the bar just on a change; with no line set, the
 * light counts as not red and the bar sinks.
 */
#include "missions/TrafficStopBar.h"

#include "platform/core/GameObject.h"
#include "platform/scenefile/Registry.h"

void TrafficStopBar::Awake() { rest_ = transform().localPosition(); }

void TrafficStopBar::FixedUpdate() {
  bool red = _goCrossLIne && _goCrossLIne->activeInHierarchy();
  if (red == standing_) return;
  standing_ = red;
  transform().SetLocalPosition(red ? rest_ : rest_ - kb::Vector3{0, kSunkDepth, 0});
}

KB_REGISTER_COMPONENT(TrafficStopBar) { r.Field("_goCrossLIne", &TrafficStopBar::_goCrossLIne); }
