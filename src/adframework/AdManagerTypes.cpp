/*
 * Registers the spelled names of the framework's enumerations with the scene-file registry. Each
 * table is a static object, so its constructor does the registering during static initialisation
 * and no function has to be called. The tables are written out by hand, so a value added or
 * renumbered in the header has to be changed here too.
 */
#include "adframework/AdManagerTypes.h"

#include "platform/scenefile/Registry.h"

using T = AdManagerTypes;

// Scene files and scenario scripts name these values; the numbers stay what is stored.
static const kb::RegisterEnum<T::PageType> kPageTypeNames(
    "PageType", {{"Menu", 0}, {"LvlSelection", 1}, {"Upgrade", 2}, {"InGame", 3}, {"LCPage", 4}, {"LFPage", 5},
                 {"Pause", 6}, {"Settings", 7}, {"Unused8", 8}, {"Loading", 9}});
// The numbers double as positions in the action switches of Ad_Configs: Lvl_Win is entry 4 there.
static const kb::RegisterEnum<T::Actiontype> kActiontypeNames(
    "Actiontype", {{"Launch_Ad", 0}, {"Menu_Play", 1}, {"LvlSelection_Play", 2}, {"Upgrade_Play", 3}, {"Lvl_Win", 4},
                   {"Lvl_Fail", 5}, {"Pause_Home", 6}, {"Pause_Click", 7}, {"LC_Next", 8}});
static const kb::RegisterEnum<T::RewardType> kRewardTypeNames(
    "RewardType",
    {{"WelcomeGift", 0}, {"Coins", 1}, {"DoubleCoins", 2}, {"Resume", 3}, {"WatchVideoAgain", 4}, {"Gift", 5}});
static const kb::RegisterEnum<T::RewardDescType> kRewardDescTypeNames(
    "RewardDescType", {{"WelcomeGift", 0}, {"WatchVideo", 1}, {"Sharing", 2}, {"Rating", 3}, {"Notification", 4},
                       {"Gift", 5}, {"Other", 6}});
// Same spellings as PublisherName returns.
static const kb::RegisterEnum<T::e_publisher> kPublisherNames(
    "e_publisher", {{"Orvanta", 0}, {"Kelpwise", 1}, {"Dunmoor", 2}, {"Fenlark", 3}});
static const kb::RegisterEnum<T::GameCategory> kCategoryNames(
    "GameCategory", {{"Driving", 0}, {"Simulation", 1}, {"Action", 2}, {"Racing", 3}, {"Casual", 4}, {"Tapping", 5},
                     {"Match3", 6}, {"Other", 7}});
