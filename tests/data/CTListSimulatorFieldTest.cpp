/*
 * Checks the simulator's list of fields: the four it holds from the start with their defaults, and
 * copying one field into another. FieldWith builds a source whose switches and indexes all differ
 * from those defaults, so a member that CopyFrom leaves out shows up as a default in the target.
 */
#include "data/CTListSimulatorField.h"

#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"

namespace {

TEST(CTListSimulatorField, ANewListHoldsFourInactiveFieldsWithTheDefaults) {
  const TListSimulatorField list;
  ASSERT_EQ(list.Count(), 4);
  for (int32_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const TSimulatorField& field = list.Items(i);
    EXPECT_FALSE(field.IsActive);
    EXPECT_FALSE(field.IsApplied);
    EXPECT_FALSE(field.DisplayMeasured);
    EXPECT_FALSE(field.DisplayNumeric);
    EXPECT_FALSE(field.TimeInRange);
    EXPECT_TRUE(field.AdjustTime);
    EXPECT_EQ(field.CenterArea, 0);  // "Course"
    EXPECT_EQ(field.DimensionArea, 3);  // "2500x2500m"
    EXPECT_EQ(field.GridArea, 2);  // "150"
    EXPECT_TRUE(field.ListPVektor.empty());
  }
  // The four fields are numbered 0 to 3, so 4 is the first index that must raise.
  EXPECT_THROW(list.Items(4), EListError);
}

TSimulatorField FieldWith(size_t vectors) {
  TSimulatorField field;
  field.IsActive = true;
  field.IsApplied = true;
  field.DisplayMeasured = true;
  field.DisplayNumeric = true;
  field.TimeInRange = true;
  field.AdjustTime = false;
  field.CenterArea = 2;
  field.DimensionArea = 10;
  field.GridArea = 15;
  field.DataArea.P1 = TMinutes{600, 3300};
  field.DataArea.Name = "data";
  field.DataAreaExt.P2 = TMinutes{612, 3312};
  for (size_t i = 0; i < vectors; ++i) {
    TPVektor vektor{};
    // Each vector gets values of its own, so a copy in the wrong order is noticed: number 3 has
    // position {3, -3}.
    vektor.Position = TMinutes{static_cast<float>(i), -static_cast<float>(i)};
    vektor.Polar = TPolar{0.01L * i, 0.002L * i};
    field.ListPVektor.push_back(vektor);
  }
  return field;
}

TEST(CTListSimulatorField, CopyFromCopiesSwitchesIndexesAreasAndVectors) {
  // The source without vectors tests shrinking from 7 to 0, the one with 150 tests growing.
  for (size_t vectors : {0u, 150u}) {
    SCOPED_TRACE(vectors);
    const TSimulatorField source = FieldWith(vectors);
    TListSimulatorField list;
    TSimulatorField& dest = list.Items(1);
    dest.ListPVektor.resize(7);  // longer than a source of none: must shrink
    dest.CopyFrom(source);
    EXPECT_TRUE(dest.IsActive && dest.IsApplied && dest.DisplayMeasured && dest.DisplayNumeric &&
                dest.TimeInRange);
    EXPECT_FALSE(dest.AdjustTime);
    EXPECT_EQ(dest.CenterArea, 2);
    EXPECT_EQ(dest.DimensionArea, 10);
    EXPECT_EQ(dest.GridArea, 15);
    // Areas and vectors are compared with the source as a whole, which also covers members
    // FieldWith leaves at their initial values.
    EXPECT_EQ(dest.DataArea, source.DataArea);
    EXPECT_EQ(dest.DataAreaExt, source.DataAreaExt);
    ASSERT_EQ(dest.ListPVektor.size(), vectors);
    EXPECT_EQ(dest.ListPVektor, source.ListPVektor);
  }
}

}  // namespace
