/*
 * Puts the shared session fields back to their launch values and publishes those fields by name in
 * the registry. Registration hands over the address of each static field, so a value written
 * through a registered name is the one the components read next.
 */
#include "state/StaticVAriables.h"

#include "platform/scenefile/Registry.h"

// These values repeat the initialisers in the header by hand. A default changed in only one of the
// two places makes a reset session differ from a freshly launched one.
void StaticVAriables::ResetToDefaults() {
  mGameState = eGAME_STATE::None;
  mMenuState = eMENU_STATE::None;
  mCurrentScene = eSCENE_STATE::GamePlay;
  mCamaraState = eCAMARA_TYPE::ThirdPerson;
  mLevelstate = eLEVEL_TYPE::None;
  _iCurrentLevel = 1;
  _icurrentCar = 1;
  _iCurrentWorld = 1;
  _iStarNo = 0;
  _SceneToLoad = "Menuscene";
  _FbuttonClickDelay = 0;
  sv_bsound = true;
}

// Scenario scripts read and set the session state by these names.
KB_REGISTER_STATICS(StaticVAriables) {
  constexpr const char* owner = "StaticVAriables";
  kb::RegisterStaticField(owner, "mGameState", &StaticVAriables::mGameState);
  kb::RegisterStaticField(owner, "mMenuState", &StaticVAriables::mMenuState);
  kb::RegisterStaticField(owner, "mCurrentScene", &StaticVAriables::mCurrentScene);
  kb::RegisterStaticField(owner, "mCamaraState", &StaticVAriables::mCamaraState);
  kb::RegisterStaticField(owner, "mLevelstate", &StaticVAriables::mLevelstate);
  kb::RegisterStaticField(owner, "_iCurrentLevel", &StaticVAriables::_iCurrentLevel);
  kb::RegisterStaticField(owner, "_icurrentCar", &StaticVAriables::_icurrentCar);
  kb::RegisterStaticField(owner, "_iCurrentWorld", &StaticVAriables::_iCurrentWorld);
  kb::RegisterStaticField(owner, "_iStarNo", &StaticVAriables::_iStarNo);
  kb::RegisterStaticField(owner, "_SceneToLoad", &StaticVAriables::_SceneToLoad);
  kb::RegisterStaticField(owner, "_FbuttonClickDelay", &StaticVAriables::_FbuttonClickDelay);
  kb::RegisterStaticField(owner, "sv_bsound", &StaticVAriables::sv_bsound);
}
