#include "platform/net/CurlTransfer.h"

#include <stdexcept>

namespace kb {
namespace {

constexpr const char* kAllowedProtocols = "http,https";
constexpr const char* kUserAgent = "kerbside/" KB_VERSION;

std::string CapText(std::size_t cap) {
  return "response body larger than the limit of " + std::to_string(cap) + " bytes";
}

}  // namespace

CurlTransfer::CurlTransfer(const CurlLibrary& curl, const std::string& url, const WebLimits& limits)
    : curl_(curl), easy_(curl.easy_init()), cap_(limits.maxBodyBytes) {
  if (easy_ == nullptr) throw std::runtime_error("curl_easy_init failed");
  Configure(url, limits);
}

CurlTransfer::~CurlTransfer() { curl_.easy_cleanup(easy_); }

void CurlTransfer::Configure(const std::string& url, const WebLimits& limits) {
  curl_.easy_setopt(easy_, CURLOPT_URL, url.c_str());
  curl_.easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
  curl_.easy_setopt(easy_, CURLOPT_USERAGENT, kUserAgent);
  curl_.easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
  // Signals would reach the game's own handlers; timeouts work without them.
  curl_.easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);

  // The addresses come from remote files: never let one (or a redirect) reach
  // file://, ftp:// or any other of the dozens of protocols curl speaks.
  curl_.easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
  curl_.easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
  curl_.easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
  curl_.easy_setopt(easy_, CURLOPT_MAXREDIRS, static_cast<long>(limits.maxRedirects));
  curl_.easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_.easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);

  // Refuses at once when Content-Length already says too much; OnBody covers the rest.
  curl_.easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(cap_));
  curl_.easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeout.count()));
  curl_.easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
  curl_.easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits.stallTimeout.count()));

  curl_.easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody);
  curl_.easy_setopt(easy_, CURLOPT_WRITEDATA, this);
}

size_t CurlTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
  auto& transfer = *static_cast<CurlTransfer*>(self);
  const size_t bytes = size * count;
  if (transfer.body_.size() + bytes > transfer.cap_) {
    transfer.overCap_ = true;
    return 0;  // anything other than `bytes` makes curl abort the transfer
  }
  transfer.body_.insert(transfer.body_.end(), data, data + bytes);
  return bytes;
}

std::string CurlTransfer::ErrorText(CURLcode code) const {
  if (overCap_ || code == CURLE_FILESIZE_EXCEEDED) return CapText(cap_);
  std::string text = curl_.easy_strerror(code);
  if (code == CURLE_UNSUPPORTED_PROTOCOL) text += " (only http and https are allowed)";
  if (errorBuffer_[0] != '\0') text += std::string(": ") + errorBuffer_;
  return text;
}

WebResult CurlTransfer::Finish(CURLcode code) {
  WebResult result;
  curl_.easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &result.status);
  if (code != CURLE_OK) {
    // A transfer cut short leaves a partial body that must not pass for the file.
    result.error = ErrorText(code);
    return result;
  }
  result.body = std::move(body_);
  if (result.status < 200 || result.status > 299) {
    result.error = "HTTP status " + std::to_string(result.status);
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace kb
