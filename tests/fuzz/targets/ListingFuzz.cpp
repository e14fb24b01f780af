// A page of the cloud's folder listing: any body is refused (ECloudError) or gives a page within
// its bounds: no more entries than the listing may hold and than the body has room for (an entry
// is a JSON object, two bytes at least, a comma between two), no more items than entries, a
// file's byte count never below 0 and a folder's 0, and a cursor only where more pages follow.
#include "platform/cloud/CloudAnswers.h"
#include "platform/cloud/CloudHttp.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

constexpr int64_t kLeastEntryBytes = 3;

bool IsWithinBounds(const TCloudListingPage& page, size_t bodySize) {
  const auto items = static_cast<int64_t>(page.Items.size());
  if (page.EntryCount < items || page.EntryCount > TCloudHttpOptions{}.MaxListingEntries ||
      page.EntryCount * kLeastEntryBytes > static_cast<int64_t>(bodySize) + 1)
    return false;
  for (const TCloudItem& item : page.Items) {
    if (item.Size < 0 || (!item.IsFile() && item.Size != 0)) return false;
  }
  return page.HasMore || page.Cursor.empty();
}

void Run(std::string_view bytes) {
  const std::string body(bytes);
  try {
    if (!IsWithinBounds(DecodeListingPage(body, "files/list_folder"), body.size()))
      __builtin_trap();
  } catch (const ECloudError&) {
  }
}

const bool kRegistered = fuzz::Register("listing", &Run);

}  // namespace
