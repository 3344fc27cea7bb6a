#pragma once
// The two directions between the framework manager and the ad-network controller: the
// manager's asks reach the live AdController, and the controller's calls (banner check,
// rewarded-video entry, toast, ad-break popup) reach the live manager and popup.

#include "adframework/AdController.h"
#include "adframework/AdControllerPort.h"

namespace AdControllerBridge {

// Forwards to AdController::Instance; with no controller in the game the asks are dropped
// and an offer of a rewarded video shows the "not available" toast.
AdControllerPort& ControllerPort();
// Forwards to AdManager::instance and AdBreakPopHandler::Instance.
AdFrameworkCalls& FrameworkCalls();

}  // namespace AdControllerBridge
