#pragma once
// The level page's lock display. For now it only gives a fresh installation its first open
// level, before any level card reads the count; the lock overlays, the coin label and the
// paging come with the rest of the page.

#include "platform/core/Component.h"

class LevelUnlockSystem : public kb::Component {
 protected:
  void Awake() override;
};
