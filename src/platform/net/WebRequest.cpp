/*
 * Ends a request in one of two ways: Complete stores the result and clears client_, whereas
 * destroying an unfinished request makes the client abandon it.
 */
#include "platform/net/WebRequest.h"

#include "platform/net/CurlTransfer.h"
#include "platform/net/WebClient.h"

namespace kb {

WebLimits WebLimits::Text() { return WebLimits{}; }

WebLimits WebLimits::Picture() {
  WebLimits limits;
  limits.maxBodyBytes = 8 * 1024 * 1024;
  return limits;
}

WebRequest::WebRequest(std::string url) : url_(std::move(url)) {}

WebRequest::~WebRequest() {
  if (client_ != nullptr) client_->Abandon(*this);
}

void WebRequest::Complete(WebResult result) {
  result_ = std::move(result);
  done_ = true;
  client_ = nullptr;
  transfer_.reset();
}

}  // namespace kb
