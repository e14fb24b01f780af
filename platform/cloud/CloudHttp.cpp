#include "platform/cloud/CloudHttp.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/rtl/Clock.h"
#include "platform/rtl/SharedLibrary.h"

namespace {

// libcurl is opened at the first cloud call, not at the start: a start that makes no cloud call
// does not map and relocate it and the thirty-odd libraries it brings along. Each function is
// taken under its own name and with its own signature from curl.h.
#define GYB_CURL_FUNCTION(name) GYB_LIBRARY_FUNCTION(Library, name)
struct TCurlFunctions {
  static constexpr const char* kLibrary = "libcurl.so.4";

  TSharedLibrary Library{kLibrary};
  decltype(&curl_easy_init) EasyInit = GYB_CURL_FUNCTION(curl_easy_init);
  decltype(&curl_easy_cleanup) EasyCleanup = GYB_CURL_FUNCTION(curl_easy_cleanup);
  decltype(&curl_easy_setopt) EasySetopt = GYB_CURL_FUNCTION(curl_easy_setopt);
  decltype(&curl_easy_perform) EasyPerform = GYB_CURL_FUNCTION(curl_easy_perform);
  decltype(&curl_easy_getinfo) EasyGetinfo = GYB_CURL_FUNCTION(curl_easy_getinfo);
  decltype(&curl_easy_strerror) EasyStrerror = GYB_CURL_FUNCTION(curl_easy_strerror);
  decltype(&curl_slist_append) SlistAppend = GYB_CURL_FUNCTION(curl_slist_append);
  decltype(&curl_slist_free_all) SlistFreeAll = GYB_CURL_FUNCTION(curl_slist_free_all);

  TCurlFunctions() { GYB_CURL_FUNCTION(curl_global_init)(CURL_GLOBAL_DEFAULT); }
};
#undef GYB_CURL_FUNCTION

using TCurlHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using TCurlList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

// What the transfer callbacks see.
struct TTransfer {
  TCloudHttpResponse Response;
  const std::atomic<bool>* Cancelled;
  const TCurlFunctions* Functions;
  CURL* Curl;
  /// The bounds of a successful answer's body and of any other.
  int64_t MaxBodyBytes;
  int64_t MaxErrorBytes;
  bool TooLarge = false;
  /// The status of the answer whose body outgrew its bound.
  int32_t TooLargeStatus = 0;

  int64_t BoundOf(int32_t status) const {
    return std::max<int64_t>(status == 200 ? MaxBodyBytes : MaxErrorBytes, 0);
  }
};

int32_t StatusOf(const TCurlFunctions& functions, CURL* curl) {
  long status = 0;
  functions.EasyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  return static_cast<int32_t>(status);
}

// A body that outgrows its bound is given up before it is held: a server that sends more than
// what it answers can carry never fills the memory.
size_t AppendBody(char* data, size_t size, size_t count, void* userData) {
  TTransfer& transfer = *static_cast<TTransfer*>(userData);
  const size_t bytes = size * count;
  const int32_t status = StatusOf(*transfer.Functions, transfer.Curl);
  if (transfer.Response.Body.size() + bytes > static_cast<uint64_t>(transfer.BoundOf(status))) {
    transfer.TooLarge = true;
    transfer.TooLargeStatus = status;
    return 0;
  }
  transfer.Response.Body.append(data, bytes);
  return bytes;
}

std::string TrimBlanks(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

size_t AppendHeader(char* data, size_t size, size_t count, void* transfer) {
  const std::string line(data, size * count);
  const size_t colon = line.find(':');
  if (colon == std::string::npos) return size * count;
  std::string name = line.substr(0, colon);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  static_cast<TTransfer*>(transfer)->Response.Headers[name] = TrimBlanks(line.substr(colon + 1));
  return size * count;
}

int StopWhenCancelled(void* transfer, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<TTransfer*>(transfer)->Cancelled->load() ? 1 : 0;
}

ECloudError NoAnswer(const TCloudHttpRequest& request, const std::string& why) {
  return ECloudError("Cloud call " + request.CallName + " failed: " + why, 0);
}

// Loaded by the first call of any thread; a library that could not be loaded is looked for again
// at the next call, and each call that finds none fails naming it.
const TCurlFunctions& CurlFunctions(const TCloudHttpRequest& request) {
  try {
    static const TCurlFunctions functions;
    return functions;
  } catch (const ESharedLibraryError& error) {
    throw NoAnswer(request, error.what());
  }
}

TCloudHttpResponse PerformOnce(const TCurlFunctions& functions, const TCloudHttpRequest& request,
                               const TCloudHttpOptions& options,
                               const std::atomic<bool>& cancelled) {
  TCurlHandle curl(functions.EasyInit(), functions.EasyCleanup);
  if (!curl) throw NoAnswer(request, "no transfer handle");
  curl_slist* list = nullptr;
  // Without "Expect:" libcurl sends "Expect: 100-continue" for large bodies and waits for it.
  std::vector<std::string> lines = request.Headers;
  lines.push_back("Expect:");
  for (const std::string& line : lines) {
    curl_slist* grown = functions.SlistAppend(list, line.c_str());
    if (!grown) {
      functions.SlistFreeAll(list);
      throw NoAnswer(request, "out of memory");
    }
    list = grown;
  }
  TCurlList headers(list, functions.SlistFreeAll);
  CURL* c = curl.get();
  TTransfer transfer{{},
                     &cancelled,
                     &functions,
                     c,
                     request.MaxBodyBytes >= 0 ? request.MaxBodyBytes : options.MaxAnswerBytes,
                     options.MaxErrorBytes};
  functions.EasySetopt(c, CURLOPT_URL, request.Url.c_str());
  functions.EasySetopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  functions.EasySetopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  functions.EasySetopt(c, CURLOPT_NOSIGNAL, 1L);
  functions.EasySetopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.ConnectTimeoutMs));
  functions.EasySetopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  functions.EasySetopt(c, CURLOPT_LOW_SPEED_TIME,
                       static_cast<long>(std::max(options.LowSpeedTimeS, 1)));
  functions.EasySetopt(c, CURLOPT_HTTPHEADER, headers.get());
  if (!request.IsGet) {
    functions.EasySetopt(c, CURLOPT_POST, 1L);
    functions.EasySetopt(c, CURLOPT_POSTFIELDS, request.Body.data());
    functions.EasySetopt(c, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.Body.size()));
  }
  functions.EasySetopt(c, CURLOPT_WRITEFUNCTION, AppendBody);
  functions.EasySetopt(c, CURLOPT_WRITEDATA, &transfer);
  functions.EasySetopt(c, CURLOPT_HEADERFUNCTION, AppendHeader);
  functions.EasySetopt(c, CURLOPT_HEADERDATA, &transfer);
  functions.EasySetopt(c, CURLOPT_NOPROGRESS, 0L);
  functions.EasySetopt(c, CURLOPT_XFERINFOFUNCTION, StopWhenCancelled);
  functions.EasySetopt(c, CURLOPT_XFERINFODATA, &transfer);
  const CURLcode result = functions.EasyPerform(c);
  if (result == CURLE_ABORTED_BY_CALLBACK) throw NoAnswer(request, "cancelled");
  if (transfer.TooLarge) {
    const int32_t status = transfer.TooLargeStatus;
    throw ECloudAnswerTooLarge("Cloud call " + request.CallName + " failed: HTTP " +
                                   std::to_string(status) + ", the answer is larger than " +
                                   std::to_string(transfer.BoundOf(status)) + " bytes",
                               status);
  }
  if (result != CURLE_OK) throw NoAnswer(request, functions.EasyStrerror(result));
  transfer.Response.Status = StatusOf(functions, c);
  return transfer.Response;
}

bool IsRetryable(int32_t status) { return status == 429 || (status >= 500 && status <= 599); }

// A wait before a retry ends early when the call is cancelled.
void WaitBeforeRetry(int64_t waitMs, const TCloudHttpRequest& request,
                     const std::atomic<bool>& cancelled) {
  constexpr int64_t kSliceMs = 100;
  for (int64_t left = waitMs; left > 0; left -= kSliceMs) {
    if (cancelled.load()) throw NoAnswer(request, "cancelled");
    Sleep(std::min(left, kSliceMs));
  }
}

}  // namespace

// Retry-After is taken only as plain decimal seconds; its digits are clamped one by one, so
// that no number the service sends can overflow before the limit applies. An HTTP date or
// garbage keeps the back-off delay.
int64_t RetryWaitMs(const TCloudHttpResponse& response, const TCloudHttpOptions& options,
                    int32_t attempt) {
  const int64_t limitMs = std::max<int64_t>(options.MaxRetryWaitMs, 0);
  const int64_t backOffMs = static_cast<int64_t>(std::max(options.RetryDelayMs, 0))
                            << std::clamp(attempt, 0, 16);
  const auto retryAfter = response.Headers.find("retry-after");
  if (response.Status != 429 || retryAfter == response.Headers.end())
    return std::min(backOffMs, limitMs);
  const std::string& text = retryAfter->second;
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
    return std::min(backOffMs, limitMs);
  }
  int64_t waitMs = 0;
  for (const char digit : text) waitMs = std::min(waitMs * 10 + (digit - '0') * 1000, limitMs);
  return waitMs;
}

TCloudHttpResponse PerformCloudRequest(const TCloudHttpRequest& request,
                                       const TCloudHttpOptions& options,
                                       const std::atomic<bool>& cancelled) {
  const TCurlFunctions& functions = CurlFunctions(request);
  for (int32_t attempt = 0;; ++attempt) {
    if (cancelled.load()) throw NoAnswer(request, "cancelled");
    TCloudHttpResponse response = PerformOnce(functions, request, options, cancelled);
    if (!IsRetryable(response.Status) || attempt >= options.MaxRetries) return response;
    WaitBeforeRetry(RetryWaitMs(response, options, attempt), request, cancelled);
  }
}

std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& pairs) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string text;
  for (const auto& [name, value] : pairs) {
    if (!text.empty()) text += '&';
    text += name + '=';
    for (const unsigned char c : value) {
      if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
        text += static_cast<char>(c);
        continue;
      }
      text += '%';
      text += kHex[c >> 4];
      text += kHex[c & 15];
    }
  }
  return text;
}
