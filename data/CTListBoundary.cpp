/*
 * Keeps a boundary set's own fields (region, link to the course, width) in step with the identity
 * and items held by the base class. The file-name methods pass region, name and owner key to the
 * shared data-set naming functions.
 */
#include "data/CTListBoundary.h"

#include "data/CTDataSetName.h"

namespace {

constexpr size_t kBoundaryPositions = 5;
constexpr size_t kBoundaryPolygonPoints = 4;

}  // namespace

TBoundary::TBoundary()
    : Position(kBoundaryPositions, TMinutes{}), Polygon(kBoundaryPolygonPoints, TPointF{}) {}

void TBoundary::CopyTo(TBoundary& boundary) const {
  boundary.Position = Position;
  boundary.Polygon = Polygon;
}

void TListBoundary::Reset() {
  ResetIdentity();
  IsLinkCourse = false;
  ARegion.clear();
  AWidth = 0.0f;
}

void TListBoundary::CopyTo(TListBoundary& dest) const {
  // dest must be another set: Reset empties its region and width before they are read below.
  dest.Reset();
  CopyIdentityAndItemsTo(dest);
  dest.ARegion = ARegion;
  dest.IsLinkCourse = IsLinkCourse;
  dest.AWidth = AWidth;
}

bool TListBoundary::EqualTo(const TListBoundary& other) const {
  // Link and width are left out too, so sets differing only there count as equal.
  return IdentityEqualTo(other) && ARegion == other.ARegion;
}

std::optional<TDataSetSaved> TListBoundary::GetFileNameRefusal() const {
  return GetDataSetNameRefusal(ARegion, AName, AOwnerKey, kFileExt);
}

bool TListBoundary::GetFileNameValid() const { return !GetFileNameRefusal(); }

std::string TListBoundary::GetFileName() const {
  return GetDataSetFileName(ARegion, AName, AOwnerKey, kFileExt);
}
