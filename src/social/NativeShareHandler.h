#pragma once
// Shares a short text with the game's store link. A phone hands it to its share sheet; on
// this desktop the text goes to the clipboard for the player to paste where they like, the
// store page opens in the browser, and a toast says so.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"

class NativeShareHandler : public kb::Component {
 public:
  static inline kb::Slot<NativeShareHandler> Instance;
  static constexpr const char* kShareText = "All New Exciting Game";

  std::string appUrl;  // the store link last built

  void NativeShareLink();
  // What is shared: the text, a line break, the link.
  static std::string ShareText(const std::string& link);

 protected:
  void Awake() override;
};
