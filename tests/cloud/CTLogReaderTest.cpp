// The cloud log: records appended per region and read back newest first; a record cut off by an
// interrupted write ends the reading without losing the ones before it.
#include "cloud/CTLogReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/CTToolFactory.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "tests/data/CTTestDocuments.h"
#include "tests/support/TestSupport.h"

namespace {

using TTexts = std::vector<std::string>;

TTexts TextsOf(const TStringList& list) {
  TTexts texts;
  for (int i = 0; i < list.Count(); ++i) texts.push_back(list[i]);
  return texts;
}

class CTLogReader : public testing::Test {
 protected:
  std::string LogFile(const std::string& region) const {
    return Documents.Root() + "Log/" + region + "Cloud.log";
  }
  TTexts Read(const std::string& region) {
    TStringList list;
    list.Add("stale");
    Log.ReadLogCloud(region, list);
    return TextsOf(list);
  }

  datatest::TTestDocuments Documents;
  TToolFactory Tools{nullptr, nullptr};
  TLogReader Log{Tools};
  TVirtualClock Clock{EncodeDateTime(2026, 12, 13, 14, 5, 9, 0)};
  TScopedClock ScopedClock{Clock};
};

TEST_F(CTLogReader, EntriesReadNewestFirst) {
  Log.WriteLogCloud("Havnholm", "Sync courses");
  Clock.Advance(61000);
  Log.WriteLogCloud("Havnholm", "Sync GRIB wind");
  Clock.Advance(86400000);
  Log.WriteLogCloud("Havnholm", "Quit Gybeline");
  EXPECT_EQ(Read("Havnholm"),
            (TTexts{"14.12.2026  14:06:10   Quit Gybeline", "13.12.2026  14:06:10   Sync GRIB wind",
                    "13.12.2026  14:05:09   Sync courses"}));
}

// The record as written, checked by hand: six little-endian words, then the length byte; the
// text itself is scrambled.
TEST_F(CTLogReader, RecordLayout) {
  Log.WriteLogCloud("Havnholm", "Sync tracks");
  const std::string bytes = testsupport::ReadAll(LogFile("Havnholm"));
  ASSERT_EQ(bytes.size(), 12u + 1u + 11u);
  EXPECT_EQ(bytes.substr(0, 13),
            std::string("\xEA\x07\x0C\x00\x0D\x00\x0E\x00\x05\x00\x09\x00\x0B", 13));
  EXPECT_NE(bytes.substr(13), "Sync tracks");
}

TEST_F(CTLogReader, EmptyTextIsASeparatorButNeverTheTopLine) {
  for (const char* text : {"", "Sync tracks", "", "Sync measured wind"})
    Log.WriteLogCloud("Kiel", text);
  EXPECT_EQ(Read("Kiel"), (TTexts{"13.12.2026  14:05:09   Sync measured wind", "",
                                  "13.12.2026  14:05:09   Sync tracks"}));
}

TEST_F(CTLogReader, EachRegionHasItsOwnFile) {
  Log.WriteLogCloud("Havnholm", "Sync GRIB currents");
  Log.WriteLogCloud("Kiel", "Sync Polars \xC3\x9C");  // outside ASCII: Windows-1252 in the file
  EXPECT_EQ(Read("Havnholm"), TTexts{"13.12.2026  14:05:09   Sync GRIB currents"});
  EXPECT_EQ(Read("Kiel"), TTexts{"13.12.2026  14:05:09   Sync Polars \xC3\x9C"});
  EXPECT_EQ(Read("Skerrow"), TTexts{});  // no file: an empty list
}

TEST_F(CTLogReader, TruncatedLastRecordEndsTheReading) {
  Log.WriteLogCloud("Kiel", "Sync courses");
  Log.WriteLogCloud("Kiel", "Sync tracks");
  const std::string whole = testsupport::ReadAll(LogFile("Kiel"));
  const size_t second = 12 + 1 + 12;  // where the second record starts
  for (size_t cut = second + 1; cut < whole.size(); ++cut) {
    SCOPED_TRACE(cut);
    testsupport::WriteAll(LogFile("Kiel"), whole.substr(0, cut));
    EXPECT_EQ(Read("Kiel"), TTexts{"13.12.2026  14:05:09   Sync courses"});
  }
  // A record whose date is no date ends the reading too.
  testsupport::WriteAll(LogFile("Kiel"), whole.substr(0, second) + std::string(13, '\0'));
  EXPECT_EQ(Read("Kiel"), TTexts{"13.12.2026  14:05:09   Sync courses"});
}

// A write cut off midway must not hide what is written later: the next record goes behind the
// last whole one, for a cut anywhere in the record, and a whole record without a date is passed
// over instead of ending the reading.
TEST_F(CTLogReader, RecordsAppendedAfterACutRecordAreRead) {
  Log.WriteLogCloud("Kiel", "Sync courses");
  Log.WriteLogCloud("Kiel", "Sync tracks");
  const std::string whole = testsupport::ReadAll(LogFile("Kiel"));
  const size_t second = 12 + 1 + 12;
  for (size_t cut = second + 1; cut < whole.size(); ++cut) {
    SCOPED_TRACE(cut);
    testsupport::WriteAll(LogFile("Kiel"), whole.substr(0, cut));
    Log.WriteLogCloud("Kiel", "Quit Gybeline");
    EXPECT_EQ(Read("Kiel"), (TTexts{"13.12.2026  14:05:09   Quit Gybeline",
                                    "13.12.2026  14:05:09   Sync courses"}));
    EXPECT_EQ(testsupport::ReadAll(LogFile("Kiel")).size(), second + 12 + 1 + 13);
  }
  std::string undated = whole;
  undated.replace(second, 12, std::string(12, '\0'));
  testsupport::WriteAll(LogFile("Kiel"), undated);
  Log.WriteLogCloud("Kiel", "Quit Gybeline");
  EXPECT_EQ(Read("Kiel"), (TTexts{"13.12.2026  14:05:09   Quit Gybeline",
                                  "13.12.2026  14:05:09   Sync courses"}));
  EXPECT_EQ(testsupport::ReadAll(LogFile("Kiel")).substr(0, whole.size()), undated);
}

TEST_F(CTLogReader, RegionMustNameAFile) {
  EXPECT_THROW(Log.WriteLogCloud("../Havnholm", "Sync courses"), EArgumentException);
  EXPECT_THROW(Read("a/b"), EArgumentException);
}

}  // namespace
