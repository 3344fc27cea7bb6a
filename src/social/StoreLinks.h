#pragma once
// The game's own page in the store, built from the build's package identifier: the store
// app's link (for rating) and the web page (for sharing), whose host is a build setting.

#include <string>

namespace StoreLinks {

std::string PackageIdentifier();
// "market://details?id=<package>".
std::string RatingLink();
// "<pages.storeWeb>/store/apps/details?id=<package>".
std::string WebLink();
// The application's product name; "" when the build names none.
std::string ProductName();

}  // namespace StoreLinks
