#pragma once
// Internal to the net module (included by its sources only): libcurl, opened on the first
// transfer instead of at exec. With its TLS and authentication chain it is a fifth of the
// libraries the game would load before its first frame, and a game played offline never
// needs it.

#include <curl/curl.h>

#include <string>

namespace kb {

struct CurlLibrary {
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
  decltype(&curl_multi_strerror) multi_strerror = nullptr;

  // The library, loaded and initialised the first time it is asked for; nullptr (and why, in
  // `whyNot`) when this machine cannot load it.
  static const CurlLibrary* Get(std::string& whyNot);
};

}  // namespace kb
