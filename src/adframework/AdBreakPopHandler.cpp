/*
 * Shows and hides its own game object, keeping IsOpened in step, and registers both operations so
 * that scene files can call them; it starts out closed.
 */
#include "adframework/AdBreakPopHandler.h"

#include "platform/core/GameObject.h"
#include "platform/scenefile/Registry.h"

void AdBreakPopHandler::Awake() {
  Instance = this;
  Close();
}

void AdBreakPopHandler::Open() {
  IsOpened = true;
  gameObject()->SetActive(true);
}

void AdBreakPopHandler::Close() {
  IsOpened = false;
  gameObject()->SetActive(false);
}

KB_REGISTER_COMPONENT(AdBreakPopHandler) {
  r.Field("IsOpened", &AdBreakPopHandler::IsOpened)
      .Operation("Open", &AdBreakPopHandler::Open)
      .Operation("Close", &AdBreakPopHandler::Close);
}
