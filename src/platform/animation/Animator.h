#pragma once
// A figure's animator: bool, int and trigger parameters, named states and the transitions
// between them. A state swings bones about one of their own axes (legs and arms for a walk, a
// nod or a lean for an idle); a transition moves to its state when its parameters hold, so game
// code drives the figure by parameters alone. A bone is a child object named by path, or else a
// named part of the figure's own merged mesh, turned about a pivot in the part: a crowd of
// one-mesh figures costs one renderer and no child transforms a person.
// States are plain motions rather than baked clips: the figures are a handful of boxes, and
// sine swings of their limbs read as walking at any distance the game shows them.

#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace kb {

class MeshRenderer;
class Transform;

// One bone's swing: from its rest pose it turns about its own `axis` (0 x, 1 y, 2 z) by
// offset + amplitude * sin(2 pi (t / period + phase)) degrees, t the time in the state. A mesh
// part turns about `pivot`, a point in the part's own frame (a leg about its hip end); several
// motions of one bone add up.
struct AnimMotion {
  std::string bone;
  int axis = 0;
  float amplitude = 0;
  float offset = 0;
  float phase = 0;
  Vector3 pivot;
};

struct AnimState {
  std::string name;
  float period = 1;  // seconds per cycle of every motion of the state
  std::vector<AnimMotion> motions;
};

// To `to` from `from` (empty: from any other state) when every condition given holds: the
// trigger is set (the transition consumes it), the bool is on, the int equals `value`.
struct AnimTransition {
  std::string from;
  std::string to;
  std::string trigger;
  std::string boolean;
  std::string integer;
  int value = 0;
};

class Animator : public Component {
 public:
  std::string state;  // the state playing ("" before the first)
  std::vector<AnimState> states;  // the first is played at the first frame
  std::vector<AnimTransition> transitions;
  // Each state starts at a random point of its cycle, so a crowd does not step in time.
  bool desync = false;

  void Play(const std::string& stateName);
  void SetBool(const std::string& name, bool value);
  void SetInteger(const std::string& name, int value);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool GetBool(const std::string& name) const;
  int GetInteger(const std::string& name) const;
  // How many times the trigger was set and not yet consumed or reset.
  int TriggerCount(const std::string& name) const;
  // Seconds spent in the playing state.
  float stateTime() const { return time_; }

  // One step of `dt` seconds: the first transition that holds is taken, then the pose is set.
  void Step(float dt);

 protected:
  void Start() override;
  void Update() override;

 private:
  struct Bone {
    Transform* transform = nullptr;
    MeshRenderer* mesh = nullptr;  // or the part `part` of this mesh
    int part = -1;
    Vector3 restPosition;
    Quaternion rest;
    Quaternion pose;  // the rest turned by this step's motions so far
    Vector3 pivot;
  };
  bool Holds(const AnimTransition& t) const;
  const AnimState* Find(const std::string& name) const;
  Bone* BoneAt(const std::string& path);
  void Pose();
  static void Apply(Bone& b, Quaternion rotation);

  std::map<std::string, bool> bools_;
  std::map<std::string, int> ints_;
  std::map<std::string, int> triggers_;
  std::map<std::string, Bone> bones_;
  const AnimState* playing_ = nullptr;
  // The transitions depend on the parameters and the state only: unchanged, none can start.
  bool changed_ = true;
  std::vector<Bone*> playingBones_;  // the bone of each motion of the playing state, or nullptr
  float time_ = 0;
};

}  // namespace kb
