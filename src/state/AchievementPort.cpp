#include "state/AchievementPort.h"

namespace Achievements {
namespace {
// Constant-initialised, so checks plugged in while the program starts find it ready.
AchievementPort* plugged = nullptr;
}  // namespace

void Plug(AchievementPort* checks) { plugged = checks; }

void firstatemptTenthlevel() {
  if (plugged) plugged->firstatemptTenthlevel();
}

void ThirdCarUnlock() {
  if (plugged) plugged->ThirdCarUnlock();
}

void UnLockAllcar() {
  if (plugged) plugged->UnLockAllcar();
}

}  // namespace Achievements
