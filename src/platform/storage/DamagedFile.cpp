/*
 * Finds one unused time-stamped name, then renames the main file and its two companions to it so
 * the set stays together. Failures are logged and give nullopt; nothing is rolled back, so the
 * main file may already have moved when a companion fails.
 */
#include "platform/storage/DamagedFile.h"

#include "platform/core/Log.h"

#include <array>
#include <string>
#include <system_error>

namespace kb {
namespace {

namespace fs = std::filesystem;

// SQLite looks for these files by adding the suffix to the database's full name, so they must keep
// it after the new name.
constexpr std::array<const char*, 2> kCompanionSuffixes = {"-wal", "-shm"};
constexpr int kMaxNameAttempts = 1000;

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
  return fs::path(file.string() + suffix);
}

std::string UtcStamp(std::time_t when) {
  std::tm parts{};
  gmtime_r(&when, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

// symlink_status does not follow links, so even a dangling link counts as taken.
bool Taken(const fs::path& name) {
  std::error_code ignored;
  if (fs::exists(fs::symlink_status(name, ignored))) return true;
  for (const char* suffix : kCompanionSuffixes) {
    if (fs::exists(fs::symlink_status(WithSuffix(name, suffix), ignored))) return true;
  }
  return false;
}

std::optional<fs::path> FreeAsideName(const fs::path& file, std::time_t when) {
  const std::string base = file.string() + ".corrupt-" + UtcStamp(when);
  // Tries the plain name first, then -1 up to -999.
  for (int n = 0; n < kMaxNameAttempts; ++n) {
    fs::path candidate = n == 0 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
    if (!Taken(candidate)) return candidate;
  }
  return std::nullopt;
}

bool MoveIfPresent(const fs::path& from, const fs::path& to) {
  std::error_code error;
  // A missing source counts as success, since the companions need not exist.
  if (!fs::exists(fs::symlink_status(from, error))) return true;
  fs::rename(from, to, error);
  if (error) Log::Error("Could not move ", from.string(), " to ", to.string(), ": ", error.message());
  return !error;
}

}  // namespace

std::optional<fs::path> MoveDamagedFileAside(const fs::path& file, std::time_t when) {
  std::optional<fs::path> aside = FreeAsideName(file, when);
  if (!aside) {
    Log::Error("No free name to move ", file.string(), " aside");
    return std::nullopt;
  }
  if (!MoveIfPresent(file, *aside)) return std::nullopt;
  bool companionsMoved = true;
  for (const char* suffix : kCompanionSuffixes) {
    // The move stands left of && so the second companion is tried even after the first fails.
    companionsMoved = MoveIfPresent(WithSuffix(file, suffix), WithSuffix(*aside, suffix)) && companionsMoved;
  }
  if (!companionsMoved) return std::nullopt;
  return aside;
}

}  // namespace kb
