#include "measurements/CTDrogueReader.h"

#include <gtest/gtest.h>
#include "core/CTConstants.h"

#include <filesystem>
#include <vector>

#include "platform/rtl/DateUtils.h"
#include "tests/measurements/CTMeasurementsTestSupport.h"
#include "tests/support/FormatSettingsGuard.h"

using measurementstest::ExpectDamagedLinesRead;
using measurementstest::Lines;
using measurementstest::TDamagedLinesCase;
using measurementstest::TReaderRig;
using testsupport::WriteAll;

namespace {

const std::string kPosition = "POS, 1, 54, 12.345, N, 008, 05.250, W";  // 8 items

std::vector<std::string> Block(const std::string& header, const std::string& data,
                               const std::string& position = kPosition) {
  return {position, header, data};
}

TListMeasured ReadBlocks(const std::vector<std::string>& lines, int32_t& skipped,
                         std::vector<int64_t>* skippedFileLines = nullptr) {
  TReaderRig rig;
  TDrogueReader reader(rig.ToolFactory);
  WriteAll(rig.File("d.WCT"), Lines(lines));
  TListMeasured list;
  EXPECT_TRUE(reader.LoadCurrentFile(rig.File("d.WCT"), list));
  skipped = reader.GetSkippedLines();
  if (skippedFileLines != nullptr) *skippedFileLines = reader.GetSkippedFileLines();
  return list;
}

}  // namespace

TEST(CTDrogueReader, BlockTable) {
  struct TCase {
    const char* Why;
    std::vector<std::string> Lines;
    std::size_t Records;
    float SpeedKn, Dir;
    bool IsMAG;
  };
  const TCase cases[] = {
      {"knots and direction to",
       Block("start_date,end_time,SPD (kt),HDG", "2021-03-04,12:00:05,1.5,90"), 1, 1.5f, 90.0f,
       false},
      {"both speeds: the knots win",
       Block("start_date,end_time,SPD (m/min),SPD (kt),HDG", "2021-03-04,12:00:05,46.3,2,90"), 1,
       2.0f, 90.0f, false},
      {"metres per minute converted",
       Block("start_date,end_time,SPD (m/min),HDG", "2021-03-04,12:00:05,46.3,91"), 1,
       static_cast<float>(46.3 * 60 / MetersPerSeaMile), 91.0f, false},
      {"magnetic from",
       Block("start_date,end_time,SPD (kt),HDG(FROM MAG)", "2021-03-04,12:00:05,1,20"), 1, 1.0f,
       200.0f, true},
      {"no speed column", Block("start_date,end_time,HDG", "2021-03-04,12:00:05,45"), 1, 0.0f,
       45.0f, false},
      {"position line of 7 items",
       Block("start_date,end_time,SPD (kt),HDG", "2021-03-04,12:00:05,1.5,90",
             "POS, 54, 12.345, N, 008, 05.250, W"),
       0, 0, 0, false},
      {"data line one item short",
       Block("start_date,end_time,SPD (kt),HDG", "2021-03-04,12:00:05,1.5"), 0, 0, 0, false},
      {"date parts no numbers",
       Block("start_date,end_time,SPD (kt),HDG", "2021-0x-04,12:00:05,1.5,90"), 0, 0, 0, false},
      // No direction is given: 0 would be a current flowing north.
      {"no direction column", Block("start_date,end_time,SPD (kt)", "2021-03-04,12:00:05,1.5"), 0,
       0, 0, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    int32_t skipped = 0;
    const TListMeasured list = ReadBlocks(c.Lines, skipped);
    ASSERT_EQ(list.size(), c.Records);
    EXPECT_EQ(skipped, c.Records == 1 ? 0 : 1);
    if (c.Records == 0) continue;
    const TMeasured& m = list[0];
    EXPECT_NEAR(m.Speed, c.SpeedKn, 1e-5);
    EXPECT_FLOAT_EQ(m.Dir, c.Dir);
    EXPECT_EQ(m.IsMAG, c.IsMAG);
    EXPECT_TRUE(m.IsUTC);
    EXPECT_FALSE(m.Delete);
    EXPECT_NEAR(m.DateTime, EncodeDate(2021, 3, 4) + EncodeTime(12, 0, 5, 0), 1e-9);
    EXPECT_NEAR(m.Position.Lat, 54 * 60 + 12.345, 1e-3);
    EXPECT_NEAR(m.Position.Lon, -(8 * 60 + 5.25), 1e-3);
    // The buoy measures no wind: its ranges are not available (-1), not a calm of 0.
    const std::vector<int32_t> ranges = {m.WindSpeedFrom, m.WindSpeedTo, m.WindAngleFrom,
                                         m.WindAngleTo};
    EXPECT_EQ(ranges, std::vector<int32_t>(4, -1));
  }
}

TEST(CTDrogueReader, BadBlockInTheMiddleAndEmptyLines) {
  int32_t skipped = 0;
  std::vector<int64_t> skippedFileLines;
  const TListMeasured list = ReadBlocks(
      {"Drogue", "", kPosition, "  start_date,end_time,SPD (kt),HDG", "2021-03-04,12:00:05,1,10",
       "   ", kPosition, "start_date,end_time,SPD (kt),HDG", "2021-03-04,25:00:05,1,20",
       "POS, 1, 54, 12.345, S, 008, 05.250, E", "start_date,end_time,SPD (kt),HDG",
       "2021-03-04,12:00:09,1,30", kPosition, "start_date,end_time"},
      skipped, &skippedFileLines);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(skipped, 1);  // the last header has no data line: no block
  // Named by its data line in the file, the blank lines counted.
  EXPECT_EQ(skippedFileLines, std::vector<int64_t>{9});
  EXPECT_FLOAT_EQ(list[1].Dir, 30.0f);
  EXPECT_NEAR(list[1].Position.Lat, -(54 * 60 + 12.345), 1e-3);
  EXPECT_NEAR(list[1].Position.Lon, 8 * 60 + 5.25, 1e-3);
}

TEST(CTDrogueReader, HotFolderLeavesOutTheHotFile) {
  TReaderRig rig;
  TDrogueReader reader(rig.ToolFactory);
  const std::string folder = rig.File("hot");
  std::filesystem::create_directories(folder);
  const auto block = Block("start_date,end_time,SPD (kt),HDG", "2021-03-04,12:00:05,1.5,90");
  WriteAll(folder + "/a.WCT", Lines(block));
  WriteAll(folder + "/Drogue.WCT", Lines(block));
  TListMeasured list = {TMeasured{}, TMeasured{}};
  ASSERT_TRUE(reader.LoadCurrentHotFolder(folder, "Drogue.WCT", list));
  EXPECT_EQ(list.size(), 1u);
  EXPECT_FALSE(reader.LoadCurrentFile(rig.File("none.WCT"), list));
}

// Damaged exports: a block that cannot give a whole measurement with numbers a chart can draw is
// skipped and counted, the sound blocks around it still read, and what the list held before
// stays as it was.
TEST(CTDrogueReader, DamagedBlocksAreSkippedAndCounted) {
  const std::string header = "start_date,end_time,SPD (kt),HDG";
  const std::vector<std::string> good = Block(header, "2021-03-04,12:00:05,1.5,90");
  // The number parser keeps only digits, signs and separators: a written-out number is the way
  // to a value beyond single precision.
  const std::string huge = "1" + std::string(40, '0');
  const auto then = [](std::vector<std::string> first, const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
  };
  const TDamagedLinesCase cases[] = {
      {"empty file", {}, 0, 0},
      {"cut after the header line", {kPosition, header}, 0, 0},
      {"cut in the data line", Block(header, "2021-03-04,12:00:05,1.5"), 0, 1},
      {"cut in the date", Block(header, "2021-03,12:00:05,1.5,90"), 0, 1},
      {"speed of 1e40", Block(header, "2021-03-04,12:00:05," + huge + ",90"), 0, 1},
      {"speed of 1e40 m/min",
       Block("start_date,end_time,SPD (m/min),HDG", "2021-03-04,12:00:05," + huge + ",90"), 0, 1},
      {"direction of -1e40", Block(header, "2021-03-04,12:00:05,1.5,-" + huge), 0, 1},
      {"magnetic direction of 1e40",
       Block("start_date,end_time,SPD (kt),HDG(FROM MAG)", "2021-03-04,12:00:05,1.5," + huge), 0,
       1},
      {"latitude 1e60 degrees",
       Block(header, "2021-03-04,12:00:05,1.5,90", "POS, 1, 1e60, 12.345, N, 008, 05.250, W"), 0,
       1},
      {"longitude of 1e40 minutes",
       Block(header, "2021-03-04,12:00:05,1.5,90", "POS, 1, 54, 12.345, N, 008, " + huge + ", W"),
       0, 1},
      {"a letter in the speed", Block(header, "2021-03-04,12:00:05,1.x,90"), 0, 1},
      // Read as 0, an empty position item would put the buoy on the equator or the meridian, an
      // empty hemisphere north or east.
      {"an empty latitude degrees item",
       Block(header, "2021-03-04,12:00:05,1.5,90", "POS, 1, , 12.345, N, 008, 05.250, W"), 0, 1},
      {"an empty longitude minutes item",
       Block(header, "2021-03-04,12:00:05,1.5,90", "POS, 1, 54, 12.345, N, 008, , W"), 0, 1},
      {"a letter in the latitude minutes",
       Block(header, "2021-03-04,12:00:05,1.5,90", "POS, 1, 54, 12.3x5, N, 008, 05.250, W"), 0, 1},
      {"an empty hemisphere",
       Block(header, "2021-03-04,12:00:05,1.5,90", "POS, 1, 54, 12.345, , 008, 05.250, W"), 0, 1},
      {"a longitude's hemisphere in the latitude",
       Block(header, "2021-03-04,12:00:05,1.5,90", "POS, 1, 54, 12.345, E, 008, 05.250, W"), 0, 1},
      {"an empty direction", Block(header, "2021-03-04,12:00:05,1.5,"), 0, 1},
      {"data line of a hundred thousand items",
       Block(header, "2021-03-04,12:00:05" + std::string(100000, ',')), 0, 1},
      {"sound blocks around a damaged one",
       then(then(good, Block(header, "2021-03-04,12:00:05," + huge + ",90")), good), 2, 1},
  };
  TReaderRig rig;
  TDrogueReader reader(rig.ToolFactory);
  const std::string file = rig.File("damaged.WCT");
  ExpectDamagedLinesRead(reader, file, cases, [](const TMeasured& m) {
    EXPECT_FLOAT_EQ(m.Speed, 1.5f);
    EXPECT_FLOAT_EQ(m.Dir, 90.0f);
  });
}

// A direction past a turn or a position off the earth is no measurement: the block is left out
// and counted, whichever decimal separator the locale has, and a direction "from" is checked as
// the buoy wrote it, before it is turned. Both ends of each range stay.
TEST(CTDrogueReader, ValuesOutOfTheirRangesSkipTheirBlocks) {
  const std::string to = "start_date,end_time,SPD (kt),HDG";
  const std::string fromMag = "start_date,end_time,SPD (kt),HDG(FROM MAG)";
  const std::string data = "2021-03-04,12:00:05,1.5,";
  const TDamagedLinesCase cases[] = {
      {"direction 404", Block(to, data + "404"), 0, 1},
      {"direction -30", Block(to, data + "-30"), 0, 1},
      {"direction 1000", Block(to, data + "1000"), 0, 1},
      {"direction 360.5", Block(to, data + "360.5"), 0, 1},
      {"direction from 404", Block(fromMag, data + "404"), 0, 1},
      {"direction from -30", Block(fromMag, data + "-30"), 0, 1},
      {"direction 360", Block(to, data + "360"), 1, 0},
      {"direction from 0", Block(fromMag, data + "0"), 1, 0},
      {"latitude 95", Block(to, data + "90", "POS, 1, 95, 00.000, N, 008, 05.250, W"), 0, 1},
      {"latitude 89 and 61 minutes",
       Block(to, data + "90", "POS, 1, 89, 61.000, S, 008, 05.250, W"), 0, 1},
      {"latitude 90 south", Block(to, data + "90", "POS, 1, 90, 00.000, S, 008, 05.250, W"), 1, 0},
      // Minutes of 60 and more are no place: 54 72 N would be stored as 55 12 N.
      {"latitude 54 and 72 minutes",
       Block(to, data + "90", "POS, 1, 54, 72.000, N, 008, 05.250, W"), 0, 1},
      {"latitude 54 and 59.999 minutes",
       Block(to, data + "90", "POS, 1, 54, 59.999, N, 008, 05.250, W"), 1, 0},
      {"longitude 181", Block(to, data + "90", "POS, 1, 54, 12.345, N, 181, 00.000, E"), 0, 1},
      {"longitude 180 west", Block(to, data + "90", "POS, 1, 54, 12.345, N, 180, 00.000, W"), 1, 0},
      // A speed below 0 would be stored as the same current the other way; one that a stored
      // record cannot hold as 9.99 kts.
      {"speed -0.5 kts", Block(to, "2021-03-04,12:00:05,-0.5,90"), 0, 1},
      {"speed 12.5 kts", Block(to, "2021-03-04,12:00:05,12.5,90"), 0, 1},
      {"speed 400 m/min",
       Block("start_date,end_time,SPD (m/min),HDG", "2021-03-04,12:00:05,400,90"), 0, 1},
  };
  TReaderRig rig;
  TDrogueReader reader(rig.ToolFactory);
  testsupport::UnderEachDecimalSeparator([&] {
    ExpectDamagedLinesRead(reader, rig.File("ranges.WCT"), cases, [](const TMeasured& m) {
      EXPECT_FLOAT_EQ(m.Speed, 1.5f);
      EXPECT_TRUE(m.Dir == 360.0f || m.Dir == 180.0f || m.Dir == 90.0f) << m.Dir;
    });
  });
}
