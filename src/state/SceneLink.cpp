/*
 * Changes scene directly by build position or name, or first stores the name in the session state
 * and opens the loading screen, which reads it after its delay.
 */
#include "state/SceneLink.h"

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/scenefile/Registry.h"
#include "state/StaticVAriables.h"

void SceneLink::Start() {
  if (loadBuildPositionAtStart < 0) return;
  // Positions count from 0, so in a build of three scenes 2 is the last one accepted and 3 is
  // logged and ignored.
  if (loadBuildPositionAtStart >= kb::SceneManager::sceneCountInBuildSettings()) {
    kb::Log::Error("SceneLink: build position ", loadBuildPositionAtStart, " is not in the build list");
    return;
  }
  kb::SceneManager::LoadScene(loadBuildPositionAtStart);
}

void SceneLink::LoadScene(std::string sceneName) { kb::SceneManager::LoadScene(sceneName); }

void SceneLink::LoadThroughLoadingScreen(std::string sceneName) {
  StaticVAriables::_SceneToLoad = std::move(sceneName);
  kb::SceneManager::LoadScene("LoadingScene");
}

KB_REGISTER_COMPONENT(SceneLink) {
  r.Field("loadBuildPositionAtStart", &SceneLink::loadBuildPositionAtStart)
      .Operation("LoadScene", &SceneLink::LoadScene)
      .Operation("LoadThroughLoadingScreen", &SceneLink::LoadThroughLoadingScreen);
}
