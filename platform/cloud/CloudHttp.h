#pragma once
// One HTTP exchange of the cloud component over libcurl: time-outs, cancellation and the bounded
// retry of answers that ask for it (429 and 5xx).
#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/Exceptions.h"

/// A cloud call that failed: no answer, a cut-off answer, or an error status. The message names
/// the call and the service's error summary, never a token.
class ECloudError : public Exception {
 public:
  ECloudError(const std::string& message, int32_t statusCode, std::string errorSummary = {})
      : Exception(message), StatusCode(statusCode), ErrorSummary(std::move(errorSummary)) {}
  /// The HTTP status of the answer; 0 when none came (refused, timed out, cut off, cancelled).
  int32_t StatusCode;
  /// The service's "error_summary" (e.g. "path/not_found/.."); empty when there was none.
  std::string ErrorSummary;
};

/// A transfer refused for its size: a file above the component's bound, or a download whose body
/// outgrew the size its listing gave. Nothing of it was stored.
class ECloudTooLarge : public ECloudError {
 public:
  explicit ECloudTooLarge(const std::string& message) : ECloudError(message, 0) {}
};

/// An answer whose body outgrew the bound of what it carries, given up as it arrived, or one that
/// nests its values or adds up listing entries past their bounds: a failed call, whose body was
/// never acted on. StatusCode is the answer's status.
class ECloudAnswerTooLarge : public ECloudError {
 public:
  ECloudAnswerTooLarge(const std::string& message, int32_t statusCode)
      : ECloudError(message, statusCode) {}
};

/// Limits of every call. The defaults suit the real service; tests shorten them.
struct TCloudHttpOptions {
  /// Longest wait for the connection to be made.
  int32_t ConnectTimeoutMs = 10000;
  /// A transfer slower than one byte a second for this long is given up (a hung server).
  int32_t LowSpeedTimeS = 30;
  /// How often an answer of 429 or 5xx is tried again.
  int32_t MaxRetries = 3;
  /// Wait before the first retry of a 5xx answer; it doubles with each further retry.
  int32_t RetryDelayMs = 1000;
  /// Upper bound of any wait before a retry, also of a server's Retry-After.
  int32_t MaxRetryWaitMs = 60000;
  /// The longest body of a successful answer that carries one item's metadata, tokens, the
  /// account or an upload session: such an answer is a few KiB at most (a metadata entry with
  /// every path field at the longest a name can be, escaped, stays below 16 KiB).
  int64_t MaxAnswerBytes = 256LL * 1024;
  /// The longest page of a folder listing: the service gives at most about 2000 entries a page,
  /// each below 16 KiB however long and foreign its name.
  int64_t MaxListingPageBytes = 32LL * 1024 * 1024;
  /// The most entries one folder listing may have over all its pages: no folder of the
  /// program's comes near it, and the items of a longer one would fill memory page by page.
  int64_t MaxListingEntries = 100000;
  /// The longest body of an answer with an error status: the service's error object is well
  /// below 1 KiB, and a proxy's error page a few KiB; only its error summary is read.
  int64_t MaxErrorBytes = 64LL * 1024;
};

/// One request: POST unless IsGet. Header lines are complete ("Name: value").
struct TCloudHttpRequest {
  std::string Url;
  std::vector<std::string> Headers;
  std::string Body;
  bool IsGet = false;
  /// Names the call in error messages (e.g. "files/list_folder").
  std::string CallName;
  /// The longest body a successful (200) answer may have; negative: the options'
  /// MaxAnswerBytes. An answer of any other status is bounded by the options' MaxErrorBytes.
  int64_t MaxBodyBytes = -1;
};

/// The answer: status, body and the headers by lower-case name.
struct TCloudHttpResponse {
  int32_t Status = 0;
  std::string Body;
  std::map<std::string, std::string> Headers;
};

/// Runs the request under options; retries 429 (after Retry-After seconds, or the 5xx delay when
/// it has none) and 5xx answers up to MaxRetries times. Gives the last answer, whatever its
/// status. Throws ECloudError when no complete answer came (connection refused or dropped, a
/// time-out, a body shorter than announced) or when cancelled is set, before or during the call;
/// ECloudAnswerTooLarge, without trying again, when an answer's body outgrows its bound.
TCloudHttpResponse PerformCloudRequest(const TCloudHttpRequest& request,
                                       const TCloudHttpOptions& options,
                                       const std::atomic<bool>& cancelled);

/// The wait before retry number attempt (from 0) of a call that got response: for a 429 with a
/// Retry-After of decimal seconds that many, else the back-off delay RetryDelayMs doubled per
/// attempt; never more than MaxRetryWaitMs, whatever the service sends.
int64_t RetryWaitMs(const TCloudHttpResponse& response, const TCloudHttpOptions& options,
                    int32_t attempt);

/// application/x-www-form-urlencoded text of the pairs.
std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& pairs);
