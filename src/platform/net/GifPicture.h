#pragma once
// Internal to the net module (included by its sources only): GIF pictures through giflib,
// whose frame-by-frame reading lets each frame's size be checked before anything is made for
// it. SDL_image's own GIF reader is not used: small crafted files crash it.

#include <cstdint>
#include <span>

#include "platform/net/PictureDecoder.h"

namespace kb {

// The first frame drawn onto the picture's logical screen, at its place; what it does not
// cover, and its transparent colour, stay transparent. The screen must be within the limit.
DecodedPicture DecodeGif(std::span<const std::uint8_t> bytes);

}  // namespace kb
