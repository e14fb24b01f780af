// One strip chart 1,000 pixels wide over an 8-hour span: gathering its points and drawing its
// two graphs, as every job end and every change of the shown day costs. The wind comes from a
// GRIB cube (hourly fields: 9 samples) or from a wind pattern (one sample a pixel); the current
// from a tidal-model cube (a sample every 5 minutes: 97). The model cube here is laid out once
// by hand, as no tide tables are loaded, so the cost of laying it out again is not included.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/CTConstants.h"
#include "core/CTMathTools.h"
#include "data/CTCube2D.h"
#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "measurements/CTPackageStripCharts.h"
#include "platform/fmx/Objects.h"
#include "platform/rtl/DateUtils.h"

namespace {

constexpr int32_t kWidth = 1000;
constexpr int32_t kHeight = 200;
constexpr int32_t kGrid = 40;
const TDate kDay = EncodeDate(2026, 1, 15);

/// A kGrid x kGrid cube of 1-minute cells from (600, 3000) with fields every hour from 06:00
/// to 18:00 (GMT), the vectors turning with position and time.
std::unique_ptr<TCube2D> Cube() {
  auto cube = std::make_unique<TCube2D>();
  cube->SetGridType(TCube2D::kGridRegular);
  cube->SetGridAnchor(600, 3000);
  cube->SetGridDim(1, 1);
  cube->SetGridCount(kGrid, kGrid);
  cube->SetDataArea(600, 3000, 600 + kGrid - 1, 3000 + kGrid - 1);
  cube->SetVektorArea(0, cube->GetDataArea());
  cube->AddPositionIndices(kGrid, kGrid, -1);
  for (int32_t y = 0; y < kGrid; ++y) {
    for (int32_t x = 0; x < kGrid; ++x) {
      cube->AddPosition(0, TMinutes{600.0f + x, 3000.0f + y}, false);
      cube->SetPositionIndices(x, y, x + y * kGrid);
    }
  }
  for (int32_t h = 6; h <= 18; ++h) {
    const int32_t f = cube->AddField(0, kDay + h / 24.0);
    cube->AddVektors(0, f, kGrid * kGrid);
    for (int32_t p = 0; p < kGrid * kGrid; ++p) {
      const TPolar polar{8.0L + p % 7, (h * 15 + p) * RadPerDeg<double>};
      cube->SetVektorP(0, f, p, polar);
      cube->SetVektorC(0, f, p, TMathTools::PolarToCartesian(polar));
    }
  }
  cube->IsActive = true;
  return cube;
}

struct TRig {
  TRig() {
    char pattern[] = "/tmp/gyb-strips-XXXXXX";
    Path = mkdtemp(pattern);
    setenv("XDG_DOCUMENTS_DIR", Path.c_str(), 1);
    Tools = std::make_unique<TToolFactory>(nullptr, nullptr);
    Tools->FormTools->UnlockUI();
    CoachBoats = std::make_unique<TPackageCoachBoat>(*Tools);
    Tides = std::make_unique<TPackageTides>(*Tools);
    Package = std::make_unique<TPackageStripCharts>(*Tools);
    for (TInterfaceGraph* graph :
         {&DF.InterfaceStripWindSpeed, &DF.InterfaceStripWindDir, &DF.InterfaceStripCurrentsSpeed,
          &DF.InterfaceStripCurrentsDir}) {
      Images.push_back(std::make_unique<TImage>());
      Images.back()->SetSize(kWidth, kHeight);
      graph->Connect(Images.back().get());
      graph->OffScreen->SetSize(kWidth, kHeight);
    }
    DF.InterfaceTime.DateTimeLOC = kDay + 12.0 / 24.0;
    DF.InterfaceTime.DateTimeGMT = kDay + 12.0 / 24.0;
    TInterfaceAnalytics& a = DF.InterfaceAnalytics;
    a.StripWindActive = a.StripCurrentsActive = true;
    a.StripWindPositionIndex = a.StripCurrentsPositionIndex = 0;
    a.StripPositionMouse = TMinutes{620.3f, 3020.7f};
    a.StripWindFrom = a.StripCurrentsFrom = 8 * 3600;
    a.StripWindTo = a.StripCurrentsTo = 16 * 3600;
    DF.InterfaceRouting.GRIBWindDataCube[0] = Cube();
    DF.InterfaceRouting.ModelCurrentDataCube[0] = Cube();
    DF.InterfaceRouting.IndexCurrent[0] = SourceCode(TCurrentSource::TidalModel);
    DF.InterfaceRouting.TrueWind[0] = TPolar{10, 1};
  }
  ~TRig() {
    Package.reset();
    Tides.reset();
    CoachBoats.reset();
    Tools.reset();
    std::filesystem::remove_all(Path);
  }
  std::string Path;
  TDataFactory DF{0};
  std::unique_ptr<TToolFactory> Tools;
  std::unique_ptr<TPackageCoachBoat> CoachBoats;
  std::unique_ptr<TPackageTides> Tides;
  std::unique_ptr<TPackageStripCharts> Package;
  std::vector<std::unique_ptr<TImage>> Images;
};

TRig& Rig() {
  static TRig rig;
  return rig;
}

void BM_StripWind(benchmark::State& state, int32_t source) {
  TRig& rig = Rig();
  rig.DF.InterfaceRouting.IndexWind[0] = source;
  for (auto _ : state) {
    rig.Package->RunAndDrawGraphWind(rig.DF, *rig.CoachBoats);
    benchmark::DoNotOptimize(rig.DF.InterfaceStripWindSpeed.OffScreen->GetPixel(0, 0));
  }
  state.counters["points"] = static_cast<double>(rig.DF.InterfaceStripWindSpeed.PointsY1.size());
}

void BM_StripCurrentsModel(benchmark::State& state) {
  TRig& rig = Rig();
  for (auto _ : state) {
    rig.Package->RunAndDrawGraphCurrents(rig.DF, *rig.Tides);
    benchmark::DoNotOptimize(rig.DF.InterfaceStripCurrentsSpeed.OffScreen->GetPixel(0, 0));
  }
  state.counters["points"] =
      static_cast<double>(rig.DF.InterfaceStripCurrentsSpeed.PointsY1.size());
}

/// Drawing alone: the two graphs of the last gathering, off screen.
void BM_StripDrawOnly(benchmark::State& state) {
  TRig& rig = Rig();
  rig.DF.InterfaceRouting.IndexWind[0] = SourceCode(TWindSource::Pattern);
  rig.Package->RunAndDrawGraphWind(rig.DF, *rig.CoachBoats);
  TGraph graph;
  for (auto _ : state) {
    graph.DrawOnOffScreen(rig.DF.InterfaceStripWindSpeed);
    graph.DrawOnOffScreen(rig.DF.InterfaceStripWindDir);
  }
}

BENCHMARK_CAPTURE(BM_StripWind, GRIB, SourceCode(TWindSource::GRIB))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StripWind, Pattern, SourceCode(TWindSource::Pattern))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StripCurrentsModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StripDrawOnly)->Unit(benchmark::kMillisecond);

}  // namespace
