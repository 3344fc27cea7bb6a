#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/scenefile/Registry.h"
#include "platform/ui/Image.h"

namespace kb {

KB_REGISTER_COMPONENT(Button) { r.Field("interactable", &Button::interactable).Field("onClick", &Button::onClick); }

Image* Button::targetGraphic() const { return gameObject() ? gameObject()->GetComponent<Image>() : nullptr; }

bool Button::CanBePressed() const {
  if (destroyed() || !gameObject() || !gameObject()->activeInHierarchy() || !enabled() || !interactable) return false;
  const Image* image = targetGraphic();
  return image && image->raycastTarget && image->enabled();
}

bool Button::Press() {
  if (!CanBePressed()) return false;
  // A button wired to nothing is still pressed; a wiring whose target is gone is a failure.
  const bool wired = onClick.empty() || onClick.Invoke();
  auto listeners = listeners_;  // a listener may add another
  for (auto& listener : listeners) listener();
  return wired;
}

}  // namespace kb
