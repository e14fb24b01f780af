// The service's answers decoded field by field: every malformed answer is a failed call naming
// the call and the field, never a JSON error escaping or a number converted out of its range.
#include "platform/cloud/CloudAnswers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/cloud/CloudHttp.h"

namespace {

// One row of a refusal table. The decoder call is stored rather than made when the table is built,
// so its throw happens inside the try block of ExpectAnswerRefused, and one bad row does not stop
// the others from being set up.
struct TAnswerCase {
  const char* Why;
  std::function<void()> Decode;
  const char* Message;  // the start of the error's text
};

// Passes only when Decode throws an ECloudError. An exception of an unrelated type, such as a
// parser's own error, is not caught here and fails the whole test, which is how a leaking JSON
// error shows up. ADD_FAILURE is not fatal, so after a decode that wrongly succeeds the caller's
// loop goes on to the next row.
void ExpectAnswerRefused(const TAnswerCase& c) {
  SCOPED_TRACE(c.Why);
  try {
    c.Decode();
    ADD_FAILURE() << "no error";
  } catch (const ECloudError& error) {
    EXPECT_THAT(error.what(), testing::StartsWith(c.Message));
    // A malformed answer carries status 0, whereas the answers refused as too large further down
    // carry 200.
    EXPECT_EQ(error.StatusCode, 0);
  }
}

// Several tests below expect this entry's path, name and size 12 literally, so a change here has
// to be carried into them.
const std::string kAnswerFile =
    R"({".tag":"file","name":"a.map","path_display":"/G/a.map","size":12})";

// Pastes text together without checking it, so entry may hold several entries separated by commas,
// or something that is no entry at all. The default rest needs no cursor because has_more is
// false.
std::string AnswerListing(const std::string& entry,
                          const std::string& rest = R"("has_more":false)") {
  return R"({"entries":[)" + entry + "]," + rest + "}";
}

TEST(CloudAnswers, MalformedAnswersAreFailedCalls) {
  // The inner lambda copies body, since the argument is often a temporary that is gone by the time
  // ExpectAnswerRefused runs the decode.
  const auto list = [](const std::string& body) {
    return [body] { DecodeListingPage(body, "files/list_folder"); };
  };
  const auto token = [](const std::string& body) {
    return [body] { DecodeTokenAnswer(body, "oauth2/token"); };
  };
  const auto size = [](const std::string& body) {
    return [body] { DecodeDownloadSize(body, "files/download"); };
  };
  // The item's type is passed in by the caller: the upload body below has no ".tag" to read it
  // from.
  const auto upload = [](const std::string& body) {
    return [body] { DecodeItemAnswer(body, "", TCloudItemType::File, "files/upload"); };
  };
  // The size rows cover different ways out of range. 18446744073709551615 fits an unsigned 64-bit
  // number but not a signed one, where a plain conversion would give -1; 1e300 fits no integer,
  // and the text "12" must not be converted. A cursor is demanded only when has_more is true, so
  // the "cursor missing" row sets it.
  const TAnswerCase cases[] = {
      {"no JSON", list("<html>"),
       "Cloud call files/list_folder: malformed answer (no JSON object)"},
      {"a list, not an object", list("[]"),
       "Cloud call files/list_folder: malformed answer (no JSON object)"},
      {"entries missing", list(R"({"has_more":false})"),
       "Cloud call files/list_folder: malformed answer (no \"entries\")"},
      {"entries not a list", list(R"({"entries":{},"has_more":false})"),
       "Cloud call files/list_folder: malformed answer (\"entries\" is no list)"},
      {"tag a number", list(AnswerListing(R"({".tag":7,"name":"a","path_display":"/a"})")),
       "Cloud call files/list_folder: malformed answer (\".tag\" is no text)"},
      {"entry a text", list(AnswerListing(R"("a.map")")),
       "Cloud call files/list_folder: malformed answer (an entry is no JSON object)"},
      {"name a list", list(AnswerListing(R"({".tag":"folder","name":[],"path_display":"/a"})")),
       "Cloud call files/list_folder: malformed answer (\"name\" is no text)"},
      {"size 1e300",
       list(AnswerListing(R"({".tag":"file","name":"a","path_display":"/a","size":1e300})")),
       "Cloud call files/list_folder: malformed answer (\"size\" is no byte count)"},
      {"size 2^64 - 1",
       list(AnswerListing(
           R"({".tag":"file","name":"a","path_display":"/a","size":18446744073709551615})")),
       "Cloud call files/list_folder: malformed answer (\"size\" is no byte count)"},
      {"size negative",
       list(AnswerListing(R"({".tag":"file","name":"a","path_display":"/a","size":-1})")),
       "Cloud call files/list_folder: malformed answer (\"size\" is no byte count)"},
      {"size a text",
       list(AnswerListing(R"({".tag":"file","name":"a","path_display":"/a","size":"12"})")),
       "Cloud call files/list_folder: malformed answer (\"size\" is no byte count)"},
      {"has_more a text", list(AnswerListing(kAnswerFile, R"("has_more":"no")")),
       "Cloud call files/list_folder: malformed answer (\"has_more\" is no Boolean)"},
      {"cursor missing", list(AnswerListing(kAnswerFile, R"("has_more":true)")),
       "Cloud call files/list_folder: malformed answer (no \"cursor\")"},
      {"refresh token a number", token(R"({"access_token":"sl.a","refresh_token":12})"),
       "Cloud call oauth2/token: malformed answer (\"refresh_token\" is no text)"},
      {"access token missing", token(R"({"refresh_token":"r"})"),
       "Cloud call oauth2/token: malformed answer (no \"access_token\")"},
      {"access token empty", token(R"({"access_token":""})"),
       "Cloud call oauth2/token: malformed answer (\"access_token\" is empty)"},
      {"download size 1e300", size(R"({"size":1e300})"),
       "Cloud call files/download: malformed answer (\"size\" is no byte count)"},
      {"download size missing", size("{}"),
       "Cloud call files/download: malformed answer (no \"size\")"},
      {"uploaded item without path", upload(R"({"name":"a","size":1})"),
       "Cloud call files/upload: malformed answer (no \"path_display\")"},
  };
  for (const TAnswerCase& c : cases) ExpectAnswerRefused(c);
}

TEST(CloudAnswers, WellFormedAnswers) {
  // Three entries go in: a file, a deleted one and a folder. The deleted one has no path_display,
  // which is accepted, and it yields no item.
  const TCloudListingPage page = DecodeListingPage(
      AnswerListing(kAnswerFile + R"(,{".tag":"deleted","name":"x"},)"
                                  R"({".tag":"folder","name":"M","path_display":"/G/M"})",
                    R"("has_more":true,"cursor":"AAE")"),
      "files/list_folder");
  // ASSERT rather than EXPECT, because the lines below index Items and would read past its end if
  // it were shorter.
  ASSERT_EQ(page.Items.size(), 2u);
  EXPECT_EQ(page.EntryCount, 3);  // the deleted entry counts towards a listing's bound
  EXPECT_EQ(page.Items[0].FileName, "a.map");
  EXPECT_EQ(page.Items[0].Size, 12);
  EXPECT_EQ(page.Items[1].ItemType, TCloudItemType::Folder);
  // The folder entry has no "size" field; that counts as 0 and is not refused.
  EXPECT_EQ(page.Items[1].Size, 0);
  EXPECT_TRUE(page.HasMore);
  EXPECT_EQ(page.Cursor, "AAE");
  const TCloudTokenAnswer refreshed =
      DecodeTokenAnswer(R"({"access_token":"sl.b","expires_in":14400})", "t");
  EXPECT_EQ(refreshed.Access, "sl.b");
  // An answer without a refresh token is valid and leaves the field empty; only a missing or empty
  // access token is refused.
  EXPECT_EQ(refreshed.Refresh, "");
  // 2^63 - 1 is the largest size a signed 64-bit count can hold, so it must pass exactly, without
  // a detour through a floating-point number.
  EXPECT_EQ(DecodeDownloadSize(R"({"size":9223372036854775807})", "d"), 9223372036854775807);
  // The second argument names the field that holds the item, here one level below the answer's own
  // object.
  EXPECT_EQ(DecodeItemAnswer(R"({"metadata":{"name":"M","path_display":"/M"}})", "metadata",
                             TCloudItemType::Folder, "c")
                .Path,
            "/M");
  EXPECT_EQ(DecodeErrorSummary(R"({"error_summary":"path/not_found/.","error":{".tag":"path"}})"),
            "path/not_found/.");
  // Unlike the other decoders, this one does not throw on a body it cannot use: a missing summary
  // or a body that is no JSON gives an empty text.
  EXPECT_EQ(DecodeErrorSummary(R"({"error":7})"), "");
  EXPECT_EQ(DecodeErrorSummary("<html>"), "");
}

// A page is decoded as it is parsed, yet reads as the whole JSON does: fields in any order, the
// last of a name counting, a later "entries" taking the place of an earlier one, and the fields
// of an entry's property groups no fields of the entry.
TEST(CloudAnswers, ListingPagesReadAsTheirWholeJson) {
  struct TPageCase {
    const char* Why;
    std::string Body;
    std::vector<std::string> Paths;
    // Deleted entries count here but add no path, so this can be larger than Paths.size(), as in
    // the last row with 2 against 1.
    int64_t EntryCount;
    std::string Cursor;  // empty: no more pages
  };
  const std::string folder = R"({".tag":"folder","name":"M","path_display":"/G/M"})";
  // In the row with fields given twice, the first name is a number and the first size is -1, so a
  // value may be judged only once no later one can replace it. In the row with a second "entries",
  // the first list holds two entries and the second one: the expected count is 1, not 3, so the
  // count starts again with the list. The "entries" nested inside "x" must not touch the page's
  // own.
  const TPageCase cases[] = {
      {"entries last",
       R"({"has_more":true,"cursor":"C","entries":[)" + kAnswerFile + "]}",
       {"/G/a.map"},
       1,
       "C"},
      {"a field given twice",
       AnswerListing(R"({".tag":"file","name":7,"name":"b","path_display":"/b","size":-1,)"
                     R"("size":3})",
                     R"("has_more":"no","has_more":false)"),
       {"/b"},
       1,
       ""},
      {"property groups with fields of the same names",
       AnswerListing(R"({".tag":"file","info":{"name":9,"size":"x",".tag":[]},"name":"a",)"
                     R"("path_display":"/a","more":[{"path_display":7}],"size":0})"),
       {"/a"},
       1,
       ""},
      {"a second entries",
       R"({"entries":[)" + kAnswerFile + "," + folder + R"(],"x":[[{"entries":5}]],"entries":[)" +
           folder + R"(],"has_more":false})",
       {"/G/M"},
       1,
       ""},
      {"deleted entries and the largest size",
       AnswerListing(R"({".tag":"deleted"},{".tag":"file","name":"z","path_display":"/z",)"
                     R"("size":9223372036854775807})"),
       {"/z"},
       2,
       ""},
  };
  for (const TPageCase& c : cases) {
    SCOPED_TRACE(c.Why);
    const TCloudListingPage page = DecodeListingPage(c.Body, "files/list_folder");
    std::vector<std::string> paths;
    for (const TCloudItem& item : page.Items) paths.push_back(item.Path);
    // Compares whole vectors, so the order of the items and any surplus item matter too.
    EXPECT_EQ(paths, c.Paths);
    EXPECT_EQ(page.EntryCount, c.EntryCount);
    // The table has no column for has_more; a row's cursor stands for it, so a row with more pages
    // needs a cursor that is not empty.
    EXPECT_EQ(page.HasMore, !c.Cursor.empty());
    EXPECT_EQ(page.Cursor, c.Cursor);
  }
  const auto list = [](const std::string& body) {
    return [body] { DecodeListingPage(body, "files/list_folder"); };
  };
  const std::string badTag = R"({".tag":7})";
  // The full listing ends in a brace; the first row below cuts that last character off, leaving a
  // malformed entry in a page that never closes.
  const std::string broken = AnswerListing(badTag);
  // These rows fix which fault is named when a page has two. Broken JSON comes before a malformed
  // entry, even though the entry is read first, so an entry's fault has to wait until the page has
  // parsed. After that, faults in "entries" come before those in "has_more".
  const TAnswerCase refused[] = {
      {"a malformed entry in a page that is no JSON", list(broken.substr(0, broken.size() - 1)),
       "Cloud call files/list_folder: malformed answer (no JSON object)"},
      {"a malformed entry before a missing has_more", list(R"({"entries":[)" + badTag + "]}"),
       "Cloud call files/list_folder: malformed answer (\".tag\" is no text)"},
      {"a malformed second entry", list(AnswerListing(kAnswerFile + "," + badTag)),
       "Cloud call files/list_folder: malformed answer (\".tag\" is no text)"},
      {"entries given again as a number", list(R"({"entries":[],"entries":5,"has_more":false})"),
       "Cloud call files/list_folder: malformed answer (\"entries\" is no list)"},
      {"entries missing before a malformed has_more", list(R"({"has_more":1})"),
       "Cloud call files/list_folder: malformed answer (no \"entries\")"},
  };
  for (const TAnswerCase& c : refused) ExpectAnswerRefused(c);
}

// The entry that takes the listing past its bound ends the page there, whatever follows it: the
// rest of the page is not even parsed.
TEST(CloudAnswers, TheEntryPastTheListingsBoundIsRefusedWhereItIsRead) {
  // The 4 is the limit the message quotes for the whole listing; together with the 2 it leaves
  // this page room for two entries, so two pass and a third is refused.
  const TCloudListingBound bound{4, 2};
  const std::string two = kAnswerFile + R"(,{".tag":"deleted"})";
  EXPECT_EQ(DecodeListingPage(AnswerListing(two), "l", bound).EntryCount, 2);
  // The third entry is a bare number, which would be malformed if it were decoded. The bound must
  // be checked before the entry's content.
  const std::string third = two + ",7";
  struct TBoundCase {
    const char* Why;
    std::string Body;
  };
  // Here the bound wins over broken JSON and malformed entries that follow, the reverse of a
  // malformed entry, which gives way to broken JSON.
  const TBoundCase cases[] = {
      {"a third entry, of any kind", AnswerListing(third)},
      {"a third entry and then no JSON", R"({"entries":[)" + third + R"(,{".tag":"file",)"},
      {"a third entry and then a malformed one", AnswerListing(third + ",{}")},
  };
  for (const TBoundCase& c : cases) {
    SCOPED_TRACE(c.Why);
    try {
      DecodeListingPage(c.Body, "files/list_folder/continue", bound);
      ADD_FAILURE() << "no error";
    } catch (const ECloudAnswerTooLarge& error) {
      EXPECT_STREQ(error.what(),
                   "Cloud call files/list_folder/continue: the listing has more than 4 entries");
      EXPECT_EQ(error.StatusCode, 200);
    }
  }
}

// Values nested n levels deep below an answer's own object.
std::string NestedIn(const std::string& answer, size_t depth) {
  // Drops the closing brace, adds the nested field and closes again: {"a":1} with depth 2 becomes
  // {"a":1,"extra":[[]]}. The answer must therefore end in its brace and already hold a field, or
  // the added comma would break the JSON.
  return answer.substr(0, answer.size() - 1) + R"(,"extra":)" + std::string(depth, '[') +
         std::string(depth, ']') + "}";
}

// No answer of the service nests its values more than a few levels: one that nests them deeper
// than the bound (a listing page of brackets only, within its byte bound, would build millions
// of values) is refused where the parser reaches that depth, as an answer too large is.
TEST(CloudAnswers, NestingDeeperThanTheBoundIsRefused) {
  // Has to agree with the decoder's own bound and with the 32 written out in the messages below.
  constexpr size_t kBound = 32;
  const std::string listing = AnswerListing(kAnswerFile);
  const std::string token = R"({"access_token":"sl.a"})";
  // The answer's own object is the first level.
  EXPECT_EQ(DecodeListingPage(NestedIn(listing, kBound - 1), "l").Items.size(), 1u);
  // 31 brackets below the answer's object make exactly 32 levels, the deepest that passes; the
  // refused rows add one more.
  EXPECT_EQ(DecodeTokenAnswer(NestedIn(token, kBound - 1), "t").Access, "sl.a");
  struct TDeepCase {
    const char* Why;
    std::function<void()> Decode;
    const char* Message;
  };
  // 4 * 1024 * 1024 opening brackets and as many closing ones make the 8 MiB. The lambdas capture
  // listing and token by reference, which holds because both outlive the table.
  const TDeepCase cases[] = {
      {"listing one level too deep",
       [&] { DecodeListingPage(NestedIn(listing, kBound), "files/list_folder"); },
       "Cloud call files/list_folder: the answer nests deeper than 32 levels"},
      {"listing page of 8 MiB of brackets",
       [&] { DecodeListingPage(NestedIn(listing, 4 * 1024 * 1024), "files/list_folder"); },
       "Cloud call files/list_folder: the answer nests deeper than 32 levels"},
      {"token answer", [&] { DecodeTokenAnswer(NestedIn(token, kBound), "oauth2/token"); },
       "Cloud call oauth2/token: the answer nests deeper than 32 levels"},
  };
  for (const TDeepCase& c : cases) {
    SCOPED_TRACE(c.Why);
    try {
      c.Decode();
      ADD_FAILURE() << "no error";
    } catch (const ECloudAnswerTooLarge& error) {
      EXPECT_STREQ(error.what(), c.Message);
      EXPECT_EQ(error.StatusCode, 200);
    }
  }
  // Too deep an answer does not throw here either: the summary is given up, although it stands
  // before the nested field.
  EXPECT_EQ(DecodeErrorSummary(NestedIn(R"({"error_summary":"path/not_found/."})", kBound)), "");
}

// A Retry-After beyond any 64-bit number of milliseconds is clamped, not overflowed.
TEST(CloudAnswers, RetryAfterIsClampedWhateverItSays) {
  // With these options the back-off is 1000 ms doubled per attempt, counted from 0: attempt 1
  // gives 2000 and attempt 3 gives 8000. Attempt 40 would give about 10^15 ms and is held at
  // 60000.
  TCloudHttpOptions options;
  options.RetryDelayMs = 1000;
  options.MaxRetryWaitMs = 60000;
  struct TRetryCase {
    int32_t Status;
    const char* RetryAfter;  // nullptr: no header
    int32_t Attempt;
    int64_t WaitMs;
  };
  // "30" seconds become 30000 ms. 9223372036854775807 still fits 64 bits as seconds but overflows
  // once multiplied by 1000, and the longer number fits at no point; both must end at the maximum
  // rather than fall back to the back-off. "0" is a valid wait and beats the back-off of 4000 that
  // attempt 2 would give.
  const TRetryCase cases[] = {
      {429, "30", 0, 30000},
      {429, "99999999999999999", 0, 60000},
      {429, "9223372036854775807", 0, 60000},
      {429, "184467440737095516150000", 0, 60000},
      {429, "0", 2, 0},
      {429, "-5", 1, 2000},  // no decimal seconds: the back-off
      {429, "Wed, 21 Oct 2026 07:28:00 GMT", 0, 1000},
      {429, "", 0, 1000},
      {503, "30", 1, 2000},  // only a 429 names its wait
      {429, nullptr, 3, 8000},
      {429, nullptr, 40, 60000},
  };
  for (const TRetryCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.Status << " " << (c.RetryAfter ? c.RetryAfter : "none") << " " << c.Attempt);
    TCloudHttpResponse response;
    response.Status = c.Status;
    // The header is set only for a non-null text, which keeps an absent header apart from one that
    // is present but empty.
    if (c.RetryAfter) response.Headers["retry-after"] = c.RetryAfter;
    EXPECT_EQ(RetryWaitMs(response, options, c.Attempt), c.WaitMs);
  }
}

}  // namespace
