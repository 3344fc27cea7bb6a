#pragma once
// Moves the scene flow on from a button or at a scene's first frame: straight to a scene, or
// through the loading screen. The stand-in pages of the build use it until their real
// controllers arrive, so the whole chain of scenes can be walked today.

#include <string>

#include "platform/core/Component.h"

class SceneLink : public kb::Component {
 public:
  // A build position to load at the first frame; -1 = none (the boot scene uses 1).
  int loadBuildPositionAtStart = -1;

  void LoadScene(std::string sceneName);
  // Hands the name to the loading screen and opens it, as every heavy scene change does.
  void LoadThroughLoadingScreen(std::string sceneName);

 protected:
  void Start() override;
};
