#include "effects/PopUpAnimationEffects.h"

#include "platform/core/GameObject.h"
#include "platform/scenefile/Registry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "state/StaticVAriables.h"

namespace {
constexpr float kSettleDelay = 0.1f;
constexpr float kPanelFadeTime = 0.1f;
constexpr float kBeforeParts = 0.15f;
constexpr float kPartGrowTime = 0.05f;
constexpr float kPartStagger = 0.035f;
constexpr float kAfterParts = 0.05f;
constexpr float kExitDelay = 0.3f;
}  // namespace

void PopUpAnimationEffects::OnEntryAnimation(eGAME_STATE nextstat) { Restart(EntryRoutine(nextstat)); }

void PopUpAnimationEffects::OnExitAnimation() { Restart(ExitRoutine()); }

// A popup reopened while its exit still waits would otherwise be hidden under its new entry,
// which then never hands the state over: the game stays in None for good.
void PopUpAnimationEffects::Restart(kb::Routine routine) {
  StopCoroutine(running_);
  running_ = StartCoroutine(std::move(routine));
}

kb::Routine PopUpAnimationEffects::EntryRoutine(eGAME_STATE nextstat) {
  kb::Tween::Cancel(gameObject());
  for (kb::GameObject* part : PopUpObjects) {
    kb::Tween::Cancel(part);
    part->transform().SetLocalScale(kb::Vector3::Zero());
  }
  if (BG_panel) BG_panel->color = kb::Color(1, 1, 1, 0);
  co_await kb::WaitForSeconds(kSettleDelay);

  if (BG_panel) {
    kb::Image* panel = BG_panel;
    kb::Tween::Value(panel->gameObject(), 0, 1, kPanelFadeTime, [panel](float a) { panel->color = kb::Color(1, 1, 1, a); });
  }
  co_await kb::WaitForSeconds(kBeforeParts);

  for (kb::GameObject* part : PopUpObjects) {
    kb::Tween::Scale(part, kb::Vector3::One(), kPartGrowTime).SetEase(kb::Ease::Spring);
    co_await kb::WaitForSeconds(kPartStagger);
  }
  co_await kb::WaitForSeconds(kAfterParts);
  StaticVAriables::mGameState = nextstat;
}

kb::Routine PopUpAnimationEffects::ExitRoutine() {
  co_await kb::WaitForSeconds(kExitDelay);
  gameObject()->SetActive(false);
}

// The entry takes a state, so pages start it from code; a button may close the page.
KB_REGISTER_COMPONENT(PopUpAnimationEffects) {
  r.Field("PopUpObjects", &PopUpAnimationEffects::PopUpObjects)
      .Field("BG_panel", &PopUpAnimationEffects::BG_panel)
      .Operation("OnExitAnimation", &PopUpAnimationEffects::OnExitAnimation);
}
