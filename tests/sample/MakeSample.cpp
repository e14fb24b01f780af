// Writes the sample data root that `make run` starts Gybeline on, from the writers the tests use:
// the fictional chart "Havnholm.map" with its tide tables, the golden ORC polar for the four
// boats, a GRIB wind file of a sea breeze (eccodes' tools, through make_sample_grib.py), and the
// settings that name them, written by the program's own settings writers after the chart has
// been loaded once (so its default course stands in the course settings).
//
// Usage: make_sample OUT_FOLDER   (the repository's sample/ is its output, committed with it)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <numbers>
#include <string>

#include "core/CTConstants.h"
#include "core/CTMathTools.h"
#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IOUtils.h"
#include "routing/CTPackageFactory.h"
#include "sources/CTPackageMaps.h"
#include "tests/sample/CTSampleData.h"
#include "tests/sources/CTSourceFixtures.h"
#include "tests/support/TestSupport.h"

namespace {

// Symbol kinds of the twelve course marks, by role: course centre, starting line (boat, centre,
// pin), finishing line (boat, centre, pin), outer centre, and the four movable marks.
constexpr int32_t kCourseMarkKinds[] = {32, 28, 27, 26, 31, 30, 29, 33, 13, 13, 13, 13};
// Where the course lies: the sound east of the island, in the middle of the chart, with the
// westerly wind of the sample blowing off the island. The marks start on a ring around it until
// the layouts place them.
constexpr TMinutes kCourseCentre = {618.0f, 3310.0f};
constexpr float kMarkRingArcMin = 0.3f;
// A beat long enough to show its tacks.
constexpr float kCourseLengthM = 2000.0f;
constexpr float kChartViewWidth = 1000.0f;
constexpr float kChartViewHeight = 800.0f;

// The fixture chart with twelve course marks at the head of its marks, where the course
// operations look for them; the chart's fixed marks follow.
sourcefixtures::TChartFile SampleChart() {
  sourcefixtures::TChartFile chart = sourcefixtures::HavnholmChart();
  TListTextItem marks;
  int32_t number = 0;
  for (int32_t kind : kCourseMarkKinds) {
    const float turn = static_cast<float>(number) * 2.0f * std::numbers::pi_v<float> / static_cast<float>(std::size(kCourseMarkKinds));
    const TMinutes position = {kCourseCentre.Lon + kMarkRingArcMin * std::cos(turn),
                               kCourseCentre.Lat + kMarkRingArcMin * std::sin(turn)};
    TTextItem mark = sourcefixtures::Label("Course mark " + std::to_string(++number), position,
                                           TTextAlign::Center);
    mark.Bullit = kind;
    mark.ShortCut = "C" + std::to_string(number);
    marks.push_back(mark);
  }
  for (const TTextItem& mark : chart.Marks) {
    if (std::ranges::find(sourcefixtures::kMovableMarkKinds, mark.Bullit) ==
        std::end(sourcefixtures::kMovableMarkKinds)) {
      marks.push_back(mark);
    }
  }
  chart.Marks = std::move(marks);
  return chart;
}

void WriteSourceFiles(const std::string& root) {
  ForceDirectories(root + "Maps");
  ForceDirectories(root + "Tides");
  SaveBytes(root + "Maps/" + sample::kChart,
            sourcefixtures::ChartBytes(SampleChart()));
  for (int year = sample::kYear - 1; year <= sample::kYear + 1; ++year) {
    SaveBytes(root + "Tides/Havnholm_" + std::to_string(year) + ".tid",
              sourcefixtures::TideBytes(sourcefixtures::HavnholmTides(year)));
  }
  ForceDirectories(root + "Polars");
  CopyFile(testsupport::FixturePath("polars/Golden.ORC"),
           root + "Polars/" + sample::kPolarName + sample::kOwnerKey + ".ORC");
  ForceDirectories(root + "GRIBWind");
  const std::string script = std::string(GYB_SOURCE_DIR) + "/tests/sample/make_sample_grib.py";
  if (!testsupport::RunTool("python3 " + script + " " + root + "GRIBWind/" + sample::kGribFile)) {
    throw EInOutError("make_sample_grib.py failed");
  }
}

// Every course layout laid out into the sample wind, as the course dialogs do, so that the first
// leg of a beat course is a beat; the simple beat-and-run course is the one shown.
void LayOutCourses(TToolFactory& tools, TPackageFactory& packages, TDataFactory& data) {
  TPackageMaps& maps = *packages.PackageMaps;
  TInterfaceCourse& course = data.InterfaceCourse;
  for (int32_t type : {CourseSpecialBeat, CourseSpecialRun, CourseBeatRun, CourseTriangle,
                       CourseTrapezoid, sample::kCourseType}) {
    course.CourseType = type;
    maps.ResetCourseData(data);
    course.CourseLength = kCourseLengthM;
    // A special run lies with the wind, every other layout against it.
    course.CourseAngle = type == CourseSpecialRun ? TMathTools::AddDeg(180.0f, sample::kWindFromDeg)
                                                  : sample::kWindFromDeg;
    if (!maps.GetCourseBySettings(data)) {
      throw EInOutError("the sample course " + std::to_string(type) + " does not lie in water");
    }
    maps.SetPreViewCourseMarks(data);
    maps.GetCourseTracks(data);
    tools.FileTools->SaveSettingsCourse(data);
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
  // The marks are placed in chart pixels: a chart view of the main window's size.
  packages.PackageMaps->InitScreenSize(kChartViewWidth, kChartViewHeight, data.InterfaceMap);
  packages.PackageMaps->LoadMapFromFile(data);
  if (!data.InterfaceMap.MapLoaded) throw EInOutError("the sample chart does not load");
  LayOutCourses(tools, packages, data);
  TInterfaceRouting& routing = data.InterfaceRouting;
  for (int32_t boat = 0; boat < static_cast<int32_t>(BoatCount); ++boat) {
    TPolars& polar = routing.ListPolarsORC.Items(boat);
    polar.AName = sample::kPolarName;
    polar.AOwnerKey = sample::kOwnerKey;
    polar.IsActive = true;
    routing.RunRouting[static_cast<size_t>(boat)] = true;
    routing.IndexWind[static_cast<size_t>(boat)] = 1;
    routing.TrueWindSpeed[static_cast<size_t>(boat)] = sample::kWindKn;
    routing.TrueWindAngle[static_cast<size_t>(boat)] = sample::kWindFromDeg;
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
  std::printf("sample data root written to %s\n", out.c_str());
  return 0;
}
