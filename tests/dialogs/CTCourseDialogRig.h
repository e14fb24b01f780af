#pragma once
// What a course dialog needs in a test: the dialog rig with a chart of water west of 10°06'E and
// land east of it (the chart tests' tiles), the twelve course marks with their names, the mark
// "1" and "4" pair 0.6 minutes apart about 50°05'N 10°03'E, and typing that ends by leaving the
// edit as a user does.
#include <sstream>
#include <string>
#include <vector>

#include "core/CTConstants.h"
#include "platform/fmx/Forms.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/Dispatcher.h"
#include "platform/rtl/Threads.h"
#include "sources/CTPackageMaps.h"
#include "tests/chart/CTCourseChartFixture.h"
#include "tests/dialogs/CTDialogRig.h"
#include "tests/support/TestLoad.h"

namespace coursedialogtest {

/// The course centre: between marks 8 and 11.
inline constexpr TMinutes kCentre{603.0f, 3005.0f};
/// The chart's corners, those of its tiles.
inline constexpr TMinutes kChartSouthWest{600.0f, 3002.0f};
inline constexpr TMinutes kChartNorthEast{612.0f, 3008.0f};
struct TCourseDialogRig : dialogtest::TDialogRig {
  TCourseDialogRig() {
    Data.InterfaceMap.MapFileName = "KIEL.map";
    coursetest::LayCourseChart(*Packages.PackageMaps, Data, kCentre);
    // As the chart's load sets them: its corners, and the marks a course stores.
    Data.InterfaceMap.MapArea.P1 = kChartSouthWest;
    Data.InterfaceMap.MapArea.P2 = kChartNorthEast;
    Data.InterfaceMap.MapCountMarks = CourseMarkCount;
    for (const TTextItem& mark : Data.InterfaceMap.MapListBuoys) {
      Data.InterfaceMap.MapListBuoysNames.Add(mark.Name);
    }
  }

  const TMinutes& Mark(int32_t i) const { return Data.InterfaceMap.MapListBuoys[i].Position; }

  /// Runs what the handlers posted and lets the jobs they started end, as the event loop does
  /// between two user actions: a job's hand-overs hold the UI lock until the UI thread takes
  /// them.
  static void Settle() {
    TDispatcher::ProcessMessages();
    EXPECT_TRUE(TThread::TerminateAndWaitAll(testsupport::LoadScaledMs(60000)));
  }

  /// Types text into edit as a user does (the edit emptied first), leaves it for leave and lets
  /// the jobs end.
  static void Type(TEdit& edit, const std::string& text, TControl& leave) {
    edit.SetFocus();
    edit.SetText("");
    edit.TypeText(text);
    leave.SetFocus();
    Settle();
  }
};

/// The points at the given distance (metres) and azimuth (degrees) from each start, on the
/// sphere on which one minute of arc is one sea mile, by GeographicLib's GeodSolve.
struct TDirect {
  TMinutes From;
  double AzimuthDeg;
  double DistanceM;
};

inline std::vector<TMinutes> GeodSolveDirect(const std::vector<TDirect>& cases) {
  std::ostringstream input;
  input.precision(12);
  for (const TDirect& c : cases) {
    input << c.From.Lat / 60.0 << ' ' << c.From.Lon / 60.0 << ' ' << c.AzimuthDeg << ' '
          << c.DistanceM / double{MetersPerSeaMile} << '\n';
  }
  testsupport::TTempDir dir;
  const std::string inputFile = dir.File("direct.txt");
  testsupport::WriteAll(inputFile, input.str());
  const auto output =
      testsupport::RunTool("GeodSolve -e 3437.74677078493914 0 -p 9 --input-file " + inputFile);
  EXPECT_TRUE(output.has_value()) << "GeodSolve did not run";
  std::vector<TMinutes> points;
  std::istringstream lines(output.value_or(""));
  for (double lat, lon, azi; lines >> lat >> lon >> azi;) {
    points.push_back({static_cast<float>(lon * 60.0), static_cast<float>(lat * 60.0)});
  }
  EXPECT_EQ(points.size(), cases.size());
  return points;
}

/// Metres between two positions a few hundred metres apart (flat, at their mean latitude).
inline double MetresApart(const TMinutes& a, const TMinutes& b) {
  const double lat = (a.Lat + b.Lat) / 2.0 / 60.0 * coursetest::kRadPerDeg;
  const double east = (a.Lon - b.Lon) * std::cos(lat);
  const double north = a.Lat - b.Lat;
  return std::hypot(east, north) * double{MetersPerSeaMile};
}

}  // namespace coursedialogtest
