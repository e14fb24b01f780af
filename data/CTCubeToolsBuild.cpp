// The building side of the field tools: copies, regridding onto the chart grid, tidal atlases,
// synthetic-current matrices and calibration.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <numbers>
#include <numeric>
#include <mutex>
#include <shared_mutex>

#include "core/CTConstants.h"
#include "platform/rtl/ListIndex.h"
#include "core/CTMathTools.h"
#include "data/CTCubeTools.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Tasks.h"

using TReadLock = std::shared_lock<std::shared_mutex>;
using TWriteLock = std::unique_lock<std::shared_mutex>;

// ----- Copy ----------------------------------------------------------------------------------

void TCubeTools::AssignTo(const TCube2D& CubeSrc, TCube2D& CubeTrg) const {
  // Only the target's write lock and the source's read lock are ever taken here, one after the
  // other and never together, so two threads copying in opposite directions cannot block each
  // other.
  if (&CubeSrc == &CubeTrg) return;
  // Built apart and swapped in whole: a reader of the target sees the old or the new content.
  TCube2D copy;
  {
    TReadLock lock(CubeSrc.Lock);
    // The copy is made member by member, so a member added to TCube2D must be added to this list
    // as well, or the target loses it on each copy. The same holds for TField in the loop below.
    copy.IsActive.store(CubeSrc.IsActive.load());
    copy.IsApplied = CubeSrc.IsApplied;
    copy.IsLoaded = CubeSrc.IsLoaded;
    copy.IsIndexed = CubeSrc.IsIndexed;
    copy.Parameter = CubeSrc.Parameter;
    copy.Region = CubeSrc.Region;
    copy.DataArea = CubeSrc.DataArea;
    copy.GridType = CubeSrc.GridType;
    copy.GridAnchor = CubeSrc.GridAnchor;
    copy.GridDim = CubeSrc.GridDim;
    copy.GridCountX = CubeSrc.GridCountX;
    copy.GridCountY = CubeSrc.GridCountY;
    copy.RefTide = CubeSrc.RefTide;
    copy.TimeZone = CubeSrc.TimeZone;
    copy.TimePattern = CubeSrc.TimePattern;
    copy.TimeInRange = CubeSrc.TimeInRange;
    copy.iOffset = CubeSrc.iOffset;
    copy.OverlapCharts30 = CubeSrc.OverlapCharts30;
    copy.NumericData = CubeSrc.NumericData;
    copy.TimeShift = CubeSrc.TimeShift;
    copy.SpeedScale = CubeSrc.SpeedScale;
    copy.ExtendTime.store(CubeSrc.ExtendTime.load());
    copy.ListField.clear();
    for (const auto& fields : CubeSrc.ListField) {
      auto& copied = copy.ListField.emplace_back();
      for (const auto& field : fields) {
        TField& f = copied.emplace_back();
        f.Text = field.Text;
        f.ListValueC = field.ListValueC;
        f.ListValueP = field.ListValueP;
        f.PolarFromC = field.PolarFromC;
        f.ListSpring = field.ListSpring;
        f.ListAngle = field.ListAngle;
      }
    }
    copy.ListCoordM = CubeSrc.ListCoordM;
    copy.ListCoordB = CubeSrc.ListCoordB;
    copy.ListCoordT = CubeSrc.ListCoordT;
    copy.IListValueC = CubeSrc.IListValueC;
    copy.IListValueP = CubeSrc.IListValueP;
    copy.TimeField = CubeSrc.TimeField;
    copy.AtlasTimes = CubeSrc.AtlasTimes;
    copy.VektorArea = CubeSrc.VektorArea;
    copy.PositionIndices = CubeSrc.PositionIndices;
  }
  TWriteLock lock(CubeTrg.Lock);
  // The lock is declared after copy and so is released first. What the swap leaves in copy, the
  // target's former content, is destroyed after that, without holding up readers.
  CubeTrg.SwapContent(copy);
}

void TCubeTools::MoveTo(TCube2D& CubeSrc, TCube2D& CubeTrg) const {
  // Locking one mutex twice through scoped_lock is undefined, so a move onto itself has to leave
  // before the lock.
  if (&CubeSrc == &CubeTrg) return;
  // scoped_lock takes both mutexes with deadlock avoidance, so the order of the two cubes does not
  // matter to other threads.
  std::scoped_lock lock(CubeSrc.Lock, CubeTrg.Lock);
  // These three flags belong to the target and not to its content. They are read before the swap
  // and put back after it, so the target stays active, applied or extended as it was.
  const bool isActive = CubeTrg.IsActive.load();
  const bool extendTime = CubeTrg.ExtendTime.load();
  const bool isApplied = CubeTrg.IsApplied;
  CubeTrg.SwapContent(CubeSrc);
  CubeTrg.IsActive.store(isActive);
  CubeTrg.ExtendTime.store(extendTime);
  CubeTrg.IsApplied = isApplied;
}

// ----- Regridding onto the chart grid --------------------------------------------------------

void TCubeTools::IntpCubeAtGrid(TProgressBar* ProgressBar, const TCube2D& SrcCube2D,
                                TCube2D& TrgCube2D) const {
  TListDateTime times;
  int32_t fields = 0;
  {
    // Both cubes need at least one entry in ListField, as front() is taken without a check. Only
    // the first cube's fields are counted, and the values are copied out so that the two locks are
    // not held together.
    TReadLock lock(SrcCube2D.Lock);
    fields = Count(SrcCube2D.ListField.front());
    times = SrcCube2D.TimeField;
  }
  {
    TWriteLock lock(TrgCube2D.Lock);
    auto& target = TrgCube2D.ListField.front();
    target.resize(static_cast<size_t>(fields));
    TrgCube2D.TimeField = times;
    // TimeField is made at least as long as the field list, so each field has a time entry even
    // when the source holds fewer times than fields.
    TrgCube2D.TimeField.resize(std::max(times.size(), static_cast<size_t>(fields)));
    const size_t positions = TrgCube2D.ListCoordM.front().size();
    for (auto& field : target) {
      field.StorePolar();
      field.ListValueC.resize(positions);
      field.ListValueP.resize(positions);
    }
  }
  StepProgressBar(ProgressBar);
  // Both locks must be free by now: IntpCubeToCubeAtPos locks the same cubes itself, and a
  // shared_mutex must not be locked again by the thread that holds it. It fills the lists sized
  // above.
  IntpCubeToCubeAtPos(ProgressBar, SrcCube2D, TrgCube2D);
}

// The regridded vectors of one target position in every field, or nothing when the source has
// no neighbours there. nearest(position, neighbours) finds the source's neighbours.
template <class TNearest>
static bool RegridPosition(const TCube2D& source, int32_t nCube, const TBogen& position,
                           float speedScale, int32_t fields, TListCartesian& valuesC,
                           TListPolar& valuesP, TNearest&& nearest,
                           TCartesian (*weight)(const TNeighbours&, const TCube2D&, int32_t,
                                                int32_t, float)) {
  TNeighbours neighbours;
  // The neighbours depend on the position alone, so one search serves all fields. On false the
  // output lists still hold the values of an earlier position and must not be used.
  if (!nearest(position, neighbours)) return false;
  for (int32_t f = 0; f < fields; ++f) {
    TCartesian c = weight(neighbours, source, nCube, f, TCubeTools::InterpolationPower);
    TPolar p = TMathTools::CartesianToPolar(c);
    if (speedScale != 1.0f) {
      // The scale is applied to the polar form and the Cartesian form is derived again from it, so
      // both stored forms describe the same vector. At scale 1 the weighted Cartesian value is
      // kept without the round trip.
      p.Betrag *= speedScale;
      c = TMathTools::PolarToCartesian(p);
    }
    valuesC[static_cast<size_t>(f)] = c;
    valuesP[static_cast<size_t>(f)] = p;
  }
  return true;
}

// The regridded vectors of one cube of the target: per field the new lists, and per position
// whether the source covered it (bytes, which threads may write side by side).
struct TRegridded {
  // Both tables are indexed by field first and position second, as in C[f][pos]. All lists get
  // their full size in the constructor, so threads can write different positions without a list
  // being reallocated under them.
  std::vector<TListCartesian> C;
  std::vector<TListPolar> P;
  std::vector<uint8_t> Covered;
  TRegridded(size_t fields, size_t positions)
      : C(fields, TListCartesian(positions)),
        P(fields, TListPolar(positions)),
        Covered(positions, 0) {}
};

// The positions nodes[first..last-1] regridded into result; nearest as for RegridPosition.
template <class TNearest>
static void RegridRange(const TCube2D& source, int32_t nCube, const TListBogen& positions,
                        const std::vector<int32_t>& nodes, int32_t first, int32_t last,
                        float speedScale, TRegridded& result, TNearest&& nearest,
                        TCartesian (*weight)(const TNeighbours&, const TCube2D&, int32_t, int32_t,
                                             float)) {
  const size_t fields = result.C.size();
  // Scratch lists for one position, local to the call and therefore to the thread. They are copied
  // into result only when the position was covered.
  TListCartesian oneC(fields);
  TListPolar oneP(fields);
  for (int32_t k = first; k < last; ++k) {
    const auto pos = static_cast<size_t>(nodes[static_cast<size_t>(k)]);
    if (!RegridPosition(source, nCube, positions[pos], speedScale, static_cast<int32_t>(fields),
                        oneC, oneP, nearest, weight))
      continue;
    result.Covered[pos] = 1;
    for (size_t f = 0; f < fields; ++f) {
      result.C[f][pos] = oneC[f];
      result.P[f][pos] = oneP[f];
    }
  }
}

// Scattered sources weigh every source position at every node, which is what costs; the nodes
// are independent, so they are shared out in blocks between the calling thread and the task
// pool. The caller holds the source's read lock throughout. Tasks that have not started when
// the caller runs out of blocks are cancelled, so a caller that itself runs on the pool never
// waits for a pool thread that is not free.
void TCubeTools::RegridScatteredLocked(const TCube2D& source, int32_t nCube,
                                       const TListBogen& positions, float speedScale,
                                       TRegridded& result) {
  constexpr int32_t kBlock = 64;
  // An example with 130 positions: blocks is (130 + 63) / 64 = 3, so at most 2 helpers join the
  // caller. The blocks start at 0, 64 and 128, the last ending at 130, and the next fetch gives
  // 192 and ends the work. With no positions the caller returns at its first fetch.
  const int32_t count = Count(positions);
  const TListBogen& sources = source.ListCoordB[static_cast<size_t>(nCube)];
  // Nodes of one meridian share their longitude terms: they are taken meridian by meridian,
  // whatever the order of the grid. Each node's result is its own, so the order changes none.
  std::vector<int32_t> nodes(static_cast<size_t>(count));
  std::iota(nodes.begin(), nodes.end(), 0);
  std::stable_sort(nodes.begin(), nodes.end(), [&positions](int32_t a, int32_t b) {
    return positions[static_cast<size_t>(a)].xRad < positions[static_cast<size_t>(b)].xRad;
  });
  std::atomic<int32_t> nextBlock{0};
  auto work = [&] {
    // The row is handed to each neighbour search as working storage, so every run of work needs
    // its own; one shared between threads would be overwritten by the others.
    TDistanceRow row(sources);
    auto nearest = [&](const TBogen& position, TNeighbours& neighbours) {
      return NearestNoGridLocked(source, nCube, position, neighbours, &row);
    };
    for (;;) {
      // fetch_add hands each block to exactly one thread, so no two threads write the same
      // position of result.
      const int32_t first = nextBlock.fetch_add(kBlock);
      if (first >= count) return;
      RegridRange(source, nCube, positions, nodes, first, std::min(first + kBlock, count),
                  speedScale, result, nearest, &WeightFieldLocked);
    }
  };
  const int32_t blocks = (count + kBlock - 1) / kBlock;
  // hardware_concurrency may return 0, which makes helpers negative. The loop then starts no task
  // and the calling thread does all blocks itself.
  const int32_t helpers =
      std::min(blocks - 1, static_cast<int32_t>(std::thread::hardware_concurrency()) - 1);
  std::vector<ITask> tasks;
  for (int32_t t = 0; t < helpers; ++t) tasks.push_back(TTask::Run(work));
  work();
  for (const ITask& task : tasks) task->Cancel();
  // The wait is needed before returning: work refers to nextBlock, nodes and other locals of this
  // call, and to the source that is guarded only by the caller's lock.
  TTask::WaitForAll(tasks);
}

void TCubeTools::IntpCubeToCubeAtPos(TProgressBar* ProgressBar, const TCube2D& SrcCube2D,
                                     TCube2D& TrgCube2D) const {
  int32_t cubes = 0;
  float speedScale = 1.0f;
  {
    // The target is locked only to read its sizes and positions and later to store the result. The
    // long computation in between runs on copies, so the target stays readable meanwhile. The
    // speed scale is the target's, not the source's.
    TReadLock lock(TrgCube2D.Lock);
    cubes = Count(TrgCube2D.ListField);
    speedScale = TrgCube2D.SpeedScale;
  }
  for (int32_t c = 0; c < cubes; ++c) {
    StepProgressBar(ProgressBar);
    TListBogen positions;
    int32_t fields = 0;
    {
      TReadLock lock(TrgCube2D.Lock);
      positions = TrgCube2D.ListCoordB[static_cast<size_t>(c)];
      fields = Count(TrgCube2D.ListField[static_cast<size_t>(c)]);
    }
    TRegridded result(static_cast<size_t>(fields), positions.size());
    std::vector<int32_t> inOrder(positions.size());
    std::iota(inOrder.begin(), inOrder.end(), 0);
    const int32_t step = ProgressInterval(Count(positions));
    bool scattered = false;
    {
      TReadLock lock(SrcCube2D.Lock);
      scattered = SrcCube2D.GridType == TCube2D::kGridNone && HasIndex(SrcCube2D.ListCoordB, c);
      // The tasks read the source without locking it, so this one read lock has to span the whole
      // call. HasIndex is checked first because RegridScatteredLocked indexes ListCoordB directly.
      if (scattered) RegridScatteredLocked(SrcCube2D, c, positions, speedScale, result);
    }
    for (int32_t first = 0; first < Count(positions); first += step) {
      StepProgressBar(ProgressBar);
      // Scattered sources are finished already; for them the loop only advances the progress bar
      // by the usual number of steps.
      if (scattered) continue;
      // The lock is taken anew for each block, after the progress step, so a writer can get at the
      // source between blocks and no lock is held while the progress bar is served.
      TReadLock lock(SrcCube2D.Lock);
      auto nearest = [&](const TBogen& position, TNeighbours& neighbours) {
        return NearestLocked(SrcCube2D, c, position, neighbours);
      };
      RegridRange(SrcCube2D, c, positions, inOrder, first, std::min(first + step, Count(positions)),
                  speedScale, result, nearest, &WeightFieldLocked);
    }
    TWriteLock lock(TrgCube2D.Lock);
    // The target was unlocked during the computation and may have changed, so the cube is looked
    // up again and the field count is limited to what both sides have. If the cube is gone, the
    // remaining cubes are given up too.
    if (!HasIndex(TrgCube2D.ListField, c)) return;
    auto& target = TrgCube2D.ListField[static_cast<size_t>(c)];
    for (size_t f = 0; f < std::min(target.size(), static_cast<size_t>(fields)); ++f) {
      auto& field = target[f];
      field.StorePolar();
      // The lists are grown where needed but never cut, so entries beyond the positions handled
      // here survive.
      field.ListValueC.resize(std::max(field.ListValueC.size(), positions.size()));
      field.ListValueP.resize(std::max(field.ListValueP.size(), positions.size()));
      for (size_t pos = 0; pos < positions.size(); ++pos) {
        if (!result.Covered[pos]) continue;  // outside the source: the position keeps its vector
        field.ListValueC[pos] = result.C[f][pos];
        field.ListValueP[pos] = result.P[f][pos];
      }
    }
  }
}

// ----- Tidal atlases -------------------------------------------------------------------------

// With n neighbours the weights are the products of the other neighbours' distances, which is
// inverse-distance weighting with exponent 1; taken here as 1/d directly, which does not
// overflow for long lists. A neighbour at distance 0 gives its own value (several their mean).
TPolar TCubeTools::UnpackedAtLocked(const TNeighbours& neighbours, const TCube2D& cube,
                                    int32_t nCube, int32_t nField) {
  const TField* field = FieldOf(cube, nCube, nField);
  if (field == nullptr) return {};
  long double sumW = 0.0L, sumX = 0.0L, sumY = 0.0L, onX = 0.0L, onY = 0.0L;
  int32_t onCount = 0;
  const size_t n = std::min(neighbours.ListI.size(), neighbours.ListD.size());
  for (size_t k = 0; k < n; ++k) {
    const int32_t i = neighbours.ListI[k];
    // A neighbour without a spring speed or angle in this field is left out of both sums, so the
    // others share its weight.
    if (!HasIndex(field->ListSpring, i) || !HasIndex(field->ListAngle, i)) continue;
    // Averaging is done on components, not on angles: 350 and 10 degrees average to north this
    // way, where the mean of the numbers would be 180.
    const TCartesian c = TMathTools::PolarToCartesian(TPolar{
        field->ListSpring[static_cast<size_t>(i)], field->ListAngle[static_cast<size_t>(i)]});
    const float d = neighbours.ListD[k];
    // Written as a negation so that a NaN distance also counts as being on the spot and does not
    // spoil the sums.
    if (!(d > 0.0f)) {
      onX += c.X;
      onY += c.Y;
      ++onCount;
      continue;
    }
    // An example: X values 4 and 0 at distances 1 and 3 give sumW = 1 + 1/3 and sumX = 4, so the
    // result is 4 / (4/3) = 3.
    sumW += 1.0L / d;
    sumX += c.X / static_cast<long double>(d);
    sumY += c.Y / static_cast<long double>(d);
  }
  TCartesian result;
  if (onCount > 0) {
    result = {static_cast<float>(onX / onCount), static_cast<float>(onY / onCount)};
  } else if (sumW > 0.0L) {
    result = {static_cast<float>(sumX / sumW), static_cast<float>(sumY / sumW)};
  }
  return TMathTools::CartesianToPolar(result);
}

TPolar TCubeTools::IntpUnpackedVektorAtPos(const TNeighbours& Neighbours, const TCube2D& Cube2D,
                                           int32_t nCube, int32_t nField) const {
  TReadLock lock(Cube2D.Lock);
  return UnpackedAtLocked(Neighbours, Cube2D, nCube, nField);
}

void TCubeTools::CopyUnpackedCube(const TCube2D& SrcCube2D, TCube2D& TrgCube2D,
                                  int32_t nCube) const {
  // The source lists are copied aside first so that the two cubes are never locked together.
  // Nothing in the target is resized below; only what fits into its lists is copied, so the caller
  // has to size them beforehand.
  std::vector<std::pair<TListSingle, TListSingle>> packed;
  {
    TReadLock lock(SrcCube2D.Lock);
    if (!HasIndex(SrcCube2D.ListField, nCube)) return;
    for (const auto& field : SrcCube2D.ListField[static_cast<size_t>(nCube)])
      packed.emplace_back(field.ListSpring, field.ListAngle);
  }
  TWriteLock lock(TrgCube2D.Lock);
  if (!HasIndex(TrgCube2D.ListField, nCube)) return;
  auto& target = TrgCube2D.ListField[static_cast<size_t>(nCube)];
  for (size_t f = 0; f < std::min(target.size(), packed.size()); ++f) {
    const size_t n = std::min(target[f].ListSpring.size(), packed[f].first.size());
    std::copy_n(packed[f].first.begin(), n, target[f].ListSpring.begin());
    // n is measured on the spring lists, so the target's angle list must be at least as long as
    // its spring list. IntpUnpackedCubeAtGrid gives both the same size.
    std::copy_n(packed[f].second.begin(), std::min(n, packed[f].second.size()),
                target[f].ListAngle.begin());
  }
}

void TCubeTools::IntpUnpackedCubeAtGrid(TProgressBar* ProgressBar, const TCube2D& SrcCube2D,
                                        TCube2D& TrgCube2D) const {
  std::vector<int32_t> fieldCounts, positionCounts;
  int32_t timeCount = 0, timePattern = 0;
  {
    TReadLock lock(SrcCube2D.Lock);
    // Only cube 0 is interpolated onto the chart grid; the further cubes keep their own positions
    // and are copied. Hence the position count is kept for each cube. The source needs at least
    // one cube, as the first count is read below.
    for (size_t c = 0; c < SrcCube2D.ListField.size(); ++c) {
      fieldCounts.push_back(Count(SrcCube2D.ListField[c]));
      positionCounts.push_back(Count(SrcCube2D.ListCoordM[c]));
    }
    timeCount = Count(SrcCube2D.TimeField);
    timePattern = SrcCube2D.TimePattern;
  }
  TListBogen positions;
  {
    TWriteLock lock(TrgCube2D.Lock);
    TrgCube2D.AddCubeLocked(Count(fieldCounts) - 1);
    for (size_t c = 0; c < fieldCounts.size(); ++c)
      TrgCube2D.ListField[c].resize(static_cast<size_t>(fieldCounts[c]));
    TrgCube2D.TimeField.resize(static_cast<size_t>(timeCount));
    TrgCube2D.TimePattern = timePattern;
    positions = TrgCube2D.ListCoordB.front();
  }
  StepProgressBar(ProgressBar);
  const size_t fields = static_cast<size_t>(fieldCounts.front());
  // Both tables start at 0 and replace the target's lists whole. A position without neighbours
  // therefore ends with speed 0 and angle 0, unlike in IntpCubeToCubeAtPos, where it keeps its
  // former vector.
  std::vector<TListSingle> springs(fields, TListSingle(positions.size()));
  std::vector<TListSingle> angles(fields, TListSingle(positions.size()));
  // The original stepped once per chart-grid position, each step waiting for the UI thread;
  // about ten steps per cube say as much.
  const int32_t step = ProgressInterval(Count(positions));
  for (int32_t first = 0; first < Count(positions); first += step) {
    StepProgressBar(ProgressBar);
    TReadLock lock(SrcCube2D.Lock);
    for (int32_t p = first; p < std::min(first + step, Count(positions)); ++p) {
      TNeighbours neighbours;
      if (!NearestLocked(SrcCube2D, 0, positions[static_cast<size_t>(p)], neighbours)) continue;
      for (size_t f = 0; f < fields; ++f) {
        const TPolar polar = UnpackedAtLocked(neighbours, SrcCube2D, 0, static_cast<int32_t>(f));
        springs[f][static_cast<size_t>(p)] = static_cast<float>(polar.Betrag);
        angles[f][static_cast<size_t>(p)] = static_cast<float>(polar.Winkel);
      }
    }
  }
  {
    TWriteLock lock(TrgCube2D.Lock);
    auto& target = TrgCube2D.ListField.front();
    for (size_t f = 0; f < std::min(fields, target.size()); ++f) {
      target[f].ListSpring = std::move(springs[f]);
      target[f].ListAngle = std::move(angles[f]);
    }
  }
  for (size_t c = 1; c < fieldCounts.size(); ++c) {
    StepProgressBar(ProgressBar);
    {
      TWriteLock lock(TrgCube2D.Lock);
      for (auto& field : TrgCube2D.ListField[c]) {
        // CopyUnpackedCube copies no more than the target's lists hold, so they get the source's
        // position count first. The lock ends with this block because that method takes it again.
        field.ListSpring.resize(static_cast<size_t>(positionCounts[c]));
        field.ListAngle.resize(static_cast<size_t>(positionCounts[c]));
      }
    }
    CopyUnpackedCube(SrcCube2D, TrgCube2D, static_cast<int32_t>(c));
  }
}

// The speed on the straight line through (MeanSprings, s) and (MeanNeaps, s / 2) at the day's
// range, continued beyond both ends but never below 0. Equal ranges give no line: the spring
// rate holds.
static float TideSpeed(float spring, float meanTide, float meanSprings, float meanNeaps,
                       float scaleChart, float speedScale) {
  // An example with s = 2, mean springs 5 and mean neaps 2.5: n is 1, and a range of 3.75 gives
  // (-1.25) * (-1) / (-2.5) + 2 = 1.5, halfway between the two rates. A range of 0 gives 0, and
  // the max below catches anything under it.
  const float s = spring * scaleChart;
  const float n = s / 2.0f;
  float speed = s;
  if (meanNeaps != meanSprings)
    speed = (meanTide - meanSprings) * (n - s) / (meanNeaps - meanSprings) + s;
  return std::max(speed * speedScale, 0.0f);
}

static void SetPolarAt(TField& field, size_t p, const TPolar& polar) {
  // The polar and Cartesian lists are written as a pair at the same index and grown as needed, so
  // positions may arrive in any order. The function takes no lock; its callers hold the cube's
  // write lock.
  field.StorePolar();
  if (field.ListValueP.size() <= p) field.ListValueP.resize(p + 1);
  if (field.ListValueC.size() <= p) field.ListValueC.resize(p + 1);
  field.ListValueP[p] = polar;
  field.ListValueC[p] = TMathTools::PolarToCartesian(polar);
}

void TCubeTools::UnpackCube(TCube2D& Cube2D, float MeanTide, float MeanSprings, float MeanNeaps,
                            float ScaleChart) const {
  TWriteLock lock(Cube2D.Lock);
  for (auto& fields : Cube2D.ListField) {
    for (auto& field : fields) {
      // ListSpring and ListAngle are only read, and the results go to the value lists. The cube
      // can therefore be unpacked again for another day's range without carrying over the last
      // one.
      const size_t n = std::min(field.ListSpring.size(), field.ListAngle.size());
      for (size_t p = 0; p < n; ++p) {
        const float speed = TideSpeed(field.ListSpring[p], MeanTide, MeanSprings, MeanNeaps,
                                      ScaleChart, Cube2D.SpeedScale);
        SetPolarAt(field, p, TPolar{speed, field.ListAngle[p]});
      }
    }
  }
}

void TCubeTools::UnpackVektor(TCube2D& Cube2D, int32_t nCube, int32_t nField, int32_t nPos,
                              float MeanTide, float MeanSprings, float MeanNeaps,
                              float ScaleChart) const {
  TWriteLock lock(Cube2D.Lock);
  TField& field = Cube2D.FieldAt(nCube, nField);
  // Unlike UnpackCube, which passes over positions lacking either value, a single requested
  // position that is missing is an error.
  if (!HasIndex(field.ListSpring, nPos) || !HasIndex(field.ListAngle, nPos))
    ThrowListIndexError(nPos);
  const auto p = static_cast<size_t>(nPos);
  const float speed = TideSpeed(field.ListSpring[p], MeanTide, MeanSprings, MeanNeaps, ScaleChart,
                                Cube2D.SpeedScale);
  SetPolarAt(field, p, TPolar{speed, field.ListAngle[p]});
}

// ----- Synthetic currents --------------------------------------------------------------------

void TCubeTools::UnpackField(TCube2D& Cube2D, int32_t nField, int32_t GridCount,
                             const TMatrixInt32& MatrixInt32) const {
  TWriteLock lock(Cube2D.Lock);
  TField& field = Cube2D.FieldAt(0, nField);
  for (int32_t x = 0; x < GridCount; ++x) {
    for (int32_t y = 0; y < GridCount; ++y) {
      // The node table and the matrix row are both checked before either is indexed. Nodes handled
      // before a throw keep their new vectors, so the field may be left partly unpacked.
      if (!Cube2D.PositionIndices.Has(x, y) || !HasIndex(MatrixInt32, x) ||
          !HasIndex(MatrixInt32[static_cast<size_t>(x)], y))
        throw EListError("Grid of " + std::to_string(GridCount) + " nodes a side exceeds " +
                         "its node table or matrix at node (" + std::to_string(x) + ", " +
                         std::to_string(y) + ")");
      const auto p = static_cast<int32_t>(Cube2D.PositionIndices.At(x, y));
      if (p < 0) continue;  // masked-out node
      // Grown, never cut: nodes numbered out of order keep the vectors already unpacked.
      if (field.ListValueC.size() < static_cast<size_t>(p) + 1)
        TCube2D::SizeVektors(field, static_cast<size_t>(p) + 1);
      TCube2D::UnpackInto(field, static_cast<size_t>(p),
                          MatrixInt32[static_cast<size_t>(x)][static_cast<size_t>(y)]);
    }
  }
}

void TCubeTools::IntpCubeCalibrate(TCube2D& Cube2D, float Speed, float Angle) const {
  TWriteLock lock(Cube2D.Lock);
  for (auto& fields : Cube2D.ListField) {
    for (auto& field : fields) {
      const size_t n = std::min(field.ListSpring.size(), field.ListAngle.size());
      for (size_t p = 0; p < n; ++p) {
        // Speed is a relative change and Angle is in degrees: 0.1 turns a stored 2.0 into 2.2. The
        // stored spring values stay as they are, so a second calibration replaces the first and
        // does not add to it.
        const TPolar polar{field.ListSpring[p] * (1.0L + Speed),
                           TMathTools::AddRad(field.ListAngle[p], Angle * RadPerDeg<long double>)};
        SetPolarAt(field, p, polar);
      }
    }
  }
}

// ----- Measured data -------------------------------------------------------------------------

static TPolar MeasuredPolar(const TMeasured& measured) {
  return TPolar{measured.Speed, measured.Dir * RadPerDeg<long double>};
}

void TCubeTools::IntpCopyToCube(TCube2D& Cube2D, TDateTime TimeField,
                                const TListMeasured& ListMeasured) const {
  const auto n = static_cast<int32_t>(ListMeasured.size());
  Cube2D.AddPositions(0, n);
  if (Cube2D.GetFieldCount(0) < 1) Cube2D.AddFields(0, 1);
  Cube2D.AddTimeField();
  Cube2D.SetTimeField(0, TimeField);
  Cube2D.AddVektors(0, 0, n);
  for (int32_t i = 0; i < n; ++i) {
    const TMeasured& measured = ListMeasured[static_cast<size_t>(i)];
    // A deleted entry still uses up index i, so positions and vectors keep the numbering of the
    // measured list. In IntpAddToCube a deleted entry takes no place at all.
    if (measured.Delete) continue;
    Cube2D.SetPosition(0, i, measured.Position);
    const TPolar polar = MeasuredPolar(measured);
    Cube2D.SetVektorP(0, 0, i, polar);
    Cube2D.SetVektorC(0, 0, i, TMathTools::PolarToCartesian(polar));
  }
}

void TCubeTools::IntpAddToCube(TCube2D& Cube2D, const TListMeasured& ListMeasured) const {
  for (const TMeasured& measured : ListMeasured) {
    if (measured.Delete) continue;
    const int32_t p = Cube2D.AddPosition(0);
    Cube2D.SetPosition(0, p, measured.Position);
    // Field 0 has to exist before a vector can be added to it. The vector is then written at p,
    // the index of the position just added, so the two lists must grow in step.
    if (Cube2D.GetFieldCount(0) < 1) Cube2D.AddFields(0, 1);
    Cube2D.AddVektors(0, 0);
    const TPolar polar = MeasuredPolar(measured);
    Cube2D.SetVektorP(0, 0, p, polar);
    Cube2D.SetVektorC(0, 0, p, TMathTools::PolarToCartesian(polar));
  }
}

// Each field f takes the entries of its time window; a field without entries borrows the last
// entry of the nearest earlier and the first of the nearest later field that have some.
void TCubeTools::CreateCube(TCube2D& Cube2D, const TMapArea& ExtDataArea,
                            const TListCVektor& ListCVektor, int64_t TimePattern) const {
  if (ListCVektor.empty()) return;
  // The first and last entries set the time span of the fields, so the list has to be ordered by
  // time.
  Cube2D.AddFields(0, ListCVektor.front().DateTime, ListCVektor.back().DateTime, TimePattern);
  const int32_t fields = Cube2D.GetFieldCount(0);
  for (int32_t f = 0; f < fields; ++f) Cube2D.AddVektors(0, f);
  // TimePattern is in minutes and is halved as an integer before being turned into days: 60 gives
  // 30 / 1440, and 15 gives 7 / 1440.
  const double half = static_cast<double>(TimePattern / 2) / 1440.0;
  constexpr double kSecond = 1.0 / 86400.0;
  std::vector<TListCVektor> sorted(static_cast<size_t>(fields));
  for (const TCVektor& entry : ListCVektor) {
    // Entries outside the area are dropped before sorting, so a field without entries cannot
    // borrow them either.
    if (!TMathTools::GetInSquare(entry.Position, ExtDataArea.P1, ExtDataArea.P2)) continue;
    double windowBegin = Cube2D.GetTimeField(0) - half;
    for (int32_t f = 0; f < fields; ++f) {
      const double windowEnd = Cube2D.GetTimeField(f) + half;
      if (windowBegin <= entry.DateTime && entry.DateTime < windowEnd) {
        sorted[static_cast<size_t>(f)].push_back(entry);
        break;
      }
      windowBegin = windowEnd + kSecond;
    }
  }
  for (int32_t f = 0; f < fields; ++f) {
    const auto& own = sorted[static_cast<size_t>(f)];
    if (!own.empty()) {
      for (const TCVektor& entry : own) Cube2D.AddCVektor(0, f, entry);
      continue;
    }
    // The search runs over sorted and not over the cube, so a borrowed entry is never passed on as
    // if it were a field's own. A gap inside the series gets two entries, the earlier first; at
    // either end only one side can supply any.
    for (int32_t e = f - 1; e >= 0; --e)
      if (!sorted[static_cast<size_t>(e)].empty()) {
        Cube2D.AddCVektor(0, f, sorted[static_cast<size_t>(e)].back());
        break;
      }
    for (int32_t l = f + 1; l < fields; ++l)
      if (!sorted[static_cast<size_t>(l)].empty()) {
        Cube2D.AddCVektor(0, f, sorted[static_cast<size_t>(l)].front());
        break;
      }
  }
}

void TCubeTools::IntpCopyToIntp(int32_t nField, TCube2D& Cube2D) const {
  TWriteLock lock(Cube2D.Lock);
  const TField& field = Cube2D.FieldAt(0, nField);
  auto& shownC = Cube2D.IListValueC.front();
  auto& shownP = Cube2D.IListValueP.front();
  // The length of the shown lists decides: they are not resized, and where the field holds fewer
  // Cartesian values the shown vector is reset, so nothing of a field shown before remains.
  for (size_t p = 0; p < shownC.size(); ++p) {
    shownC[p] = p < field.ListValueC.size() ? field.ListValueC[p] : TCartesian{};
    shownP[p] = field.PolarAt(static_cast<int32_t>(p));
  }
}

void TCubeTools::IntpCubeToDefAngle(int32_t DefAngle, TCube2D& Cube2D) const {
  if (DefAngle != DirectionsFrom) return;
  TWriteLock lock(Cube2D.Lock);
  auto& shownC = Cube2D.IListValueC.front();
  auto& shownP = Cube2D.IListValueP.front();
  for (size_t p = 0; p < shownP.size(); ++p) {
    // The shown values are converted in place and the field itself is not touched. IntpCopyToIntp
    // has to refill the lists before this is applied to another field, and the Cartesian form is
    // derived anew to match.
    shownP[p] = TMathTools::GetDefAngleAsRad(shownP[p], DefAngle);
    shownC[p] = TMathTools::PolarToCartesian(shownP[p]);
  }
}
