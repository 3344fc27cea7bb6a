#pragma once
// The game's music and effect sources, one per sound, and the music that fits the scene.
// Music operations restart their source and silence this manager's other music, so pages
// that switch tunes never play two at once; effects and jingles play over the music.

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"

namespace kb {
class AudioSource;
}

class SoundManager : public kb::Component {
 public:
  static inline kb::Slot<SoundManager> staticscript_soundMgr;

  kb::AudioSource* audio_menu = nullptr;
  kb::AudioSource* audio_btn = nullptr;
  kb::AudioSource* audio_selectionPage = nullptr;
  kb::AudioSource* audio_loading = nullptr;
  kb::AudioSource* audio_levelFail = nullptr;
  kb::AudioSource* audio_levelWin = nullptr;
  kb::AudioSource* audio_Forest = nullptr;
  kb::AudioSource* audio_City = nullptr;
  kb::AudioSource* audio_levelSelection = nullptr;

  void MenuMusic();
  // The music of the map being played: the forest tune in the village, the city's elsewhere.
  void InGameMusic();
  void LoadingPage();
  void ButtonSound();
  void SelectionPage();
  void LevelSelectionPage();
  void LevelWin();
  void LevelFail();

  // Whether the main menu's controller is running in this scene.
  static bool MainMenuRunning();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void PlayMusic(kb::AudioSource* music);
  static void PlayEffect(kb::AudioSource* effect);
};
