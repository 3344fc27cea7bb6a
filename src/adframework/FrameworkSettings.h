#pragma once
// The publisher's addresses as this build's settings give them (data/settings/build.json):
// storage endpoints of the promotion files and privacy pages, developer pages, social pages.
// Only the paths under an endpoint are fixed; the hosts are per build.

#include <string>

#include "adframework/AdManagerTypes.h"

namespace FrameworkSettings {

// "" for a value outside the enumeration.
std::string PublisherName(AdManagerTypes::e_publisher publisher);
std::string CategoryName(AdManagerTypes::GameCategory category);

// The publisher's storage endpoint, ending in "/"; "" when the build has none for it.
std::string StorageEndpoint(AdManagerTypes::e_publisher publisher);
// Endpoint + "PromotionXmls/<Category>.xml"; "" when publisher or category is unknown.
std::string PromotionFileAddress(AdManagerTypes::e_publisher publisher, AdManagerTypes::GameCategory category);
// Endpoint + "PrivacyPolicy.html" ("Privacy-Policy.html" for Fenlark); "" for an unknown publisher.
std::string PrivacyPolicyAddress(AdManagerTypes::e_publisher publisher);
// The store's developer page of the publisher; "" for an unknown publisher.
std::string DeveloperPageAddress(AdManagerTypes::e_publisher publisher);
// "youtube", "twitter", "facebook", "instagram".
std::string SocialPageAddress(const std::string& network);

}  // namespace FrameworkSettings
