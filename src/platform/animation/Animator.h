#pragma once
// An animator stand-in: bool, int and trigger parameters and named states, so the game can
// set what its figures would animate; it keeps the values and the state last played.

#include <map>
#include <string>

#include "platform/core/Component.h"

namespace kb {

class Animator : public Component {
 public:
  std::string state;  // the state last played ("" at start)

  void Play(const std::string& stateName) { state = stateName; }
  void SetBool(const std::string& name, bool value) { bools_[name] = value; }
  void SetInteger(const std::string& name, int value) { ints_[name] = value; }
  void SetTrigger(const std::string& name) { ++triggers_[name]; }
  void ResetTrigger(const std::string& name) { triggers_.erase(name); }
  bool GetBool(const std::string& name) const;
  int GetInteger(const std::string& name) const;
  // How many times the trigger was set and not reset.
  int TriggerCount(const std::string& name) const;

 private:
  std::map<std::string, bool> bools_;
  std::map<std::string, int> ints_;
  std::map<std::string, int> triggers_;
};

}  // namespace kb
