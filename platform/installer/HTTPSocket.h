#pragma once
// HTTP and HTTPS GET with a time-out, over libcurl.
#include <cstdint>
#include <string>

namespace ifw {

/// A socket for synchronous GET requests: plain HTTP, or HTTPS when secure.
class THTTPSocket {
 public:
  explicit THTTPSocket(bool secure = false) : secure_(secure) {}

  /// Fetches url and returns the body; the empty text when the address is not of this
  /// socket's scheme ("http" or "https"), the request fails, the server answers with a status
  /// other than 2xx, or timeoutS seconds pass. Redirects are not followed.
  std::string Get(const std::string& url, int32_t timeoutS);
  /// libcurl's result code of the last request (0 for success; -1 for a refused address).
  int32_t ErrorCode() const { return errorCode_; }
  /// The HTTP status of the last answer; 0 when none came.
  int32_t HTTPStatusCode() const { return statusCode_; }

 private:
  bool secure_;
  int32_t errorCode_ = 0;
  int32_t statusCode_ = 0;
};

}  // namespace ifw
