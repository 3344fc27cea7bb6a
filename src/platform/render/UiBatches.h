#pragma once
// UI quads gathered into few draws without changing what the screen shows: a quad joins an
// earlier draw of its kind (same program and texture) when nothing added after that draw
// overlaps it, since blending pixels no other quad touches gives the same result in any order.
// Quads that overlap stay in the order they were added; a camera view is a point nothing
// moves across.

#include <cstdint>
#include <vector>

namespace kb {

class UiBatches {
 public:
  struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels
  };
  struct Batch {
    std::uint64_t key = 0;
    int view = -1;  // a camera view drawn at this point instead of quads
    Box bounds;
    int first = 0;  // into the drawing order
    int count = 0;
    int lastQuad = -1;
  };

  void Clear();
  // The next quad (numbered from 0 in the order added) of a kind, covering `box`.
  void AddQuad(std::uint64_t key, const Box& box);
  void AddView(int view);
  // The batches in drawing order, and the quads' numbers in drawing order into `order`.
  const std::vector<Batch>& Finish(std::vector<int>& order);

 private:
  bool Overlaps(const Batch& batch, const Box& box) const;

  std::vector<Batch> batches_;
  std::vector<int> quadBatch_;
  std::vector<Box> boxes_;
  std::vector<int> previousInBatch_;  // the batch's quad added before, or -1
};

}  // namespace kb
