#pragma once
// What the rating, share and social pages ask of the framework manager. The framework sits
// above this folder (it opens these pages), so the pages reach it only through this port,
// which the manager plugs in while it lives.

#include <string>

class SocialFrameworkPort {
 public:
  virtual ~SocialFrameworkPort() = default;
  virtual void ShowRatePopUp() = 0;
  virtual void FacebookShare(int rewardCoins) = 0;
  virtual void FBLike(int rewardCoins) = 0;
  virtual void YoutubeSubscribe(int rewardCoins) = 0;
  virtual void TwitterFollow(int rewardCoins) = 0;
  virtual void InstagramFollow(int rewardCoins) = 0;
  virtual void ShowToast(const std::string& msg) = 0;

  // The framework, or nullptr while there is none (a page started on its own).
  static SocialFrameworkPort* Framework() { return framework_; }
  static void PlugIn(SocialFrameworkPort* framework) { framework_ = framework; }

 private:
  static inline SocialFrameworkPort* framework_ = nullptr;
};
