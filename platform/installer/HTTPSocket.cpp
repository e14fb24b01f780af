#include "platform/installer/HTTPSocket.h"

#include <algorithm>
#include <cctype>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace ifw {

namespace {

// What the write callback needs: the transfer, to read its status, and where pieces go.
struct THTTPReception {
  CURL* Curl;
  const THTTPSocket::TBodyPiece& Receive;
};

bool IsSuccessStatus(long status) { return status >= 200 && status <= 299; }

// A piece of an error page or a redirect is never handed on: the transfer ends at the first one,
// so that an answer nobody will use costs neither the time nor the bytes of its body. noexcept:
// an exception would otherwise unwind through libcurl's C frames.
size_t HandOnPiece(char* data, size_t size, size_t count, void* userData) noexcept {
  const THTTPReception& reception = *static_cast<THTTPReception*>(userData);
  long status = 0;
  curl_easy_getinfo(reception.Curl, CURLINFO_RESPONSE_CODE, &status);
  const size_t bytes = size * count;
  if (!IsSuccessStatus(status) || !reception.Receive(data, bytes)) return 0;
  return bytes;
}

bool HasScheme(const std::string& url, const std::string& scheme) {
  const std::string prefix = scheme + "://";
  if (url.size() <= prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), url.begin(), [](char a, char b) {
    return a == std::tolower(static_cast<unsigned char>(b));
  });
}

}  // namespace

bool THTTPSocket::Fetch(const std::string& url, int32_t timeoutS, const TBodyPiece& receive) {
  static std::once_flag curlReady;
  std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  statusCode_ = 0;
  const char* scheme = secure_ ? "https" : "http";
  if (!HasScheme(url, scheme)) {
    errorCode_ = -1;
    return false;
  }
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) {
    errorCode_ = CURLE_FAILED_INIT;
    return false;
  }
  THTTPReception reception{curl.get(), receive};
  curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, scheme);
  curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, static_cast<long>(std::max(timeoutS, 1)));
  curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, HandOnPiece);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &reception);
  errorCode_ = curl_easy_perform(curl.get());
  long status = 0;
  curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
  statusCode_ = static_cast<int32_t>(status);
  return errorCode_ == CURLE_OK && IsSuccessStatus(status);
}

std::string THTTPSocket::Get(const std::string& url, int32_t timeoutS) {
  std::string body;
  const bool whole = Fetch(url, timeoutS, [&body](const char* data, size_t size) {
    body.append(data, size);
    return true;
  });
  return whole ? body : std::string();
}

}  // namespace ifw
