/*
 * Carries web requests from Get to a stored result, moving them along only inside Poll. A request
 * waits in starting, moves to active once curl has accepted its handle, and a picture then passes
 * through decoding while the worker thread has its bytes. Complete ends a request at any of these
 * stages, and Abandon takes it out when its last owner lets go. The lists have no lock: only the
 * picture jobs are shared with the worker.
 */
#include "platform/net/WebClient.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/net/CurlLibrary.h"
#include "platform/net/CurlTransfer.h"
#include "platform/net/PictureWorker.h"

namespace kb {
namespace {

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

// A picture whose bytes have arrived, waiting for the worker.
struct Decoding {
  // Not an owner, so waiting for the decoder does not keep a request alive; its destructor calls
  // Abandon, which removes this entry before the pointer could dangle.
  WebRequest* request;
  WebResult result;
  std::shared_ptr<PictureWorker::Job> job;
};

// A request asked for and not yet handed to curl: transfers start at the next Poll, which
// is also when curl would first have moved them, so a page's requests never hold up its frame.
struct Starting {
  WebRequest* request;
  std::string url;
  WebLimits limits;
};

}  // namespace

struct WebClient::Impl {
  explicit Impl(PictureDecodeFn decode) : pictures(std::move(decode)) {}
  std::vector<Starting> starting;
  // Both come with the first request: a client that never fetches never loads libcurl.
  const CurlLibrary* curl = nullptr;
  CURLM* multi = nullptr;
  // Keyed by handle because curl reports a finished transfer by its easy handle.
  std::unordered_map<CURL*, WebRequest*> active;
  PictureWorker pictures;
  std::vector<Decoding> decoding;
};

WebClient::WebClient(PictureDecodeFn decode) : impl_(std::make_unique<Impl>(std::move(decode))) {}

// Every request still held elsewhere gets a final result and loses its pointer to this client, so
// its later destruction does not call back into freed memory.
WebClient::~WebClient() {
  const WebResult cancelled = ErrorResult("request cancelled: web client shut down");
  for (Starting& start : impl_->starting) start.request->Complete(cancelled);
  impl_->starting.clear();
  // Copy first: completing a request removes it from the map.
  auto stillRunning = impl_->active;
  for (auto& [easy, request] : stillRunning) {
    // The handle must leave the multi before Complete, which destroys the transfer that owns it.
    impl_->curl->multi_remove_handle(impl_->multi, easy);
    request->Complete(cancelled);
  }
  for (Decoding& picture : impl_->decoding) {
    // A job still queued is skipped by the worker; one already being decoded is waited for when
    // impl_ is destroyed.
    picture.job->cancelled = true;
    picture.request->Complete(cancelled);
  }
  impl_->decoding.clear();
  if (impl_->multi) impl_->curl->multi_cleanup(impl_->multi);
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
  // Set only for accepted addresses: a refused request is already complete and has nothing to
  // abandon.
  request->client_ = this;
  impl_->starting.push_back(Starting{request.get(), url, limits});
  return request;
}

// Loads curl once and keeps it. On failure all waiting requests end with the reason, and as multi
// stays null, the next request leads to a new attempt.
bool WebClient::OpenCurl() {
  if (impl_->multi) return true;
  std::string whyNot;
  impl_->curl = CurlLibrary::Get(whyNot);
  if (impl_->curl) impl_->multi = impl_->curl->multi_init();
  if (impl_->multi) return true;
  if (whyNot.empty()) whyNot = "curl_multi_init failed";
  Log::Error("web requests cannot be made: ", whyNot);
  const WebResult failed = ErrorResult("could not start request: " + whyNot);
  for (Starting& start : impl_->starting) start.request->Complete(failed);
  impl_->starting.clear();
  return false;
}

void WebClient::StartTransfers() {
  if (impl_->starting.empty() || !OpenCurl()) return;
  std::vector<Starting> starting = std::move(impl_->starting);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly.
  impl_->starting.clear();
  for (Starting& start : starting) {
    WebRequest& request = *start.request;
    // A transfer that cannot be built fails its own request only, and the loop goes on with the
    // others.
    try {
      request.transfer_ = std::make_unique<CurlTransfer>(*impl_->curl, start.url, start.limits);
    } catch (const std::exception& error) {
      request.Complete(ErrorResult(std::string("could not start request: ") + error.what()));
      continue;
    }
    CURL* easy = request.transfer_->Handle();
    if (CURLMcode code = impl_->curl->multi_add_handle(impl_->multi, easy); code != CURLM_OK) {
      request.Complete(ErrorResult(std::string("could not start request: ") + impl_->curl->multi_strerror(code)));
      continue;
    }
    // Entered only after curl took the handle, so everything in active is attached to the multi.
    impl_->active[easy] = &request;
  }
}

std::shared_ptr<WebRequest> WebClient::GetPicture(const std::string& url) {
  std::shared_ptr<WebRequest> request = Get(url, WebLimits::Picture());
  // Setting this after Get is early enough, since no transfer starts before the next Poll.
  request->decodesPicture_ = true;
  return request;
}

void WebClient::Poll() {
  StartTransfers();
  // Also keeps curl from being used before it is loaded, because active can only fill after
  // OpenCurl succeeded.
  if (!impl_->active.empty()) {
    int running = 0;
    impl_->curl->multi_perform(impl_->multi, &running);
    int queued = 0;
    while (CURLMsg* message = impl_->curl->multi_info_read(impl_->multi, &queued)) {
      // Handle and result code are passed on as values, since the message itself is no longer
      // valid once the handle is removed from the multi.
      if (message->msg == CURLMSG_DONE) FinishTransfer(message->easy_handle, message->data.result);
    }
  }
  HandOverPictures();
}

void WebClient::FinishTransfer(void* easyHandle, int curlCode) {
  CURL* easy = static_cast<CURL*>(easyHandle);
  auto found = impl_->active.find(easy);
  if (found == impl_->active.end()) return;
  WebRequest* request = found->second;
  impl_->active.erase(found);
  impl_->curl->multi_remove_handle(impl_->multi, easy);
  WebResult result = request->transfer_->Finish(static_cast<CURLcode>(curlCode));
  if (!result.ok) Log::Warning("web request failed: ", request->Url(), ": ", result.error);
  // Failed downloads end here even for pictures, so an error page never reaches the decoder.
  if (!result.ok || !request->decodesPicture_) {
    request->Complete(std::move(result));
    return;
  }
  // Frees the connection's resources before decoding. The empty transfer_ also tells Abandon to
  // look in decoding rather than active.
  request->transfer_.reset();
  auto job = impl_->pictures.Decode(std::move(result.body));
  // The body has already moved to the worker, so the stored result keeps the status but no bytes.
  impl_->decoding.push_back(Decoding{request, std::move(result), std::move(job)});
}

void WebClient::HandOverPictures() {
  auto& decoding = impl_->decoding;
  for (auto it = decoding.begin(); it != decoding.end();) {
    // Acquire pairs with the worker's release store: once done reads true, the picture it wrote is
    // fully visible here. Unfinished jobs are left for a later Poll.
    if (!it->job->done.load(std::memory_order_acquire)) {
      ++it;
      continue;
    }
    WebResult result = std::move(it->result);
    result.picture = std::move(it->job->picture);
    if (!result.picture.ok) {
      // The download succeeded, but for a picture request ok also covers decoding, so the
      // decoder's error replaces the success.
      result.ok = false;
      result.error = result.picture.error;
      Log::Warning("downloaded picture not used: ", it->request->Url(), ": ", result.error);
    }
    it->request->Complete(std::move(result));
    it = decoding.erase(it);
  }
}

// Called from the request's destructor, so no result is delivered. The stage decides the clean-up:
// a waiting request is just forgotten, a decoding one has its job cancelled, and a running one is
// detached from curl.
void WebClient::Abandon(WebRequest& request) {
  request.client_ = nullptr;
  auto& starting = impl_->starting;
  if (auto found = std::find_if(starting.begin(), starting.end(), [&](const Starting& s) { return s.request == &request; });
      found != starting.end()) {
    starting.erase(found);
    return;
  }
  if (!request.transfer_) {
    auto& decoding = impl_->decoding;
    auto found = std::find_if(decoding.begin(), decoding.end(), [&](const Decoding& d) { return d.request == &request; });
    if (found == decoding.end()) return;
    found->job->cancelled = true;
    decoding.erase(found);
    return;
  }
  CURL* easy = request.transfer_->Handle();
  impl_->curl->multi_remove_handle(impl_->multi, easy);
  impl_->active.erase(easy);
  // The easy handle (and its connection) is released with the request's transfer.
}

// Moving to the next stage removes a request from the previous list, so none is counted twice.
std::size_t WebClient::ActiveCount() const {
  return impl_->starting.size() + impl_->active.size() + impl_->decoding.size();
}

}  // namespace kb
