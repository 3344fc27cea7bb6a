// Every game host draws through a render system. It starts with the null renderer, so
// headless runs build the same frames without a GL call; a window swaps in its renderer.

#include <memory>

#include "app/GameHost.h"
#include "app/HostSetup.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"

KB_HOST_SETUP(render, 30) { host.engine().AddSystem(std::make_unique<kb::RenderSystem>(std::make_unique<kb::NullRenderer>())); }
