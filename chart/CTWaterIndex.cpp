#include "chart/CTWaterIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/CTMathTools.h"
#include "core/CTPolygonRules.h"

// Notation: a polygon's crossing test walks edges from corner j (the previous one) to corner i;
// x, y is the position asked about. "Reach" is the safety distance in minutes of arc.

namespace {

// Polygons with fewer corners are cheaper to test plainly behind their bounding box.
constexpr int32_t kFewestGriddedCorners = 16;
// Cells per polygon corner; more cells hold fewer edges each.
constexpr double kCellsPerCorner = 2.0;
constexpr int32_t kMostCellsPerAxis = 4096;
constexpr int32_t kMostTileCellsPerAxis = 512;

// An edge can change the answer only within this distance: far above the 1e-7 of the corner and
// edge tests, and above the rounding of the crossing formula, whose terms grow to about 2^25
// times the largest coordinate and keep 64 bits, so that their error stays below 1e-10 of it.
double ReachFor(double largestCoordinate) { return 1e-6 + 1e-8 * largestCoordinate; }

// A uniform division of [Low, Low + Count x Step] into Count cells.
struct TAxis {
  double Low = 0;
  double Step = 1;
  int32_t Count = 1;

  static TAxis Over(double low, double high, int32_t count) {
    const double extent = high - low;
    if (!(extent > 0) || count < 1) return {low, 1.0, 1};
    return {low, extent / count, count};
  }
  // The cell holding v, the outer cells taking everything beyond them. Rounded subtraction,
  // division and floor are monotone, so a larger v never gets a smaller cell.
  int32_t CellOf(double v) const {
    const double cell = std::floor((v - Low) / Step);
    if (!(cell > 0)) return 0;
    if (cell >= Count - 1) return Count - 1;
    return static_cast<int32_t>(cell);
  }
  double CellLow(int32_t c) const { return Low + c * Step; }
  double CellHigh(int32_t c) const { return Low + (c + 1) * Step; }
};

// The smallest i in [0, count] for which the monotone (false, then true) predicate holds.
template <typename TPredicate>
int32_t FirstWhere(int32_t count, TPredicate holds) {
  int32_t low = 0, high = count;
  while (low < high) {
    const int32_t middle = low + (high - low) / 2;
    if (holds(middle)) high = middle;
    else low = middle + 1;
  }
  return low;
}

struct TBox {
  double LowX, LowY, HighX, HighY;
  bool Holds(float x, float y) const { return x >= LowX && x <= HighX && y >= LowY && y <= HighY; }
};

TBox BoxOf(const TPolygon& polygon, size_t count) {
  TBox box{polygon[0].X, polygon[0].Y, polygon[0].X, polygon[0].Y};
  for (size_t i = 1; i < count; ++i) {
    box = {std::min<double>(box.LowX, polygon[i].X), std::min<double>(box.LowY, polygon[i].Y),
           std::max<double>(box.HighX, polygon[i].X), std::max<double>(box.HighY, polygon[i].Y)};
  }
  return box;
}

TBox Widened(const TBox& box, double by) {
  return {box.LowX - by, box.LowY - by, box.HighX + by, box.HighY + by};
}

double LargestCoordinate(const TBox& box) {
  return std::max(
      {std::fabs(box.LowX), std::fabs(box.LowY), std::fabs(box.HighX), std::fabs(box.HighY)});
}

// One edge of the crossing test, from corner j to corner i, with the line that test computes
// (the same long double values) and its box widened by the reach.
struct TEdge {
  TPointF J, I;
  TPolygonCrossing Crossing;
  float MinY, MaxY;
  double LowX, HighX, LowY, HighY;
  bool OnAxisTest;  // also visited, as the edge j to i, by the horizontal and vertical tests

  TEdge(const TPointF& j, const TPointF& i, bool onAxisTest, double reach)
      : J(j),
        I(i),
        Crossing(TPolygonCrossing::Of(i, j)),
        MinY(std::min(i.Y, j.Y)),
        MaxY(std::max(i.Y, j.Y)),
        LowX(std::min(i.X, j.X) - reach),
        HighX(std::max(i.X, j.X) + reach),
        LowY(MinY - reach),
        HighY(MaxY + reach),
        OnAxisTest(onAxisTest) {}
  // A float difference above 1e-6 leaves the corner and edge tests' 1e-7 far behind; only
  // closer positions need them.
  bool HitsCorner(float x, float y) const {
    if (!(std::fabs(x - I.X) <= 1e-6f && std::fabs(y - I.Y) <= 1e-6f)) return false;
    return IsOnPolygonPoint(x, y, I);
  }
  bool HitsAxisEdge(float x, float y) const {
    return OnAxisTest && IsOnPolygonAxisEdge(x, y, J, I);
  }
  // Whether the test, run at x, y, puts the crossing of this edge west of x. Beyond the reach
  // that is known without the formula.
  bool CrossesWestOf(float x, float y) const {
    if (x > HighX) return true;
    if (x < LowX) return false;
    return Crossing.IsWestOf(x, y);
  }
};

// The largest float not above v, and the smallest not below it.
float FloatBelow(double v) {
  const auto f = static_cast<float>(v);
  return f > v ? std::nextafter(f, -std::numeric_limits<float>::infinity()) : f;
}
float FloatAbove(double v) {
  const auto f = static_cast<float>(v);
  return f < v ? std::nextafter(f, std::numeric_limits<float>::infinity()) : f;
}

// An edge as a cell lists it: its box widened by the reach (rounded outwards) and its y-range
// decide most positions without the edge itself, which only positions within the reach need.
struct TNearEdge {
  float LowX, HighX, LowY, HighY, MinY, MaxY;
  uint32_t Edge;

  TNearEdge(const TEdge& edge, uint32_t number)
      : LowX(FloatBelow(edge.LowX)),
        HighX(FloatAbove(edge.HighX)),
        LowY(FloatBelow(edge.LowY)),
        HighY(FloatAbove(edge.HighY)),
        MinY(edge.MinY),
        MaxY(edge.MaxY),
        Edge(number) {}
};

// The y-range of an edge that lies wholly west of a cell: whether it crosses y is all it adds.
struct TSpan {
  float MinY, MaxY;
};

// Counting sort of (cell, item) pairs into per-cell runs that keep the pairs' order.
void FillRuns(const std::vector<std::pair<uint32_t, uint32_t>>& pairs, size_t cells,
              std::vector<uint32_t>& start, std::vector<uint32_t>& items) {
  start.assign(cells + 1, 0);
  for (const auto& [cell, item] : pairs) ++start[cell + 1];
  for (size_t c = 0; c < cells; ++c) start[c + 1] += start[c];
  items.resize(pairs.size());
  std::vector<uint32_t> next(start.begin(), start.end() - 1);
  for (const auto& [cell, item] : pairs) items[next[cell]++] = item;
}
}  // namespace

// ----- One polygon -------------------------------------------------------------------------------

class TWaterIndex::TPolygonIndex {
 public:
  explicit TPolygonIndex(const TPolygon& polygon) : Polygon(&polygon) {
    const size_t n = polygon.size();
    if (n < 4 || !IsFinite(polygon)) return;
    const TBox all = BoxOf(polygon, n);
    Box = Widened(all, ReachFor(LargestCoordinate(all)));
    HasBox = true;
    const int32_t corners = PolygonCorners(polygon);
    if (TMathTools::GetIsRect(polygon) || corners < kFewestGriddedCorners) return;
    BuildGrid(corners, static_cast<int32_t>(n));
  }

  bool Contains(float x, float y) const {
    if (HasBox && !Box.Holds(x, y)) return false;
    if (Edges.empty()) return TMathTools::GetInPolygon(TMinutes{x, y}, *Polygon);
    return GriddedContains(x, y);
  }

 private:
  void BuildGrid(int32_t corners, int32_t n);
  void AddEdgeToRow(uint32_t e, int32_t r, std::vector<std::pair<uint32_t, uint32_t>>& near,
                    std::vector<std::vector<std::pair<int32_t, TSpan>>>& partial,
                    std::vector<uint8_t>& toggles) const;
  bool GriddedContains(float x, float y) const;
  bool ContainsInCell(int32_t r, size_t cell, float x, float y) const;
  void SetCellAnswers();
  size_t CellNumber(int32_t r, int32_t c) const {
    return static_cast<size_t>(r) * static_cast<size_t>(Cols.Count) + static_cast<size_t>(c);
  }

  const TPolygon* Polygon;
  bool HasBox = false;
  TBox Box{};
  double Reach = 0;
  TAxis Cols, Rows;
  std::vector<TEdge> Edges;
  // Per cell: the edges that need the full test there (NearStart/NearEdges), the parity of the
  // edges wholly west of the cell that cross the cell's whole row (LeftParity), and how many of
  // the row's other west edges, sorted by the first cell they lie west of, lie west of it.
  std::vector<uint32_t> NearStart;
  std::vector<TNearEdge> NearEdges;
  std::vector<uint8_t> LeftParity;
  std::vector<uint32_t> PartialCount;
  std::vector<uint32_t> PartialStart;  // per row, into Partial
  std::vector<TSpan> Partial;
  // Per cell: 0 or 1, the answer everywhere in a cell that no edge comes near, else kAnswerByTest.
  std::vector<uint8_t> CellAnswer;
  static constexpr uint8_t kAnswerByTest = 2;
};

void TWaterIndex::TPolygonIndex::BuildGrid(int32_t corners, int32_t n) {
  const TBox box = BoxOf(*Polygon, static_cast<size_t>(corners));
  Reach = ReachFor(LargestCoordinate(box));
  Box = Widened(box, Reach);
  Edges.reserve(static_cast<size_t>(corners));
  for (int32_t i = 0; i < corners; ++i) {
    const int32_t j = i == 0 ? corners - 1 : i - 1;
    // The horizontal and vertical tests visit the edges k to k + 1 for the first few k.
    Edges.emplace_back((*Polygon)[j], (*Polygon)[i],
                       i >= 1 && i <= PolygonAxisTestedEdges(corners, n), Reach);
  }
  const double width = box.HighX - box.LowX, height = box.HighY - box.LowY;
  const double cells = kCellsPerCorner * corners;
  const auto clampAxis = [](double count) {
    return static_cast<int32_t>(std::clamp(std::round(count), 1.0, double{kMostCellsPerAxis}));
  };
  int32_t cols = 1, rows = 1;
  if (width > 0 && height > 0) {
    cols = clampAxis(std::sqrt(cells * width / height));
    rows = clampAxis(cells / cols);
  } else if (width > 0) {
    cols = clampAxis(cells);
  } else if (height > 0) {
    rows = clampAxis(cells);
  }
  Cols = TAxis::Over(box.LowX, box.HighX, cols);
  Rows = TAxis::Over(box.LowY, box.HighY, rows);

  std::vector<std::pair<uint32_t, uint32_t>> near;
  std::vector<std::vector<std::pair<int32_t, TSpan>>> partial(static_cast<size_t>(Rows.Count));
  std::vector<uint8_t> toggles(static_cast<size_t>(Rows.Count) * (Cols.Count + 1), 0);
  for (uint32_t e = 0; e < Edges.size(); ++e) {
    const int32_t first = std::max(0, Rows.CellOf(Edges[e].LowY - 2 * Reach) - 1);
    const int32_t last = std::min(Rows.Count - 1, Rows.CellOf(Edges[e].HighY + 2 * Reach) + 1);
    for (int32_t r = first; r <= last; ++r) AddEdgeToRow(e, r, near, partial, toggles);
  }
  std::vector<uint32_t> numbers;
  FillRuns(near, CellNumber(Rows.Count - 1, Cols.Count - 1) + 1, NearStart, numbers);
  NearEdges.reserve(numbers.size());
  for (uint32_t number : numbers) NearEdges.emplace_back(Edges[number], number);

  LeftParity.resize(CellNumber(Rows.Count - 1, Cols.Count - 1) + 1);
  PartialCount.resize(LeftParity.size());
  PartialStart.push_back(0);
  for (int32_t r = 0; r < Rows.Count; ++r) {
    auto& row = partial[static_cast<size_t>(r)];
    std::stable_sort(row.begin(), row.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    uint8_t parity = 0;
    size_t west = 0;
    for (int32_t c = 0; c < Cols.Count; ++c) {
      parity ^= toggles[static_cast<size_t>(r) * (Cols.Count + 1) + static_cast<size_t>(c)];
      while (west < row.size() && row[west].first <= c) ++west;
      LeftParity[CellNumber(r, c)] = parity;
      PartialCount[CellNumber(r, c)] = static_cast<uint32_t>(west);
    }
    for (const auto& entry : row) Partial.push_back(entry.second);
    PartialStart.push_back(static_cast<uint32_t>(Partial.size()));
  }
  SetCellAnswers();
}

// In a cell that no edge comes near the test gives one answer throughout: its crossing count
// changes only across an edge, or where y passes a corner west of the cell, and there both edges
// of the corner start or stop crossing together, so the count's parity stays. One position of the
// cell then answers for all of them.
void TWaterIndex::TPolygonIndex::SetCellAnswers() {
  CellAnswer.assign(LeftParity.size(), kAnswerByTest);
  for (int32_t r = 0; r < Rows.Count; ++r)
    for (int32_t c = 0; c < Cols.Count; ++c) {
      const size_t cell = CellNumber(r, c);
      if (NearStart[cell] != NearStart[cell + 1]) continue;
      const auto x = static_cast<float>((Cols.CellLow(c) + Cols.CellHigh(c)) / 2);
      const auto y = static_cast<float>((Rows.CellLow(r) + Rows.CellHigh(r)) / 2);
      CellAnswer[cell] = ContainsInCell(r, cell, x, y) ? 1 : 0;
    }
}

// A position asked about in row r lies within 1.5 reach of the row (the box admits one reach,
// rounding of the cell number stays far below the other half), and likewise for a column. So an
// edge 3 reaches away from a row neither crosses the position's y nor comes near it; one that
// reaches 2 reaches beyond both row bounds crosses every y of the row; one 3 reaches west of a
// column lies west of every crossing the test can compute there, and one 3 reaches east of it
// east of every such crossing, which then adds nothing.
void TWaterIndex::TPolygonIndex::AddEdgeToRow(
    uint32_t e, int32_t r, std::vector<std::pair<uint32_t, uint32_t>>& near,
    std::vector<std::vector<std::pair<int32_t, TSpan>>>& partial,
    std::vector<uint8_t>& toggles) const {
  const TEdge& edge = Edges[e];
  const double r2 = 2 * Reach;
  const double rowLow = Rows.CellLow(r), rowHigh = Rows.CellHigh(r);
  // The edge's box already holds one reach.
  if (edge.LowY - r2 > rowHigh || edge.HighY + r2 < rowLow) return;
  const bool crossesRow = edge.MinY < rowLow - r2 && edge.MaxY > rowHigh + r2;
  const int32_t notEast =
      FirstWhere(Cols.Count, [&](int32_t c) { return Cols.CellHigh(c) + r2 >= edge.LowX; });
  const int32_t west =
      FirstWhere(Cols.Count, [&](int32_t c) { return Cols.CellLow(c) - r2 > edge.HighX; });
  for (int32_t c = notEast; c < west; ++c)
    near.emplace_back(static_cast<uint32_t>(CellNumber(r, c)), e);
  if (west >= Cols.Count) return;
  if (crossesRow) {
    toggles[static_cast<size_t>(r) * (Cols.Count + 1) + static_cast<size_t>(west)] ^= 1;
    return;
  }
  partial[static_cast<size_t>(r)].push_back({west, TSpan{edge.MinY, edge.MaxY}});
}

bool TWaterIndex::TPolygonIndex::GriddedContains(float x, float y) const {
  const int32_t r = Rows.CellOf(y);
  const size_t cell = CellNumber(r, Cols.CellOf(x));
  if (CellAnswer[cell] != kAnswerByTest) return CellAnswer[cell] != 0;
  return ContainsInCell(r, cell, x, y);
}

bool TWaterIndex::TPolygonIndex::ContainsInCell(int32_t r, size_t cell, float x, float y) const {
  bool odd = LeftParity[cell] != 0;
  const TSpan* west = Partial.data() + PartialStart[static_cast<size_t>(r)];
  for (uint32_t k = 0; k < PartialCount[cell]; ++k) odd ^= west[k].MinY < y && y <= west[k].MaxY;
  for (uint32_t k = NearStart[cell]; k < NearStart[cell + 1]; ++k) {
    const TNearEdge& near = NearEdges[k];
    if (y < near.LowY || y > near.HighY) continue;  // no corner, edge or crossing this far off
    if (x < near.LowX) continue;  // any crossing lies east of x
    if (x > near.HighX) {  // any crossing lies west of x
      odd ^= near.MinY < y && y <= near.MaxY;
      continue;
    }
    const TEdge& edge = Edges[near.Edge];
    if (edge.HitsCorner(x, y) || edge.HitsAxisEdge(x, y)) return true;
    if (SpansPolygonEdge(y, edge.I, edge.J) && edge.CrossesWestOf(x, y)) odd = !odd;
  }
  return odd;
}

// ----- The tiles ---------------------------------------------------------------------------------

struct TWaterIndex::TTileEntry {
  std::vector<TPolygonIndex> Water;
  std::vector<TPolygonIndex> Islands;
};

// The tiles whose rectangle reaches into each cell of a grid over all tiles, in list order.
struct TWaterIndex::TTileGrid {
  TMinutes Low, High;  // the union of the tile rectangles
  TAxis Lon, Lat;
  std::vector<uint32_t> Start;
  std::vector<uint32_t> Numbers;

  size_t CellNumber(int32_t lat, int32_t lon) const {
    return static_cast<size_t>(lat) * static_cast<size_t>(Lon.Count) + static_cast<size_t>(lon);
  }
};

static bool HoldsNothing(const TTiles& tile) {
  return !(tile.P1.Lon <= tile.P2.Lon && tile.P1.Lat <= tile.P2.Lat);
}

static bool HasFiniteCorners(const TTiles& tile) {
  return std::isfinite(tile.P1.Lon) && std::isfinite(tile.P1.Lat) && std::isfinite(tile.P2.Lon) &&
         std::isfinite(tile.P2.Lat);
}

TWaterIndex::TWaterIndex(const TListTiles& Tiles)
    : FirstTile(Tiles.data()), TileCount(Tiles.size()) {
  Entries.reserve(Tiles.size());
  for (const TTiles& tile : Tiles) {
    TTileEntry& entry = Entries.emplace_back();
    if (tile.Typ == 1) continue;  // never water, whatever its polygons
    for (const TPolygon& polygon : tile.InWaterLines) entry.Water.emplace_back(polygon);
    for (const TPolygon& polygon : tile.InversInWaterLines) entry.Islands.emplace_back(polygon);
  }
  if (!std::all_of(Tiles.begin(), Tiles.end(), HasFiniteCorners)) return;
  if (std::all_of(Tiles.begin(), Tiles.end(), HoldsNothing)) return;
  // Without a grid (a corner not finite, or no tile holding anything) tiles are searched in turn.
  TTileGrid grid;
  bool first = true;
  size_t holding = 0;
  for (const TTiles& tile : Tiles) {
    if (HoldsNothing(tile)) continue;
    ++holding;
    grid.Low =
        first ? tile.P1
              : TMinutes{std::min(grid.Low.Lon, tile.P1.Lon), std::min(grid.Low.Lat, tile.P1.Lat)};
    grid.High = first ? tile.P2
                      : TMinutes{std::max(grid.High.Lon, tile.P2.Lon),
                                 std::max(grid.High.Lat, tile.P2.Lat)};
    first = false;
  }
  const auto side = static_cast<int32_t>(std::clamp<double>(
      2 * std::ceil(std::sqrt(static_cast<double>(holding))), 1, kMostTileCellsPerAxis));
  grid.Lon = TAxis::Over(grid.Low.Lon, grid.High.Lon, side);
  grid.Lat = TAxis::Over(grid.Low.Lat, grid.High.Lat, side);
  std::vector<std::pair<uint32_t, uint32_t>> pairs;
  for (uint32_t t = 0; t < Tiles.size(); ++t) {
    const TTiles& tile = Tiles[t];
    if (HoldsNothing(tile)) continue;
    // A position inside the tile gets a cell between those of the tile's corners (cells are
    // monotone in the position), so these cells are all it can be found in.
    for (int32_t lat = grid.Lat.CellOf(tile.P1.Lat); lat <= grid.Lat.CellOf(tile.P2.Lat); ++lat)
      for (int32_t lon = grid.Lon.CellOf(tile.P1.Lon); lon <= grid.Lon.CellOf(tile.P2.Lon); ++lon)
        pairs.emplace_back(static_cast<uint32_t>(grid.CellNumber(lat, lon)), t);
  }
  FillRuns(pairs, grid.CellNumber(grid.Lat.Count - 1, grid.Lon.Count - 1) + 1, grid.Start,
           grid.Numbers);
  TileGrid = std::make_unique<TTileGrid>(std::move(grid));
}

TWaterIndex::~TWaterIndex() = default;

bool TWaterIndex::IsBuiltFrom(const TListTiles& Tiles) const {
  return Tiles.data() == FirstTile && Tiles.size() == TileCount;
}

const TTiles* TWaterIndex::GetTile(const TMinutes& Minutes) const {
  const auto holds = [&Minutes](const TTiles& tile) {
    return TMathTools::GetInSquare(Minutes.Lon, Minutes.Lat, tile.P1, tile.P2, 0.0f);
  };
  if (!TileGrid) {
    const TTiles* end = FirstTile + TileCount;
    const TTiles* tile = std::find_if(FirstTile, end, holds);
    return tile == end ? nullptr : tile;
  }
  const TTileGrid& grid = *TileGrid;
  if (!TMathTools::GetInSquare(Minutes.Lon, Minutes.Lat, grid.Low, grid.High, 0.0f)) return nullptr;
  const size_t cell = grid.CellNumber(grid.Lat.CellOf(Minutes.Lat), grid.Lon.CellOf(Minutes.Lon));
  for (uint32_t k = grid.Start[cell]; k < grid.Start[cell + 1]; ++k)
    if (holds(FirstTile[grid.Numbers[k]])) return FirstTile + grid.Numbers[k];
  return nullptr;
}

bool TWaterIndex::GetInWater(const TMinutes& Minutes) const {
  const TTiles* tile = GetTile(Minutes);
  if (tile == nullptr || tile->Typ == 1) return false;
  const TTileEntry& entry = Entries[static_cast<size_t>(tile - FirstTile)];
  const auto inside = [&Minutes](const TPolygonIndex& polygon) {
    return polygon.Contains(Minutes.Lon, Minutes.Lat);
  };
  return std::any_of(entry.Water.begin(), entry.Water.end(), inside) &&
         std::none_of(entry.Islands.begin(), entry.Islands.end(), inside);
}
