#include "platform/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory_resource>
#include <mutex>

namespace kb {
namespace {

// Written just before every block handed to Bullet.
struct BlockHeader {
  std::uint32_t size;    // of the whole pool block
  std::uint32_t offset;  // from the pool block's start to Bullet's pointer
  std::uint64_t mark;
};
static_assert(sizeof(BlockHeader) == 16);
// Not a pointer on any machine we run on: tells our blocks from those Bullet's own heap made
// before the pools were installed, whose last word before the block is a pointer.
constexpr std::uint64_t kMark = 0xB1E7B00C5EEDF00DULL;
constexpr std::size_t kLargestPooledBlock = 16384;

std::pmr::synchronized_pool_resource& Pools() {
  // Never destroyed: Bullet objects held by other statics may free into it at exit.
  static auto* pools = new std::pmr::synchronized_pool_resource(
      std::pmr::pool_options{0, kLargestPooledBlock}, std::pmr::new_delete_resource());
  return *pools;
}

void* Allocate(std::size_t size, int alignment) {
  // The header takes the room of one alignment step, so Bullet's pointer stays aligned.
  const std::size_t offset =
      std::max({alignof(std::max_align_t), sizeof(BlockHeader), static_cast<std::size_t>(alignment)});
  const std::size_t total = size + offset;
  auto* raw = static_cast<char*>(Pools().allocate(total, offset));
  auto* header = reinterpret_cast<BlockHeader*>(raw + offset) - 1;
  *header = {static_cast<std::uint32_t>(total), static_cast<std::uint32_t>(offset), kMark};
  return raw + offset;
}

void Free(void* block) {
  if (!block) return;
  auto* header = static_cast<BlockHeader*>(block) - 1;
  if (header->mark != kMark) {
    // Made by Bullet's default heap: its real start sits in the word before the block.
    std::free(*(static_cast<void**>(block) - 1));
    return;
  }
  const std::size_t offset = header->offset;
  const std::size_t total = header->size;
  header->mark = 0;
  Pools().deallocate(static_cast<char*>(block) - offset, total, offset);
}

}  // namespace

void UseBulletMemoryPools() {
  static std::once_flag once;
  std::call_once(once, [] { btAlignedAllocSetCustomAligned(Allocate, Free); });
}

}  // namespace kb
