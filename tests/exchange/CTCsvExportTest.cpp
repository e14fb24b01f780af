// The CSV export of measured current and wind: the writer's lines byte for byte against
// hand-written files, under a decimal comma too, read back by python3's csv module; the export
// flow's messages, file names and what it leaves behind when a name or a write fails.
#include "exchange/CTCsvExport.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/CTFileTools.h"
#include "tests/data/CTTestDocuments.h"
#include "data/CTToolFactory.h"
#include "measurements/CTDataReader.h"
#include "measurements/CTPackageMeasurement.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "tests/support/FormatSettingsGuard.h"
#include "tests/support/TestSupport.h"

namespace {

// Noon of 15 March 2023 is day 45000.5; 13:00 on 15 January 2023 is day 44941 + 13/24.
const TDateTime kCsvNoonMarch = EncodeDate(2023, 3, 15) + EncodeTime(12, 0, 0, 0);
const TDateTime kCsvWinterOneLocal = EncodeDate(2023, 1, 15) + EncodeTime(13, 0, 0, 0);
constexpr uint32_t kCsvOutsideRegions = 255;

TMeasured CsvCurrent(TDateTime dateTime, float lat, float lon, float speed, float dir) {
  TMeasured measured;
  measured.IsUTC = true;
  measured.Owner = "12345678901";
  measured.DateTime = dateTime;
  measured.Position = {lon, lat};
  measured.Speed = speed;
  measured.Dir = dir;
  return measured;
}

TMeasuredWind CsvWind(uint32_t region, TDateTime dateTime, float lat, float lon, float speed,
                      float dir) {
  TMeasuredWind measured;
  measured.Region = region;
  measured.Owner = 12345678901ULL;
  measured.DateTime = dateTime;
  measured.Position = {lon, lat};
  measured.Speed = speed;
  measured.Dir = dir;
  return measured;
}

// 54 degrees 30 minutes north, 10 degrees 5.25 minutes west; 1.25 knots towards 359.6 degrees.
const TListMeasured kCsvCurrents = {
    CsvCurrent(kCsvNoonMarch, 3270.0f, -605.25f, 1.25f, 359.6f),
    CsvCurrent(kCsvNoonMarch + 0.25, -1234.5f, 30.125f, 0.5f, 12.4f)};
const char* const kCsvCurrentGolden =
    "UTC,Lat,Lon,Kts,Deg true\n"
    "45000.500000,3270.000000,-605.250000,1.25,360\n"
    "45000.750000,-1234.500000,30.125000,0.50,12\n";

// Region 0 lies in time-zone 1 (one hour east of GMT, no summer time in January).
const TListRegions kCsvRegions = {
    TRegions{0, 0, "Belt", {600.0f, 3240.0f}, {660.0f, 3300.0f}, 1, 0.0f}};
const TListMeasuredWind kCsvWinds = {
    CsvWind(0, kCsvWinterOneLocal, 3270.0f, 630.5f, 12.3f, 245.4f),
    CsvWind(kCsvOutsideRegions, kCsvWinterOneLocal, 3270.0f, -605.25f, 7.0f, 90.0f)};
const char* const kCsvWindGolden =
    "UTC,Lat,Lon,TWS,TWD\n"
    "44941.500000,3270.000000,630.500000,12.3,245\n"
    "44941.541667,3270.000000,-605.250000,7.0,90\n";

struct TCsvExportRig {
  datatest::TTestDocuments Documents;
  TToolFactory Tools{nullptr, nullptr};
  TCsvExport Export{Tools};

  std::string Path(const std::string& folder, const std::string& name) const {
    return Tools.FileTools->GetFileName(folder, name);
  }
  void WriteCurrentFile(const std::string& name, const TListMeasured& list) const {
    std::string text;
    for (const TMeasured& measured : list)
      text += Tools.FileTools->PackCurrentData(measured) + "\n";
    testsupport::WriteAll(Path(TPackageMeasurement::CurrentFolder, name), text);
  }
  void WriteWindFile(const std::string& name, const TListMeasuredWind& list) {
    TListCardinal checkSums;
    for (const TMeasuredWind& record : list) checkSums.push_back(TDataReader::GetCheckSum(record));
    TDataReader(Tools).SaveListMeasuredWind(Path(TPackageMeasurement::WindFolder, name), list,
                                            checkSums);
  }
  std::string Exported(const std::string& name) const {
    return testsupport::ReadAll(Path(ExportFolder, name));
  }
};

// ---- The writer -----------------------------------------------------------------------------

TEST(CsvWriter, WritesTheLinesByteForByteWhateverTheDecimalSeparator) {
  for (const char separator : {'.', ','}) {
    SCOPED_TRACE(separator);
    testsupport::TFormatSettingsGuard guard;
    FormatSettings.DecimalSeparator = separator;
    testsupport::TTempDir dir;
    TCsvWriter writer;
    writer.WriteListMeasured(dir.File("c.csv"), kCsvCurrents);
    writer.WriteListMeasuredWind(dir.File("w.csv"), kCsvRegions, kCsvWinds);
    EXPECT_EQ(testsupport::ReadAll(dir.File("c.csv")), kCsvCurrentGolden);
    EXPECT_EQ(testsupport::ReadAll(dir.File("w.csv")), kCsvWindGolden);
  }
}

TEST(CsvWriter, AnEmptyListGivesTheHeaderLineOnly) {
  testsupport::TTempDir dir;
  TCsvWriter writer;
  writer.WriteListMeasured(dir.File("c.csv"), {});
  writer.WriteListMeasuredWind(dir.File("w.csv"), kCsvRegions, {});
  EXPECT_EQ(testsupport::ReadAll(dir.File("c.csv")), "UTC,Lat,Lon,Kts,Deg true\n");
  EXPECT_EQ(testsupport::ReadAll(dir.File("w.csv")), "UTC,Lat,Lon,TWS,TWD\n");
}

TEST(CsvWriter, TheTimeKeepsItsSecondsInDoublePrecision) {
  // 12:00:07 moves the day number by 7/86400, far below a 32-bit float's step of 1/256 day.
  TCsvWriter writer;
  const TMeasured measured =
      CsvCurrent(kCsvNoonMarch + EncodeTime(0, 0, 7, 0), 0.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(writer.ParseMeasuredCurrent(measured), "45000.500081,0.000000,0.000000,0.00,0");
}

TEST(CsvWriter, Python3CsvReadsTheFieldsBack) {
  testsupport::TTempDir dir;
  TCsvWriter writer;
  writer.WriteListMeasured(dir.File("c.csv"), kCsvCurrents);
  const auto rows = testsupport::RunTool(
      "python3 -c \"import csv,sys; [print('|'.join(r)) for r in csv.reader(open(sys.argv[1], "
      "newline=''), strict=True)]\" " +
      dir.File("c.csv"));
  if (!rows) GTEST_SKIP() << "python3 is not available";
  EXPECT_EQ(*rows,
            "UTC|Lat|Lon|Kts|Deg true\n"
            "45000.500000|3270.000000|-605.250000|1.25|360\n"
            "45000.750000|-1234.500000|30.125000|0.50|12\n");
}

// ---- The export flow ------------------------------------------------------------------------

TEST(CsvExport, ExportsACurrentFileUnderItsOwnNameAndOverwrites) {
  TCsvExportRig rig;
  rig.WriteCurrentFile("A.msr", kCsvCurrents);
  testsupport::WriteAll(rig.Path(ExportFolder, "A_currents.csv"), "old\n");
  EXPECT_EQ(rig.Export.ExportCurrent("A.msr"), ExportMessage::Ready);
  EXPECT_EQ(rig.Exported("A_currents.csv"), kCsvCurrentGolden);
  EXPECT_EQ(rig.Export.ListMeasured.size(), kCsvCurrents.size());
}

TEST(CsvExport, ExportsAWindFileConvertingLocalTimesAndDroppingEmptyRecords) {
  TCsvExportRig rig;
  TListMeasuredWind records = kCsvWinds;
  records.push_back(CsvWind(0, kCsvNoonMarch, 3000.0f, 600.0f, 0.0f, 0.0f));
  rig.WriteWindFile("B.mwd", records);
  EXPECT_EQ(rig.Export.ExportWind("B.mwd", kCsvRegions), ExportMessage::Ready);
  EXPECT_EQ(rig.Exported("B_wind.csv"), kCsvWindGolden);
}

// ... and says that the file held no record, rather than "Export ready" alone: a wind file of
// one record of no wind (speed and direction 0) is such a file.
TEST(CsvExport, AnEmptyMeasurementFileGivesTheHeaderAndSaysSo) {
  TCsvExportRig rig;
  rig.WriteCurrentFile("E.msr", {});
  EXPECT_EQ(rig.Export.ExportCurrent("E.msr"),
            "Export ready: E.msr holds no current record, E_currents.csv holds the header only");
  EXPECT_EQ(rig.Exported("E_currents.csv"), "UTC,Lat,Lon,Kts,Deg true\n");
  rig.WriteWindFile("C.mwd", {CsvWind(0, kCsvNoonMarch, 3000.0f, 600.0f, 0.0f, 0.0f)});
  EXPECT_EQ(rig.Export.ExportWind("C.mwd", kCsvRegions),
            "Export ready: C.mwd holds no wind record, C_wind.csv holds the header only");
  EXPECT_EQ(rig.Exported("C_wind.csv"), "UTC,Lat,Lon,TWS,TWD\n");
}

// A day file's record of another day (a stored 0 reads as 30.12.1899, 1.96 days before the zero
// of GMT in the CSV file) and a file cut inside a record are named, and the record is not
// exported; a file whose name holds no day exports whatever its records' days.
TEST(CsvExport, AWindRecordOfAnotherDayOrACutFileIsNamed) {
  TCsvExportRig rig;
  const TListMeasuredWind records = {
      CsvWind(0, kCsvWinterOneLocal, 3270.0f, 630.5f, 12.3f, 245.4f),
      CsvWind(0, 0.0, 3310.0f, 618.1f, 16.0f, 260.0f),
      CsvWind(kCsvOutsideRegions, kCsvWinterOneLocal, 3270.0f, -605.25f, 7.0f, 90.0f)};
  rig.WriteWindFile("Belt2023Jan1500000000000.mwd", records);
  EXPECT_EQ(rig.Export.ExportWind("Belt2023Jan1500000000000.mwd", kCsvRegions),
            "Export ready; Belt2023Jan1500000000000.mwd: record 2 left out: time 30.12.1899 "
            "00:00:00 is not on 15.01.2023");
  EXPECT_EQ(rig.Exported("Belt2023Jan1500000000000_wind.csv"), kCsvWindGolden);
  EXPECT_EQ(rig.Export.ListMeasuredWind.size(), 2u);

  rig.WriteWindFile("Belt.mwd", records);
  EXPECT_EQ(rig.Export.ExportWind("Belt.mwd", kCsvRegions), ExportMessage::Ready);
  EXPECT_EQ(rig.Export.ListMeasuredWind.size(), 3u);

  const std::string cut = rig.Path(TPackageMeasurement::WindFolder, "Belt2023Jan1400000000000.mwd");
  rig.WriteWindFile("Belt2023Jan1400000000000.mwd", records);
  testsupport::WriteAll(cut, testsupport::ReadAll(cut).substr(0, 30));
  EXPECT_EQ(rig.Export.ExportWind("Belt2023Jan1400000000000.mwd", kCsvRegions),
            "Export ready: Belt2023Jan1400000000000.mwd holds no wind record, "
            "Belt2023Jan1400000000000_wind.csv holds the header only; "
            "Belt2023Jan1400000000000.mwd: damaged: its 30 bytes end inside a record (44 bytes "
            "each); 0 whole records before the cut read");
}

// A line of the current file that is no whole record (cut before its direction) is left out
// and named: exported, its missing fields were 0 kts at 0 N 0 E.
TEST(CsvExport, ACurrentLineCutShortIsLeftOutAndNamed) {
  TCsvExportRig rig;
  const std::string first = rig.Tools.FileTools->PackCurrentData(kCsvCurrents[0]);
  const std::string second = rig.Tools.FileTools->PackCurrentData(kCsvCurrents[1]);
  testsupport::WriteAll(
      rig.Path(TPackageMeasurement::CurrentFolder, "A.msr"),
      first + "\n" + second.substr(0, 24) + "\n" + second + "\n" + second.substr(0, 40) + "\n");
  EXPECT_EQ(rig.Export.ExportCurrent("A.msr"),
            "Export ready; 2 lines skipped: 2 cut short before the record ends (lines 2, 4)");
  EXPECT_EQ(rig.Exported("A_currents.csv"), kCsvCurrentGolden);
}

// A speed "ab", a blank speed and direction and a date "2019ZZ..." each leave their line out,
// named with why: the first two were exported as 0.00 kts, and only the date's line was named.
TEST(CsvExport, ACurrentLineOfAnUnreadableFieldIsLeftOutAndNamedWithWhy) {
  TCsvExportRig rig;
  const std::string first = rig.Tools.FileTools->PackCurrentData(kCsvCurrents[0]);
  const std::string second = rig.Tools.FileTools->PackCurrentData(kCsvCurrents[1]);
  const auto damaged = [&second](size_t start, const std::string& text) {
    return second.substr(0, start) + text + second.substr(start + text.size());
  };
  testsupport::WriteAll(rig.Path(TPackageMeasurement::CurrentFolder, "A.msr"),
                        first + "\n" + damaged(39, " ab") + "\n" + damaged(39, "      ") + "\n" +
                            second + "\n" + damaged(4, "ZZ") + "\n");
  EXPECT_EQ(rig.Export.ExportCurrent("A.msr"),
            "Export ready; 3 lines skipped: 1 with an unreadable date or time (line 5); 1 with an "
            "unreadable number (line 2); 1 with a speed or direction missing (line 3)");
  EXPECT_EQ(rig.Exported("A_currents.csv"), kCsvCurrentGolden);
}

TEST(CsvExport, NamesThatAreNoFileCreateNothing) {
  struct TCase {
    std::string Name;
    std::string Message;
  };
  const TCase cases[] = {{"", ExportMessage::InvalidFileName},
                         {"../A.msr", ExportMessage::InvalidFileName},
                         {"Missing.msr", ExportMessage::FileNotFound}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TCsvExportRig rig;
    EXPECT_EQ(rig.Export.ExportCurrent(c.Name), c.Message);
    EXPECT_EQ(rig.Export.ExportWind(c.Name, kCsvRegions), c.Message);
    EXPECT_TRUE(std::filesystem::is_empty(rig.Tools.FileTools->GetRootPath(ExportFolder)));
    EXPECT_FALSE(FileExists(rig.Path(TPackageMeasurement::CurrentFolder, "Missing.msr")));
    EXPECT_FALSE(FileExists(rig.Path(TPackageMeasurement::WindFolder, "Missing.msr")));
  }
}

TEST(CsvExport, AFailedWriteSaysSoAndLeavesNoFile) {
  TCsvExportRig rig;
  rig.WriteCurrentFile("A.msr", kCsvCurrents);
  rig.WriteWindFile("B.mwd", kCsvWinds);
  datatest::TFailingWrites failing(".csv");
  EXPECT_EQ(rig.Export.ExportCurrent("A.msr"), ExportMessage::Failed);
  EXPECT_EQ(rig.Export.ExportWind("B.mwd", kCsvRegions), ExportMessage::Failed);
  EXPECT_TRUE(std::filesystem::is_empty(rig.Tools.FileTools->GetRootPath(ExportFolder)));
}

}  // namespace
