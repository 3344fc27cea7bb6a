#pragma once
// The framework's enumerations. They belong to AdManager (AdManager::PageType and so on);
// they live in this base so that the configuration record can label its entries without
// including the manager.

#include <functional>

struct AdManagerTypes {
  enum class PageType {
    Menu = 0,
    LvlSelection = 1,
    Upgrade = 2,
    InGame = 3,
    LCPage = 4,
    LFPage = 5,
    Pause = 6,
    Settings = 7,
    Unused8 = 8,  // no page uses it, but the banner switches keep its position
    Loading = 9,
  };
  static constexpr int kPageTypeCount = 10;

  enum class Actiontype {
    Launch_Ad = 0,
    Menu_Play = 1,
    LvlSelection_Play = 2,
    Upgrade_Play = 3,
    Lvl_Win = 4,
    Lvl_Fail = 5,
    Pause_Home = 6,
    Pause_Click = 7,
    LC_Next = 8,
  };
  static constexpr int kActiontypeCount = 9;

  enum class RewardType { WelcomeGift = 0, Coins = 1, DoubleCoins = 2, Resume = 3, WatchVideoAgain = 4, Gift = 5 };

  enum class RewardDescType {
    WelcomeGift = 0,
    WatchVideo = 1,
    Sharing = 2,
    Rating = 3,
    Notification = 4,
    Gift = 5,
    Other = 6,
  };

  enum class e_publisher { Orvanta = 0, Kelpwise = 1, Dunmoor = 2, Fenlark = 3 };

  enum class GameCategory {
    Driving = 0,
    Simulation = 1,
    Action = 2,
    Racing = 3,
    Casual = 4,
    Tapping = 5,
    Match3 = 6,
    Other = 7,
  };

  // The only way a rewarded video pays: true once the reward was earned and the ad closed.
  using RewardVideoCallback = std::function<void(bool isRewarded)>;
};
