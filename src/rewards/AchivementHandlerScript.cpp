#include "rewards/AchivementHandlerScript.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scenefile/Registry.h"

void AchivementHandlerScript::Awake() { _instance = this; }

AchivementHandlerScript* AchivementHandlerScript::Instance() {
  if (!_instance)
    if (kb::Engine* engine = kb::Engine::Current()) _instance = engine->FindObjectOfType<AchivementHandlerScript>();
  return _instance.get();
}

void AchivementHandlerScript::firstatemptTenthlevel() { kb::Log::Debug("achievement check: first attempt of level 10"); }

KB_REGISTER_COMPONENT(AchivementHandlerScript) {
  r.Operation("firstatemptTenthlevel", &AchivementHandlerScript::firstatemptTenthlevel);
}
