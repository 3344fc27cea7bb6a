#include "missions/TrafficSignalController.h"

#include "platform/scenefile/Registry.h"

KB_REGISTER_COMPONENT(TrafficSignalController) { r.Field("Mypos", &TrafficSignalController::Mypos); }
