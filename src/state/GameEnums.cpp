/*
 * Makes the enums and the key texts of GameEnums.h reachable by name through the registry. The
 * first block pairs each enum's names with numbers, the second ties field names to the strings
 * themselves. Both lists are written by hand, so a value or key added to the header stays unknown
 * to the registry until it is added here too.
 */
#include "state/GameEnums.h"

#include "platform/scenefile/Registry.h"

// Registered by name so scene files and scenario checks can write "GamePlay" rather than 4.
KB_REGISTER_STATICS(GameEnums) {
  // The numbers repeat those of the header and must change with them, or a name would resolve to
  // another state. They have gaps, such as 2 and 3 here, so they cannot be counted off from the
  // order.
  kb::RegisterEnum<eGAME_STATE>("eGAME_STATE", {{"None", 0},
                                                {"Instruction", 1},
                                                {"GamePlay", 4},
                                                {"LevelFailed", 5},
                                                {"LevelComplete", 6},
                                                {"Pause", 7},
                                                {"Tutorial", 16}});
  kb::RegisterEnum<eMENU_STATE>(
      "eMENU_STATE", {{"None", 0}, {"Menu", 1}, {"Settings", 2}, {"LevelSelection", 5}, {"CarSelection", 6}});
  // The same name may carry another number in another enum: CarSelection is 2 here but 6 in
  // eMENU_STATE, so a number means nothing without its enum.
  kb::RegisterEnum<eSCENE_STATE>(
      "eSCENE_STATE", {{"None", 0}, {"Menu", 1}, {"CarSelection", 2}, {"GamePlay", 3}, {"Loading", 4}});
  kb::RegisterEnum<eLEVEL_TYPE>("eLEVEL_TYPE", {{"None", 0},
                                                {"Parking", 1},
                                                {"Score", 2},
                                                {"Time_Based", 3},
                                                {"Target_Based", 4},
                                                {"Tailing", 5},
                                                {"CheckPoint", 6}});
  // The spelling matches the enum type, and lookups by name have to use it as it stands.
  kb::RegisterEnum<eCAMARA_TYPE>("eCAMARA_TYPE", {{"None", 0},
                                                  {"ThirdPerson", 1},
                                                  {"Cockpit", 2},
                                                  {"TopViewCamera", 3},
                                                  {"FreeHand", 4},
                                                  {"Parking", 5},
                                                  {"Reverse", 6}});
  kb::RegisterEnum<ePLAYER_STATE>("ePLAYER_STATE", {{"None", 0}, {"Driving", 1}, {"Gethit", 2}, {"Crashed", 3}});
  // None is 3 here, not 0, so a zeroed value means ParkingSlot.
  kb::RegisterEnum<eTYPES_OF_TARGETS>("eTYPES_OF_TARGETS",
                                      {{"ParkingSlot", 0}, {"CheckPoints", 1}, {"Characters", 2}, {"None", 3}});
  kb::RegisterEnum<eCONTROL_TYPE>("eCONTROL_TYPE", {{"SteeringWheel", 0}, {"TouchButton", 1}});
  // Each number is one below the number in the name: Car01 is 0 and Car05 is 4.
  kb::RegisterEnum<eCAR_MODELS>("eCAR_MODELS",
                                {{"Car01", 0}, {"Car02", 1}, {"Car03", 2}, {"Car04", 3}, {"Car05", 4}});
}

// The key texts, readable by their field names as the other constants are.
KB_REGISTER_STATICS(GameEnumsKeys) {
  constexpr const char* owner = "GameEnums";
  kb::RegisterStaticField(owner, "vehicleBought", &GameEnums::vehicleBought);
  // Field name and key text differ here: the field is TotalCoinsEarned, the stored key
  // "TotalCoins".
  kb::RegisterStaticField(owner, "TotalCoinsEarned", &GameEnums::TotalCoinsEarned);
  kb::RegisterStaticField(owner, "ShareToUnlock", &GameEnums::ShareToUnlock);
  // For the fields ending in Prefs, the key text is the name without that ending, as in
  // "ShareToUnlock_2ndCar".
  kb::RegisterStaticField(owner, "ShareToUnlock_2ndCarPrefs", &GameEnums::ShareToUnlock_2ndCarPrefs);
  kb::RegisterStaticField(owner, "ShareToUnlock_4thCarPrefs", &GameEnums::ShareToUnlock_4thCarPrefs);
  kb::RegisterStaticField(owner, "WatchVideo_3Prefs", &GameEnums::WatchVideo_3Prefs);
  kb::RegisterStaticField(owner, "WatchVideo_5Prefs", &GameEnums::WatchVideo_5Prefs);
  kb::RegisterStaticField(owner, "WatchVideo_7Prefs", &GameEnums::WatchVideo_7Prefs);
  kb::RegisterStaticField(owner, "WatchVideo_9Prefs", &GameEnums::WatchVideo_9Prefs);
  kb::RegisterStaticField(owner, "WatchVideo_13Prefs", &GameEnums::WatchVideo_13Prefs);
  kb::RegisterStaticField(owner, "Watch3VideosCount", &GameEnums::Watch3VideosCount);
  kb::RegisterStaticField(owner, "Watch5VideosCount", &GameEnums::Watch5VideosCount);
  kb::RegisterStaticField(owner, "Watch7VideosCount", &GameEnums::Watch7VideosCount);
  kb::RegisterStaticField(owner, "Watch9VideosCount", &GameEnums::Watch9VideosCount);
  kb::RegisterStaticField(owner, "Watch13VideosCount", &GameEnums::Watch13VideosCount);
}
