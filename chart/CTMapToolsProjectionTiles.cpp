/*
 * Finds the tile under a position, tells water from land, marks the tiles to draw, and lays grids
 * of positions over cubes and simulator fields. Tile questions scan ListTiles in order, while
 * water questions go through an index built on first use, which the functions here that rebuild or
 * measure the tile list drop again. A grid goes from a spacing index to a step, to counts, to
 * points counted from an anchor. The step's width takes LatLonRatio from MercatorTools, which must
 * therefore exist and have been set up for the chart first. Wind cubes need their positions and
 * time fields before their vectors.
 */
#include "chart/CTMapToolsProjection.h"

#include <algorithm>
#include <cmath>

#include "chart/CTWaterIndex.h"
#include "core/CTConstants.h"
#include "core/CTMathTools.h"
#include "data/CTCube2D.h"
#include "data/CTCubeTools.h"
#include "data/CTDataFactory.h"
#include "data/CTFormToolsProgress.h"
#include "data/CTInterfaceTime.h"
#include "data/CTListSimulatorField.h"
#include "data/CTToolFactory.h"

// The first match in list order wins, so where tiles overlap, or touch within Tolerance, the
// earlier one answers. The pointer leads into ListTiles and lasts only until that list changes.
const TTiles* TMapToolsProjection::TileAt(float Lon, float Lat, float Tolerance) const {
  for (const TTiles& tile : ListTiles)
    if (TMathTools::GetInSquare(Lon, Lat, tile.P1, tile.P2, Tolerance)) return &tile;
  return nullptr;
}

bool TMapToolsProjection::GetTiles(const TMinutes& Minutes, TTiles& Tile) const {
  const TTiles* tile = TileAt(Minutes.Lon, Minutes.Lat, 0);
  // Tile keeps its old content on false, so the caller must check the result before using it.
  if (!tile) return false;
  Tile = *tile;
  return true;
}

const TWaterIndex& TMapToolsProjection::WaterIndexOfTiles() const {
  const TWaterIndex* index = WaterIndex.load(std::memory_order_acquire);
  if (index != nullptr && index->IsBuiltFrom(ListTiles)) return *index;
  std::lock_guard lock(WaterIndexLock);
  // Asked again under the lock, since another thread may have built the index while this one
  // waited. The mutex already orders this load after that thread's store, so relaxed is enough.
  index = WaterIndex.load(std::memory_order_relaxed);
  if (index != nullptr && index->IsBuiltFrom(ListTiles)) return *index;
  // Unpublished before the assignment below deletes the old index, so a thread arriving meanwhile
  // fails the first check and waits at the lock. A reference handed out earlier is not kept alive
  // by this.
  WaterIndex.store(nullptr, std::memory_order_relaxed);
  WaterIndexOwned = std::make_unique<const TWaterIndex>(ListTiles);
  // Release pairs with the acquire load at the top: whoever sees the pointer also sees a
  // completely built index.
  WaterIndex.store(WaterIndexOwned.get(), std::memory_order_release);
  return *WaterIndexOwned;
}

bool TMapToolsProjection::GetInWater(const TMinutes& Minutes) const {
  return WaterIndexOfTiles().GetInWater(Minutes);
}

bool TMapToolsProjection::GetInWater(const TBogen& Bogen) const {
  return GetInWater(TMathTools::BogenToMinutes(Bogen));
}

// The next water question rebuilds from ListTiles as it is then, so call this once the tiles have
// their final content; a question asked between the call and a later change would index the old
// state.
void TMapToolsProjection::InvalidateTiles() {
  std::lock_guard lock(WaterIndexLock);
  WaterIndex.store(nullptr, std::memory_order_relaxed);
  WaterIndexOwned.reset();
}

// Three corners of the off-screen area fix a rectangle of tile numbers, with rows counted from the
// north. With the north-west corner on tile (2, 1), the north-east on (4, 1) and the south-west on
// (2, 3), columns 2 to 4 and rows 1 to 3 are drawn. A corner off every tile leaves its bounds at
// 0.
void TMapToolsProjection::SetTilesOnOffScreen() {
  constexpr float tolerance = 0.001f;
  int32_t minHor = 0, minVer = 0, maxHor = 0, maxVer = 0;
  if (const TTiles* nw = TileAt(OffScreenP1.Lon, OffScreenP2.Lat, tolerance)) {
    minHor = nw->nHor;
    minVer = nw->nVer;
  }
  if (const TTiles* ne = TileAt(OffScreenP2.Lon, OffScreenP2.Lat, tolerance)) maxHor = ne->nHor;
  if (const TTiles* sw = TileAt(OffScreenP1.Lon, OffScreenP1.Lat, tolerance)) maxVer = sw->nVer;
  for (TTiles& tile : ListTiles)
    tile.Draw =
        tile.nHor >= minHor && tile.nHor <= maxHor && tile.nVer >= minVer && tile.nVer <= maxVer;
}

void TMapToolsProjection::GetMapGeoDimension(TInterfaceMap& InterfaceMap) {
  // The corners start swapped, P1 at the largest values and P2 at the smallest, so that the first
  // tile replaces both and each further tile can only widen the extent.
  SeaMap.P1 = {10800, 5400};
  SeaMap.P2 = {-10800, -5400};
  for (const TTiles& tile : ListTiles) {
    SeaMap.P1 = {std::min(SeaMap.P1.Lon, tile.P1.Lon), std::min(SeaMap.P1.Lat, tile.P1.Lat)};
    SeaMap.P2 = {std::max(SeaMap.P2.Lon, tile.P2.Lon), std::max(SeaMap.P2.Lat, tile.P2.Lat)};
  }
  InvalidateTiles();
  // A centre outside the chart (the state's own before any view, another chart's) is none of
  // this chart's: the view opens at the middle, and a save stores the centre shown.
  TMinutes& center = InterfaceMap.MapCenter;
  // 10801 and 5401 lie one minute beyond 180 and 90 degrees, so no real centre has them. As center
  // is a reference, the replacement also reaches InterfaceMap.
  if (center.Lon == 10801 || center.Lat == 5401 ||
      !TMathTools::GetInSquare(center, SeaMap.P1, SeaMap.P2))
    center = TMathTools::GetCenter(SeaMap.P1, SeaMap.P2);
  SeaMap.PC = center;
}

// ----- Open-water tiles ----------------------------------------------------------------------

void TMapToolsProjection::GetTilesOpenWaters(TInterfaceMap& InterfaceMap) {
  constexpr int32_t side = 5;
  TMapArea& area = InterfaceMap.MapAreaOpenWaters;
  const float width = (area.P2.Lon - area.P1.Lon) / side;
  const float height = (area.P2.Lat - area.P1.Lat) / side;
  ListTiles.clear();
  float north = area.P2.Lat;
  for (int32_t row = 1; row <= side; ++row) {
    float west = area.P1.Lon;
    for (int32_t col = 1; col <= side; ++col) {
      TTiles tile;
      // Each tile starts at the edge its neighbour ended on, not at a freshly multiplied one, so
      // adjoining tiles share identical floats and leave no gap. An area of 0 to 50 by 0 to 25
      // starts with (0, 20) to (10, 25) and ends with (40, 0) to (50, 5).
      tile.P1 = {west, north - height};
      tile.P2 = {west + width, north};
      tile.nHor = col;
      tile.nVer = row;
      const TPointF sw{tile.P1.Lon, tile.P1.Lat}, ne{tile.P2.Lon, tile.P2.Lat};
      // A closed ring, the south-west corner repeated at its end.
      const TPolygon water = {sw, {sw.X, ne.Y}, ne, {ne.X, sw.Y}, sw};
      tile.Lines10m = {water};
      tile.InWaterLines = {water};
      ListTiles.push_back(tile);
      west = tile.P2.Lon;
    }
    north = ListTiles.back().P1.Lat;
  }
  ListTowns.clear();
  ListPOIs.clear();
  // Five added steps can miss the requested edge by a rounding error, so the area takes over the
  // edges the tiles really reached.
  area.P2.Lon = ListTiles.back().P2.Lon;
  area.P1.Lat = ListTiles.back().P1.Lat;
  InvalidateTiles();
}

// ----- Field grids ---------------------------------------------------------------------------

namespace {
constexpr int64_t kMostGridPoints = 20000;
constexpr int32_t kCoarsestGridIndex = static_cast<int32_t>(GridSpacingMeters.size()) - 1;

// The grid step in minutes: dy of latitude for the spacing at GridIndex, dx of longitude as many
// Mercator units wide.
TPointF GridStep(int32_t GridIndex, float LatLonRatio) {
  const auto index = static_cast<size_t>(std::clamp(GridIndex, 0, kCoarsestGridIndex));
  // 5000 m gives 5000 / 1852 = 2.70 minutes of latitude; with a ratio of 1.5 the step is 4.05
  // minutes of longitude wide.
  const float dy = static_cast<float>(GridSpacingMeters[index]) / MetersPerSeaMile;
  return {LatLonRatio > 0 ? dy * LatLonRatio : dy, dy};
}

// Grid points along an extent: the whole steps it holds (rounded, or cut off), plus one. An
// extent that is no number gives one point.
int32_t GridPoints(float Extent, float Step, bool Rounded) {
  // An extent of 11 with a step of 3 holds 3.67 steps: rounded that makes 5 points, the last at 12
  // and so beyond the extent, cut off it makes 4, the last at 9.
  const double steps = std::fabs(static_cast<double>(Extent) / Step);
  if (!std::isfinite(steps)) return 1;
  const double whole = Rounded ? std::nearbyint(steps) : std::trunc(steps);
  // The cap keeps the conversion to 32 bits in range for a huge extent.
  return static_cast<int32_t>(std::min(whole, 1e9)) + 1;
}

struct TGridCounts {
  TPointF Step;
  int32_t nx, ny;
};

TGridCounts GridCounts(const TMapArea& Area, int32_t GridIndex, float LatLonRatio, bool Rounded) {
  const TPointF step = GridStep(GridIndex, LatLonRatio);
  return {step, GridPoints(Area.P2.Lon - Area.P1.Lon, step.X, Rounded),
          GridPoints(Area.P2.Lat - Area.P1.Lat, step.Y, Rounded)};
}

// Coarsens GridIndex (the caller's setting changes) until the grid holds fewer than 20000 points
// or the coarsest spacing is reached.
TGridCounts CoarsenedGrid(const TMapArea& Area, int32_t& GridIndex, float LatLonRatio,
                          bool Rounded) {
  TGridCounts counts = GridCounts(Area, GridIndex, LatLonRatio, Rounded);
  // The product is taken in 64 bits because two large counts overflow 32. A negative index counts
  // with the spacing of index 0 until the steps bring it above that.
  while (int64_t{counts.nx} * counts.ny >= kMostGridPoints && GridIndex < kCoarsestGridIndex)
    counts = GridCounts(Area, ++GridIndex, LatLonRatio, Rounded);
  return counts;
}

// Points between two progress steps: a tenth of the grid, at least one.
int64_t ProgressInterval(const TGridCounts& counts) {
  const double tenth = static_cast<double>(counts.nx) * counts.ny / 10;
  // Never 0, because callers take a remainder by it: 4 points give 0.4, rounded to 0 and raised to
  // 1.
  return std::max<int64_t>(1, static_cast<int64_t>(std::nearbyint(tenth)));
}

// Multiplied from the anchor instead of added up step by step, so rounding errors do not grow
// along a row.
TMinutes GridPoint(const TMinutes& Anchor, const TPointF& Step, int32_t i, int32_t j) {
  return {Anchor.Lon + static_cast<float>(i) * Step.X, Anchor.Lat + static_cast<float>(j) * Step.Y};
}
}  // namespace

void TMapToolsProjection::StepProgress(TProgressBar* ProgressBar) const {
  if (ToolFactory != nullptr) StepProgressBar(*ToolFactory->FormTools, ProgressBar);
}

void TMapToolsProjection::SetGridRegular(TProgressBar* ProgressBar, int32_t& GridIndex,
                                         TCube2D& Cube2D) const {
  StepProgress(ProgressBar);
  // A copy taken before Clear, so the grid does not depend on what clearing does to the cube's own
  // area.
  const TMapArea area = Cube2D.GetDataArea();
  const TGridCounts grid = CoarsenedGrid(area, GridIndex, MercatorTools->LatLonRatio, true);
  Cube2D.Clear();
  Cube2D.AddField(0);
  Cube2D.SetVektorArea(0, area);
  const int64_t interval = ProgressInterval(grid);
  int64_t added = 0;
  // Row by row, longitudes varying fastest: a regular grid's look-up takes node (i, j) to be
  // position i + j x nx.
  for (int32_t j = 0; j < grid.ny; ++j)
    for (int32_t i = 0; i < grid.nx; ++i) {
      Cube2D.AddPosition(0, GridPoint(area.P1, grid.Step, i, j), false);
      if (++added % interval == 0) StepProgress(ProgressBar);
    }
  Cube2D.SetGridType(TCube2D::kGridRegular);
  Cube2D.SetGridAnchor(area.P1);
  Cube2D.SetGridDim(grid.Step);
  Cube2D.SetGridCount(grid.nx, grid.ny);
  Cube2D.SetNumericData(false);
  Cube2D.SetIsApplied(true);
}

void TMapToolsProjection::SetGridRegularMask(TProgressBar* ProgressBar, int32_t& GridIndex,
                                             const TCube2D& SourceCube, TCube2D& TargetCube,
                                             bool KeepLand) const {
  StepProgress(ProgressBar);
  const TMapArea area = SourceCube.GetDataArea();
  // Counts are cut off here, so no point falls beyond the east or north edge of the area, apart
  // from float rounding.
  const TGridCounts grid = CoarsenedGrid(area, GridIndex, MercatorTools->LatLonRatio, false);
  const int32_t cubes = SourceCube.GetCubeCount();
  // A source with a bit map has cells without any node of data: a grid point there would show
  // a current of 0 kts ("Slack") or a calm nobody forecast.
  const bool masked = SourceCube.GetGridType() == TCube2D::kGridRegularMask;
  // SourceCube must be a different object from TargetCube: its areas, positions and settings are
  // still read below.
  TargetCube.Clear();
  TargetCube.AddCube(cubes - 1);
  TargetCube.SetDataArea(area);
  for (int32_t c = 0; c < cubes; ++c) TargetCube.SetVektorArea(c, SourceCube.GetVektorArea(c));
  // One column and one row more than the grid, which the loops never fill: looking up i + 1 or j +
  // 1 from the last node stays inside the table and finds -1.
  TargetCube.AddPositionIndices(grid.nx + 1, grid.ny + 1, -1);
  StepProgress(ProgressBar);
  const int64_t interval = ProgressInterval(grid);
  int64_t visited = 0;
  int32_t taken = 0;
  for (int32_t i = 0; i < grid.nx; ++i)
    for (int32_t j = 0; j < grid.ny; ++j) {
      const TMinutes point = GridPoint(area.P1, grid.Step, i, j);
      // Without KeepLand a point off every tile counts as not in water and is dropped; with it the
      // tiles are not asked at all.
      if (SourceCube.GetInVektorArea(0, point) && (KeepLand || GetInWater(point)) &&
          (!masked || TCubeTools::HasDataAt(SourceCube, 0, point))) {
        TargetCube.AddPosition(0, point, i % 2 == j % 2);
        // taken grows only together with cube 0's positions, so it is the index of the point just
        // added. If (0, 0) and (0, 2) are kept and (0, 1) is not, the table reads 0, -1, 1.
        TargetCube.SetPositionIndices(i, j, taken++);
      }
      // Dropped points count too, so the bar also advances across land.
      if (++visited % interval == 0) StepProgress(ProgressBar);
    }
  for (int32_t c = 1; c < cubes; ++c)
    for (int32_t p = 0; p < SourceCube.GetPositionCount(c); ++p)
      TargetCube.AddPosition(c, SourceCube.GetPositionM(c, p), SourceCube.GetPositionT(c, p));
  StepProgress(ProgressBar);
  TargetCube.SetGridType(TCube2D::kGridRegularMask);
  TargetCube.SetGridAnchor(area.P1);
  TargetCube.SetGridDim(grid.Step);
  TargetCube.SetGridCount(grid.nx, grid.ny);
  TargetCube.SetNumericData(SourceCube.GetNumericData());
  TargetCube.SetRegion(SourceCube.GetRegion());
  TargetCube.SetTimeShift(SourceCube.GetTimeShift());
  TargetCube.SetSpeedScale(SourceCube.GetSpeedScale());
  TargetCube.SetIsApplied(true);
}

void TMapToolsProjection::SetGridRegularSquare(int32_t Count, TCube2D& Cube2D, float Size) const {
  if (Count < 1) return;  // no grid of no points, and no division by zero
  Cube2D.ClearPositions(0);
  Cube2D.AddPositionIndices(Count, Count);
  const float ratio = MercatorTools->LatLonRatio;
  // Divided by Count, not Count - 1, so the last point lies one step short of the far edge: Size 2
  // and Count 4 give latitudes 0, 0.5, 1 and 1.5.
  const TPointF step{(ratio > 0 ? Size * ratio : Size) / static_cast<float>(Count),
                     Size / static_cast<float>(Count)};
  int32_t number = 0;
  for (int32_t i = 0; i < Count; ++i)
    for (int32_t j = 0; j < Count; ++j) {
      Cube2D.AddPosition(0, GridPoint({0, 0}, step, i, j), false);
      Cube2D.SetPositionIndices(i, j, number++);
    }
  Cube2D.SetVektorArea(0, TPolygon{{0, 0}, {0, 3}, {3, 3}, {3, 0}, {0, 0}});
  Cube2D.SetDataArea(0, 0, 3, 3);
  Cube2D.SetGridType(TCube2D::kGridRegularMask);
  Cube2D.SetGridAnchor(0, 0);
  Cube2D.SetGridDim(step);
  Cube2D.SetGridCount(Count, Count);
}

void TMapToolsProjection::SetGridSimulatorField(bool Extended,
                                                TSimulatorField& SimulatorField) const {
  // Unlike the cube grids this one is not coarsened, so a fine spacing over a large area gives a
  // correspondingly long list.
  TGridCounts grid = GridCounts(SimulatorField.DataArea, SimulatorField.GridArea,
                                MercatorTools->LatLonRatio, true);
  TMinutes start = SimulatorField.DataArea.P1;
  if (Extended) {  // one more point each way, half a step outside, so the points surround the area
    ++grid.nx;
    ++grid.ny;
    // An extent of 0 to 10 with a step of 2.5 has 5 points; extended it has 6, from -1.25 to
    // 11.25.
    start = {start.Lon - grid.Step.X / 2, start.Lat - grid.Step.Y / 2};
  }
  SimulatorField.ListPVektor.clear();
  for (int32_t i = 0; i < grid.nx; ++i)
    for (int32_t j = 0; j < grid.ny; ++j)
      SimulatorField.ListPVektor.push_back({GridPoint(start, grid.Step, i, j), TPolar{}});
}

void TMapToolsProjection::SetTimeFieldsWind(int64_t TimePattern, TCube2D& Cube2D,
                                            const TInterfaceTime& InterfaceTime) const {
  // Two hours of fields; a pattern of no length or one longer than that still gives one field.
  constexpr int64_t spanS = 7200;
  // A pattern of 600 s gives 12 fields, and one of 1000 s gives 7, the remaining 200 s being cut
  // off.
  const auto fields =
      static_cast<int32_t>(TimePattern > 0 ? std::max<int64_t>(1, spanS / TimePattern) : 1);
  Cube2D.AddFields(0, fields);
  Cube2D.AddTimeFields(fields);
  // The clamp keeps the narrowing to 32 bits in range; a pattern above two hours is passed on as
  // 7200 s.
  Cube2D.SetTimeFields(static_cast<int32_t>(std::clamp<int64_t>(TimePattern, 0, spanS)),
                       InterfaceTime.DateTimeGMT);
}

void TMapToolsProjection::SetPolarWind(TCube2D& Cube2D, const TPolar& Polar) const {
  const int32_t positions = Cube2D.GetPositionCount(0);
  for (int32_t f = 0; f < Cube2D.GetFieldCount(0); ++f) {
    // The field gets its vectors, one per position, before SetField gives them their value. A cube
    // 0 without fields is left unchanged.
    Cube2D.AddVektors(0, f, positions);
    Cube2D.SetField(0, f, Polar);
  }
}
