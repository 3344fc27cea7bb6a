/*
 * Static ray and line queries plus a layer switch, usable without holding the physics system.
 */
#pragma once
// Casts against the running world's solid bodies (trigger volumes are ignored).

#include <optional>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace kb {

class Collider;

// Filled only on a hit; after a miss the caller's old values remain.
struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  Vector3 point;
  Vector3 normal;
  float distance = 0;
};

class Physics {
 public:
  // Cast to the unsigned mask, -1 sets all 32 bits.
  static constexpr int kAllLayers = -1;
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit = nullptr,
                      int layerMask = kAllLayers);
  static bool Linecast(Vector3 from, Vector3 to, RaycastHit* hit = nullptr, int layerMask = kAllLayers);
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
};

}  // namespace kb
