#pragma once
// An engine stepping fixed frames with a tween system, and helpers to make objects and
// to run code inside a frame the way game components do.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"

namespace kb {

// Runs `action` once, in its first Update, as a page controller would.
class RunInUpdate : public Component {
 public:
  std::function<void()> action;

 protected:
  void Update() override {
    if (auto a = std::move(action)) a();
    action = nullptr;
  }
};

class TweenTest : public ::testing::Test {
 protected:
  explicit TweenTest(double frameTime = 0.01) : engine{EngineOptions{frameTime}} {
    engine.AddSystem(std::make_unique<TweenSystem>());
  }

  GameObject* Make(const char* name, Vector3 localPosition = {}, GameObject* parent = nullptr) {
    GameObject* g = engine.scenes().Add(std::make_unique<GameObject>(name), parent);
    g->transform().SetLocalPosition(localPosition);
    return g;
  }
  // `action` runs during the next frame, before the tweens advance.
  void DuringNextFrame(std::function<void()> action) {
    Make("runner")->AddComponent<RunInUpdate>()->action = std::move(action);
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Step();
  }

  Engine engine;
};

}  // namespace kb
