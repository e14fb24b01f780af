#include "measurements/CTNMEAReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "core/CTConstants.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "tests/measurements/CTMeasurementsTestSupport.h"
#include "tests/support/FormatSettingsGuard.h"

using measurementstest::Lines;
using measurementstest::TReaderRig;
using testsupport::WriteAll;

namespace {

constexpr double kOneSecond = 1.0 / 86400.0;
constexpr const char* kAccount = "12345678901";

TDateTime At(int hour, int minute, int second, int milliSecond = 0) {
  return EncodeDate(2021, 3, 4) + EncodeTime(hour, minute, second, milliSecond);
}

// "$" + body + "*hh" with the XOR check sum of body.
std::string Sentence(const std::string& body) {
  unsigned sum = 0;
  for (char c : body) sum ^= static_cast<unsigned char>(c);
  char hex[4];
  std::snprintf(hex, sizeof hex, "%02X", sum);
  return "$" + body + "*" + hex;
}

struct TWindRun {
  bool Result = false;
  TListMeasuredWind Wind;
  std::string Message;
  int32_t Skipped = 0;
};

class CTNMEAReaderTest : public testing::Test {
 protected:
  TWindRun ReadWindCsv(const std::vector<std::string>& lines) {
    WriteAll(rig.File("wind.csv"), Lines(lines));
    TWindRun run;
    int64_t line = 1;
    run.Result = reader.ParseWindCsv(kAccount, rig.File("wind.csv"), line, run.Wind);
    run.Message = reader.GetNMEAMessage();
    run.Skipped = reader.GetSkippedLines();
    return run;
  }
  TWindRun ReadNMEA(const std::vector<std::string>& lines, const char* lineEnd = "\r\n") {
    WriteAll(rig.File("log.nmea"), Lines(lines, lineEnd));
    TWindRun run;
    int64_t line = 0;
    run.Result = reader.ParseWindNMEA(kAccount, rig.File("log.nmea"), line, run.Wind);
    run.Message = reader.GetNMEAMessage();
    run.Skipped = reader.GetSkippedLines();
    return run;
  }

  TReaderRig rig;
  TNMEAReader reader{nullptr, rig.ToolFactory};
};

}  // namespace

// ---- Header ------------------------------------------------------------------------------------

TEST_F(CTNMEAReaderTest, HeaderOfSixColumnsSplitAtSemicolon) {
  const TWindRun run = ReadWindCsv(
      {"Date (LOC);Time (LOC);TWS;TWD;LAT;LON", "04.03.2021;12:00:05;12,5;270;54,5;-8,25"});
  ASSERT_TRUE(run.Result) << run.Message;
  ASSERT_EQ(run.Wind.size(), 1u);
  const TMeasuredWind& w = run.Wind[0];
  EXPECT_NEAR(w.DateTime, At(12, 0, 5), 1e-9);
  EXPECT_EQ(w.Flags, 0u);  // local time, true direction
  EXPECT_EQ(w.Owner, 12345678901u);
  EXPECT_FLOAT_EQ(w.Speed, 12.5f);
  EXPECT_FLOAT_EQ(w.Dir, 270.0f);
  EXPECT_FLOAT_EQ(w.Position.Lat, 3270.0f);
  EXPECT_FLOAT_EQ(w.Position.Lon, -495.0f);
}

TEST_F(CTNMEAReaderTest, DateTimeUTCNeedsNoTimeColumn) {
  const TWindRun run =
      ReadWindCsv({"DATETIMEUTC,TWS,TWD,LAT,LON", "04/03/2021 12:00:05,10,180,54.5,8.25"});
  ASSERT_TRUE(run.Result) << run.Message;
  ASSERT_EQ(run.Wind.size(), 1u);
  EXPECT_NEAR(run.Wind[0].DateTime, At(12, 0, 5), 1e-9);
  EXPECT_EQ(run.Wind[0].Flags, 1u);
}

TEST_F(CTNMEAReaderTest, QuotedHeaderWithCommaIsOneColumn) {
  const TWindRun run = ReadWindCsv(
      {"DATE (LOC),\"TIME (UTC, HHMMSS)\",TWS,TWD,LAT,LON", "04.03.2021,120005,10,180,54.5,8.25"});
  ASSERT_TRUE(run.Result) << run.Message;
  ASSERT_EQ(run.Wind.size(), 1u);
  EXPECT_NEAR(run.Wind[0].DateTime, At(12, 0, 5), 1e-9);
  EXPECT_EQ(run.Wind[0].Flags, 1u);
  EXPECT_FLOAT_EQ(run.Wind[0].Speed, 10.0f);
}

TEST(CTNMEAReaderHeader, FirstMissingGroupGivesItsMessage) {
  struct TCase {
    const char* Header;
    bool Current;
    const char* Message;
  };
  // A header with every group passes: what the log lacks then is a line below it.
  const char* passes = "h.csv: the file has no data line below its header";
  const TCase cases[] = {
      {"TIME (LOC),TWS,TWD,LAT,LON", false, "Date not found in header"},
      {"DATE (LOC),TWS,TWD,LAT,LON", false, "Time not found in header"},
      {"DATE (LOC),TIME (LOC),TWD,LAT,LON", false, "TWS not found in header"},
      {"DATE (LOC),TIME (LOC),TWS,LAT,LON", false, "TWD not found in header"},
      {"DATE (LOC),TIME (LOC),TWS,TWD,LON", false, "Latitude not found in header"},
      {"DATE (LOC),TIME (LOC),TWS,TWD,LAT", false, "Longitude not found in header"},
      {"THEDATETIME,TWS,TWD,Y,X", false, passes},
      {"DATETIME,TWS,TWD,LAT,LON", false, "Time not found in header"},
      {"TIME (LOC),CURRENT SPEED (KTS),CURRENT DIRECTION (TO),LAT,LON", true,
       "Date not found in header"},
      {"UTCISO8601,CURRENT SPEED (KTS),CURRENT DIRECTION (TO),LAT,LON", true, passes},
      {"DATE (LOC),TIME (LOC),CURRENT DIRECTION (TO),LAT,LON", true, "Speed not found in header"},
      {"DATE (LOC),TIME (LOC),CURRENT SPEED (MMIN),LAT,LON", true, "Direction not found in header"},
  };
  TReaderRig rig;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Header);
    TNMEAReader reader(nullptr, rig.ToolFactory);
    WriteAll(rig.File("h.csv"), std::string(c.Header) + "\n");
    if (c.Current) {
      TListMeasured list;
      EXPECT_FALSE(reader.ParseCurrentCsv(kAccount, rig.File("h.csv"), list));
    } else {
      TListMeasuredWind list;
      int64_t line = 1;
      EXPECT_FALSE(reader.ParseWindCsv(kAccount, rig.File("h.csv"), line, list));
    }
    EXPECT_EQ(reader.GetNMEAMessage(), c.Message);
  }
}

// The header is the line the parse takes as one (blank lines before it do not count), and a
// file without a line below it is named as the parse names it.
TEST(CTNMEAReaderHeader, GetHeaderNamesAFileWithoutData) {
  struct TCase {
    const char* Text;
    bool Read;
    std::vector<std::string> Header;
    std::string Message;
  };
  const TCase cases[] = {
      {"", false, {}, "d.csv: the file has no line"},
      {" \n\t\r\n\n", false, {}, "d.csv: the file has no line"},
      {"UTC;LAT;LON\n",
       true,
       {"UTC", "LAT", "LON"},
       "d.csv: the file has no data line below its header"},
      {"\n  \r\nutc,lat,lon\r\n\n",
       true,
       {"UTC", "LAT", "LON"},
       "d.csv: the file has no data line below its header"},
      {"\nUTC,LAT\n\n1,2", true, {"UTC", "LAT"}, ""},
  };
  TReaderRig rig;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    WriteAll(rig.File("d.csv"), c.Text);
    TNMEAReader reader(nullptr, rig.ToolFactory);
    reader.NMEAMessage = "left from before";
    TStringList header;
    header.Add("OLD");
    EXPECT_EQ(reader.GetHeader(rig.Documents.Home.Path().string(), "d.csv", header), c.Read);
    std::vector<std::string> cells;
    for (int i = 0; i < header.Count(); ++i) cells.push_back(header[i]);
    EXPECT_EQ(cells, c.Header);
    EXPECT_EQ(reader.GetNMEAMessage(), c.Message);
    // The parse says the same of the file.
    EXPECT_FALSE(reader.ParseBoatDataCsv(rig.Documents.Home.Path().string(), "d.csv", {}, {}));
    EXPECT_EQ(reader.GetNMEAMessage(), c.Message);
  }
}

TEST(CTNMEAReaderHeader, GetHeaderAndAutoIndex) {
  TReaderRig rig;
  TNMEAReader reader(nullptr, rig.ToolFactory);
  WriteAll(rig.File("b.csv"),
           "TheDateTime;\"Lat; deg\";Lon;Boat Speed;BSP;MCUR_DIR\n1;2;3;4;5;6\n");
  TStringList header;
  reader.GetHeader(rig.Documents.Home.Path().string(), "b.csv", header);
  ASSERT_EQ(header.Count(), 6);
  EXPECT_EQ(header.Delimiter, ';');
  EXPECT_EQ(header[1], "LAT; DEG");
  EXPECT_EQ(header[3], "BOAT SPEED");
  int32_t index = -1;
  EXPECT_EQ(TNMEAReader::GetAutoIndex(0, header, index), 1);
  EXPECT_EQ(index, 2);
  EXPECT_TRUE(CsvKeywordLocalTime[index]);
  EXPECT_EQ(TNMEAReader::GetAutoIndex(2, header), 0);  // "LAT; DEG" is not "LAT"
  EXPECT_EQ(TNMEAReader::GetAutoIndex(3, header), 3);
  EXPECT_EQ(TNMEAReader::GetAutoIndex(4, header, index), 5);
  EXPECT_EQ(index, 3);
  EXPECT_EQ(TNMEAReader::GetAutoIndex(13, header, index), 6);
  EXPECT_TRUE(CsvKeywordCurrentMagnetic[index]);
  EXPECT_EQ(TNMEAReader::GetAutoIndex(9, header, index), 0);
  EXPECT_EQ(index, 1);  // one keyword tried
  EXPECT_EQ(TNMEAReader::GetAutoIndex(14, header), 0);
  header.SetStrings(5, "mcur_dir");  // the string list's look-up ignores letter case
  EXPECT_EQ(TNMEAReader::GetAutoIndex(13, header), 6);
}

// ---- Values by header word ---------------------------------------------------------------------

TEST_F(CTNMEAReaderTest, WindValuesByHeaderWord) {
  struct TCase {
    const char* DateTimeHeader;
    const char* DateTimeValues;
    const char* SpeedWord;
    std::string SpeedValue;
    const char* DirWord;
    double DateTime;
    uint32_t Flags;
    float SpeedKn;
  };
  const double noon = At(12, 0, 5);
  const TCase cases[] = {
      {"UTC", "44259.5", "TWS", "10", "TWD", 44259.5, 1, 10.0f},
      {"DD/MM/YY,HHMMSS", "04/03/2021,12:00:05", "ORIG_TWS", "10", "ORIG_TWD", noon, 1, 10.0f},
      {"DD/MM/YY,HHMMSS", "04/03/21,12:00:05", "TWS", "10", "TWD", noon, 1, 10.0f},
      {"DATE (LOC),TIME (LOC)", "04.03.2021,12:00:05", "WIND SPEED (KTS)", "10",
       "TRUE WIND DIRECTION", noon, 0, 10.0f},
      {"DATE (LOC),TIME", "04.03.2021,2021-03-04T12:00:05Z", "WIND SPEED (MMIN)",
       std::to_string(static_cast<int>(MetersPerSeaMile)), "TWD", noon, 1, 60.0f},
      {"DD/MM/YY,UTCISO8601", "04/03/2021,2021-03-04T12:00:05LT", "WIND SPEED (MSEC)", "1.852",
       "TWD", noon, 0, 3.6f},
      {"THEDATETIME", "2021-03-04T12:00:05", "TWS", "10", "DIRECTION (M)", noon, 2, 10.0f},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.DateTimeHeader + std::string(" ") + c.SpeedWord + " " + c.DirWord);
    const TWindRun run = ReadWindCsv(
        {std::string(c.DateTimeHeader) + "," + c.SpeedWord + "," + c.DirWord + ",LAT,LON",
         std::string(c.DateTimeValues) + "," + c.SpeedValue + ",90,54.5,8.25"});
    ASSERT_TRUE(run.Result) << run.Message;
    ASSERT_EQ(run.Wind.size(), 1u);
    EXPECT_NEAR(run.Wind[0].DateTime, c.DateTime, 1e-8);
    EXPECT_EQ(run.Wind[0].Flags, c.Flags);
    EXPECT_NEAR(run.Wind[0].Speed, c.SpeedKn, 1e-4);
    EXPECT_FLOAT_EQ(run.Wind[0].Dir, 90.0f);
  }
}

TEST_F(CTNMEAReaderTest, CurrentValuesByHeaderWord) {
  struct TCase {
    const char* SpeedWord;
    const char* Speed;
    const char* DirWord;
    float SpeedKn;
    bool IsFROM;
  };
  const TCase cases[] = {
      {"CURRENT SPEED (KTS)", "1.5", "CURRENT DIRECTION (FROM)", 1.5f, true},
      {"CURRENT SPEED (MMIN)", "46.3", "CURRENT DIRECTION (TO)", 1.5f, false},
      {"CURRENT SPEED (MSEC)", "0.5144444", "CURRENT DIRECTION (TO)", 1.0f, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.SpeedWord);
    WriteAll(rig.File("c.csv"),
             Lines({std::string("DATE (LOC);TIME (LOC);") + c.SpeedWord + ";" + c.DirWord +
                        ";LATITUDE;LONGITUDE",
                    std::string("04.03.2021;12:00:05;") + c.Speed + ";20;54.5;8.25",
                    "04.03.2021;12:00:06;0;0;54.5;8.25"}));
    TListMeasured list;
    ASSERT_TRUE(reader.ParseCurrentCsv(kAccount, rig.File("c.csv"), list));
    ASSERT_EQ(list.size(), 1u);  // the zero current gives none
    EXPECT_NEAR(list[0].Speed, c.SpeedKn, 1e-4);
    EXPECT_FLOAT_EQ(list[0].Dir, 20.0f);
    EXPECT_EQ(list[0].IsFROM, c.IsFROM);
    EXPECT_FALSE(list[0].IsMAG);
    EXPECT_FALSE(list[0].IsUTC);
    EXPECT_EQ(list[0].Owner, kAccount);
    EXPECT_NEAR(list[0].DateTime, At(12, 0, 5), 1e-9);
    // A current log has no wind columns: its wind ranges are not available, not a calm.
    EXPECT_EQ(list[0].WindSpeedFrom, NoWindRange);
    EXPECT_EQ(list[0].WindSpeedTo, NoWindRange);
    EXPECT_EQ(list[0].WindAngleFrom, NoWindRange);
    EXPECT_EQ(list[0].WindAngleTo, NoWindRange);
  }
}

// A current faster than a stored record holds (three digits of hundredths of a knot) is left out
// and its line named, whatever the unit of its column: stored, it would read back as 9.99 kts.
TEST_F(CTNMEAReaderTest, CurrentFasterThanARecordHoldsIsLeftOutAndNamed) {
  struct TCase {
    const char* SpeedWord;
    const char* Speed;
    std::size_t Records;
  };
  const TCase cases[] = {
      {"CURRENT SPEED (KTS)", "9.99", 2},  {"CURRENT SPEED (KTS)", "12.5", 1},
      {"CURRENT SPEED (KTS)", "9.995", 1}, {"CURRENT SPEED (MMIN)", "300", 2},  // 9.72 kts
      {"CURRENT SPEED (MMIN)", "400", 1},  // 12.96 kts
      {"CURRENT SPEED (MSEC)", "6", 1},  // 11.66 kts
      {"CURRENT SPEED (KTS)", "0", 1},  // with direction 0 below: no current
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.SpeedWord << " " << c.Speed);
    WriteAll(rig.File("c.csv"),
             Lines({std::string("DATE (LOC);TIME (LOC);") + c.SpeedWord +
                        ";CURRENT DIRECTION (TO);LATITUDE;LONGITUDE",
                    "04.03.2021;12:00:04;1.0;20;54.5;8.25",
                    std::string("04.03.2021;12:00:05;") + c.Speed +
                        (std::string(c.Speed) == "0" ? ";0" : ";20") + ";54.5;8.25"}));
    TListMeasured list;
    ASSERT_TRUE(reader.ParseCurrentCsv(kAccount, rig.File("c.csv"), list));
    ASSERT_EQ(list.size(), c.Records);
    const std::string why = std::string(c.Speed) == "0" ? "with a speed and direction of 0"
                                                        : "with a speed out of range";
    EXPECT_EQ(reader.SkippedLinesNote(),
              c.Records == 2 ? "" : "1 line skipped: 1 " + why + " (line 3)");
    for (const TMeasured& m : list) EXPECT_LT(m.Speed, PackedCurrentSpeedLimitKn);
  }
}

// ---- Date and time columns of the three logs -----------------------------------------------------

namespace {

// A date or time column as a user's log writes 15 June 2024 12:00:05 (or its date alone).
struct TDateColumn {
  const char* Header;
  const char* Text;
};

// Every date column the wind, current and track logs take, in the forms a user writes.
const TDateColumn kDateColumns[] = {
    {"UTC", "45458.50005787"},  // the day number of 15.06.2024 12:00:05, by hand
    {"UTC", "45458,50005787"},
    {"Date (LOC)", "15.06.2024"},
    {"DD/MM/YY", "15.06.2024"},
    {"DD/MM/YY", "15/06/24"},
    {"DD/MM/YY", "15/06/2024"},
    {"DateTime", "2024-06-15T12:00:05Z"},
    {"DateTimeUTC", "15/06/2024 12:00:05"},
    {"DateTimeUTC", "15.06.2024 12:00:05"},
    {"TheDateTime", "2024-06-15T12:00:05"},
};
// Every time column, with a time of day alone where the column may hold one.
const TDateColumn kTimeColumns[] = {
    {"UTC", "12:00:05"},
    {"Time (UTC, HHMMSS)", "120005"},
    {"Time", "2024-06-15T12:00:05Z"},
    {"Time", "12:00:05"},
    {"Time (LOC)", "12:00:05"},
    {"UTCISO8601", "2024-06-15T12:00:05Z"},
    {"UTCISO8601", "12:00:05Z"},
    {"HHMMSS", "12:00:05"},
    {"HHMMSS", "120005"},  // as its name writes it
    {"TheDateTime", "2024-06-15T12:00:05"},
};

enum class TLogKind { Wind, Current, Track };

// The date-times of the samples a log of kind with the given date and time columns gives.
std::vector<TDateTime> DateTimesOf(TNMEAReader& reader, const std::string& file, TLogKind kind,
                                   const std::vector<std::string>& lines) {
  WriteAll(file, Lines(lines));
  std::vector<TDateTime> dateTimes;
  switch (kind) {
    case TLogKind::Wind: {
      TListMeasuredWind wind;
      int64_t line = 1;
      reader.ParseWindCsv(kAccount, file, line, wind);
      for (const TMeasuredWind& w : wind) dateTimes.push_back(w.DateTime);
      break;
    }
    case TLogKind::Current: {
      TListMeasured current;
      reader.ParseCurrentCsv(kAccount, file, current);
      for (const TMeasured& c : current) dateTimes.push_back(c.DateTime);
      break;
    }
    case TLogKind::Track: {
      TTrack track;
      if (!reader.ParseTrackCsv(ExtractFilePath(file), ExtractFileName(file))) break;
      reader.ParseTrackBoat(0, track);
      for (const TTrackPoint& p : track.ListPoints) dateTimes.push_back(track.Date + p.Time);
      break;
    }
  }
  return dateTimes;
}

// A log of the 15th of June 2024 read: the samples it gives, all of that day, and the note naming
// the lines it skipped.
struct TSkippedLinesCase {
  const char* Name;
  TLogKind Kind;
  std::vector<std::string> Lines;
  size_t Read;
  std::string Note;
};

void ExpectSkippedLines(TNMEAReader& reader, const std::string& file,
                        std::span<const TSkippedLinesCase> cases) {
  for (const TSkippedLinesCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::vector<TDateTime> read = DateTimesOf(reader, file, c.Kind, c.Lines);
    EXPECT_EQ(read.size(), c.Read);
    for (const TDateTime dateTime : read) {
      EXPECT_EQ(std::trunc(dateTime), EncodeDate(2024, 6, 15));
    }
    EXPECT_EQ(reader.ReadNote(), c.Note);
  }
}

// The columns of kind's log besides date and time, and their values.
std::pair<std::string, std::string> ValueColumns(TLogKind kind) {
  switch (kind) {
    case TLogKind::Wind:
      return {"TWS;TWD;LAT;LON", "10;90;54.5;8.25"};
    case TLogKind::Current:
      return {"Current Speed (kts);Current Direction (to);LAT;LON", "1.5;20;54.5;8.25"};
    case TLogKind::Track:
      return {"LAT;LON", "54.5;8.25"};
  }
  return {};
}

}  // namespace

// Each date column beside each time column, in a wind, a current and a track log, under either
// decimal separator: the sample is dated 15.06.2024 12:00:05, never 30.12.1899.
TEST_F(CTNMEAReaderTest, EveryDateAndTimeColumnGivesTheDateOfTheLog) {
  const TDateTime expected = EncodeDate(2024, 6, 15) + EncodeTime(12, 0, 5, 0);
  const std::pair<TLogKind, const char*> kinds[] = {
      {TLogKind::Wind, "wind"}, {TLogKind::Current, "current"}, {TLogKind::Track, "track"}};
  for (const char separator : {'.', ','}) {
    testsupport::TFormatSettingsGuard guard;
    FormatSettings.DecimalSeparator = separator;
    for (const auto& [kind, kindName] : kinds) {
      for (const TDateColumn& date : kDateColumns) {
        // The current log takes "TheDateTime" for no date.
        if (kind == TLogKind::Current && std::string(date.Header) == "TheDateTime") continue;
        for (const TDateColumn& time : kTimeColumns) {
          SCOPED_TRACE(testing::Message()
                       << separator << " " << kindName << ": " << date.Header << " " << date.Text
                       << ", " << time.Header << " " << time.Text);
          const auto [valueHeader, values] = ValueColumns(kind);
          // One column serves a header that names both.
          const bool oneColumn = std::string(date.Header) == time.Header;
          const std::string header = std::string(date.Header) +
                                     (oneColumn ? "" : ";" + std::string(time.Header)) + ";" +
                                     valueHeader;
          const std::string line = std::string(date.Text) +
                                   (oneColumn ? "" : ";" + std::string(time.Text)) + ";" + values;
          const std::vector<TDateTime> read =
              DateTimesOf(reader, rig.File("log.csv"), kind, {header, line});
          ASSERT_EQ(read.size(), 1u) << reader.ReadNote();
          EXPECT_NEAR((read[0] - expected) * 86400.0, 0.0, 0.001);  // seconds
          EXPECT_EQ(reader.ReadNote(), "");
        }
      }
    }
  }
}

// A time of day with a fraction of a second beside the date column keeps that date and the
// fraction (its digits alone would make a date of the year 1200).
TEST_F(CTNMEAReaderTest, ATimeOfDayWithAFractionKeepsTheDateOfTheDateColumn) {
  const std::vector<TDateTime> read =
      DateTimesOf(reader, rig.File("log.csv"), TLogKind::Wind,
                  {"DD/MM/YY;Time;TWS;TWD;LAT;LON", "15.06.2024;12:00:05.10Z;10;90;54.5;8.25"});
  ASSERT_EQ(read.size(), 1u) << reader.ReadNote();
  const TDateTime expected = EncodeDate(2024, 6, 15) + EncodeTime(12, 0, 5, 100);
  EXPECT_NEAR((read[0] - expected) * 86400.0, 0.0, 0.001);  // seconds
}

// A line whose date cannot be read, or that gives a time without a date, is skipped, counted and
// named by its line in the file (blank lines counted); the other lines are read.
TEST_F(CTNMEAReaderTest, ALineWithoutADateIsSkippedAndNamedByItsLine) {
  const TSkippedLinesCase cases[] = {
      {"a current log's time of day alone",
       TLogKind::Current,
       {"UTCISO8601;Current Speed (kts);Current Direction (to);LAT;LON",
        "2024-06-15T12:00:05Z;1.5;20;54.5;8.25", "", "12:00:06Z;1.5;20;54.5;8.25",
        "2024-06-15T12:00:07Z;1.5;20;54.5;8.25"},
       2,
       "1 line skipped: 1 dated outside the years 1991 to 2099 (line 4)"},
      {"a day number of no day named",
       TLogKind::Wind,
       {"UTC;TWS;TWD;LAT;LON", "0.5;10;90;54.5;8.25", "45458.5;10;90;54.5;8.25",
        "-693594;10;90;54.5;8.25", "2958465.5;10;90;54.5;8.25"},
       1,
       "3 lines skipped: 3 dated outside the years 1991 to 2099 (lines 2, 4-5)"},
      {"a date of no calendar",
       TLogKind::Track,
       {"DD/MM/YY;Time (LOC);LAT;LON", "31.02.2024;12:00:05;54.5;8.25",
        "15.06.2024;12:00:06;54.5;8.25", "15.06.2024;noon;54.5;8.25",
        "15.6.2024;12:00:08;54.5;8.25", "x;12:00:09;54.5;8.25", "y;12:00:10;54.5;8.25",
        "z;12:00:11;54.5;8.25"},
       2,  // the two samples read, two seconds apart, make a point each
       "5 lines skipped: 5 with an unreadable date or time (lines 2, 4, 6-8)"},
      {"many runs of lines",
       TLogKind::Wind,
       {"Date (LOC);Time (LOC);TWS;TWD;LAT;LON", "x;12:00:05;10;90;54.5;8.25",
        "15.06.2024;12:00:06;10;90;54.5;8.25", "x;12:00:07;10;90;54.5;8.25",
        "15.06.2024;12:00:08;10;90;54.5;8.25", "x;12:00:09;10;90;54.5;8.25",
        "15.06.2024;12:00:10;10;90;54.5;8.25", "x;12:00:11;10;90;54.5;8.25",
        "x;12:00:12;10;90;54.5;8.25"},
       3,
       "5 lines skipped: 5 with an unreadable date or time (lines 2, 4, 6 and 2 more)"},
      {"a latitude with a letter in it among good lines",
       TLogKind::Current,
       {"DD/MM/YY;HHMMSS;Current Speed (kts);Current Direction (to);Latitude;Longitude",
        "15.06.2024;120000;1.2;90;55.16;10.31", "15.06.2024;121000;1.2;90;55.17q;10.31",
        "15.06.2024;122000;1.2;90;55.18;10.31"},
       2,
       "1 line skipped: 1 with an unreadable latitude or longitude (line 3)"},
      {"a log cut inside its last line",
       TLogKind::Wind,
       {"DD/MM/YY;HHMMSS;TWS;TWD;LAT;LON", "15.06.2024;120000;10;90;54.5;8.25",
        "15.06.2024;121000;10;90;54.5;8.25", "15.06.2024;130000;11"},
       2,
       "1 line skipped: 1 incomplete at the end of the file (line 4)"},
  };
  ExpectSkippedLines(reader, rig.File("log.csv"), cases);
}

// A sample is kept only at a UTC date-time of the years the program shows: one outside them was
// stored as a day that could never be shown. The line is skipped and named by its date.
TEST_F(CTNMEAReaderTest, ASampleOutsideTheShownYearsIsSkipped) {
  struct TCase {
    const char* Time;
    bool Kept;
  };
  const TCase cases[] = {
      {"1990-12-31T23:59:59Z", false}, {"1991-01-01T00:00:00Z", true},
      {"2099-12-31T23:59:59Z", true},  {"2100-01-01T00:00:00Z", false},
      {"2150-06-15T12:00:00Z", false}, {"1991-01-01T00:30:00+01:00", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Time);
    const std::vector<std::string> lines = {
        "UTCISO8601;Current Speed (kts);Current Direction (to);LAT;LON",
        "2024-06-15T12:00:05Z;1.5;20;54.5;8.25", std::string(c.Time) + ";1.5;20;54.5;8.25"};
    const std::vector<TDateTime> read =
        DateTimesOf(reader, rig.File("log.csv"), TLogKind::Current, lines);
    EXPECT_EQ(read.size(), c.Kept ? 2u : 1u);
    EXPECT_EQ(reader.ReadNote(),
              c.Kept ? "" : "1 line skipped: 1 dated outside the years 1991 to 2099 (line 3)");
  }
}

// A log's date column of a four-digit year is read as written: a log of 2060 is of a day the
// program shows, and one of 2100 is named by its date, not as unreadable. A two-digit year counts
// in the 2000s only up to 2049 ("60" may as well be 1960).
TEST_F(CTNMEAReaderTest, ADateColumnReadsEveryYearWrittenInFull) {
  struct TCase {
    const char* Date;
    const char* Time;
    const char* Note;
  };
  const TCase cases[] = {
      {"31.12.1990", "23:59:59", "1 line skipped: 1 dated outside the years 1991 to 2099 (line 3)"},
      {"01.01.1991", "00:00:00", ""},
      {"31.12.2049", "12:00:00", ""},
      {"15.06.2060", "12:00:00", ""},
      {"31.12.2099", "23:59:59", ""},
      {"01.01.2100", "00:00:00", "1 line skipped: 1 dated outside the years 1991 to 2099 (line 3)"},
      {"15.06.49", "12:00:00", ""},
      {"15.06.60", "12:00:00", "1 line skipped: 1 with an unreadable date or time (line 3)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Date);
    const std::vector<TDateTime> read =
        DateTimesOf(reader, rig.File("log.csv"), TLogKind::Current,
                    {"DD/MM/YY;HHMMSS;Current Speed (kts);Current Direction (to);LAT;LON",
                     "15.06.2024;12:00:05;1.5;20;54.5;8.25",
                     std::string(c.Date) + ";" + c.Time + ";1.5;20;54.5;8.25"});
    EXPECT_EQ(read.size(), std::string(c.Note).empty() ? 2u : 1u);
    EXPECT_EQ(reader.ReadNote(), c.Note);
  }
}

// A line that became no sample is named by its line: one whose measured values later lines all
// gave again before a sample used one (an empty cell, then a whole line), by the value it lacked,
// and a track sample earlier than its boat's one before it (which would be joined into a later
// second's point).
// Values on alternate lines, each line time-stamped, still make their samples without a word.
TEST_F(CTNMEAReaderTest, ALineThatBecameNoSampleIsNamed) {
  const std::string current = "DD/MM/YY;HHMMSS;Current Speed (kts);Current Direction (to);LAT;LON";
  const std::string track = "DD/MM/YY;HHMMSS;LAT;LON";
  const TSkippedLinesCase cases[] = {
      {"a current of an empty speed before a whole line",
       TLogKind::Current,
       {current, "15.06.2024;120000;1.5;20;54.5;8.25", "15.06.2024;120100;;20;54.5;8.25",
        "15.06.2024;120200;1.5;20;54.5;8.25"},
       2,
       "1 line skipped: 1 with a speed or direction missing (line 3)"},
      {"a track point of an empty latitude before a whole line",
       TLogKind::Track,
       {track, "15.06.2024;120000;54.5;8.25", "15.06.2024;120001;;8.25",
        "15.06.2024;120002;54.5;8.25", "15.06.2024;120003;54.5;8.25"},
       3,
       "1 line skipped: 1 with a latitude or longitude missing (line 3)"},
      {"a track written backwards",
       TLogKind::Track,
       {track, "15.06.2024;120005;54.5;8.25", "15.06.2024;120004;54.5;8.25",
        "15.06.2024;120003;54.5;8.25"},
       1,
       "2 lines skipped: 2 earlier than a line above (lines 3-4)"},
      {"a track whose clock goes back within it",
       TLogKind::Track,
       {track, "15.06.2024;120000;54.5;8.25", "15.06.2024;120001;54.5;8.25",
        "15.06.2024;115900;54.9;8.95", "15.06.2024;120002;54.5;8.25"},
       3,
       "1 line skipped: 1 earlier than a line above (line 4)"},
      // Each of two lines lacks a value the other gives: a sample of both would join two moments.
      {"a wind of an empty direction, then one of an empty latitude",
       TLogKind::Wind,
       {"DD/MM/YY;HHMMSS;TWS;TWD;LAT;LON", "15.06.2024;120000;10.1;200;55.17;10.30",
        "15.06.2024;120010;10.2;;55.18;10.31", "15.06.2024;120020;10.3;202;;10.32",
        "15.06.2024;120030;10.4;203;55.19;10.33"},
       2,
       "2 lines skipped: 1 with a latitude or longitude missing (line 4); 1 with a speed or direction missing (line 3)"},
      {"a current of an empty direction, then one of an empty latitude",
       TLogKind::Current,
       {current, "15.06.2024;120000;1.5;20;54.5;8.25", "15.06.2024;120100;1.6;;54.6;8.26",
        "15.06.2024;120200;1.7;30;;8.27", "15.06.2024;120300;1.5;20;54.5;8.25"},
       2,
       "2 lines skipped: 1 with a latitude or longitude missing (line 4); 1 with a speed or direction missing (line 3)"},
      {"a track point of an empty latitude, then one of an empty longitude",
       TLogKind::Track,
       {track, "15.06.2024;120000;54.5;8.25", "15.06.2024;120010;;8.26", "15.06.2024;120020;54.6;",
        "15.06.2024;120030;54.5;8.25"},
       2,
       "2 lines skipped: 2 with a latitude or longitude missing (lines 3-4)"},
      {"wind and position on alternate time-stamped lines",
       TLogKind::Wind,
       {"DD/MM/YY;HHMMSS;TWS;TWD;LAT;LON", "15.06.2024;120000;10;90;;",
        "15.06.2024;120000;;;54.5;8.25", "15.06.2024;120010;11;95;;",
        "15.06.2024;120010;;;54.5;8.25"},
       2,
       ""},
  };
  ExpectSkippedLines(reader, rig.File("log.csv"), cases);
}

namespace {

// A wind log as a file holds it, how many of its samples of 10 kts from 90 deg at 54.5 N 8.25 E
// are stored, and the note of its read.
struct TLineEdgeCase {
  const char* Name;
  std::string Text;
  std::size_t Stored;
  std::string Note;
};

std::vector<TLineEdgeCase> LineEdgeCases() {
  const std::string comma = "DD/MM/YY,HHMMSS,TWS,TWD,LAT,LON\n";
  const std::string semicolon = "DD/MM/YY;HHMMSS;TWS;TWD;LAT;LON\n";
  // A whole line of second s after 12:00:00, with the log's delimiter.
  const auto whole = [](int s, char d = ',') {
    const std::string dot = d == ',' ? "." : ",";
    return "15.06.2024" + std::string(1, d) + "1200" + (s < 10 ? "0" : "") + std::to_string(s) + d +
           "10" + d + "90" + d + "54" + dot + "5" + d + "8" + dot + "25\n";
  };
  const std::string bom = "\xEF\xBB\xBF";
  return {
      {"\";\" between two cells of a \",\" log",
       comma + whole(0) + "15.06.2024;120010,10,90,54.5,8.25\n" + whole(20), 2,
       "1 line skipped: 1 separated by \";\" (line 3)"},
      {"\",\" between two cells of a \";\" log",
       semicolon + whole(0, ';') + "15.06.2024;120010;10;90;54.5,8.25\n" + whole(20, ';'), 2,
       "1 line skipped: 1 separated by \",\" (line 3)"},
      {"a \";\" log line short of its longitude, with decimal commas",
       semicolon + whole(0, ';') + "15.06.2024;120010;10;90;54,5\n" + whole(20, ';'), 2,
       "1 line skipped: 1 with a latitude or longitude missing (line 3)"},
      {"an empty latitude", comma + whole(0) + "15.06.2024,120010,10,90,,8.25\n" + whole(20), 2,
       "1 line skipped: 1 with a latitude or longitude missing (line 3)"},
      {"an empty latitude on the last line", comma + whole(0) + "15.06.2024,120010,10,90,,8.25\n",
       1, "1 line skipped: 1 with a latitude or longitude missing (line 3)"},
      {"a latitude of blanks", comma + whole(0) + "15.06.2024,120010,10,90,   ,8.25\n" + whole(20),
       2, "1 line skipped: 1 with a latitude or longitude missing (line 3)"},
      {"fewer cells than the header",
       comma + whole(0) + "15.06.2024,120010,10,90,54.5\n" + whole(20), 2,
       "1 line skipped: 1 with a latitude or longitude missing (line 3)"},
      {"more cells than the header",
       comma + whole(0) + "15.06.2024,120010,10,90,54.5,8.25,7\n" + whole(20), 2,
       "1 line skipped: 1 with more values than the header names (line 3)"},
      {"an empty date", comma + whole(0) + ",120010,10,90,54.5,8.25\n" + whole(20), 2,
       "1 line skipped: 1 with a date or time missing (line 3)"},
      {"a speed of \"-\"", comma + whole(0) + "15.06.2024,120010,-,90,54.5,8.25\n" + whole(20), 2,
       "1 line skipped: 1 with a speed or direction missing (line 3)"},
      {"a direction of \"N/A\"",
       comma + whole(0) + "15.06.2024,120010,10,N/A,54.5,8.25\n" + whole(20), 2,
       "1 line skipped: 1 with a speed or direction missing (line 3)"},
      {"a longitude of \"n/a\" and a time of \"-\"",
       comma + whole(0) + "15.06.2024,-,10,90,54.5,n/a\n" + whole(20), 2,
       "1 line skipped: 1 with a date or time missing (line 3)"},
      {"a speed of \"--\" is no mark of none",
       comma + whole(0) + "15.06.2024,120010,--,90,54.5,8.25\n" + whole(20), 2,
       "1 line skipped: 1 with an unreadable number (line 3)"},
      // Cut inside its last cell, a line of all the header's cells is not told from a whole
      // line without its line break, which a log's last line often is.
      {"the last line cut inside its latitude",
       comma + whole(0) + whole(10) + "15.06.2024,120020,10,90,54.", 2,
       "1 line skipped: 1 incomplete at the end of the file (line 4)"},
      {"the last line cut behind its speed", comma + whole(0) + "15.06.2024,120010,10\n", 1,
       "1 line skipped: 1 incomplete at the end of the file (line 3)"},
      {"the last line cut behind its empty latitude cell",
       comma + whole(0) + "15.06.2024,120010,10,90,", 1,
       "1 line skipped: 1 incomplete at the end of the file (line 3)"},
      {"the last line without its line break", comma + whole(0) + whole(10).substr(0, 33), 2, ""},
      {"a wind and a place on two lines make one sample",
       comma + "15.06.2024,120000,10,90,,\n,,,,54.5,8.25\n", 1, ""},
      {"a wind whose place no line gives, then a whole line",
       comma + "15.06.2024,120000,10,90,,\n" + whole(10), 1,
       "1 line skipped: 1 with a latitude or longitude missing (line 2)"},
      {"a header alone", comma, 0, "log.csv: the file has no data line below its header"},
      {"a header and blank lines", comma + "\n   \n\t\n", 0,
       "log.csv: the file has no data line below its header"},
      {"a byte order mark alone", bom, 0, "log.csv: the file has no line"},
      {"blanks alone", "  \n\t\n \n", 0, "log.csv: the file has no line"},
      {"a byte order mark before the header", bom + comma + whole(0), 1, ""},
  };
}

}  // namespace

// Every edge of a wind log's line either stores the sample the line holds or is named by what is
// wrong with the line itself; no line's missing value is stored as 0. A line whose empty cell
// left its sample open is named by that cell, not as given again by the whole line below it
// (which gives a later moment's values); a line with the other delimiter between two cells is
// named by that delimiter, not by the values it holds a column off.
TEST_F(CTNMEAReaderTest, EveryEdgeOfALineStoresItsSampleOrNamesWhatIsWrong) {
  for (const TLineEdgeCase& c : LineEdgeCases()) {
    SCOPED_TRACE(c.Name);
    WriteAll(rig.File("log.csv"), c.Text);
    TListMeasuredWind wind;
    int64_t line = 1;
    EXPECT_EQ(reader.ParseWindCsv(kAccount, rig.File("log.csv"), line, wind), c.Stored > 0);
    EXPECT_EQ(reader.ReadNote(), c.Note);
    ASSERT_EQ(wind.size(), c.Stored);
    for (const TMeasuredWind& w : wind) {
      EXPECT_FLOAT_EQ(w.Speed, 10.0f);
      EXPECT_FLOAT_EQ(w.Dir, 90.0f);
      EXPECT_FLOAT_EQ(w.Position.Lat, 54.5f * 60.0f);
      EXPECT_FLOAT_EQ(w.Position.Lon, 8.25f * 60.0f);
      EXPECT_EQ(std::trunc(w.DateTime), EncodeDate(2024, 6, 15));
    }
  }
}

TEST_F(CTNMEAReaderTest, ValuesStayPendingAcrossLines) {
  // Wind and position arrive on alternate lines: each pair gives one sample.
  const TWindRun run = ReadWindCsv({"UTC,TWS,TWD,LAT,LON", "44259.5,10,180,,", ",,,54.5,8.25",
                                    "44259.6,11,190,,", ",,,54.6,8.35"});
  ASSERT_TRUE(run.Result);
  ASSERT_EQ(run.Wind.size(), 2u);
  EXPECT_FLOAT_EQ(run.Wind[0].Speed, 10.0f);
  EXPECT_FLOAT_EQ(run.Wind[0].Position.Lat, 3270.0f);
  EXPECT_FLOAT_EQ(run.Wind[1].Speed, 11.0f);
  EXPECT_FLOAT_EQ(run.Wind[1].Position.Lon, 501.0f);
}

TEST_F(CTNMEAReaderTest, BadLineInTheMiddleIsSkippedAndCounted) {
  const TWindRun run = ReadWindCsv(
      {"DATE (LOC);TIME (LOC);TWS;TWD;LAT;LON", "04.03.2021;12:00:05;10;270;54.5;8.25",
       "04.03.2021;xx:00:07;10;270;54.5;8.25", "04.03.2021;12:00:09;1.2.3;270;54.5;8.25",
       "04.03.2021;12:00:11;11;275;54.5;8.25"});
  ASSERT_TRUE(run.Result);
  EXPECT_EQ(run.Wind.size(), 2u);
  EXPECT_EQ(run.Skipped, 2);
  EXPECT_NEAR(run.Wind[1].DateTime, At(12, 0, 11), 1e-9);
}

TEST_F(CTNMEAReaderTest, WindIsThinnedToOneASecond) {
  const TWindRun run = ReadWindCsv({"UTC,TWS,TWD,LAT,LON", "44259.5,10,180,54.5,8.25",
                                    "44259.5000046296,11,180,54.5,8.25",  // +0.4 s
                                    "44259.5000115741,12,180,54.5,8.25",  // +1.0 s
                                    "44259.5000162037,0,0,54.5,8.25",  // +1.4 s: skipped
                                    "44259.5000231481,0,0,54.5,8.25",  // +2.0 s: zero wind
                                    "44259.5000300926,13,180,54.5,8.25"});  // +2.6 s: too close
  ASSERT_TRUE(run.Result);
  ASSERT_EQ(run.Wind.size(), 2u);
  EXPECT_FLOAT_EQ(run.Wind[0].Speed, 10.0f);
  EXPECT_FLOAT_EQ(run.Wind[1].Speed, 12.0f);
}

// ---- Hot files and the line counter ------------------------------------------------------------

TEST_F(CTNMEAReaderTest, GrowingAndShrinkingHotFile) {
  std::vector<std::string> lines = {"UTC;TWS;TWD;LAT;LON"};
  const auto dataLine = [](int second) {
    return FloatToStr(44259.5 + second * kOneSecond * 2) + ";10;180;54,5;8,25";
  };
  for (int i = 0; i < 5; ++i) lines.push_back(dataLine(i));
  const std::string file = rig.File("hot.csv");
  WriteAll(file, Lines(lines));
  int64_t line = 1;
  TListMeasuredWind wind;
  ASSERT_TRUE(reader.ParseWindCsv(kAccount, file, line, wind));
  EXPECT_EQ(wind.size(), 5u);
  EXPECT_EQ(line, 6);

  for (int i = 5; i < 15; ++i) lines.push_back(dataLine(i));
  WriteAll(file, Lines(lines));
  TListMeasuredWind grown;
  ASSERT_TRUE(reader.ParseWindCsv(kAccount, file, line, grown));
  EXPECT_EQ(grown.size(), 10u);
  EXPECT_EQ(line, 16);
  EXPECT_NEAR(grown[0].DateTime, 44259.5 + 10 * kOneSecond, 1e-8);

  // Replaced by a shorter log: read again after its header, which is no data.
  WriteAll(file, Lines({lines[0], dataLine(20), dataLine(21)}));
  TListMeasuredWind replaced;
  ASSERT_TRUE(reader.ParseWindCsv(kAccount, file, line, replaced));
  EXPECT_EQ(replaced.size(), 2u);
  EXPECT_EQ(reader.GetSkippedLines(), 0);
  EXPECT_EQ(line, 3);

  TListMeasuredWind none;
  EXPECT_FALSE(reader.ParseWindCsv(kAccount, rig.File("missing.csv"), line, none));
  EXPECT_EQ(line, 1);
}

// A wind log read while the logger writes its last line: what stands of it so far is no record
// (a longitude "8,2" of "8,25" was stored as 8.2 degrees; a line ending inside its direction was
// passed over, and once ended never read). The line is read whole at the next read.
TEST_F(CTNMEAReaderTest, HotFileCutInsideItsLastLineIsReadWholeOnceEnded) {
  const std::string header = "UTC;TWS;TWD;LAT;LON";
  const std::string first = FloatToStr(44259.5) + ";10;180;54,5;8,25";
  const std::string second = FloatToStr(44259.5 + 2 * kOneSecond) + ";12;270;54,5;8,25";
  struct TCut {
    const char* Why;
    size_t Kept;  // characters of the second line written so far
  };
  const TCut cuts[] = {
      {"inside its last cell", second.size() - 1},
      {"inside its direction", second.find(";270") + 2},
      {"after a delimiter", second.find(";12") + 1},
  };
  const std::string file = rig.File("hot.csv");
  for (const TCut& cut : cuts) {
    SCOPED_TRACE(cut.Why);
    WriteAll(file, header + "\n" + first + "\n" + second.substr(0, cut.Kept));
    int64_t line = 1;
    TListMeasuredWind wind;
    ASSERT_TRUE(reader.ParseWindCsv(kAccount, file, line, wind, TLogGrowth::Growing));
    EXPECT_EQ(wind.size(), 1u);
    for (const TMeasuredWind& w : wind) EXPECT_FLOAT_EQ(w.Position.Lon, 495.0f);
    WriteAll(file, header + "\n" + first + "\n" + second + "\n");
    TListMeasuredWind ended;
    reader.ParseWindCsv(kAccount, file, line, ended, TLogGrowth::Growing);
    ASSERT_EQ(ended.size(), 1u) << "line " << line;
    EXPECT_FLOAT_EQ(ended[0].Speed, 12.0f);
    EXPECT_FLOAT_EQ(ended[0].Dir, 270.0f);
    EXPECT_FLOAT_EQ(ended[0].Position.Lon, 495.0f);
    EXPECT_EQ(line, 3);
  }
  // An import reads a log that is whole: its last line needs no line break.
  WriteAll(file, header + "\n" + first + "\n" + second);
  int64_t line = 1;
  TListMeasuredWind whole;
  ASSERT_TRUE(reader.ParseWindCsv(kAccount, file, line, whole));
  EXPECT_EQ(whole.size(), 2u);
  EXPECT_EQ(line, 3);
}

// ---- NMEA 0183 ---------------------------------------------------------------------------------

namespace {

const std::string kZDA = Sentence("GPZDA,120005.00,04,03,2021,00,00");
const std::string kMWD = Sentence("WIMWD,270.0,T,268.0,M,12.5,N,6.4,M");
const std::string kGLL = Sentence("GPGLL,5430.000,N,00815.000,W,120005.00,A,A");
const std::string kGGA = Sentence("GPGGA,120005.00,5430.000,S,00815.000,E,1,08,0.9,5.0,M,,,,");

}  // namespace

// An NMEA log's wind is kept only at a date-time of the years the program shows: a log of 1990
// was stored as wind of a day that could never be shown. The line that completed the sample is
// named by its date, and nothing else is said: its sentences did give a wind together. A
// four-digit year of its ZDA is read as written (2060 is a day shown).
TEST_F(CTNMEAReaderTest, NMEAWindOutsideTheShownYearsIsSkippedAndNamed) {
  struct TCase {
    const char* Time;
    const char* Day;
    bool Kept;
  };
  const TCase cases[] = {
      {"235959.00", "31,12,1990", false},
      {"000000.00", "01,01,1991", true},
      {"120000.00", "15,06,2060", true},
      {"235959.00", "31,12,2099", true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Day);
    const std::string time = c.Time;
    const TWindRun run = ReadNMEA({Sentence("GPZDA," + time + "," + c.Day + ",00,00"), kMWD,
                                   Sentence("GPGLL,5430.000,N,00815.000,W," + time + ",A,A")});
    EXPECT_EQ(run.Wind.size(), c.Kept ? 1u : 0u);
    EXPECT_EQ(reader.ReadNote(),
              c.Kept ? "" : "1 line skipped: 1 dated outside the years 1991 to 2099 (line 3)");
  }
}

TEST_F(CTNMEAReaderTest, NMEASentencesInAnyOrderGiveOneSample) {
  const std::vector<std::vector<std::string>> orders = {
      {kZDA, kMWD, kGLL}, {kGLL, kZDA, kMWD}, {kMWD, kGLL, kZDA}};
  for (const auto& order : orders) {
    const TWindRun run = ReadNMEA(order);
    ASSERT_TRUE(run.Result);
    ASSERT_EQ(run.Wind.size(), 1u);
    const TMeasuredWind& w = run.Wind[0];
    EXPECT_NEAR(w.DateTime, At(12, 0, 5), 1e-9);
    EXPECT_EQ(w.Flags, 1u);
    EXPECT_FLOAT_EQ(w.Speed, 12.5f);
    EXPECT_FLOAT_EQ(w.Dir, 270.0f);
    EXPECT_FLOAT_EQ(w.Position.Lat, 3270.0f);
    EXPECT_FLOAT_EQ(w.Position.Lon, -495.0f);
  }
}

TEST_F(CTNMEAReaderTest, NMEASentenceTable) {
  struct TCase {
    const char* Why;
    std::vector<std::string> Lines;
    std::size_t Records;
    int32_t Skipped;
    std::string Note = "";  // what the read says of the lines it skipped
  };
  const std::string badSum = kMWD.substr(0, kMWD.size() - 2) + "00";
  const TCase cases[] = {
      {"GGA gives the position too", {kZDA, kMWD, kGGA}, 1, 0},
      // A set is used once: the later time that follows gets no sample from the stale wind and
      // position (without the later ZDA, a stale sample would share the first one's second and
      // be thinned away unseen).
      {"second MWD and a later ZDA without a new position",
       {kZDA, kMWD, kGLL, kMWD, Sentence("GPZDA,120009.00,04,03,2021,00,00")},
       1,
       0},
      {"second MWD before the next ZDA", {kZDA, kMWD, kGLL, kMWD, kGLL}, 1, 0},
      {"GGA of five fields is ignored",
       {kZDA, kMWD, Sentence("GPGGA,120005.00,5430.000,S,00815.000")},
       0,
       0},
      {"wrong check sum",
       {kZDA, badSum, kGLL},
       0,
       1,
       "1 line skipped (1 with a wrong check sum; line 2)"},
      {"GLL marked invalid",
       {kZDA, kMWD, Sentence("GPGLL,5430.000,N,00815.000,W,120005.00,V,N")},
       0,
       0},
      {"GGA without fix",
       {kZDA, kMWD, Sentence("GPGGA,120005.00,5430.000,S,00815.000,E,0,00,,,M,,,,")},
       0,
       0},
      // A sentence without the values its kind gives is named, and the next one taken.
      {"empty wind fields",
       {kZDA, Sentence("WIMWD,,T,,M,,N,,M"), kGLL},
       0,
       1,
       "1 line skipped: 1 with a speed or direction missing (line 2)"},
      {"empty wind fields, then a wind",
       {kZDA, Sentence("WIMWD,,T,,M,,N,,M"), kGLL, kMWD},
       1,
       1,
       "1 line skipped: 1 with a speed or direction missing (line 2)"},
      {"empty speed, then a wind",
       {kZDA, Sentence("WIMWD,270.0,T,268.0,M,,N,6.4,M"), kGLL, kMWD},
       1,
       1,
       "1 line skipped: 1 with a speed or direction missing (line 2)"},
      {"empty latitude, then a position",
       {kZDA, kMWD, Sentence("GPGLL,,N,00815.000,W,120005.00,A,A"), kGLL},
       1,
       1,
       "1 line skipped: 1 with a latitude or longitude missing (line 3)"},
      {"empty time, then a date and time",
       {Sentence("GPZDA,,04,03,2021,00,00"), kMWD, kGLL, kZDA},
       1,
       1,
       "1 line skipped: 1 with a date or time missing (line 1)"},
      {"no check sum at all", {kZDA, "$WIMWD,270.0,T,268.0,M,12.5,N,6.4,M", kGLL}, 1, 0},
      {"sentences run together on one line",
       {kZDA + kMWD + kGLL},
       0,
       1,
       "1 line skipped: 1 with sentences run together, not one to a line (line 1)"},
      {"a sentence cut short after sentences with check sums",
       {kGLL, kZDA, "$WIMWD,270.0,T,268.0,M,12"},
       0,
       1,
       "1 line skipped: 1 incomplete at the end of the file (line 3)"},
      // The writer stopped inside a sentence of a type it gives check sums, and started again.
      {"a sentence cut short inside the log",
       {kZDA, kMWD, kGLL, kZDA, "$WIMWD,270.0,T,268.0,M,1", kGLL},
       1,
       1,
       "1 line skipped: 1 cut short before the sentence ends (line 5)"},
      // Its device gives no check sums: the speed without its unit is all there is to tell.
      {"a sentence without check sums cut short in its speed",
       {kZDA, "$WIMWD,270.0,T,268.0,M,1", kGLL},
       0,
       1,
       "1 line skipped: 1 cut short before the sentence ends (line 2)"},
      // A cut sentence run into the next one takes its check sum, which is then wrong: the
      // wind's device still gives none.
      {"a sentence without check sums cut short and run into the next",
       {kZDA, "$WIMWD,270.0,T,268.0,M,1" + kGLL, kZDA, "$WIMWD,270.0,T,268.0,M,12.5,N,6.4,M", kGLL},
       1,
       1,
       "1 line skipped: 1 with sentences run together, not one to a line (line 2)"},
      {"a type given without check sums by its device, among others with",
       {kZDA, "$WIMWD,270.0,T,268.0,M,12.5,N,6.4,M", kGLL,
        Sentence("GPZDA,120006.00,04,03,2021,00,00"), "$WIMWD,271.0,T,268.0,M,12.5,N,6.4,M",
        Sentence("GPGLL,5430.000,N,00815.000,W,120006.00,A,A")},
       2,
       0},
      {"unreadable date, then a good set",
       {Sentence("GPZDA,120005.00,34,13,2021,00,00"), kMWD, kGLL, kZDA, kMWD, kGLL},
       1,
       1,
       "1 line skipped: 1 with an unreadable date or time (line 1)"},
      {"other sentences and blank lines",
       {"", kZDA, Sentence("GPRMC,1,A"), "  ", kMWD, kGLL},
       1,
       0},
      // Shorter than "$", talker and type, but with a matching check sum.
      {"no talker and type",
       {kZDA, "$*0000", kMWD, kGLL},
       1,
       1,
       "1 line skipped (1 with a wrong check sum; line 2)"},
      {"a talker without type",
       {kZDA, kMWD, "$GP*17", kGLL},
       1,
       1,
       "1 line skipped (1 with a wrong check sum; line 3)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    const TWindRun run = ReadNMEA(c.Lines);
    EXPECT_EQ(run.Wind.size(), c.Records);
    EXPECT_EQ(run.Result, c.Records > 0);
    EXPECT_EQ(run.Skipped, c.Skipped);
    EXPECT_EQ(reader.SkippedLinesNote(), c.Note);
  }
}

// A log that gives no wind record says, naming the file, which of the sentences a record is made
// of it lacks (ZDA date and time, MWD true wind, GLL or GGA position) and which it has instead;
// a log whose sentences were all thrown away leaves that to the count of skipped lines.
// A wind sample earlier than one taken is skipped, as the one-a-second thinning skips a second
// sample of the same second, but its file line is named: a log written newest first, or one
// whose clock was set back, lost its wind without a word.
TEST_F(CTNMEAReaderTest, WindEarlierThanASampleTakenIsSkippedAndNamed) {
  struct TCase {
    const char* Why;
    std::vector<std::string> Times;  // of the data lines, in file order
    std::size_t Records;
    const char* Note;
  };
  const TCase cases[] = {
      {"in order", {"12:00:00", "12:00:10", "12:00:20"}, 3, ""},
      {"twice in a second: thinned, nothing lost", {"12:00:00", "12:00:00", "12:00:10"}, 2, ""},
      {"newest first",
       {"12:00:20", "12:00:10", "12:00:00"},
       1,
       "2 lines skipped: 2 earlier than a line above (lines 3-4)"},
      {"clock set back",
       {"12:00:00", "12:00:30", "12:00:10", "12:00:40"},
       3,
       "1 line skipped: 1 earlier than a line above (line 4)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    std::vector<std::string> csv = {"DD/MM/YY,HHMMSS,TWS,TWD,LAT,LON"};
    std::vector<std::string> nmea;
    for (const std::string& time : c.Times) {
      csv.push_back("04.03.2021," + time + ",10,180,54.5,8.25");
      std::string digits = time;
      std::erase(digits, ':');
      nmea.push_back(Sentence("GPZDA," + digits + ".00,04,03,2021,00,00"));
      nmea.push_back(kMWD);
      nmea.push_back(Sentence("GPGLL,5430.000,N,00815.000,W," + digits + ".00,A,A"));
    }
    const TWindRun fromCsv = ReadWindCsv(csv);
    EXPECT_EQ(fromCsv.Wind.size(), c.Records);
    EXPECT_EQ(reader.SkippedLinesNote(), c.Note);
    const TWindRun fromNMEA = ReadNMEA(nmea);
    EXPECT_EQ(fromNMEA.Wind.size(), c.Records);
    EXPECT_EQ(fromNMEA.Skipped, fromCsv.Skipped);
  }
}

TEST_F(CTNMEAReaderTest, ALogWithoutWindSaysWhichSentencesItLacks) {
  const std::string rmc = Sentence("GPRMC,120005.00,A,5430.000,N,00815.000,W,5.0,90.0,040321,,,");
  const std::string mwv = Sentence("WIMWV,45.0,R,12.0,N,A");
  const std::string calm = Sentence("WIMWD,0.0,T,0.0,M,0.0,N,0.0,M");
  const std::string badSum = kZDA.substr(0, kZDA.size() - 2) + "00";
  const std::string needs =
      "log.nmea: no wind record: a record needs ZDA (date and time), MWD (true wind) and GLL or "
      "GGA (position); the file has ";
  struct TCase {
    const char* Why;
    std::vector<std::string> Lines;
    std::string Message;
  };
  const TCase cases[] = {
      {"RMC and MWV only",
       {rmc, mwv, rmc, mwv},
       needs + "no ZDA, no MWD, no GLL or GGA (it has "
               "MWV, RMC)"},
      {"GGA, MWD and MWV without ZDA",
       {kGGA, kMWD, mwv, kGGA, kMWD},
       needs + "no ZDA (it has "
               "GGA, MWD, MWV)"},
      {"no position", {kZDA, kMWD}, needs + "no GLL or GGA (it has MWD, ZDA)"},
      {"no sentence at all",
       {"log started", "12:00 wind 270 12.5"},
       needs + "no ZDA, no MWD, no GLL or GGA"},
      {"empty", {}, needs + "no ZDA, no MWD, no GLL or GGA"},
      {"all there, but no wind",
       {kZDA, calm, kGLL},
       "log.nmea: no wind record: its ZDA, MWD and GLL or GGA sentences never gave a wind "
       "together"},
      {"every sentence skipped", {badSum, badSum}, ""},
      {"ZDA with a wrong check sum",
       {badSum, kMWD, kGLL},
       needs + "no ZDA with a right check sum (it has GLL, MWD)"},
      {"a record", {kZDA, kMWD, kGLL, mwv}, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    const TWindRun run = ReadNMEA(c.Lines);
    EXPECT_EQ(run.Message, c.Message);
  }
}

TEST_F(CTNMEAReaderTest, NMEALineCounter) {
  const std::string file = rig.File("hot.nmea");
  WriteAll(file, Lines({kZDA, kMWD, kGLL}));
  int64_t line = 0;
  TListMeasuredWind wind;
  ASSERT_TRUE(reader.ParseWindNMEA(kAccount, file, line, wind));
  EXPECT_EQ(line, 3);
  const std::string later = Sentence("GPZDA,120007.00,04,03,2021,00,00");
  WriteAll(file, Lines({kZDA, kMWD, kGLL, later, kMWD, kGLL}));
  TListMeasuredWind grown;
  ASSERT_TRUE(reader.ParseWindNMEA(kAccount, file, line, grown));
  ASSERT_EQ(grown.size(), 1u);
  EXPECT_NEAR(grown[0].DateTime, At(12, 0, 7), 1e-9);
  EXPECT_EQ(line, 6);
  WriteAll(file, Lines({kZDA, kMWD, kGLL}));  // shorter: from the start again
  TListMeasuredWind replaced;
  ASSERT_TRUE(reader.ParseWindNMEA(kAccount, file, line, replaced));
  EXPECT_EQ(replaced.size(), 1u);
  // Read on, what the lines added lack the file may have: said of the lines, not of the file.
  WriteAll(file, Lines({kZDA, kMWD, kGLL, later, kMWD}));
  line = 3;
  TListMeasuredWind between;
  EXPECT_FALSE(reader.ParseWindNMEA(kAccount, file, line, between));
  EXPECT_EQ(reader.GetNMEAMessage(),
            "hot.nmea: no wind record: a record needs ZDA (date and time), MWD (true wind) and GLL "
            "or GGA (position); its new lines have no GLL or GGA (they have MWD, ZDA)");
  EXPECT_FALSE(reader.ParseWindNMEA(kAccount, rig.File("none.nmea"), line, replaced));
  EXPECT_EQ(line, 0);  // from its first line once it is there: an NMEA log has no header
}

// The hot-file job reads on from the line counter: a damaged sentence must neither stop the read
// nor keep the counter where it was, or every later read would stop at the same line.
TEST_F(CTNMEAReaderTest, NMEALineCounterMovesPastADamagedSentence) {
  const std::string file = rig.File("hot.nmea");
  WriteAll(file, Lines({kZDA, "$*0000", kMWD, kGLL}));
  int64_t line = 0;
  TListMeasuredWind wind;
  ASSERT_TRUE(reader.ParseWindNMEA(kAccount, file, line, wind));
  EXPECT_EQ(line, 4);
  const std::string later = Sentence("GPZDA,120007.00,04,03,2021,00,00");
  WriteAll(file, Lines({kZDA, "$*0000", kMWD, kGLL, later, kMWD, kGLL}));
  TListMeasuredWind grown;
  ASSERT_TRUE(reader.ParseWindNMEA(kAccount, file, line, grown));
  ASSERT_EQ(grown.size(), 1u);
  EXPECT_NEAR(grown[0].DateTime, At(12, 0, 7), 1e-9);
  EXPECT_EQ(line, 7);
}

// A hot log is read while its logger writes it, so a read can end anywhere: between the sentences
// of a cycle (its ZDA and MWD read, its position not yet written) or inside a sentence. Read on
// from the line counter, the log must give what it gives read whole, no record lost or made of a
// half-written sentence, and no line named skipped: the line being written is read once ended.
TEST_F(CTNMEAReaderTest, GrowingNMEALogReadAtAnyByteGivesTheWholeLogsWind) {
  const auto at = [](const char* time) {
    return Sentence(std::string("GPZDA,") + time + ",04,03,2021,00,00");
  };
  const auto wind = [](const char* dir, const char* speed) {
    return Sentence(std::string("WIMWD,") + dir + ",T,," + "M," + speed + ",N,,M");
  };
  const auto gll = [](const char* lat, const char* time) {
    return Sentence(std::string("GPGLL,") + lat + ",N,00815.000,W," + time + ",A,A");
  };
  struct TLog {
    const char* Why;
    std::vector<std::string> Lines;
  };
  const TLog logs[] = {
      {"wind after the time, position last",
       {at("120005.00"), wind("270.0", "12.5"), gll("5430.000", "120005.00"), at("120006.00"),
        wind("275.0", "13.5"), gll("5430.100", "120006.00"), at("120007.00"), wind("280.0", "14.5"),
        gll("5430.200", "120007.00")}},
      {"wind before the time",
       {wind("270.0", "12.5"), at("120005.00"), gll("5430.000", "120005.00"), wind("275.0", "13.5"),
        at("120006.00"), gll("5430.100", "120006.00"), wind("280.0", "14.5"), at("120007.00"),
        gll("5430.200", "120007.00")}},
  };
  for (const TLog& log : logs) {
    SCOPED_TRACE(log.Why);
    const std::string text = Lines(log.Lines, "\r\n");
    const std::string file = rig.File("hot.nmea");
    WriteAll(file, text);
    int64_t line = 0;
    TListMeasuredWind whole;
    ASSERT_TRUE(reader.ParseWindNMEA(kAccount, file, line, whole));
    ASSERT_EQ(whole.size(), 3u);
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
      SCOPED_TRACE("read at byte " + std::to_string(cut));
      TNMEAReader hot{nullptr, rig.ToolFactory};
      int64_t counter = 0;
      TListMeasuredWind grown;
      WriteAll(file, text.substr(0, cut));
      hot.ParseWindNMEA(kAccount, file, counter, grown, TLogGrowth::Growing);
      int32_t skipped = hot.GetSkippedLines();
      WriteAll(file, text);
      hot.ParseWindNMEA(kAccount, file, counter, grown, TLogGrowth::Growing);
      skipped += hot.GetSkippedLines();
      EXPECT_EQ(grown, whole);
      EXPECT_EQ(skipped, 0);
      if (grown != whole || skipped != 0) break;
    }
  }
}

TEST_F(CTNMEAReaderTest, OwnerThatIsNoNumberIsAnError) {
  WriteAll(rig.File("o.nmea"), Lines({kZDA, kMWD, kGLL}));
  int64_t line = 0;
  TListMeasuredWind wind;
  EXPECT_THROW(reader.ParseWindNMEA("12a", rig.File("o.nmea"), line, wind), EConvertError);
  EXPECT_TRUE(wind.empty());
}

// ---- Tracks and boat data ----------------------------------------------------------------------

TEST_F(CTNMEAReaderTest, TracksPerBoat) {
  const std::string folder = rig.Documents.Home.Path().string();
  WriteAll(rig.File("t.csv"),
           Lines({"Boat No,DateTime,Lat,Lon", "7,2021-03-04T12:00:00.0Z,54.0,8.0",
                  "9,2021-03-04T12:00:00.2Z,55.0,9.0", "7,2021-03-04T12:00:00.5Z,54.0,8.3"}));
  ASSERT_TRUE(reader.ParseTrackCsv(folder, "t.csv"));
  TListInteger boats;
  reader.ParseTrackListBoat(boats);
  EXPECT_EQ(boats, (TListInteger{7, 9}));
  TTrack track;
  ASSERT_TRUE(reader.ParseTrackBoat(7, track));
  EXPECT_EQ(track.BoatNo, 7);
  EXPECT_EQ(track.IndexColor, -1);
  EXPECT_TRUE(track.Select);
  EXPECT_TRUE(track.IsUTC);
  EXPECT_EQ(track.Date, EncodeDate(2021, 3, 4));
  ASSERT_EQ(track.ListPoints.size(), 1u);  // boat 9's sample between is not boat 7's
  ASSERT_TRUE(reader.ParseTrackBoat(9, track));
  ASSERT_EQ(track.ListPoints.size(), 1u);
  EXPECT_NEAR(track.ListPoints[0].Minutes.Lon, 540.0, 1e-3);
  EXPECT_FALSE(reader.ParseTrackBoat(3, track));
}

namespace {

// A track point as the log gives it: its time in seconds after 12:00:00, its place in degrees.
struct TLogPoint {
  double Second, LatDeg, LonDeg;
};

struct TTrackPointsCase {
  const char* Name;
  std::vector<std::string> Lines;  // below the header "DateTime,Lat,Lon"
  std::vector<TLogPoint> Points;
  const char* Note;
};

// Worked out by hand: the samples less than a second after a point's first sample are joined
// into that point, at their mean position; its time is that first sample's.
const TTrackPointsCase kTrackPointsCases[] = {
    {"samples within a second joined, each point at its first sample's time",
     {"2021-03-04T12:00:00.0Z,54.0,8.0", "2021-03-04T12:00:00.5Z,54.0,8.3",
      "2021-03-04T12:00:01.0Z,54.3,8.6", "2021-03-04T12:00:01.5Z,54.1,8.1",
      "2021-03-04T12:00:02.2Z,54.2,8.2", "2021-03-04T12:00:02.5Z,54.9,8.9"},
     {{0.0, 54.0, 8.15}, {1.0, 54.2, 8.35}, {2.2, 54.55, 8.55}},
     ""},
    {"refused lines between samples 50 s apart: two points, at the times the log holds",
     {"2021-03-04T12:00:00Z,54.0,8.0", ",54.5,8.5", "2021-03-04T12:00:20Z,54.4", "noon,54.6,8.6",
      "never,54.7,8.7", "2021-03-04T12:00:50Z,54.2,8.2"},
     {{0.0, 54.0, 8.0}, {50.0, 54.2, 8.2}},
     "4 lines skipped: 2 with an unreadable date or time (lines 5-6); 1 with a date or time missing (line 3); "
     "1 with a latitude or longitude missing (line 4)"},
    {"samples a second apart",
     {"2021-03-04T12:00:00Z,54.0,8.0", "2021-03-04T12:00:01Z,54.1,8.1"},
     {{0.0, 54.0, 8.0}, {1.0, 54.1, 8.1}},
     ""},
    {"a chain of samples 0.9 s apart: the third is 1.8 s after the first",
     {"2021-03-04T12:00:00.0Z,54.0,8.0", "2021-03-04T12:00:00.9Z,54.2,8.2",
      "2021-03-04T12:00:01.8Z,54.4,8.4"},
     {{0.0, 54.1, 8.1}, {1.8, 54.4, 8.4}},
     ""},
    {"the last sample alone",
     {"2021-03-04T12:00:00Z,54.0,8.0", "2021-03-04T12:00:05Z,54.1,8.1"},
     {{0.0, 54.0, 8.0}, {5.0, 54.1, 8.1}},
     ""},
    {"one sample", {"2021-03-04T12:00:07Z,54.0,8.0"}, {{7.0, 54.0, 8.0}}, ""},
};

}  // namespace

TEST_F(CTNMEAReaderTest, TrackPointsJoinOnlySamplesWithinASecondAtTimesTheLogHolds) {
  const std::string folder = rig.Documents.Home.Path().string();
  for (const TTrackPointsCase& c : kTrackPointsCases) {
    SCOPED_TRACE(c.Name);
    std::vector<std::string> lines = {"DateTime,Lat,Lon"};
    lines.insert(lines.end(), c.Lines.begin(), c.Lines.end());
    WriteAll(rig.File("points.csv"), Lines(lines));
    ASSERT_TRUE(reader.ParseTrackCsv(folder, "points.csv"));
    EXPECT_EQ(reader.ReadNote(), c.Note);
    TTrack track;
    EXPECT_TRUE(reader.ParseTrackBoat(0, track));
    EXPECT_EQ(track.ListPoints.size(), c.Points.size());
    for (std::size_t i = 0; i < std::min(track.ListPoints.size(), c.Points.size()); ++i) {
      SCOPED_TRACE(i);
      const TTrackPoint& point = track.ListPoints[i];
      EXPECT_NEAR((track.Date + point.Time - At(12, 0, 0)) / kOneSecond, c.Points[i].Second,
                  0.001);  // seconds
      EXPECT_NEAR(point.Minutes.Lat, c.Points[i].LatDeg * 60, 1e-3);  // minutes of arc
      EXPECT_NEAR(point.Minutes.Lon, c.Points[i].LonDeg * 60, 1e-3);
    }
  }
}

// A track log cut inside its last line, behind its latitude: the half place is no place of the
// log, and the line is named, not joined to the point half a second before it; the points stand
// as the log holds them.
TEST_F(CTNMEAReaderTest, ATrackLogCutInItsLastLineNamesIt) {
  WriteAll(rig.File("cut.csv"),
           "DateTime,Lat,Lon\n2021-03-04T12:00:00Z,54.0,8.0\n"
           "2021-03-04T12:00:50Z,54.2,8.2\n2021-03-04T12:00:50.5Z,54.3,");
  ASSERT_TRUE(reader.ParseTrackCsv(rig.Documents.Home.Path().string(), "cut.csv"));
  EXPECT_EQ(reader.ReadNote(), "1 line skipped: 1 incomplete at the end of the file (line 4)");
  TTrack track;
  ASSERT_TRUE(reader.ParseTrackBoat(0, track));
  ASSERT_EQ(track.ListPoints.size(), 2u);
  EXPECT_NEAR(track.ListPoints[1].Minutes.Lat, 54.2 * 60, 1e-3);
  EXPECT_NEAR(track.ListPoints[1].Minutes.Lon, 8.2 * 60, 1e-3);
}

namespace {

// A track log, written as a file holds it, and what its read gives: the points of boat 0 and
// the note.
struct TTrackNoteCase {
  const char* Name;
  std::string Text;
  std::size_t Points;
  std::string Note;
};

// "2021-03-04T12:00:<second>Z,<lat>,<lon>" with the line end.
std::string TrackLine(int second, const char* place, const char* end = "\n") {
  char time[32];
  std::snprintf(time, sizeof time, "2021-03-04T%02d:%02d:%02dZ", 12 + second / 3600,
                second / 60 % 60, second % 60);
  return time + std::string(place) + end;
}

// Good lines 2 s apart and, between them, as many lines of latitude 95.
std::string LogOfBadLines(int bad) {
  std::string text = "DateTime,Lat,Lon\n" + TrackLine(0, ",54.0,8.0");
  for (int i = 1; i <= bad; ++i) {
    text += TrackLine(2 * i - 1, ",95.0,8.1") + TrackLine(2 * i, ",54.0,8.0");
  }
  return text;
}

std::vector<TTrackNoteCase> TrackNoteCases() {
  const std::string header = "DateTime,Lat,Lon\n";
  // Line 3 a time of no clock, line 4 written with ";", line 5 at latitude 95.
  const auto badLines = [&](const char* end) {
    return "DateTime,Lat,Lon" + std::string(end) + TrackLine(0, ",54.0,8.0", end) +
           "noon,54.1,8.1" + end + TrackLine(20, ";54.2;8.2", end) +
           TrackLine(30, ",95.0,8.3", end) + TrackLine(40, ",54.4,8.4", end);
  };
  const std::string badNote =
      "3 lines skipped: 1 separated by \";\" (line 4); 1 with an unreadable date or time (line 3); 1 "
      "with a position out of range (line 5)";
  return {
      {"a line separated by \";\" among other bad lines", badLines("\n"), 2, badNote},
      {"the same log with CR LF line ends", badLines("\r\n"), 2, badNote},
      {"the same log laid out on one line", badLines(" "), 0, "Longitude not found in header"},
      {"a line of a delimiter alone is named by what it lacks; an empty and a blank line are no line",
       header + TrackLine(0, ",54.0,8.0") + ",\n\n   \n" + TrackLine(10, ",54.1,8.1"), 2,
       "1 line skipped: 1 with a date or time missing (line 3)"},
      {"a header alone", header, 0, "t.csv: the file has no data line below its header"},
      {"one data line without a line break", header + TrackLine(7, ",54.0,8.0", ""), 1, ""},
      {"a delimiter alone ending the file", header + TrackLine(7, ",54.0,8.0") + ",", 1,
       "1 line skipped: 1 incomplete at the end of the file (line 3)"},
      {"cut inside the longitude of its last line",
       "DateTime,Lat,Lon,Note\n" + TrackLine(0, ",54.0,8.0,a") + TrackLine(10, ",54.1,8.1,b") +
           TrackLine(20, ",54.2,8.2", ""),
       2, "1 line skipped: 1 incomplete at the end of the file (line 4)"},
      {"cut inside a column not read: the place is whole",
       "DateTime,Lat,Lon,Note,Crew\n" + TrackLine(0, ",54.0,8.0,a,b") +
           TrackLine(10, ",54.1,8.1,c", ""),
       2, ""},
      {"more values than the header names",
       header + TrackLine(0, ",54.0,8.0") + TrackLine(10, ",54.1,8.1,54.2") +
           TrackLine(20, ",54.2,8.2"),
       2, "1 line skipped: 1 with more values than the header names (line 3)"},
      {"a line separated by \",\" in a log separated by \";\"",
       "DateTime;Lat;Lon\n" + TrackLine(0, ";54,0;8,0") + TrackLine(10, ",54.1,8.1") +
           TrackLine(20, ";54,2;8,2"),
       2, "1 line skipped: 1 separated by \",\" (line 3)"},
      {"a time alone, then a whole line", header + TrackLine(0, ",,") + TrackLine(10, ",54.1,8.1"),
       1, "1 line skipped: 1 with a latitude or longitude missing (line 2)"},
      {"a line earlier than the one above",
       header + TrackLine(10, ",54.0,8.0") + TrackLine(5, ",54.1,8.1") + TrackLine(20, ",54.2,8.2"),
       2, "1 line skipped: 1 earlier than a line above (line 3)"},
      {"ten thousand bad lines: one short note", LogOfBadLines(10000), 10001,
       "10000 lines skipped: 10000 with a position out of range (lines 3, 5, 7 and 9997 more)"},
  };
}

}  // namespace

// Every line of a track log that gives no point is counted and named in one note, grouped by why
// the reader refused it (worked out by hand); the points of the other lines stand.
TEST_F(CTNMEAReaderTest, EveryTrackLineLeftOutIsNamedWithItsReason) {
  const std::string folder = rig.Documents.Home.Path().string();
  for (const TTrackNoteCase& c : TrackNoteCases()) {
    SCOPED_TRACE(c.Name);
    WriteAll(rig.File("t.csv"), c.Text);
    EXPECT_EQ(reader.ParseTrackCsv(folder, "t.csv"), c.Points > 0);
    EXPECT_EQ(reader.ReadNote(), c.Note);
    TTrack track;
    reader.ParseTrackBoat(0, track);
    EXPECT_EQ(track.ListPoints.size(), c.Points);
  }
}

// A track log gives times and places only: no point holds a speed, an angle or a current.
TEST_F(CTNMEAReaderTest, TrackPointsHoldNoValueTheLogDoesNotGive) {
  WriteAll(rig.File("t3.csv"),
           Lines({"Boat No,DateTime,Lat,Lon", "4,2021-03-04T12:00:00Z,54.0,8.0",
                  "4,2021-03-04T12:00:02Z,54.1,8.1", "5,2021-03-04T12:00:00Z,54.0,8.0"}));
  ASSERT_TRUE(reader.ParseTrackCsv(rig.Documents.Home.Path().string(), "t3.csv"));
  for (const auto& [boat, points] : {std::pair{4, 2u}, std::pair{5, 1u}}) {
    SCOPED_TRACE(boat);
    TTrack track;
    ASSERT_TRUE(reader.ParseTrackBoat(boat, track));
    ASSERT_EQ(track.ListPoints.size(), points);
    for (const TTrackPoint& point : track.ListPoints) {
      for (float TTrackPoint::*value : TrackPointValues) EXPECT_EQ(point.*value, NoValue);
      for (const float extra : point.XVAL) EXPECT_EQ(extra, NoValue);
    }
  }
}

TEST_F(CTNMEAReaderTest, TrackHeaderWithoutLatitudeReadsNothing) {
  WriteAll(rig.File("t2.csv"), Lines({"DATETIME,LON", "2021-03-04T12:00:00Z,8.0"}));
  EXPECT_FALSE(reader.ParseTrackCsv(rig.Documents.Home.Path().string(), "t2.csv"));
  EXPECT_EQ(reader.GetNMEAMessage(), "Latitude not found in header");
}

TEST_F(CTNMEAReaderTest, BoatDataColumnsAndTrack) {
  WriteAll(rig.File("bd.csv"),
           Lines({"UTC;Lat;Lon;BSP;Heel;Extra", "2021-03-04T12:00:05Z;54.5;8.25;6,5;-12;1.5",
                  ";;;;;", "garbage;54.5;8.25;6;3;1", "2021-03-04T12:00:06Z;54.6;8.35;n/a;4;2"}));
  TListInteger fix(CsvKeywordRows, -1);
  fix[0] = 0;
  fix[2] = 1;
  fix[3] = 2;
  fix[4] = 3;
  fix[8] = 4;
  ASSERT_TRUE(reader.ParseBoatDataCsv(rig.Documents.Home.Path().string(), "bd.csv", fix, {5}));
  EXPECT_EQ(reader.GetSkippedLines(), 1);
  TTrack track;
  ASSERT_TRUE(reader.ParseTrackBoatData(track, true, true, false));
  ASSERT_EQ(track.ListPoints.size(), 2u);
  EXPECT_EQ(track.Date, EncodeDate(2021, 3, 4));
  EXPECT_TRUE(track.IsCURRFROM);
  EXPECT_FALSE(track.IsCURRMAG);
  const TTrackPoint& p = track.ListPoints[0];
  EXPECT_NEAR(p.Time, EncodeTime(12, 0, 5, 0), 1e-9);
  EXPECT_FLOAT_EQ(p.SOW, 6.5f);
  EXPECT_FLOAT_EQ(p.HEEL, 12.0f);
  EXPECT_FLOAT_EQ(p.XVAL[0], 1.5f);
  EXPECT_FLOAT_EQ(p.XVAL[1], NoValue);
  EXPECT_FLOAT_EQ(p.TWS, NoValue);
  EXPECT_FLOAT_EQ(track.ListPoints[1].SOW, NoValue);

  TListMeasuredWind wind = {TMeasuredWind{}};
  reader.ParseListMeasuredWind(kAccount, track, wind);
  ASSERT_EQ(wind.size(), 2u);
  EXPECT_EQ(wind[0].Flags, 1u);
  EXPECT_NEAR(wind[1].DateTime, At(12, 0, 6), 1e-9);
}

TEST_F(CTNMEAReaderTest, ProgressBarGetsItsMaximumAndIsClearedAfterTheParse) {
  TProgressBar bar;
  TNMEAReader withBar(&bar, rig.ToolFactory);
  EXPECT_FLOAT_EQ(bar.Max(), 30.0f);
  std::vector<std::string> lines;
  for (int i = 0; i < 40; ++i) lines.insert(lines.end(), {kZDA, kMWD, kGLL});
  WriteAll(rig.File("p.nmea"), Lines(lines));
  int64_t line = 0;
  TListMeasuredWind wind;
  ASSERT_TRUE(withBar.ParseWindNMEA(kAccount, rig.File("p.nmea"), line, wind));
  EXPECT_FLOAT_EQ(bar.Max(), 1.0f);
  EXPECT_FLOAT_EQ(bar.Value(), 0.0f);
}

TEST(CTNMEAReaderHeader, EveryGroupWordHasAValueKind) {
  for (const TCsvHeaderGroup& group :
       {CsvDateGroup, CsvTimeGroup, CsvWindSpeedGroup, CsvWindDirGroup, CsvCurrentSpeedGroup,
        CsvCurrentDirGroup, CsvLatitudeGroup, CsvLongitudeGroup}) {
    for (std::string_view word : group.Words) {
      SCOPED_TRACE(word);
      EXPECT_TRUE(std::any_of(std::begin(CsvHeaderWords), std::end(CsvHeaderWords),
                              [&](const TCsvHeaderWord& entry) { return entry.Word == word; }));
    }
  }
}

// Damaged logs: a line or sentence set whose values cannot be read, or would give numbers a chart
// cannot draw, is skipped and counted; the sound lines around it still read and the wind the list
// held before stays.
TEST_F(CTNMEAReaderTest, DamagedCsvLinesAreSkippedAndCounted) {
  // The number parser keeps only digits, signs and separators: a written-out number is the way
  // to a value beyond single (1e40) or double (1e400) precision.
  const std::string huge = "1" + std::string(40, '0');
  const std::string beyond = "1" + std::string(400, '0');
  const std::string first = "44259.5,10,180,54.5,8.25";
  const std::string last = "44259.52,10,180,54.5,8.25";
  const std::string noValue = std::to_string(static_cast<int32_t>(NoValue));
  struct TCsvDamageCase {
    const char* Why;
    std::vector<std::string> Lines;  // the header line is put before them
    std::size_t Records;
    int32_t Skipped;
    const char* Reason = "";  // why the one line skipped was
  };
  const TCsvDamageCase cases[] = {
      {"header only", {}, 0, 0},
      {"speed of 1e40",
       {first, "44259.51," + huge + ",180,54.5,8.25", last},
       2,
       1,
       "with an unreadable number"},
      {"speed beyond every number",
       {first, "44259.51," + beyond + ",180,54.5,8.25", last},
       2,
       1,
       "with an unreadable number"},
      {"direction of -1e40",
       {first, "44259.51,10,-" + huge + ",54.5,8.25", last},
       2,
       1,
       "with an unreadable number"},
      {"latitude of 1e40 degrees",
       {first, "44259.51,10,180," + huge + ",8.25", last},
       2,
       1,
       "with an unreadable latitude or longitude"},
      {"date-time number of year 10000",
       {first, "2958466,10,180,54.5,8.25", last},
       2,
       1,
       "dated outside the years 1991 to 2099"},
      {"date-time number of 1e300",
       {first, "1" + std::string(300, '0') + ",10,180,54.5,8.25", last},
       2,
       1,
       "dated outside the years 1991 to 2099"},
      {"date-time number before year 1",
       {first, "-693594,10,180,54.5,8.25", last},
       2,
       1,
       "dated outside the years 1991 to 2099"},
      {"direction past a turn",
       {first, "44259.51,10,404,54.5,8.25", last},
       2,
       1,
       "with a direction outside 0 to 360 degrees"},
      {"direction below north",
       {first, "44259.51,10,-30,54.5,8.25", last},
       2,
       1,
       "with a direction outside 0 to 360 degrees"},
      {"direction of a whole turn", {first, "44259.51,10,360,54.5,8.25", last}, 3, 0},
      {"negative speed",
       {first, "44259.51,-5,200,54.5,8.25", last},
       2,
       1,
       "with a speed out of range"},
      {"speed of the not-measured marker",
       {first, "44259.51," + noValue + ",200,54.5,8.25", last},
       2,
       1,
       "with a speed out of range"},
      {"speed past the not-measured marker",
       {first, "44259.51," + noValue + ".5,200,54.5,8.25", last},
       2,
       1,
       "with a speed out of range"},
      {"latitude beyond the pole",
       {first, "44259.51,10,180,95,8.25", last},
       2,
       1,
       "with a position out of range"},
      {"longitude beyond the date line",
       {first, "44259.51,10,180,54.5,181", last},
       2,
       1,
       "with a position out of range"},
      {"a line of a million delimiters",
       {first, std::string(1000000, ','), last},
       2,
       1,
       "with a date or time missing"},
      {"a line short of its direction and place, then a whole line",
       {first, "44259.51,10", last},
       2,
       1,
       "with a speed or direction missing"},
      {"two records run together on one line",
       {first, "44259.51,10,180,54.5,8.25,44259.515,10,180,54.5,8.25", last},
       2,
       1,
       "with more values than the header names"},
      {"empty cells past the header's", {first, "44259.51,10,360,54.5,8.25,, ,", last}, 3, 0},
      {"a calm of speed and direction 0",
       {first, "44259.51,0,0,54.5,8.25", last},
       2,
       1,
       "with a speed and direction of 0"},
  };
  TMeasuredWind before;
  before.Owner = 7;
  before.Speed = 2.5f;
  for (const TCsvDamageCase& c : cases) {
    SCOPED_TRACE(c.Why);
    std::vector<std::string> lines = {"UTC,TWS,TWD,LAT,LON"};
    lines.insert(lines.end(), c.Lines.begin(), c.Lines.end());
    WriteAll(rig.File("wind.csv"), Lines(lines));
    TListMeasuredWind wind = {before};
    int64_t line = 1;
    EXPECT_EQ(reader.ParseWindCsv(kAccount, rig.File("wind.csv"), line, wind), c.Records > 0);
    ASSERT_EQ(wind.size(), 1 + c.Records);
    EXPECT_EQ(reader.GetSkippedLines(), c.Skipped);
    if (c.Skipped == 1) {
      EXPECT_EQ(reader.SkippedLinesNote(),
                "1 line skipped: 1 " + std::string(c.Reason) + " (line 3)");
    }
    EXPECT_EQ(wind[0], before);
    for (std::size_t i = 1; i < wind.size(); ++i) {
      EXPECT_FLOAT_EQ(wind[i].Speed, 10.0f);
      EXPECT_FLOAT_EQ(wind[i].Dir, i == 2 && c.Records == 3 ? 360.0f : 180.0f);
      EXPECT_FLOAT_EQ(wind[i].Position.Lat, 3270.0f);
    }
  }
}

TEST_F(CTNMEAReaderTest, DamagedNMEAWindIsSkippedAndCounted) {
  const std::string huge = "1" + std::string(40, '0');
  struct TSentenceDamageCase {
    const char* Why;
    std::string MWD;
    std::size_t Records;
    const char* Reason;  // of the line skipped, none when the sentences gave a record
    std::string GLL = kGLL;
    std::string ZDA = kZDA;
  };
  const auto gll = [](const std::string& lat, const std::string& lon) {
    return Sentence("GPGLL," + lat + ",N," + lon + ",W,120005.00,A,A");
  };
  const char* speed = "with a speed out of range";
  const char* direction = "with a direction outside 0 to 360 degrees";
  const char* number = "with an unreadable number";
  const char* missing = "with a speed or direction missing";
  const char* cut = "cut short before the sentence ends";
  const char* place = "with a position out of range";
  const char* noPosition = "with a latitude or longitude missing";
  const char* badPosition = "with an unreadable latitude or longitude";
  const char* noTime = "with a date or time missing";
  const char* badTime = "with an unreadable date or time";
  const TSentenceDamageCase cases[] = {
      {"speed of 1e40", Sentence("WIMWD,270.0,T,268.0,M," + huge + ",N,6.4,M"), 0, speed},
      {"direction of 1e40", Sentence("WIMWD," + huge + ",T,268.0,M,12.5,N,6.4,M"), 0, direction},
      {"a letter in the speed", Sentence("WIMWD,270.0,T,268.0,M,1x.5,N,6.4,M"), 0, number},
      {"a letter in the direction", Sentence("WIMWD,27o.0,T,268.0,M,12.5,N,6.4,M"), 0, number},
      {"direction past a turn", Sentence("WIMWD,404.0,T,268.0,M,12.5,N,6.4,M"), 0, direction},
      {"direction below north", Sentence("WIMWD,-30.0,T,268.0,M,12.5,N,6.4,M"), 0, direction},
      {"negative speed", Sentence("WIMWD,270.0,T,268.0,M,-2.5,N,6.4,M"), 0, speed},
      {"direction of a whole turn", Sentence("WIMWD,360.0,T,268.0,M,12.5,N,6.4,M"), 1, nullptr},
      {"no direction", Sentence("WIMWD,,T,268.0,M,12.5,N,6.4,M"), 0, missing},
      {"no speed", Sentence("WIMWD,270.0,T,268.0,M,,N,6.4,M"), 0, missing},
      {"cut in its speed", "$WIMWD,270.0,T,268.0,M,12", 0, cut},
      {"latitude beyond the pole", kMWD, 0, place, gll("9531.000", "00815.000")},
      {"latitude at the pole", kMWD, 1, nullptr, gll("9000.000", "00815.000")},
      {"longitude beyond the date line", kMWD, 0, place, gll("5430.000", "18100.000")},
      {"minutes of 60", kMWD, 0, place, gll("5460.000", "00815.000")},
      {"no latitude", kMWD, 0, noPosition, gll("", "00815.000")},
      {"a letter in the latitude", kMWD, 0, badPosition, gll("54x0.000", "00815.000")},
      {"no time", kMWD, 0, noTime, kGLL, Sentence("GPZDA,,04,03,2021,00,00")},
      {"no year", kMWD, 0, noTime, kGLL, Sentence("GPZDA,120005.00,04,03,,00,00")},
      {"31 February", kMWD, 0, badTime, kGLL, Sentence("GPZDA,120005.00,31,02,2021,00,00")},
      {"month 13", kMWD, 0, badTime, kGLL, Sentence("GPZDA,120005.00,04,13,2021,00,00")},
      {"a letter in the time", kMWD, 0, badTime, kGLL,
       Sentence("GPZDA,12a005.00,04,03,2021,00,00")},
      {"hour 25", kMWD, 0, badTime, kGLL, Sentence("GPZDA,250005.00,04,03,2021,00,00")},
      {"sound sentence", kMWD, 1, nullptr},
  };
  for (const TSentenceDamageCase& c : cases) {
    SCOPED_TRACE(c.Why);
    const TWindRun run = ReadNMEA({c.ZDA, c.MWD, c.GLL});
    EXPECT_EQ(run.Wind.size(), c.Records);
    EXPECT_EQ(run.Skipped, c.Reason == nullptr ? 0 : 1);
    // The damaged sentence's own line is named, by what is wrong with it: the ZDA's, the MWD's,
    // or the GLL's.
    const std::string line = c.ZDA != kZDA ? "1" : c.MWD != kMWD ? "2" : "3";
    EXPECT_EQ(reader.SkippedLinesNote(),
              c.Reason == nullptr
                  ? ""
                  : "1 line skipped: 1 " + std::string(c.Reason) + " (line " + line + ")");
  }
}

// A boat-data line one of whose values is beyond single precision would become a track point the
// track files refuse on reading: it is skipped and counted, the lines around it still read. So is one whose wind or current speed is below 0 or
// past the no-value marker, or whose wind angle is past a turn: the speed became measured wind
// of -5 kts, and the viewer showed a true wind angle of 404.
TEST_F(CTNMEAReaderTest, DamagedBoatDataLinesAreSkippedAndCounted) {
  const std::string huge = "1" + std::string(40, '0');
  const std::string noValue = std::to_string(static_cast<int32_t>(NoValue));
  const std::string pastNoValue = std::to_string(static_cast<int32_t>(NoValue) + 1);
  struct TBoatDataDamageCase {
    const char* Why;
    std::string Line;
    const char* Reason;  // of the line skipped, none when it is read
  };
  const char* number = "with an unreadable number";
  const char* place = "with a position out of range";
  const char* speed = "with a speed out of range";
  const char* direction = "with a direction outside 0 to 360 degrees";
  const char* badPosition = "with an unreadable latitude or longitude";
  const TBoatDataDamageCase cases[] = {
      {"sound line", "2021-03-04T12:00:06Z;54.6;8.35;6;4;2", nullptr},
      {"speed of 1e60", "2021-03-04T12:00:06Z;54.6;8.35;1e60;4;2", number},
      {"heel of -1e60", "2021-03-04T12:00:06Z;54.6;8.35;6;-1e60;2", number},
      {"extra value of 1e40", "2021-03-04T12:00:06Z;54.6;8.35;6;4;" + huge, number},
      {"latitude of 1e40 degrees", "2021-03-04T12:00:06Z;" + huge + ";8.35;6;4;2", place},
      {"latitude beyond the pole", "2021-03-04T12:00:06Z;95;8.35;6;4;2", place},
      {"longitude beyond the date line", "2021-03-04T12:00:06Z;54.6;-181;6;4;2", place},
      {"wind speed below 0", "2021-03-04T12:00:06Z;54.6;8.35;6;4;2;-5;40;0.5", speed},
      {"wind speed past the no-value marker",
       "2021-03-04T12:00:06Z;54.6;8.35;6;4;2;" + pastNoValue + ";40;0.5", speed},
      {"wind speed of the no-value marker",
       "2021-03-04T12:00:06Z;54.6;8.35;6;4;2;" + noValue + ";40;0.5", nullptr},
      {"current speed below 0", "2021-03-04T12:00:06Z;54.6;8.35;6;4;2;10;40;-0.5", speed},
      {"true wind angle past a turn", "2021-03-04T12:00:06Z;54.6;8.35;6;4;2;10;404;0.5", direction},
      {"true wind angle to port", "2021-03-04T12:00:06Z;54.6;8.35;6;4;2;10;-170;0.5", nullptr},
      {"speed of digits and a letter", "2021-03-04T12:00:06Z;54.6;8.35;6.x1;4;2", number},
      {"extra value of digits and a letter", "2021-03-04T12:00:06Z;54.6;8.35;6;4;1y5", number},
      {"speed not measured", "2021-03-04T12:00:06Z;54.6;8.35;n/a;4;2", nullptr},
      {"speed of the no-value marker", "2021-03-04T12:00:06Z;54.6;8.35;" + noValue + ";4;2",
       nullptr},
      {"latitude of digits and a letter", "2021-03-04T12:00:06Z;54.6x;8.35;6;4;2", badPosition},
      {"longitude of digits and a letter", "2021-03-04T12:00:06Z;54.6;8y.35;6;4;2", badPosition},
      {"no latitude", "2021-03-04T12:00:06Z;;8.35;6;4;2", "with a latitude or longitude missing"},
      {"no date-time", ";54.6;8.35;6;4;2", "with a date or time missing"},
      {"an unreadable date-time", "2021-13-45T12:00:06Z;54.6;8.35;6;4;2",
       "with an unreadable date or time"},
  };
  TListInteger fix(CsvKeywordRows, -1);
  fix[0] = 0;
  fix[2] = 1;
  fix[3] = 2;
  fix[4] = 3;
  fix[8] = 4;
  fix[static_cast<std::size_t>(TCsvParameter::TWS)] = 6;
  fix[static_cast<std::size_t>(TCsvParameter::TWA)] = 7;
  fix[static_cast<std::size_t>(TCsvParameter::TCS)] = 8;
  for (const TBoatDataDamageCase& c : cases) {
    SCOPED_TRACE(c.Why);
    WriteAll(rig.File("bd.csv"), Lines({"UTC;Lat;Lon;BSP;Heel;Extra;TWS;TWA;CurrS",
                                        "2021-03-04T12:00:05Z;54.5;8.25;6,5;-12;1.5;10;40;0.5",
                                        c.Line, "2021-03-04T12:00:07Z;54.7;8.45;7;5;3;10;40;0.5"}));
    ASSERT_TRUE(reader.ParseBoatDataCsv(rig.Documents.Home.Path().string(), "bd.csv", fix, {5}));
    const int32_t skipped = c.Reason == nullptr ? 0 : 1;
    EXPECT_EQ(reader.GetSkippedLines(), skipped);
    EXPECT_EQ(reader.SkippedLinesNote(),
              skipped == 0 ? "" : "1 line skipped: 1 " + std::string(c.Reason) + " (line 3)");
    TTrack track;
    ASSERT_TRUE(reader.ParseTrackBoatData(track, true, false, false));
    ASSERT_EQ(track.ListPoints.size(), 3u - skipped);
    EXPECT_EQ(track.Date, EncodeDate(2021, 3, 4));
    EXPECT_FLOAT_EQ(track.ListPoints.back().SOW, 7.0f);
  }
}

// A boat-data line is kept only at a date-time of the years the program shows: one outside them
// was stored as a track of a day that could never be chosen. It is skipped and named by its date,
// as is a date-time number of no such year (a time of day alone, past the calendar's end).
TEST_F(CTNMEAReaderTest, ABoatDataLineOutsideTheShownYearsIsSkippedAndNamed) {
  struct TCase {
    std::string DateTime;
    bool Kept;
  };
  const TCase cases[] = {
      {"31.12.1990 23:59:59", false},
      {"01.01.1991 00:00:00", true},
      {"31.12.2099 23:59:59", true},
      {"01.01.2100 00:00:00", false},
      {"15.06.2150 12:00:00", false},
      {"15.06.1990 12:00:00 LT", false},
      {"0.5", false},
      {"2958466.5", false},
      {"1" + std::string(300, '0') + ".5", false},
  };
  TListInteger fix(CsvKeywordRows, -1);
  fix[static_cast<std::size_t>(TCsvParameter::DateTime)] = 0;
  fix[static_cast<std::size_t>(TCsvParameter::Latitude)] = 1;
  fix[static_cast<std::size_t>(TCsvParameter::Longitude)] = 2;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.DateTime);
    WriteAll(rig.File("bd.csv"), Lines({"UTC;Lat;Lon", "2021-03-04T11:00:00Z;54.5;8.25",
                                        c.DateTime + ";54.6;8.35", "garbage;54.7;8.45"}));
    ASSERT_TRUE(reader.ParseBoatDataCsv(rig.Documents.Home.Path().string(), "bd.csv", fix, {}));
    EXPECT_EQ(reader.ListNMEAData.size(), c.Kept ? 2u : 1u);
    EXPECT_EQ(reader.SkippedLinesNote(),
              c.Kept ? "1 line skipped: 1 with an unreadable date or time (line 4)"
                     : "2 lines skipped: 1 with an unreadable date or time (line 4); 1 dated "
                       "outside the years 1991 to 2099 (line 3)");
  }
}

// A boat-data line whose date has no time of day, neither behind it nor in the time column, is
// skipped and named: it was a point at midnight, every such line at the same time.
TEST_F(CTNMEAReaderTest, ABoatDataLineWithoutATimeOfDayIsSkippedAndNamed) {
  struct TCase {
    const char* DateTime;
    const char* Time;
    bool TimeColumn;
    int32_t Skipped;
    TDateTime Read;
  };
  const TDateTime day = EncodeDate(2021, 3, 4);
  const TCase cases[] = {
      {"2021-03-04", "", false, 1, 0.0},
      {"04.03.2021", "", false, 1, 0.0},
      {"2021-03-04", "", true, 1, 0.0},
      {"2021-03-04", "  ", true, 1, 0.0},
      {"2021-03-04", "--:--:--", true, 1, 0.0},
      {"2021-03-04", "12:00:05", true, 0, At(12, 0, 5)},
      {"2021-03-04", "120005", true, 0, At(12, 0, 5)},
      {"2021-03-04T00:00:00Z", "", false, 0, day},
      {"2021-03-04 12:00", "", true, 0, At(12, 0, 0)},
      {"20210304T1200", "--:--:--", true, 0, At(12, 0, 0)},
      {"44259.5", "", false, 0, At(12, 0, 0)},
  };
  TListInteger fix(CsvKeywordRows, -1);
  fix[static_cast<std::size_t>(TCsvParameter::DateTime)] = 0;
  fix[static_cast<std::size_t>(TCsvParameter::Latitude)] = 2;
  fix[static_cast<std::size_t>(TCsvParameter::Longitude)] = 3;
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.DateTime) + " / " + c.Time);
    fix[static_cast<std::size_t>(TCsvParameter::Time)] = c.TimeColumn ? 1 : -1;
    WriteAll(rig.File("bd.csv"), Lines({"UTC;HHMMSS;Lat;Lon", "2021-03-04T11:00:00Z;;54.5;8.25",
                                        std::string(c.DateTime) + ";" + c.Time + ";54.6;8.35",
                                        "2021-03-04T13:00:00Z;;54.7;8.45"}));
    ASSERT_TRUE(reader.ParseBoatDataCsv(rig.Documents.Home.Path().string(), "bd.csv", fix, {}));
    EXPECT_EQ(reader.SkippedLinesNote(),
              c.Skipped == 0 ? "" : "1 line skipped: 1 with a date or time missing (line 3)");
    ASSERT_EQ(reader.ListNMEAData.size(), 3u - c.Skipped);
    if (c.Skipped == 0) {
      EXPECT_NEAR(reader.ListNMEAData[1].DateTime, c.Read, 1e-8);
    }
  }
}

// A boat-data log cut inside its last line: what is left of its last number is no value of the
// log, and the line is refused and named; a last line holding all its cells is read.
TEST_F(CTNMEAReaderTest, ABoatDataLogCutInItsLastLineNamesIt) {
  TListInteger fix(CsvKeywordRows, -1);
  fix[0] = 0;
  fix[2] = 1;
  fix[3] = 2;
  fix[4] = 3;
  const std::string first = "2021-03-04T12:00:05Z;54.5;8.25;6,5";
  for (const auto& [last, skipped] : {std::pair{"2021-03-04T12:00:06Z;54.6;8.2", 1},
                                      std::pair{"2021-03-04T12:00:06Z;54.6;8.2;", 0}}) {
    SCOPED_TRACE(last);
    WriteAll(rig.File("bd.csv"), "UTC;Lat;Lon;BSP\n" + first + "\n" + last);
    ASSERT_TRUE(reader.ParseBoatDataCsv(rig.Documents.Home.Path().string(), "bd.csv", fix, {}));
    EXPECT_EQ(reader.SkippedLinesNote(),
              skipped == 0 ? "" : "1 line skipped: 1 incomplete at the end of the file (line 3)");
    TTrack track;
    ASSERT_TRUE(reader.ParseTrackBoatData(track, true, false, false));
    EXPECT_EQ(track.ListPoints.size(), 2u - skipped);
  }
}

namespace {

enum class TLaidOutLog { NMEA, BoatData, Track };

// A log laid out as a file holds it, and what its read gives: a value of each record, in order
// (the wind speed of an NMEA log's records, the boat speed of a boat-data log's points, the
// latitude in degrees of a track log's points), and the note of the lines it left out.
struct TLayoutCase {
  const char* Why;
  TLaidOutLog Log;
  std::string Text;
  std::vector<float> Values;
  std::string Note;
};

// The lines, each ended by end, but the last one when ended is false.
std::string LaidOut(const std::vector<std::string>& lines, const std::string& end,
                    bool ended = true) {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return ended ? text : text.substr(0, text.size() - end.size());
}

// The lines with the last one cut behind the first place it holds mark.
std::vector<std::string> CutBehind(std::vector<std::string> lines, const std::string& mark) {
  lines.back().resize(lines.back().find(mark) + mark.size());
  return lines;
}

// The lines with the last one cut by its last bytes.
std::vector<std::string> CutBy(std::vector<std::string> lines, std::size_t bytes) {
  lines.back().resize(lines.back().size() - bytes);
  return lines;
}

// Three cycles of ZDA, MWD and GLL a second apart, with winds of 10.5, 11.5 and 12.5 kts.
std::vector<std::string> Cycles(bool checkSums) {
  std::vector<std::string> lines;
  for (int cycle = 0; cycle < 3; ++cycle) {
    const std::string time = "12000" + std::to_string(5 + cycle) + ".00";
    for (const std::string& body :
         {"GPZDA," + time + ",04,03,2021,00,00",
          "WIMWD,270.0,T,268.0,M,1" + std::to_string(cycle) + ".5,N,6.4,M",
          "GPGLL,5430.000,N,00815.000,W," + time + ",A,A"}) {
      lines.push_back(checkSums ? Sentence(body) : "$" + body);
    }
  }
  return lines;
}

std::vector<TLayoutCase> LayoutCases() {
  const std::vector<float> winds = {10.5f, 11.5f, 12.5f};
  const std::vector<float> twoWinds = {10.5f, 11.5f};
  const std::vector<std::string> nmea = Cycles(true);
  std::vector<std::string> wrongSum = nmea;
  wrongSum.back().back() = wrongSum.back().back() == '0' ? '1' : '0';
  std::vector<std::string> unsummed = nmea;
  unsummed.back().resize(unsummed.back().find('*'));
  const std::string runTogether =
      "1 line skipped: 1 with sentences run together, not one to a line (line 1)";
  const std::string nmeaCut = "1 line skipped: 1 incomplete at the end of the file (line 9)";

  const std::vector<std::string> boat = {
      "UTC,LAT,LON,BSP,HDG", "2021-03-04T12:00:05Z,54.5,8.25,6.0,80",
      "2021-03-04T12:00:06Z,54.6,8.35,6.1,81", "2021-03-04T12:00:07Z,54.7,8.45,6.2,82"};
  const std::vector<float> boatSpeeds = {6.0f, 6.1f, 6.2f};
  std::vector<std::string> boatShort = boat;
  boatShort.back() = "2021-03-04T12:00:07Z,54.7,8.45";
  std::vector<std::string> boatEmptyLine = boat;
  boatEmptyLine.insert(boatEmptyLine.begin() + 2, ",,,,");
  const std::string boatCut = "1 line skipped: 1 incomplete at the end of the file (line 4)";

  const std::vector<std::string> track = {"DateTime,Lat,Lon", "2021-03-04T12:00:00Z,54.0,8.0",
                                          "2021-03-04T12:00:10Z,54.1,8.1",
                                          "2021-03-04T12:00:20Z,54.2,8.2"};
  const std::vector<float> lats = {54.0f, 54.1f, 54.2f};
  const auto trackWith = [&](const std::vector<std::string>& inserted) {
    std::vector<std::string> lines = track;
    lines.insert(lines.begin() + 2, inserted.begin(), inserted.end());
    return lines;
  };
  const std::string noDate = "1 line skipped: 1 with a date or time missing (line 3)";

  using enum TLaidOutLog;
  return {
      {"NMEA, CR LF line ends", NMEA, LaidOut(nmea, "\r\n"), winds, ""},
      {"NMEA, LF line ends", NMEA, LaidOut(nmea, "\n"), winds, ""},
      {"NMEA, CR line ends", NMEA, LaidOut(nmea, "\r"), winds, ""},
      {"NMEA, LF line ends but none behind the last line", NMEA, LaidOut(nmea, "\n", false), winds,
       ""},
      {"NMEA, no line ends: every sentence on one line", NMEA, LaidOut(nmea, ""), {}, runTogether},
      {"NMEA, sentences on one line with blanks between",
       NMEA,
       LaidOut(nmea, " "),
       {},
       runTogether},
      {"NMEA without check sums, on one line", NMEA, LaidOut(Cycles(false), ""), {}, runTogether},
      {"NMEA cut inside the last check sum", NMEA, LaidOut(CutBy(nmea, 1), "\r\n", false), twoWinds,
       nmeaCut},
      {"NMEA cut behind the last star", NMEA, LaidOut(CutBy(nmea, 2), "\r\n", false), twoWinds,
       nmeaCut},
      {"NMEA cut before the last star", NMEA, LaidOut(CutBy(nmea, 3), "\r\n", false), twoWinds,
       nmeaCut},
      {"NMEA cut inside its only sentence, a ZDA: no ZDA is named as given",
       NMEA,
       "$GPZDA,120",
       {},
       "1 line skipped: 1 incomplete at the end of the file (line 1)"},
      {"NMEA cut inside the last sentence's head", NMEA,
       LaidOut(CutBehind(nmea, "$GP"), "\r\n", false), twoWinds, nmeaCut},
      {"NMEA whose last line lacks the check sum the others carry, ended by its line break", NMEA,
       LaidOut(unsummed, "\r\n"), twoWinds, nmeaCut},
      {"NMEA whose whole last sentence has a wrong check sum, without a line break", NMEA,
       LaidOut(wrongSum, "\r\n", false), twoWinds,
       "1 line skipped (1 with a wrong check sum; line 9)"},
      {"NMEA without check sums cut inside the last longitude", NMEA,
       LaidOut(CutBehind(Cycles(false), "00815.0"), "\r\n", false), twoWinds, nmeaCut},
      {"NMEA without check sums cut before the last hemisphere", NMEA,
       LaidOut(CutBehind(Cycles(false), "00815.000,"), "\r\n", false), twoWinds, nmeaCut},
      {"NMEA without check sums cut in a field not read: the place is whole", NMEA,
       LaidOut(CutBehind(Cycles(false), ",W,1"), "\r\n", false), winds, ""},

      {"boat data, LF line ends", BoatData, LaidOut(boat, "\n"), boatSpeeds, ""},
      {"boat data, CR LF line ends", BoatData, LaidOut(boat, "\r\n"), boatSpeeds, ""},
      {"boat data, CR line ends", BoatData, LaidOut(boat, "\r"), boatSpeeds, ""},
      {"boat data without a line break behind the last line", BoatData, LaidOut(boat, "\n", false),
       boatSpeeds, ""},
      {"boat data cut inside the last longitude",
       BoatData,
       LaidOut(CutBehind(boat, "8.4"), "\n", false),
       {6.0f, 6.1f},
       boatCut},
      {"boat data, CR line ends, cut inside the last longitude",
       BoatData,
       LaidOut(CutBehind(boat, "8.4"), "\r", false),
       {6.0f, 6.1f},
       boatCut},
      {"boat data cut inside the last date",
       BoatData,
       LaidOut(CutBehind(boat, "2021-03-04T12:0"), "\n", false),
       {6.0f, 6.1f},
       boatCut},
      {"boat data whose short last line is ended by its line break: read as written",
       BoatData,
       LaidOut(boatShort, "\n"),
       {6.0f, 6.1f, NoValue},
       ""},
      {"boat data with a line of delimiters alone: an empty line to this log", BoatData,
       LaidOut(boatEmptyLine, "\n"), boatSpeeds, ""},

      {"track, LF line ends", Track, LaidOut(track, "\n"), lats, ""},
      {"track, CR LF line ends", Track, LaidOut(track, "\r\n"), lats, ""},
      {"track, CR line ends", Track, LaidOut(track, "\r"), lats, ""},
      {"track without a line break behind the last line", Track, LaidOut(track, "\n", false), lats,
       ""},
      {"track with a line of \",\" alone", Track, LaidOut(trackWith({",,"}), "\n"), lats, noDate},
      {"track with a line of \";\" alone", Track, LaidOut(trackWith({";;"}), "\n"), lats, noDate},
      {"track with a line of blanks and delimiters", Track, LaidOut(trackWith({" , , "}), "\n"),
       lats, noDate},
      {"track with a line of cells marked as no value", Track, LaidOut(trackWith({"-,-,-"}), "\n"),
       lats, noDate},
      {"track, CR line ends, with a line of delimiters alone", Track,
       LaidOut(trackWith({",,"}), "\r"), lats, noDate},
      {"track with a blank line: no line, the lines below keep their numbers", Track,
       LaidOut(trackWith({"", ",,"}), "\n"), lats,
       "1 line skipped: 1 with a date or time missing (line 4)"},
      {"track cut inside the last latitude",
       Track,
       LaidOut(CutBehind(track, ",54."), "\n", false),
       {54.0f, 54.1f},
       "1 line skipped: 1 incomplete at the end of the file (line 4)"},
  };
}

// The values of the records case's log gives (see TLayoutCase).
std::vector<float> ReadLaidOut(TNMEAReader& reader, const TReaderRig& rig, const TLayoutCase& c) {
  const std::string folder = rig.Documents.Home.Path().string();
  std::vector<float> values;
  TTrack track;
  switch (c.Log) {
    case TLaidOutLog::NMEA: {
      WriteAll(rig.File("log.nmea"), c.Text);
      int64_t line = 0;
      TListMeasuredWind wind;
      reader.ParseWindNMEA(kAccount, rig.File("log.nmea"), line, wind);
      for (const TMeasuredWind& record : wind) values.push_back(record.Speed);
      break;
    }
    case TLaidOutLog::BoatData: {
      WriteAll(rig.File("bd.csv"), c.Text);
      // The columns of the log's header, in order.
      TListInteger fix(CsvKeywordRows, -1);
      int32_t column = 0;
      for (const TCsvParameter p :
           {TCsvParameter::DateTime, TCsvParameter::Latitude, TCsvParameter::Longitude,
            TCsvParameter::SOW, TCsvParameter::HDG}) {
        fix[static_cast<std::size_t>(p)] = column++;
      }
      reader.ParseBoatDataCsv(folder, "bd.csv", fix, {});
      reader.ParseTrackBoatData(track, true, false, false);
      for (const TTrackPoint& point : track.ListPoints) values.push_back(point.SOW);
      break;
    }
    case TLaidOutLog::Track:
      WriteAll(rig.File("t.csv"), c.Text);
      reader.ParseTrackCsv(folder, "t.csv");
      reader.ParseTrackBoat(0, track);
      for (const TTrackPoint& point : track.ListPoints) values.push_back(point.Minutes.Lat / 60);
      break;
  }
  return values;
}

}  // namespace

// However a log's lines are ended (LF, CR LF, CR, none behind the last), its whole lines give
// their records, each exactly; a log cut inside its last line names that line as cut at the end
// of the file, a log of sentences on one line says they are not one to a line, and a track
// log's line of empty cells is named by what it lacks (worked out by hand).
TEST_F(CTNMEAReaderTest, EveryLayoutOfALogGivesItsWholeLinesAndNamesTheRest) {
  for (const TLayoutCase& c : LayoutCases()) {
    SCOPED_TRACE(c.Why);
    const std::vector<float> values = ReadLaidOut(reader, rig, c);
    EXPECT_THAT(values, testing::Pointwise(testing::FloatNear(1e-4f), c.Values));
    EXPECT_EQ(reader.ReadNote(), c.Note);
  }
}

// A keyword-header log with no line to read, or none below its header, says so and names the
// file, whichever kind of log it is: a count of 0 alone left the user guessing.
TEST_F(CTNMEAReaderTest, ALogWithoutADataLineSaysSoAndNamesTheFile) {
  enum class TKind { Wind, Current, Track, BoatData };
  struct TCase {
    TKind Kind;
    std::string Text;
    const char* Message;
  };
  const char* noLine = "log.csv: the file has no line";
  const char* noDataLine = "log.csv: the file has no data line below its header";
  const std::string wind = "DATE (LOC),TIME (LOC),TWS,TWD,LAT,LON";
  const std::string current =
      "DATE (LOC);TIME (LOC);CURRENT SPEED (KTS);CURRENT DIRECTION (TO);"
      "LATITUDE;LONGITUDE";
  const std::string track = "DATETIME,LAT,LON";
  const std::string boat = "UTC;Lat;Lon;BSP";
  const TCase cases[] = {
      {TKind::Wind, "", noLine},
      {TKind::Wind, " \n\t\n", noLine},
      {TKind::Wind, wind + "\n", noDataLine},
      {TKind::Wind, wind + "\n \n", noDataLine},
      {TKind::Current, "", noLine},
      {TKind::Current, current + "\r", noDataLine},
      {TKind::Track, "", noLine},
      {TKind::Track, track, noDataLine},
      {TKind::BoatData, "", noLine},
      {TKind::BoatData, boat + "\n", noDataLine},
      // Header and records on one line: nothing lies below the header.
      {TKind::BoatData, boat + " 2021-03-04T12:00:05Z;54.5;8.25;6 2021-03-04T12:00:06Z;54.6;8.35;7",
       noDataLine},
      // A header that lacks a column says which, before anything about its lines.
      {TKind::Wind, "DATE (LOC),TIME (LOC),TWS,TWD,LAT\n", "Longitude not found in header"},
  };
  TListInteger fix(CsvKeywordRows, -1);
  fix[0] = 0;
  fix[2] = 1;
  fix[3] = 2;
  fix[4] = 3;
  const std::string folder = rig.Documents.Home.Path().string();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    WriteAll(rig.File("log.csv"), c.Text);
    TListMeasuredWind wind;
    TListMeasured currents;
    int64_t line = 1;
    bool read = true;
    switch (c.Kind) {
      case TKind::Wind:
        read = reader.ParseWindCsv(kAccount, rig.File("log.csv"), line, wind);
        break;
      case TKind::Current:
        read = reader.ParseCurrentCsv(kAccount, rig.File("log.csv"), currents);
        break;
      case TKind::Track:
        read = reader.ParseTrackCsv(folder, "log.csv");
        break;
      case TKind::BoatData:
        read = reader.ParseBoatDataCsv(folder, "log.csv", fix, {});
        break;
    }
    EXPECT_FALSE(read);
    EXPECT_TRUE(wind.empty() && currents.empty() && reader.ListNMEAData.empty());
    EXPECT_EQ(reader.GetNMEAMessage(), c.Message);
    EXPECT_EQ(reader.ReadNote(), c.Message);
  }
}

// A log that gives its wind more often than its time and place (two MWD a cycle, before or after
// the ZDA): every cycle still gives its record, and no line of it is taken for a damaged one.
TEST_F(CTNMEAReaderTest, WindGivenTwiceACycleStillGivesEveryRecord) {
  const auto sentence = [](int k, char which) {
    const std::string time = "1200" + std::to_string(10 + k) + ".00";
    if (which == 'Z') return Sentence("GPZDA," + time + ",04,03,2021,00,00");
    if (which == 'M') return Sentence("WIMWD,27" + std::to_string(k) + ".0,T,268.0,M,12.5,N,6.4,M");
    return Sentence("GPGLL,5430.000,N,00815.000,W," + time + ",A,A");
  };
  const char* const layouts[] = {"ZMGM", "MZMG", "MMZG", "ZGMM", "MZGM"};
  for (const char* layout : layouts) {
    SCOPED_TRACE(layout);
    std::vector<std::string> log;
    for (int k = 0; k < 4; ++k) {
      for (const char* which = layout; *which != '\0'; ++which) log.push_back(sentence(k, *which));
    }
    const TWindRun run = ReadNMEA(log);
    EXPECT_EQ(run.Wind.size(), 4u);
    EXPECT_EQ(reader.SkippedLinesNote(), "");
  }
}

// A log beginning inside a cycle (ZDA, GLL, MWD without its first ZDA), before its first record
// shows where it gives its wind: a wind given after a ZDA whose cycle never completed, or before
// a ZDA behind a position left over from the cycle before, may be that cycle's or the next one's,
// and makes no record of the next. Every record keeps its own second's wind, also where only
// every third cycle gives its position.
TEST_F(CTNMEAReaderTest, ALogBeginningInsideACycleTakesNoWindOfAnotherCycle) {
  for (const int positionEvery : {1, 3}) {
    SCOPED_TRACE("a position every " + std::to_string(positionEvery) + " cycles");
    std::vector<std::string> log;
    for (int k = 0; k < 7; ++k) {
      const std::string time = "1200" + std::to_string(10 + k) + ".00";
      if (k > 0) log.push_back(Sentence("GPZDA," + time + ",04,03,2021,00,00"));
      if (k % positionEvery == 0) {
        log.push_back(
            Sentence("GPGLL,54" + std::to_string(10 + k) + ".000,N,00815.000,W," + time + ",A,A"));
      }
      log.push_back(Sentence("WIMWD," + std::to_string(200 + k) + ".0,T,268.0,M,12.5,N,6.4,M"));
    }
    const TWindRun run = ReadNMEA(log);
    ASSERT_EQ(run.Wind.size(), static_cast<size_t>(6 / positionEvery));
    for (size_t i = 0; i < run.Wind.size(); ++i) {
      const int k = positionEvery * static_cast<int>(i + 1);
      EXPECT_NEAR(run.Wind[i].DateTime, At(12, 0, 10 + k), kOneSecond / 10);
      EXPECT_FLOAT_EQ(run.Wind[i].Position.Lat, 54 * 60 + 10 + k);
      EXPECT_FLOAT_EQ(run.Wind[i].Dir, 200 + k);
    }
  }
}

// A growing log giving its wind before its ZDA, read on from where the last read ended, inside a
// cycle: the log's first read showed where it gives its wind, and every record of the later read
// keeps its own second's wind, the cycle cut by the read too.
TEST_F(CTNMEAReaderTest, AGrowingLogReadOnInsideACycleKeepsEachRecordItsOwnWind) {
  std::vector<std::string> log;
  for (int k = 0; k < 12; ++k) {
    const std::string time = "1200" + std::to_string(10 + k) + ".00";
    log.push_back(Sentence("WIMWD," + std::to_string(200 + k) + ".0,T,268.0,M,12.5,N,6.4,M"));
    log.push_back(Sentence("GPZDA," + time + ",04,03,2021,00,00"));
    log.push_back(
        Sentence("GPGLL,54" + std::to_string(10 + k) + ".000,N,00815.000,W," + time + ",A,A"));
  }
  const std::string file = rig.File("hot.nmea");
  const auto readOn = [&](size_t lines, int64_t& line) {
    WriteAll(file, Lines({log.begin(), log.begin() + static_cast<std::ptrdiff_t>(lines)}));
    TListMeasuredWind wind;
    reader.ParseWindNMEA(kAccount, file, line, wind);
    return wind;
  };
  int64_t line = 0;
  EXPECT_EQ(readOn(3 * 5 + 1, line).size(), 5u);  // cycles 0-4 and the MWD of cycle 5
  const TListMeasuredWind grown = readOn(log.size(), line);
  ASSERT_EQ(grown.size(), 7u);
  for (const TMeasuredWind& wind : grown) {
    const int k = static_cast<int>(std::lround((wind.DateTime - At(12, 0, 10)) / kOneSecond));
    EXPECT_FLOAT_EQ(wind.Position.Lat, 54 * 60 + 10 + k) << "record of second " << 10 + k;
    EXPECT_FLOAT_EQ(wind.Dir, 200 + k) << "record of second " << 10 + k;
  }
}

// A cycle that never completes (its wind empty or missing, its position or its ZDA missing)
// leaves its values pending: the next cycle must not make a record of them, nor every later cycle
// one of the values of the cycle before or after it, in whichever order the log gives its
// sentences (the MWD has no time of its own). Each record keeps its own cycle's position and
// wind, and an empty sentence is named. So too in a log giving its wind every third second.
TEST_F(CTNMEAReaderTest, ACycleWithoutWindOrPositionLeavesTheOthersTheirOwnValues) {
  const std::string_view orders[] = {"ZMG", "ZGM", "GZM", "GMZ", "MZG", "MGZ"};
  // The sentence cycle 1 lacks, 'S' for an MWD with an empty speed, or '3' for a log whose
  // wind comes every third cycle only; two letters, those cycles 1 and 2 lack.
  const std::string_view missing[] = {"M", "S", "G", "Z", "3", "MZ", "ZM", "GZ", "ZG", "MG", "GM"};
  const auto cycle = [](int k, bool emptySpeed, std::string_view order) {
    const std::string time = "1200" + std::to_string(10 + k) + ".00";
    std::vector<std::string> lines;
    for (const char which : order) {
      if (which == 'Z') lines.push_back(Sentence("GPZDA," + time + ",04,03,2021,00,00"));
      if (which == 'M') {
        lines.push_back(Sentence("WIMWD," + std::to_string(200 + k) + ".0,T,268.0,M," +
                                 (emptySpeed ? "" : "12.5") + ",N,6.4,M"));
      }
      if (which == 'G') {
        lines.push_back(
            Sentence("GPGLL,54" + std::to_string(10 + k) + ".000,N,00815.000,W," + time + ",A,A"));
      }
    }
    return lines;
  };
  constexpr int kCycles = 8;
  for (const std::string_view order : orders) {
    for (const std::string_view lacks : missing) {
      SCOPED_TRACE(std::string(order) + " without " + std::string(lacks));
      // The sentence cycle k lacks, or none.
      const auto goneIn = [&](int k) -> char {
        if (lacks == "3") return k % 3 != 0 ? 'M' : '\0';
        if (lacks == "S" || k < 1 || k > static_cast<int>(lacks.size())) return '\0';
        return lacks[static_cast<size_t>(k - 1)];
      };
      std::vector<std::string> log;
      size_t records = 0;
      for (int k = 0; k < kCycles; ++k) {
        std::string sentences(order);
        const char gone = goneIn(k);
        if (gone != '\0') sentences.erase(sentences.find(gone), 1);
        const bool emptySpeed = k == 1 && lacks == "S";
        if (gone == '\0' && !emptySpeed) ++records;
        for (const std::string& line : cycle(k, emptySpeed, sentences)) log.push_back(line);
      }
      const TWindRun run = ReadNMEA(log);
      EXPECT_EQ(run.Wind.size(), records);
      for (const TMeasuredWind& wind : run.Wind) {
        const int k = static_cast<int>(std::lround((wind.DateTime - At(12, 0, 10)) / kOneSecond));
        EXPECT_FLOAT_EQ(wind.Position.Lat, 54 * 60 + 10 + k) << "record of second " << 10 + k;
        EXPECT_FLOAT_EQ(wind.Dir, 200 + k) << "record of second " << 10 + k;
      }
      EXPECT_EQ(reader.SkippedLinesNote(),
                lacks != "S" ? ""
                             : "1 line skipped: 1 with a speed or direction missing (line " +
                                   std::to_string(4 + order.find('M')) + ")");
    }
  }
}
