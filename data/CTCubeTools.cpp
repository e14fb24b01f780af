/*
 * Interpolates two-component vectors in space, by inverse distance weighting, and in time, between
 * the two fields around a wanted time. A position look-up first collects neighbours as parallel
 * lists of indices and distances, then weights the vectors at those indices. IntpCubeAtTime blends
 * the stored fields into the cube's shown lists (IListValueC and IListValueP), which the look-ups
 * without a time argument read, so it must run before they can follow a new time. The look-ups
 * with a time argument work on the stored fields directly. Methods ending in Locked expect the
 * caller to hold the cube's Lock, while the public cube methods take it themselves; a shared_mutex
 * is not recursive, so code holding it must call the Locked forms.
 */
#include "data/CTCubeTools.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <shared_mutex>

#include "core/CTConstants.h"
#include "core/CTDateTools.h"
#include "platform/rtl/ListIndex.h"
#include "core/CTMathTools.h"
#include "core/CTSortTools.h"
#include "core/CTTrigonometry.h"
#include "data/CTListCoachBoat.h"
#include "data/CTListSimulatorField.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Threads.h"

// Notation: d a neighbour's distance (sea miles), w its weight, C a cartesian and P a polar
// vector, iB/iA the fields before and after the wanted time, TimeB/TimeA the whole minutes from
// field iB to the wanted time and from it to field iA.

using TReadLock = std::shared_lock<std::shared_mutex>;
using TWriteLock = std::unique_lock<std::shared_mutex>;

// In-area tolerance of the searches, minutes of arc.
constexpr float kAreaTolerance = 1e-7f;
// Nearest entries a vector-list look-up weights.
constexpr int32_t kNearestEntries = 4;
// Progress steps per cube: each step waits for the UI thread.
constexpr double kStepsPerCube = 10.0;

// Rounds a tenth of the positions, halves going to the even number in the default rounding mode:
// 1000 positions give 100, while 25 give 2 and therefore 13 steps. The lower bound of 1 matters
// for small cubes, because 4 positions round to 0 and the slice loop in IntpOneCubeAtTime would
// then not advance.
int32_t TCubeTools::ProgressInterval(int32_t positionCount) {
  return std::max(1, static_cast<int32_t>(std::nearbyint(positionCount / kStepsPerCube)));
}

// The order of the two times does not matter, as the absolute difference is taken. A started
// minute is dropped: 29 min 59.999 s counts as 29.
int64_t TCubeTools::WholeMinutesBetween(TDateTime from, TDateTime to) {
  // Counted in whole milliseconds: 10:30 - 10:00 in days times 1440 comes out just below 30.
  const int64_t ms = TDateTools::DateTimeToMSec(to) - TDateTools::DateTimeToMSec(from);
  return std::abs(ms) / 60000;
}

// ----- Progress ------------------------------------------------------------------------------

void TCubeTools::SetProgressHandOver(TProgressStep step, TProgressBarOf barOf) {
  // Both handlers are replaced under one lock, so a worker thread cannot copy one while it is
  // being written.
  std::lock_guard lock(ProgressLock);
  ProgressStep = std::move(step);
  ProgressBarLookup = std::move(barOf);
}

// Blocks the calling thread until the UI thread has run the handler, so the caller must not hold a
// cube lock here: the UI thread could be waiting for that same lock.
void TCubeTools::StepProgressBar(TProgressBar* ProgressBar) const {
  if (ProgressBar == nullptr) return;
  TProgressStep step;
  {
    // The handler is copied under the lock and called after its release, so a handler that calls
    // SetProgressHandOver does not block on ProgressLock.
    std::lock_guard lock(ProgressLock);
    step = ProgressStep;
  }
  if (!step) return;
  // Capturing the local copy by reference is valid because Synchronize returns only after the
  // closure has run.
  TThread::Synchronize(nullptr, [&step, ProgressBar] { step(ProgressBar); });
}

// Gives nullptr for a null control and when no look-up has been handed over; StepProgressBar
// accepts that as "no progress shown". The look-up runs on the calling thread, outside
// ProgressLock.
TProgressBar* TCubeTools::ProgressBarOf(TObject* control) const {
  if (control == nullptr) return nullptr;
  TProgressBarOf lookup;
  {
    std::lock_guard lock(ProgressLock);
    lookup = ProgressBarLookup;
  }
  return lookup ? lookup(control) : nullptr;
}

// ----- Inverse-distance weighting ------------------------------------------------------------

// vectorOf(index) gives the neighbour's cartesian vector, or nothing for an index beyond its
// list (such a neighbour is skipped). A neighbour at distance 0 is where the position lies: it
// gives its own value, and several of them their mean, instead of the weight of a neighbour
// one sea mile away.
template <class TVectorOf>
static TCartesian WeightInverseDistance(const TNeighbours& neighbours, float exponent,
                                        TVectorOf vectorOf) {
  // Example with exponent 2: neighbours at 1 and 2 sea miles with X 10 and 5 weigh 1 and 0.25, so
  // X becomes (10 + 1.25) / 1.25 = 9.
  float sumW = 0.0f, sumX = 0.0f, sumY = 0.0f;
  float onX = 0.0f, onY = 0.0f;
  int32_t onCount = 0;
  // The two lists are read in parallel, so a surplus in the longer one is ignored.
  const size_t n = std::min(neighbours.ListI.size(), neighbours.ListD.size());
  for (size_t k = 0; k < n; ++k) {
    const std::optional<TCartesian> c = vectorOf(neighbours.ListI[k]);
    if (!c) continue;
    const auto d = static_cast<long double>(neighbours.ListD[k]);
    // The usual exponent 2 is a plain multiplication, which spares a pow call for each neighbour.
    const long double power = exponent == 2.0f ? d * d : std::pow(d, exponent);
    // Tested on the power and not on the weight, since 1 / 0 would make the sums infinite. The
    // loop goes on after a hit because further neighbours may lie at the same place.
    if (!(power > 0.0L)) {
      onX += c->X;
      onY += c->Y;
      ++onCount;
      continue;
    }
    const auto w = static_cast<float>(1.0L / power);
    sumW += w;
    sumX += w * c->X;
    sumY += w * c->Y;
  }
  // A hit at distance 0 overrides every weighted neighbour, however many were summed.
  if (onCount > 0) return {onX / static_cast<float>(onCount), onY / static_cast<float>(onCount)};
  // Without a usable neighbour sumW stays 0 and the division would give NaN; a sum that overflowed
  // float is refused as well. Both cases end in the zero vector, so a caller that must tell "no
  // data" from "no flow" has to check the neighbour list, as ValueAtPosLocked does.
  if (!(sumW > 0.0f) || !std::isfinite(sumW)) return {};
  return {sumX / sumW, sumY / sumW};
}

// An index outside the list gives nothing instead of a zero vector, because a zero vector would
// take part in the weighting and pull the mean towards 0.
static std::optional<TCartesian> VectorAt(const TListCartesian& list, int32_t index) {
  if (!HasIndex(list, index)) return std::nullopt;
  return list[static_cast<size_t>(index)];
}

// The pointer leads into the cube's own storage and is valid only while the caller holds the
// cube's lock. Either index out of range gives nullptr.
const TListCartesian* TCubeTools::FieldVectors(const TCube2D& cube, int32_t nCube, int32_t nField) {
  if (!HasIndex(cube.ListField, nCube)) return nullptr;
  const auto& fields = cube.ListField[static_cast<size_t>(nCube)];
  if (!HasIndex(fields, nField)) return nullptr;
  return &fields[static_cast<size_t>(nField)].ListValueC;
}

// Weights a stored field, as opposed to WeightShownLocked, which weights the vectors already
// blended for the shown time. The neighbour indices must come from a search in the same nCube,
// because they address its positions.
TCartesian TCubeTools::WeightFieldLocked(const TNeighbours& neighbours, const TCube2D& cube,
                                         int32_t nCube, int32_t nField, float exponent) {
  const TListCartesian* values = FieldVectors(cube, nCube, nField);
  if (values == nullptr) return {};
  return WeightInverseDistance(neighbours, exponent,
                               [values](int32_t i) { return VectorAt(*values, i); });
}

TCartesian TCubeTools::WeightShownLocked(const TNeighbours& neighbours, const TCube2D& cube,
                                         int32_t nCube, float exponent) {
  if (!HasIndex(cube.IListValueC, nCube)) return {};
  const auto& values = cube.IListValueC[static_cast<size_t>(nCube)];
  return WeightInverseDistance(neighbours, exponent,
                               [&values](int32_t i) { return VectorAt(values, i); });
}

// The lock covers only the weighting. Neighbours found by an earlier public call were found under
// a separate lock, and an index that no longer fits the field is skipped.
TCartesian TCubeTools::IntpVektorC_IDW(const TNeighbours& Neighbours, const TCube2D& Cube2D,
                                       int32_t nCube, int32_t nField, float Exponent) const {
  TReadLock lock(Cube2D.Lock);
  return WeightFieldLocked(Neighbours, Cube2D, nCube, nField, Exponent);
}

TCartesian TCubeTools::IntpIVektorC_IDW(const TNeighbours& Neighbours, const TCube2D& Cube2D,
                                        int32_t nCube, float Exponent) const {
  TReadLock lock(Cube2D.Lock);
  return WeightShownLocked(Neighbours, Cube2D, nCube, Exponent);
}

TCartesian TCubeTools::IntpVektorC_IDW(const TNeighbours& Neighbours, int32_t cAPP,
                                       const TListCoachBoat& ListCoachBoat, float Exponent) const {
  // cAPP picks one of the wind values kept by each boat, so it is checked once here before serving
  // as an array index for all neighbours.
  if (cAPP < 0 || static_cast<size_t>(cAPP) >= TCoachBoat::kUses) return {};
  return WeightInverseDistance(Neighbours, Exponent, [&](int32_t i) -> std::optional<TCartesian> {
    if (i < 0 || i >= ListCoachBoat.Count()) return std::nullopt;
    // Polar values are converted before weighting, because averaging angles fails across north:
    // 350 and 10 degrees would average to 180.
    return TMathTools::PolarToCartesian(ListCoachBoat.Items(i).Wind[static_cast<size_t>(cAPP)]);
  });
}

TCartesian TCubeTools::IntpVektorC_IDW(const TNeighbours& Neighbours,
                                       const TListCVektor& ListCVektor, float Exponent) const {
  return WeightInverseDistance(Neighbours, Exponent, [&](int32_t i) -> std::optional<TCartesian> {
    if (!HasIndex(ListCVektor, i)) return std::nullopt;
    return ListCVektor[static_cast<size_t>(i)].Cartesian;
  });
}

TCartesian TCubeTools::IntpVektorC_IDW(const TNeighbours& Neighbours,
                                       const TListPVektor& ListPVektor, float Exponent) const {
  return WeightInverseDistance(Neighbours, Exponent, [&](int32_t i) -> std::optional<TCartesian> {
    if (!HasIndex(ListPVektor, i)) return std::nullopt;
    return TMathTools::PolarToCartesian(ListPVektor[static_cast<size_t>(i)].Polar);
  });
}

// Fixes the exponent to InterpolationPower, the one used by the other position look-ups too, so
// their results are comparable.
TCartesian TCubeTools::IntpVektorAtPos(const TNeighbours& Neighbours, const TCube2D& Cube2D,
                                       int32_t nCube, int32_t nField) const {
  return IntpVektorC_IDW(Neighbours, Cube2D, nCube, nField, InterpolationPower);
}

TCartesian TCubeTools::IntpIVektorAtPos(const TNeighbours& Neighbours, const TCube2D& Cube2D,
                                        int32_t nCube) const {
  return IntpIVektorC_IDW(Neighbours, Cube2D, nCube, InterpolationPower);
}

// ----- Neighbour searches --------------------------------------------------------------------

static float DistanceSm(const TBogen& a, const TBogen& b) {
  return static_cast<float>(TMathTools::DistanceOfBogenAsSm(a, b));
}

// Grid cell index of a coordinate: truncated toward zero; 0 on a grid without spacing. Rows
// may run either way: a GRIB file's usually run north to south, with a negative spacing.
static int32_t CellIndex(float value, float anchor, float spacing) {
  // Written as a negated comparison so that a NaN spacing also ends in cell 0.
  if (!(std::fabs(spacing) > 0.0f)) return 0;
  // With anchor 3300 and spacing -30 a value of 3210 gives -90 / -30 = 3, so a falling row order
  // needs no special case. A value up to one cell before the anchor truncates to 0.
  const float cell = std::trunc((value - anchor) / spacing);
  // Converting NaN or infinity to an integer is undefined, hence the test before the cast.
  return std::isfinite(cell) ? static_cast<int32_t>(cell) : 0;
}

// Finds the up to four nodes of the grid cell around the position by arithmetic alone, without
// scanning the positions. It tests only the rectangular data area, not the cube's polygon, which
// callers check where they need it.
bool TCubeTools::NearestRegularLocked(const TCube2D& cube, int32_t nCube, const TBogen& bogen,
                                      TNeighbours& neighbours) {
  // Cleared before the first test, so that a false result leaves no neighbours from an earlier
  // search behind.
  neighbours.ListI.clear();
  neighbours.ListD.clear();
  const TMinutes m = TMathTools::BogenToMinutes(bogen);
  if (!TMathTools::GetInSquare(m, cube.DataArea, kAreaTolerance)) return false;
  if (!HasIndex(cube.ListCoordB, nCube)) return false;
  // A position inside the data area but east or north of the last node uses the last node.
  const int32_t ix = std::clamp(CellIndex(m.Lon, cube.GridAnchor.Lon, cube.GridDim.X), 0,
                                std::max(cube.GridCountX - 1, 0));
  const int32_t iy = std::clamp(CellIndex(m.Lat, cube.GridAnchor.Lat, cube.GridDim.Y), 0,
                                std::max(cube.GridCountY - 1, 0));
  // In the last column ix1 equals ix, and each node of the cell is then listed twice. That doubles
  // both weights alike and leaves the weighted mean unchanged; the last row behaves the same way.
  const int32_t ix1 = std::min(ix + 1, cube.GridCountX - 1);
  const int32_t iy1 = std::min(iy + 1, cube.GridCountY - 1);
  const auto& positions = cube.ListCoordB[static_cast<size_t>(nCube)];
  const int32_t corners[4][2] = {{ix, iy}, {ix, iy1}, {ix1, iy1}, {ix1, iy}};
  for (const auto& corner : corners) {
    // Positions are stored row by row: with 10 columns, cell (3, 2) uses the indices 23, 33, 34
    // and 24.
    const int32_t index = corner[0] + corner[1] * cube.GridCountX;
    if (!HasIndex(positions, index)) continue;  // no node there: not a (0, 0) neighbour
    neighbours.ListI.push_back(index);
    neighbours.ListD.push_back(DistanceSm(bogen, positions[static_cast<size_t>(index)]));
  }
  return true;
}

// Differs from the regular search in two ways: the position must also lie inside the cube's
// polygon, and a node's index is read from PositionIndices instead of being computed, since masked
// nodes have no entry in the position list. The result can be true with an empty list when all
// four nodes are masked.
bool TCubeTools::NearestMaskLocked(const TCube2D& cube, int32_t nCube, const TBogen& bogen,
                                   TNeighbours& neighbours) {
  neighbours.ListI.clear();
  neighbours.ListD.clear();
  const TMinutes m = TMathTools::BogenToMinutes(bogen);
  if (!TMathTools::GetInSquare(m, cube.DataArea, kAreaTolerance)) return false;
  if (!HasIndex(cube.VektorArea, nCube)) return false;
  if (!TMathTools::GetInPolygon(m, cube.VektorArea[static_cast<size_t>(nCube)])) return false;
  int32_t ix = CellIndex(m.Lon, cube.GridAnchor.Lon, cube.GridDim.X);
  int32_t iy = CellIndex(m.Lat, cube.GridAnchor.Lat, cube.GridDim.Y);
  // Limited to the last but one column and row, so that ix + 1 and iy + 1 still name nodes: with
  // 10 columns a position on the last node uses cell 8 and its right-hand nodes 9. The outer max
  // keeps a grid of one column at cell 0.
  ix = std::max(std::min(ix, cube.GridCountX - 2), 0);
  iy = std::max(std::min(iy, cube.GridCountY - 2), 0);
  const auto& positions = cube.ListCoordB[static_cast<size_t>(nCube)];
  const int32_t corners[4][2] = {{ix, iy}, {ix, iy + 1}, {ix + 1, iy + 1}, {ix + 1, iy}};
  for (const auto& corner : corners) {
    if (!cube.PositionIndices.Has(corner[0], corner[1])) continue;
    // Kept as 64 bits until HasIndex has checked it; the narrowing below happens only for an index
    // that exists in the list.
    const int64_t index = cube.PositionIndices.At(corner[0], corner[1]);
    if (!HasIndex(positions, index)) continue;  // masked out (-1) or no such position
    neighbours.ListI.push_back(static_cast<int32_t>(index));
    neighbours.ListD.push_back(DistanceSm(bogen, positions[static_cast<size_t>(index)]));
  }
  return true;
}

// Orders candidates by distance with the index sort and keeps the first count (all for -1).
static void KeepNearest(TListSingle distances, int32_t count, TNeighbours& neighbours) {
  // The sort delivers indices and the distances are still read by original index below, so
  // ListI[k] and ListD[k] keep describing the same entry, nearest first.
  TListInteger order;
  TSortTools::Sort(distances, order);
  // A count above the number of candidates keeps them all, and 0 keeps none.
  const size_t keep = count < 0 ? order.size() : std::min(order.size(), static_cast<size_t>(count));
  neighbours.ListI.assign(order.begin(), order.begin() + static_cast<ptrdiff_t>(keep));
  neighbours.ListD.clear();
  for (const int32_t i : neighbours.ListI)
    neighbours.ListD.push_back(distances[static_cast<size_t>(i)]);
}

TCubeTools::TDistanceRow::TDistanceRow(const TListBogen& sources)
    : sources_(sources), cosDx_(sources.size()) {
  // The sine and cosine of each source's latitude do not depend on the position asked for, so they
  // are computed once for all later Fill calls.
  sinY_.reserve(sources.size());
  cosY_.reserve(sources.size());
  for (const TBogen& source : sources) {
    const TSinCos sc = TTrigonometry::SinCos(source.yRad);
    sinY_.push_back(sc.Sin);
    cosY_.push_back(sc.Cos);
  }
}

// The terms and their order are those of TMathTools::DistanceOfBogenAsRad, so every distance
// is bit for bit the one it gives; only their reuse is new.
void TCubeTools::TDistanceRow::Fill(const TBogen& position, TListSingle& distancesSm) {
  // The cosines of the longitude differences are reused while the longitude is exactly the same as
  // in the previous call, so walking positions along one meridian costs a single sine and cosine
  // pair per step. Because Fill changes this cache, one object must not serve two threads at once.
  if (!rowX_ || *rowX_ != position.xRad) {
    for (size_t k = 0; k < sources_.size(); ++k) {
      cosDx_[k] = TTrigonometry::Cos(sources_[k].xRad - position.xRad);
    }
    rowX_ = position.xRad;
  }
  const TSinCos scP = TTrigonometry::SinCos(position.yRad);
  const long double sinP = scP.Sin;
  const long double cosP = scP.Cos;
  distancesSm.resize(sources_.size());
  for (size_t k = 0; k < sources_.size(); ++k) {
    // An identical position gets exactly 0, which the rounded arc cosine of a value near 1 need
    // not give. The weighting relies on that 0 to return the source's own value.
    if (position == sources_[k]) {
      distancesSm[k] = 0.0f;
      continue;
    }
    // The spherical law of cosines: the cosine of the angle between two points from their
    // latitudes and longitude difference.
    const long double c = sinP * sinY_[k] + cosP * cosY_[k] * cosDx_[k];
    distancesSm[k] = TMathTools::ArcCosAsSm(c);
  }
}

// Keeps all positions of the cube, sorted by distance, so every one of them contributes to the
// weighting. A row passed in must have been built from the positions of this same nCube, as its
// distances are taken over by index.
bool TCubeTools::NearestNoGridLocked(const TCube2D& cube, int32_t nCube, const TBogen& bogen,
                                     TNeighbours& neighbours, TDistanceRow* row) {
  neighbours.ListI.clear();
  neighbours.ListD.clear();
  const TMinutes m = TMathTools::BogenToMinutes(bogen);
  if (!TMathTools::GetInSquare(m, cube.DataArea, kAreaTolerance)) return false;
  if (!HasIndex(cube.ListCoordB, nCube)) return false;
  TListSingle distances;
  if (row != nullptr) {
    row->Fill(bogen, distances);
  } else {
    for (const auto& position : cube.ListCoordB[static_cast<size_t>(nCube)])
      distances.push_back(DistanceSm(bogen, position));
  }
  KeepNearest(std::move(distances), -1, neighbours);
  return true;
}

// Chooses the search by grid type. An unknown type returns false without touching the neighbours,
// so callers must go by the result or, as the methods here do, pass an empty object.
bool TCubeTools::NearestLocked(const TCube2D& cube, int32_t nCube, const TBogen& bogen,
                               TNeighbours& neighbours) {
  switch (cube.GridType) {
    case TCube2D::kGridRegular:
      return NearestRegularLocked(cube, nCube, bogen, neighbours);
    case TCube2D::kGridRegularMask:
      return NearestMaskLocked(cube, nCube, bogen, neighbours);
    case TCube2D::kGridNone:
      return NearestNoGridLocked(cube, nCube, bogen, neighbours);
    default:
      return false;
  }
}

// Holds the lock for the whole search, so grid dimensions and positions belong to the same state
// of the cube.
bool TCubeTools::GetNearestPoints(const TCube2D& Cube2D, int32_t nCube, const TBogen& Bogen,
                                  TNeighbours& Neighbours) const {
  TReadLock lock(Cube2D.Lock);
  return NearestLocked(Cube2D, nCube, Bogen, Neighbours);
}

bool TCubeTools::GetNearestPointsRegular(const TCube2D& Cube2D, int32_t nCube, const TBogen& Bogen,
                                         TNeighbours& Neighbours) const {
  TReadLock lock(Cube2D.Lock);
  return NearestRegularLocked(Cube2D, nCube, Bogen, Neighbours);
}

// Sea miles from Minutes to each entry's position, in list order.
template <typename TVektorList>
static TListSingle DistancesSm(const TVektorList& list, const TMinutes& Minutes) {
  TListSingle distances;
  distances.reserve(list.size());
  for (const auto& entry : list)
    distances.push_back(
        static_cast<float>(TMathTools::DistanceOfMinutesAsSm(Minutes, entry.Position)));
  return distances;
}

bool TCubeTools::GetNearestPointsRegularMask(const TCube2D& Cube2D, int32_t nCube,
                                             const TBogen& Bogen, TNeighbours& Neighbours) const {
  TReadLock lock(Cube2D.Lock);
  return NearestMaskLocked(Cube2D, nCube, Bogen, Neighbours);
}

bool TCubeTools::GetNearestPointsNoGrid(const TCube2D& Cube2D, int32_t nCube, const TBogen& Bogen,
                                        TNeighbours& Neighbours) const {
  TReadLock lock(Cube2D.Lock);
  return NearestNoGridLocked(Cube2D, nCube, Bogen, Neighbours);
}

void TCubeTools::GetNearestPointsNoGrid(int32_t Count, const TListCVektor& ListCVektor,
                                        const TMinutes& Minutes, TNeighbours& Neighbours) const {
  // No cube is involved and no lock is taken, which lets IntpCubeListCVektor call this overload
  // while holding its write lock. A negative Count keeps every entry.
  KeepNearest(DistancesSm(ListCVektor, Minutes), Count, Neighbours);
}

void TCubeTools::GetNearestPointsNoGrid(int32_t Count, const TListPVektor& ListPVektor,
                                        const TMinutes& Minutes, TNeighbours& Neighbours) const {
  KeepNearest(DistancesSm(ListPVektor, Minutes), Count, Neighbours);
}

void TCubeTools::GetNearestPointsCoachBoats(int32_t cAPP, const TListCoachBoat& ListCoachBoat,
                                            const TMinutes& Minutes,
                                            TNeighbours& Neighbours) const {
  // Lists every boat active for this use in list order, unsorted and unlimited; the weighting does
  // not depend on the order.
  Neighbours.ListI.clear();
  Neighbours.ListD.clear();
  if (cAPP < 0 || static_cast<size_t>(cAPP) >= TCoachBoat::kUses) return;
  const auto use = static_cast<size_t>(cAPP);
  for (int32_t i = 0; i < ListCoachBoat.Count(); ++i) {
    const TCoachBoat& boat = ListCoachBoat.Items(i);
    if (!boat.IsActive[use]) continue;
    // The index is that of the full boat list, not of the active boats, because the weighting
    // reads the wind through Items with it.
    Neighbours.ListI.push_back(i);
    Neighbours.ListD.push_back(
        static_cast<float>(TMathTools::DistanceOfMinutesAsSm(Minutes, boat.Position[use])));
  }
}

// ----- Values at a position ------------------------------------------------------------------

TCartesian TCubeTools::IntpVektorCAtPos(const TCube2D* Cube2D, const TMinutes& Minutes,
                                        const TPolar& Fault) const {
  // Fault stands in for the value when there is no cube or when no polygon holds the position.
  if (Cube2D == nullptr) return TMathTools::PolarToCartesian(Fault);
  TReadLock lock(Cube2D->Lock);
  // The first polygon holding the position wins where cubes overlap. The search runs under the
  // lock already held, and the same lock covers the weighting below.
  int32_t cube = -1;
  for (int32_t c = 0; c < Count(Cube2D->VektorArea) && cube < 0; ++c)
    if (TMathTools::GetInPolygon(Minutes, Cube2D->VektorArea[static_cast<size_t>(c)])) cube = c;
  if (cube < 0) return TMathTools::PolarToCartesian(Fault);
  TNeighbours neighbours;
  // A position inside a polygon whose neighbour search fails gives the zero vector, not Fault.
  if (!NearestLocked(*Cube2D, cube, TMathTools::MinutesToBogen(Minutes), neighbours)) return {};
  // Reads the vectors blended for the shown time, so the result is as current as the last
  // IntpCubeAtTime run.
  return WeightShownLocked(neighbours, *Cube2D, cube, InterpolationPower);
}

// An empty polar value serves as Fault, so a position outside the data cannot be told from still
// water; ValueAt keeps that distinction.
TCartesian TCubeTools::IntpVektorCAtPos(const TCube2D* Cube2D, const TMinutes& Minutes) const {
  return IntpVektorCAtPos(Cube2D, Minutes, TPolar{});
}

TCartesian TCubeTools::IntpVektorCAtPos(const TCube2D* Cube2D, const TBogen& Bogen) const {
  return IntpVektorCAtPos(Cube2D, TMathTools::BogenToMinutes(Bogen));
}

TPolar TCubeTools::IntpVektorPAtPos(const TCube2D* Cube2D, const TMinutes& Minutes) const {
  return TMathTools::CartesianToPolar(IntpVektorCAtPos(Cube2D, Minutes));
}

TCartesian TCubeTools::IntpVektorCAtPos(int32_t cAPP, const TListCoachBoat& ListCoachBoat,
                                        const TBogen& Bogen) const {
  return IntpVektorCAtPos(cAPP, ListCoachBoat, TMathTools::BogenToMinutes(Bogen));
}

TCartesian TCubeTools::IntpVektorCAtPos(int32_t cAPP, const TListCoachBoat& ListCoachBoat,
                                        const TMinutes& Minutes) const {
  // All active boats take part, however far away. With none active the list stays empty and the
  // weighting gives the zero vector.
  TNeighbours neighbours;
  GetNearestPointsCoachBoats(cAPP, ListCoachBoat, Minutes, neighbours);
  return IntpVektorC_IDW(neighbours, cAPP, ListCoachBoat, InterpolationPower);
}

TPolar TCubeTools::IntpVektorPAtPos(int32_t cAPP, const TListCoachBoat& ListCoachBoat,
                                    const TMinutes& Minutes) const {
  return TMathTools::CartesianToPolar(IntpVektorCAtPos(cAPP, ListCoachBoat, Minutes));
}

// The weighted vector of a plain vector list at Minutes, from its nearest entries.
template <typename TVektorList>
static TCartesian IntpListAt(const TCubeTools& tools, const TVektorList& list,
                             const TMinutes& Minutes) {
  // Only the kNearestEntries closest entries are weighted, so a far entry has no influence once
  // enough nearer ones exist.
  TNeighbours neighbours;
  tools.GetNearestPointsNoGrid(kNearestEntries, list, Minutes, neighbours);
  return tools.IntpVektorC_IDW(neighbours, list, TCubeTools::InterpolationPower);
}

TPolar TCubeTools::IntpVektorPAtPos(const TListCVektor& ListCVektor,
                                    const TMinutes& Minutes) const {
  return TMathTools::CartesianToPolar(IntpListAt(*this, ListCVektor, Minutes));
}

TCartesian TCubeTools::IntpVektorCAtPos(const TListCVektor& ListCVektor,
                                        const TBogen& Bogen) const {
  return TMathTools::PolarToCartesian(
      IntpVektorPAtPos(ListCVektor, TMathTools::BogenToMinutes(Bogen)));
}

TPolar TCubeTools::IntpVektorPAtPos(const TListPVektor& ListPVektor,
                                    const TMinutes& Minutes) const {
  return TMathTools::CartesianToPolar(IntpListAt(*this, ListPVektor, Minutes));
}

TCartesian TCubeTools::IntpVektorPAtPos(const TListPVektor& ListPVektor,
                                        const TBogen& Bogen) const {
  // The result is already cartesian, so it is returned without a detour through the polar form.
  return IntpListAt(*this, ListPVektor, TMathTools::BogenToMinutes(Bogen));
}

// ----- Interpolation in time -----------------------------------------------------------------

// A blend of the field before a time (B, timeB minutes before it) and the field after it (A,
// timeA minutes after): the vector whose direction the blend takes, and the blended speed.
struct TBlendedVector {
  // Only the direction of this vector counts; its length is in general not equal to Speed.
  TCartesian Direction;
  long double Speed;
};

// The direction follows the blended vector while the speed is blended on its own, so a current
// that turns between two fields keeps its strength instead of passing through the weak
// resultant of two opposite vectors. Each field weighs by the time to the other one; at a
// field's own time (both times 0) the two weigh alike.
static TBlendedVector BlendedVector(const TCartesian& cB, const TCartesian& cA, long double speedB,
                                    long double speedA, int64_t timeB, int64_t timeA) {
  // Example: 10 minutes after B = (3, 0) and 20 minutes before A = (0, 6), the direction is (20 *
  // 3 / 30, 10 * 6 / 30) = (2, 2) and the speed (10 * 6 + 20 * 3) / 30 = 4, where the vector alone
  // would have a length of about 2.8.
  const auto tB = static_cast<float>(timeB), tA = static_cast<float>(timeA);
  const float sum = tB + tA;
  // Avoids a division by 0 when both times are 0. The direction is then that of the midpoint of
  // the two vectors and the speed is the one of field A; where both indices name the same field,
  // that is simply the field's own value.
  if (!(sum > 0.0f)) return {{(cB.X + cA.X) * 0.5f, (cB.Y + cA.Y) * 0.5f}, speedA};
  return {{(tA * cB.X + tB * cA.X) / sum, (tA * cB.Y + tB * cA.Y) / sum},
          (tB * speedA + tA * speedB) / sum};
}

// The vectors decide the angle and the polar speeds the strength: the length that CartesianToPolar
// finds is overwritten by the separately blended speed.
TPolar TCubeTools::Blend(const TCartesian& cB, const TCartesian& cA, const TPolar& pB,
                         const TPolar& pA, int64_t timeB, int64_t timeA) {
  const TBlendedVector blended = BlendedVector(cB, cA, pB.Betrag, pA.Betrag, timeB, timeA);
  TPolar p = TMathTools::CartesianToPolar(blended.Direction);
  p.Betrag = blended.Speed;
  return p;
}

void TCubeTools::IntpVektorAtTime(TCube2D& Cube2D, int32_t nCube, int32_t nPosition, int32_t iB,
                                  int32_t iA, int64_t TimeB, int64_t TimeA) const {
  // An exclusive lock, because the result is written to the shown lists. An index outside those
  // lists throws, and the lock object releases the mutex on that path too.
  TWriteLock lock(Cube2D.Lock);
  const TPolar p = BlendAtLocked(Cube2D, nCube, nPosition, iB, iA, TimeB, TimeA);
  if (!HasIndex(Cube2D.IListValueP, nCube) ||
      !HasIndex(Cube2D.IListValueP[static_cast<size_t>(nCube)], nPosition))
    ThrowListIndexError(nPosition);
  // The cartesian form is derived from the finished polar value, so both shown lists describe the
  // same vector.
  Cube2D.IListValueP[static_cast<size_t>(nCube)][static_cast<size_t>(nPosition)] = p;
  Cube2D.IListValueC[static_cast<size_t>(nCube)][static_cast<size_t>(nPosition)] =
      TMathTools::PolarToCartesian(p);
}

// A missing field, or a position beyond its list, enters the blend as a zero vector. The speeds
// come from each field's own PolarAt and not from the length of the cartesian vector.
TPolar TCubeTools::BlendAtLocked(const TCube2D& cube, int32_t nCube, int32_t nPosition, int32_t iB,
                                 int32_t iA, int64_t timeB, int64_t timeA) {
  const TField* fieldB = FieldOf(cube, nCube, iB);
  const TField* fieldA = FieldOf(cube, nCube, iA);
  const TCartesian cB =
      fieldB ? VectorAt(fieldB->ListValueC, nPosition).value_or(TCartesian{}) : TCartesian{};
  const TCartesian cA =
      fieldA ? VectorAt(fieldA->ListValueC, nPosition).value_or(TCartesian{}) : TCartesian{};
  const TPolar pB = fieldB ? fieldB->PolarAt(nPosition) : TPolar{};
  const TPolar pA = fieldA ? fieldA->PolarAt(nPosition) : TPolar{};
  return Blend(cB, cA, pB, pA, timeB, timeA);
}

// As with FieldVectors, the pointer must not outlive the caller's lock.
const TField* TCubeTools::FieldOf(const TCube2D& cube, int32_t nCube, int32_t nField) {
  if (!HasIndex(cube.ListField, nCube)) return nullptr;
  const auto& fields = cube.ListField[static_cast<size_t>(nCube)];
  return HasIndex(fields, nField) ? &fields[static_cast<size_t>(nField)] : nullptr;
}

// Finds the fields around t and the minutes to each of them: with fields at 10:00 and 11:00 and t
// at 10:20, TimeB is 20 and TimeA is 40. False means that no pair of fields was found, and the
// bracket must not be used.
bool TCubeTools::BracketLocked(const TCube2D& cube, TDateTime t, TTimeBracket& bracket) {
  if (!cube.FieldIndicesLocked(t, bracket.iB, bracket.iA)) return false;
  // In an indexed cube the indices found are translated by the table belonging to the time
  // pattern; a pattern other than 30 or 60 uses field 0 for both sides.
  if (cube.IsIndexed) {
    bracket.iB = cube.TimePattern == 30   ? cube.FieldIndex30(bracket.iB)
                 : cube.TimePattern == 60 ? cube.FieldIndex60(bracket.iB)
                                          : 0;
    bracket.iA = cube.TimePattern == 30   ? cube.FieldIndex30(bracket.iA)
                 : cube.TimePattern == 60 ? cube.FieldIndex60(bracket.iA)
                                          : 0;
  }
  // Measured after the translation, since the times must belong to the fields that are finally
  // blended.
  bracket.TimeB = WholeMinutesBetween(cube.TimeFieldLocked(bracket.iB), t);
  bracket.TimeA = WholeMinutesBetween(t, cube.TimeFieldLocked(bracket.iA));
  return true;
}

// Determines the bracket once and applies it to all cubes, so they show the same time. A null or
// inactive cube object, or a time without fields, leaves the shown lists as they were.
void TCubeTools::IntpCubeAtTime(TProgressBar* ProgressBar, TCube2D* Cube2D,
                                TDateTime DateTimeGMT) const {
  if (Cube2D == nullptr || !Cube2D->IsActive.load()) return;
  TTimeBracket bracket;
  int32_t cubes = 0;
  {
    // Released before the loop below, because IntpOneCubeAtTime takes the lock itself and waits
    // for the UI thread between slices.
    TReadLock lock(Cube2D->Lock);
    // TimeShift is in minutes and a TDateTime counts days, hence 1440: with a shift of 30, a
    // wanted 10:30 is looked up as 10:00.
    const TDateTime t = DateTimeGMT - static_cast<double>(Cube2D->TimeShift) / 1440.0;
    if (!BracketLocked(*Cube2D, t, bracket)) return;
    // With both times set to 0, BlendedVector takes its special branch instead of weighting by
    // time.
    if (Cube2D->TimeExtended.load()) bracket.TimeB = bracket.TimeA = 0;
    cubes = Count(Cube2D->ListField);
  }
  for (int32_t c = 0; c < cubes; ++c) IntpOneCubeAtTime(ProgressBar, *Cube2D, c, bracket);
}

// The blended polar vector in cartesian form without sine and cosine: the blended vector's
// direction scaled to the blended speed (a zero vector points east, as its polar form does).
static TCartesian ScaledAlong(const TCartesian& c, long double speed) {
  // For (3, 4) and speed 10 the length is 5 and the result (6, 8).
  const float length = std::sqrt(c.X * c.X + c.Y * c.Y);
  const auto s = static_cast<float>(speed);
  // A zero vector has no direction and would be divided by 0; the speed is kept, pointing along X.
  if (!(length > 0.0f)) return {s, 0.0f};
  return {c.X / length * s, c.Y / length * s};
}

// The per-position blend of a cube over a range of positions: two vector reads, one blend and
// the two forms of the result, with no search and no allocation.
static void BlendRange(const TField* fieldB, const TField* fieldA, int32_t first, int32_t last,
                       int64_t timeB, int64_t timeA, TListCartesian& valuesC, TListPolar& valuesP) {
  // Both outputs are reset first, so a missing field or a list that is too short contributes zero
  // instead of the previous position's value.
  const auto read = [](const TField* field, int32_t p, TCartesian& c, TPolar& polar) {
    c = {};
    polar = {};
    if (field == nullptr) return;
    if (HasIndex(field->ListValueC, p)) c = field->ListValueC[static_cast<size_t>(p)];
    polar = field->PolarAt(p);
  };
  // Writes only the entries from first up to but excluding last; the caller must have sized both
  // lists to the full position count.
  for (int32_t p = first; p < last; ++p) {
    TCartesian cB, cA;
    TPolar pB, pA;
    read(fieldB, p, cB, pB);
    read(fieldA, p, cA, pA);
    const TBlendedVector blended = BlendedVector(cB, cA, pB.Betrag, pA.Betrag, timeB, timeA);
    const auto index = static_cast<size_t>(p);
    valuesP[index] = TPolar{blended.Speed, TMathTools::CartesianToRadiantFast(blended.Direction)};
    valuesC[index] = ScaledAlong(blended.Direction, blended.Speed);
  }
}

// Computes the cube's vectors at the shown time apart, a progress interval at a time with the
// lock held only while computing, and swaps the finished lists in; a cube whose positions
// changed meanwhile keeps what the change left.
void TCubeTools::IntpOneCubeAtTime(TProgressBar* progressBar, TCube2D& cube, int32_t nCube,
                                   const TTimeBracket& bracket) const {
  // The results grow in local lists, so readers see the old time complete until the swap and not a
  // mixture of two times.
  TListCartesian valuesC;
  TListPolar valuesP;
  int32_t positions = 0;
  {
    TReadLock lock(cube.Lock);
    if (!HasIndex(cube.ListCoordM, nCube)) return;
    positions = Count(cube.ListCoordM[static_cast<size_t>(nCube)]);
  }
  valuesC.resize(static_cast<size_t>(positions));
  valuesP.resize(static_cast<size_t>(positions));
  const int32_t step = ProgressInterval(positions);
  for (int32_t first = 0; first < positions; first += step) {
    {
      // Taken anew for each slice and released before the progress step: held across it, this
      // thread would wait for the UI thread while the UI thread might wait for the lock.
      TReadLock lock(cube.Lock);
      if (Count(cube.ListCoordM[static_cast<size_t>(nCube)]) != positions) return;
      // The field pointers are fetched again for every slice, because a writer may have replaced
      // the fields while the lock was free. The end is capped, since the last slice is often
      // shorter.
      BlendRange(FieldOf(cube, nCube, bracket.iB), FieldOf(cube, nCube, bracket.iA), first,
                 std::min(first + step, positions), bracket.TimeB, bracket.TimeA, valuesC, valuesP);
    }
    StepProgressBar(progressBar);
  }
  // The exclusive lock covers only the last check and two swaps. Being declared after the work
  // lists it is released before they are destroyed, so the old vectors are freed outside the lock.
  TWriteLock lock(cube.Lock);
  if (!HasIndex(cube.ListCoordM, nCube) ||
      Count(cube.ListCoordM[static_cast<size_t>(nCube)]) != positions)
    return;
  // Both forms are exchanged under the same lock, so a reader cannot pair new cartesian with old
  // polar values.
  cube.IListValueC[static_cast<size_t>(nCube)].swap(valuesC);
  cube.IListValueP[static_cast<size_t>(nCube)].swap(valuesP);
}

// An index outside ObjectList throws before anything is computed. The progress bar is looked up
// once, on the calling thread, and then passed on.
void TCubeTools::IntpCubeAtTime(const std::vector<TObject*>& ObjectList, int32_t Index,
                                TCube2D* Cube2D, TDateTime DateTimeGMT) const {
  if (Index < 0 || Index >= Count(ObjectList)) ThrowListIndexError(Index);
  // An empty registry entry only means that nobody shows the progress: the fields must still
  // follow the shown time.
  IntpCubeAtTime(ProgressBarOf(ObjectList[static_cast<size_t>(Index)]), Cube2D, DateTimeGMT);
}

TCartesian TCubeTools::IntpAtTimeAtPos(TDateTime DateTime, int32_t nCube, const TBogen& Bogen,
                                       const TCube2D* Cube2D) const {
  if (Cube2D == nullptr) return {};
  TReadLock lock(Cube2D->Lock);
  return AtTimeAtPosLocked(DateTime, nCube, Bogen, *Cube2D);
}

// Turns "no value" into the zero vector for callers that only need something to add or draw.
TCartesian TCubeTools::AtTimeAtPosLocked(TDateTime dateTime, int32_t nCube, const TBogen& bogen,
                                         const TCube2D& cube) {
  return ValueAtPosLocked(dateTime, nCube, bogen, cube).value_or(TCartesian{});
}

// A cell of a masked grid none of whose nodes has data (a bit map's gap) gives no neighbour:
// no value there, as outside the data, not a weighted nothing of 0 kts.
std::optional<TCartesian> TCubeTools::ValueAtPosLocked(TDateTime dateTime, int32_t nCube,
                                                       const TBogen& bogen, const TCube2D& cube) {
  TTimeBracket bracket;
  // A time without a bracket ends the look-up before the neighbour search, which can be costly on
  // a cube without a grid.
  if (!BracketLocked(cube, dateTime, bracket)) return std::nullopt;
  TNeighbours neighbours;
  if (!NearestLocked(cube, nCube, bogen, neighbours) || neighbours.ListI.empty())
    return std::nullopt;
  // Space comes first, then time: both fields are weighted with the same neighbours, so a single
  // search serves both.
  const TCartesian cB = WeightFieldLocked(neighbours, cube, nCube, bracket.iB, InterpolationPower);
  const TCartesian cA = WeightFieldLocked(neighbours, cube, nCube, bracket.iA, InterpolationPower);
  // The speeds to blend are the lengths of the two weighted vectors, unlike BlendAtLocked, which
  // takes them from the fields.
  const TPolar p = Blend(cB, cA, TMathTools::CartesianToPolar(cB), TMathTools::CartesianToPolar(cA),
                         bracket.TimeB, bracket.TimeA);
  return TMathTools::PolarToCartesian(p);
}

// The lowest cube index wins where polygons overlap, the same choice as in the look-up at the
// shown time; -1 means that the position is outside all of them.
int32_t TCubeTools::CubeHoldingLocked(const TCube2D& cube, const TMinutes& minutes) {
  for (int32_t c = 0; c < Count(cube.VektorArea); ++c)
    if (TMathTools::GetInPolygon(minutes, cube.VektorArea[static_cast<size_t>(c)])) return c;
  return -1;
}

TCartesian TCubeTools::IntpVektor(TDateTime DateTime, const TBogen& Bogen,
                                  const TCube2D* Cube2D) const {
  // No cube object, no polygon around the position and no value at the time all give the zero
  // vector here.
  if (Cube2D == nullptr) return {};
  TReadLock lock(Cube2D->Lock);
  const int32_t c = CubeHoldingLocked(*Cube2D, TMathTools::BogenToMinutes(Bogen));
  if (c < 0) return {};
  return AtTimeAtPosLocked(DateTime, c, Bogen, *Cube2D);
}

std::optional<TCartesian> TCubeTools::ValueAt(TDateTime DateTime, const TBogen& Bogen,
                                              const TCube2D* Cube2D) const {
  // The time is checked before the lock is taken, so a time without values costs no polygon test.
  if (Cube2D == nullptr || !Cube2D->HasValueAt(DateTime)) return std::nullopt;
  TReadLock lock(Cube2D->Lock);
  const int32_t c = CubeHoldingLocked(*Cube2D, TMathTools::BogenToMinutes(Bogen));
  if (c < 0) return std::nullopt;
  return ValueAtPosLocked(DateTime, c, Bogen, *Cube2D);
}

// Uses the same search and the same test for an empty list as ValueAtPosLocked, but without a
// time, so it tells whether there are nodes around the position and not whether a field covers a
// moment.
bool TCubeTools::HasDataAtLocked(const TCube2D& cube, int32_t nCube, const TBogen& bogen) {
  TNeighbours neighbours;
  return NearestLocked(cube, nCube, bogen, neighbours) && !neighbours.ListI.empty();
}

bool TCubeTools::HasDataAt(const TCube2D& Cube2D, int32_t nCube, const TMinutes& Minutes) {
  TReadLock lock(Cube2D.Lock);
  return HasDataAtLocked(Cube2D, nCube, TMathTools::MinutesToBogen(Minutes));
}

bool TCubeTools::HasDataAt(const TCube2D& Cube2D, const TMinutes& Minutes) {
  TReadLock lock(Cube2D.Lock);
  // The polygon search and the neighbour search share one lock, so the index found still belongs
  // to the same cube when it is used.
  const int32_t c = CubeHoldingLocked(Cube2D, Minutes);
  return c >= 0 && HasDataAtLocked(Cube2D, c, TMathTools::MinutesToBogen(Minutes));
}

TPolar TCubeTools::IntpVektor(TDateTime DateTime, const TMinutes& Minutes,
                              const TCube2D* Cube2D) const {
  return TMathTools::CartesianToPolar(
      IntpVektor(DateTime, TMathTools::MinutesToBogen(Minutes), Cube2D));
}

// ----- Simulator fields and measured vectors -------------------------------------------------

void TCubeTools::IntpSimulatorFieldPAtPos(int32_t cAPP, const TListCoachBoat& ListCoachBoat,
                                          TSimulatorField& SimulatorField) const {
  // Only the polar values change; the entries' positions are the input. With no boat active for
  // cAPP the entries receive the polar form of the zero vector.
  for (auto& entry : SimulatorField.ListPVektor)
    entry.Polar = IntpVektorPAtPos(cAPP, ListCoachBoat, entry.Position);
}

void TCubeTools::IntpSimulatorFieldPAtPos(const TListCVektor& ListCVektor,
                                          TSimulatorField& SimulatorField) const {
  // One object serves all entries, as each search replaces its contents.
  TNeighbours neighbours;
  for (auto& entry : SimulatorField.ListPVektor) {
    // -1 weights every measured vector, not just the nearest ones as IntpVektorPAtPos does for the
    // same list, so the two can differ at the same position.
    GetNearestPointsNoGrid(-1, ListCVektor, entry.Position, neighbours);
    entry.Polar =
        TMathTools::CartesianToPolar(IntpVektorC_IDW(neighbours, ListCVektor, InterpolationPower));
  }
}

void TCubeTools::IntpCubeListCVektor(TCube2D& Cube2D) const {
  // Held exclusively for the whole run, as the stored fields are rewritten in place. The
  // cube-taking searches would lock again, so only the overloads for plain lists may be used
  // inside.
  TWriteLock lock(Cube2D.Lock);
  // Works on the first cube only; the position list and the field list must each have a first
  // element, since front() on an empty vector is undefined.
  const auto& positions = Cube2D.ListCoordM.front();
  TNeighbours neighbours;
  for (auto& field : Cube2D.ListField.front()) {
    field.StorePolar();
    // Grows the lists to the number of positions but does not shrink them, so values beyond the
    // positions stay. The polar list then gets the same size, which makes both writes below valid
    // for every p.
    field.ListValueC.resize(std::max(field.ListValueC.size(), positions.size()));
    field.ListValueP.resize(field.ListValueC.size());
    for (size_t p = 0; p < positions.size(); ++p) {
      // Each position is computed from the field's own measured vectors. A field without any gives
      // an empty neighbour list and so the zero vector at all positions.
      GetNearestPointsNoGrid(kNearestEntries, field.ListCVektor, positions[p], neighbours);
      const TCartesian c = IntpVektorC_IDW(neighbours, field.ListCVektor, InterpolationPower);
      // Writes the stored field, not the shown lists; these follow at the next IntpCubeAtTime run.
      field.ListValueC[p] = c;
      field.ListValueP[p] = TMathTools::CartesianToPolar(c);
    }
  }
}
