// The one reading of the stored current files: every damaged line left out and named by its line
// and why, the sound ones read, over near-copies of one record.
#include "measurements/CTCurrentFileReader.h"

#include <gtest/gtest.h>

#include "data/CTFileTools.h"
#include "platform/rtl/DateUtils.h"
#include "tests/measurements/CTMeasurementsTestSupport.h"

using measurementstest::Lines;
using measurementstest::TReaderRig;
using testsupport::WriteAll;

namespace {

// The values lie within the reader's ranges, so a case fails for the one damage put into it and
// for nothing else.
TMeasured Sound() {
  TMeasured measured;
  measured.DateTime = EncodeDateTime(2024, 6, 15, 9, 1, 0, 0);
  measured.Position = {618.1f, 3310.05f};
  measured.TimeToHW = -120.0f;
  measured.Speed = 0.45f;
  measured.Dir = 101.0f;
  measured.Owner = "00000000000";
  return measured;
}

// The record with the text at [start, start + text's length) put in place of its own.
std::string Damaged(const std::string& record, size_t start, const std::string& text) {
  // The length does not change, so the fields behind the damage keep their columns. start plus the
  // text's length must not pass the record's end, or substr throws.
  return record.substr(0, start) + text + record.substr(start + text.size());
}

TEST(CTCurrentFileReader, EachDamagedLineIsLeftOutAndNamedWithWhy) {
  TReaderRig rig;
  // Packed by the same file tools that the reader is given, so the offsets below refer to the
  // columns really written.
  const std::string record = rig.ToolFactory.FileTools->PackCurrentData(Sound());
  struct TCase {
    std::string Line;
    TSkipReason Reason;
  };
  // The offsets show the columns: date and time from 0, the two position fields from 14 and 24,
  // speed from 39 and direction from 42, each of these last two three characters wide. A leading X
  // shifts them all by one. With 44 characters behind it the line has 45, the length of a complete
  // older record, and must still count as cut short.
  const TCase cases[] = {
      {Damaged(record, 39, " ab"), TSkipReason::UnreadableNumber},
      {"X" + Damaged(record, 39, " ab"), TSkipReason::UnreadableNumber},
      {Damaged(record, 42, "1.5"), TSkipReason::UnreadableNumber},
      {Damaged(record, 39, "      "), TSkipReason::MissingNumber},
      {Damaged(record, 42, "   "), TSkipReason::MissingNumber},
      {Damaged(record, 0, "2024ZZ16"), TSkipReason::UnreadableDateTime},
      {Damaged(record, 0, "20241316"), TSkipReason::UnreadableDateTime},
      {Damaged(record, 14, "    618abc"), TSkipReason::UnreadablePosition},
      {Damaged(record, 24, "          "), TSkipReason::MissingPosition},
      {record.substr(0, 40), TSkipReason::RecordCutShort},
      {"X" + record.substr(0, 44), TSkipReason::RecordCutShort},
      // Cut inside its wind ranges or its owner key: a fragment of either read as one.
      {record.substr(0, 50), TSkipReason::RecordCutShort},
      {record.substr(0, 62), TSkipReason::RecordCutShort},
      {record + "EXTRA", TSkipReason::RecordTooLong},
      {"X" + record + "0", TSkipReason::RecordTooLong},
      {Damaged(record, 0, std::string(14, ' ')), TSkipReason::MissingDateTime},
      {Damaged(record, 39, "-10"), TSkipReason::SpeedOutOfRange},
      {Damaged(record, 42, "400"), TSkipReason::DirectionOutOfRange},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Line);
    const std::string file = rig.File("Havn00000000000.msr");
    // The bad line stands second, between sound ones. The blank third line is neither read nor
    // reported, and the fourth shows that reading goes on after a skip.
    WriteAll(file, Lines({record, c.Line, "  ", record}));
    const TCurrentFileRead read = ReadCurrentFile(*rig.ToolFactory.FileTools, file);
    ASSERT_EQ(read.Records.size(), 2u);
    EXPECT_FLOAT_EQ(read.Records[1].Speed, 0.45f);
    EXPECT_EQ(read.Records[1].sFileName, file);
    // Line numbers count from 1.
    EXPECT_EQ(read.Skipped, (std::vector<TSkippedLine>{{2, c.Reason}}));
  }
}

// Records of the older kinds end after their direction or after their wind ranges.
TEST(CTCurrentFileReader, RecordsWithoutOwnerOrWindRangesRead) {
  TReaderRig rig;
  const std::string record = rig.ToolFactory.FileTools->PackCurrentData(Sound());
  const std::string file = rig.File("Havn00000000000.msr");
  // 45 characters end after the direction and 58 after the wind ranges. Only these lengths pass as
  // older records; the cuts at 50 and 62 above fall inside a field.
  WriteAll(file, Lines({record.substr(0, 45), record.substr(0, 58), record}));
  const TCurrentFileRead read = ReadCurrentFile(*rig.ToolFactory.FileTools, file);
  ASSERT_EQ(read.Records.size(), 3u);
  EXPECT_TRUE(read.Skipped.empty());
  for (const TMeasured& measured : read.Records) EXPECT_FLOAT_EQ(measured.Speed, 0.45f);
  EXPECT_EQ(read.Records[2].Owner, "00000000000");
}

TEST(CTCurrentFileReader, TheNoteNamesTheFileTheLinesAndWhy) {
  TReaderRig rig;
  const std::string record = rig.ToolFactory.FileTools->PackCurrentData(Sound());
  const std::string file = rig.File("Havn00000000000.msr");
  WriteAll(file, Lines({record, Damaged(record, 39, " ab"), Damaged(record, 39, "      "), record,
                        Damaged(record, 0, "2024ZZ16"), record.substr(0, 40), record}));
  const TCurrentFileRead read = ReadCurrentFile(*rig.ToolFactory.FileTools, file);
  EXPECT_EQ(read.Records.size(), 3u);
  EXPECT_EQ(CurrentSkippedNote(file, read.Skipped),
            "Havn00000000000.msr: 4 lines skipped: 1 with an unreadable date or time (line 5); 1 "
            "with an unreadable number (line 2); 1 with a speed or direction missing (line 3); 1 "
            "cut short before the record ends (line 6)");
  // With nothing skipped there is no note at all, not even the file's name.
  EXPECT_EQ(CurrentSkippedNote(file, {}), "");
}

}  // namespace
