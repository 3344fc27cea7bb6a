#pragma once
// One web request in flight or finished. The handle is shared with whoever waits on it
// (usually a delayed routine polling IsDone() once per frame); dropping the last
// reference cancels the transfer, which is what happens when a routine is stopped.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/PictureDecoder.h"

namespace kb {

class WebClient;
class CurlTransfer;

// What a download from an outside address may cost us. The remote files and pictures
// come from hosts we do not control, so every request carries a cap and timeouts.
struct WebLimits {
  std::size_t maxBodyBytes = 1024 * 1024;
  std::chrono::milliseconds connectTimeout{10000};
  // A transfer slower than lowSpeedBytesPerSecond for this long counts as stalled.
  std::chrono::seconds stallTimeout{30};
  long lowSpeedBytesPerSecond = 1;
  int maxRedirects = 5;

  static WebLimits Text();     // the configuration and promotion XML files: 1 MiB
  static WebLimits Picture();  // promotion and more-games pictures: 8 MiB
};

struct WebResult {
  bool ok = false;    // transfer completed and the server answered 2xx (a picture: and it decoded)
  long status = 0;    // HTTP status, 0 when no answer arrived
  std::vector<std::uint8_t> body;  // empty for a picture request: its bytes went to the decoder
  std::string error;  // empty exactly when ok
  DecodedPicture picture;  // a picture request's pixels

  std::string_view Text() const {
    return {reinterpret_cast<const char*>(body.data()), body.size()};
  }
};

class WebRequest {
 public:
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  bool IsDone() const { return done_; }
  // Meaningful once IsDone(); before that it reads as a not-yet-ok, empty result.
  const WebResult& Result() const { return result_; }
  // Moves a decoded picture's pixels out, so they are not held twice on their way to a sprite.
  DecodedPicture TakePicture() { return std::move(result_.picture); }
  const std::string& Url() const { return url_; }

 private:
  friend class WebClient;
  explicit WebRequest(std::string url);
  void Complete(WebResult result);

  std::string url_;
  WebResult result_;
  bool done_ = false;
  WebClient* client_ = nullptr;  // set while the transfer or the decoding is under way
  std::unique_ptr<CurlTransfer> transfer_;  // only while the transfer runs
  bool decodesPicture_ = false;
};

}  // namespace kb
