#pragma once
// The local achievements view: every achievement of the game, met or not yet. Lives with
// the framework root, hidden until the manager's ShowAchievements opens it.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"

namespace kb {
class Text;
}

class AchievementsView : public kb::Component {
 public:
  static inline kb::Slot<AchievementsView> instance;

  kb::GameObject* PopUp = nullptr;
  std::vector<kb::Text*> Rows;  // one per achievement, in catalogue order
  kb::Text* Summary = nullptr;

  void Open();
  void Close();
  void Refresh();

 protected:
  void Awake() override;
};
