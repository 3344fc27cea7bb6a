#pragma once
// A running engine with scripted input and the UI dispatcher, and scenes built from text.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/scenefile/SceneFiles.h"
#include "platform/ui/UiSystem.h"

namespace kb::test {

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    auto backend = std::make_unique<ScriptedInput>();
    script = backend.get();
    input = static_cast<InputSystem*>(engine.AddSystem(std::make_unique<InputSystem>(std::move(backend))));
    ui = static_cast<UiSystem*>(engine.AddSystem(std::make_unique<UiSystem>()));
  }

  // Brings every root object of the scene text to life; fails the test on a faulty text.
  void Load(const std::string& text) {
    auto pending = PendingSceneFromText(text, "ui.json");
    ASSERT_TRUE(pending->Advance(1 << 30)) << pending->error();
    for (auto& root : pending->TakeRoots()) engine.scenes().Add(std::move(root));
  }

  // Finds inactive objects too.
  GameObject* Obj(const std::string& path) {
    GameObject* g = engine.scenes().active().Find(path);
    EXPECT_NE(g, nullptr) << path;
    return g;
  }

  void Tap(Vector2 down, Vector2 up) {
    script->SetPointer(down, true);
    engine.Step();
    script->SetPointer(up, false);
    engine.Step();
  }
  void Tap(Vector2 at) { Tap(at, at); }

  Engine engine;
  ScriptedInput* script = nullptr;
  InputSystem* input = nullptr;
  UiSystem* ui = nullptr;
};

}  // namespace kb::test
