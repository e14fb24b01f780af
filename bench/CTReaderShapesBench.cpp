// Readers of outside bytes on the shapes that once cost them more than their size: each shape
// beside the plain file of about the same size, in the same run, so that the pair's ratio says
// whether the shape still costs more than the plain read.
//
// - A track log in which every line is a boat of its own, beside one boat's log of as many lines:
//   the boats were listed and their samples gathered by a pass over every sample per boat.
// - A track log of many boats of one race window imported again, beside one boat's log of as many
//   lines imported again: each boat was sought among the stored tracks of its day and times by
//   reading their point files one after another, every boat's file for every boat; and with each
//   boat on a day of its own, the days shown were searched for each boat's day and written out
//   anew after each boat.
// - A measured-current file whose records alternate with lines that are none, beside a file of
//   records alone: each line was removed on its own, moving every line behind it.
// - A long section of a data file deleted and rewritten, beside a short one in a file of the same
//   length: the section's lines were removed one at a time from the front.
// - Current buoy files (the drogue's blocks, the rivulet's lines) of empty lines, and a drogue
//   block whose data line is all commas, beside files of measurements of the same size: every
//   line, and every item of that data line, took a string of its own.
// - A wind log and a laid-out current file whose data line is all separators, and a wind log whose
//   header is, beside files of measurements of the same size: the line was split into millions of
//   items, of which a few are read.
// - A polar table followed by millions of empty lines, beside the table's rows repeated to the same
//   size (refused at the first row given again, once the file's lines are read): each empty line
//   took a string of its own.
// - A settings section, a course set and a laid-out current file of empty lines or of lines of one
//   character, beside files of values of the same size: every line took a string of its own, and
//   the section's body a second one.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "bench/BenchFolder.h"
#include "data/CTDataFactory.h"
#include "data/CTDataFile.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "core/CTConstants.h"
#include "data/CTInterfaceMeasured.h"
#include "measurements/CTDrogueReader.h"
#include "measurements/CTImportCurrentReader.h"
#include "exchange/CTThreadImportTracksCsv.h"
#include "measurements/CTNMEAReader.h"
#include "measurements/CTTrackReader.h"
#include "measurements/CTRivuletReader.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"
#include "platform/rtl/IOUtils.h"
#include "data/CTListPolars.h"
#include "routing/CTPackageFactory.h"
#include "routing/CTPolarsReader.h"
#include "routing/CTRoutingFactory.h"

namespace fs = std::filesystem;

namespace {

constexpr int kTrackLines = 50'000;
constexpr int kDataLines = 100'000;
constexpr std::size_t kBuoyBytes = 8 << 20;
constexpr std::size_t kLinesBytes = 16 << 20;

TBenchFolder& Folder() {
  static TBenchFolder folder("gybeline-shapes-bench");
  return folder;
}

// A track log of kTrackLines samples a second apart; boats(i) is the boat of sample i.
template <class TBoat>
std::string TrackLog(const char* name, TBoat boats) {
  std::string text = "Boat No,DateTime,Lat,Lon\n";
  for (int i = 0; i < kTrackLines; ++i) {
    char line[96];
    std::snprintf(line, sizeof line, "%d,2021-03-04T%02d:%02d:%02d.0Z,54.%04d,8.%04d\n", boats(i),
                  10 + i / 3600 % 12, i / 60 % 60, i % 60, i % 10000, i % 7000);
    text += line;
  }
  SaveBytes((Folder().Path / name).string(), text);
  return name;
}

void ReadTracks(benchmark::State& state, const std::string& name) {
  TToolFactory toolFactory(nullptr, nullptr);
  std::size_t points = 0;
  for (auto _ : state) {
    TNMEAReader reader(nullptr, toolFactory);
    reader.ParseTrackCsv(Folder().Path.string(), name);
    TListInteger boats;
    reader.ParseTrackListBoat(boats);
    points = 0;
    for (const int32_t boat : boats) {
      TTrack track;
      reader.ParseTrackBoat(boat, track);
      points += track.ListPoints.size();
    }
  }
  state.counters["points"] = static_cast<double>(points);
}

void TrackLogOneBoat(benchmark::State& state) {
  static const std::string name = TrackLog("one.csv", [](int) { return 7; });
  ReadTracks(state, name);
}
BENCHMARK(TrackLogOneBoat)->Unit(benchmark::kMillisecond);

void TrackLogBoatPerLine(benchmark::State& state) {
  static const std::string name = TrackLog("many.csv", [](int i) { return i; });
  ReadTracks(state, name);
}
BENCHMARK(TrackLogBoatPerLine)->Unit(benchmark::kMillisecond);

// A track log of kTrackLines samples of boats sailing side by side: line i is boat i % boats, a
// second after the fleet's previous line, each boat on a lane of its own; with ownDays, each boat
// on a day of its own, else all on one. Boat numbers have five digits and dates one length, so
// that the file's size does not depend on the fleet's.
std::string FleetLog(int boats, bool ownDays) {
  constexpr int kFirstBoat = 10'000;
  constexpr int kDaysOfMonth = 28, kMonths = 12, kFirstYear = 1990;
  std::string text = "Boat No,DateTime,Lat,Lon\n";
  for (int i = 0; i < kTrackLines; ++i) {
    const int boat = i % boats, second = i / boats, day = ownDays ? boat : 0;
    char line[96];
    std::snprintf(line, sizeof line, "%d,%04d-%02d-%02dT%02d:%02d:%02d.0Z,54.%05d,8.%04d\n",
                  kFirstBoat + boat, kFirstYear + day / (kDaysOfMonth * kMonths),
                  1 + day / kDaysOfMonth % kMonths, 1 + day % kDaysOfMonth, 10 + second / 3600,
                  second / 60 % 60, second % 60, boat, second % 10000);
    text += line;
  }
  return text;
}

// Imports the log once untimed, so that every boat's track is stored, then again as often as the
// bench asks: each run finds every boat's stored track and writes it anew.
void ImportTracksAgain(benchmark::State& state, int boats, bool ownDays) {
  Folder();
  TToolFactory tools(nullptr, nullptr);
  const std::string name = "fleet.csv";
  SaveBytes(tools.FileTools->GetRootPath(ImportFolder::Tracks) + name, FleetLog(boats, ownDays));
  // The other shape's stored tracks would be sought too.
  const fs::path stored = tools.FileTools->GetRootPath(TrackFolder);
  fs::remove_all(stored);
  fs::create_directories(stored);
  tools.FormTools->UnlockUI();
  TDataFactory data(0);
  data.UIControls.assign(200, nullptr);
  TPackageFactory packages(tools, data);
  TRoutingFactory routing(tools, packages, data);
  TTMSFMXGrid grid;
  grid.SetColumnCount(2);
  grid.SetRowCount(4);
  TEdit fileName, message;
  fileName.SetText(name);
  TButton preView, import, close;
  TProgressBar bar;
  TControlRegistry controls = {&fileName, &preView, &import, &close, &bar, &grid, &message};
  const auto importOnce = [&] {
    TThreadImportTracksCsv job(&controls, false, tools, packages, data, routing);
    // Run on this thread, the job's own work without its start and end handler.
    job.RunImport();
  };
  importOnce();
  for (auto _ : state) importOnce();
  state.counters["tracks"] =
      static_cast<double>(tools.FileTools->GetListFile(TrackFolder, TrackDataExt).size());
}

void TrackLogOneBoatImportedAgain(benchmark::State& state) { ImportTracksAgain(state, 1, false); }
BENCHMARK(TrackLogOneBoatImportedAgain)->Unit(benchmark::kMillisecond)->Iterations(1);

void TrackLogFleetImportedAgain(benchmark::State& state) {
  ImportTracksAgain(state, static_cast<int>(state.range(0)), false);
}
BENCHMARK(TrackLogFleetImportedAgain)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Arg(1'000)
    ->Arg(10'000);

void TrackLogFleetOfOwnDaysImportedAgain(benchmark::State& state) {
  ImportTracksAgain(state, static_cast<int>(state.range(0)), true);
}
BENCHMARK(TrackLogFleetOfOwnDaysImportedAgain)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Arg(1'000)
    ->Arg(10'000);

// A 69-character measured-current record, unique per number.
std::string Record(int number) {
  char text[80];
  std::snprintf(text, sizeof text,
                "2019%02d%02d%02d%02d%02d%10d%10d   60125 901 10 15 20 3001234567890",
                1 + number % 12, 1 + number % 28, number % 24, (number / 24) % 60,
                (number / 1440) % 60, 600000 + number, -30000 - number);
  return text;
}

// kDataLines lines; every second one is no record when mixed.
std::string MeasuredFile(bool mixed) {
  std::string text;
  for (int i = 0; i < kDataLines; ++i) {
    text += mixed && i % 2 == 1 ? std::string(69, '-') : Record(i);
    text += '\n';
  }
  return text;
}

// Writes text anew as file name before each run (untimed), then change(dataFile, path) changes it.
template <class TChange>
void ChangeFreshFile(benchmark::State& state, const char* name, const std::string& text,
                     TChange change) {
  const std::string file = (Folder().Path / name).string();
  TDataFile dataFile;
  for (auto _ : state) {
    state.PauseTiming();
    SaveBytes(file, text);
    state.ResumeTiming();
    change(dataFile, file);
  }
}

void ValidateMeasured(benchmark::State& state, bool mixed) {
  ChangeFreshFile(
      state, "current.msr", MeasuredFile(mixed),
      [](TDataFile& dataFile, const std::string& file) { dataFile.ValidateMeasuredData(file); });
}

void MeasuredRecordsOnly(benchmark::State& state) { ValidateMeasured(state, false); }
BENCHMARK(MeasuredRecordsOnly)->Unit(benchmark::kMillisecond);

void MeasuredRecordsAmongOtherLines(benchmark::State& state) { ValidateMeasured(state, true); }
BENCHMARK(MeasuredRecordsAmongOtherLines)->Unit(benchmark::kMillisecond);

// A data file of kDataLines lines: section "[A]" of sectionLines lines, then "[B]" with the rest.
std::string SectionedFile(int sectionLines) {
  std::string text = "[A]\n";
  for (int i = 0; i < sectionLines; ++i) text += std::to_string(i) + "\n";
  text += "[B]\n";
  for (int i = sectionLines; i < kDataLines; ++i) text += std::to_string(i) + "\n";
  return text;
}

void DeleteAndRewrite(benchmark::State& state, int sectionLines) {
  ChangeFreshFile(state, "sections.txt", SectionedFile(sectionLines),
                  [](TDataFile& dataFile, const std::string& file) {
                    dataFile.Read(file);
                    dataFile.WriteSection("A");
                    dataFile.WriteString("0");
                    dataFile.Write(file);
                    dataFile.DeleteSection(file, "A");
                  });
}

void ShortSection(benchmark::State& state) { DeleteAndRewrite(state, 1); }
BENCHMARK(ShortSection)->Unit(benchmark::kMillisecond);

void LongSection(benchmark::State& state) { DeleteAndRewrite(state, kDataLines / 2); }
BENCHMARK(LongSection)->Unit(benchmark::kMillisecond);

// text repeated up to bytes, behind head.
std::string Filled(const std::string& head, const std::string& text,
                   std::size_t bytes = kBuoyBytes) {
  std::string file = head;
  while (file.size() < bytes) file += text;
  return file;
}

// Saves text as file name, then reads it with read(tools, path) as often as the bench asks;
// read gives the records it read, which the bench reports.
template <class TRead>
void ReadRecords(benchmark::State& state, const char* name, const std::string& text, TRead read) {
  const std::string file = (Folder().Path / name).string();
  SaveBytes(file, text);
  TToolFactory toolFactory(nullptr, nullptr);
  std::size_t records = 0;
  for (auto _ : state) records = read(toolFactory, file);
  state.counters["records"] = static_cast<double>(records);
}

template <class TReader>
void ReadBuoy(benchmark::State& state, const char* name, const std::string& text) {
  ReadRecords(state, name, text, [](TToolFactory& tools, const std::string& file) {
    TReader reader(tools);
    TListMeasured list;
    reader.LoadCurrentFile(file, list);
    return list.size();
  });
}

const char* const kDrogueBlock =
    "POS, 1, 54, 12.345, N, 008, 05.250, W\nstart_date,end_time,SPD (kt),HDG\n"
    "2021-03-04,12:00:05,1.5,90\n";
const char* const kRivuletLine =
    "04.03.2021\t12:00:05\t10\t30.0\t5412.3456N\t00805.2500E\t1\t2\t3\t4\t5\t6\t7\t120005\n";

void DrogueMeasurements(benchmark::State& state) {
  ReadBuoy<TDrogueReader>(state, "plain.WCT", Filled("", kDrogueBlock));
}
BENCHMARK(DrogueMeasurements)->Unit(benchmark::kMillisecond);

void DrogueEmptyLines(benchmark::State& state) {
  ReadBuoy<TDrogueReader>(state, "empty.WCT", Filled(kDrogueBlock, "\r"));
}
BENCHMARK(DrogueEmptyLines)->Unit(benchmark::kMillisecond);

void DrogueDataLineOfCommas(benchmark::State& state) {
  ReadBuoy<TDrogueReader>(
      state, "commas.WCT",
      Filled("POS, 1, 54, 12.345, N, 008, 05.250, W\nstart_date,end_time,SPD (kt),HDG\n", ","));
}
BENCHMARK(DrogueDataLineOfCommas)->Unit(benchmark::kMillisecond);

void RivuletMeasurements(benchmark::State& state) {
  ReadBuoy<TRivuletReader>(state, "plain.txt", Filled("", kRivuletLine));
}
BENCHMARK(RivuletMeasurements)->Unit(benchmark::kMillisecond);

void RivuletEmptyLines(benchmark::State& state) {
  ReadBuoy<TRivuletReader>(state, "empty.txt", Filled(kRivuletLine, "\n"));
}
BENCHMARK(RivuletEmptyLines)->Unit(benchmark::kMillisecond);

void ReadWindLog(benchmark::State& state, const char* name, const std::string& text) {
  ReadRecords(state, name, text, [](TToolFactory& tools, const std::string& file) {
    TNMEAReader reader(nullptr, tools);
    TListMeasuredWind wind;
    int64_t line = 1;
    reader.ParseWindCsv("12345678901", file, line, wind);
    return wind.size();
  });
}

const char* const kWindHeader = "Date (LOC);Time (LOC);TWS;TWD;LAT;LON\n";

void WindLogMeasurements(benchmark::State& state) {
  ReadWindLog(state, "wind.csv", Filled(kWindHeader, "04.03.2021;12:00:05;12,5;270;54,5;-8,25\n"));
}
BENCHMARK(WindLogMeasurements)->Unit(benchmark::kMillisecond);

void WindLogLineOfSeparators(benchmark::State& state) {
  ReadWindLog(state, "separators.csv", Filled(kWindHeader, ";"));
}
BENCHMARK(WindLogLineOfSeparators)->Unit(benchmark::kMillisecond);

void WindLogHeaderOfSeparators(benchmark::State& state) {
  std::string header = kWindHeader;
  header.insert(header.size() - 1, kBuoyBytes, ';');
  ReadWindLog(state, "header.csv", header + "04.03.2021;12:00:05;12,5;270;54,5;-8,25\n");
}
BENCHMARK(WindLogHeaderOfSeparators)->Unit(benchmark::kMillisecond);

void ReadLaidOutCurrent(benchmark::State& state, const char* name, const std::string& text) {
  TInterfaceMeasured layout;
  layout.MeasuredCurrentDataOrder = {1, 0, 0, 1, 2, 3, 4, 5, 6, 7};
  layout.MeasuredCurrentDataFormat = {0, 0, 0, 1, 1, 1, 0, 0, 2, 2};
  ReadRecords(state, name, text, [&layout](TToolFactory& tools, const std::string& file) {
    TImportCurrentReader reader(tools);
    TListMeasured list;
    reader.LoadImportCurrentFile(nullptr, "12345678901", file, list, layout);
    return list.size();
  });
}

void LaidOutCurrentMeasurements(benchmark::State& state) {
  ReadLaidOutCurrent(
      state, "current.txt",
      Filled("", "04.03.2021,12:00:05,54:12.345N,008:05.250W,1.5,90,10 to 15,30..50\n"));
}
BENCHMARK(LaidOutCurrentMeasurements)->Unit(benchmark::kMillisecond);

void LaidOutCurrentLineOfSeparators(benchmark::State& state) {
  ReadLaidOutCurrent(state, "separators.txt", Filled("", ","));
}
BENCHMARK(LaidOutCurrentLineOfSeparators)->Unit(benchmark::kMillisecond);

void LaidOutCurrentValueLines(benchmark::State& state) {
  ReadLaidOutCurrent(
      state, "values.txt",
      Filled("", "04.03.2021,12:00:05,54:12.345N,008:05.250W,1.5,90,10 to 15,30..50\n",
             kLinesBytes));
}
BENCHMARK(LaidOutCurrentValueLines)->Unit(benchmark::kMillisecond);

void LaidOutCurrentEmptyLines(benchmark::State& state) {
  ReadLaidOutCurrent(state, "empty.txt", Filled("", "\n", kLinesBytes));
}
BENCHMARK(LaidOutCurrentEmptyLines)->Unit(benchmark::kMillisecond);

void LaidOutCurrentTinyLines(benchmark::State& state) {
  ReadLaidOutCurrent(state, "tiny.txt", Filled("", "a\n", kLinesBytes));
}
BENCHMARK(LaidOutCurrentTinyLines)->Unit(benchmark::kMillisecond);

// The settings loaders' read: one section found, its first values read; the bench reports the
// section's lines.
void ReadSettingsSection(benchmark::State& state, const char* name, const std::string& body) {
  constexpr int kFields = 40;
  ReadRecords(state, name, Filled("[COMMON]\n", body, kLinesBytes),
              [](TToolFactory&, const std::string& file) {
                TDataFile dataFile;
                dataFile.ReadSection(file, "COMMON");
                for (int i = 0; i < kFields; ++i) dataFile.ReadSectionString("");
                return static_cast<std::size_t>(dataFile.ListSection.Count());
              });
}

void SettingsSectionValues(benchmark::State& state) {
  ReadSettingsSection(state, "values.ini", "600500000\n");
}
BENCHMARK(SettingsSectionValues)->Unit(benchmark::kMillisecond);

void SettingsSectionEmptyLines(benchmark::State& state) {
  ReadSettingsSection(state, "empty.ini", "\n");
}
BENCHMARK(SettingsSectionEmptyLines)->Unit(benchmark::kMillisecond);

void SettingsSectionTinyLines(benchmark::State& state) {
  ReadSettingsSection(state, "tiny.ini", "a\n");
}
BENCHMARK(SettingsSectionTinyLines)->Unit(benchmark::kMillisecond);

// The course set and wind pattern loaders' read: every section in one pass, its first three lines
// read; the bench reports the sections.
void ReadEverySection(benchmark::State& state, const char* name, const std::string& text) {
  ReadRecords(state, name, text, [](TToolFactory&, const std::string& file) {
    TDataFile dataFile;
    const std::optional<int32_t> sections =
        dataFile.ReadEachSection(file, [&dataFile](int32_t, const std::string&) {
          for (int i = 0; i < 3; ++i) dataFile.ReadSectionString("");
        });
    return static_cast<std::size_t>(sections.value_or(0));
  });
}

void CourseSetValues(benchmark::State& state) {
  ReadEverySection(state, "values.crs", Filled("[Course]\n", "600500000\n", kLinesBytes));
}
BENCHMARK(CourseSetValues)->Unit(benchmark::kMillisecond);

void CourseSetEmptyLines(benchmark::State& state) {
  ReadEverySection(state, "empty.crs", Filled("[Course]\n", "\n", kLinesBytes));
}
BENCHMARK(CourseSetEmptyLines)->Unit(benchmark::kMillisecond);

void CourseSetTinyLines(benchmark::State& state) {
  ReadEverySection(state, "tiny.crs", Filled("[Course]\n", "a\n", kLinesBytes));
}
BENCHMARK(CourseSetTinyLines)->Unit(benchmark::kMillisecond);

const char* const kPolarTable =
    "Wind Velocity 6 kts 8 kts 10 kts 12 kts 14 kts 16 kts 20 kts\n"
    "Beat Angles 44.0\xc2\xb0 42.5\xc2\xb0 41.0\xc2\xb0 40.0\xc2\xb0 39.5\xc2\xb0 39.0\xc2\xb0 39.0\xc2\xb0\n"
    "Beat 4.8 5.6 6.1 6.4 6.5 6.6 6.7\n"
    "Tack Time 8.0 7.0 6.0 6.0 5.5 5.0 5.0\n"
    "52\xc2\xb0 5.6 6.5 7.0 7.2 7.3 7.4 7.5\n"
    "60\xc2\xb0 5.9 6.8 7.2 7.4 7.5 7.6 7.7\n"
    "75\xc2\xb0 6.1 7.0 7.5 7.7 7.9 8.0 8.1\n"
    "90\xc2\xb0 6.0 7.0 7.6 7.9 8.1 8.3 8.5\n"
    "110\xc2\xb0 5.8 6.8 7.5 7.9 8.2 8.4 8.8\n"
    "120\xc2\xb0 5.4 6.5 7.3 7.8 8.1 8.4 8.9\n"
    "135\xc2\xb0 4.7 5.8 6.7 7.3 7.7 8.1 8.7\n"
    "150\xc2\xb0 4.0 5.0 5.9 6.6 7.1 7.5 8.2\n"
    "Run 3.6 4.6 5.5 6.2 6.8 7.2 7.9\n"
    "Gybe Angles 142.0\xc2\xb0 145.0\xc2\xb0 150.0\xc2\xb0 155.0\xc2\xb0 165.0\xc2\xb0 170.0\xc2\xb0 178.0\xc2\xb0\n";

void ReadPolar(benchmark::State& state, const char* name, const std::string& text) {
  const std::string file = (Folder().Path / name).string();
  SaveBytes(file, text);
  TToolFactory toolFactory(nullptr, nullptr);
  TPolarsReader reader(&toolFactory);
  std::optional<std::string> refusal;
  for (auto _ : state) {
    TPolars polars;
    polars.AFormat = PolarFormatORC;
    refusal = reader.LoadPolars(file, polars);
  }
  state.SetLabel(refusal.value_or("read"));
}

void PolarRowsRepeated(benchmark::State& state) {
  const std::string table = kPolarTable;
  ReadPolar(state, "rows.ORC", Filled(table, table.substr(table.find('\n') + 1)));
}
BENCHMARK(PolarRowsRepeated)->Unit(benchmark::kMillisecond);

void PolarEmptyLines(benchmark::State& state) {
  ReadPolar(state, "empty.ORC", Filled(kPolarTable, "\r"));
}
BENCHMARK(PolarEmptyLines)->Unit(benchmark::kMillisecond);

}  // namespace
