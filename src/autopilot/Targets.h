#pragma once
// Where the level wants the car next, read from the running level as its rules see it: the
// next free parking slot, the checkpoint now shown, the start zone then the end zone of a
// run, the pick-up area then the drop area of a passenger level, the car to tail.

#include <optional>
#include <string>

#include "autopilot/Geometry.h"

namespace kb {
class GameObject;
}

namespace autopilot {

enum class TargetKind {
  Park,    // stand in the slot until it is taken
  Pass,    // drive through the volume
  Stop,    // stand in the area until the level has done with it
  Follow,  // keep behind the car, inside the distance allowed
};

struct Target {
  TargetKind kind = TargetKind::Pass;
  kb::GameObject* object = nullptr;  // the slot, the volume, the area or the car followed
  Box2 area;                         // what the car must reach, seen from above
  std::string label;                 // for the log: "slot ParkingSlot", "checkpoint Checkpoint2"
};

// The next target of the running level; none when it has none left (or is not set up).
std::optional<Target> NextTarget();

// The start zone of a run until it is passed, then its end zone.
std::optional<Target> RunEnd();
// The car a tailing level follows, while it is about.
kb::GameObject* TailedCar();

// The volume the car must reach for `object` (a slot's two halves, a marker's trigger, an
// area's own box), seen from above; false when it has none.
bool TargetArea(const kb::GameObject& object, Box2& area);

}  // namespace autopilot
