// The chart's environment layers as one off-screen redraw draws them for a 1600 x 900 view:
// water, a 4 x 4 tile chart (coast, heights, depth areas and lines, grid), towns and buoys, a
// current field and a wind field, each on the full off-screen bitmap. Also the two redraws the
// player and a drag ask for: the whole off-screen bitmap at a new shown time (the fields change,
// the chart does not), and after the off-screen bitmap was re-centred under the view.
// Times are wall clock; the CPU column is the whole process (every band of the task pool),
// so it is the time one core alone would need.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numbers>
#include <random>

#include "chart/CTMapTools.h"
#include "data/CTCube2D.h"
#include "data/CTDataFactory.h"
#include "data/CTToolFactory.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kTilesPerSide = 4;
constexpr float kTileArcMin = 30;
constexpr TMinutes kChartSouthWest = {600, 3000};

// A ragged ring of count vertices around (lon, lat) with radii near r minutes.
TPolygon Ragged(std::mt19937& random, float lon, float lat, float r, int count) {
  std::uniform_real_distribution<float> wobble(0.85f, 1.0f);
  TPolygon polygon;
  for (int i = 0; i < count; ++i) {
    const float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(count);
    const float k = r * wobble(random);
    polygon.push_back({lon + k * std::cos(t), lat + k * std::sin(t)});
  }
  return polygon;
}

// A tile with an island: depth areas and lines around it, the coast and ten height steps.
TTiles IslandTile(std::mt19937& random, int column, int row) {
  TTiles tile;
  tile.P1 = {kChartSouthWest.Lon + column * kTileArcMin, kChartSouthWest.Lat + row * kTileArcMin};
  tile.P2 = {tile.P1.Lon + kTileArcMin, tile.P1.Lat + kTileArcMin};
  tile.nHor = column + 1;
  tile.nVer = kTilesPerSide - row;
  const float lon = tile.P1.Lon + kTileArcMin / 2, lat = tile.P1.Lat + kTileArcMin / 2;
  tile.Lines20m = {Ragged(random, lon, lat, 14, 1000)};
  tile.Lines10m = {Ragged(random, lon, lat, 12, 1000)};
  tile.Waters = {Ragged(random, lon + 9, lat + 9, 2, 200)};
  tile.Lines5m = {Ragged(random, lon, lat, 10, 1000)};
  tile.ShallowWaters = {Ragged(random, lon, lat, 9, 1000)};
  tile.CoastLine = {Ragged(random, lon, lat, 8, 2000)};
  for (int j = 0; j < 10; ++j)
    tile.Heights.push_back(Ragged(random, lon, lat, 7.0f - 0.6f * j, 500));
  return tile;
}

// HOME and the documents folder in a temporary folder for the benchmark's life, so that the
// tool factory's data folder tree does not grow in the home folder of whoever runs it.
struct TBenchDocuments {
  std::filesystem::path Home;
  TBenchDocuments() {
    std::string pattern = (std::filesystem::temp_directory_path() / "layers-bench-XXXXXX").string();
    Home = mkdtemp(pattern.data());
    setenv("HOME", Home.c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (Home / "Documents").c_str(), 1);
  }
  ~TBenchDocuments() { std::filesystem::remove_all(Home); }
};

struct TRedraw {
  TBenchDocuments Documents;
  TDataFactory Factory{0};
  TToolFactory Tools{nullptr, nullptr};
  TMapTools Chart;
  // The shown boat's GRIB fields, where the data redraw finds them.
  TCube2D& Current = *Factory.InterfaceRouting.GRIBCurrentCube[0];
  TCube2D& Wind = *Factory.InterfaceRouting.GRIBWindCube[0];

  explicit TRedraw(float zoom = 3) {
    Chart.DataFactory = &Factory;
    Chart.ToolFactory = &Tools;
    std::mt19937 random(11);
    for (int row = 0; row < kTilesPerSide; ++row) {
      for (int column = 0; column < kTilesPerSide; ++column) {
        Chart.ListTiles.push_back(IslandTile(random, column, row));
      }
    }
    TInterfaceMap& map = Factory.InterfaceMap;
    map.MapLoaded = true;
    map.MapDrawAdvantageLine = false;  // no leader board to fill without the main window
    map.MapCenter = {10801, 5401};
    Chart.GetMapGeoDimension(Factory.InterfaceMap);
    Chart.InitScreenSize(1600, 900, map);
    map.MapZoom = 1;
    Chart.GetZoomeHome(Factory.InterfaceMap);
    map.MapZoom = zoom;
    Chart.GetDeviceProjection(Factory);
    Chart.SetTilesOnOffScreen();
    AddTextItems(random);
    AddFields();
  }

  void AddTextItems(std::mt19937& random) {
    std::uniform_real_distribution<float> lon(600, 720), lat(3000, 3120);
    std::uniform_int_distribution<int> kind(0, 38);
    for (int i = 0; i < 60; ++i) {
      TTextItem item;
      item.Bullit = kind(random);
      item.Name = "Buoy " + std::to_string(i);
      item.Position = {lon(random), lat(random)};
      item.Align = TTextAlign::Leading;
      item.Color = TAlphaColors::Black;
      Factory.InterfaceMap.MapListBuoys.push_back(item);
    }
    for (int i = 0; i < 16; ++i) {
      TTextItem town;
      town.Bullit = 34;
      town.Name = "Town " + std::to_string(i);
      town.Position = {lon(random), lat(random)};
      town.Color = 0xFF8B0000;
      Chart.ListTowns.push_back(town);
    }
    Chart.SetScaleGraphics(Factory.InterfaceMap);
  }

  // A current every 2 minutes and a wind every 6 minutes over the whole chart.
  void AddFields() {
    for (TCube2D* cube : {&Current, &Wind}) {
      cube->SetIsActive(true);
      cube->SetIsApplied(true);
      cube->SetTimeInRange(true);
    }
    for (float lat = 3001; lat < 3120; lat += 2) {
      for (float lon = 601; lon < 720; lon += 2) Current.AddPosition(0, {lon, lat}, false);
    }
    for (float lat = 3003; lat < 3120; lat += 6) {
      for (float lon = 603; lon < 720; lon += 6) Wind.AddPosition(0, {lon, lat}, false);
    }
    ShowTime(0);
  }

  // The fields' vectors at shown time step t: every position turns and grows with t.
  void ShowTime(int32_t t) {
    const float turn = 0.3f * static_cast<float>(t);
    for (int32_t i = 0; i < Current.GetPositionCount(0); ++i) {
      const TMinutes p = Current.GetPositionM(0, i);
      Current.SetIPolar(
          0, i, {0.5 + std::fmod(p.Lon * p.Lat + turn, 2.0f), std::fmod(p.Lon + turn, 6.28f)});
    }
    for (int32_t i = 0; i < Wind.GetPositionCount(0); ++i) {
      const TMinutes p = Wind.GetPositionM(0, i);
      Wind.SetIPolar(0, i, {5 + std::fmod(p.Lon + 4 * turn, 40.0f), 3.9 + turn});
    }
  }

  void Environment(TCanvas& canvas) {
    Chart.DrawWater(canvas);
    if (!canvas.BeginScene()) return;
    Chart.DrawMap(canvas, Factory.InterfaceMap.MapDrawGrid);
    Chart.DrawListTextItem(canvas, 0, Chart.ListTowns);
    Chart.DrawListTextItemLimited(canvas, 0, Factory.InterfaceMap.MapListBuoys);
    Chart.DrawCurrentField(canvas, Current);
    Chart.DrawWindField(canvas, Wind);
    canvas.EndScene();
  }
};

void BM_EnvironmentLayersOffScreen1600x900(benchmark::State& state) {
  TRedraw redraw;
  TBitmap& offScreen = *redraw.Chart.OffScreen;
  state.SetLabel(std::to_string(offScreen.Width()) + " x " + std::to_string(offScreen.Height()) +
                 " off-screen pixels");
  for (auto _ : state) redraw.Environment(offScreen.Canvas());
}
BENCHMARK(BM_EnvironmentLayersOffScreen1600x900)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The tiles alone (water, the sixteen islands and the grid), to see what the fields add.
void BM_ChartTilesOffScreen1600x900(benchmark::State& state) {
  TRedraw redraw;
  TCanvas& canvas = redraw.Chart.OffScreen->Canvas();
  for (auto _ : state) {
    redraw.Chart.DrawWater(canvas);
    if (!canvas.BeginScene()) continue;
    redraw.Chart.DrawMap(canvas, true);
    canvas.EndScene();
  }
}
BENCHMARK(BM_ChartTilesOffScreen1600x900)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The player's tick: the shown time moves on, the fields take their new vectors and the whole
// off-screen bitmap is redrawn through the chart's redraw (chart background, then data layers).
void BM_EnvironmentLayersAtNewTime(benchmark::State& state) {
  TRedraw redraw;
  redraw.Chart.DrawAllOnOffScreen(redraw.Factory);
  int32_t t = 0;
  for (auto _ : state) {
    state.PauseTiming();
    redraw.ShowTime(++t % 2);
    state.ResumeTiming();
    redraw.Chart.DrawAllOnOffScreen(redraw.Factory);
  }
  state.SetLabel("chart, towns, buoys, current and wind fields; only the fields changed");
}
BENCHMARK(BM_EnvironmentLayersAtNewTime)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// A drag took the view past the off-screen bitmap's edge: the bitmap is re-centred 1200 pixels
// north or south of where it was, and sideways by twice sideways pixels, and everything is drawn
// again. The places differ for ten steps running, more than the chart keeps the coverage of
// shapes for, so nothing is blended.
void RedrawAfterRecentrings(benchmark::State& state, float zoom, float sideways) {
  TRedraw redraw(zoom);
  TMapTools& chart = redraw.Chart;
  chart.DrawAllOnOffScreen(redraw.Factory);
  const TPointF home = chart.ScreenCenter;
  int32_t step = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ++step;
    const float shift = 600.0f + 7.0f * static_cast<float>(step % 10);
    const float sign = step % 2 == 0 ? -1.0f : 1.0f;
    chart.ScreenCenter = {home.X + sign * sideways, home.Y + sign * shift};
    chart.MoveOffScreenToOnScreenCenter(0, 0);
    state.ResumeTiming();
    chart.DrawAllOnOffScreen(redraw.Factory);
  }
  state.SetLabel(std::to_string(chart.OffScreenOffset.X) + "," +
                 std::to_string(chart.OffScreenOffset.Y) + " last off-screen offset");
}

void BM_FullRedrawAfterRecentring(benchmark::State& state) { RedrawAfterRecentrings(state, 3, 0); }
BENCHMARK(BM_FullRedrawAfterRecentring)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The same dragged aslant, the chart zoomed in a step further so that the bitmap has room
// sideways: re-centred 400 pixels sideways as well.
void BM_FullRedrawAfterAslantRecentring(benchmark::State& state) {
  RedrawAfterRecentrings(state, 4, 200);
}
BENCHMARK(BM_FullRedrawAfterAslantRecentring)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
