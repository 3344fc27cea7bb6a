#include "platform/render/UiBatches.h"

#include <algorithm>

namespace kb {

namespace {

// How far back a quad looks for a draw of its kind: enough for a page's panels, labels and
// icons to share draws, without a long search for every glyph.
constexpr int kLookBack = 16;

bool Overlap(const UiBatches::Box& a, const UiBatches::Box& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

void Grow(UiBatches::Box& into, const UiBatches::Box& box) {
  into = {std::min(into.x0, box.x0), std::min(into.y0, box.y0), std::max(into.x1, box.x1),
          std::max(into.y1, box.y1)};
}

}  // namespace

void UiBatches::Clear() {
  batches_.clear();
  quadBatch_.clear();
  boxes_.clear();
  previousInBatch_.clear();
}

// The bounds first, for the common case of nothing near; then the batch's quads one by one,
// so that a quad inside a large panel's plain middle is not held back by the panel's rounded
// edge pieces around it.
bool UiBatches::Overlaps(const Batch& batch, const Box& box) const {
  if (!Overlap(batch.bounds, box)) return false;
  for (int quad = batch.lastQuad; quad >= 0; quad = previousInBatch_[static_cast<std::size_t>(quad)])
    if (Overlap(boxes_[static_cast<std::size_t>(quad)], box)) return true;
  return false;
}

void UiBatches::AddQuad(std::uint64_t key, const Box& box) {
  const int last = static_cast<int>(batches_.size()) - 1;
  int chosen = -1;
  for (int i = last; i >= 0 && i >= last - kLookBack; --i) {
    const Batch& batch = batches_[static_cast<std::size_t>(i)];
    if (batch.view < 0 && batch.key == key) {
      chosen = i;
      break;
    }
    if (batch.view >= 0 || Overlaps(batch, box)) break;
  }
  if (chosen < 0) {
    Batch batch;
    batch.key = key;
    batch.bounds = box;
    batches_.push_back(batch);
    chosen = last + 1;
  }
  Batch& batch = batches_[static_cast<std::size_t>(chosen)];
  Grow(batch.bounds, box);
  ++batch.count;
  previousInBatch_.push_back(batch.lastQuad);
  batch.lastQuad = static_cast<int>(quadBatch_.size());
  quadBatch_.push_back(chosen);
  boxes_.push_back(box);
}

void UiBatches::AddView(int view) {
  Batch batch;
  batch.view = view;
  batches_.push_back(batch);
}

const std::vector<UiBatches::Batch>& UiBatches::Finish(std::vector<int>& order) {
  int next = 0;
  for (Batch& batch : batches_) {
    batch.first = next;
    next += batch.count;
    batch.count = 0;
  }
  order.assign(quadBatch_.size(), 0);
  for (std::size_t quad = 0; quad < quadBatch_.size(); ++quad) {
    Batch& batch = batches_[static_cast<std::size_t>(quadBatch_[quad])];
    order[static_cast<std::size_t>(batch.first + batch.count++)] = static_cast<int>(quad);
  }
  return batches_;
}

}  // namespace kb
