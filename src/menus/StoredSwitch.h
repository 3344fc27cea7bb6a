#pragma once
// An on/off choice of the settings page kept in the stored settings as 1 or 0 (pause when the
// window loses focus, for one); the game reads the key where it needs it. Its label names the
// state the choice is in.

#include <string>

#include "platform/core/Component.h"

namespace kb {
class Text;
}

class StoredSwitch : public kb::Component {
 public:
  std::string key;
  bool defaultOn = true;  // what a missing key means
  kb::Text* label = nullptr;
  std::string onText = "ON";
  std::string offText = "OFF";

  void Toggle();
  bool on() const;

 protected:
  void OnEnable() override;

 private:
  void Show();
};
