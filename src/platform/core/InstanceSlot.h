#pragma once
// Class-wide instance slots (`Instance`, `instance`, `_instance`). A slot that names a
// component being destroyed is cleared on the spot, so no slot dangles after a scene change.

#include "platform/core/Object.h"

namespace kb {

class SlotBase {
 public:
  SlotBase();
  virtual ~SlotBase();
  SlotBase(const SlotBase&) = delete;
  SlotBase& operator=(const SlotBase&) = delete;
  // Called for every dying component.
  static void ClearAllNaming(const Component* dying);

 protected:
  virtual const Component* Held() const = 0;
  virtual void Clear() = 0;
};

template <class T>
class Slot final : public SlotBase {
 public:
  Slot() = default;
  Slot& operator=(T* value) {
    ptr_ = value;
    return *this;
  }
  T* get() const { return ptr_; }
  T* operator->() const { return ptr_; }
  T& operator*() const { return *ptr_; }
  explicit operator bool() const { return ptr_ != nullptr; }
  bool operator==(const T* other) const { return ptr_ == other; }

 protected:
  const Component* Held() const override { return ptr_; }
  void Clear() override { ptr_ = nullptr; }

 private:
  T* ptr_ = nullptr;
};

}  // namespace kb
