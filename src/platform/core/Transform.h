#pragma once
// Position, rotation and scale of a GameObject relative to its parent. The hierarchy
// itself (ownership of children) lives in GameObject; Transform only navigates it.
// The world pose is worked out parent by parent and kept until any transform or the
// hierarchy changes, so reading it again (the physics reads every moving body each step)
// costs nothing while nothing moves.

#include <cstdint>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace kb {

enum class Space { World, Self };

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return owner_; }

  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Moved();
  }
  void SetLocalRotation(Quaternion q) {
    localRotation_ = q.Normalized();
    Moved();
  }
  void SetLocalScale(Vector3 s) {
    localScale_ = s;
    Moved();
  }
  void SetLocalEulerAngles(Vector3 e) {
    localRotation_ = Quaternion::Euler(e);
    Moved();
  }

  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 lossyScale() const;
  // Both at once, from one look at the hierarchy.
  void GetPositionAndRotation(Vector3& position, Quaternion& rotation) const;
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion q);
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  // Heading in degrees about y, 0 facing +z, 90 facing +x.
  float heading() const { return eulerAngles().y; }

  Vector3 forward() const { return rotation() * Vector3::Forward(); }
  Vector3 right() const { return rotation() * Vector3::Right(); }
  Vector3 up() const { return rotation() * Vector3::Up(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return rotation().Inverse() * world; }

  void Translate(Vector3 delta, Space space = Space::Self);
  void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
  void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::Up());

  // Hierarchy navigation (children include inactive ones).
  Transform* parent() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  // "A/B/C" below this transform; nullptr when any step is missing.
  Transform* Find(const std::string& path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  bool IsChildOf(const Transform* ancestor) const;

  // A transform changed, or an object got or lost a parent: every kept world pose is stale.
  static void Moved() { ++changes_; }

 private:
  struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  const Pose& WorldPose() const;
  static Pose Compose(const Pose& parent, const Transform& child);

  // Counts every change of any transform and of the hierarchy; a kept pose is good while the
  // count it was worked out at still stands.
  static inline std::uint64_t changes_ = 1;

  GameObject* owner_;
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_ = Vector3::One();
  mutable Pose pose_;
  mutable std::uint64_t poseAt_ = 0;
};

}  // namespace kb
