#include "platform/physics/LayerCollisionRule.h"

#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scenefile/Registry.h"

namespace kb {

void LayerCollisionRule::OnEnable() {
  PhysicsSystem* s = PhysicsSystem::Current();
  if (!s) return;
  before_ = s->world().LayerCollision(layerA, layerB);
  s->world().SetLayerCollision(layerA, layerB, collide);
  applied_ = true;
}

void LayerCollisionRule::OnDisable() {
  // The world outlives the scene: the next scene starts from the rule as it was.
  if (!applied_) return;
  applied_ = false;
  if (PhysicsSystem* s = PhysicsSystem::Current()) s->world().SetLayerCollision(layerA, layerB, before_);
}

KB_REGISTER_COMPONENT(LayerCollisionRule) {
  r.Field("layerA", &LayerCollisionRule::layerA)
      .Field("layerB", &LayerCollisionRule::layerB)
      .Field("collide", &LayerCollisionRule::collide);
}

}  // namespace kb
