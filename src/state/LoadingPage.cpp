#include "state/LoadingPage.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/scenefile/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/StaticVAriables.h"

namespace {
// The engine reports a built scene as 0.9; the last tenth is the activation itself.
constexpr float kLoadedProgress = 0.9f;
// Long enough for the player to see the screen even when the next scene is small.
constexpr float kDelayBeforeLoad = 2.f;

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

// The session state starts out naming "Menuscene" while the build holds "MenuScene", so a
// loading screen opened before any page chose a scene would otherwise never leave. A name
// the build holds exactly is taken as it is; one that matches only ignoring case is taken
// with a note; anything else is left for the scene loader to refuse.
std::string SceneOfTheBuild(const std::string& wanted) {
  const int count = kb::SceneManager::sceneCountInBuildSettings();
  for (int i = 0; i < count; ++i)
    if (kb::SceneManager::NameOfBuildIndex(i) == wanted) return wanted;
  for (int i = 0; i < count; ++i) {
    std::string name = kb::SceneManager::NameOfBuildIndex(i);
    if (!SameIgnoringCase(name, wanted)) continue;
    kb::Log::Info("loading \"", name, "\" for \"", wanted, "\", which the build does not hold as written");
    return name;
  }
  return wanted;
}
}  // namespace

void LoadingPage::Start() {
  StaticVAriables::mCurrentScene = eSCENE_STATE::Loading;
  if (_goProgressBar) _goProgressBar->SetFillAmount(0);
  StartCoroutine(ChangeScenewithDelay(kDelayBeforeLoad));
}

kb::Routine LoadingPage::ChangeScenewithDelay(float Delay) {
  co_await kb::WaitForSeconds(Delay);
  _AsyncProcess = kb::SceneManager::LoadSceneAsync(SceneOfTheBuild(StaticVAriables::_SceneToLoad));
  _AsyncProcess->allowSceneActivation = true;
}

void LoadingPage::Update() {
  if (_AsyncProcess) ShowProgress(_AsyncProcess->progress());
}

void LoadingPage::ShowProgress(float p) {
  // Once the scene is swapped in the engine reports 1; the bar and the label stop at full.
  float loaded = std::clamp(p / kLoadedProgress, 0.f, 1.f);
  if (_goProgressBar) _goProgressBar->SetFillAmount(loaded);
  if (_goLoadingText) _goLoadingText->text = "Loading  " + std::to_string(WholePercent(loaded)) + "%";
}

int LoadingPage::WholePercent(float loaded) {
  // A quarter of the way through 0.9 is 0.675, which float division turns into 74.99999...;
  // the slack keeps exact steps on their whole number without lifting a real 74.9 to 75.
  constexpr double kRoundingSlack = 1e-4;
  return static_cast<int>(std::floor(static_cast<double>(loaded) * 100.0 + kRoundingSlack));
}

KB_REGISTER_COMPONENT(LoadingPage) {
  r.Field("_goProgressBar", &LoadingPage::_goProgressBar).Field("_goLoadingText", &LoadingPage::_goLoadingText);
}
