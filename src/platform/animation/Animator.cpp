/*
 * Drives a figure from parameters to poses. The setters note whether anything changed; Step then
 * looks for the first transition that holds, hands its target to Play, advances the time and calls
 * Pose. Play resolves the state's bones into playingBones_, which runs parallel to the state's
 * motions, and Pose builds its rotations from the rest pose afresh rather than from the last pose,
 * so no error builds up. The FieldTraits at the end read motions, states and transitions from
 * scene records.
 */
#include "platform/animation/Animator.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scenefile/Registry.h"

namespace kb {

namespace {

constexpr float kTwoPi = 6.28318530718f;

Vector3 AxisVector(int axis) {
  return axis == 1 ? Vector3::Up() : axis == 2 ? Vector3::Forward() : Vector3::Right();
}

}  // namespace

// An unknown name starts as false, so setting it false is no change, in line with GetBool. The
// "or" keeps an earlier change pending until Step sees it.
void Animator::SetBool(const std::string& name, bool value) {
  bool& b = bools_[name];
  changed_ = changed_ || b != value;
  b = value;
}

void Animator::SetInteger(const std::string& name, int value) {
  int& i = ints_[name];
  changed_ = changed_ || i != value;
  i = value;
}

void Animator::SetTrigger(const std::string& name) {
  ++triggers_[name];
  changed_ = true;
}

// changed_ needs no setting: taking a trigger away can stop a transition from holding but never
// make one hold.
void Animator::ResetTrigger(const std::string& name) { triggers_.erase(name); }

bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

int Animator::GetInteger(const std::string& name) const {
  auto it = ints_.find(name);
  return it != ints_.end() ? it->second : 0;
}

int Animator::TriggerCount(const std::string& name) const {
  auto it = triggers_.find(name);
  return it != triggers_.end() ? it->second : 0;
}

const AnimState* Animator::Find(const std::string& name) const {
  for (const AnimState& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

// An unknown name leaves playing_ null, and Pose then does nothing. playing_ points into `states`,
// so that vector must not be resized while a state plays.
void Animator::Play(const std::string& stateName) {
  // Bones the new state does not move go back to rest rather than freeze mid-swing.
  for (Bone* b : playingBones_)
    if (b) Apply(*b, b->rest);
  state = stateName;
  changed_ = true;
  playing_ = Find(stateName);
  playingBones_.clear();
  if (playing_)
    for (const AnimMotion& m : playing_->motions) {
      Bone* b = BoneAt(m.bone);
      if (b) b->pivot = m.pivot;
      // A bone not found is still pushed, as nullptr, to keep the indices matched with the
      // motions.
      playingBones_.push_back(b);
    }
  time_ = desync && playing_ ? Random::Range(0.f, playing_->period) : 0;
}

void Animator::Start() {
  if (state.empty() && !states.empty()) Play(states.front().name);
  Pose();
}

void Animator::Update() { Step(Time::deltaTime()); }

bool Animator::Holds(const AnimTransition& t) const {
  if (!t.from.empty() && t.from != state) return false;
  // Without this, an any-state transition held by a bool would restart its own state step after
  // step. One with a trigger may restart it, since the trigger is used up.
  if (t.from.empty() && t.to == state && t.trigger.empty()) return false;
  if (!t.trigger.empty() && TriggerCount(t.trigger) <= 0) return false;
  if (!t.boolean.empty() && !GetBool(t.boolean)) return false;
  if (!t.integer.empty() && GetInteger(t.integer) != t.value) return false;
  return true;
}

void Animator::Step(float dt) {
  if (changed_) {
    // Cleared before the loop because Play sets it again, so the new state's own transitions are
    // tried at the next step; a chain A to B to C takes two steps.
    changed_ = false;
    for (const AnimTransition& t : transitions) {
      if (!Holds(t)) continue;
      if (!t.trigger.empty()) {
        auto it = triggers_.find(t.trigger);
        // Holds has made sure the entry exists. A trigger set twice drops from 2 to 1 here and can
        // fire once more.
        if (--it->second <= 0) triggers_.erase(it);
      }
      Play(t.to);
      break;
    }
  }
  time_ += dt;
  Pose();
}

Animator::Bone* Animator::BoneAt(const std::string& path) {
  auto it = bones_.find(path);
  if (it == bones_.end()) {
    Bone bone;
    if (Transform* t = transform().Find(path)) {
      bone.transform = t;
      bone.rest = t->localRotation();
    } else if (auto* mesh = gameObject()->GetComponent<MeshRenderer>()) {
      for (size_t i = 0; i < mesh->parts.size(); ++i)
        if (mesh->parts[i].name == path) {
          bone.mesh = mesh;
          bone.part = static_cast<int>(i);
          bone.restPosition = mesh->parts[i].position;
          bone.rest = Quaternion::Euler(mesh->parts[i].eulerAngles);
          break;
        }
    }
    // Misses are stored too, so a missing bone is searched for once. Map entries do not move,
    // which keeps the pointers in playingBones_ valid as bones are added.
    it = bones_.emplace(path, bone).first;
  }
  return it->second.transform || it->second.mesh ? &it->second : nullptr;
}

void Animator::Apply(Bone& b, Quaternion rotation) {
  if (b.transform) {
    b.transform->SetLocalRotation(rotation);
    return;
  }
  // Turned about its pivot: the pivot stays where the rest pose has it.
  MeshPart& part = b.mesh->parts[static_cast<size_t>(b.part)];
  // With restPosition y 0.5, pivot y 0.45 and no rest turn, the joint sits at y 0.95; a half turn
  // about x puts the part at 0.95 + 0.45 = 1.4.
  Vector3 joint = b.restPosition + b.rest * b.pivot;
  part.position = joint - rotation * b.pivot;
  part.eulerAngles = rotation.EulerAngles();
}

void Animator::Pose() {
  if (!playing_) return;
  // A state built in code may have period 0, which the reader below refuses; it holds still at
  // cycle 0.
  float cycles = playing_->period > 0 ? time_ / playing_->period : 0;
  for (Bone* b : playingBones_)
    if (b) b->pose = b->rest;
  for (size_t i = 0; i < playing_->motions.size(); ++i) {
    const AnimMotion& m = playing_->motions[i];
    if (Bone* b = playingBones_[i]) {
      // For amplitude 30, phase 0.5 and a period of 1 s, at t = 0.25 the sine is of three quarters
      // of a turn, -1, so the angle is -30 plus the offset.
      float angle = m.offset + m.amplitude * std::sin(kTwoPi * (cycles + m.phase));
      b->pose = b->pose * Quaternion::AngleAxis(angle, AxisVector(m.axis));
    }
  }
  for (Bone* b : playingBones_)
    if (b) Apply(*b, b->pose);
}

// {"bone": "LegL", "axis": "x", "amplitude": 30, "offset": 0, "phase": 0.5, "pivot": [0, 0.45, 0]}
template <>
struct FieldTraits<AnimMotion> {
  static bool Read(FieldReader& r, AnimMotion& v) {
    if (!r.IsRecord()) return r.Fail("a motion record with a \"bone\"");
    FieldReader* bone = r.Member("bone");
    if (!bone || !bone->ReadString(v.bone)) return bone ? bone->Fail("a bone path") : r.Fail("a motion with a \"bone\"");
    if (FieldReader* a = r.Member("axis")) {
      std::string axis;
      if (!a->ReadString(axis) || (axis != "x" && axis != "y" && axis != "z")) return a->Fail("\"x\", \"y\" or \"z\"");
      v.axis = axis[0] - 'x';
    }
    if (FieldReader* m = r.Member("amplitude"); m && !m->ReadFloat(v.amplitude)) return m->Fail("degrees");
    if (FieldReader* m = r.Member("offset"); m && !m->ReadFloat(v.offset)) return m->Fail("degrees");
    if (FieldReader* m = r.Member("phase"); m && !m->ReadFloat(v.phase)) return m->Fail("a fraction of a cycle");
    if (FieldReader* m = r.Member("pivot"); m && !m->ReadVector3(v.pivot)) return false;
    return true;
  }
  static std::string Text(const AnimMotion& v) { return v.bone; }
};

template <>
struct FieldTraits<AnimState> {
  static bool Read(FieldReader& r, AnimState& v) {
    if (!r.IsRecord()) return r.Fail("a state record with a \"name\"");
    FieldReader* name = r.Member("name");
    if (!name || !name->ReadString(v.name)) return name ? name->Fail("a state name") : r.Fail("a state with a \"name\"");
    if (FieldReader* m = r.Member("period"); m && (!m->ReadFloat(v.period) || v.period <= 0))
      return m->Fail("a period in seconds above 0");
    if (FieldReader* m = r.Member("motions"); m && !FieldTraits<std::vector<AnimMotion>>::Read(*m, v.motions))
      return false;
    return true;
  }
  static std::string Text(const AnimState& v) { return v.name; }
};

template <>
struct FieldTraits<AnimTransition> {
  static bool Read(FieldReader& r, AnimTransition& v) {
    if (!r.IsRecord()) return r.Fail("a transition record with a \"to\"");
    FieldReader* to = r.Member("to");
    if (!to || !to->ReadString(v.to)) return to ? to->Fail("a state name") : r.Fail("a transition with a \"to\"");
    // A key left out keeps its string empty, which Holds takes as no condition.
    for (auto [key, field] : {std::pair{"from", &v.from}, {"trigger", &v.trigger}, {"bool", &v.boolean},
                              {"int", &v.integer}})
      if (FieldReader* m = r.Member(key); m && !m->ReadString(*field)) return m->Fail("a name");
    if (FieldReader* m = r.Member("value"); m && !m->ReadInt(v.value)) return m->Fail("an integer");
    return true;
  }
  static std::string Text(const AnimTransition& v) { return v.to; }
};

KB_REGISTER_COMPONENT(Animator) {
  r.Field("state", &Animator::state)
      .Field("states", &Animator::states)
      .Field("transitions", &Animator::transitions)
      .Field("desync", &Animator::desync)
      .Operation("Play", &Animator::Play)
      .Operation("SetTrigger", &Animator::SetTrigger)
      .Operation("ResetTrigger", &Animator::ResetTrigger);
}

}  // namespace kb
