#pragma once
// Shared pieces of the framework tests: a loopback HTTP server with routes set by the test,
// small pictures to serve, a recording ad-network controller, and a game booted from the real
// boot scene whose downloads are settled before every frame, so that the loopback network
// costs no simulated time and every run steps the same frames.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "adframework/AdControllerPort.h"
#include "adframework/AdManager.h"
#include "adframework/XMLReader.h"
#include "app/GameHost.h"
#include "app/ScenarioCommands.h"
#include "platform/core/Scene.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/OpenLink.h"
#include "platform/net/WebClient.h"
#include "platform/ui/Sprites.h"
#include "state/StaticVAriables.h"

namespace fwtest {

using namespace std::chrono_literals;

// A 24-bit BMP of one colour: the smallest picture format the decoder takes, written by hand.
inline std::string Picture(int width = 4, int height = 2, std::uint8_t shade = 200) {
  int rowBytes = (width * 3 + 3) / 4 * 4;
  std::uint32_t imageBytes = static_cast<std::uint32_t>(rowBytes * height);
  std::string out;
  auto put = [&out](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  out += "BM";
  put(54 + imageBytes, 4);
  put(0, 4);
  put(54, 4);
  put(40, 4);
  put(static_cast<std::uint32_t>(width), 4);
  put(static_cast<std::uint32_t>(height), 4);
  put(1, 2);
  put(24, 2);
  put(0, 4);
  put(imageBytes, 4);
  put(2835, 4);
  put(2835, 4);
  put(0, 4);
  put(0, 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) out += std::string(3, static_cast<char>(shade));
    out += std::string(static_cast<size_t>(rowBytes - width * 3), '\0');
  }
  return out;
}

// An HTTP server on 127.0.0.1. Paths answer what the test put there (404 otherwise);
// "/stall" answers nothing until the server goes away; a held path answers once released.
class LoopbackServer {
 public:
  LoopbackServer() {
    // One request per connection, so stopping the server never waits out a kept-alive client.
    server_.set_keep_alive_max_count(1);
    server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { Answer(req, res); });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    for (auto until = std::chrono::steady_clock::now() + 5s; !server_.is_running();) {
      if (std::chrono::steady_clock::now() > until) break;
      std::this_thread::yield();
    }
  }
  ~LoopbackServer() {
    {
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    release_.notify_all();
    server_.stop();
    thread_.join();
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  void Serve(const std::string& path, std::string body, int status = 200) {
    std::lock_guard lock(mutex_);
    routes_[path] = {status, std::move(body)};
  }
  void Hold(const std::string& path) {
    std::lock_guard lock(mutex_);
    held_.insert(path);
  }
  void Release(const std::string& path) {
    {
      std::lock_guard lock(mutex_);
      held_.erase(path);
    }
    release_.notify_all();
  }
  int Hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
  }
  int TotalHits() const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& [path, count] : hits_) n += count;
    return n;
  }

 private:
  struct Route {
    int status = 200;
    std::string body;
  };
  void Answer(const httplib::Request& req, httplib::Response& res) {
    std::unique_lock lock(mutex_);
    ++hits_[req.path];
    if (req.path == "/stall") {
      // Bounded, so a client that never gives up still ends the test.
      release_.wait_for(lock, 20s, [this] { return released_; });
      res.status = 503;
      return;
    }
    // Bounded like the stall, so a test that never releases still ends.
    release_.wait_for(lock, 20s, [&] { return released_ || held_.count(req.path) == 0; });
    auto it = routes_.find(req.path);
    if (it == routes_.end()) {
      res.status = 404;
      res.set_content("no such file", "text/plain");
      return;
    }
    res.status = it->second.status;
    res.set_content(it->second.body, "application/octet-stream");
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable release_;
  bool released_ = false;
  std::map<std::string, Route> routes_;
  std::set<std::string> held_;
  std::map<std::string, int> hits_;
};

// An ad-network controller that records what the manager asks. Interstitials and banners
// show only when the test has marked them loaded, like the real one.
class RecordingController : public AdControllerPort {
 public:
  int interstitialRequests = 0, interstitialShows = 0, interstitialShowAsks = 0;
  int rewardedRequests = 0, rewardedShows = 0, rewardedShowAsks = 0;
  int bannerRequests = 0, bannerShows = 0, bannerHides = 0;
  bool interstitialLoaded = false, rewardedLoaded = false, bannerLoaded = false, bannerShowing = false;
  std::vector<int> preferences;  // the counts of the last SetPreferences
  int preferenceCalls = 0;

  void RequestAdmobInterstitial() override { ++interstitialRequests; }
  void ShowAdmobInterstitial() override {
    ++interstitialShowAsks;
    if (!interstitialLoaded) return;
    interstitialLoaded = false;
    ++interstitialShows;
  }
  void RequestAdmobRewardedAd() override { ++rewardedRequests; }
  void ShowAdmobRewardedAd() override {
    ++rewardedShowAsks;
    if (!rewardedLoaded) {
      AdManager::instance->ShowToast("Reward ad not available now");
      return;
    }
    rewardedLoaded = false;
    ++rewardedShows;
  }
  void RequestAdmobBanner() override { ++bannerRequests; }
  void ShowAdmobBannerAd() override {
    if (!bannerLoaded || bannerShowing) return;
    bannerShowing = true;
    ++bannerShows;
  }
  void HideAdmobBannerAd() override {
    if (!bannerLoaded) return;
    bannerShowing = false;
    ++bannerHides;
  }
  bool IsAdmobBannerAdLoaded() const override { return bannerLoaded; }
  bool IsShowingAdmobBannerAd() const override { return bannerShowing; }
  void SetPreferences(int interstitials, int rewarded, int banners) override {
    ++preferenceCalls;
    preferences = {interstitials, rewarded, banners};
  }
  // The banner finished loading: the controller re-runs the manager's check.
  void BannerLoads() {
    bannerLoaded = true;
    AdManager::instance->CheckNShowBannerAd();
  }
};

struct RunOptions {
  bool online = true;
  std::string configUrl = "http://127.0.0.1:9/unused.xml";
  std::string promoUrl = "http://127.0.0.1:9/unused-promo.xml";
  std::vector<std::pair<std::string, std::string>> settings;  // more build settings
  RecordingController* controller = nullptr;  // nullptr = the live controller
  std::string ads = "scripted";               // the ad network of the run
  bool boot = true;
};

// The game booted from the real boot scene, with the network settled before each frame.
class FrameworkRun {
 public:
  explicit FrameworkRun(RunOptions options = {}) {
    kb::Log::ClearHistory();
    StaticVAriables::ResetToDefaults();
    bool online = options.online;
    AdManager::DefaultReachability() = [online] { return online; };
    AdManager::SetController(options.controller);
    kb::SetLinkLauncher([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    kb::app::HostOptions host;
    host.ads = options.ads;
    host.buildOverrides = {{"urls.config", options.configUrl}};
    // Without one the manager builds the publisher's own promotion address.
    if (!options.promoUrl.empty()) host.buildOverrides.emplace_back("urls.promotion", options.promoUrl);
    for (auto& s : options.settings) host.buildOverrides.push_back(s);
    host_ = std::make_unique<kb::app::GameHost>(host);
    if (options.boot) booted = host_->Boot();
  }
  ~FrameworkRun() {
    host_.reset();
    AdManager::DefaultReachability() = nullptr;
    AdManager::SetController(nullptr);
    kb::SetLinkLauncher(nullptr);
    kb::Sprites::Clear();
    kb::Application::ClearQuitRequest();
    StaticVAriables::ResetToDefaults();
    kb::Log::SetEnabled(true);  // the configuration's debug switch must not outlive the run
  }

  kb::app::GameHost& host() { return *host_; }
  kb::Engine& engine() { return host_->engine(); }
  AdManager& manager() { return *AdManager::instance; }
  XMLReader& reader() { return *XMLReader::Instance; }
  Ad_Configs& config() { return AdManager::instance->M_Ad_Configs; }
  double Now() const { return host_->engine().clock().time; }
  std::string Scene() { return host_->engine().scenes().active().name(); }
  // A field of the configuration record as a scenario check reads it ("2_5" for lists).
  static std::string Field(const std::string& field) {
    std::string text;
    for (auto& resolve : kb::app::ScenarioFieldResolvers())
      if (resolve("Ad_Configs", field, text)) return text;
    return "<unknown field " + field + ">";
  }

  // Lets every running download finish (bounded: a stalled host is left as it is).
  static void SettleNetwork(std::chrono::milliseconds limit = 3000ms) {
    auto until = std::chrono::steady_clock::now() + limit;
    kb::WebClient& client = kb::WebClient::Main();
    client.Poll();
    while (client.ActiveCount() > 0 && std::chrono::steady_clock::now() < until) {
      std::this_thread::yield();
      client.Poll();
    }
  }
  void Frames(int n, bool settle = true) {
    for (int i = 0; i < n; ++i) {
      if (settle) SettleNetwork();
      host_->engine().Step();
    }
  }
  // Frames until the game clock has reached `seconds` since the start.
  void RunUntil(double seconds, bool settle = true) {
    // Bounded: with the game stopped (time scale 0) the clock would never get there.
    for (int guard = 0; Now() + 1e-6 < seconds && guard < 1000000; ++guard) Frames(1, settle);
  }
  void RunFor(double seconds, bool settle = true) { RunUntil(Now() + seconds, settle); }

  bool booted = false;
  std::vector<std::string> opened;  // links the game asked to open

 private:
  std::unique_ptr<kb::app::GameHost> host_;
};

// The sample remote files of data/remote with their addresses pointed at this server, and the
// pictures they name: what a boot online fetches.
inline void ServeSampleRemoteFiles(LoopbackServer& server) {
  const auto read = [](const std::string& path) {
    std::ifstream in(std::string(KB_SOURCE_DATA_DIR) + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  const auto pointedHere = [&server](std::string text) {
    const std::string from = "https://cdn.orvanta.example/", to = server.Url("/");
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
    return text;
  };
  server.Serve("/ads2018/allcomman.xml", pointedHere(read("/remote/ads2018/allcomman.xml")));
  server.Serve("/PromotionXmls/Driving.xml", pointedHere(read("/remote/PromotionXmls/Driving.xml")));
  for (const char* picture : {"/promo/menu-landscape.png", "/promo/exit-landscape.png", "/moregames/harbour-parking.png",
                              "/moregames/night-taxi.png"})
    server.Serve(picture, Picture(8, 6));
}

}  // namespace fwtest
