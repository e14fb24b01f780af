// Writes the sample data root that `make run` starts Gybeline on, from the writers the tests use:
// the fictional chart "Havnholm.map" with its tide tables, the golden ORC polar for the four
// boats, a GRIB wind file of a sea breeze (eccodes' tools, through make_sample_grib.py), and the
// settings that name them, written by the program's own settings writers after the chart has
// been loaded once (so its default course stands in the course settings).
//
// Usage: make_sample OUT_FOLDER   (the repository's sample/ is its output, committed with it)
#include <cstdio>
#include <string>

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

void WriteSourceFiles(const std::string& root) {
  ForceDirectories(root + "Maps");
  ForceDirectories(root + "Tides");
  SaveBytes(root + "Maps/" + sample::kChart,
            sourcefixtures::ChartBytes(sourcefixtures::HavnholmChart()));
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
  packages.PackageMaps->LoadMapFromFile(data);
  if (!data.InterfaceMap.MapLoaded) throw EInOutError("the sample chart does not load");
  // The simple beat-and-run course, laid out from its defaults when the program loads it.
  data.InterfaceCourse.CourseType = sample::kCourseType;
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
  tools.FileTools->SaveSettingsCourse(data);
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
