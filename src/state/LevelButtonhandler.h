#pragma once
// A level card of the level page. Its button passes the card's level number.

#include "platform/core/Component.h"

class LevelPagePort;

class LevelButtonhandler : public kb::Component {
 public:
  void OnButtonClick(int value);
  // Whether level `level` can be played with the stored count of open levels.
  static bool IsOpen(int level);

 protected:
  void Start() override;

 private:
  LevelPagePort* Page() const;
};
