#pragma once
// A shared library opened by its soname when first needed rather than linked, so that its
// chain of dependencies is not loaded at exec. It stays loaded for the life of the process:
// what it hands out may outlive any owner.

#include <string>

namespace kb {

class SharedLibrary {
 public:
  explicit SharedLibrary(const char* soname);

  bool loaded() const { return handle_ != nullptr; }
  // Why the library or the last function looked for is missing; empty while all is found.
  const std::string& whyNot() const { return whyNot_; }

  // Functions are also found among the library's own dependencies.
  template <class Fn>
  bool Find(const char* name, Fn& fn) {
    fn = reinterpret_cast<Fn>(Symbol(name));
    return fn != nullptr;
  }

 private:
  void* Symbol(const char* name);

  const char* soname_;
  void* handle_ = nullptr;
  std::string whyNot_;
};

}  // namespace kb
