#include "missions/CharacterLook.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scenefile/Registry.h"

namespace {

// The colour a part of the figure wears, by the part's name; nullptr leaves it as it is.
const kb::Color* ColourOf(const std::string& n, const CharacterLook& look) {
  if (n == "Head") return &look.skin;
  if (n == "Hair") return &look.hair;
  if (n == "Torso" || n == "ArmL" || n == "ArmR") return &look.shirt;
  if (n == "LegL" || n == "LegR") return &look.trousers;
  return nullptr;
}

}  // namespace

void CharacterLook::Awake() {
  auto* mesh = gameObject()->GetComponent<kb::MeshRenderer>();
  if (!mesh) return;
  for (kb::MeshPart& part : mesh->parts)
    if (const kb::Color* colour = ColourOf(part.name, *this)) part.color = *colour;
}

KB_REGISTER_COMPONENT(CharacterLook) {
  r.Field("skin", &CharacterLook::skin)
      .Field("hair", &CharacterLook::hair)
      .Field("shirt", &CharacterLook::shirt)
      .Field("trousers", &CharacterLook::trousers);
}
