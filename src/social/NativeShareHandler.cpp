/*
 * Builds the store link, copies the share text to the clipboard, opens the link in the browser,
 * and words one toast by which of the two steps worked.
 */
#include "social/NativeShareHandler.h"

#include "platform/core/Log.h"
#include "platform/net/Clipboard.h"
#include "platform/net/OpenLink.h"
#include "platform/scenefile/Registry.h"
#include "social/SocialFrameworkPort.h"
#include "social/StoreLinks.h"

void NativeShareHandler::Awake() { Instance = this; }

std::string NativeShareHandler::ShareText(const std::string& link) { return std::string(kShareText) + "\n" + link; }

// Both steps run whatever the other returns, so a failed copy still opens the page; the two
// results then pick one of four toasts.
void NativeShareHandler::NativeShareLink() {
  appUrl = StoreLinks::WebLink();
  const std::string title = StoreLinks::ProductName();
  kb::Log::Debug("sharing", title.empty() ? "" : " " + title, ": ", appUrl);
  const bool copied = kb::CopyToClipboard(ShareText(appUrl));
  const bool opened = kb::OpenLink(appUrl);
  std::string toast;
  if (copied && opened)
    toast = "Share text copied, the game's page is open in your browser";
  else if (copied)
    toast = "Share text copied to the clipboard";
  else if (opened)
    toast = "The game's page is open in your browser";
  else
    toast = "Sharing is not available here";
  // With no framework plugged in, the copy and the page still happen and only the toast is
  // dropped.
  if (SocialFrameworkPort* framework = SocialFrameworkPort::Framework()) framework->ShowToast(toast);
}

KB_REGISTER_COMPONENT(NativeShareHandler) {
  r.Field("appUrl", &NativeShareHandler::appUrl).Operation("NativeShareLink", &NativeShareHandler::NativeShareLink);
}
