/*
 * Stands in for a real renderer by keeping the size, the fullscreen flag and counts of the last
 * frame handed to it.
 */
#include "platform/render/NullRenderer.h"

#include "platform/core/Log.h"

namespace kb {

void NullRenderer::Draw(const RenderFrame& frame) {
  // Counting only: a test can still see what would have been drawn.
  stats_ = {};
  stats_.meshInstances = static_cast<int>(frame.meshes.size());
  // Null batches are skipped; the others add their instances to the moving meshes' count.
  for (const StaticBatch* batch : frame.staticBatches) {
    if (batch) stats_.meshInstances += static_cast<int>(batch->instances.size());
  }
  stats_.uiItems = static_cast<int>(frame.ui.items.size());
}

void NullRenderer::Resize(int width, int height) {
  // A zero or negative side leaves both old dimensions in place.
  if (width > 0 && height > 0) {
    width_ = width;
    height_ = height;
  }
}

bool NullRenderer::Screenshot(const std::string& pngPath) {
  Log::Error("Screenshot ", pngPath, " not saved: running without a window");
  return false;
}

}  // namespace kb
