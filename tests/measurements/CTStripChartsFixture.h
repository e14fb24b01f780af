#pragma once
// What the strip-chart tests share: the charts over a state hub with 600 x 150 images, cubes of
// given fields over the strip position, and a PNG of a strip in the build tree for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/CTDateTools.h"
#include "data/CTFormTools.h"
#include "measurements/CTPackageStripCharts.h"
#include "platform/fmx/Objects.h"
#include "tests/data/CTCubeTestFixtures.h"
#include "tests/measurements/CTMeasurementsTestSupport.h"

namespace stripchartstest {

using cubetest::Knots;
using cubetest::MakeGrid;

// 2026-01-15, a winter day (no summer time); its serial number from python3:
// (datetime.date(2026,1,15) - datetime.date(1899,12,30)).days.
inline constexpr TDateTime kDay = 46037.0;
inline constexpr uint32_t kHour = 3600;
// The strip position: inside the fixture cubes' 2 x 2 grid at (600, 3000) minutes.
inline const TMinutes kPosition{600.5f, 3000.5f};

inline TDateTime Local(uint32_t seconds) { return kDay + seconds / 86400.0; }

/// A tool factory, a state hub, the coach-boat and tide packages, the strip charts, and one
/// 600 x 150 image per graph (so that a span is sampled every span / 540 seconds).
class StripChartsTest : public ::testing::Test {
 protected:
  measurementstest::TReaderRig Rig;
  TDataFactory DF{0};
  TPackageCoachBoat CoachBoats{Rig.ToolFactory};
  TPackageTides Tides{Rig.ToolFactory};
  TPackageStripCharts Package{Rig.ToolFactory};
  std::vector<std::unique_ptr<TImage>> Images;

  void SetUp() override {
    Rig.ToolFactory.FormTools->UnlockUI();
    for (TInterfaceGraph* graph : Graphs()) {
      Images.push_back(std::make_unique<TImage>());
      Images.back()->SetSize(600, 150);
      graph->Connect(Images.back().get());
      graph->OffScreen->SetSize(600, 150);
    }
    DF.InterfaceTime.TimeZone = 0;
    DF.InterfaceTime.DateTimeLOC = Local(12 * kHour);
    DF.InterfaceTime.DateTimeGMT = Rig.ToolFactory.DateTools->LocalToGMT(0, Local(12 * kHour));
    TInterfaceAnalytics& a = DF.InterfaceAnalytics;
    a.StripWindActive = a.StripCurrentsActive = a.StripJumbosActive = a.StripXJumbosActive = true;
    a.StripWindPositionIndex = a.StripCurrentsPositionIndex = 0;
    a.StripPositionMouse = kPosition;
  }

  std::vector<TInterfaceGraph*> Graphs() {
    return {&DF.InterfaceStripWindSpeed,     &DF.InterfaceStripWindDir,
            &DF.InterfaceStripCurrentsSpeed, &DF.InterfaceStripCurrentsDir,
            &DF.InterfaceStripJumbosLft,     &DF.InterfaceStripJumbosRgt,
            &DF.InterfaceStripXJumbosLft,    &DF.InterfaceStripXJumbosRgt};
  }

  TDateTime GMT(uint32_t localSeconds) {
    return Rig.ToolFactory.DateTools->LocalToGMT(0, Local(localSeconds));
  }

  /// A one-cell cube over the strip position whose fields (local times, every step seconds)
  /// carry the vectors.
  std::unique_ptr<TCube2D> Cube(uint32_t from, uint32_t step, const std::vector<TPolar>& vectors) {
    std::vector<TDateTime> times;
    for (size_t i = 0; i < vectors.size(); ++i)
      times.push_back(Local(from + static_cast<uint32_t>(i) * step));
    return CubeAt(times, vectors);
  }

  /// The same with a field at each local date-time of times.
  std::unique_ptr<TCube2D> CubeAt(const std::vector<TDateTime>& times,
                                  const std::vector<TPolar>& vectors) {
    auto cube = std::make_unique<TCube2D>();
    MakeGrid(*cube, 2, 2, 600, 3000, 1);
    for (size_t i = 0; i < vectors.size(); ++i) {
      const int32_t f = cube->AddField(0, Rig.ToolFactory.DateTools->LocalToGMT(0, times[i]));
      cube->AddVektors(0, f, 4);
      cube->SetField(0, f, vectors[i]);
    }
    cube->IsActive = true;
    return cube;
  }

  /// The strip PNG, in the build tree, for a look.
  void SavePng(const std::string& name, const TInterfaceGraph& first,
               const TInterfaceGraph& second) {
    const std::filesystem::path folder = std::filesystem::path(GYB_BINARY_DIR) / "strip-charts";
    std::filesystem::create_directories(folder);
    TBitmap strip(600, 300);
    strip.Canvas().BeginScene();
    strip.Canvas().DrawBitmap(*first.OffScreen, TRectF{0, 0, 600, 150}, TRectF{0, 0, 600, 150}, 1);
    strip.Canvas().DrawBitmap(*second.OffScreen, TRectF{0, 0, 600, 150}, TRectF{0, 150, 600, 300},
                              1);
    strip.Canvas().EndScene();
    strip.SaveToFile((folder / (name + ".png")).string());
  }
};

}  // namespace stripchartstest
