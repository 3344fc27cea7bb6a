#pragma once
// Remembers which static batches are on the GPU and at which version, so the renderer
// re-uploads a batch only when its content changed and frees batches no longer drawn.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderFrame.h"

namespace kb {

class StaticBatchRegistry {
 public:
  struct Changes {
    std::vector<const StaticBatch*> toUpload;  // new ids and ids whose version moved
    std::vector<std::uint64_t> toRelease;      // ids the frame no longer lists
  };

  Changes Sync(const std::vector<const StaticBatch*>& batches);
  bool Contains(std::uint64_t id) const { return versions_.count(id) != 0; }
  std::size_t Size() const { return versions_.size(); }

 private:
  std::unordered_map<std::uint64_t, std::uint64_t> versions_;
};

}  // namespace kb
