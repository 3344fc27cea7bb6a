/*
 * Opens a library at run time and looks up its functions, keeping a readable reason when either
 * fails.
 */
#include "platform/core/SharedLibrary.h"

#include <dlfcn.h>

namespace kb {

SharedLibrary::SharedLibrary(const char* soname) : soname_(soname) {
  // RTLD_NOW makes unresolved functions fail here and not at first call; RTLD_LOCAL keeps the
  // symbols from later libraries.
  handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* error = dlerror();
    whyNot_ = std::string(soname) + " could not be loaded: " + (error ? error : "unknown error");
  }
}

void* SharedLibrary::Symbol(const char* name) {
  if (!handle_) return nullptr;
  void* symbol = dlsym(handle_, name);
  if (!symbol) whyNot_ = std::string(soname_) + " has no " + name;
  return symbol;
}

}  // namespace kb
