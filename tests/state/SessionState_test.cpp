/*
 * Checks the game's shared session state as the registry exposes it: by field name, with values as
 * text. One helper snapshots the registered fields into a map and the other writes one field from
 * text, so a test can set a value by name and then compare it both as text and through the typed
 * static. The state is static and outlives a test, so the fixture resets it after each one.
 * Separate tables pin the numbers of selected enumerators and the texts of the key constants.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/scenefile/Registry.h"
#include "platform/scenefile/TextFieldReader.h"
#include "state/GameEnums.h"
#include "state/StaticVAriables.h"

namespace {

// Scene files and scripts name the session state through the registry, so these tests read
// it that way too: a field registered under a wrong name or type shows up here.
std::map<std::string, std::string> SessionStateByName() {
  std::map<std::string, std::string> out;
  // The map is keyed by name, so if two fields were registered under one name, the later one would
  // replace the earlier and only one entry would show.
  for (const kb::StaticField* f : kb::Registry::Get().StaticsOf("StaticVAriables")) out[f->name] = f->text();
  return out;
}

// Returns false both for a name the registry does not know and for a value the field's reader
// refuses, so a caller cannot tell the two apart.
bool SetByName(const std::string& field, const std::string& value) {
  const kb::StaticField* f = kb::Registry::Get().FindStatic("StaticVAriables", field);
  if (!f) return false;
  kb::TextFieldReader reader(value);
  return f->read(reader);
}

class SessionStateTest : public ::testing::Test {
 protected:
  // Runs even when an ASSERT has ended the test early, so values left by a half-finished test do
  // not reach the next one.
  void TearDown() override { StaticVAriables::ResetToDefaults(); }
};

TEST_F(SessionStateTest, EveryFieldStartsFromItsLaunchValue) {
  // An enumeration, a string and a bool are moved off their launch values first; otherwise the
  // comparison below could pass even if the reset did nothing.
  StaticVAriables::mGameState = eGAME_STATE::Pause;
  StaticVAriables::_SceneToLoad = "City1";
  StaticVAriables::sv_bsound = false;
  StaticVAriables::ResetToDefaults();
  const std::map<std::string, std::string> expected = {
      {"mGameState", "None"},        {"mMenuState", "None"},       {"mCurrentScene", "GamePlay"},
      {"mCamaraState", "ThirdPerson"}, {"mLevelstate", "None"},    {"_iCurrentLevel", "1"},
      {"_icurrentCar", "1"},         {"_iCurrentWorld", "1"},      {"_iStarNo", "0"},
      {"_SceneToLoad", "Menuscene"}, {"_FbuttonClickDelay", "0"},  {"sv_bsound", "true"},
  };
  // Whole maps are compared, so a field that is missing, renamed or newly registered fails here
  // just as a wrong value does. A new session field therefore needs a row above.
  EXPECT_EQ(SessionStateByName(), expected);
}

// The numbers are written out because they cannot be inferred from the order of the rows: in
// eGAME_STATE, for example, Pause is 7 and Tutorial is 16. Inserting or reordering enumerators so
// that a listed one shifts fails here.
TEST_F(SessionStateTest, EnumerationsKeepTheirFixedNumbers) {
  struct Case {
    int actual, expected;
    // Shown on failure. A prefix tells apart enumerators that share a name, such as CarSelection,
    // which is 6 in eMENU_STATE but 2 in eSCENE_STATE.
    const char* name;
  } cases[] = {
      {int(eGAME_STATE::None), 0, "GAME None"},           {int(eGAME_STATE::Instruction), 1, "Instruction"},
      {int(eGAME_STATE::GamePlay), 4, "GamePlay"},        {int(eGAME_STATE::LevelFailed), 5, "LevelFailed"},
      {int(eGAME_STATE::LevelComplete), 6, "LevelComplete"}, {int(eGAME_STATE::Pause), 7, "Pause"},
      {int(eGAME_STATE::Tutorial), 16, "Tutorial"},
      {int(eMENU_STATE::None), 0, "MENU None"},           {int(eMENU_STATE::Menu), 1, "Menu"},
      {int(eMENU_STATE::Settings), 2, "Settings"},        {int(eMENU_STATE::LevelSelection), 5, "LevelSelection"},
      {int(eMENU_STATE::CarSelection), 6, "MENU CarSelection"},
      {int(eSCENE_STATE::None), 0, "SCENE None"},         {int(eSCENE_STATE::Menu), 1, "SCENE Menu"},
      {int(eSCENE_STATE::CarSelection), 2, "SCENE CarSelection"}, {int(eSCENE_STATE::GamePlay), 3, "SCENE GamePlay"},
      {int(eSCENE_STATE::Loading), 4, "Loading"},
      {int(eLEVEL_TYPE::None), 0, "LEVEL None"},          {int(eLEVEL_TYPE::Parking), 1, "LEVEL Parking"},
      {int(eLEVEL_TYPE::Score), 2, "Score"},              {int(eLEVEL_TYPE::Time_Based), 3, "Time_Based"},
      {int(eLEVEL_TYPE::Target_Based), 4, "Target_Based"}, {int(eLEVEL_TYPE::Tailing), 5, "Tailing"},
      {int(eLEVEL_TYPE::CheckPoint), 6, "CheckPoint"},
      {int(eCAMARA_TYPE::None), 0, "CAMARA None"},        {int(eCAMARA_TYPE::ThirdPerson), 1, "ThirdPerson"},
      {int(eCAMARA_TYPE::Cockpit), 2, "Cockpit"},         {int(eCAMARA_TYPE::TopViewCamera), 3, "TopViewCamera"},
      {int(eCAMARA_TYPE::FreeHand), 4, "FreeHand"},       {int(eCAMARA_TYPE::Parking), 5, "CAMARA Parking"},
      {int(eCAMARA_TYPE::Reverse), 6, "Reverse"},
      {int(ePLAYER_STATE::Crashed), 3, "Crashed"},        {int(eTYPES_OF_TARGETS::None), 3, "TARGETS None"},
      {int(eCONTROL_TYPE::TouchButton), 1, "TouchButton"}, {int(eCAR_MODELS::Car05), 4, "Car05"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST_F(SessionStateTest, StateFieldsTakeEnumerationNamesAndShowThem) {
  struct Case {
    const char* field;
    const char* value;
  } cases[] = {{"mGameState", "Tutorial"},     {"mMenuState", "LevelSelection"}, {"mCurrentScene", "Loading"},
               {"mCamaraState", "TopViewCamera"}, {"mLevelstate", "CheckPoint"}, {"_SceneToLoad", "Village1"},
               {"_iCurrentLevel", "27"},      {"sv_bsound", "false"}};
  for (const Case& c : cases) {
    // ASSERT rather than EXPECT: a refused write ends the test, since the comparisons after it
    // rely on the value having been stored.
    ASSERT_TRUE(SetByName(c.field, c.value)) << c.field;
    // The snapshot is taken afresh after each write. A missing name would yield an empty string
    // from the map and so fail the comparison.
    EXPECT_EQ(SessionStateByName()[c.field], c.value) << c.field;
  }
  // Reading the statics directly shows that the write by name reached the variables the game code
  // uses, which matching text alone would not prove.
  EXPECT_EQ(StaticVAriables::mGameState, eGAME_STATE::Tutorial);
  EXPECT_EQ(StaticVAriables::mLevelstate, eLEVEL_TYPE::CheckPoint);
  EXPECT_FALSE(SetByName("mGameState", "Driving")) << "a name of another enumeration";
  // Relies on the first row of the table having left mGameState at Tutorial.
  EXPECT_EQ(StaticVAriables::mGameState, eGAME_STATE::Tutorial) << "a refused value changes nothing";
}

// Plain TEST, without the fixture, because these constants are not part of the session state and
// need no reset.
TEST(GameEnumsTest, KeyConstantsHoldTheStoredKeyTexts) {
  // The constant's name is no guide to its text: TotalCoinsEarned holds "TotalCoins", and the
  // names ending in Prefs hold a text without that ending. Renaming a constant is harmless here,
  // but changing its text fails.
  const std::pair<const std::string&, const char*> cases[] = {
      {GameEnums::vehicleBought, "vehicleBought"},
      {GameEnums::TotalCoinsEarned, "TotalCoins"},
      {GameEnums::ShareToUnlock, "ShareToUnlock"},
      {GameEnums::ShareToUnlock_2ndCarPrefs, "ShareToUnlock_2ndCar"},
      {GameEnums::ShareToUnlock_4thCarPrefs, "ShareToUnlock_4thCar"},
      {GameEnums::WatchVideo_3Prefs, "WatchVideo_3"},
      {GameEnums::WatchVideo_5Prefs, "WatchVideo_5"},
      {GameEnums::WatchVideo_7Prefs, "WatchVideo_7"},
      {GameEnums::WatchVideo_9Prefs, "WatchVideo_9"},
      {GameEnums::WatchVideo_13Prefs, "WatchVideo_13"},
      {GameEnums::Watch3VideosCount, "Watch3VideosCount"},
      {GameEnums::Watch5VideosCount, "Watch5VideosCount"},
      {GameEnums::Watch7VideosCount, "Watch7VideosCount"},
      {GameEnums::Watch9VideosCount, "Watch9VideosCount"},
      {GameEnums::Watch13VideosCount, "Watch13VideosCount"},
  };
  for (auto& [constant, text] : cases) EXPECT_EQ(constant, text);
}

}  // namespace
