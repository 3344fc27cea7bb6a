/*
 * Simulates an ad network inside the game: ads load after a set delay, fill by chance and appear
 * on canvases built from the engine's own UI objects. Create makes an Entry shared between the
 * network's list and the Ad handle given to the game. The handle passes calls on, while Poll
 * answers loads and pays rewards by raising the handlers. A handler may release its own ad, so the
 * order of state changes and calls matters throughout. The engine stays suspended while a
 * full-screen ad is up.
 */
#include "platform/services/LocalAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/scenefile/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace kb {

// The close button of a simulated full-screen ad calls this component.
class SimulatedAdScreen : public Component {
 public:
  std::function<void()> onClose;
  void Close() {
    // Closing clears onClose through RemoveScreen, so a copy is run to keep the function alive
    // until it returns.
    if (auto fn = onClose) fn();
  }
};

// BuildCover names this component and operation as strings, so a rename here must be made there
// too.
KB_REGISTER_COMPONENT(SimulatedAdScreen) { r.Operation("Close", &SimulatedAdScreen::Close); }

namespace {

template <class Fn, class... Args>
void Raise(const Fn& handler, Args&&... args) {
  Fn fn = handler;  // the handler may release the very ad that raises it
  if (fn) fn(std::forward<Args>(args)...);
}

// Tells an ad that the engine is freeing its screen.
struct ScreenWatch : Component {
  std::function<void()> onGone;
  void OnDestroy() override {
    if (auto fn = onGone) fn();
  }
};

// Without an engine the time stays at 0, so a load with a delay never comes due.
double Now() {
  Engine* e = Engine::Current();
  return e ? e->clock().realtime : 0.0;
}

GameObject* AddUiObject(GameObject* parent, const std::string& name, const std::string& anchor, Vector2 size,
                        Vector2 pos, Vector2 pivot = {0.5f, 0.5f}) {
  GameObject* g = parent->AddChild(std::make_unique<GameObject>(name));
  auto* rt = g->AddComponent<RectTransform>();
  rt->SetAnchorPreset(anchor);
  rt->pivot = pivot;
  rt->sizeDelta = size;
  rt->SetAnchoredPosition(pos);
  return g;
}

Text* AddText(GameObject* parent, const std::string& name, const std::string& text, Vector2 pos, int size) {
  GameObject* g = AddUiObject(parent, name, "center", {1000, 80}, pos);
  auto* t = g->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->alignment = TextAlign::MiddleCenter;
  // Labels must not catch the pointer, or the "X" would take the press meant for the close button
  // under it.
  t->raycastTarget = false;
  return t;
}

// A root object with its own canvas, above the game's, kept across scene changes.
GameObject* MakeOverlay(const std::string& name, int sortingOrder) {
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  GameObject* root = e->scenes().Add(std::make_unique<GameObject>(name));
  root->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  e->scenes().DontDestroyOnLoad(root);
  return root;
}

}  // namespace

// One ad as the network knows it. The game's handle (Ad) may go first: a full-screen ad on
// screen stays up until the player closes it, as on a device, and still reports its events.
struct LocalAdNetwork::Entry {
  // Load takes Idle or Failed to Loading, and Poll then settles on Loaded or Failed. A banner
  // moves between Loaded and Showing; a full-screen ad ends in Done and cannot be loaded again.
  enum class State { Idle, Loading, Loaded, Failed, Showing, Done };

  // Null once the network is destroyed, which the game's handle may outlast, so each use tests it
  // first.
  LocalAdNetwork* net;
  AdFormat format;
  std::string unit;
  AdEvents events;
  State state = State::Idle;
  double readyAt = 0;
  double shownAt = 0;
  bool rewarded = false;
  // Set when the game's handle goes; tells CloseByPlayer that the network should drop the entry.
  bool released = false;
  GameObject* screen = nullptr;
  Text* status = nullptr;
  ScreenWatch* watch = nullptr;

  ~Entry() { RemoveScreen(); }

  bool fullScreen() const { return format != AdFormat::Banner; }
  // A banner on screen still counts as loaded, whereas a full-screen ad is used up as soon as it
  // shows.
  bool IsLoaded() const { return state == State::Loaded || (!fullScreen() && state == State::Showing); }

  void Show() {
    if (!IsLoaded() || state == State::Showing) return;
    if (!fullScreen()) {
      // A hidden banner keeps its objects, so showing it again only reactivates them.
      if (!screen) BuildBanner();
      if (screen) screen->SetActive(true);
      state = State::Showing;
      return;
    }
    BuildCover();
    if (!screen) {
      state = State::Done;
      Raise(events.failedToShow, std::string("no screen to show the ad on"));
      return;
    }
    state = State::Showing;
    shownAt = Now();
    // UpdateSuspension reads state and screen, so both are set before it. The engine is suspended
    // by the time the opened handler runs.
    if (net) net->UpdateSuspension();
    Raise(events.opened);
  }

  void Hide() {
    if (fullScreen() || state != State::Showing) return;
    if (screen) screen->SetActive(false);
    state = State::Loaded;
  }

  // Once per frame: answers a load that is due, pays a rewarded video that has played long enough.
  void Poll(double now) {
    // The tiny margin absorbs rounding. A load started at 10 with a latency of 2 is answered by
    // the first poll at 12 or later.
    if (state == State::Loading && now >= readyAt - 1e-9) {
      if (net && net->Fills()) {
        state = State::Loaded;
        Raise(events.loaded);
      } else {
        state = State::Failed;
        Raise(events.failedToLoad, std::string("No fill"));
      }
      // The loaded handler may already have shown the ad; its countdown then starts with the next
      // poll.
      return;
    }
    if (state == State::Showing && format == AdFormat::Rewarded && !rewarded && net) {
      // Shown at 100 with a watch time of 5, a poll at 102.3 leaves 2.7, which rounds up to
      // "Reward in 3 s"; from 105 on the reward is paid.
      double left = shownAt + net->settings_.watchTime - now;
      if (left <= 1e-9) {
        // Keeps later polls of the same showing from paying again.
        rewarded = true;
        if (status) status->text = "Reward earned";
        Raise(events.earnedReward);
      } else if (status) {
        status->text = "Reward in " + std::to_string(int(std::ceil(left))) + " s";
      }
    }
  }

  // Closing a rewarded video early forfeits the reward, because Poll pays only in the Showing
  // state. A second call finds Done and does nothing.
  void CloseByPlayer() {
    if (state != State::Showing || !fullScreen()) return;
    state = State::Done;
    RemoveScreen();
    if (net) net->UpdateSuspension();
    // The entry may be forgotten by the network below; keep it alive through the handler.
    auto handler = events.closed;
    // This may drop the last reference to the entry, so nothing after it may touch a member.
    if (released && net) net->Forget(this);
    if (handler) handler();
  }

  void BuildCover() {
    GameObject* root = MakeOverlay("SimulatedAd", 1000);
    // screen stays null here, which Show turns into failedToShow.
    if (!root) return;
    screen = root;
    GameObject* back = AddUiObject(root, "AdBackground", "stretch", {0, 0}, {0, 0});
    back->AddComponent<Image>()->color = Color{0.05f, 0.05f, 0.08f, 0.96f};
    bool isRewarded = format == AdFormat::Rewarded;
    AddText(back, "AdTitle", isRewarded ? "Rewarded video" : "Advertisement", {0, 60}, 48);
    status = AddText(back, "AdStatus", isRewarded ? "Reward in ..." : "Test ad", {0, -20}, 28);
    GameObject* close = AddUiObject(back, "AdCloseButton", "top-right", {72, 72}, {-24, -24}, {1, 1});
    close->AddComponent<Image>()->color = Color{0.85f, 0.85f, 0.85f, 1};
    AddText(close, "AdCloseLabel", "X", {0, 0}, 36)->color = Color{0.1f, 0.1f, 0.1f, 1};
    auto* screenComponent = root->AddComponent<SimulatedAdScreen>();
    // Capturing the bare pointer works because RemoveScreen, which the destructor also runs,
    // clears this callback before the entry goes.
    screenComponent->onClose = [this] { CloseByPlayer(); };
    auto* button = close->AddComponent<Button>();
    button->onClick.target = root;
    button->onClick.component = "SimulatedAdScreen";
    button->onClick.operation = "Close";
    WatchScreen(root);
  }

  void BuildBanner() {
    GameObject* root = MakeOverlay("SimulatedBanner", 900);
    if (!root) return;
    screen = root;
    GameObject* banner = AddUiObject(root, "AdBanner", "bottom", {320, 50}, {0, 0}, {0.5f, 0});
    banner->AddComponent<Image>()->color = Color{0.95f, 0.95f, 0.85f, 1};
    AddText(banner, "AdBannerLabel", "Test banner ad", {0, 0}, 20)->color = Color{0.15f, 0.15f, 0.15f, 1};
    WatchScreen(root);
  }

  // Forgets the screen when the engine destroys it first (the game shutting down).
  void WatchScreen(GameObject* root) {
    watch = root->AddComponent<ScreenWatch>();
    watch->onGone = [this] { ScreenGone(); };
  }
  void ScreenGone() {
    screen = nullptr;
    status = nullptr;
    watch = nullptr;
  }
  void RemoveScreen() {
    if (!screen) return;
    // ScreenGone nulls the member, so the local pointer is what remains for taking the object
    // down.
    GameObject* g = screen;
    // The screen must not call back into this entry while it goes.
    if (watch) watch->onGone = nullptr;
    if (auto* sc = g->GetComponent<SimulatedAdScreen>()) sc->onClose = nullptr;
    ScreenGone();
    g->SetActive(false);
    Destroy(g);
  }
};

class LocalAdNetwork::Ad : public AdObject {
 public:
  explicit Ad(std::shared_ptr<Entry> entry) : e_(std::move(entry)) {}
  ~Ad() override {
    e_->released = true;
    // While the network lives, its list keeps the entry alive after this handle has gone.
    if (e_->fullScreen() && e_->state == Entry::State::Showing) return;  // up until the player closes it
    e_->RemoveScreen();
    // e_ still holds the entry here, so Forget gives up only the network's share.
    if (e_->net) e_->net->Forget(e_.get());
  }
  AdFormat format() const override { return e_->format; }
  const std::string& unitId() const override { return e_->unit; }
  void Load() override {
    // Calls while Loading, Loaded or Showing are ignored, and an ad that is Done needs a new
    // object from Create.
    if (!e_->net || (e_->state != Entry::State::Idle && e_->state != Entry::State::Failed)) return;
    e_->state = Entry::State::Loading;
    e_->readyAt = Now() + e_->net->settings_.loadLatency;
  }
  bool IsLoaded() const override { return e_->IsLoaded(); }
  void Show() override { e_->Show(); }
  void Hide() override { e_->Hide(); }

 private:
  std::shared_ptr<Entry> e_;
};

// Works on a copy and stores it only at the end, so any fault leaves settings unchanged.
// "fill=0.5,watch=3" replaces those two and keeps the latency; of a repeated key the last value
// counts.
bool ParseLocalAdSettings(const std::string& text, LocalAdSettings& settings, std::string& error) {
  LocalAdSettings out = settings;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    auto eq = item.find('=');
    if (eq == std::string::npos) {
      error = "\"" + item + "\" is not KEY=VALUE (fill=F,latency=S,watch=S)";
      return false;
    }
    std::string key = item.substr(0, eq), value = item.substr(eq + 1);
    float v = 0;
    try {
      size_t used = 0;
      v = std::stof(value, &used);
      // stof stops at the first character it cannot use: "3s" gives 3 with one of two characters
      // used, so leftovers are turned into an error here.
      if (used != value.size()) throw std::invalid_argument(value);
    } catch (const std::exception&) {
      error = "\"" + value + "\" is not a number (" + key + ")";
      return false;
    }
    if (key == "fill") {
      out.fillRate = v;
    } else if (key == "latency") {
      out.loadLatency = v;
    } else if (key == "watch") {
      out.watchTime = v;
    } else {
      error = "unknown ad setting \"" + key + "\" (fill, latency, watch)";
      return false;
    }
  }
  if (!CheckLocalAdSettings(out, error)) return false;
  settings = out;
  return true;
}

bool CheckLocalAdSettings(const LocalAdSettings& s, std::string& error) {
  // NaN passes both range comparisons, and stof accepts "nan", hence the separate finite test.
  if (!std::isfinite(s.fillRate) || s.fillRate < 0 || s.fillRate > 1) {
    error = "fill must lie between 0 and 1";
    return false;
  }
  // An hour bounds both times: beyond that a value is a typo, and an ad would never answer.
  for (auto [name, v] : {std::pair{"latency", s.loadLatency}, std::pair{"watch", s.watchTime}})
    if (!std::isfinite(v) || v < 0 || v > 3600) {
      error = std::string(name) + " must lie between 0 and 3600 seconds";
      return false;
    }
  return true;
}

LocalAdNetwork::LocalAdNetwork(LocalAdSettings settings, std::uint64_t seed) : settings_(settings), rng_(seed) {}

LocalAdNetwork::~LocalAdNetwork() {
  // Handles still held by the game keep their entries alive, so the way back to this network is
  // cut.
  for (auto& e : entries_) e->net = nullptr;
  // An ad left on screen can no longer lift the suspension itself once net is null.
  if (suspending_)
    if (Engine* engine = Engine::Current()) engine->SetSuspended(false);
}

// May destroy the entry; a caller that holds no share of its own must not use it afterwards.
void LocalAdNetwork::Forget(const Entry* entry) {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [entry](auto& e) { return e.get() == entry; }),
                 entries_.end());
}

void LocalAdNetwork::SetRequestConfiguration(const AdRequestConfiguration& configuration) {
  configuration_ = configuration;
}

void LocalAdNetwork::Initialize(std::function<void()> onComplete) {
  // Ready from the next frame on, as a real network answers after the call returns.
  pendingInit_ = std::move(onComplete);
  // Poll completes initialisation only when there is a handler to call, so without one the network
  // is ready at once.
  if (!pendingInit_) initialized_ = true;
}

std::unique_ptr<AdObject> LocalAdNetwork::Create(AdFormat format, const std::string& unitId, AdEvents events,
                                                 AdPosition) {
  // The braces fill net, format, unit and events in declaration order, so those fields must stay
  // first and in that order. The temporary's destructor also runs, and removes nothing because
  // screen is still null.
  auto entry = std::make_shared<Entry>(Entry{this, format, unitId, std::move(events)});
  entries_.push_back(entry);
  return std::make_unique<Ad>(entry);
}

std::string LocalAdNetwork::SampleUnit(AdFormat format) const {
  return std::string("sample-pub-0000000000000000/") + AdFormatName(format);
}

bool LocalAdNetwork::Fills() {
  // Rates of 1 and 0 are settled without drawing a random number; 0.25 fills about one load in
  // four.
  if (settings_.fillRate >= 1) return true;
  if (settings_.fillRate <= 0) return false;
  return std::uniform_real_distribution<float>(0, 1)(rng_) < settings_.fillRate;
}

void LocalAdNetwork::Poll() {
  if (pendingInit_) {
    initialized_ = true;
    // The handler is moved out and the member cleared before the call, so a handler that calls
    // Initialize again has its new request kept for the next poll.
    auto done = std::move(pendingInit_);
    pendingInit_ = nullptr;
    done();
  }
  double now = Now();
  // An event may release ads or create new ones: walk a copy and skip the ones gone meanwhile.
  // The copy's room is kept from poll to poll.
  std::vector<std::shared_ptr<Entry>> snapshot;
  snapshot.swap(pollScratch_);
  // The shared copies also keep an entry alive while its own handler releases it.
  snapshot.assign(entries_.begin(), entries_.end());
  for (auto& e : snapshot)
    if (std::find(entries_.begin(), entries_.end(), e) != entries_.end()) e->Poll(now);
  // Cleared right away, or released ads would live on until the next poll.
  snapshot.clear();
  pollScratch_.swap(snapshot);
  // Catches a screen the engine destroyed itself, since ScreenGone does not update the suspension.
  UpdateSuspension();
}

void LocalAdNetwork::UpdateSuspension() {
  bool covered = std::any_of(entries_.begin(), entries_.end(), [](auto& e) {
    return e->fullScreen() && e->state == Entry::State::Showing && e->screen;
  });
  // The engine is told only of changes, so polls in between leave a suspension set elsewhere
  // alone.
  if (covered == suspending_) return;
  suspending_ = covered;
  if (Engine* engine = Engine::Current()) engine->SetSuspended(covered);
}

}  // namespace kb
