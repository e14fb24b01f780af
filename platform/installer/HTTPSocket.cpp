#include "platform/installer/HTTPSocket.h"

#include <algorithm>
#include <cctype>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace ifw {

static size_t AppendBody(char* data, size_t size, size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

static bool HasScheme(const std::string& url, const std::string& scheme) {
  const std::string prefix = scheme + "://";
  if (url.size() <= prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), url.begin(), [](char a, char b) {
    return a == std::tolower(static_cast<unsigned char>(b));
  });
}

std::string THTTPSocket::Get(const std::string& url, int32_t timeoutS) {
  static std::once_flag curlReady;
  std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  statusCode_ = 0;
  const char* scheme = secure_ ? "https" : "http";
  if (!HasScheme(url, scheme)) {
    errorCode_ = -1;
    return {};
  }
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) {
    errorCode_ = CURLE_FAILED_INIT;
    return {};
  }
  std::string body;
  curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, scheme);
  curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, static_cast<long>(std::max(timeoutS, 1)));
  curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, AppendBody);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &body);
  errorCode_ = curl_easy_perform(curl.get());
  long status = 0;
  curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
  statusCode_ = static_cast<int32_t>(status);
  if (errorCode_ != CURLE_OK || status < 200 || status > 299) return {};
  return body;
}

}  // namespace ifw
