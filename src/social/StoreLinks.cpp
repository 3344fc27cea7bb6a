/*
 * Joins the package identifier to the two store links, reading the build settings afresh at each
 * call.
 */
#include "social/StoreLinks.h"

#include "platform/scenefile/BuildConfig.h"

namespace StoreLinks {

namespace {
constexpr const char* kDefaultStoreWeb = "https://play.google.com";
}

std::string PackageIdentifier() { return kb::BuildConfig::GetString("packageIdentifier"); }

std::string RatingLink() { return "market://details?id=" + PackageIdentifier(); }

std::string WebLink() {
  // Trailing slashes are dropped because the path brings its own; a host ending in "//" gives the
  // same link as one ending in none.
  std::string host = kb::BuildConfig::GetString("pages.storeWeb", kDefaultStoreWeb);
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host + "/store/apps/details?id=" + PackageIdentifier();
}

std::string ProductName() { return kb::BuildConfig::GetString("productName"); }

}  // namespace StoreLinks
