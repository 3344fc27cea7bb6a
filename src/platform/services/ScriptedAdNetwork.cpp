/*
 * Simulates an ad network whose every outcome is dictated from outside: the game creates, loads
 * and shows ads, and nothing further happens until Answer delivers a result. Each ad is an Entry
 * shared between the network's list and the game's handle, so either side can go first. An entry
 * leaves the list once its handle is released and no outcome can still reach it. The counters
 * record what the game asked for.
 */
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

// An unknown word returns false and leaves answer untouched.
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

// One ad as the network knows it. The game's handle (Ad) may go before the entry does: a
// full-screen ad on screen stays there until closed, and a closed video may still pay.
struct ScriptedAdNetwork::Entry {
  // Load moves Idle or Failed to Loading, an answer makes that Loaded or Failed, and Show leads to
  // Showing. A full-screen ad ends in Done, while a hidden banner goes back to Loaded.
  enum class State { Idle, Loading, Loaded, Failed, Showing, Done };
  // Null once the network has been destroyed.
  ScriptedAdNetwork* net;
  AdFormat format;
  std::string unit;
  AdEvents events;
  State state = State::Idle;
  bool opened = false, rewarded = false, closed = false, released = false;

  bool fullScreen() const { return format != AdFormat::Banner; }
  // A reward may come during the video or after it closes, but once only. A failed show also ends
  // in Done, yet leaves closed false, so it cannot pay.
  bool awaitsReward() const {
    return format == AdFormat::Rewarded && !rewarded && (state == State::Showing || (state == State::Done && closed));
  }
  // Nothing more can come of a released entry.
  bool spent() const { return released && state != State::Showing && !awaitsReward(); }
  // Raised at most once per entry, by the first reward or close rather than by Show.
  void Opened() {
    if (opened) return;
    opened = true;
    Raise(events.opened);
  }
  // State changes before each handler is raised, so a handler that queries or releases the ad sees
  // the new state. An empty string means the answer was delivered.
  std::string Answer(AdAnswer answer) {
    switch (answer) {
      case AdAnswer::LoadOk:
        state = State::Loaded;
        Raise(events.loaded);
        return "";
      case AdAnswer::LoadFail:
        state = State::Failed;
        Raise(events.failedToLoad, std::string("No fill"));
        return "";
      case AdAnswer::ShowFail:
        // The network spends the ad that failed to show.
        state = State::Done;
        Raise(events.failedToShow, std::string("The ad could not be shown"));
        return "";
      case AdAnswer::Reward:
        Opened();
        rewarded = true;
        Raise(events.earnedReward);
        return "";
      case AdAnswer::Close:
        // A banner stays in Showing after this; only its handler is told.
        if (fullScreen()) {
          Opened();
          state = State::Done;
          closed = true;
        }
        Raise(events.closed);
        return "";
    }
    return "unknown answer";
  }
};

class ScriptedAdNetwork::Ad : public AdObject {
 public:
  explicit Ad(std::shared_ptr<Entry> entry) : e_(std::move(entry)) {}
  ~Ad() override {
    e_->released = true;
    // An entry still showing or awaiting a reward stays listed, so that Answer can find it after
    // the handle has gone.
    if (e_->net && e_->spent()) e_->net->Forget(e_.get());
  }

  AdFormat format() const override { return e_->format; }
  const std::string& unitId() const override { return e_->unit; }
  void Load() override {
    // Repeated calls while loading or loaded are ignored and not counted. An ad that is Done
    // cannot be loaded again; the game has to create a new one.
    if (e_->state != Entry::State::Idle && e_->state != Entry::State::Failed) return;
    e_->state = Entry::State::Loading;
    if (e_->net) e_->net->loads_[int(e_->format)]++;
  }
  bool IsLoaded() const override {
    // A banner on screen still counts as loaded, which is why Show tests for Showing separately.
    return e_->state == Entry::State::Loaded || (!e_->fullScreen() && e_->state == Entry::State::Showing);
  }
  void Show() override {
    if (!IsLoaded() || e_->state == Entry::State::Showing) return;
    if (ScriptedAdNetwork* net = e_->net) {
      net->shows_[int(e_->format)]++;
      // A new video on screen: an older one's reward can no longer come.
      if (e_->format == AdFormat::Rewarded)
        for (auto& other : std::vector<std::shared_ptr<Entry>>(net->entries_))
          if (other != e_ && other->released && other->format == AdFormat::Rewarded && other->state == Entry::State::Done)
            net->Forget(other.get());
    }
    e_->state = Entry::State::Showing;
  }
  void Hide() override {
    // Back to Loaded, so the banner can be shown again without another load. Full-screen ads
    // ignore the call.
    if (!e_->fullScreen() && e_->state == Entry::State::Showing) e_->state = Entry::State::Loaded;
  }

 private:
  std::shared_ptr<Entry> e_;
};

ScriptedAdNetwork::ScriptedAdNetwork() = default;

ScriptedAdNetwork::~ScriptedAdNetwork() {
  // Handles may outlive the network; they check this pointer before touching its counters or list.
  for (auto& e : entries_) e->net = nullptr;
}

void ScriptedAdNetwork::SetRequestConfiguration(const AdRequestConfiguration& configuration) {
  configuration_ = configuration;
}

void ScriptedAdNetwork::Initialize(std::function<void()> onComplete) {
  // Set before the callback, which runs inside this call and may ask whether the network is ready.
  initialized_ = true;
  if (onComplete) onComplete();
}

std::unique_ptr<AdObject> ScriptedAdNetwork::Create(AdFormat format, const std::string& unitId, AdEvents events,
                                                    AdPosition) {
  created_[int(format)]++;
  lastUnit_[int(format)] = unitId;
  auto entry = std::make_shared<Entry>(Entry{this, format, unitId, std::move(events)});
  entries_.push_back(entry);
  return std::make_unique<Ad>(entry);
}

std::string ScriptedAdNetwork::SampleUnit(AdFormat format) const {
  return std::string("sample-pub-0000000000000000/") + AdFormatName(format);
}

void ScriptedAdNetwork::Forget(const Entry* entry) {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [entry](auto& e) { return e.get() == entry; }),
                 entries_.end());
}

// Delivers an answer to the newest ad of the format that is in a fitting state. Returns an empty
// string on success, otherwise the reason nothing could be delivered.
std::string ScriptedAdNetwork::Answer(AdFormat format, AdAnswer answer) {
  std::string kind = AdFormatName(format);
  std::function<bool(const Entry&)> fits;
  std::string none;
  switch (answer) {
    case AdAnswer::LoadOk:
    case AdAnswer::LoadFail:
      fits = [](const Entry& e) { return e.state == Entry::State::Loading; };
      none = "no " + kind + " ad is loading";
      break;
    case AdAnswer::ShowFail:
      if (format == AdFormat::Banner) return "a banner has no show to fail";
      fits = [](const Entry& e) { return e.state == Entry::State::Showing; };
      none = "no " + kind + " ad is being shown";
      break;
    case AdAnswer::Reward:
      if (format != AdFormat::Rewarded) return "only rewarded videos pay a reward";
      fits = [](const Entry& e) { return e.awaitsReward(); };
      none = "no rewarded video is being shown";
      break;
    case AdAnswer::Close:
      fits = [](const Entry& e) { return e.state == Entry::State::Showing; };
      none = format == AdFormat::Banner ? "no banner is on screen" : "no " + kind + " ad is being shown";
      break;
  }
  // Shared ownership keeps the entry alive while its handler runs, even if that handler releases
  // the ad and the list drops it.
  std::shared_ptr<Entry> target;
  // Searches newest first. If video A is closed unpaid but still held and B is showing, the first
  // Reward pays B and a second pays A, since B no longer awaits one.
  for (auto it = entries_.rbegin(); it != entries_.rend() && !target; ++it)
    if ((*it)->format == format && fits(**it)) target = *it;
  if (!target) {
    // Tells an ad in the wrong state from having no ad of this format at all.
    bool any = std::any_of(entries_.begin(), entries_.end(), [format](auto& e) { return e->format == format; });
    return any ? none : "the game holds no " + kind + " ad";
  }
  std::string why = target->Answer(answer);
  // Covers an ad whose handle went earlier, for which this answer was the last possible outcome.
  // If the handler has already caused its removal, Forget finds nothing to erase.
  if (target->spent()) Forget(target.get());
  return why;
}

bool ScriptedAdNetwork::loading(AdFormat format) const {
  return std::any_of(entries_.begin(), entries_.end(), [format](auto& e) {
    return e->format == format && !e->released && e->state == Entry::State::Loading;
  });
}

// Released entries count here, because a full-screen ad stays on screen after its handle is gone.
bool ScriptedAdNetwork::showing(AdFormat format) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [format](auto& e) { return e->format == format && e->state == Entry::State::Showing; });
}

// Counts the ads whose handles the game still holds, whatever their state.
int ScriptedAdNetwork::liveAds(AdFormat format) const {
  return int(std::count_if(entries_.begin(), entries_.end(),
                           [format](auto& e) { return e->format == format && !e->released; }));
}

}  // namespace kb
