/*
 * Checks polar tables and the list that holds them: the axes and zero tables a format gets,
 * clearing, copying, file names and index limits. A list is built for one format and hands it to
 * each table it adds, but the axes and tables appear only once Reset runs. Clear ends in the same
 * state as Reset while also emptying the identity. File names depend on the format too, since it
 * decides the extension.
 */
#include "data/CTListPolars.h"

#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"

namespace {

struct TResetCase {
  int32_t Format;
  int32_t Cols;
  int32_t Rows;
  TListSingle WindSpeed;
  TListSingle WindAngle;
};

// The ORC axes of the published ORC tables; HIR: 0, every knot 6..25, 50, upwind and downwind.
const TResetCase kResetCases[] = {
    {0, 9, 10, {0, 6, 8, 10, 12, 14, 16, 20, 50}, {0, 52, 60, 75, 90, 110, 120, 135, 150, 180}},
    {1,
     22,
     2,
     {0, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 50},
     {0, 180}}};

TEST(CTListPolars, ResetGivesTheFormatsAxesAndZeroTables) {
  for (const auto& c : kResetCases) {
    SCOPED_TRACE(c.Format);
    TListPolars list(c.Format);
    TPolars& polars = list.Add();
    EXPECT_EQ(polars.AFormat, c.Format);
    EXPECT_TRUE(polars.WindSpeed.empty());  // a table added to a list is not reset
    // A value other than the 175 expected below, so the check proves that Reset writes the limit.
    polars.GybeAngleMax = 120.0f;
    polars.Reset();
    EXPECT_EQ(polars.ACols, c.Cols);
    EXPECT_EQ(polars.ARows, c.Rows);
    EXPECT_EQ(polars.WindSpeed, c.WindSpeed);
    EXPECT_EQ(polars.WindAngle, c.WindAngle);
    for (const TListSingle* list :
         {&polars.BeatAngle, &polars.TackTime, &polars.GybeAngle, &polars.GybeTime}) {
      EXPECT_EQ(*list, TListSingle(static_cast<size_t>(c.Cols), 0.0f));
    }
    // Velocity is indexed by wind angle first and wind speed second: format 0 gives 10 rows of 9
    // zeros.
    EXPECT_EQ(polars.Velocity,
              TMatrixSingle(static_cast<size_t>(c.Rows), TListSingle(static_cast<size_t>(c.Cols))));
    EXPECT_EQ(polars.GybeAngleMax, 175.0f);
  }
}

// Format 2 has no axes of its own. Reset still has to drop the old contents, but the dimensions
// keep 3 and 4 although the lists are then empty, so they must not be used as list lengths here.
TEST(CTListPolars, ResetOfAnotherFormatEmptiesTheListsAndKeepsTheDimensions) {
  TPolars polars;
  polars.AFormat = 2;
  polars.ACols = 3;
  polars.ARows = 4;
  polars.WindSpeed = {1, 2, 3};
  polars.Velocity = {{1}};
  polars.Reset();
  EXPECT_EQ(polars.ACols, 3);
  EXPECT_EQ(polars.ARows, 4);
  EXPECT_TRUE(polars.WindSpeed.empty());
  EXPECT_TRUE(polars.BeatAngle.empty());
  EXPECT_TRUE(polars.Velocity.empty());
}

TEST(CTListPolars, ClearKeepsTheFormatAndResets) {
  TListPolars list(1);
  TPolars& polars = list.Add();
  polars.IsActive = true;
  polars.AName = "J70";
  polars.AOwnerKey = "00000000000";
  polars.Refusal = "J7000000000000.HIR: line 3";
  polars.Clear();
  EXPECT_EQ(polars.Refusal, "");
  EXPECT_FALSE(polars.IsActive);
  EXPECT_EQ(polars.AName, "");
  EXPECT_EQ(polars.AOwnerKey, "");
  EXPECT_EQ(polars.AFormat, 1);
  // Clear leaves a table that is ready to use: 22 columns are the axes of format 1, the format it
  // kept.
  EXPECT_EQ(polars.ACols, 22);
}

TEST(CTListPolars, CopyToCopiesEveryField) {
  TPolars source;
  source.AFormat = 0;
  source.Reset();
  source.IsActive = true;
  source.AName = "Dragon";
  source.AOwnerKey = "12345678901";
  // Row 3 and column 4 are the 75 degree angle and the wind speed 12 on the axes of format 0.
  source.Velocity[3][4] = 6.5f;
  source.BeatAngle[2] = 41.0f;
  source.GybeAngleMax = 170.0f;
  source.Refusal = "Dragon12345678901.ORC: line 3";
  TPolars copy;
  // The target starts as a 22 by 2 table of the other format, so dimensions, axes and tables must
  // all be replaced, not just filled in.
  copy.AFormat = 1;
  copy.Reset();
  source.CopyTo(copy);
  EXPECT_TRUE(copy.IsActive);
  EXPECT_EQ(copy.AFormat, 0);
  EXPECT_EQ(copy.AName, "Dragon");
  EXPECT_EQ(copy.AOwnerKey, "12345678901");
  EXPECT_EQ(copy.ACols, 9);
  EXPECT_EQ(copy.ARows, 10);
  EXPECT_EQ(copy.WindAngle, source.WindAngle);
  EXPECT_EQ(copy.BeatAngle, source.BeatAngle);
  EXPECT_EQ(copy.Velocity, source.Velocity);
  EXPECT_EQ(copy.GybeAngleMax, 170.0f);
  EXPECT_EQ(copy.Refusal, "Dragon12345678901.ORC: line 3");
}

struct TFileNameCase {
  int32_t Format;
  const char* Name;
  const char* OwnerKey;
  bool Valid;
  const char* FileName;  // when valid
};

// An owner key needs exactly 11 characters: 10 and 12 are refused. The last key does have 11, so
// it is the slash that rules it out, as it does in the name "../X".
const TFileNameCase kFileNameCases[] = {{1, "X", "00000000000", true, "X00000000000.HIR"},
                                        {0, "X", "00000000000", true, "X00000000000.ORC"},
                                        {0, "X", "0000000000", false, ""},
                                        {0, "X", "000000000000", false, ""},
                                        {0, "", "00000000000", false, ""},
                                        {0, "../X", "00000000000", false, ""},
                                        {0, "X", "00000/00000", false, ""}};

TEST(CTListPolars, FileNameIsNameOwnerKeyAndFormat) {
  for (const auto& c : kFileNameCases) {
    SCOPED_TRACE(std::string(c.Name) + " " + c.OwnerKey);
    TPolars polars;
    polars.AFormat = c.Format;
    polars.AName = c.Name;
    polars.AOwnerKey = c.OwnerKey;
    EXPECT_EQ(polars.GetFileNameValid(), c.Valid);
    if (c.Valid) {
      EXPECT_EQ(polars.GetFileName(), c.FileName);
    } else {
      EXPECT_THROW(polars.GetFileName(), EArgumentException);
    }
  }
}

// Name and key are valid here, so the format alone fails, and with ERangeError instead of the
// EArgumentException a bad name gives.
TEST(CTListPolars, AFormatWithoutExtensionHasNoFileName) {
  TPolars polars;
  polars.AFormat = 2;
  polars.AName = "X";
  polars.AOwnerKey = "00000000000";
  EXPECT_THROW(polars.GetFileName(), ERangeError);
}

TEST(CTListPolars, ItemsOutsideTheListRaiseAListError) {
  TListPolars list(0);
  list.Add();
  EXPECT_NO_THROW(list.Items(0));
  EXPECT_THROW(list.Items(1), EListError);
  EXPECT_THROW(list.Items(-1), EListError);
}

}  // namespace
