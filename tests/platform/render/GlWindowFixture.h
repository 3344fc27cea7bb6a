#pragma once
// A hidden 320 x 180 window with the GL renderer, for the tests that look at its pixels. Where
// a context is promised (the virtual display's run sets KB_REQUIRE_GL), a skip would read as a
// pass with nothing drawn, so it fails instead.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/render/GlRenderer.h"

namespace kb {

class GlWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const bool required = std::getenv("KB_REQUIRE_GL") != nullptr;
    if (!std::getenv("DISPLAY")) {
      if (required) FAIL() << "no display, though KB_REQUIRE_GL is set";
      GTEST_SKIP() << "no display";
    }
    WindowOptions options;
    options.width = 320;
    options.height = 180;
    options.vsync = false;
    options.hidden = true;
    renderer_ = GlRenderer::Create(options);
    if (!renderer_) {
      if (required) FAIL() << "no GL 3.3 context on this display, though KB_REQUIRE_GL is set";
      GTEST_SKIP() << "no GL 3.3 context on this display";
    }
  }

  std::unique_ptr<GlRenderer> renderer_;
};

}  // namespace kb
