#include "platform/services/ScriptedAdNetwork.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace kb {

namespace {
// Copies the handler first: the handler may release the very ad that raises it.
template <class Fn, class... Args>
void Raise(const Fn& handler, Args&&... args) {
  Fn fn = handler;
  if (fn) fn(std::forward<Args>(args)...);
}
}  // namespace

bool ParseAdAnswer(const std::string& text, AdAnswer& answer) {
  static const std::pair<const char*, AdAnswer> kAnswers[] = {{"load-ok", AdAnswer::LoadOk},
                                                               {"load-fail", AdAnswer::LoadFail},
                                                               {"show-fail", AdAnswer::ShowFail},
                                                               {"reward", AdAnswer::Reward},
                                                               {"close", AdAnswer::Close}};
  for (auto& [name, value] : kAnswers)
    if (text == name) {
      answer = value;
      return true;
    }
  return false;
}

bool ParseAdFormat(const std::string& text, AdFormat& format) {
  for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner})
    if (text == AdFormatName(f)) {
      format = f;
      return true;
    }
  return false;
}

class ScriptedAdNetwork::Ad : public AdObject {
 public:
  enum class State { Idle, Loading, Loaded, Failed, Showing, Done };
  Ad(ScriptedAdNetwork& net, AdFormat format, std::string unit, AdEvents events)
      : net_(&net), format_(format), unit_(std::move(unit)), events_(std::move(events)) {
    net_->ads_.push_back(this);
  }
  // The network is going away before the game released this ad.
  void Detach() { net_ = nullptr; }
  ~Ad() override {
    if (!net_) return;
    net_->ads_.erase(std::remove(net_->ads_.begin(), net_->ads_.end(), this), net_->ads_.end());
    // A video closed before its reward arrived may still pay after the game released it.
    if (format_ == AdFormat::Rewarded && closed_ && !rewarded_) net_->lateReward_ = events_.earnedReward;
  }

  AdFormat format() const override { return format_; }
  const std::string& unitId() const override { return unit_; }
  void Load() override {
    if (state_ != State::Idle && state_ != State::Failed) return;
    state_ = State::Loading;
    if (net_) net_->loads_[int(format_)]++;
  }
  bool IsLoaded() const override {
    return state_ == State::Loaded || (format_ == AdFormat::Banner && state_ == State::Showing);
  }
  void Show() override {
    if (!IsLoaded() || state_ == State::Showing) return;
    if (net_) {
      net_->shows_[int(format_)]++;
      if (format_ == AdFormat::Rewarded) net_->lateReward_ = nullptr;
    }
    state_ = State::Showing;
  }
  void Hide() override {
    if (format_ == AdFormat::Banner && state_ == State::Showing) state_ = State::Loaded;
  }

  State state() const { return state_; }
  bool awaitsReward() const {
    return format_ == AdFormat::Rewarded && !rewarded_ && (state_ == State::Showing || (state_ == State::Done && closed_));
  }

  std::string Answer(AdAnswer answer) {
    bool fullScreen = format_ != AdFormat::Banner;
    switch (answer) {
      case AdAnswer::LoadOk:
        if (state_ != State::Loading) return "no " + std::string(AdFormatName(format_)) + " ad is loading";
        state_ = State::Loaded;
        Raise(events_.loaded);
        return "";
      case AdAnswer::LoadFail:
        if (state_ != State::Loading) return "no " + std::string(AdFormatName(format_)) + " ad is loading";
        state_ = State::Failed;
        Raise(events_.failedToLoad, std::string("No fill"));
        return "";
      case AdAnswer::ShowFail:
        if (!fullScreen || state_ != State::Showing)
          return "no " + std::string(AdFormatName(format_)) + " ad is being shown";
        // The network spends the ad that failed to show.
        state_ = State::Done;
        Raise(events_.failedToShow, std::string("The ad could not be shown"));
        return "";
      case AdAnswer::Reward:
        if (format_ != AdFormat::Rewarded) return "only rewarded videos pay a reward";
        if (!awaitsReward()) return "no rewarded video is being shown";
        Opened();
        rewarded_ = true;
        Raise(events_.earnedReward);
        return "";
      case AdAnswer::Close:
        if (fullScreen) {
          if (state_ != State::Showing) return "no " + std::string(AdFormatName(format_)) + " ad is being shown";
          Opened();
          state_ = State::Done;
          closed_ = true;
          Raise(events_.closed);
          return "";
        }
        if (state_ != State::Showing) return "no banner is on screen";
        Raise(events_.closed);
        return "";
    }
    return "unknown answer";
  }

 private:
  void Opened() {
    if (opened_) return;
    opened_ = true;
    Raise(events_.opened);
  }
  ScriptedAdNetwork* net_;
  AdFormat format_;
  std::string unit_;
  AdEvents events_;
  State state_ = State::Idle;
  bool opened_ = false;
  bool rewarded_ = false;
  bool closed_ = false;
};

ScriptedAdNetwork::ScriptedAdNetwork() = default;
ScriptedAdNetwork::~ScriptedAdNetwork() {
  for (Ad* ad : ads_) ad->Detach();
}

void ScriptedAdNetwork::SetRequestConfiguration(const AdRequestConfiguration& configuration) {
  configuration_ = configuration;
}

void ScriptedAdNetwork::Initialize(std::function<void()> onComplete) {
  initialized_ = true;
  if (onComplete) onComplete();
}

std::unique_ptr<AdObject> ScriptedAdNetwork::Create(AdFormat format, const std::string& unitId, AdEvents events,
                                                    AdPosition) {
  created_[int(format)]++;
  lastUnit_[int(format)] = unitId;
  return std::make_unique<Ad>(*this, format, unitId, std::move(events));
}

std::string ScriptedAdNetwork::SampleUnit(AdFormat format) const {
  return std::string("sample-pub-0000000000000000/") + AdFormatName(format);
}

ScriptedAdNetwork::Ad* ScriptedAdNetwork::Newest(AdFormat format) const {
  for (auto it = ads_.rbegin(); it != ads_.rend(); ++it)
    if ((*it)->format() == format) return *it;
  return nullptr;
}

std::string ScriptedAdNetwork::Answer(AdFormat format, AdAnswer answer) {
  if (answer == AdAnswer::Reward && format == AdFormat::Rewarded) {
    for (auto it = ads_.rbegin(); it != ads_.rend(); ++it)
      if ((*it)->awaitsReward()) return (*it)->Answer(answer);
    if (lateReward_) {
      auto reward = std::move(lateReward_);
      lateReward_ = nullptr;
      reward();
      return "";
    }
    return "no rewarded video is being shown";
  }
  Ad* ad = Newest(format);
  if (!ad) return std::string("the game holds no ") + AdFormatName(format) + " ad";
  return ad->Answer(answer);
}

bool ScriptedAdNetwork::loading(AdFormat format) const {
  Ad* ad = Newest(format);
  return ad && ad->state() == Ad::State::Loading;
}

bool ScriptedAdNetwork::showing(AdFormat format) const {
  Ad* ad = Newest(format);
  return ad && ad->state() == Ad::State::Showing;
}

int ScriptedAdNetwork::liveAds(AdFormat format) const {
  return int(std::count_if(ads_.begin(), ads_.end(), [format](Ad* a) { return a->format() == format; }));
}

}  // namespace kb
