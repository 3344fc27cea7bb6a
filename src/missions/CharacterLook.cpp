#include "missions/CharacterLook.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scenefile/Registry.h"

namespace {

// The figure's parts by name and the colour each wears.
void Paint(kb::GameObject& g, const CharacterLook& look) {
  const std::string& n = g.name();
  const kb::Color* colour = n == "Head"                                 ? &look.skin
                            : n == "Hair"                               ? &look.hair
                            : n == "Torso" || n == "ArmL" || n == "ArmR" ? &look.shirt
                            : n == "LegL" || n == "LegR"                ? &look.trousers
                                                                        : nullptr;
  if (colour)
    if (auto* r = g.GetComponent<kb::MeshRenderer>()) r->color = *colour;
  for (auto& child : g.children()) Paint(*child, look);
}

}  // namespace

void CharacterLook::Awake() { Paint(*gameObject(), *this); }

KB_REGISTER_COMPONENT(CharacterLook) {
  r.Field("skin", &CharacterLook::skin)
      .Field("hair", &CharacterLook::hair)
      .Field("shirt", &CharacterLook::shirt)
      .Field("trousers", &CharacterLook::trousers);
}
