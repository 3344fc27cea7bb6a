#pragma once
// The table behind object handles (Handle.h). An object that a handle has named owns a slot
// in it; the slot's generation moves on when the object goes, so every handle taken before
// reads as empty, and a slot used again for a new object never answers an old handle.

#include <cstdint>

namespace kb {

struct HandleId {
  std::uint32_t index = 0;  // 0 names nothing
  std::uint32_t generation = 0;
};

// Carried by every GameObject and Component: its slot, taken when the first handle names it.
class HandleAnchor {
 public:
  HandleAnchor() = default;
  HandleAnchor(const HandleAnchor&) = delete;
  HandleAnchor& operator=(const HandleAnchor&) = delete;
  ~HandleAnchor() { Retire(); }

  // The id naming `owner` (the object carrying this anchor); an empty id once it is going.
  HandleId IdOf(void* owner);
  // The owner is going: handles naming it read as empty from now on.
  void Retire();

  // The object `id` names, or nullptr once it has gone.
  static void* Resolve(HandleId id);

 private:
  static constexpr std::uint32_t kRetired = ~std::uint32_t{0};
  std::uint32_t slot_ = 0;  // 0 until a handle names the owner
};

}  // namespace kb
