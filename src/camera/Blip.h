#pragma once
// One marker on the minimap, following one world object every frame. A target's blip kept in
// bounds sits on the panel's edge while its object is off the map, with its arrow (when it has
// one) pointing the way; a blip let out of bounds (traffic) shows only while on the panel.
// A blip whose object is hidden (a passed checkpoint, a collected passenger's area) hides too.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace kb {
class Image;
class RectTransform;
}
class MiniMap;

class Blip : public kb::Component {
 public:
  kb::Handle<kb::GameObject> mt_targetPosi;
  bool mb_keepInBound = true;
  bool mb_lockScale = false;
  bool mb_lockRotation = false;
  MiniMap* mscript_map = nullptr;
  kb::RectTransform* mrect_posi = nullptr;
  // Shown while the blip is held on the edge, turned toward its object.
  kb::GameObject* EdgeArrow = nullptr;

  // Follows `target`; an object named "Player" stands for the player's car.
  void Follow(kb::GameObject* target);
  // Whether the blip is drawn this frame (its object shown, and on the panel or held at its edge).
  bool drawn() const { return drawn_; }
  bool onEdge() const { return onEdge_; }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void ShowMarker(bool drawn, bool onEdge, kb::Vector2 towards);
  kb::Image* dot_ = nullptr;  // the blip's own look
  bool drawn_ = true;
  bool onEdge_ = false;
};
