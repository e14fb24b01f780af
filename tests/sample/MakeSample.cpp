// Writes the sample data root that `make run` starts Gybeline on, from the writers the tests use:
// the fictional chart "Havnholm.map" (CTSampleChart.h) with its tide tables, four ORC polars,
// one per boat, a GRIB wind file of a sea breeze (eccodes' tools, through make_sample_grib.py),
// the coach-boat list with the user's own entry, and the settings that name them, written by the
// program's own settings writers after the chart has been loaded once (so its default course
// stands in the course settings) and the chart zoomed to the course; then loaded as the program
// loads it when it starts, until the load moves no course mark, so that a first start on the
// sample moves none either.
//
// Usage: make_sample OUT_FOLDER   (the repository's sample/ is its output, committed with it)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <numbers>
#include <sstream>
#include <string>

#include "core/CTConstants.h"
#include "core/CTMathTools.h"
#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"
#include "routing/CTPackageFactory.h"
#include "sources/CTPackageMaps.h"
#include "tests/sample/CTSampleChart.h"
#include "tests/sample/CTSampleData.h"
#include "tests/sources/CTSourceFixtures.h"
#include "tests/support/TestSupport.h"

namespace {

// Symbol kinds of the twelve course marks, by role: course centre, starting line (boat, centre,
// pin), finishing line (boat, centre, pin), outer centre, and the four movable marks.
constexpr int32_t kCourseMarkKinds[] = {32, 28, 27, 26, 31, 30, 29, 33, 13, 13, 13, 13};
// The marks start on a ring around the course centre until the layouts place them.
constexpr float kMarkRingArcMin = 0.3f;
// A beat long enough to show its tacks.
constexpr float kCourseLengthM = 2000.0f;
// Routing steps of at least 5 s (">5000 ms"): the four boats are routed in seconds even by a
// debug build, and the routes still show every tack.
constexpr int32_t kRoutingAccuracy = 6;
// A wind field applied from the GRIB file is drawn as barbs every 750 m, the finest grid that
// the file's area allows: rows of them across the course at its zoom.
constexpr int32_t kWindBarbGridM = 750;
// A course laid out again moves no mark after this many loads, or the sample is not made.
constexpr int kMaxCourseLoads = 5;

// The sample chart with twelve course marks at the head of its marks, where the course
// operations look for them; the chart's fixed marks follow.
sourcefixtures::TChartFile SampleChart() {
  sourcefixtures::TChartFile chart = samplechart::Chart();
  TListTextItem marks;
  int32_t number = 0;
  for (int32_t kind : kCourseMarkKinds) {
    const float turn = static_cast<float>(number) * 2.0f * std::numbers::pi_v<float> /
                       static_cast<float>(std::size(kCourseMarkKinds));
    const TMinutes position = {samplechart::kCourseCentre.Lon + kMarkRingArcMin * std::cos(turn),
                               samplechart::kCourseCentre.Lat + kMarkRingArcMin * std::sin(turn)};
    TTextItem mark = sourcefixtures::Label("Course mark " + std::to_string(++number), position,
                                           TTextAlign::Center);
    mark.Bullit = kind;
    mark.ShortCut = "C" + std::to_string(number);
    marks.push_back(mark);
  }
  marks.insert(marks.end(), chart.Marks.begin(), chart.Marks.end());
  chart.Marks = std::move(marks);
  return chart;
}

// How a boat's polar differs from the golden one: its speed factor in the lightest and in the
// strongest wind of the table (linear between), and degrees added to its beat and gybe angles.
struct TBoatPolar {
  float SpeedLight;
  float SpeedStrong;
  float BeatDeg;
  float GybeDeg;
};
constexpr TBoatPolar kBoatPolars[] = {{1.00f, 1.00f, 0.0f, 0.0f},
                                      {1.08f, 1.12f, -3.0f, 3.0f},
                                      {1.18f, 0.95f, 2.0f, -6.0f},
                                      {0.86f, 0.90f, 6.0f, -10.0f}};
constexpr float kMaxGybeDeg = 180.0f;

// A polar table in the golden table's format, its values changed as boat says.
std::string BoatPolarText(const std::string& golden, const TBoatPolar& boat) {
  std::istringstream lines(golden);
  std::string out;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::vector<std::string> tokens;
    for (std::string word; words >> word;) tokens.push_back(word);
    const auto starts = [&](const char* label) { return line.rfind(label, 0) == 0; };
    if (tokens.empty() || starts("Wind Velocity") || starts("Tack Time")) {
      out += line + "\n";
      continue;
    }
    const bool beatAngles = starts("Beat Angles");
    const bool gybeAngles = starts("Gybe Angles");
    const size_t first = beatAngles || gybeAngles ? 2 : 1;
    const size_t columns = tokens.size() - first;
    std::string row = tokens[0];
    for (size_t i = 1; i < tokens.size(); ++i) {
      if (i < first) {
        row += " " + tokens[i];
        continue;
      }
      const float value = std::stof(tokens[i]);
      const float share =
          columns > 1 ? static_cast<float>(i - first) / static_cast<float>(columns - 1) : 0.0f;
      char text[32];
      if (beatAngles || gybeAngles) {
        const float degrees =
            beatAngles ? value + boat.BeatDeg : std::min(kMaxGybeDeg, value + boat.GybeDeg);
        std::snprintf(text, sizeof text, "%.1f\u00b0", degrees);
      } else {
        std::snprintf(text, sizeof text, "%.1f",
                      value * (boat.SpeedLight + (boat.SpeedStrong - boat.SpeedLight) * share));
      }
      row += std::string(" ") + text;
    }
    out += row + "\n";
  }
  return out;
}

void WritePolars(const std::string& root) {
  ForceDirectories(root + "Polars");
  const std::string golden = LoadBytes(testsupport::FixturePath("polars/Golden.ORC"));
  for (size_t boat = 0; boat < BoatCount; ++boat) {
    SaveBytes(root + "Polars/" + sample::kPolarNames[boat] + sample::kOwnerKey + ".ORC",
              BoatPolarText(golden, kBoatPolars[boat]));
  }
}

// One line per coach boat: the 11-character owner key as the list stores it, then the name.
void WriteCoachBoats(const std::string& root) {
  SaveBytes(root + sample::kCoachBoats,
            std::string(DefaultOwnerKey) + std::string(DefaultOwnerName) + "\n");
}

void WriteSourceFiles(const std::string& root) {
  ForceDirectories(root + "Maps");
  ForceDirectories(root + "Tides");
  SaveBytes(root + "Maps/" + sample::kChart, sourcefixtures::ChartBytes(SampleChart()));
  for (int year = sample::kYear - 1; year <= sample::kYear + 1; ++year) {
    SaveBytes(root + "Tides/Havnholm_" + std::to_string(year) + ".tid",
              sourcefixtures::TideBytes(sourcefixtures::HavnholmTides(year)));
  }
  WritePolars(root);
  WriteCoachBoats(root);
  ForceDirectories(root + "GRIBWind");
  const std::string script = std::string(GYB_SOURCE_DIR) + "/tests/sample/make_sample_grib.py";
  if (!testsupport::RunTool("python3 " + script + " " + root + "GRIBWind/" + sample::kGribFile)) {
    throw EInOutError("make_sample_grib.py failed");
  }
}

// The chart loaded in the chart's view of the main window as it opens, as the program loads it
// when it starts: the shown course laid out and stored.
void LoadChart(TPackageMaps& maps, TDataFactory& data) {
  maps.InitScreenSize(sample::kChartViewWidth, sample::kChartViewHeight, data.InterfaceMap);
  maps.LoadMapFromFile(data);
  if (!data.InterfaceMap.MapLoaded) throw EInOutError("the sample chart does not load");
}

// The marks placed from the course settings, as choosing the course's layout does, and stored.
void LayOutAndStore(TToolFactory& tools, TPackageMaps& maps, TDataFactory& data) {
  if (!maps.GetCourseBySettings(data)) {
    throw EInOutError("the sample course " + std::to_string(data.InterfaceCourse.CourseType) +
                      " does not lie in water");
  }
  maps.SetPreViewCourseMarks(data);
  maps.GetCourseTracks(data);
  tools.FileTools->SaveSettingsCourse(data);
}

// Every course layout laid out into the sample wind, as the course dialogs do, so that the first
// leg of a beat course is a beat; the simple beat-and-run course, laid out last, is the one shown.
void LayOutCourses(TToolFactory& tools, TPackageFactory& packages, TDataFactory& data) {
  TPackageMaps& maps = *packages.PackageMaps;
  TInterfaceCourse& course = data.InterfaceCourse;
  for (int32_t type : sample::kCourseLayouts) {
    course.CourseType = type;
    maps.ResetCourseData(data);
    course.CourseLength = kCourseLengthM;
    // A special run lies with the wind, every other layout against it.
    course.CourseAngle = type == CourseSpecialRun ? TMathTools::AddDeg(180.0f, sample::kWindFromDeg)
                                                  : sample::kWindFromDeg;
    LayOutAndStore(tools, maps, data);
  }
}

// The settings a new user would have chosen: the chart, the race day, every boat on the golden
// polar with a static wind and ticked for routing.
void WriteSettings(TToolFactory& tools) {
  TDataFactory data(0);
  TPackageFactory packages(tools, data);
  data.InterfaceMap.MapFileName = sample::kChart;
  data.InterfaceTime.TimeZone = 1;
  data.InterfaceTime.DateTimeGMT = sample::StartGMT();
  data.InterfaceTime.DateTimeLOC = sample::StartGMT() + 2.0 / 24.0;  // summer time
  tools.FileTools->SaveSettings(data);
  // The marks are placed in chart pixels: the chart's view of the main window.
  LoadChart(*packages.PackageMaps, data);
  LayOutCourses(tools, packages, data);
  // The program opens where the settings leave the chart: on the course, as its zoom button
  // shows it (without drawing: no window here).
  if (!packages.PackageMaps->ZoomCourse(data)) throw EInOutError("the sample course has no extent");
  TInterfaceRouting& routing = data.InterfaceRouting;
  routing.IndexMethodAccuracy = kRoutingAccuracy;
  for (int32_t boat = 0; boat < static_cast<int32_t>(BoatCount); ++boat) {
    TPolars& polar = routing.ListPolarsORC.Items(boat);
    polar.AName = sample::kPolarNames[static_cast<size_t>(boat)];
    polar.AOwnerKey = sample::kOwnerKey;
    polar.IsActive = true;
    routing.RunRouting[static_cast<size_t>(boat)] = true;
    routing.IndexWind[static_cast<size_t>(boat)] = 1;
    routing.TrueWindSpeed[static_cast<size_t>(boat)] = sample::kWindKn;
    routing.TrueWindAngle[static_cast<size_t>(boat)] = sample::kWindFromDeg;
    routing.GRIBWindGrid[static_cast<size_t>(boat)] = static_cast<int32_t>(
        std::ranges::find(GridSpacingMeters, kWindBarbGridM) - GridSpacingMeters.begin());
  }
  // Empty hot folders take their defaults under the data root wherever it is copied to.
  TInterfaceMeasured& measured = data.InterfaceMeasured;
  for (std::string* folder : {&measured.HotFolderRivulet, &measured.HotFolderDrogue,
                              &measured.HotFolderExpedition, &measured.HotFolderNMEA0183}) {
    folder->clear();
  }
  tools.FileTools->SaveSettings(data);
  tools.FileTools->SaveSettingsMap(data);
}

// One start of the program on the settings, in the main window's chart view: the chart load lays
// the shown course out and stores it; every other layout is laid out from its stored settings as
// choosing it in the main window does.
void LoadAsAtStart(TToolFactory& tools) {
  TDataFactory data(0);
  TPackageFactory packages(tools, data);
  TPackageMaps& maps = *packages.PackageMaps;
  LoadChart(maps, data);
  for (int32_t type : sample::kCourseLayouts) {
    data.InterfaceCourse.CourseType = type;
    maps.ResetCourseData(data);
    tools.FileTools->LoadSettingsCourse(data);
    LayOutAndStore(tools, maps, data);
  }
}

// The stored marks made what the program lays out for their settings when it starts on the
// sample: a layout centres on the marks it is given, to the float, and the zoom to the course
// gives the view another scale, so the courses are loaded as at a start until a load moves no
// mark.
void SettleCourses(TToolFactory& tools) {
  const std::string settings =
      tools.FileTools->GetFileName("Maps", ChangeFileExt(sample::kChart, ".mst"));
  for (int load = 0; load < kMaxCourseLoads; ++load) {
    const std::string before = LoadBytes(settings);
    LoadAsAtStart(tools);
    if (LoadBytes(settings) == before) return;
  }
  throw EInOutError("the sample courses move at every load");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sample OUT_FOLDER\n");
    return 2;
  }
  const std::string out = IncludeTrailingPathDelimiter(argv[1]);
  // The program's tools write their data tree into the documents folder: point it at out.
  testsupport::TTempDir documents;
  testsupport::TScopedEnv env("XDG_DOCUMENTS_DIR", documents.Path().string());
  TToolFactory tools(nullptr, nullptr);
  tools.FormTools->UnlockUI();
  const std::string root = tools.FileTools->GetRootPath();
  WriteSourceFiles(root);
  WriteSettings(tools);
  SettleCourses(tools);
  ForceDirectories(out);
  for (const std::string& folder : sample::kFolders) {
    for (const std::string& file : GetFiles(root + folder)) {
      ForceDirectories(out + folder);
      CopyFile(file, out + folder + "/" + ExtractFileName(file));
    }
  }
  for (const std::string& file : GetFiles(root, "*.ini")) {
    CopyFile(file, out + ExtractFileName(file));
  }
  CopyFile(root + sample::kCoachBoats, out + sample::kCoachBoats);
  std::printf("sample data root written to %s\n", out.c_str());
  return 0;
}
