/*
 * Copies, compares and names timed wind patterns through the shared base, passing no region to the
 * file-name helpers.
 */
#include "data/CTListWindPatternTime.h"

#include "data/CTDataSetName.h"

void TWindPatternTime::CopyTo(TWindPatternTime& change) const { change = *this; }

void TListWindPatternTime::Reset() { ResetIdentity(); }

void TListWindPatternTime::CopyTo(TListWindPatternTime& dest) const {
  // The base copy replaces items, name and owner key but not the active switch, which only this
  // reset turns off in dest.
  dest.Reset();
  CopyIdentityAndItemsTo(dest);
}

bool TListWindPatternTime::EqualTo(const TListWindPatternTime& other) const {
  return IdentityEqualTo(other);
}

std::optional<TDataSetSaved> TListWindPatternTime::GetFileNameRefusal() const {
  return GetDataSetNameRefusal(std::nullopt, AName, AOwnerKey, kFileExt);
}

bool TListWindPatternTime::GetFileNameValid() const { return !GetFileNameRefusal(); }

std::string TListWindPatternTime::GetFileName() const {
  return GetDataSetFileName(std::nullopt, AName, AOwnerKey, kFileExt);
}
