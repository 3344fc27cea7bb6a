#pragma once
// A level card of the level page. Its button passes the card's level number.

#include "platform/core/Component.h"

class LevelSelectionHandler;

class LevelButtonhandler : public kb::Component {
 public:
  void OnButtonClick(int value);

 protected:
  void Start() override;

 private:
  LevelSelectionHandler* Page() const;
  static bool IsOpen(int level);
};
