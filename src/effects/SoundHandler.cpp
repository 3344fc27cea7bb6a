#include "effects/SoundHandler.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/scenefile/Registry.h"
#include "platform/storage/Prefs.h"

namespace {
constexpr const char* kGameSound = "GameSound";

bool InTree(const kb::GameObject* object, const kb::GameObject* root) {
  for (const kb::GameObject* g = object; g; g = g->parent())
    if (g == root) return true;
  return false;
}
}  // namespace

void SoundHandler::Awake() {
  kb::GameObject* root = gameObject();
  while (root->parent()) root = root->parent();
  kb::DontDestroyOnLoad(gameObject());
  Instance = this;
  if (!kb::Prefs::HasKey(kGameSound)) kb::Prefs::SetInt(kGameSound, 1);
  // Faces outside the object that survives stay with their scene and die with it; forget
  // them at the next scene change so the surviving handler never touches a dead object.
  const bool onKept = InTree(_goSoundOn, root), offKept = InTree(_goSoundOff, root);
  // (The scene being loaded now reports too once it is up; only the one after it counts.)
  const kb::Scene* bornIn = &kb::Engine::Get().scenes().active();
  if ((_goSoundOn && !onKept) || (_goSoundOff && !offKept))
    sceneListener_ = kb::Engine::Get().scenes().AddLoadedListener([this, onKept, offKept, bornIn](kb::Scene& loaded) {
      if (&loaded == bornIn) return;
      if (!onKept) _goSoundOn = nullptr;
      if (!offKept) _goSoundOff = nullptr;
      kb::Engine::Get().scenes().RemoveLoadedListener(sceneListener_);
      sceneListener_ = 0;
    });
}

void SoundHandler::OnDestroy() {
  if (sceneListener_) kb::Engine::Get().scenes().RemoveLoadedListener(sceneListener_);
  sceneListener_ = 0;
}

void SoundHandler::Show(kb::GameObject* face, bool shown) {
  if (face) face->SetActive(shown);
}

void SoundHandler::SoundButtonFunction() {
  if (kb::Prefs::GetInt(kGameSound, 1) != 0) {
    kb::Prefs::SetInt(kGameSound, 0);
    Show(_goSoundOn, true);
    Show(_goSoundOff, false);
  } else {
    kb::Prefs::SetInt(kGameSound, 1);
    Show(_goSoundOn, false);
    Show(_goSoundOff, true);
  }
}

KB_REGISTER_COMPONENT(SoundHandler) {
  r.Field("_goSoundOn", &SoundHandler::_goSoundOn)
      .Field("_goSoundOff", &SoundHandler::_goSoundOff)
      .Operation("SoundButtonFunction", &SoundHandler::SoundButtonFunction);
}
