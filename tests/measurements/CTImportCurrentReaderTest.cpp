#include "measurements/CTImportCurrentReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "data/CTInterfaceMeasured.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/DateUtils.h"
#include "tests/measurements/CTMeasurementsTestSupport.h"
#include "tests/support/FormatSettingsGuard.h"

using measurementstest::Lines;
using measurementstest::TDamagedLinesCase;
using measurementstest::TReaderRig;
using testsupport::WriteAll;

namespace {

// Separator ",", UTC; columns 0..7 in order; formats: "dd.mm.yyyy", "hh:mm:ss", two DMM
// positions, knots, direction to, wind speed "a to b", wind angle "a..b".
struct TLayout {
  int32_t Separator = 1;
  int32_t TimeReference = 0;
  TListInteger Format = {0, 0, 0, 1, 1, 1, 0, 0, 2, 2};
  void ApplyTo(TInterfaceMeasured& interfaceMeasured) const {
    interfaceMeasured.MeasuredCurrentDataOrder = {Separator, TimeReference, 0, 1, 2, 3, 4, 5, 6, 7};
    interfaceMeasured.MeasuredCurrentDataFormat = Format;
  }
};

const char* const kLine = "04.03.2021,12:00:05,54:12.345N,008:05.250W,1.5,90,10 to 15,30..50";

struct TRun {
  bool Result = false;
  TListMeasured List;
  int32_t Skipped = 0;
  std::vector<int64_t> SkippedFileLines;
  std::string Note;
};

TRun Read(const std::vector<std::string>& lines, const TLayout& layout) {
  TReaderRig rig;
  TImportCurrentReader reader(rig.ToolFactory);
  TInterfaceMeasured interfaceMeasured;
  layout.ApplyTo(interfaceMeasured);
  WriteAll(rig.File("c.txt"), Lines(lines));
  TRun run;
  run.List = {TMeasured{}};  // emptied first
  run.Result = reader.LoadImportCurrentFile(nullptr, "12345678901", rig.File("c.txt"), run.List,
                                            interfaceMeasured);
  run.Skipped = reader.GetSkippedLines();
  for (const TSkippedLine& skipped : reader.SkippedFileLines) {
    run.SkippedFileLines.push_back(skipped.FileLine);
  }
  run.Note = reader.ReadNote();
  return run;
}

}  // namespace

TEST(CTImportCurrentReader, LineReadsWithTheLayout) {
  const TRun run = Read({"Date,Time,Lat,Lon,Speed,Dir,TWS,TWA", kLine}, TLayout{});
  ASSERT_TRUE(run.Result);
  ASSERT_EQ(run.List.size(), 1u);
  EXPECT_EQ(run.Skipped, 1);  // the header line
  const TMeasured& m = run.List[0];
  EXPECT_TRUE(m.IsUTC);
  EXPECT_FALSE(m.IsMAG);
  EXPECT_FALSE(m.IsFROM);
  EXPECT_EQ(m.Owner, "12345678901");
  EXPECT_NEAR(m.DateTime, EncodeDate(2021, 3, 4) + EncodeTime(12, 0, 5, 0), 1e-9);
  EXPECT_NEAR(m.Position.Lat, 54 * 60 + 12.345, 1e-3);
  EXPECT_NEAR(m.Position.Lon, -(8 * 60 + 5.25), 1e-3);
  EXPECT_FLOAT_EQ(m.Speed, 1.5f);
  EXPECT_FLOAT_EQ(m.Dir, 90.0f);
  EXPECT_EQ(m.WindSpeedFrom, 10);
  EXPECT_EQ(m.WindSpeedTo, 15);
  EXPECT_EQ(m.WindAngleFrom, 30);
  EXPECT_EQ(m.WindAngleTo, 50);
}

// The wind formats: "none" and a cell that holds no number give a range that is not available
// (-1), never a calm of 0; a measured 0 stays.
TEST(CTImportCurrentReader, WindRangesThatWereNotMeasuredAreNotAvailable) {
  struct TCase {
    const char* Why;
    int32_t SpeedFormat, AngleFormat;
    const char* SpeedCell;
    const char* AngleCell;
    int32_t SpeedFrom, SpeedTo, AngleFrom, AngleTo;
  };
  const TCase cases[] = {
      {"none and none", 0, 0, "10 to 15", "30..50", -1, -1, -1, -1},
      {"single values", 1, 1, "12", "0", 12, 12, 0, 0},
      {"empty single values", 1, 1, "", "", -1, -1, -1, -1},
      {"single value no number", 1, 2, "n/a", "30..50", -1, -1, 30, 50},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    TLayout layout;
    layout.Format[8] = c.SpeedFormat;
    layout.Format[9] = c.AngleFormat;
    const TRun run = Read({std::string("04.03.2021,12:00:05,54:12.345N,008:05.250W,1.5,90,") +
                           c.SpeedCell + "," + c.AngleCell},
                          layout);
    ASSERT_EQ(run.List.size(), 1u);
    const TMeasured& m = run.List[0];
    EXPECT_EQ(m.WindSpeedFrom, c.SpeedFrom);
    EXPECT_EQ(m.WindSpeedTo, c.SpeedTo);
    EXPECT_EQ(m.WindAngleFrom, c.AngleFrom);
    EXPECT_EQ(m.WindAngleTo, c.AngleTo);
  }
}

// A wind range end is not measured or a value of its kind: a wind speed below 0 or a wind angle
// past a turn is no value measured, and its line is skipped and named, as a current direction of
// 404 is, instead of stored and filtered as if measured. Both ends of the angle's range stay.
TEST(CTImportCurrentReader, WindRangesOutsideTheirKindSkipTheirLine) {
  struct TCase {
    const char* SpeedCell;
    const char* AngleCell;
    bool Read;
    const char* Reason = "";  // of the line skipped
  };
  const char* speed = "with a speed out of range";
  const char* angle = "with a direction outside 0 to 360 degrees";
  const TCase cases[] = {
      {"10 to 15", "30..50", true},          {"0 to 15", "0..360", true},
      {"-5 to 15", "30..50", false, speed},  {"10 to -3", "30..50", false, speed},
      {"10 to 15", "30..400", false, angle}, {"10 to 15", "-30..50", false, angle},
      {"10 to 15", "361..10", false, angle},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.SpeedCell << ", " << c.AngleCell);
    const std::string line = std::string("04.03.2021,12:00:06,54:12.345N,008:05.250W,1.5,90,") +
                             c.SpeedCell + "," + c.AngleCell;
    const TRun run = Read({kLine, line}, TLayout{});
    EXPECT_EQ(run.List.size(), c.Read ? 2u : 1u);
    EXPECT_EQ(run.Note, c.Read ? "" : "1 line skipped: 1 " + std::string(c.Reason) + " (line 2)");
  }
}

// A single wind value is not measured when its cell holds no digit; a cell with a digit that is
// no integer is a value the file gives and the record cannot hold: its line is skipped and named,
// as one of a range that is no integer is, not stored as a wind not measured.
TEST(CTImportCurrentReader, ASingleWindValueIsAnIntegerOrNoneGiven) {
  struct TCase {
    const char* Cell;
    bool Read;
    int32_t Wind;
  };
  const TCase cases[] = {{"12", true, 12},   {" 7 ", true, 7},  {"", true, -1},
                         {"n/a", true, -1},  {"-", true, -1},   {"1.2x", false, 0},
                         {"12.5", false, 0}, {"1 2", false, 0}, {"12kn", false, 0}};
  TLayout layout;
  layout.Format[8] = layout.Format[9] = 1;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Cell);
    const std::string line =
        std::string("04.03.2021,12:00:06,54:12.345N,008:05.250W,1.5,90,") + c.Cell + ",30";
    const TRun run = Read({line}, layout);
    ASSERT_EQ(run.List.size(), c.Read ? 1u : 0u);
    EXPECT_EQ(run.Note, c.Read ? "" : "1 line skipped: 1 with an unreadable number (line 1)");
    if (c.Read) {
      EXPECT_EQ(run.List[0].WindSpeedFrom, c.Wind);
      EXPECT_EQ(run.List[0].WindSpeedTo, c.Wind);
      EXPECT_EQ(run.List[0].WindAngleFrom, 30);
    }
  }
}

TEST(CTImportCurrentReader, LineTable) {
  struct TCase {
    const char* Why;
    int32_t Separator;
    std::string Good, Line;
    bool Read;
    const char* Reason = "";  // of the line skipped
  };
  const std::string semicolon = "04.03.2021;12:00:05;54:12.345N;008:05.250W;1.5;90;10 to 15;30..50";
  const std::string tab = "04.03.2021\t12:00:05\t54:12.345N\t008:05.250W\t1.5\t90\t1..5\t30..50";
  const std::string blank = "04.03.2021 12:00:05 54:12.345N 008:05.250W 1.5 90 10..15 30..50";
  const TCase cases[] = {
      {"semicolon", 2, semicolon, semicolon, true},
      {"tab", 3, tab, tab, true},
      {"blank", 0, blank, blank, true},
      {"two blanks give an empty item", 0, blank,
       "04.03.2021  12:00:05 54:12.345N 008:05.250W 1.5 90 10..15 30..50", false,
       "with a date or time missing"},
      {"wind angle range unreadable", 1, kLine,
       "04.03.2021,12:00:05,54:12.345N,008:05.250W,1.5,90,10 to 15,40", false,
       "with an unreadable number"},
      {"time part no number", 1, kLine,
       "04.03.2021,12:x0:05,54:12.345N,008:05.250W,1.5,90,10 to 15,30..50", false,
       "with an unreadable date or time"},
      {"no such day", 1, kLine, "31.02.2021,12:00:05,54:12.345N,008:05.250W,1.5,90,1..2,30..50",
       false, "with an unreadable date or time"},
      {"line ends early", 1, kLine, "04.03.2021,12:00:05,54:12.345N,008:05.250W,1.5", false,
       "with a speed or direction missing"},
      {"position unreadable", 1, kLine,
       "04.03.2021,12:00:05,54:12.3.45N,008:05.250W,1.5,90,1..2,30..50", false,
       "with an unreadable latitude or longitude"},
      {"latitude missing", 1, kLine, "04.03.2021,12:00:05,,008:05.250W,1.5,90,1..2,30..50", false,
       "with a latitude or longitude missing"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    // The line stands between two good ones: when it does not read, it alone is lost.
    const TRun run = Read({c.Good, c.Line, c.Good}, TLayout{c.Separator});
    ASSERT_TRUE(run.Result);
    EXPECT_EQ(run.List.size(), c.Read ? 3u : 2u);
    EXPECT_EQ(run.Skipped, c.Read ? 0 : 1);
    EXPECT_EQ(run.Note, c.Read ? "" : "1 line skipped: 1 " + std::string(c.Reason) + " (line 2)");
  }
}

TEST(CTImportCurrentReader, LocalTimeReference) {
  const TRun run = Read({kLine}, TLayout{1, 1});
  ASSERT_EQ(run.List.size(), 1u);
  EXPECT_FALSE(run.List[0].IsUTC);
}

TEST(CTImportCurrentReader, MissingFileOrIncompleteLayoutReadNothing) {
  TReaderRig rig;
  TImportCurrentReader reader(rig.ToolFactory);
  TInterfaceMeasured layout;
  TLayout{}.ApplyTo(layout);
  TListMeasured list = {TMeasured{}};
  EXPECT_FALSE(reader.LoadImportCurrentFile(nullptr, "1", rig.File("none.txt"), list, layout));
  EXPECT_TRUE(list.empty());
  WriteAll(rig.File("c.txt"), Lines({kLine}));
  layout.MeasuredCurrentDataFormat.pop_back();
  EXPECT_FALSE(reader.LoadImportCurrentFile(nullptr, "1", rig.File("c.txt"), list, layout));
  TLayout{4}.ApplyTo(layout);
  EXPECT_FALSE(reader.LoadImportCurrentFile(nullptr, "1", rig.File("c.txt"), list, layout));
  TLayout{}.ApplyTo(layout);
  EXPECT_TRUE(reader.LoadImportCurrentFile(nullptr, "1", rig.File("c.txt"), list, layout));
}

// What the import says of a file: that it has no line to read, naming it, or which lines it
// skipped; nothing when every line was read.
TEST(CTImportCurrentReader, AFileWithoutALineSaysSoAndNamesTheFile) {
  const struct {
    std::vector<std::string> Lines;
    const char* Note;
  } cases[] = {
      {{}, "c.txt: the file has no line"},
      {{"", " ", "\t"}, "c.txt: the file has no line"},
      {{"Date,Time,Lat,Lon,Speed,Dir,TWS,TWA"},
       "1 line skipped: 1 with an unreadable date or time (line 1)"},
      {{kLine}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Note);
    const TRun run = Read(c.Lines, TLayout{});
    EXPECT_EQ(run.Note, c.Note);
  }
}

TEST(CTImportCurrentReader, ProgressBarStepsThirtyTimes) {
  TReaderRig rig;
  TImportCurrentReader reader(rig.ToolFactory);
  TInterfaceMeasured layout;
  TLayout{}.ApplyTo(layout);
  WriteAll(rig.File("c.txt"), Lines(std::vector<std::string>(61, kLine)));  // every 2nd line
  TProgressBar bar;
  bar.SetMax(100.0f);
  TListMeasured list;
  ASSERT_TRUE(reader.LoadImportCurrentFile(&bar, "1", rig.File("c.txt"), list, layout));
  EXPECT_EQ(list.size(), 61u);
  EXPECT_FLOAT_EQ(bar.Value(), 30.0f);
}

// Damaged files: a line that cannot give a whole measurement with numbers a chart can draw is
// skipped and counted, and the sound lines around it still read.
TEST(CTImportCurrentReader, DamagedLinesAreSkippedAndCounted) {
  // The number parser keeps only digits, signs and separators: a written-out number is the way
  // to a value beyond single precision.
  const std::string huge = "1" + std::string(40, '0');
  const TDamagedLinesCase cases[] = {
      {"empty file", {}, 0, 0},
      {"header only", {"Date,Time,Lat,Lon,Speed,Dir,TWS,TWA"}, 0, 1},
      {"speed of 1e40",
       {kLine, "04.03.2021,12:00:05,54:12.345N,008:05.250W," + huge + ",90,10 to 15,30..50", kLine},
       2,
       1},
      {"direction of -1e40",
       {kLine, "04.03.2021,12:00:05,54:12.345N,008:05.250W,1.5,-" + huge + ",10 to 15,30..50",
        kLine},
       2,
       1},
      {"cut in the time", {kLine, "04.03.2021,12:0", kLine}, 2, 1},
      {"a letter in the speed",
       {kLine, "04.03.2021,12:00:05,54:12.345N,008:05.250W,1.x,90,10 to 15,30..50", kLine},
       2,
       1},
      {"an empty direction",
       {kLine, "04.03.2021,12:00:05,54:12.345N,008:05.250W,1.5,,10 to 15,30..50", kLine},
       2,
       1},
      {"a line of a million commas", {kLine, std::string(1000000, ','), kLine}, 2, 1},
  };
  for (const TDamagedLinesCase& c : cases) {
    SCOPED_TRACE(c.Why);
    const TRun run = Read(c.Lines, TLayout{});
    EXPECT_EQ(run.Result, c.Records > 0);
    ASSERT_EQ(run.List.size(), c.Records);
    EXPECT_EQ(run.Skipped, c.Skipped);
    for (const TMeasured& m : run.List) {
      EXPECT_FLOAT_EQ(m.Speed, 1.5f);
      EXPECT_FLOAT_EQ(m.Dir, 90.0f);
    }
  }
}

// A direction past a turn is no measurement: the line is left out and named, whichever decimal
// separator the locale has. Both ends of the turn stay.
TEST(CTImportCurrentReader, DirectionsPastATurnSkipTheirLinesAndNameThem) {
  struct TCase {
    const char* Why;
    std::string Position, Dir;
    int32_t DirFormat;
    bool Read;
    float StoredDir;
  };
  const std::string at = "54:12.345N,008:05.250W";
  const TCase cases[] = {
      {"direction 404", at, "404", 0, false, 0},
      {"direction -30", at, "-30", 0, false, 0},
      {"direction 1000", at, "1000", 0, false, 0},
      {"direction 360.5", at, "360.5", 0, false, 0},
      {"direction from 404", at, "404", 1, false, 0},
      {"direction from -30", at, "-30", 1, false, 0},
      {"direction 360 is north", at, "360", 0, true, 0},
      {"direction from 360", at, "360", 1, true, 180},
      {"direction 0", at, "0", 0, true, 0},
  };
  for (const char separator : {'.', ','}) {
    testsupport::TFormatSettingsGuard settings;
    FormatSettings.DecimalSeparator = separator;
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(c.Why) + " under '" + separator + "'");
      TLayout layout;
      layout.Format[7] = c.DirFormat;
      const std::string line =
          "04.03.2021,12:00:05," + c.Position + ",1.5," + c.Dir + ",10 to 15,30..50";
      // The line is the third of the file, behind a good line and a blank one.
      const TRun run = Read({kLine, "", line, kLine}, layout);
      ASSERT_TRUE(run.Result);
      ASSERT_EQ(run.List.size(), c.Read ? 3u : 2u);
      EXPECT_EQ(run.SkippedFileLines, c.Read ? std::vector<int64_t>{} : std::vector<int64_t>{3});
      EXPECT_EQ(run.Skipped, c.Read ? 0 : 1);
      if (c.Read) {
        EXPECT_FLOAT_EQ(run.List[1].Dir, c.StoredDir);
      }
    }
  }
}

// A place off the earth or a speed below 0 is no measurement either: held at the pole, 95 N would
// be drawn at 89 59 N, and -0.5 kts stored as 0.5 kts the other way; a speed of 10 kts or more
// would be stored as 9.99. Nor are minutes or seconds of 60 and more: 55 72 N would be drawn at
// 56 12 N. The line is left out and named in every position format; the edges of the earth and
// of a degree, a speed of 0 and one of 9.99 stay.
TEST(CTImportCurrentReader, PlacesOffTheEarthAndSpeedsNoRecordHoldsSkipTheirLinesAndNameThem) {
  struct TCase {
    const char* Why;
    int32_t PositionFormat;
    std::string Lat, Lon, Speed;
    bool Read;
  };
  const TCase cases[] = {
      {"latitude 95 N", 1, "95:10.000N", "010:17.950E", "0.5", false},
      {"latitude 95 S", 1, "95:10.000S", "010:17.950E", "0.5", false},
      {"latitude 90 00.001 N", 1, "90:00.001N", "010:17.950E", "0.5", false},
      {"longitude 190 E", 1, "55:10.000N", "190:00.000E", "0.5", false},
      {"longitude 180 00.5 W", 1, "55:10.000N", "180:00.500W", "0.5", false},
      {"latitude 95 in degrees, minutes, seconds", 0, "95:10:00.0N", "010:17:57.0E", "0.5", false},
      {"latitude 95 in degrees", 2, "95.166667N", "10.299167E", "0.5", false},
      {"latitude 95 as the Rivulet buoy writes", 3, "09510.0000N", "01017.9500E", "0.5", false},
      {"latitude 95 as the Drogue buoy writes", 4, "95 10.0000 N", "010 17.9500 E", "0.5", false},
      {"speed -0.5", 1, "55:10.000N", "010:17.950E", "-0.5", false},
      {"speed -0.01", 1, "55:10.000N", "010:17.950E", "-0.01", false},
      {"the pole", 1, "90:00.000N", "010:17.950E", "0.5", true},
      {"the date line", 1, "55:10.000N", "180:00.000W", "0.5", true},
      {"speed 0", 1, "55:10.000N", "010:17.950E", "0", true},
      {"speed 9.99, the most a stored record holds", 1, "55:10.000N", "010:17.950E", "9.99", true},
      {"speed 10", 1, "55:10.000N", "010:17.950E", "10", false},
      {"speed 12.5", 1, "55:10.000N", "010:17.950E", "12.5", false},
      {"latitude 89 59.999 S", 1, "89:59.999S", "010:17.950E", "0.5", true},
      {"latitude 55 in degrees, minutes, seconds", 0, "55:10:00.0N", "010:17:57.0E", "0.5", true},
      {"latitude 55 in degrees", 2, "55.166667N", "10.299167E", "0.5", true},
      {"latitude 55 as the Rivulet buoy writes", 3, "05510.0000N", "01017.9500E", "0.5", true},
      {"latitude 55 as the Drogue buoy writes", 4, "55 10.0000 N", "010 17.9500 E", "0.5", true},
      {"latitude 55 72 minutes", 1, "55:72.000N", "010:17.950E", "0.5", false},
      {"longitude 10 60 minutes", 1, "55:10.000N", "010:60.000E", "0.5", false},
      {"latitude 55 59.999 minutes", 1, "55:59.999N", "010:59.999E", "0.5", true},
      {"minutes 72 in degrees, minutes, seconds", 0, "55:72:00.0N", "010:17:57.0E", "0.5", false},
      {"seconds 75", 0, "55:10:75.0N", "010:17:57.0E", "0.5", false},
      {"minutes 72 as the Rivulet buoy writes", 3, "05572.0000N", "01017.9500E", "0.5", false},
      {"minutes 72 as the Drogue buoy writes", 4, "55 72.0000 N", "010 17.9500 E", "0.5", false},
  };
  const auto line = [](const std::string& lat, const std::string& lon, const std::string& speed) {
    return "04.03.2021,12:00:05," + lat + "," + lon + "," + speed + ",90,10 to 15,30..50";
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    TLayout layout;
    layout.Format[4] = layout.Format[5] = c.PositionFormat;
    // The sound lines around it are those of its format's sound case.
    const auto sound = std::ranges::find_if(cases, [&](const TCase& other) {
      return other.Read && other.PositionFormat == c.PositionFormat;
    });
    ASSERT_NE(sound, std::end(cases));
    const std::string good = line(sound->Lat, sound->Lon, sound->Speed);
    const TRun run = Read({good, line(c.Lat, c.Lon, c.Speed), good}, layout);
    ASSERT_TRUE(run.Result);
    EXPECT_EQ(run.List.size(), c.Read ? 3u : 2u);
    EXPECT_EQ(run.SkippedFileLines, c.Read ? std::vector<int64_t>{} : std::vector<int64_t>{2});
    EXPECT_EQ(run.Skipped, c.Read ? 0 : 1);
    for (const TMeasured& m : run.List) {
      EXPECT_GE(m.Speed, 0.0f);
      EXPECT_LT(m.Speed, 9.995f);
      EXPECT_LE(std::fabs(m.Position.Lat), 5400.0f);
      EXPECT_LE(std::fabs(m.Position.Lon), 10800.0f);
    }
  }
}

// A file with one fault in each of most of its lines: every faulty line is named, the count of
// skipped lines is the number named, and only the sound lines give records.
TEST(CTImportCurrentReader, EveryFaultyLineOfAFileIsNamedAndNoneGivesARecord) {
  const std::vector<std::string> lines = {
      "15.06.2024,12:00:05,55:10.200N,010:17.700E,0.5,60,10 to 15,30..50",
      "15.06.2024,12:01:05,55:10.220N,010:17.750E,0.x5,65,10 to 15,30..50",
      "15.06.2024,12:02:05,55:10.240N,010:17.800E,0.7,70,10 to 15,30..50",
      "15.06.2024,12:03:05,55:10.260N,010:17.850E,0.8,404,10 to 15,30..50",
      "15.06.2024,12:04:05,55:10.280N,010:17.900E,0.9,-30,10 to 15,30..50",
      "15.06.2024,12:05:05,95:10.000N,010:17.950E,0.10,85,10 to 15,30..50",
      "15.06.2024,12:06:05,55:10.320N,010:17.1000E,-0.5,90,10 to 15,30..50",
      "31.02.2026,12:07:05,55:10.340N,010:17.1050E,0.12,95,10 to 15,30..50",
      "15.06.2024,25:61:00,55:10.360N,010:17.1100E,0.13,100,10 to 15,30..50",
      "15.06.2024,12:09:05,55:10.380N,010:17.1150E,0.14,105,10 to 15,30..50",
  };
  const TRun run = Read(lines, TLayout{});
  ASSERT_TRUE(run.Result);
  EXPECT_EQ(run.SkippedFileLines, (std::vector<int64_t>{2, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(run.Skipped, 7);
  EXPECT_EQ(run.Note,
            "7 lines skipped: 2 with an unreadable date or time (lines 8-9); 1 with an unreadable "
            "number (line 2); 1 with a position out of range (line 6); 2 with a direction outside "
            "0 to 360 degrees (lines 4-5); 1 with a speed out of range (line 7)");
  const TListMeasured& list = run.List;
  ASSERT_EQ(list.size(), 3u);
  const TDateTime day = EncodeDate(2024, 6, 15);
  EXPECT_NEAR(list[0].DateTime, day + EncodeTime(12, 0, 5, 0), 1e-9);
  EXPECT_NEAR(list[1].DateTime, day + EncodeTime(12, 2, 5, 0), 1e-9);
  EXPECT_NEAR(list[2].DateTime, day + EncodeTime(12, 9, 5, 0), 1e-9);
}
