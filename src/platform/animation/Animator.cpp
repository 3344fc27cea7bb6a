#include "platform/animation/Animator.h"

#include "platform/scenefile/Registry.h"

namespace kb {

bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

int Animator::GetInteger(const std::string& name) const {
  auto it = ints_.find(name);
  return it != ints_.end() ? it->second : 0;
}

int Animator::TriggerCount(const std::string& name) const {
  auto it = triggers_.find(name);
  return it != triggers_.end() ? it->second : 0;
}

KB_REGISTER_COMPONENT(Animator) {
  r.Field("state", &Animator::state)
      .Operation("Play", &Animator::Play)
      .Operation("SetTrigger", &Animator::SetTrigger)
      .Operation("ResetTrigger", &Animator::ResetTrigger);
}

}  // namespace kb
