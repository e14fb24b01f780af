#pragma once
// The answers of the storage service, decoded field by field. An answer comes from outside: any
// field may be missing, of another JSON type or out of range, and each such answer is a failed
// call (ECloudError naming the call and the field), never a JSON error or a wrong number. An
// answer that nests its values deeper than any answer of the service does is given up as soon as
// the parser reaches that depth, with ECloudAnswerTooLarge (status 200), as an answer above its
// byte bound is. A listing page is decoded as it is parsed, into its items alone: its cost follows
// its size, and the entry that takes the listing past its bound ends the decoding there.
#include <cstdint>
#include <limits>
#include <string>

#include "platform/cloud/CloudDropBox.h"

/// One page of a folder listing.
struct TCloudListingPage {
  /// The page's files and folders; entries of other kinds (deleted ones) are left out.
  TCloudItems Items;
  /// Every entry of the page, those left out too.
  int64_t EntryCount = 0;
  bool HasMore = false;
  /// Where the next page starts; empty unless HasMore.
  std::string Cursor;
};

/// The tokens of a token answer.
struct TCloudTokenAnswer {
  std::string Access;
  /// Empty when the answer carries none (a refresh answer).
  std::string Refresh;
};

/// How many entries a folder listing may have over all its pages, and how many the pages before
/// this one had.
struct TCloudListingBound {
  int64_t MaxEntries = std::numeric_limits<int64_t>::max();
  int64_t EntriesBefore = 0;
};

/// A listing page ("entries", "has_more" and, when more follow, "cursor"). The entry that takes
/// the listing past bound.MaxEntries is refused where the parser reaches it, with
/// ECloudAnswerTooLarge (status 200) saying that the listing has more entries than that.
TCloudListingPage DecodeListingPage(const std::string& body, const std::string& callName,
                                    const TCloudListingBound& bound = {});
/// The item of an answer that is the item's metadata itself (underKey empty, as the upload
/// answers) or holds it under underKey ("metadata"). A file's "size" is a whole number of bytes
/// from 0 to 2^63 - 1.
TCloudItem DecodeItemAnswer(const std::string& body, const std::string& underKey,
                            TCloudItemType kind, const std::string& callName);
/// "access_token" (a non-empty text) and the optional "refresh_token" (a text).
TCloudTokenAnswer DecodeTokenAnswer(const std::string& body, const std::string& callName);
/// The "session_id" of an upload session's start.
std::string DecodeSessionAnswer(const std::string& body, const std::string& callName);
/// The "size" of a download's result header.
int64_t DecodeDownloadSize(const std::string& header, const std::string& callName);
/// The service's short error text ("error_summary", "error_description" or "error"), when the
/// body is its JSON error object; empty otherwise. Never throws.
std::string DecodeErrorSummary(const std::string& body);
