/*
 * Holds a leg's step points in a list numbered from 1: AddPoint appends a point and makes it
 * current, then SetPosition places it one step past its predecessor.
 */
#include "routing/CTRhumblineGrid.h"

#include "platform/rtl/ListIndex.h"

void TRhumblineGrid::Reset() {
  Points.clear();
  IndexPoint = 0;
}

void TRhumblineGrid::AddPoint() {
  Points.emplace_back();
  IndexPoint = Count();
}

void TRhumblineGrid::SetPosition() {
  // Needs at least two points; on the first, number 0 is out of range.
  const TBogen& before = GetPrevPoint().Position;
  GetPoint().Position = TBogen{before.xRad + dxRad, before.yRad + dyRad};
}

TRhumblineGrid::TGridPoint& TRhumblineGrid::GetPoint() { return GetPointIndexed(IndexPoint); }

TRhumblineGrid::TGridPoint& TRhumblineGrid::GetPrevPoint() {
  return GetPointIndexed(IndexPoint - 1);
}

TRhumblineGrid::TGridPoint& TRhumblineGrid::GetPointIndexed(int32_t nPoint) {
  return ItemAt(Points, nPoint - 1);
}

const TRhumblineGrid::TGridPoint& TRhumblineGrid::GetPointIndexed(int32_t nPoint) const {
  return ItemAt(Points, nPoint - 1);
}
