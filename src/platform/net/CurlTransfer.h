#pragma once
// Internal to the net module (included by its sources only): one curl easy handle set
// up in the safe form for outside addresses, collecting the body under a cap.

#include <string>
#include <vector>

#include "platform/net/CurlLibrary.h"
#include "platform/net/WebRequest.h"

namespace kb {

class CurlTransfer {
 public:
  CurlTransfer(const CurlLibrary& curl, const std::string& url, const WebLimits& limits);
  ~CurlTransfer();
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  CURL* Handle() const { return easy_; }
  // Turns curl's outcome into the result the game sees.
  WebResult Finish(CURLcode code);

 private:
  static size_t OnBody(char* data, size_t size, size_t count, void* self);
  void Configure(const std::string& url, const WebLimits& limits);
  std::string ErrorText(CURLcode code) const;

  const CurlLibrary& curl_;
  CURL* easy_ = nullptr;
  std::vector<std::uint8_t> body_;
  std::size_t cap_ = 0;
  bool overCap_ = false;
  char errorBuffer_[CURL_ERROR_SIZE] = {};
};

}  // namespace kb
