#include "autopilot/Obstacles.h"

#include <cmath>

#include "missions/TrafficSignalController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"

namespace autopilot {

namespace {

// A car's body spans these heights over the road: anything lower it rolls over (kerbs,
// pavements), anything higher it passes under.
constexpr float kSills = 0.3f;
constexpr float kRoof = 2.2f;
// A box bigger than this across is the ground, not something standing on it.
constexpr float kGround = 300.f;

bool IsFailZone(const kb::GameObject& g) { return g.CompareTag("LevelFailCollider"); }

// A red light's fail zone lives under its stop line, which the light shows only while red.
bool ShownByLight(const kb::GameObject& g) { return g.GetComponentInParent<TrafficSignalController>() != nullptr; }

// Whether the car's body meets solid bodies on `layer` (a map may let it pass through some,
// as the bars that hold traffic at a red light).
bool Meets(int carLayer, int layer) {
  kb::PhysicsSystem* physics = kb::PhysicsSystem::Current();
  return !physics || physics->world().LayerCollision(carLayer, layer);
}

void Collect(const kb::GameObject& g, const kb::GameObject* ignore, Obstacles& out) {
  if (&g == ignore || !g.activeInHierarchy()) return;
  for (const kb::BoxCollider* box : g.GetComponents<kb::BoxCollider>()) {
    if (!box->enabled()) continue;
    if (box->isTrigger && !(IsFailZone(g) && !ShownByLight(g))) continue;
    if (!box->isTrigger && ignore && !Meets(ignore->layer(), g.layer())) continue;
    Box2 b = Box2::Of(*box);
    if (b.half.x * 2 > kGround || b.half.y * 2 > kGround) continue;
    out.Add(b);
  }
  for (auto& child : g.children()) Collect(*child, ignore, out);
}

}  // namespace

Obstacles Obstacles::OfScene(const kb::Scene& scene, const kb::GameObject* ignore) {
  Obstacles out;
  for (kb::GameObject* root : scene.GetRootGameObjects()) Collect(*root, ignore, out);
  return out;
}

void Obstacles::Add(const Box2& box) {
  const int index = static_cast<int>(boxes_.size());
  boxes_.push_back(box);
  seen_.push_back(0);
  const float r = box.Radius();
  const int x0 = static_cast<int>(std::floor((box.centre.x - r) / kCell));
  const int x1 = static_cast<int>(std::floor((box.centre.x + r) / kCell));
  const int z0 = static_cast<int>(std::floor((box.centre.y - r) / kCell));
  const int z1 = static_cast<int>(std::floor((box.centre.y + r) / kCell));
  for (int cx = x0; cx <= x1; ++cx)
    for (int cz = z0; cz <= z1; ++cz) cells_[Key(cx, cz)].push_back(index);
}

template <class F>
void Obstacles::ForNear(const Box2& area, F&& f) const {
  ++query_;
  const float r = area.Radius();
  const int x0 = static_cast<int>(std::floor((area.centre.x - r) / kCell));
  const int x1 = static_cast<int>(std::floor((area.centre.x + r) / kCell));
  const int z0 = static_cast<int>(std::floor((area.centre.y - r) / kCell));
  const int z1 = static_cast<int>(std::floor((area.centre.y + r) / kCell));
  for (int cx = x0; cx <= x1; ++cx)
    for (int cz = z0; cz <= z1; ++cz) {
      auto it = cells_.find(Key(cx, cz));
      if (it == cells_.end()) continue;
      for (int i : it->second) {
        if (seen_[static_cast<size_t>(i)] == query_) continue;
        seen_[static_cast<size_t>(i)] = query_;
        if (f(boxes_[static_cast<size_t>(i)])) return;
      }
    }
}

bool Obstacles::Hits(const Box2& body, float road) const {
  bool hit = false;
  ForNear(body, [&](const Box2& b) {
    if (b.top < road + kSills || b.bottom > road + kRoof) return false;
    const float reach = b.Radius() + body.Radius();
    kb::Vector2 d = b.centre - body.centre;
    if (Dot(d, d) > reach * reach) return false;
    hit = Overlap(body, b);
    return hit;
  });
  return hit;
}

bool Obstacles::Crosses(kb::Vector2 a, kb::Vector2 b, float halfWidth, float road) const {
  kb::Vector2 d = b - a;
  const float length = d.Magnitude();
  Box2 strip;
  strip.centre = (a + b) * 0.5f;
  strip.half = {halfWidth, length / 2};
  strip.heading = length > 0 ? HeadingOf(d) : 0;
  return Hits(strip, road);
}

}  // namespace autopilot
