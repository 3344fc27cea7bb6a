#include "state/LoadingPage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/scenefile/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/StaticVAriables.h"

namespace {
// The engine reports a built scene as 0.9; the last tenth is the activation itself.
constexpr float kLoadedProgress = 0.9f;
// Long enough for the player to see the screen even when the next scene is small.
constexpr float kDelayBeforeLoad = 2.f;
}  // namespace

void LoadingPage::Start() {
  StaticVAriables::mCurrentScene = eSCENE_STATE::Loading;
  if (_goProgressBar) _goProgressBar->SetFillAmount(0);
  StartCoroutine(ChangeScenewithDelay(kDelayBeforeLoad));
}

kb::Routine LoadingPage::ChangeScenewithDelay(float Delay) {
  co_await kb::WaitForSeconds(Delay);
  _AsyncProcess = kb::SceneManager::LoadSceneAsync(StaticVAriables::_SceneToLoad);
  _AsyncProcess->allowSceneActivation = true;
}

void LoadingPage::Update() {
  if (_AsyncProcess) ShowProgress(_AsyncProcess->progress());
}

void LoadingPage::ShowProgress(float p) {
  // Once the scene is swapped in the engine reports 1; the bar and the label stop at full.
  float loaded = std::min(p / kLoadedProgress, 1.f);
  if (_goProgressBar) _goProgressBar->SetFillAmount(loaded);
  if (_goLoadingText)
    _goLoadingText->text = "Loading  " + std::to_string(static_cast<int>(std::floor(loaded * 100.f))) + "%";
}

KB_REGISTER_COMPONENT(LoadingPage) {
  r.Field("_goProgressBar", &LoadingPage::_goProgressBar).Field("_goLoadingText", &LoadingPage::_goLoadingText);
}
