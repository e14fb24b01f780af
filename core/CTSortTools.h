#pragma once
// Ascending sorts of the program's arrays: index sorts that leave the data alone and in-place
// sorts of records. All run the same quicksort (middle pivot, two-sided scan), which is not
// stable: equal keys come out in the order that scan gives them, and callers such as the
// leader board rely on that order.
#include <cstdint>

#include "core/CTTypes.h"
#include "platform/rtl/Classes.h"

/// The sorts. Stateless: any thread may sort its own arrays.
class TSortTools {
 public:
  /// ListIndices becomes the permutation that orders List ascending; List is unchanged.
  /// Texts compare by their UTF-16 code units, case-sensitive.
  static void Sort(const TStrings& List, TListInteger& ListIndices);
  static void Sort(const TListSingle& List, TListInteger& ListIndices);
  static void Sort(const TListExtended& List, TListInteger& ListIndices);
  static void Sort(const TListCardinal& List, TListInteger& ListIndices);

  /// Wind measurements by DateTime, in place.
  static void Sort(TListMeasuredWind& List);
  /// Leader-board rows by Distance, in place.
  static void Sort(TListLeaderBoard& List);
  /// Current vectors by DateTime, in place.
  static void SortByTime(TListCVektor& List);
  /// Current vectors by TimeToHW, in place.
  static void SortByHW(TListCVektor& List);
};
