/*
 * Builds the publisher's addresses from the build settings. An enumeration value is first turned
 * into its name, the name completes a settings key, and fixed paths are appended to the endpoint
 * found there. An empty string stands for an unknown value and is passed on at each step, so
 * callers test the result for emptiness.
 */
#include "adframework/FrameworkSettings.h"

#include "platform/scenefile/BuildConfig.h"

using kb::BuildConfig;

namespace FrameworkSettings {

namespace {
// Empty stays empty; otherwise a lone "/" would look like a usable endpoint to the callers.
std::string WithSlash(std::string endpoint) {
  if (!endpoint.empty() && endpoint.back() != '/') endpoint += '/';
  return endpoint;
}
}  // namespace

std::string PublisherName(AdManagerTypes::e_publisher publisher) {
  switch (publisher) {
    case AdManagerTypes::e_publisher::Orvanta: return "Orvanta";
    case AdManagerTypes::e_publisher::Kelpwise: return "Kelpwise";
    case AdManagerTypes::e_publisher::Dunmoor: return "Dunmoor";
    case AdManagerTypes::e_publisher::Fenlark: return "Fenlark";
  }
  // Reached only by a number outside the enumeration, for example one cast from a stored setting.
  return "";
}

std::string CategoryName(AdManagerTypes::GameCategory category) {
  // Ordered by enumeration value; a new category needs its name here and the bound 8 below raised.
  static const char* const kNames[] = {"Driving", "Simulation", "Action", "Racing",
                                       "Casual",  "Tapping",    "Match3", "Other"};
  auto i = static_cast<int>(category);
  return i >= 0 && i < 8 ? kNames[i] : "";
}

std::string StorageEndpoint(AdManagerTypes::e_publisher publisher) {
  std::string name = PublisherName(publisher);
  // Orvanta, for instance, reads the key "urls.storage.Orvanta".
  return name.empty() ? "" : WithSlash(BuildConfig::GetString("urls.storage." + name));
}

std::string PromotionFileAddress(AdManagerTypes::e_publisher publisher, AdManagerTypes::GameCategory category) {
  std::string endpoint = StorageEndpoint(publisher);
  std::string categoryName = CategoryName(category);
  if (endpoint.empty() || categoryName.empty()) return "";
  // The endpoint already ends in a slash, so Racing gives the endpoint followed by
  // "PromotionXmls/Racing.xml".
  return endpoint + "PromotionXmls/" + categoryName + ".xml";
}

std::string PrivacyPolicyAddress(AdManagerTypes::e_publisher publisher) {
  std::string endpoint = StorageEndpoint(publisher);
  if (endpoint.empty()) return "";
  return endpoint + (publisher == AdManagerTypes::e_publisher::Fenlark ? "Privacy-Policy.html" : "PrivacyPolicy.html");
}

std::string DeveloperPageAddress(AdManagerTypes::e_publisher publisher) {
  std::string name = PublisherName(publisher);
  return name.empty() ? "" : BuildConfig::GetString("pages.developer." + name);
}

std::string SocialPageAddress(const std::string& network) { return BuildConfig::GetString("pages.social." + network); }

}  // namespace FrameworkSettings
