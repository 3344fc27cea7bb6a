#pragma once
// The game's shared vocabulary: the state machines every page and the HUD consult, and the
// stored-settings keys of the car and coin progress. The numbers are fixed because scene
// files and scenario scripts may name them either way.

#include <string>


enum class eGAME_STATE {
  None = 0,
  Instruction = 1,
  GamePlay = 4,
  LevelFailed = 5,
  LevelComplete = 6,
  Pause = 7,
  Tutorial = 16,
};

enum class eMENU_STATE {
  None = 0,
  Menu = 1,
  Settings = 2,
  LevelSelection = 5,
  CarSelection = 6,
};

enum class eSCENE_STATE {
  None = 0,
  Menu = 1,
  CarSelection = 2,
  GamePlay = 3,
  Loading = 4,
};

enum class eLEVEL_TYPE {
  None = 0,
  Parking = 1,
  Score = 2,
  Time_Based = 3,
  Target_Based = 4,
  Tailing = 5,
  CheckPoint = 6,
};

enum class eCAMARA_TYPE {
  None = 0,
  ThirdPerson = 1,
  Cockpit = 2,
  TopViewCamera = 3,
  FreeHand = 4,
  Parking = 5,
  Reverse = 6,
};

// Kept for the layouts and tools that name them; no flow depends on them.
enum class ePLAYER_STATE { None = 0, Driving = 1, Gethit = 2, Crashed = 3 };
enum class eTYPES_OF_TARGETS { ParkingSlot = 0, CheckPoints = 1, Characters = 2, None = 3 };
enum class eCONTROL_TYPE { SteeringWheel = 0, TouchButton = 1 };
enum class eCAR_MODELS { Car01 = 0, Car02 = 1, Car03 = 2, Car04 = 3, Car05 = 4 };

// Key texts shared by the showroom, the menu and the HUD; one place so no page misspells one.
class GameEnums {
 public:
  static inline const std::string vehicleBought = "vehicleBought";
  static inline const std::string TotalCoinsEarned = "TotalCoins";
  static inline const std::string ShareToUnlock = "ShareToUnlock";
  static inline const std::string ShareToUnlock_2ndCarPrefs = "ShareToUnlock_2ndCar";
  static inline const std::string ShareToUnlock_4thCarPrefs = "ShareToUnlock_4thCar";
  static inline const std::string WatchVideo_3Prefs = "WatchVideo_3";
  static inline const std::string WatchVideo_5Prefs = "WatchVideo_5";
  static inline const std::string WatchVideo_7Prefs = "WatchVideo_7";
  static inline const std::string WatchVideo_9Prefs = "WatchVideo_9";
  static inline const std::string WatchVideo_13Prefs = "WatchVideo_13";
  static inline const std::string Watch3VideosCount = "Watch3VideosCount";
  static inline const std::string Watch5VideosCount = "Watch5VideosCount";
  static inline const std::string Watch7VideosCount = "Watch7VideosCount";
  static inline const std::string Watch9VideosCount = "Watch9VideosCount";
  static inline const std::string Watch13VideosCount = "Watch13VideosCount";
};
