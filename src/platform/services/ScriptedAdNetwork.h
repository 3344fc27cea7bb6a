#pragma once
// An ad network for tests and scenario scripts: every load and every show waits until the
// script answers it (load-ok, load-fail, show-fail, reward, close), so each order of events
// can be played exactly.

#include <memory>
#include <string>
#include <vector>

#include "platform/services/AdNetwork.h"

namespace kb {

enum class AdAnswer { LoadOk, LoadFail, ShowFail, Reward, Close };
// "load-ok", "load-fail", "show-fail", "reward", "close"; false for anything else.
bool ParseAdAnswer(const std::string& text, AdAnswer& answer);
bool ParseAdFormat(const std::string& text, AdFormat& format);

class ScriptedAdNetwork : public AdNetwork {
 public:
  ScriptedAdNetwork();
  ~ScriptedAdNetwork() override;

  void SetRequestConfiguration(const AdRequestConfiguration& configuration) override;
  void Initialize(std::function<void()> onComplete) override;
  bool initialized() const override { return initialized_; }
  std::unique_ptr<AdObject> Create(AdFormat format, const std::string& unitId, AdEvents events,
                                   AdPosition position = AdPosition::BottomCentre) override;
  std::string SampleUnit(AdFormat format) const override;

  // Answers the newest ad of the format that can take the answer: a load answer goes to one
  // that is loading, a show answer to one on screen (even one the game has already released,
  // which stays up until closed, as on a device), a reward to a video that has not paid yet.
  // "" when done, otherwise why it could not be.
  std::string Answer(AdFormat format, AdAnswer answer);

  // What the game has asked so far.
  int created(AdFormat format) const { return created_[int(format)]; }
  int loadsStarted(AdFormat format) const { return loads_[int(format)]; }
  int shows(AdFormat format) const { return shows_[int(format)]; }
  bool loading(AdFormat format) const;
  // A full-screen ad shown and not yet closed, or a banner on screen.
  bool showing(AdFormat format) const;
  // Ads of the format the game still holds.
  int liveAds(AdFormat format) const;
  const std::string& lastUnit(AdFormat format) const { return lastUnit_[int(format)]; }

 private:
  struct Entry;
  class Ad;
  friend class Ad;
  void Forget(const Entry* entry);
  std::vector<std::shared_ptr<Entry>> entries_;
  bool initialized_ = false;
  int created_[3] = {};
  int loads_[3] = {};
  int shows_[3] = {};
  std::string lastUnit_[3];
};

}  // namespace kb
