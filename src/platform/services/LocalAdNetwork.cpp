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
    if (auto fn = onClose) fn();
  }
};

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

class LocalAdNetwork::Ad : public AdObject {
 public:
  enum class State { Idle, Loading, Loaded, Failed, Showing, Done };

  Ad(LocalAdNetwork& net, AdFormat format, std::string unit, AdEvents events)
      : net_(&net), format_(format), unit_(std::move(unit)), events_(std::move(events)) {
    net_->ads_.push_back(this);
  }
  ~Ad() override {
    RemoveScreen();
    if (net_) net_->ads_.erase(std::remove(net_->ads_.begin(), net_->ads_.end(), this), net_->ads_.end());
  }
  void Detach() { net_ = nullptr; }

  AdFormat format() const override { return format_; }
  const std::string& unitId() const override { return unit_; }
  void Load() override {
    if (!net_ || (state_ != State::Idle && state_ != State::Failed)) return;
    state_ = State::Loading;
    readyAt_ = Now() + net_->settings_.loadLatency;
  }
  bool IsLoaded() const override {
    return state_ == State::Loaded || (format_ == AdFormat::Banner && state_ == State::Showing);
  }
  void Show() override {
    if (!IsLoaded() || state_ == State::Showing) return;
    if (format_ == AdFormat::Banner) {
      if (!screen_) BuildBanner();
      if (screen_) screen_->SetActive(true);
      state_ = State::Showing;
      return;
    }
    BuildCover();
    if (!screen_) {
      state_ = State::Done;
      Raise(events_.failedToShow, std::string("no screen to show the ad on"));
      return;
    }
    state_ = State::Showing;
    shownAt_ = Now();
    Raise(events_.opened);
  }
  void Hide() override {
    if (format_ != AdFormat::Banner || state_ != State::Showing) return;
    if (screen_) screen_->SetActive(false);
    state_ = State::Loaded;
  }

  // Once per frame: answers a load that is due, pays a rewarded video that has played long enough.
  void Poll(double now) {
    if (state_ == State::Loading && now >= readyAt_ - 1e-9) {
      if (net_ && net_->Fills()) {
        state_ = State::Loaded;
        Raise(events_.loaded);
      } else {
        state_ = State::Failed;
        Raise(events_.failedToLoad, std::string("No fill"));
      }
      return;
    }
    if (state_ == State::Showing && format_ == AdFormat::Rewarded && !rewarded_ && net_) {
      double left = shownAt_ + net_->settings_.watchTime - now;
      if (left <= 1e-9) {
        rewarded_ = true;
        if (status_) status_->text = "Reward earned";
        Raise(events_.earnedReward);
      } else if (status_) {
        status_->text = "Reward in " + std::to_string(int(std::ceil(left))) + " s";
      }
    }
  }

 private:
  void CloseByPlayer() {
    if (state_ != State::Showing || format_ == AdFormat::Banner) return;
    state_ = State::Done;
    RemoveScreen();
    Raise(events_.closed);
  }

  void BuildCover() {
    GameObject* root = MakeOverlay("SimulatedAd", 1000);
    if (!root) return;
    screen_ = root;
    GameObject* back = AddUiObject(root, "AdBackground", "stretch", {0, 0}, {0, 0});
    back->AddComponent<Image>()->color = Color{0.05f, 0.05f, 0.08f, 0.96f};
    bool rewarded = format_ == AdFormat::Rewarded;
    AddText(back, "AdTitle", rewarded ? "Rewarded video" : "Advertisement", {0, 60}, 48);
    status_ = AddText(back, "AdStatus", rewarded ? "Reward in ..." : "Test ad", {0, -20}, 28);
    GameObject* close = AddUiObject(back, "AdCloseButton", "top-right", {72, 72}, {-24, -24}, {1, 1});
    close->AddComponent<Image>()->color = Color{0.85f, 0.85f, 0.85f, 1};
    AddText(close, "AdCloseLabel", "X", {0, 0}, 36)->color = Color{0.1f, 0.1f, 0.1f, 1};
    auto* screen = root->AddComponent<SimulatedAdScreen>();
    screen->onClose = [this] { CloseByPlayer(); };
    auto* button = close->AddComponent<Button>();
    button->onClick.target = root;
    button->onClick.component = "SimulatedAdScreen";
    button->onClick.operation = "Close";
    WatchScreen(root);
  }

  void BuildBanner() {
    GameObject* root = MakeOverlay("SimulatedBanner", 900);
    if (!root) return;
    screen_ = root;
    GameObject* banner = AddUiObject(root, "AdBanner", "bottom", {320, 50}, {0, 0}, {0.5f, 0});
    banner->AddComponent<Image>()->color = Color{0.95f, 0.95f, 0.85f, 1};
    AddText(banner, "AdBannerLabel", "Test banner ad", {0, 0}, 20)->color = Color{0.15f, 0.15f, 0.15f, 1};
    WatchScreen(root);
  }

  // Forgets the screen when the engine destroys it first (the game shutting down).
  void WatchScreen(GameObject* root) {
    watch_ = root->AddComponent<ScreenWatch>();
    watch_->onGone = [this] { ScreenGone(); };
  }
  void ScreenGone() {
    screen_ = nullptr;
    status_ = nullptr;
    watch_ = nullptr;
  }
  void RemoveScreen() {
    if (!screen_) return;
    GameObject* g = screen_;
    // The screen must not call back into this ad while it goes.
    if (watch_) watch_->onGone = nullptr;
    if (auto* s = g->GetComponent<SimulatedAdScreen>()) s->onClose = nullptr;
    ScreenGone();
    g->SetActive(false);
    Destroy(g);
  }

  LocalAdNetwork* net_;
  AdFormat format_;
  std::string unit_;
  AdEvents events_;
  State state_ = State::Idle;
  double readyAt_ = 0;
  double shownAt_ = 0;
  bool rewarded_ = false;
  GameObject* screen_ = nullptr;
  Text* status_ = nullptr;
  ScreenWatch* watch_ = nullptr;
};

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
  for (Ad* ad : ads_) ad->Detach();
}

void LocalAdNetwork::SetRequestConfiguration(const AdRequestConfiguration& configuration) {
  configuration_ = configuration;
}

void LocalAdNetwork::Initialize(std::function<void()> onComplete) {
  // Ready from the next frame on, as a real network answers after the call returns.
  pendingInit_ = std::move(onComplete);
  if (!pendingInit_) initialized_ = true;
}

std::unique_ptr<AdObject> LocalAdNetwork::Create(AdFormat format, const std::string& unitId, AdEvents events,
                                                 AdPosition) {
  return std::make_unique<Ad>(*this, format, unitId, std::move(events));
}

std::string LocalAdNetwork::SampleUnit(AdFormat format) const {
  return std::string("sample-pub-0000000000000000/") + AdFormatName(format);
}

bool LocalAdNetwork::Fills() {
  if (settings_.fillRate >= 1) return true;
  if (settings_.fillRate <= 0) return false;
  return std::uniform_real_distribution<float>(0, 1)(rng_) < settings_.fillRate;
}

void LocalAdNetwork::Poll() {
  if (pendingInit_) {
    initialized_ = true;
    auto done = std::move(pendingInit_);
    pendingInit_ = nullptr;
    done();
  }
  double now = Now();
  // An event may release ads or create new ones: walk a copy and skip the ones gone meanwhile.
  std::vector<Ad*> snapshot = ads_;
  for (Ad* ad : snapshot)
    if (std::find(ads_.begin(), ads_.end(), ad) != ads_.end()) ad->Poll(now);
}

}  // namespace kb
