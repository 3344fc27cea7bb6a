#pragma once
// What the reward tests share: a wall clock pinned for the test (back to the system's after
// it), a local time zone set for the test, and the game booted from the real boot scene with
// the scripted ad network, offline, its first frames run.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "../adframework/FrameworkTestSupport.h"
#include "platform/core/WallClock.h"
#include "platform/services/ScriptedAdNetwork.h"
#include "platform/services/Services.h"

namespace rwtest {

inline kb::WallClock::TimePoint Moment(const std::string& text) {
  kb::WallClock::TimePoint when;
  EXPECT_TRUE(kb::WallClock::ParseMoment(text, when)) << text;
  return when;
}

struct PinnedClock {
  explicit PinnedClock(const std::string& moment) { kb::WallClock::Pin(Moment(moment)); }
  ~PinnedClock() { kb::WallClock::Unpin(); }
  void Advance(std::chrono::seconds by) { kb::WallClock::Advance(by); }
};

// The local time zone, as a POSIX rule ("JST-9" is nine hours ahead of UTC), for one test.
class LocalZone {
 public:
  explicit LocalZone(const char* rule) {
    if (const char* old = std::getenv("TZ")) saved_ = old;
    setenv("TZ", rule, 1);
    tzset();
  }
  ~LocalZone() {
    if (saved_) setenv("TZ", saved_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

struct BootedGame {
  std::unique_ptr<fwtest::FrameworkRun> run;
  // `beforeBoot` runs on the new game's stored settings before the boot scene loads; with a
  // `controller` the manager drives that one instead of the live ad-network controller.
  explicit BootedGame(std::function<void()> beforeBoot = {}, fwtest::RecordingController* controller = nullptr) {
    fwtest::RunOptions o;
    o.online = false;
    o.ads = "scripted";
    o.controller = controller;
    o.boot = false;
    run = std::make_unique<fwtest::FrameworkRun>(o);
    if (beforeBoot) beforeBoot();
    run->booted = run->host().Boot();
    EXPECT_TRUE(run->booted);
    run->Frames(2);
  }
  AdManager& manager() { return run->manager(); }
  kb::ScriptedAdNetwork& Ads() { return *dynamic_cast<kb::ScriptedAdNetwork*>(kb::Services::Ads()); }
  void Answer(kb::AdAnswer answer) {
    EXPECT_EQ(Ads().Answer(kb::AdFormat::Rewarded, answer), "");
    run->Frames(1);
  }
  // The first rewarded video, asked for by the first action after the configuration settled.
  void PreloadVideo() {
    run->manager().RunActions_2(AdManager::Actiontype::Lvl_Win, 1, 0);
    Answer(kb::AdAnswer::LoadOk);
  }
};

}  // namespace rwtest
