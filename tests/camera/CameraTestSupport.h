#pragma once
// An engine with scripted touches and pointer on a screen of a chosen size, and objects made
// in code, for the camera and swipe behaviours.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"

namespace kb::test {

class PointerFixture : public ::testing::Test {
 protected:
  explicit PointerFixture(Vector2 screen = {1280, 720}) {
    auto backend = std::make_unique<ScriptedInput>();
    script = backend.get();
    engine.AddSystem(std::make_unique<InputSystem>(std::move(backend), screen));
  }

  // A new root object (or child of `parent`), inactive until Wake() so fields can be set first.
  GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
    auto object = std::make_unique<GameObject>(name);
    object->SetActive(false);
    return engine.scenes().Add(std::move(object), parent);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  }

  void Finger(Vector2 at) {
    Touch t;
    t.fingerId = 1;
    t.position = at;
    script->SetTouches({t});
  }
  void Lift() { script->SetTouches({}); }

  Engine engine;
  ScriptedInput* script = nullptr;
};

}  // namespace kb::test
