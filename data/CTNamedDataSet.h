#pragma once
// What the named data sets (boundary sets, course-area sets, timed wind patterns) share: an
// owning list of items with a name, an owner key, an active switch and the stored sets offered
// for choice.
#include <string>

#include "data/CTCollection.h"
#include "platform/rtl/Classes.h"

/// Base of a named data set of TItem; TItem provides `CopyTo(TItem&) const`.
template <class TItem>
class TNamedDataSet : public TCollection<TItem> {
 public:
  /// The set is applied.
  bool IsActive = false;
  /// Name of the set.
  std::string AName;
  /// Owner key, 11 digits.
  std::string AOwnerKey;
  /// Names of the stored sets offered for choice.
  TStringList AListFiles;
  /// The owner key of each of them, same order.
  TStringList AListOwnerKey;

 protected:
  /// Inactive, without name and owner key.
  void ResetIdentity() {
    IsActive = false;
    AName.clear();
    AOwnerKey.clear();
  }
  /// Replaces the items of dest by copies of these, in order, and gives dest this name and owner.
  void CopyIdentityAndItemsTo(TNamedDataSet& dest) const {
    dest.Clear();
    dest.AName = AName;
    dest.AOwnerKey = AOwnerKey;
    for (int32_t i = 0; i < this->Count(); ++i) this->Items(i).CopyTo(dest.Add());
  }
  /// Same name and owner key, exactly.
  bool IdentityEqualTo(const TNamedDataSet& other) const {
    return AName == other.AName && AOwnerKey == other.AOwnerKey;
  }
};
