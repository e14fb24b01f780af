#include "measurements/CTRivuletReader.h"

#include <gtest/gtest.h>
#include "core/CTConstants.h"

#include <filesystem>

#include "core/CTAngles.h"
#include "platform/rtl/DateUtils.h"
#include "tests/measurements/CTMeasurementsTestSupport.h"
#include "tests/support/FormatSettingsGuard.h"

using measurementstest::ExpectDamagedLinesRead;
using measurementstest::Lines;
using measurementstest::TDamagedLinesCase;
using measurementstest::TReaderRig;
using testsupport::WriteAll;

namespace {

// Direction 350 (from), 25.5 m/min, 54 deg 12.3456' N, 8 deg 5.25' W, 12:00:05 UTC on 4 March.
const std::string kGoodLine =
    "04.03.2021 12:00:05 350 25,5 5412.3456N 00805.2500W 1 2 3 4 5 6 7 120005";

std::string LineAt(const std::string& time, const std::string& date = "04.03.2021") {
  return date + "\t12:00:05\t10\t30.0\t5412.3456N\t00805.2500E\t1\t2\t3\t4\t5\t6\t7\t" + time;
}

}  // namespace

TEST(CTRivuletReader, LineValidity) {
  struct TCase {
    std::string Line;
    bool Valid;
    std::string Trimmed;
  };
  const TCase cases[] = {
      {"   04.03.2021 x 5412N 00805E", true, "04.03.2021 x 5412N 00805E"},
      {"Xyz 5412N", false, "Xyz 5412N"},
      {"U 5412N", true, "U 5412N"},
      {"B 5412S", true, "B 5412S"},
      {"D only", false, "D only"},  // no hemisphere letter
      {"12345", false, "12345"},
      {"   ", false, ""},
      {"", false, ""},
  };
  TReaderRig rig;
  TRivuletReader reader(rig.ToolFactory);
  for (TCase c : cases) {
    SCOPED_TRACE(c.Line);
    EXPECT_EQ(reader.GetLineValid(c.Line), c.Valid);
    EXPECT_EQ(c.Line, c.Trimmed);
  }
}

// Measurements run together on one line (a file whose line ends were lost) are no measurement:
// the first was read and the others lost without a word.
TEST(CTRivuletReader, MeasurementsOnOneLineAreSkippedAndNamed) {
  TReaderRig rig;
  TRivuletReader reader(rig.ToolFactory);
  const std::string file = rig.File("r.txt");
  WriteAll(file, kGoodLine + " " + kGoodLine + "\n" + kGoodLine + "\n");
  TListMeasured list;
  ASSERT_TRUE(reader.LoadCurrentFile(file, list));
  EXPECT_EQ(list.size(), 1u);
  EXPECT_EQ(reader.GetSkippedFileLines(), std::vector<int64_t>{1});
}

TEST(CTRivuletReader, LineReadsToAMeasurementFlowingTo) {
  TReaderRig rig;
  TRivuletReader reader(rig.ToolFactory);
  TListMeasured list;
  ASSERT_TRUE(reader.GetDataSet(kGoodLine, list));
  ASSERT_EQ(list.size(), 1u);
  const TMeasured& m = list[0];
  EXPECT_TRUE(m.IsUTC);
  EXPECT_FALSE(m.IsMAG);
  EXPECT_FALSE(m.IsFROM);
  EXPECT_FALSE(m.Delete);
  EXPECT_FLOAT_EQ(m.Dir, 170.0f);
  EXPECT_NEAR(m.Speed, 25.5 * 60.0 / MetersPerSeaMile, 1e-6);  // knots
  EXPECT_NEAR(m.Position.Lat, 54 * 60 + 12.3456, 1e-3);
  EXPECT_NEAR(m.Position.Lon, -(8 * 60 + 5.25), 1e-3);
  EXPECT_NEAR(m.DateTime, EncodeDate(2021, 3, 4) + EncodeTime(12, 0, 5, 0), 1e-9);
  EXPECT_EQ(m.Region, 0);
  EXPECT_TRUE(m.Owner.empty());
  // The buoy measures no wind: its ranges are not available (-1), not a calm of 0.
  EXPECT_EQ(m.WindSpeedFrom, -1);
  EXPECT_EQ(m.WindSpeedTo, -1);
  EXPECT_EQ(m.WindAngleFrom, -1);
  EXPECT_EQ(m.WindAngleTo, -1);
}

TEST(CTRivuletReader, FileWithBadLinesInTheMiddle) {
  TReaderRig rig;
  TRivuletReader reader(rig.ToolFactory);
  const std::string file = rig.File("buoy.txt");
  WriteAll(file, Lines({"Rivulet export", kGoodLine,
                        LineAt("1x0005"),  // time part no number
                        LineAt("120005", "31.02.2021"),  // no such day
                        LineAt("250005"),  // no such hour
                        "04.03.2021 12:00:05 350 -4 5412.3456N 00805.2500W 1 2 3 4 5 6 7 120005",
                        "04.03.2021 12:00:05 900 4 5412.3456N 00805.2500W 1 2 3 4 5 6 7 120005",
                        LineAt("120007")},
                       "\r\n"));
  TListMeasured list = {TMeasured{}};  // the list is not emptied
  ASSERT_TRUE(reader.LoadCurrentFile(file, list));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(reader.GetSkippedLines(), 5);
  EXPECT_EQ(reader.GetSkippedFileLines(), (std::vector<int64_t>{3, 4, 5, 6, 7}));
  EXPECT_NEAR(list[2].DateTime, EncodeDate(2021, 3, 4) + EncodeTime(12, 0, 7, 0), 1e-9);
  EXPECT_FLOAT_EQ(list[2].Dir, 190.0f);
  EXPECT_NEAR(list[2].Position.Lon, 485.25, 1e-3);
  EXPECT_FALSE(reader.LoadCurrentFile(rig.File("none.txt"), list));
}

TEST(CTRivuletReader, HotFolderLeavesOutTheHotFile) {
  TReaderRig rig;
  TRivuletReader reader(rig.ToolFactory);
  const std::string folder = rig.File("hot");
  std::filesystem::create_directories(folder);
  WriteAll(folder + "/a.txt", Lines({LineAt("120001")}));
  WriteAll(folder + "/b.TXT", Lines({LineAt("120002"), LineAt("120003")}));
  WriteAll(folder + "/MeasurementLogFile.txt", Lines({LineAt("120004")}));  // complete, still left
  WriteAll(folder + "/c.csv", Lines({LineAt("120005")}));
  TListMeasured list = {TMeasured{}};
  ASSERT_TRUE(reader.LoadCurrentHotFolder(folder, "MeasurementLogFile.txt", list));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_NEAR(list[0].DateTime, EncodeDate(2021, 3, 4) + EncodeTime(12, 0, 1, 0), 1e-9);
  TListMeasured none;
  EXPECT_FALSE(reader.LoadCurrentHotFolder(rig.File("missing"), "x.txt", none));
}

// Damaged exports: every line that cannot give a whole measurement with numbers a chart can
// draw is skipped and counted, the sound lines around it still read, and what the list held
// before stays as it was.
TEST(CTRivuletReader, DamagedLinesAreSkippedAndCounted) {
  const std::string cut = "04.03.2021 12:00:05 350 25,5 5412.3456N";
  const std::string huge = "1" + std::string(40, '0');
  const std::string beyond = "1" + std::string(400, '0');
  const TDamagedLinesCase cases[] = {
      {"empty file", {}, 0, 0},
      {"blank lines only", {"", "   ", "\t"}, 0, 0},
      {"line cut after the latitude", {cut}, 0, 1},
      {"line cut in the date", {"04.0 N"}, 0, 1},
      // The number parser keeps only digits, signs and separators: a written-out number is the
      // way to a value beyond single (1e40) or double (1e400) precision.
      {"speed of 1e40 m/min",
       {"04.03.2021 12:00:05 350 " + huge + " 5412.3456N 00805.2500W 1 2 3 4 5 6 7 120005",
        kGoodLine},
       1,
       1},
      {"speed beyond every number",
       {"04.03.2021 12:00:05 350 " + beyond + " 5412.3456N 00805.2500W 1 2 3 4 5 6 7 120005"},
       0,
       1},
      {"direction of 1e40",
       {"04.03.2021 12:00:05 " + huge + " 25,5 5412.3456N 00805.2500W 1 2 3 4 5 6 7 120005"},
       0,
       1},
      {"latitude cut to three characters",
       {"04.03.2021 12:00:05 350 25,5 54N 00805.2500W 1 2 3 4 5 6 7 120005"},
       0,
       1},
      {"a million digits and a hemisphere", {std::string(1000000, '7') + "N"}, 0, 1},
      {"a letter in the speed",
       {"04.03.2021 12:00:05 350 3x,5 5412.3456N 00805.2500W 1 2 3 4 5 6 7 120005"},
       0,
       1},
      {"a letter in the latitude",
       {"04.03.2021 12:00:05 350 25,5 5412.3x56N 00805.2500W 1 2 3 4 5 6 7 120005"},
       0,
       1},
      {"sound lines around a damaged one", {kGoodLine, cut, kGoodLine}, 2, 1},
      // A line the buoy is still writing ends inside its time: "12000" is no 12:00:00.
      {"line cut in its time",
       {kGoodLine, "04.03.2021 12:00:05 350 25,5 5412.3456N 00805.2500W 1 2 3 4 5 6 7 12000"},
       1,
       1},
  };
  TReaderRig rig;
  TRivuletReader reader(rig.ToolFactory);
  const std::string file = rig.File("buoy.txt");
  ExpectDamagedLinesRead(reader, file, cases, [](const TMeasured& m) {
    EXPECT_NEAR(m.Speed, 25.5 * 60.0 / MetersPerSeaMile, 1e-6);
    EXPECT_FLOAT_EQ(m.Dir, 170.0f);
  });
}

// A direction past a turn or a position off the earth is no measurement: the line is left out
// and counted, whichever decimal separator the locale has. The direction is checked as the buoy
// wrote it (where the current comes from), before it is turned: 404 would pass for 224.
TEST(CTRivuletReader, ValuesOutOfTheirRangesSkipTheirLines) {
  const auto line = [](const std::string& dir, const std::string& lon = "00805.2500W",
                       const std::string& lat = "5412.3456N") {
    return "04.03.2021 12:00:05 " + dir + " 25,5 " + lat + " " + lon + " 1 2 3 4 5 6 7 120005";
  };
  const TDamagedLinesCase cases[] = {
      {"direction 404", {line("404")}, 0, 1},
      {"direction -30", {line("-30")}, 0, 1},
      {"direction 1000", {line("1000")}, 0, 1},
      {"direction 360,5", {line("360,5")}, 0, 1},
      {"direction 360", {line("360")}, 1, 0},
      {"direction 0", {line("0")}, 1, 0},
      // Held just inside the earth, 181 E would be stored as 179 59 E and 95 N at the pole; a
      // hemisphere in lower case is neither limited nor turned.
      {"longitude 181 e", {line("350", "18100.0000e")}, 0, 1},
      {"longitude 180 e", {line("350", "18000.0000e")}, 1, 0},
      {"longitude 181 E", {line("350", "18100.0000E")}, 0, 1},
      {"longitude 180 W", {line("350", "18000.0000W")}, 1, 0},
      {"latitude 95 N", {line("350", "00805.2500W", "9510.0000N")}, 0, 1},
      {"latitude 90 S", {line("350", "00805.2500W", "9000.0000S")}, 1, 0},
      // Minutes of 60 and more are no place: 54 72 N would be stored as 55 12 N.
      {"latitude 54 72 minutes", {line("350", "00805.2500W", "5472.0000N")}, 0, 1},
      {"longitude 8 60 minutes", {line("350", "00860.0000W")}, 0, 1},
      {"latitude 54 59.9999 minutes", {line("350", "00805.2500W", "5459.9999N")}, 1, 0},
  };
  TReaderRig rig;
  TRivuletReader reader(rig.ToolFactory);
  testsupport::UnderEachDecimalSeparator([&] {
    ExpectDamagedLinesRead(reader, rig.File("ranges.txt"), cases,
                           [](const TMeasured& m) { EXPECT_TRUE(IsCompassDeg(m.Dir)) << m.Dir; });
  });
}
