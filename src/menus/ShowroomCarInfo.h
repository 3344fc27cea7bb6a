#pragma once
// The showroom's card of the car on display: its name and four bars (top speed, pull,
// steering lock, brakes), each a share of the garage's best, all authored per car.

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace kb {
class Image;
class Text;
}  // namespace kb

class ShowroomCarInfo : public kb::Component {
 public:
  std::vector<std::string> titles;
  std::vector<float> speed;
  std::vector<float> acceleration;
  std::vector<float> handling;
  std::vector<float> braking;
  kb::Text* nameText = nullptr;
  kb::Image* speedBar = nullptr;
  kb::Image* accelerationBar = nullptr;
  kb::Image* handlingBar = nullptr;
  kb::Image* brakingBar = nullptr;

  // Shows car i; a car the lists do not cover shows an empty card.
  void Show(int i);
};
