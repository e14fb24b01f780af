// One step of the shown time for four boats (IntpAllCubes), as the player and every change of
// the shown time cost: each boat's static wind, and boat 0 a GRIB wind, boat 1 a tidal-model
// current, boat 2 a synthetic current and boat 3 the coach boats' wind and current fields. The
// chart, tide table, atlas and synthetic file come from the test-side writers; the chart grids
// are as fine as the grid cap allows (under 20,000 nodes each).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/CTConstants.h"
#include "core/CTMathTools.h"
#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTRegistryIndexes.h"
#include "data/CTToolFactory.h"
#include "platform/fmx/ListView.h"
#include "platform/fmx/Objects.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IOUtils.h"
#include "sources/CTModelCurrentReader.h"
#include "sources/CTPackageCurrent.h"
#include "sources/CTPackageMaps.h"
#include "sources/CTPackageTides.h"
#include "tests/sources/CTCurrentFixtures.h"
#include "tests/sources/CTSourceFixtures.h"

namespace {

// The chart: 60' x 30' of open water at the equator.
constexpr float kChartLon = 60.0f, kChartLat = 30.0f;
constexpr int32_t kFinestGrid = 0;  // 50 m, coarsened to the grid cap
// The GRIB fields are laid out relative to this time, with hour 13 falling exactly on it, and the
// tide table holds the same date; change them together.
const TDateTime kShown = EncodeDateTime(2024, 6, 15, 13, 0, 0, 0);

// A single tile covers the whole chart. Its water outline reaches 1' beyond every side, so points
// on the chart's edge lie strictly inside the water.
sourcefixtures::TChartFile Chart() {
  sourcefixtures::TChartFile chart;
  chart.P1 = {0.0f, 0.0f};
  chart.P2 = {kChartLon, kChartLat};
  TTiles tile;
  tile.P1 = chart.P1;
  tile.P2 = chart.P2;
  tile.nHor = 1;
  tile.nVer = 1;
  tile.InWaterLines = {sourcefixtures::Box(-1, -1, kChartLon + 1, kChartLat + 1)};
  chart.Tiles = {tile};
  chart.Has20mLayer = false;
  return chart;
}

// Semi-diurnal tides around the shown day.
sourcefixtures::TTideFile Tides() {
  sourcefixtures::TTideFile table;
  table.YearText = "2024";
  table.Port = "Null Island";
  table.MeanSpringM = 3.0;
  table.MeanNeapM = 1.5;
  // Low waters at 05:00 and 17:00 and high waters at 11:00 and 23:00 repeat on the day before and
  // the day after, so the shown day has tides on both sides of midnight.
  for (int day = 14; day <= 16; ++day) {
    table.Set(6, day, 1, false, 5, 0, 0.4);
    table.Set(6, day, 2, true, 11, 0, 3.0);
    table.Set(6, day, 3, false, 17, 0, 0.6);
    table.Set(6, day, 4, true, 23, 0, 2.8);
  }
  return table;
}

// A 13-chart hourly atlas on a 61 x 31 grid of 1' cells over the chart, turning with place and
// chart.
currentfixtures::TModelFile Atlas() {
  currentfixtures::TModelFile model;
  model.P1 = {0.0f, 0.0f};
  model.P2 = {kChartLon, kChartLat};
  model.Anchor = {0.0f, 0.0f};
  model.Spacing = {1.0f, 1.0f};
  // Counts are nodes, not cells: 60 cells of 1' need 61 nodes, which gives 61 x 31 = 1,891 points
  // in all.
  model.CountX = static_cast<int32_t>(kChartLon) + 1;
  model.CountY = static_cast<int32_t>(kChartLat) + 1;
  currentfixtures::TModelSubArea area;
  // Points and Cells are filled in step, so one index serves both. The inner loop runs over j, so
  // point p is i * 31 + j.
  for (int32_t i = 0; i < model.CountX; ++i)
    for (int32_t j = 0; j < model.CountY; ++j) {
      area.Points.push_back({static_cast<float>(i), static_cast<float>(j)});
      area.Cells.push_back({i, j});
    }
  // Values follow chart by chart, in the order of Points within each chart, so the value of point
  // p in chart f is at f * 1,891 + p. For f = 2 and p = 310 the direction is (60 + 310) % 360 = 10
  // and the second number 50 + 310 % 150 = 60.
  for (int32_t f = 0; f < 13; ++f)
    for (size_t p = 0; p < area.Points.size(); ++p)
      area.Values.push_back(currentfixtures::Packed(static_cast<int32_t>((f * 30 + p) % 360),
                                                    static_cast<int32_t>(50 + p % 150)));
  area.Outline = {{0, 0}, {0, kChartLat}, {kChartLon, kChartLat}, {kChartLon, 0}};
  model.Areas.push_back(area);
  return model;
}

currentfixtures::TSynthFile Synth() {
  currentfixtures::TSynthFile synth;
  synth.GridSpacing = 30;
  // Each field starts 40 degrees further round than the last and each value adds one: field 2,
  // value 8 is packed from 88 and 108.
  for (int f = 0; f < 3; ++f)
    for (int k = 0; k < 9; ++k) {
      synth.Fields[f].push_back(currentfixtures::Packed(f * 40 + k, 100 + k));
    }
  return synth;
}

// GRIB wind as read: hourly fields from 06:00 to 18:00 on a 0.1° grid over the chart.
void GRIBWind(TCube2D& cube) {
  // Steps of 6' make 10 x 6 = 60' and 5 x 6 = 30', so the outer nodes lie exactly on the chart's
  // edges.
  constexpr int32_t nx = 11, ny = 6;
  cube.SetGridType(TCube2D::kGridRegular);
  cube.SetGridAnchor(0, 0);
  cube.SetGridDim(6, 6);
  cube.SetGridCount(nx, ny);
  cube.SetDataArea(0, 0, kChartLon, kChartLat);
  cube.SetVektorArea(0, cube.GetDataArea());
  // Longitude runs fastest, so position p is y * 11 + x; the vectors below are set by the same
  // index.
  for (int32_t y = 0; y < ny; ++y)
    for (int32_t x = 0; x < nx; ++x) cube.AddPosition(0, TMinutes{6.0f * x, 6.0f * y}, false);
  // Hour 13 falls on the shown time itself, hour 6 seven hours before it and hour 18 five hours
  // after.
  for (int32_t h = 6; h <= 18; ++h) {
    const int32_t f = cube.AddField(0, kShown + (h - 13) / 24.0);
    cube.AddVektors(0, f, nx * ny);
    for (int32_t p = 0; p < nx * ny; ++p) {
      // For h = 13 and p = 10 the speed is 8 + 10 % 7 = 11 and the direction 13 * 15 + 10 = 205
      // degrees, turned into radians.
      const TPolar polar{8.0L + p % 7, (h * 15 + p) * RadPerDeg<double>};
      cube.SetVektorP(0, f, p, polar);
      // The cube keeps the polar and the Cartesian form separately, so both are set from the same
      // value to stay in agreement.
      cube.SetVektorC(0, f, p, TMathTools::PolarToCartesian(polar));
    }
  }
  cube.SetIsLoaded(true);
}

// A documents folder of its own, set before any tool reads where the data root is.
struct TDocuments {
  std::string Path;
  TDocuments() {
    // A writable array, because mkdtemp puts the final name in place of the X's.
    char pattern[] = "/tmp/gyb-maps-XXXXXX";
    Path = mkdtemp(pattern);
    // Both variables are overwritten for the whole process and stay set after the folder is
    // removed.
    setenv("HOME", Path.c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", Path.c_str(), 1);
  }
  ~TDocuments() { std::filesystem::remove_all(Path); }
};

// The order of the members matters. Documents comes first, so the environment is set before the
// factories are built, and the folder is removed last, after everything that may use it. Tools
// comes before the packages that are given it, and DF before the reference Routing.
struct TRig {
  TDocuments Documents;
  TDataFactory DF{0};
  TToolFactory Tools{nullptr, nullptr};
  TPackageTides PackageTides{Tools};
  TPackageCurrent PackageCurrent{&Tools};
  TImage ChartImage;
  TLabel PositionLabel, WindLabel, CurrentLabel;
  TListView ResultsListView;
  // A pointer, so that it can be built in the constructor's body, once the files are on disk and
  // the controls registered.
  std::unique_ptr<TPackageMaps> Maps;
  TInterfaceRouting& Routing = DF.InterfaceRouting;

  TRig() {
    Tools.FormTools->UnlockUI();
    TControlRegistry& controls = DF.UIControls;
    // Slots not filled below stay null. The others point at members of this rig, which therefore
    // must stay where it was built.
    controls.assign(std::size(kUIControlsOrder), nullptr);
    controls[UIControlsIndex::Image_Map] = &ChartImage;
    controls[UIControlsIndex::Label_Map] = &PositionLabel;
    controls[UIControlsIndex::Label_Wind] = &WindLabel;
    controls[UIControlsIndex::Label_Currents] = &CurrentLabel;
    controls[UIControlsIndex::ListView_Routing] = &ResultsListView;
    const std::string root = Documents.Path + "/Gybeline/";
    // The folders have to exist before the files are saved into them; the later loads find the
    // files by these names.
    for (const char* folder : {"Maps", "Tides", "Models", "SynthCurrent"}) {
      ForceDirectories(root + folder);
    }
    SaveBytes(root + "Maps/Equator.map", sourcefixtures::ChartBytes(Chart()));
    SaveBytes(root + "Tides/Equator_2024.tid", sourcefixtures::TideBytes(Tides()));
    SaveBytes(root + "Models/Equator.mdl", currentfixtures::ModelBytes(Atlas()));
    SaveBytes(root + "SynthCurrent/Equator.syn", currentfixtures::SynthBytes(Synth()));
    Maps = std::make_unique<TPackageMaps>(Tools, DF, PackageTides);
    // The time comes first, then the chart, then the sources: the synthetic current is set from
    // the shown time, and the source grids are built over the loaded chart.
    ShowAt(kShown);
    LoadChart();
    BuildSources();
  }

  // GMT and local time are equal, so no time zone shift enters the results.
  void ShowAt(TDateTime gmt) {
    DF.InterfaceTime.DateTimeGMT = gmt;
    DF.InterfaceTime.DateTimeLOC = gmt;
  }
  void LoadChart() {
    // LoadMapFromFile takes no file name of its own, so the name must be in DF before the call.
    DF.InterfaceMap.MapFileName = "Equator.map";
    Tools.FileTools->SaveSettings(DF);
    Maps->LoadMapFromFile(DF);
    Maps->InitScreenSize(1600, 1000, DF.InterfaceMap);
    DF.InterfaceMap.MapZoom = 1;
    Maps->GetZoomeHome(DF.InterfaceMap);
    Maps->GetDeviceProjection(DF);
    PackageTides.LoadTidesFromFile(DF);
    // Speeds rise from 10 for boat 0 to 13 for boat 3, all with the direction 1 radian. Wind and
    // grid must be set for every boat before the one call that builds all the cubes.
    for (size_t b = 0; b < BoatCount; ++b) {
      Routing.TrueWind[b] = TPolar{10.0f + static_cast<float>(b), 1.0f};
      Routing.TrueWindGrid[b] = kFinestGrid;
    }
    Maps->BuildTrueWindCubeAllBoats(DF);
  }
  // Each boat goes through the same steps: select it in DF.IndexBoat, fill its data, choose the
  // grid, then build the cube. Several of the builders take no boat argument and can learn the
  // boat only from DF, so a build must not move ahead of its selection.
  void BuildSources() {
    DF.IndexBoat = 0;
    GRIBWind(*Routing.GRIBWindDataCube[0]);
    Routing.GRIBWindGrid[0] = kFinestGrid;
    Maps->BuildGRIBWindCube(nullptr, DF.IndexBoat, DF);

    DF.IndexBoat = 1;
    PackageCurrent.ModelCurrentReader->ReadModelFile(nullptr, nullptr, "Equator.mdl",
                                                     *Routing.ModelCurrentDataCube[1]);
    Routing.ModelCurrentGrid[1] = kFinestGrid;
    Maps->BuildModelCurrentCube(nullptr, DF);

    DF.IndexBoat = 2;
    PackageCurrent.LoadSynthCurrent("Equator.syn", DF);
    Routing.SynthCurrentTimePattern[2] = 3;
    Routing.SynthCurrentGrid[2] = kFinestGrid;
    // This needs the loaded fields and the time pattern, and the cube is built from its result, so
    // it stays between them.
    PackageCurrent.SetSynthCurrentTimeField(DF.IndexBoat, Routing, DF.InterfaceTime);
    Maps->BuildSynthCurrentCube(DF);

    // Ten coach boats with wind and fifty measured currents around the chart's centre; both
    // fields 10 km a side on a 100 m grid (10,000 nodes each).
    TInterfaceCoachBoat& coach = DF.InterfaceCoachBoat;
    for (int32_t i = 0; i < 10; ++i) {
      TCoachBoat& boat = coach.ListCoachBoat.Add();
      boat.IsActive[0] = true;
      // The division i / 5.0f is not a whole-number one, so latitude climbs by 0.08' from boat to
      // boat: boat 7 lies at 30.6', 15.56'.
      boat.Position[0] = {30.0f + 0.3f * static_cast<float>(i % 5), 15.0f + 0.4f * (i / 5.0f)};
      boat.Wind[0] = TPolar{12.0f + static_cast<float>(i % 3), 0.2f * static_cast<float>(i)};
    }
    // The span reaches an hour to either side of the shown time. The timed loop starts 20 minutes
    // into it, which leaves 2,400 steps of one second up to TimeLast.
    coach.ListCoachBoat.TimeFirst = kShown - 1.0 / 24.0;
    coach.ListCoachBoat.TimeLast = kShown + 1.0 / 24.0;
    for (int32_t i = 0; i < 50; ++i) {
      // Here i / 10 is a whole-number division, giving five rows of ten places: i = 27 lies at 29
      // + 7 * 0.25 = 30.75' and 14 + 2 * 0.5 = 15'.
      const TMinutes place{29.0f + 0.25f * static_cast<float>(i % 10),
                           14.0f + 0.5f * static_cast<float>(i / 10)};
      coach.ListCurrentBaseField.push_back(
          {0.0, 0.0f, place, {0.5f + 0.01f * static_cast<float>(i), -0.3f}});
    }
    for (TListSimulatorField* fields : {&coach.ListWindField, &coach.ListCurrentField}) {
      // Entry 3 belongs to boat 3, selected below; the node counter of the benchmark reads the
      // same entry.
      TSimulatorField& field = fields->Items(3);
      field.CenterArea = 2;
      field.DimensionArea = 10;
      field.GridArea = 1;
      field.IsApplied = true;
    }
    DF.IndexBoat = 3;
    Maps->BuildSimulatorWindCube(DF);
    Maps->BuildSimulatorCurrentCube(3, DF);
  }
};

// The rig is built outside the timed loop and anew for each run of this function, so every run
// starts from the same time and the same cubes.
void BM_IntpAllCubes_FourBoats(benchmark::State& state) {
  TRig rig;
  double seconds = 0.0;
  for (auto _ : state) {
    // Each step moves the time on by a second, starting at 13:20:01, so no step repeats a time
    // already computed and the GRIB wind falls between two hourly fields.
    seconds += 1.0;
    rig.ShowAt(kShown + (20 * 60 + seconds) / 86400.0);
    rig.Maps->IntpAllCubes(rig.DF);
  }
  const TInterfaceRouting& r = rig.Routing;
  // The true wind is summed over the boats because each has its own cube; the other counters cover
  // the one boat that has the source.
  int64_t nodes = 0;
  for (size_t b = 0; b < BoatCount; ++b) nodes += r.TrueWindCube[b]->GetPositionCount(0);
  state.counters["true wind nodes"] = static_cast<double>(nodes);
  state.counters["GRIB nodes"] = r.GRIBWindCube[0]->GetPositionCount(0);
  state.counters["model nodes"] = r.ModelCurrentCube[1]->GetPositionCount(0);
  state.counters["synthetic nodes"] = r.SynthCurrentCube[2]->GetPositionCount(0);
  state.counters["coach nodes"] =
      static_cast<double>(rig.DF.InterfaceCoachBoat.ListWindField.Items(3).ListPVektor.size() +
                          rig.DF.InterfaceCoachBoat.ListCurrentField.Items(3).ListPVektor.size());
}
BENCHMARK(BM_IntpAllCubes_FourBoats)->Unit(benchmark::kMillisecond);

}  // namespace
