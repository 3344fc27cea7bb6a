/*
 * Keeps a repeating call alive while the component is enabled; each call gives the text component
 * on the same object a random colour from the list.
 */
#include "effects/TextColorChangingScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/scenefile/Registry.h"
#include "platform/ui/Text.h"

namespace {
constexpr float kInterval = 0.1f;
}  // namespace

// The first change comes one interval after enabling, so the label starts in the colour it already
// has.
void TextColorChangingScript::OnEnable() { InvokeRepeating(&TextColorChangingScript::ChangeColor, kInterval, kInterval); }

// Showing the label again must not start a second cycle beside the first.
void TextColorChangingScript::OnDisable() { CancelInvoke(&TextColorChangingScript::ChangeColor); }

void TextColorChangingScript::ChangeColor() {
  auto* label = gameObject()->GetComponent<kb::Text>();
  // An empty list has no valid index to pick, so the label then keeps its colour.
  if (!label || Colors.empty()) return;
  label->color = Colors[kb::Random::Range(0, static_cast<int>(Colors.size()))];
}

KB_REGISTER_COMPONENT(TextColorChangingScript) { r.Field("Colors", &TextColorChangingScript::Colors); }
