#pragma once
// The local best-times board: the fastest win of every level, in columns of ten levels.
// Lives with the framework root, hidden until the manager's ShowLeaderBoards opens it.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"

namespace kb {
class Text;
}

class BestTimesBoard : public kb::Component {
 public:
  static inline kb::Slot<BestTimesBoard> instance;
  static constexpr int kLevelsPerColumn = 10;

  kb::GameObject* PopUp = nullptr;
  std::vector<kb::Text*> Columns;  // levels 1-10, 11-20, 21-30

  void Open();
  void Close();
  void Refresh();

 protected:
  void Awake() override;
};
