/*
 * Keeps its game object alive across scene loads from the moment it wakes.
 */
#include "adframework/FrameworkRoot.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/scenefile/Registry.h"

void FrameworkRoot::Awake() { kb::DontDestroyOnLoad(gameObject()); }

KB_REGISTER_COMPONENT(FrameworkRoot) {}
