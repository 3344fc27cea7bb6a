/*
 * Publishes the last woken tag through mee and registers its number.
 */
#include "menus/CarIndex.h"

#include "platform/scenefile/Registry.h"

void CarIndex::Awake() { mee = this; }

KB_REGISTER_COMPONENT(CarIndex) { r.Field("thisCarIndex", &CarIndex::thisCarIndex); }
