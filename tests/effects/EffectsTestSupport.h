#pragma once
// A headless engine with input, UI and tweens stepping fixed frames (10 ms unless a test asks
// for finer ones), and widgets built from scene text the way the layouts build them.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/scenefile/SceneFiles.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UiSystem.h"

namespace kb::test {

class EffectsTest : public ::testing::Test {
 protected:
  explicit EffectsTest(double frame = 0.01) : frame_(frame), engine{EngineOptions{frame}} {
    engine.AddSystem(std::make_unique<InputSystem>(std::make_unique<ScriptedInput>()));
    engine.AddSystem(std::make_unique<UiSystem>());
    engine.AddSystem(std::make_unique<TweenSystem>());
  }

  void Load(const std::string& text) {
    auto pending = PendingSceneFromText(text, "effects.json");
    ASSERT_TRUE(pending->Advance(1 << 30)) << pending->error();
    for (auto& root : pending->TakeRoots()) engine.scenes().Add(std::move(root));
  }

  GameObject* Obj(const std::string& path) {
    GameObject* g = engine.scenes().active().Find(path);
    EXPECT_NE(g, nullptr) << path;
    return g;
  }
  template <class T>
  T* Get(const std::string& path) {
    GameObject* g = Obj(path);
    return g ? g->GetComponent<T>() : nullptr;
  }

  // Steps whole frames until `seconds` of game time have passed.
  void Run(double seconds) {
    int frames = static_cast<int>(std::lround(seconds / frame_));
    for (int i = 0; i < frames; ++i) engine.Step();
  }

  // Game time at which `done` first holds, stepping at most `limit` seconds; -1 if never.
  template <class F>
  double TimeUntil(F done, double limit = 5) {
    const double start = engine.clock().time;
    while (engine.clock().time - start < limit) {
      if (done()) return engine.clock().time - start;
      engine.Step();
    }
    return done() ? engine.clock().time - start : -1;
  }

  double frame_;
  Engine engine;
};

inline void ExpectScale(GameObject* g, float x, float y, float z, const char* when, float tol = 1e-3f) {
  Vector3 s = g->transform().localScale();
  EXPECT_NEAR(s.x, x, tol) << g->name() << " x " << when;
  EXPECT_NEAR(s.y, y, tol) << g->name() << " y " << when;
  EXPECT_NEAR(s.z, z, tol) << g->name() << " z " << when;
}

}  // namespace kb::test
