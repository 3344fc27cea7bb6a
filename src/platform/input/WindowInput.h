#pragma once
// The windowed input backend without its SDL header, for code outside the platform layer.

#include <functional>
#include <memory>

#include "platform/input/InputSystem.h"

namespace kb {

// SDL's keys, mouse, touches and game controllers laid over `inner` (kept and polled first).
// `onResize` hears the window's new size.
std::unique_ptr<InputBackend> MakeWindowInput(int width, int height, std::unique_ptr<InputBackend> inner,
                                              std::function<void(int, int)> onResize);

}  // namespace kb
