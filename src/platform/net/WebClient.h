#pragma once
// Web requests for the main loop. Transfers run inside curl's multi interface and only
// start and advance when Poll() is called (once per frame by the engine); Poll never blocks, so a
// slow host can never hold up a frame. Pictures are decoded on the client's own thread, one
// at a time, and handed over by Poll too, so neither can a large picture.

#include <cstddef>
#include <memory>
#include <string>

#include "platform/net/PictureDecoder.h"
#include "platform/net/WebRequest.h"

namespace kb {

class WebClient {
 public:
  // `decode` turns a picture request's bytes into pixels, on the client's decoding thread.
  explicit WebClient(PictureDecodeFn decode = DecodePicture);
  ~WebClient();  // requests still running finish with an error result
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  // The process-wide client that the engine polls.
  static WebClient& Main();

  // Plain GET. Only http and https addresses (and redirects) are followed; anything
  // else comes back at once as a finished request with an error result.
  std::shared_ptr<WebRequest> Get(const std::string& url, const WebLimits& limits = WebLimits::Text());
  std::shared_ptr<WebRequest> GetText(const std::string& url) { return Get(url, WebLimits::Text()); }
  // Done once the picture has been decoded (Result().picture) or refused (the reason in
  // Result().error, also logged).
  std::shared_ptr<WebRequest> GetPicture(const std::string& url);

  void Poll();
  // Requests still transferring or decoding.
  std::size_t ActiveCount() const;

 private:
  friend class WebRequest;
  void Abandon(WebRequest& request);
  bool OpenCurl();
  void StartTransfers();
  void FinishTransfer(void* easyHandle, int curlCode);
  void HandOverPictures();

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kb
