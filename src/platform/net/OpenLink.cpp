/*
 * Turns a link from outside into an address fit for the desktop's browser and hands it to a
 * replaceable launcher. OpenLink first asks DesktopAddressFor, which passes web links unchanged,
 * rebuilds two store forms as web pages and yields nothing for the rest, so a refused link never
 * reaches the launcher. The current launcher is one static object behind Launcher(), so a
 * replacement set there holds for later calls.
 */
#include "platform/net/OpenLink.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <string_view>
#include <thread>

#include "platform/core/Log.h"

extern char** environ;

namespace kb {
namespace {

constexpr std::string_view kStoreDetails = "market://details?";
constexpr std::string_view kStoreSearch = "market://search?";
constexpr std::string_view kStorePage = "https://play.google.com/store/apps/details?id=";
constexpr std::string_view kStoreSearchPage = "https://play.google.com/store/search?q=pub:";

// The prefix has to be given in lower case, since only the text is folded before the comparison.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

bool IsWebLink(std::string_view link) {
  return StartsWithNoCase(link, "http://") || StartsWithNoCase(link, "https://");
}

bool HasControlCharacter(std::string_view link) {
  for (unsigned char c : link) {
    if (c < 0x20 || c == 0x7F) return true;
  }
  return false;
}

// The value of `key` in a query such as "id=com.a.b&hl=en".
std::optional<std::string_view> QueryValue(std::string_view query, std::string_view key) {
  // The character after the key must be '=', so looking for "id" in "idx=1&id=a" skips the first
  // pair and gives "a". The first match wins, "id=" gives an empty value rather than nothing, and
  // the result points into the query's own text.
  while (!query.empty()) {
    const size_t end = query.find('&');
    const std::string_view pair = query.substr(0, end);
    if (pair.size() > key.size() && pair.substr(0, key.size()) == key && pair[key.size()] == '=') {
      return pair.substr(key.size() + 1);
    }
    if (end == std::string_view::npos) break;
    query.remove_prefix(end + 1);
  }
  return std::nullopt;
}

// Everything allowed here can stand in a URL as it is, which is why StoreDetailsPage appends the
// id without encoding; an '&' or '#' would otherwise change the address.
bool IsPackageId(std::string_view id) {
  if (id.empty()) return false;
  for (unsigned char c : id) {
    if (!std::isalnum(c) && c != '.' && c != '_') return false;
  }
  return true;
}

// Both hex digits must lie inside the text, so the '%' of a trailing "%4" is no escape and becomes
// "%25".
bool IsEscape(std::string_view text, size_t at) {
  return text[at] == '%' && at + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[at + 1])) &&
         std::isxdigit(static_cast<unsigned char>(text[at + 2]));
}

// Publisher names may carry spaces or punctuation; they travel percent-encoded, and
// a name that already arrives encoded is kept as it is.
std::string PercentEncoded(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (size_t at = 0; at < text.size(); ++at) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    // For an escape only its '%' needs the special case; the two digits pass as alphanumerics on
    // the next turns. "A b%20" thus becomes "A%20b%20".
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || IsEscape(text, at)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

std::optional<std::string> StoreDetailsPage(std::string_view query) {
  const auto id = QueryValue(query, "id");
  if (!id || !IsPackageId(*id)) return std::nullopt;
  return std::string(kStorePage) + std::string(*id);
}

std::optional<std::string> StoreSearchPage(std::string_view query) {
  const auto search = QueryValue(query, "q");
  // A size of 4 is "pub:" with no name behind it.
  if (!search || !StartsWithNoCase(*search, "pub:") || search->size() == 4) return std::nullopt;
  return std::string(kStoreSearchPage) + PercentEncoded(search->substr(4));
}

// Started directly with the address as its one argument, so no shell ever reads it.
bool LaunchXdgOpen(const std::string& url) {
  std::string program = "xdg-open";
  // argv needs writable character pointers, hence local copies instead of the const url.
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    Log::Error("could not start xdg-open: error ", error);
    return false;
  }
  // Reap it in the background so the browser's start never blocks a frame and
  // leaves no zombie behind.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

LinkLauncher& Launcher() {
  static LinkLauncher launcher = LaunchXdgOpen;
  return launcher;
}

}  // namespace

void SetLinkLauncher(LinkLauncher launcher) {
  Launcher() = launcher ? std::move(launcher) : LinkLauncher(LaunchXdgOpen);
}

std::optional<std::string> DesktopAddressFor(const std::string& link) {
  // Tested ahead of the schemes because web links are returned without any further look at their
  // characters.
  if (HasControlCharacter(link)) return std::nullopt;
  if (IsWebLink(link)) return link;
  if (StartsWithNoCase(link, kStoreDetails)) return StoreDetailsPage(std::string_view(link).substr(kStoreDetails.size()));
  if (StartsWithNoCase(link, kStoreSearch)) return StoreSearchPage(std::string_view(link).substr(kStoreSearch.size()));
  return std::nullopt;
}

bool OpenLink(const std::string& link) {
  const std::optional<std::string> address = DesktopAddressFor(link);
  if (!address) {
    Log::Warning("link refused, only http, https and store links are opened: ", link);
    return false;
  }
  Log::Debug("opening link ", *address);
  return Launcher()(*address);
}

}  // namespace kb
