/*
 * Opens libcurl at run time and gathers its functions in a table, once per process. The first Get
 * runs Load; later calls receive the stored outcome, so a failed load is not tried again.
 */
#include "platform/net/CurlLibrary.h"

#include "platform/core/SharedLibrary.h"

namespace kb {
namespace {

// The soname the game is built against: the same ABI the headers describe.
constexpr const char* kCurlSoname = "libcurl.so.4";

struct Loaded {
  CurlLibrary library;
  bool ok = false;
  std::string whyNot;
};

Loaded Load() {
  Loaded loaded;
  SharedLibrary object(kCurlSoname);
  CurlLibrary& c = loaded.library;
  decltype(&curl_global_init) global_init = nullptr;
  // The chain stops at the first symbol not found, and ok then stays false, so Get never hands out
  // a half-filled table.
  loaded.ok = object.Find("curl_global_init", global_init) && object.Find("curl_easy_init", c.easy_init) &&
              object.Find("curl_easy_cleanup", c.easy_cleanup) && object.Find("curl_easy_setopt", c.easy_setopt) &&
              object.Find("curl_easy_getinfo", c.easy_getinfo) &&
              object.Find("curl_easy_strerror", c.easy_strerror) && object.Find("curl_multi_init", c.multi_init) &&
              object.Find("curl_multi_cleanup", c.multi_cleanup) &&
              object.Find("curl_multi_add_handle", c.multi_add_handle) &&
              object.Find("curl_multi_remove_handle", c.multi_remove_handle) &&
              object.Find("curl_multi_perform", c.multi_perform) &&
              object.Find("curl_multi_info_read", c.multi_info_read) &&
              object.Find("curl_multi_strerror", c.multi_strerror);
  loaded.whyNot = object.whyNot();
  if (!loaded.ok) return loaded;
  // This must succeed before any handle is made, which is why it runs here and is not in the
  // table.
  if (CURLcode code = global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
    loaded.ok = false;
    loaded.whyNot = std::string(kCurlSoname) + " did not start: " + c.easy_strerror(code);
  }
  return loaded;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string& whyNot) {
  // C++ makes this initialisation thread-safe: simultaneous first calls load once.
  static const Loaded loaded = Load();
  whyNot = loaded.whyNot;
  return loaded.ok ? &loaded.library : nullptr;
}

}  // namespace kb
