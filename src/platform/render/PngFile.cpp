/*
 * Wraps the caller's pixel buffer in a temporary SDL surface, without copying it, and has
 * SDL_image encode that to the path.
 */
#include "platform/render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

namespace kb {

bool SavePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
             std::string& error) {
  // Widening to size_t before multiplying keeps the byte count out of int range limits; surplus
  // bytes in a longer buffer are ignored.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
    error = "no pixels";
    return false;
  }
  // SDL only reads the pixels, but its surface wants them writable.
  auto* pixels = const_cast<std::uint8_t*>(rgba.data());
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!saved) error = IMG_GetError();
  SDL_FreeSurface(surface);
  return saved;
}

}  // namespace kb
