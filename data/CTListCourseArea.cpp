/*
 * Copies, compares and names course-area sets, adding the region to the identity and items that
 * the shared base handles.
 */
#include "data/CTListCourseArea.h"

#include "data/CTDataSetName.h"

void TCourseArea::CopyTo(TCourseArea& area) const {
  area.AName = AName;
  area.APosition = APosition;
  area.ADiameter = ADiameter;
}

void TListCourseArea::Reset() {
  ResetIdentity();
  ARegion.clear();
}

void TListCourseArea::CopyTo(TListCourseArea& dest) const {
  // Reset comes first because the base copy leaves the active switch alone; without it an active
  // dest would stay active. It also empties dest's identity, so dest must be another set.
  dest.Reset();
  CopyIdentityAndItemsTo(dest);
  dest.ARegion = ARegion;
}

bool TListCourseArea::EqualTo(const TListCourseArea& other) const {
  return IdentityEqualTo(other) && ARegion == other.ARegion;
}

std::optional<TDataSetSaved> TListCourseArea::GetFileNameRefusal() const {
  return GetDataSetNameRefusal(ARegion, AName, AOwnerKey, kFileExt);
}

bool TListCourseArea::GetFileNameValid() const { return !GetFileNameRefusal(); }

std::string TListCourseArea::GetFileName() const {
  return GetDataSetFileName(ARegion, AName, AOwnerKey, kFileExt);
}
