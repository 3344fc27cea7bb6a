#include "platform/net/WebClient.h"

#include <curl/curl.h>

#include <cctype>
#include <exception>
#include <mutex>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/net/CurlTransfer.h"

namespace kb {
namespace {

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

bool HasWebScheme(const std::string& url) {
  return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

WebResult ErrorResult(std::string error) {
  WebResult result;
  result.error = std::move(error);
  return result;
}

}  // namespace

struct WebClient::Impl {
  CURLM* multi = nullptr;
  std::unordered_map<CURL*, WebRequest*> active;
};

WebClient::WebClient() : impl_(std::make_unique<Impl>()) {
  InitCurlOnce();
  impl_->multi = curl_multi_init();
}

WebClient::~WebClient() {
  // Copy first: completing a request removes it from the map.
  auto stillRunning = impl_->active;
  for (auto& [easy, request] : stillRunning) {
    curl_multi_remove_handle(impl_->multi, easy);
    request->Complete(ErrorResult("request cancelled: web client shut down"));
  }
  curl_multi_cleanup(impl_->multi);
}

WebClient& WebClient::Main() {
  static WebClient client;
  return client;
}

std::shared_ptr<WebRequest> WebClient::Get(const std::string& url, const WebLimits& limits) {
  std::shared_ptr<WebRequest> request(new WebRequest(url));
  if (!HasWebScheme(url)) {
    Log::Warning("web request refused, only http and https addresses are fetched: ", url);
    request->Complete(ErrorResult("unsupported address (only http and https are allowed): " + url));
    return request;
  }
  try {
    request->transfer_ = std::make_unique<CurlTransfer>(url, limits);
  } catch (const std::exception& error) {
    request->Complete(ErrorResult(std::string("could not start request: ") + error.what()));
    return request;
  }
  CURL* easy = request->transfer_->Handle();
  if (CURLMcode code = curl_multi_add_handle(impl_->multi, easy); code != CURLM_OK) {
    request->Complete(ErrorResult(std::string("could not start request: ") + curl_multi_strerror(code)));
    return request;
  }
  request->client_ = this;
  impl_->active[easy] = request.get();
  return request;
}

void WebClient::Poll() {
  if (impl_->active.empty()) return;
  int running = 0;
  curl_multi_perform(impl_->multi, &running);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(impl_->multi, &queued)) {
    if (message->msg == CURLMSG_DONE) FinishTransfer(message->easy_handle, message->data.result);
  }
}

void WebClient::FinishTransfer(void* easyHandle, int curlCode) {
  CURL* easy = static_cast<CURL*>(easyHandle);
  auto found = impl_->active.find(easy);
  if (found == impl_->active.end()) return;
  WebRequest* request = found->second;
  impl_->active.erase(found);
  curl_multi_remove_handle(impl_->multi, easy);
  WebResult result = request->transfer_->Finish(static_cast<CURLcode>(curlCode));
  if (!result.ok) Log::Warning("web request failed: ", request->Url(), ": ", result.error);
  request->Complete(std::move(result));
}

void WebClient::Abandon(WebRequest& request) {
  CURL* easy = request.transfer_->Handle();
  curl_multi_remove_handle(impl_->multi, easy);
  impl_->active.erase(easy);
  request.client_ = nullptr;
  // The easy handle (and its connection) is released with the request's transfer.
}

std::size_t WebClient::ActiveCount() const { return impl_->active.size(); }

}  // namespace kb
