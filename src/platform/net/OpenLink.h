#pragma once
// Opening the publisher's store, social and privacy pages in the desktop's browser.
// The links come from remote files, so only web pages and store links are opened.

#include <functional>
#include <optional>
#include <string>

namespace kb {

// Starts whatever shows `url` to the player; returns whether it could be started.
using LinkLauncher = std::function<bool(const std::string& url)>;

// Replaces the launcher (tests record instead of starting a browser); an empty
// function restores the default, which starts xdg-open without a shell.
void SetLinkLauncher(LinkLauncher launcher);

// The address to open on this desktop for a link: web links as they are, store links
// ("market://details?id=X", "market://search?q=pub:NAME") as the store's web pages;
// nothing for every other link.
std::optional<std::string> DesktopAddressFor(const std::string& link);

// Opens the link without waiting for the browser. Refused links are logged and return false.
bool OpenLink(const std::string& link);

}  // namespace kb
