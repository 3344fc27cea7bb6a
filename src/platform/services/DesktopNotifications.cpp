/*
 * Keeps pending reminders in memory and mirrors them to a JSON file, so they outlast the process.
 * Construction reads the file, Poll compares the clock with the earliest due moment, and
 * DeliverDue splits the list, saves what is left and shows the newest reminder that fell due.
 * Cancelling and scheduling deliver what is due before they change the list. nextDue_ must follow
 * the earliest entry of pending_, because Poll looks at nothing else.
 */
#include "platform/services/DesktopNotifications.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/WallClock.h"
#include "platform/services/LibnotifyDisplay.h"

namespace kb {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

json ToJson(const LocalNotification& n) {
  return {{"id", n.id},
          {"due", n.due},
          {"title", n.title},
          {"message", n.message},
          {"ticker", n.ticker},
          {"smallIcon", n.smallIcon},
          {"smallIconColor", n.smallIconColor.ToHex()},
          {"largeIcon", n.largeIcon},
          {"sound", n.sound},
          {"vibration", n.vibration},
          {"light", n.light}};
}

// One entry of the schedule file; false for an entry without an id or a due moment.
bool FromJson(const json& j, LocalNotification& n) {
  // The contains tests must come first: operator[] on a const json may not be given a missing key.
  if (!j.is_object() || !j.contains("id") || !j["id"].is_number_integer() || !j.contains("due") ||
      !j["due"].is_number_integer())
    return false;
  n.id = j["id"].get<int>();
  n.due = j["due"].get<std::int64_t>();
  auto text = [&j](const char* key) { return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : ""; };
  // A missing or non-boolean flag reads as true, while missing text reads as empty.
  auto flag = [&j](const char* key) { return !j.contains(key) || !j[key].is_boolean() || j[key].get<bool>(); };
  n.title = text("title");
  n.message = text("message");
  n.ticker = text("ticker");
  n.smallIcon = text("smallIcon");
  if (!Color::FromHex(text("smallIconColor"), n.smallIconColor)) n.smallIconColor = Color::White();
  n.largeIcon = text("largeIcon");
  n.sound = flag("sound");
  n.vibration = flag("vibration");
  n.light = flag("light");
  return true;
}

}  // namespace

DesktopNotifications::DesktopNotifications(std::string dataDir, std::string appName)
    : path_(ScheduleFile(dataDir)), appName_(std::move(appName)) {
  // Only loads. Reminders already due wait for a later call, since a virtual Show reached from
  // here would not run an override.
  Load();
}

std::string DesktopNotifications::ScheduleFile(const std::string& dataDir) { return dataDir + "/notifications.json"; }

void DesktopNotifications::CancelAll() {
  // What fell due while the game was closed was the player's already; only the rest goes.
  DeliverDue();
  if (pending_.empty()) return;
  Log::Debug("local notifications: ", pending_.size(), " withdrawn");
  pending_.clear();
  nextDue_ = 0;
  Save();
}

void DesktopNotifications::Schedule(const LocalNotification& notification) { ScheduleAll({notification}); }

void DesktopNotifications::ScheduleAll(const std::vector<LocalNotification>& notifications) {
  DeliverDue();
  if (notifications.empty()) return;
  for (const LocalNotification& notification : notifications) {
    pending_.push_back(notification);
    // Zero stands for "none yet" and must stay out of the minimum: adding 500 and then 300 to an
    // empty schedule gives 500, then 300.
    nextDue_ = nextDue_ == 0 ? notification.due : std::min(nextDue_, notification.due);
  }
  Save();
}

void DesktopNotifications::Poll() {
  if (nextDue_ != 0 && WallClock::NowSeconds() >= nextDue_) DeliverDue();
}

void DesktopNotifications::DeliverDue() {
  const std::int64_t now = WallClock::NowSeconds();
  std::vector<LocalNotification> due;
  std::vector<LocalNotification> later;
  // A reminder due exactly now counts as due.
  for (auto& n : pending_) (n.due <= now ? due : later).push_back(n);
  if (due.empty()) return;
  pending_ = std::move(later);
  nextDue_ = 0;
  for (auto& n : pending_) nextDue_ = nextDue_ == 0 ? n.due : std::min(nextDue_, n.due);
  // Off the schedule before it shows, so a reminder never shows twice.
  Save();
  // A player back after several days gets the latest reminder, not a pile of stale ones.
  auto latest = std::max_element(due.begin(), due.end(), [](auto& a, auto& b) { return a.due < b.due; });
  // At least one entry is due here, so latest is valid. With entries due at 100, 200 and 300, the
  // last is shown and two are passed over.
  if (due.size() > 1) Log::Debug("local notifications: ", due.size() - 1, " older reminders passed over");
  // A reminder that could not be shown is not put back; it has already left pending_.
  if (!Show(*latest)) Log::Warning("local notification not shown: ", latest->message);
}

bool DesktopNotifications::Show(const LocalNotification& notification) {
  return ShowOnDesktop(appName_, notification);
}

void DesktopNotifications::Load() {
  std::ifstream in(path_);
  if (!in) return;  // nothing scheduled yet
  std::stringstream text;
  text << in.rdbuf();
  // The false argument makes a syntax error come back as a discarded value instead of an
  // exception.
  json doc = json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("notifications") || !doc["notifications"].is_array()) {
    Log::Error(path_, ": not a notification schedule; starting with none");
    return;
  }
  for (auto& entry : doc["notifications"]) {
    LocalNotification n;
    if (!FromJson(entry, n)) {
      Log::Error(path_, ": an entry without an id or due moment is left out");
      continue;
    }
    pending_.push_back(n);
    nextDue_ = nextDue_ == 0 ? n.due : std::min(nextDue_, n.due);
  }
}

void DesktopNotifications::Save() const {
  json list = json::array();
  for (auto& n : pending_) list.push_back(ToJson(n));
  // Written beside and renamed over, so a killed game leaves the old schedule or the new one.
  std::string temp = path_ + ".new";
  {
    // The inner block closes the stream, so buffered text reaches the file before the rename.
    std::ofstream out(temp, std::ios::trunc);
    out << json{{"notifications", list}}.dump(1);
    if (!out) {
      Log::Error(temp, ": the notification schedule could not be written");
      return;
    }
  }
  std::error_code ec;
  // The error_code overload reports a failure instead of throwing; the list in memory then stays
  // ahead of the file.
  fs::rename(temp, path_, ec);
  if (ec) Log::Error(path_, ": the notification schedule could not be replaced: ", ec.message());
}

}  // namespace kb
