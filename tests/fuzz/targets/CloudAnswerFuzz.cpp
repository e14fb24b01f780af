// The storage service's answers: every decoder over the same bytes, the bytes as a Retry-After
// header, and as a name the service folds. A malformed answer is ECloudError. A listing page
// decoded under a bound holds no more entries than the bound leaves, and is the page decoded
// without one or refused as too large.
#include <optional>
#include <string>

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

// A bound that a page of a few entries reaches: 5 entries in all, 2 of them on the pages before.
constexpr TCloudListingBound kBound{5, 2};

std::optional<TCloudListingPage> Listing(const std::string& body, const TCloudListingBound& bound) {
  try {
    return DecodeListingPage(body, "files/list_folder", bound);
  } catch (const ECloudError&) {
    return std::nullopt;
  }
}

bool SamePage(const TCloudListingPage& a, const TCloudListingPage& b) {
  if (a.EntryCount != b.EntryCount || a.HasMore != b.HasMore || a.Cursor != b.Cursor) return false;
  if (a.Items.size() != b.Items.size()) return false;
  for (size_t i = 0; i < a.Items.size(); ++i) {
    const TCloudItem& x = a.Items[i];
    const TCloudItem& y = b.Items[i];
    if (x.ItemType != y.ItemType || x.FileName != y.FileName || x.Path != y.Path ||
        x.Size != y.Size)
      return false;
  }
  return true;
}

void CheckListingBound(const std::string& body) {
  const std::optional<TCloudListingPage> whole = Listing(body, {});
  const int64_t left = kBound.MaxEntries - kBound.EntriesBefore;
  try {
    const TCloudListingPage bounded = DecodeListingPage(body, "files/list_folder", kBound);
    if (bounded.EntryCount > left || bounded.Items.size() > static_cast<size_t>(left))
      __builtin_trap();
    if (!whole || !SamePage(bounded, *whole)) __builtin_trap();
  } catch (const ECloudAnswerTooLarge&) {
  } catch (const ECloudError&) {
    if (whole && whole->EntryCount > left) __builtin_trap();  // past the bound: too large
  }
}

void Run(std::string_view bytes) {
  const std::string body(bytes);
  CheckListingBound(body);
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
