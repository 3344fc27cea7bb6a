#include "effects/SoundManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/scenefile/Registry.h"

namespace {
// The menu controller belongs to the menu pages; the music only needs to know that it runs.
// It is looked up by its registered name so this file does not depend on the menu's code.
constexpr const char* kMenuController = "MenuHAndler";
}  // namespace

void SoundManager::OnEnable() {
  if (!staticscript_soundMgr) staticscript_soundMgr = this;
}

// Any manager going away clears the slot: a page that disables its manager means "no sound
// manager now", and callers test the slot before using it.
void SoundManager::OnDisable() { staticscript_soundMgr = nullptr; }

bool SoundManager::MainMenuRunning() {
  const kb::ComponentType* type = kb::Registry::Get().Find(kMenuController);
  return type && kb::Engine::Get().FindInstance(type->type, true);
}

void SoundManager::Start() {
  if (MainMenuRunning()) {
    PlayMusic(audio_menu);
    return;
  }
  const std::string& scene = kb::SceneManager::GetActiveScene().name();
  if (scene == "City1")
    PlayMusic(audio_City);
  else if (scene == "Village1")
    PlayMusic(audio_Forest);
  else if (scene == "LoadingScene")
    PlayMusic(audio_loading);
}

void SoundManager::PlayMusic(kb::AudioSource* music) {
  if (!music) return;
  for (kb::AudioSource* other : {audio_menu, audio_selectionPage, audio_loading, audio_Forest, audio_City,
                                 audio_levelSelection})
    if (other && other != music) other->Stop();
  music->Play();
}

void SoundManager::PlayEffect(kb::AudioSource* effect) {
  if (effect) effect->Play();
}

void SoundManager::MenuMusic() { PlayMusic(audio_menu); }

void SoundManager::InGameMusic() {
  PlayMusic(kb::SceneManager::GetActiveScene().name() == "Village1" ? audio_Forest : audio_City);
}

void SoundManager::LoadingPage() { PlayMusic(audio_loading); }
void SoundManager::ButtonSound() { PlayEffect(audio_btn); }
void SoundManager::SelectionPage() { PlayMusic(audio_selectionPage); }
void SoundManager::LevelSelectionPage() { PlayMusic(audio_levelSelection); }
void SoundManager::LevelWin() { PlayEffect(audio_levelWin); }
void SoundManager::LevelFail() { PlayEffect(audio_levelFail); }

KB_REGISTER_COMPONENT(SoundManager) {
  r.Field("audio_menu", &SoundManager::audio_menu)
      .Field("audio_btn", &SoundManager::audio_btn)
      .Field("audio_selectionPage", &SoundManager::audio_selectionPage)
      .Field("audio_loading", &SoundManager::audio_loading)
      .Field("audio_levelFail", &SoundManager::audio_levelFail)
      .Field("audio_levelWin", &SoundManager::audio_levelWin)
      .Field("audio_Forest", &SoundManager::audio_Forest)
      .Field("audio_City", &SoundManager::audio_City)
      .Field("audio_levelSelection", &SoundManager::audio_levelSelection)
      .Operation("MenuMusic", &SoundManager::MenuMusic)
      .Operation("InGameMusic", &SoundManager::InGameMusic)
      .Operation("LoadingPage", &SoundManager::LoadingPage)
      .Operation("ButtonSound", &SoundManager::ButtonSound)
      .Operation("SelectionPage", &SoundManager::SelectionPage)
      .Operation("LevelSelectionPage", &SoundManager::LevelSelectionPage)
      .Operation("LevelWin", &SoundManager::LevelWin)
      .Operation("LevelFail", &SoundManager::LevelFail);
}
