// The storage service's answers: every decoder over the same bytes, the bytes as a Retry-After
// header, and as a name the service folds. A malformed answer is ECloudError.
#include "platform/cloud/CloudAnswers.h"
#include "platform/cloud/CloudHttp.h"
#include "platform/cloud/CloudNames.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

using TDecode = void (*)(const std::string&);
const TDecode kDecoders[] = {
    [](const std::string& b) { DecodeListingPage(b, "files/list_folder"); },
    [](const std::string& b) {
      DecodeItemAnswer(b, "metadata", TCloudItemType::Folder, "files/create_folder_v2");
    },
    [](const std::string& b) { DecodeItemAnswer(b, "", TCloudItemType::File, "files/upload"); },
    [](const std::string& b) { DecodeTokenAnswer(b, "oauth2/token"); },
    [](const std::string& b) { DecodeSessionAnswer(b, "files/upload_session/start"); },
    [](const std::string& b) { DecodeDownloadSize(b, "files/download"); },
    [](const std::string& b) { DecodeErrorSummary(b); },
};

void Run(std::string_view bytes) {
  const std::string body(bytes);
  for (const TDecode decode : kDecoders) {
    try {
      decode(body);
    } catch (const ECloudError&) {
    }
  }
  TCloudHttpResponse response;
  response.Status = 429;
  response.Headers["retry-after"] = body;
  const int64_t waitMs = RetryWaitMs(response, TCloudHttpOptions{}, 3);
  if (waitMs < 0 || waitMs > TCloudHttpOptions{}.MaxRetryWaitMs) __builtin_trap();
  // A folded name is its own fold: the names a listing holds compare the same every time.
  const std::string lower = CloudLowerCase(body);
  if (CloudLowerCase(lower) != lower) __builtin_trap();
}

const bool kRegistered = fuzz::Register("cloudanswer", &Run);

}  // namespace
