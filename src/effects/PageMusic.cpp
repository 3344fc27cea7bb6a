/*
 * Turns a tune name into the matching sound manager call, once, at Start. The comparison is exact,
 * so an empty or misspelt name plays nothing and logs an error.
 */
#include "effects/PageMusic.h"

#include "effects/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/scenefile/Registry.h"

void PageMusic::Start() {
  SoundManager* sound = SoundManager::staticscript_soundMgr.get();
  // Without a sound manager the page stays quiet, and a wrong name is not reported either.
  if (!sound) return;
  if (tune == "SelectionPage")
    sound->SelectionPage();
  else if (tune == "LevelSelectionPage")
    sound->LevelSelectionPage();
  else if (tune == "MenuMusic")
    sound->MenuMusic();
  else if (tune == "LoadingPage")
    sound->LoadingPage();
  else if (tune == "InGameMusic")
    sound->InGameMusic();
  else
    kb::Log::Error("PageMusic: \"", tune, "\" is no tune of the sound manager");
}

KB_REGISTER_COMPONENT(PageMusic) { r.Field("tune", &PageMusic::tune); }
