/*
 * Compares the listed batches with the versions remembered from the last call and reports what to
 * upload or release. Each change is reported once, because versions_ is updated before the caller
 * acts.
 */
#include "platform/render/StaticBatchRegistry.h"

#include <unordered_set>

namespace kb {

StaticBatchRegistry::Changes StaticBatchRegistry::Sync(const std::vector<const StaticBatch*>& batches) {
  Changes changes;
  std::unordered_set<std::uint64_t> listed;
  for (const StaticBatch* batch : batches) {
    if (!batch || !listed.insert(batch->id).second) continue;  // a repeated id is drawn once
    auto known = versions_.find(batch->id);
    if (known == versions_.end() || known->second != batch->version) {
      versions_[batch->id] = batch->version;
      changes.toUpload.push_back(batch);
    }
  }
  // An empty list releases every id still remembered.
  for (auto it = versions_.begin(); it != versions_.end();) {
    if (listed.count(it->first)) {
      ++it;
    } else {
      changes.toRelease.push_back(it->first);
      it = versions_.erase(it);
    }
  }
  return changes;
}

}  // namespace kb
