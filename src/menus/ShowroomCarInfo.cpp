/*
 * Fills the showroom card from five parallel lists that share one car index. Show looks each list
 * up separately, so a list that is too short blanks only its own bar or the name, and a widget
 * left unset is skipped.
 */
#include "menus/ShowroomCarInfo.h"

#include "platform/scenefile/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// Gives `none` for an index outside the list: with three entries, 2 gives the last one, while 3
// and -1 both give `none`.
template <class T>
T Entry(const std::vector<T>& list, int i, T none) {
  return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : none;
}

void Fill(kb::Image* bar, float amount) {
  if (bar) bar->SetFillAmount(amount);
}

}  // namespace

void ShowroomCarInfo::Show(int i) {
  if (nameText) nameText->text = Entry(titles, i, std::string());
  Fill(speedBar, Entry(speed, i, 0.f));
  Fill(accelerationBar, Entry(acceleration, i, 0.f));
  Fill(handlingBar, Entry(handling, i, 0.f));
  Fill(brakingBar, Entry(braking, i, 0.f));
}

KB_REGISTER_COMPONENT(ShowroomCarInfo) {
  r.Field("titles", &ShowroomCarInfo::titles)
      .Field("speed", &ShowroomCarInfo::speed)
      .Field("acceleration", &ShowroomCarInfo::acceleration)
      .Field("handling", &ShowroomCarInfo::handling)
      .Field("braking", &ShowroomCarInfo::braking)
      .Field("nameText", &ShowroomCarInfo::nameText)
      .Field("speedBar", &ShowroomCarInfo::speedBar)
      .Field("accelerationBar", &ShowroomCarInfo::accelerationBar)
      .Field("handlingBar", &ShowroomCarInfo::handlingBar)
      .Field("brakingBar", &ShowroomCarInfo::brakingBar);
}
