#pragma once
// What makes a map's levels unwinnable and can be known without driving them: objectives of
// another kind than objective 0's (the rules serve only that one), a checkpoint level without
// markers, a passenger or tailing objective counting other than once, a tailing level without
// its car to follow or its distance bar, a target far from every lane of the road graph, a
// start point inside a building or a fail zone. `kerbside validate` reports them.

#include <memory>
#include <string>
#include <vector>

namespace kb {
class GameObject;
class SceneSource;
}  // namespace kb

namespace autopilot {

// One line per fault, "SCENE: level N (PATH): what is wrong", for the object trees of a scene
// as built from its file (not running). `cars` builds the car templates the map spawns, so
// start points are checked against the biggest; without it a car of the usual size is taken.
std::vector<std::string> AuditLevels(const std::string& scene, const std::vector<std::unique_ptr<kb::GameObject>>& roots,
                                     kb::SceneSource* cars = nullptr);

// How far from the nearest lane a target may lie, metres: beyond it no road leads there.
constexpr float kTargetReach = 40.f;

}  // namespace autopilot
