#include "effects/MenuPopupAnimationEffect.h"

#include "platform/core/GameObject.h"
#include "platform/scenefile/Registry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "state/StaticVAriables.h"

namespace {
constexpr float kSettleDelay = 0.05f;
constexpr float kPanelFadeTime = 0.5f;
constexpr float kPartGrowTime = 0.65f;
// Parts overlap: each starts this long after the previous one.
constexpr float kPartStagger = 0.1f;
constexpr float kExitDelay = 0.1f;

void FadePanelIn(kb::Image* panel, float time) {
  kb::Tween::Value(panel->gameObject(), 0, 1, time, [panel](float a) { panel->color = kb::Color(1, 1, 1, a); });
}
}  // namespace

void MenuPopupAnimationEffect::OnEntryAnimation(eMENU_STATE Nextstats) { Restart(EntryRoutine(Nextstats)); }

void MenuPopupAnimationEffect::OnExitAnimation() { Restart(ExitRoutine()); }

// A page opened again while its exit still waits would otherwise be hidden under its new
// entry, which then never hands the menu state over.
void MenuPopupAnimationEffect::Restart(kb::Routine routine) {
  StopCoroutine(running_);
  running_ = StartCoroutine(std::move(routine));
}

kb::Routine MenuPopupAnimationEffect::EntryRoutine(eMENU_STATE Nextstats) {
  for (kb::GameObject* part : PouUpobjects) {
    kb::Tween::Cancel(part);
    part->transform().SetLocalScale(kb::Vector3::Zero());
  }
  if (go_BGpanel) go_BGpanel->color = kb::Color(1, 1, 1, 0);
  co_await kb::WaitForSeconds(kSettleDelay);

  transform().SetLocalPosition(kb::Vector3::Zero());
  if (go_BGpanel) FadePanelIn(go_BGpanel, kPanelFadeTime);
  for (kb::GameObject* part : PouUpobjects) {
    kb::Tween::Scale(part, kb::Vector3::One(), kPartGrowTime).SetEase(kb::Ease::Spring);
    co_await kb::WaitForSeconds(kPartStagger);
  }
  StaticVAriables::mMenuState = Nextstats;
}

kb::Routine MenuPopupAnimationEffect::ExitRoutine() {
  co_await kb::WaitForSeconds(kExitDelay);
  gameObject()->SetActive(false);
}

// The entry takes a state, so pages start it from code; a button may close the page.
KB_REGISTER_COMPONENT(MenuPopupAnimationEffect) {
  r.Field("go_BGpanel", &MenuPopupAnimationEffect::go_BGpanel)
      .Field("PouUpobjects", &MenuPopupAnimationEffect::PouUpobjects)
      .Operation("OnExitAnimation", &MenuPopupAnimationEffect::OnExitAnimation);
}
