/*
 * Stores position, rotation and scale relative to the parent and derives world values on demand.
 * World queries go through WorldPose, which caches its result; world setters convert their input
 * to local values through the parent. Every change of a local value here is followed by Moved(),
 * on which the cached poses depend. Changes of parent or sibling order pass ownership of the
 * object through its old and new holders.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace kb {

const Transform::Pose& Transform::WorldPose() const {
  // The cached pose holds only while its stamp equals changes_. Otherwise it is rebuilt from the
  // parent's pose, which may in turn rebuild its own, up to the root.
  if (poseAt_ == changes_) return pose_;
  const Transform* p = parent();
  pose_ = p ? Compose(p->WorldPose(), *this) : Pose{localPosition_, localRotation_, localScale_};
  poseAt_ = changes_;
  return pose_;
}

// The parent's pose applied to the child's local one: the arithmetic of every world query.
Transform::Pose Transform::Compose(const Pose& parent, const Transform& child) {
  // Scales, then rotates, then moves: under an unrotated parent at (10, 0, 0) with scale 2, local
  // (1, 0, 0) lands at (12, 0, 0). The rotation is normalized so that rounding does not build up
  // through deep hierarchies.
  return {parent.position + parent.rotation * Vector3::Scale(parent.scale, child.localPosition_),
          (parent.rotation * child.localRotation_).Normalized(), Vector3::Scale(parent.scale, child.localScale_)};
}

Vector3 Transform::position() const { return WorldPose().position; }

Quaternion Transform::rotation() const { return WorldPose().rotation; }

// Scales are multiplied axis by axis without regard to rotation, so the skew of a rotated child
// under an unevenly scaled parent is not represented.
Vector3 Transform::lossyScale() const { return WorldPose().scale; }

void Transform::GetPositionAndRotation(Vector3& position, Quaternion& rotation) const {
  const Pose& pose = WorldPose();
  position = pose.position;
  rotation = pose.rotation;
}

void Transform::SetPosition(Vector3 p) {
  Transform* par = parent();
  localPosition_ = par ? par->InverseTransformPoint(p) : p;
  Moved();
}

void Transform::SetRotation(Quaternion q) {
  Transform* par = parent();
  // Removes the parent's rotation from the left, undoing the product in Compose.
  localRotation_ = (par ? par->rotation().Inverse() * q : q).Normalized();
  Moved();
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  const Pose& pose = WorldPose();
  return pose.position + pose.rotation * Vector3::Scale(pose.scale, local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Pose& pose = WorldPose();
  Vector3 s = pose.scale;
  // Undoes TransformPoint in reverse order: move, rotate back, then divide by the scale.
  Vector3 v = pose.rotation.Inverse() * (world - pose.position);
  // An axis scaled to 0 has no inverse, so its coordinate becomes 0 and not infinity.
  auto safe = [](float a, float b) { return b != 0 ? a / b : 0.f; };
  return {safe(v.x, s.x), safe(v.y, s.y), safe(v.z, s.z)};
}

void Transform::Translate(Vector3 delta, Space space) {
  // In Self space the delta follows the object's world rotation but not its scale.
  SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(Vector3 e, Space space) {
  Quaternion q = Quaternion::Euler(e);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the world branch multiplies on
    // the left to turn about the world's.
    localRotation_ = (localRotation_ * q).Normalized();
    Moved();
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
  Vector3 dir = target - position();
  // A target closer than 1e-6 gives no usable direction, so the rotation is kept.
  if (dir.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* self = owner_;
  GameObject* target = newParent ? newParent->gameObject() : nullptr;
  if (target == self->parent()) return;
  // The world pose must be read before detaching, because afterwards it would be computed without
  // the old parent.
  Vector3 pos = position();
  Quaternion rot = rotation();
  Vector3 scale = lossyScale();
  std::unique_ptr<GameObject> held;
  if (GameObject* old = self->parent())
    held = old->DetachChild(self);
  else if (Scene* s = self->scene())
    held = s->DetachRoot(self);
  if (!held) return;  // not owned by anything we know of
  Scene* scene = self->scene();
  if (target) {
    target->AddChild(std::move(held));
  } else if (scene) {
    scene->AddRoot(std::move(held));
  }
  // Without this the local values stay as they are and the object shifts with its new parent.
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    Vector3 ps = parent() ? parent()->lossyScale() : Vector3::One();
    // Divides out the new parent's scale: world scale 4 under a parent of 2 becomes local 2. Where
    // the parent's scale is 0, the old world scale is kept as the local one.
    auto safe = [](float a, float b) { return b != 0 ? a / b : a; };
    localScale_ = {safe(scale.x, ps.x), safe(scale.y, ps.y), safe(scale.z, ps.z)};
    Moved();
  }
}

int Transform::childCount() const { return int(owner_->children().size()); }

Transform* Transform::GetChild(int index) const {
  auto& ch = owner_->children();
  return (index >= 0 && index < int(ch.size())) ? &ch[size_t(index)]->transform() : nullptr;
}

Transform* Transform::Find(const std::string& path) const {
  GameObject* g = owner_->FindChild(path);
  return g ? &g->transform() : nullptr;
}

int Transform::GetSiblingIndex() const {
  if (GameObject* p = owner_->parent()) {
    auto& ch = p->children();
    for (size_t i = 0; i < ch.size(); ++i)
      if (ch[i].get() == owner_) return int(i);
  } else if (Scene* s = owner_->scene()) {
    return s->RootIndexOf(owner_);
  }
  return 0;
}

// The index counts among the siblings left after removal: moving A to 2 in the roots A, B, C gives
// B, C, A.
void Transform::SetSiblingIndex(int index) {
  if (GameObject* p = owner_->parent()) {
    auto held = p->DetachChild(owner_);
    p->AddChild(std::move(held), index);
  } else if (Scene* s = owner_->scene()) {
    auto held = s->DetachRoot(owner_);
    s->AddRoot(std::move(held), index);
  }
}

// Starts at the transform itself, so it counts as its own child; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == ancestor) return true;
  return false;
}

}  // namespace kb
