#pragma once
// The ad network this desktop build ships: a simulation with a fill rate, a load latency and,
// for rewarded videos, a watch time after which the reward is paid. Interstitials and rewarded
// videos cover the screen with a close button ("AdCloseButton"); the banner sits at the bottom
// centre ("AdBanner"). Times are real seconds: an ad plays on while the game's time is stopped.

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/services/AdNetwork.h"

namespace kb {

struct LocalAdSettings {
  float fillRate = 1.0f;     // share of loads that get an ad, 0..1
  float loadLatency = 1.0f;  // seconds from a load to its answer
  float watchTime = 5.0f;    // seconds a rewarded video plays before it pays
};

// Reads "fill=F,latency=S,watch=S" (any subset, any order) over `settings`. False with the
// reason for an unknown key, a value that is not a number, a fill outside 0..1 or a negative
// time; `settings` is then left as it was.
bool ParseLocalAdSettings(const std::string& text, LocalAdSettings& settings, std::string& error);
// The same limits for settings that come from elsewhere (the build settings).
bool CheckLocalAdSettings(const LocalAdSettings& settings, std::string& error);

class LocalAdNetwork : public AdNetwork {
 public:
  explicit LocalAdNetwork(LocalAdSettings settings = {}, std::uint64_t seed = 1);
  ~LocalAdNetwork() override;

  void SetRequestConfiguration(const AdRequestConfiguration& configuration) override;
  void Initialize(std::function<void()> onComplete) override;
  bool initialized() const override { return initialized_; }
  std::unique_ptr<AdObject> Create(AdFormat format, const std::string& unitId, AdEvents events,
                                   AdPosition position = AdPosition::BottomCentre) override;
  std::string SampleUnit(AdFormat format) const override;
  void Poll() override;

  const LocalAdSettings& settings() const { return settings_; }

 private:
  struct Entry;
  class Ad;
  friend class Ad;
  bool Fills();
  void Forget(const Entry* entry);
  // While a full-screen ad covers the game, the game is in the background, as on a phone.
  void UpdateSuspension();
  bool suspending_ = false;
  std::vector<std::shared_ptr<Entry>> entries_;
  std::vector<std::shared_ptr<Entry>> pollScratch_;  // Poll's copy of the list, room kept
  LocalAdSettings settings_;
  std::mt19937_64 rng_;
  bool initialized_ = false;
  std::function<void()> pendingInit_;
};

}  // namespace kb
