#include "platform/net/CurlLibrary.h"

#include <SDL.h>

namespace kb {
namespace {

// The soname the game is built against: the same ABI the headers describe.
constexpr const char* kCurlSoname = "libcurl.so.4";

struct Loaded {
  CurlLibrary library;
  bool ok = false;
  std::string whyNot;
};

template <class Fn>
bool Find(void* object, const char* name, Fn& fn, std::string& whyNot) {
  fn = reinterpret_cast<Fn>(SDL_LoadFunction(object, name));
  if (!fn) whyNot = std::string(kCurlSoname) + " has no " + name;
  return fn != nullptr;
}

Loaded Load() {
  Loaded loaded;
  void* object = SDL_LoadObject(kCurlSoname);
  if (!object) {
    loaded.whyNot = std::string(kCurlSoname) + " could not be loaded: " + SDL_GetError();
    return loaded;
  }
  CurlLibrary& c = loaded.library;
  std::string& why = loaded.whyNot;
  decltype(&curl_global_init) global_init = nullptr;
  loaded.ok = Find(object, "curl_global_init", global_init, why) && Find(object, "curl_easy_init", c.easy_init, why) &&
              Find(object, "curl_easy_cleanup", c.easy_cleanup, why) &&
              Find(object, "curl_easy_setopt", c.easy_setopt, why) &&
              Find(object, "curl_easy_getinfo", c.easy_getinfo, why) &&
              Find(object, "curl_easy_strerror", c.easy_strerror, why) &&
              Find(object, "curl_multi_init", c.multi_init, why) &&
              Find(object, "curl_multi_cleanup", c.multi_cleanup, why) &&
              Find(object, "curl_multi_add_handle", c.multi_add_handle, why) &&
              Find(object, "curl_multi_remove_handle", c.multi_remove_handle, why) &&
              Find(object, "curl_multi_perform", c.multi_perform, why) &&
              Find(object, "curl_multi_info_read", c.multi_info_read, why) &&
              Find(object, "curl_multi_strerror", c.multi_strerror, why);
  if (!loaded.ok) return loaded;
  if (CURLcode code = global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
    loaded.ok = false;
    loaded.whyNot = std::string(kCurlSoname) + " did not start: " + c.easy_strerror(code);
  }
  // The object stays loaded for the life of the process: handles may outlive any owner.
  return loaded;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string& whyNot) {
  static const Loaded loaded = Load();
  whyNot = loaded.whyNot;
  return loaded.ok ? &loaded.library : nullptr;
}

}  // namespace kb
