#pragma once
// The game ships no sample files: its click, jingles and music are composed here and
// synthesised at start. Same samples on every run.

#include <vector>

#include "platform/audio/AudioClip.h"

namespace kb {

enum class ClipId {
  ButtonClick,
  LevelWin,
  LevelFail,
  MenuMusic,
  LoadingMusic,
  ShowroomMusic,
  LevelSelectionMusic,
  CityMusic,
  VillageMusic,
};

class ClipSynth {
 public:
  static constexpr double kMusicPeakDbfs = -12.0;
  static constexpr double kJinglePeakDbfs = -12.0;
  // A click heard dozens of times a minute sits a little below the music.
  static constexpr double kClickPeakDbfs = -15.0;

  static std::vector<ClipId> AllIds();
  static AudioClip Make(ClipId id);
  static std::vector<AudioClip> MakeAll();
};

}  // namespace kb
