// The three named data sets share one family of operations; each case runs for all three.
#include "data/CTNamedDataSet.h"

#include <gtest/gtest.h>

#include <string>

#include "data/CTListBoundary.h"
#include "data/CTListCourseArea.h"
#include "data/CTListWindPatternTime.h"
#include "platform/rtl/Exceptions.h"

namespace {

// What differs between the sets: the region (absent for wind patterns), the extension, and how
// a distinguishable item is made and recognised.
template <class TSet>
struct TSetTraits;

// Items differ in the last of the five positions and the last of the four polygon points, so a
// copy that stops short of the end is noticed.
template <>
struct TSetTraits<TListBoundary> {
  static constexpr bool HasRegion = true;
  static constexpr const char* Extension = "crb";
  static void SetRegion(TListBoundary& set, const std::string& region) { set.ARegion = region; }
  static void FillItem(TBoundary& item, float value) {
    item.Position[4] = TMinutes{value, -value};
    item.Polygon[3] = TPointF{value, 2 * value};
  }
  static bool ItemsEqual(const TBoundary& a, const TBoundary& b) {
    return a.Position == b.Position && a.Polygon == b.Polygon;
  }
};

// The value goes into name, position and diameter alike, so 2 gives the name "Area 2.000000".
// Comparing all three shows whether each of them was copied.
template <>
struct TSetTraits<TListCourseArea> {
  static constexpr bool HasRegion = true;
  static constexpr const char* Extension = "car";
  static void SetRegion(TListCourseArea& set, const std::string& region) { set.ARegion = region; }
  static void FillItem(TCourseArea& item, float value) {
    item.AName = "Area " + std::to_string(value);
    item.APosition = TMinutes{value, value};
    item.ADiameter = value;
  }
  static bool ItemsEqual(const TCourseArea& a, const TCourseArea& b) {
    return a.AName == b.AName && a.APosition == b.APosition && a.ADiameter == b.ADiameter;
  }
};

// Wind patterns are the set without a region, which is why the cases below choose some of their
// expectations by HasRegion.
template <>
struct TSetTraits<TListWindPatternTime> {
  static constexpr bool HasRegion = false;
  static constexpr const char* Extension = "wtp";
  // Does nothing, so that the shared cases can set a region without asking which set they run on.
  static void SetRegion(TListWindPatternTime&, const std::string&) {}
  static void FillItem(TWindPatternTime& item, float value) {
    item.ABeginAtStart = false;
    // Times are fractions of a day, so the value counts hours: 3 gives 0.125. Together with the
    // two flags, which are the opposite of a new change's defaults, this makes an uncopied item
    // stand out.
    item.ALength = value / 24.0;
    item.APeriodic = true;
    item.AAngleIndexPer = static_cast<int32_t>(value);
  }
  static bool ItemsEqual(const TWindPatternTime& a, const TWindPatternTime& b) {
    return a.ABeginAtStart == b.ABeginAtStart && a.ALength == b.ALength &&
           a.APeriodic == b.APeriodic && a.AAngleIndexPer == b.AAngleIndexPer &&
           a.ABeginLocalTime == b.ABeginLocalTime;
  }
};

// Gives the typed cases one way to name a set of any of the three types. Identify takes the region
// in every case and leaves it to the traits to store or drop it.
template <class TSet>
class CTNamedDataSet : public testing::Test {
 protected:
  using Traits = TSetTraits<TSet>;
  static void Identify(TSet& set, const std::string& region, const std::string& name,
                       const std::string& ownerKey) {
    Traits::SetRegion(set, region);
    set.AName = name;
    set.AOwnerKey = ownerKey;
  }
};

using TSets = testing::Types<TListBoundary, TListCourseArea, TListWindPatternTime>;
// Each TYPED_TEST below runs once for each type in TSets. A further set needs an entry there and a
// TSetTraits specialisation.
TYPED_TEST_SUITE(CTNamedDataSet, TSets);

TYPED_TEST(CTNamedDataSet, FileNameRunsRegionNameAndOwnerKeyTogether) {
  using Traits = TSetTraits<TypeParam>;
  TypeParam set;
  this->Identify(set, "North", "Lake", "00000000000");
  ASSERT_TRUE(set.GetFileNameValid());
  // The parts follow each other without a separator, for example "NorthLake00000000000.crb" for
  // boundaries and "Lake00000000000.wtp" for wind patterns.
  const std::string expected =
      std::string(Traits::HasRegion ? "North" : "") + "Lake00000000000." + Traits::Extension;
  EXPECT_EQ(set.GetFileName(), expected);
}

// One row serves all sets, with a separate expectation for those that have a region and those that
// have none.
struct TValidityCase {
  const char* Region;
  const char* Name;
  const char* OwnerKey;
  bool ValidWithRegion;
  bool ValidWithoutRegion;
};

// The two expectations differ only where the region itself is empty or "..", because a set without
// a region never sees it. A name fails when it is empty, consists of dots, or contains a slash, a
// backslash or a control character; a key fails unless it has 11 characters.
const TValidityCase kValidityCases[] = {{"North", "Lake", "00000000000", true, true},
                                        {"North", "Lake", "0000000000", false, false},
                                        {"North", "Lake", "000000000000", false, false},
                                        {"North", "", "00000000000", false, false},
                                        {"", "Lake", "00000000000", false, true},
                                        {"North", "..", "00000000000", false, false},
                                        {"North", "../Lake", "00000000000", false, false},
                                        {"North", "La\\ke", "00000000000", false, false},
                                        {"..", "Lake", "00000000000", false, true},
                                        {"North", "Lake\x01", "00000000000", false, false}};

TYPED_TEST(CTNamedDataSet, FileNameValidityTable) {
  using Traits = TSetTraits<TypeParam>;
  for (const auto& c : kValidityCases) {
    SCOPED_TRACE(std::string(c.Region) + "|" + c.Name + "|" + c.OwnerKey);
    TypeParam set;
    this->Identify(set, c.Region, c.Name, c.OwnerKey);
    const bool valid = Traits::HasRegion ? c.ValidWithRegion : c.ValidWithoutRegion;
    EXPECT_EQ(set.GetFileNameValid(), valid);
    // GetFileName must refuse by itself what GetFileNameValid rejects, so a caller that skips the
    // check gets an exception and not an unusable name.
    if (!valid) {
      EXPECT_THROW(set.GetFileName(), EArgumentException);
    }
  }
}

TYPED_TEST(CTNamedDataSet, CopyToGivesAnInactiveEqualCopyWithTheSameItems) {
  using Traits = TSetTraits<TypeParam>;
  TypeParam source;
  this->Identify(source, "North", "Lake", "12345678901");
  source.IsActive = true;
  for (float value : {1.0f, 2.0f, 3.0f}) Traits::FillItem(source.Add(), value);
  // The file list is not part of the copy: the target's list must still be empty afterwards.
  source.AListFiles.Add("kept apart");
  TypeParam dest;
  // Starts active so that the check below proves CopyTo switches the target off, although the
  // source is active and stays so.
  dest.IsActive = true;
  Traits::FillItem(dest.Add(), 9.0f);  // replaced by the copy
  source.CopyTo(dest);
  EXPECT_FALSE(dest.IsActive);
  EXPECT_TRUE(source.IsActive);
  // Holds even though the active flags and file lists now differ, since EqualTo looks at the
  // identity alone.
  EXPECT_TRUE(source.EqualTo(dest));
  EXPECT_EQ(dest.AListFiles.Count(), 0);
  // Three and not four: the item the target held before is gone, not added to.
  ASSERT_EQ(dest.Count(), 3);
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(Traits::ItemsEqual(dest.Items(i), source.Items(i))) << i;
    // The items must be copies of their own; with shared ones, a change in one set would show in
    // the other.
    EXPECT_NE(&dest.Items(i), &source.Items(i));
  }
}

TYPED_TEST(CTNamedDataSet, EqualToComparesTheIdentityOnlyAndExactly) {
  using Traits = TSetTraits<TypeParam>;
  TypeParam a;
  TypeParam b;
  this->Identify(a, "North", "Lake", "00000000000");
  this->Identify(b, "North", "Lake", "00000000000");
  Traits::FillItem(a.Add(), 1.0f);
  EXPECT_TRUE(a.EqualTo(b));  // the items do not count
  // Upper and lower case count as different. Each part is put back before the next is changed, so
  // a single difference decides each result.
  b.AName = "lake";
  EXPECT_FALSE(a.EqualTo(b));
  b.AName = "Lake";
  b.AOwnerKey = "00000000001";
  EXPECT_FALSE(a.EqualTo(b));
  b.AOwnerKey = "00000000000";
  Traits::SetRegion(b, "South");
  // A different region separates two sets only if the type has one; wind patterns remain equal.
  EXPECT_EQ(a.EqualTo(b), !Traits::HasRegion);
}

TYPED_TEST(CTNamedDataSet, ResetEmptiesTheIdentityAndKeepsTheItems) {
  using Traits = TSetTraits<TypeParam>;
  TypeParam set;
  this->Identify(set, "North", "Lake", "00000000000");
  set.IsActive = true;
  Traits::FillItem(set.Add(), 1.0f);
  set.Reset();
  EXPECT_FALSE(set.IsActive);
  EXPECT_EQ(set.AName, "");
  EXPECT_EQ(set.AOwnerKey, "");
  // With name and key emptied the set can no longer give a file name until it is identified again.
  EXPECT_FALSE(set.GetFileNameValid());
  EXPECT_EQ(set.Count(), 1);
}

// The link and the width exist only for boundaries, so the shared cases cannot check them. All
// three members start with values other than those Reset must leave.
TEST(CTListBoundary, ResetAlsoUnlinksAndClearsTheRegionAndWidth) {
  TListBoundary set;
  set.ARegion = "North";
  set.IsLinkCourse = true;
  set.AWidth = 300.0f;
  set.Reset();
  EXPECT_EQ(set.ARegion, "");
  EXPECT_FALSE(set.IsLinkCourse);
  EXPECT_EQ(set.AWidth, 0.0f);
}

TEST(CTListBoundary, CopyAlsoTakesTheLinkAndTheWidth) {
  TListBoundary source;
  source.IsLinkCourse = true;
  source.AWidth = 250.0f;
  TListBoundary dest;
  source.CopyTo(dest);
  EXPECT_TRUE(dest.IsLinkCourse);
  EXPECT_EQ(dest.AWidth, 250.0f);
}

// The sizes matter as much as the zeros: FillItem writes to index 4 and index 3 of a new item
// without resizing either list.
TEST(CTListBoundary, ANewBoundaryHasFiveZeroPositionsAndFourZeroPolygonPoints) {
  TListBoundary set;
  const TBoundary& boundary = set.Add();
  EXPECT_EQ(boundary.Position, TListMinutes(5, TMinutes{0, 0}));
  EXPECT_EQ(boundary.Polygon, TPolygon(4, TPointF{0, 0}));
}

// The linear indexes count from the lowest entry of their lists, so no change lies in the middle
// and not at 0, unlike the periodic indexes, which start at 0.
TEST(CTListWindPatternTime, ANewChangeBeginsAtTheStartAndChangesNothing) {
  const TWindPatternTime change;
  EXPECT_TRUE(change.ABeginAtStart);
  EXPECT_EQ(change.ABeginLocalTime, 0.5);  // 12:00:00
  EXPECT_EQ(change.ABeginAfterStart, 0.0);
  EXPECT_EQ(change.ALength, 0.0);
  EXPECT_FALSE(change.APeriodic);
  EXPECT_EQ(change.APeriod, 0.0);
  EXPECT_EQ(change.ASpeedIndexLin, 10);  // "0" of "-10".."+10"
  EXPECT_EQ(change.AAngleIndexLin, 14);  // "0" of "-30".."+30"
  EXPECT_EQ(change.ASpeedIndexPer, 0);
  EXPECT_EQ(change.AAngleIndexPer, 0);
}

}  // namespace
