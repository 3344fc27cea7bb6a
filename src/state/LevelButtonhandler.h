#pragma once
// A level card of the level page. Its button passes the card's level number.

#include "platform/core/Component.h"

class LevelPagePort;

class LevelButtonhandler : public kb::Component {
 public:
  void OnButtonClick(int value);

 protected:
  void Start() override;

 private:
  LevelPagePort* Page() const;
  static bool IsOpen(int level);
};
