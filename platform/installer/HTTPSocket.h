#pragma once
// HTTP and HTTPS GET with a time-out, over libcurl.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace ifw {

/// A socket for synchronous GET requests: plain HTTP, or HTTPS when secure.
class THTTPSocket {
 public:
  /// Takes the next piece of a body as it arrives; false stops the transfer. Must not throw:
  /// it is called from inside libcurl.
  using TBodyPiece = std::function<bool(const char* data, size_t size)>;

  explicit THTTPSocket(bool secure = false) : secure_(secure) {}

  /// Fetches url and hands its body to receive piece by piece, in order, as it arrives, so that
  /// no more than a piece is held whatever the body's size. Only a 2xx answer's body is handed
  /// on: any other answer ends the transfer at its first piece. True when a 2xx answer came
  /// whole; false when the address is not of this socket's scheme ("http" or "https"), the
  /// request fails or is cut, the server answers with a status other than 2xx, receive stops
  /// it, or timeoutS seconds pass: what receive took then is no whole body. Redirects are not
  /// followed.
  bool Fetch(const std::string& url, int32_t timeoutS, const TBodyPiece& receive);
  /// Fetches url and returns the whole body; the empty text where Fetch gives false.
  std::string Get(const std::string& url, int32_t timeoutS);
  /// libcurl's result code of the last request (0 for success; -1 for a refused address;
  /// CURLE_WRITE_ERROR when the body of an answer other than 2xx, or receive, stopped it).
  int32_t ErrorCode() const { return errorCode_; }
  /// The HTTP status of the last answer; 0 when none came.
  int32_t HTTPStatusCode() const { return statusCode_; }

 private:
  bool secure_;
  int32_t errorCode_ = 0;
  int32_t statusCode_ = 0;
};

}  // namespace ifw
