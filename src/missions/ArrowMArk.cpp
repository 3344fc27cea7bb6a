#include "missions/ArrowMArk.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scenefile/Registry.h"

void ArrowMArk::Start() {
  // Hiding the marker's own object would stop its routine with it: the arrow is a child.
  if (go_arrow == gameObject()) {
    kb::Log::Error("ArrowMArk on \"", gameObject()->Path(), "\": the arrow must be a child, not the marker itself");
    return;
  }
  StartCoroutine(ArrowGlimp());
}

kb::Routine ArrowMArk::ArrowGlimp() {
  co_await kb::WaitForSeconds(Delay);
  while (true) {
    if (go_arrow) go_arrow->SetActive(false);
    co_await kb::WaitForSeconds(Delay);
    if (go_arrow) go_arrow->SetActive(true);
    co_await kb::WaitForSeconds(Delay);
  }
}

KB_REGISTER_COMPONENT(ArrowMArk) { r.Field("go_arrow", &ArrowMArk::go_arrow).Field("Delay", &ArrowMArk::Delay); }
