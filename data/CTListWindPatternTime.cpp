#include "data/CTListWindPatternTime.h"

#include "data/CTDataSetName.h"

void TWindPatternTime::CopyTo(TWindPatternTime& change) const { change = *this; }

void TListWindPatternTime::Reset() { ResetIdentity(); }

void TListWindPatternTime::CopyTo(TListWindPatternTime& dest) const {
  dest.Reset();
  CopyIdentityAndItemsTo(dest);
}

bool TListWindPatternTime::EqualTo(const TListWindPatternTime& other) const {
  return IdentityEqualTo(other);
}

bool TListWindPatternTime::GetFileNameValid() const {
  return GetDataSetNameValid(std::nullopt, AName, AOwnerKey);
}

std::string TListWindPatternTime::GetFileName() const {
  return GetDataSetFileName(std::nullopt, AName, AOwnerKey, "wtp");
}
