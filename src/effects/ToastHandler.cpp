#include "effects/ToastHandler.h"

#include "platform/core/GameObject.h"
#include "platform/scenefile/Registry.h"
#include "platform/ui/Text.h"

void ToastHandler::Awake() {
  Instance = this;
  gameObject()->SetActive(false);
}

void ToastHandler::ShowToast(std::string msg) {
  if (ToastTxt) ToastTxt->text = std::move(msg);
  // Hide and show again so the toast's appearance effects replay for every new message.
  gameObject()->SetActive(false);
  gameObject()->SetActive(true);
}

KB_REGISTER_COMPONENT(ToastHandler) {
  r.Field("ToastTxt", &ToastHandler::ToastTxt).Operation("ShowToast", &ToastHandler::ShowToast);
}
