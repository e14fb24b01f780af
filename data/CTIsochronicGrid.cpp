/*
 * Stores the isochrones of a routing run as a collection in which each isochrone keeps separate
 * port and starboard point lists. Point access goes through PointsOf, which turns a tack value
 * into a list or nullptr, and the grid's lookups build on the isochrone's. Numbers from 1 are
 * turned into list positions here, so callers never subtract themselves.
 */
#include "data/CTIsochronicGrid.h"

#include <limits>

namespace {

constexpr size_t kWakeTrianglePoints = 3;

}  // namespace

void TIsochronePoint::Clear() {
  Bound = false;
  Position = TBogen{};
  Current = TCartesian{};
  Wind = TCartesian{};
  InWater = false;
  IndexStripe = -1;
}

TIsochrone::TListGridPoint* TIsochrone::PointsOf(int32_t tackSide) {
  if (tackSide == TackPort) return &PointsBb;
  if (tackSide == TackStarboard) return &PointsStb;
  return nullptr;
}

const TIsochrone::TListGridPoint* TIsochrone::PointsOf(int32_t tackSide) const {
  // The cast is harmless because the other overload only picks a member's address and changes
  // nothing.
  return const_cast<TIsochrone*>(this)->PointsOf(tackSide);
}

TIsochronePoint* TIsochrone::AddPoint(int32_t tackSide) {
  TListGridPoint* points = PointsOf(tackSide);
  return points ? &points->Add() : nullptr;
}

int32_t TIsochrone::GetCountPoints(int32_t tackSide) const {
  const TListGridPoint* points = PointsOf(tackSide);
  return points ? points->Count() : 0;
}

TIsochronePoint* TIsochrone::GetPointIndexed(int32_t tackSide, int32_t nPoint) const {
  const TListGridPoint* points = PointsOf(tackSide);
  // Point 1 is item 0; number 0 becomes position -1 and raises, whereas an unknown tack quietly
  // gives nullptr.
  return points ? &points->Items(nPoint - 1) : nullptr;
}

void TIsochrone::DelPointIndexed(int32_t tackSide, int32_t nPoint) {
  TListGridPoint* points = PointsOf(tackSide);
  if (points) points->Delete(nPoint - 1);
}

TIsochronicGrid::TIsochronicGrid() : WakeTriangle(kWakeTrianglePoints, TPointF{}) {}

TIsochrone& TIsochronicGrid::Add() {
  // Qualified because this method hides the base Add; an unqualified call would recurse.
  TIsochrone& isochrone = TCollection<TIsochrone>::Add();
  IndexLine = Count();
  isochrone.BestDistanceToStart = 0.0f;
  // Starts at the largest float so that a search for the smallest distance accepts its first
  // point.
  isochrone.BestDistanceToFinish = std::numeric_limits<float>::max();
  return isochrone;
}

TIsochrone& TIsochronicGrid::GetIsochrone() const { return Items(IndexLine - 1); }

TIsochrone& TIsochronicGrid::GetIsochroneIndexed(int32_t nLine) const { return Items(nLine - 1); }

TIsochrone& TIsochronicGrid::GetLastIsochrone() const { return Items(Count() - 1); }

int32_t TIsochronicGrid::GetCountIsochrones() const { return Count(); }

TIsochronePoint* TIsochronicGrid::GetIsochronePoint(int32_t nLine, int32_t nPoint,
                                                    int32_t tackSide) const {
  return GetIsochroneIndexed(nLine).GetPointIndexed(tackSide, nPoint);
}

TIsochronePoint* TIsochronicGrid::GetFinalPoint() const {
  return GetLastIsochrone().GetPointIndexed(TackBest, IndexBest);
}

void TIsochronicGrid::DelFinalIsochrone() {
  if (Count() == 0) return;
  Delete(Count() - 1);
  // After deleting number 5 while it was current, 4 is current; an emptied grid returns to 0.
  --IndexLine;
}
