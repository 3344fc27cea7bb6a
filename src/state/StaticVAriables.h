#pragma once
// The session state: what one scene hands to the next and the state machines that several
// components poll. Process-wide, never stored; it starts from the values below at launch.

#include <string>

#include "state/GameEnums.h"

class StaticVAriables {
 public:
  static inline eGAME_STATE mGameState = eGAME_STATE::None;
  static inline eMENU_STATE mMenuState = eMENU_STATE::None;
  static inline eSCENE_STATE mCurrentScene = eSCENE_STATE::GamePlay;
  static inline eCAMARA_TYPE mCamaraState = eCAMARA_TYPE::ThirdPerson;
  static inline eLEVEL_TYPE mLevelstate = eLEVEL_TYPE::None;
  static inline int _iCurrentLevel = 1;
  static inline int _icurrentCar = 1;
  static inline int _iCurrentWorld = 1;
  static inline int _iStarNo = 0;
  // The loading screen's target before any page chose one. Its case differs from the
  // menu's scene name; it is the launch value and no flow reaches the loading screen
  // without setting it first.
  static inline std::string _SceneToLoad = "Menuscene";
  static inline float _FbuttonClickDelay = 0;
  static inline bool sv_bsound = true;

  // Back to the launch values, so each test starts from a fresh process's state.
  static void ResetToDefaults();
};
