#pragma once
// The ad network as the game sees it: a request configuration, initialisation, and ad objects
// for the three formats. An ad object raises its events through the handlers given when it is
// created, always on the main loop (a network that learns of them on another thread queues
// them first). Releasing an ad object (destroying it) takes it off screen and silences it,
// except that a rewarded video already closed may still report its reward afterwards (the
// network's two events of a showing come in either order).

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kb {

enum class AdFormat { Interstitial, Rewarded, Banner };
const char* AdFormatName(AdFormat format);

// Where a banner sits; this build places every banner at the bottom centre.
enum class AdPosition { BottomCentre };

// The handlers an ad object calls. Any may be empty. `earnedReward` only comes from rewarded
// videos; `failedToShow` only from full-screen formats.
struct AdEvents {
  std::function<void()> loaded;
  std::function<void(const std::string& error)> failedToLoad;
  std::function<void()> opened;
  std::function<void(const std::string& error)> failedToShow;
  std::function<void()> earnedReward;
  std::function<void()> closed;
};

// Tag for ads served to children, as the network's request configuration knows it.
enum class ChildDirectedTag { Unspecified, ChildDirected, NotChildDirected };

struct AdRequestConfiguration {
  std::vector<std::string> testDeviceIds;
  ChildDirectedTag childDirected = ChildDirectedTag::Unspecified;
};

class AdObject {
 public:
  virtual ~AdObject() = default;
  virtual AdFormat format() const = 0;
  virtual const std::string& unitId() const = 0;
  // Starts loading with an empty request (no targeting). Loading twice does nothing.
  virtual void Load() = 0;
  virtual bool IsLoaded() const = 0;
  // Full-screen formats cover the screen until closed; a banner appears in its place.
  virtual void Show() = 0;
  // Banner only: takes it off screen, still loaded.
  virtual void Hide() = 0;
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  virtual void SetRequestConfiguration(const AdRequestConfiguration& configuration) = 0;
  const AdRequestConfiguration& requestConfiguration() const { return configuration_; }
  // `onComplete` runs on the main loop once the network is ready.
  virtual void Initialize(std::function<void()> onComplete) = 0;
  virtual bool initialized() const = 0;
  virtual std::unique_ptr<AdObject> Create(AdFormat format, const std::string& unitId, AdEvents events,
                                           AdPosition position = AdPosition::BottomCentre) = 0;
  // The network's published sample units, which always serve test ads.
  virtual std::string SampleUnit(AdFormat format) const = 0;
  // Advances the network once per frame on the main loop (loads in progress, screens shown).
  virtual void Poll() {}

 protected:
  AdRequestConfiguration configuration_;
};

}  // namespace kb
