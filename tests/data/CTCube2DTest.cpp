/*
 * Checks the field container TCube2D through its public calls: cubes numbered from 0, their
 * fields, positions and vectors, the list of field times, and the table that maps grid nodes to
 * positions. Nearly every test builds its own container in the order the calls need: fields and
 * positions first, then vector lists, then values. A second group follows time through the
 * container: AddField enters it, GetFieldIndices brackets it, and the time shift moves the moment
 * at which it is read. Other tests fix what an index out of bounds does, since some reads answer
 * with zero while others throw EListError. The vector tests cover the packed, cartesian and polar
 * forms and when one is worked out from another.
 */
#include "data/CTCube2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/rtl/Exceptions.h"

namespace {

constexpr double kPi = std::numbers::pi;

// 2026-03-10 at hh:mm:ss as a TDateTime; 46091 is that day's serial (python3:
// (datetime.date(2026,3,10) - datetime.date(1899,12,30)).days).
TDateTime At(int hour, int minute, int second = 0) {
  // The seconds are summed as an integer and divided once, so equal arguments give the identical
  // double. The EXPECT_EQ checks on times and the test that adds the same time twice depend on
  // that. 12:00 gives 43200 / 86400 = 0.5 exactly.
  return 46091.0 + (hour * 3600 + minute * 60 + second) / 86400.0;
}

// Gives cube 0 the fields 0, 1 and 2 at 10:00, 11:00 and 12:00. The bracketing and range tests
// expect exactly these indices and ends, so another hour here changes their tables.
void AddHourlyTimes(TCube2D& cube) {
  for (int hour : {10, 11, 12}) cube.AddField(0, At(hour, 0));
}

// Cube 0 exists from the start, which is why the other tests add fields to it without a call of
// AddCube.
TEST(CTCube2D, NewContainerHasOneEmptyCube) {
  const TCube2D cube;
  EXPECT_EQ(cube.GetCubeCount(), 1);
  EXPECT_EQ(cube.GetFieldCount(0), 0);
  EXPECT_EQ(cube.GetPositionCount(0), 0);
  EXPECT_TRUE(cube.GetVektorArea(0).empty());
  EXPECT_EQ(cube.GetTimeFieldCount(), 0);
  EXPECT_EQ(cube.GetTimeFirstField(), 0.0);
  EXPECT_EQ(cube.GetTimeLastField(), 0.0);
  EXPECT_FALSE(cube.IsActive);
  EXPECT_FALSE(cube.ExtendTime);
  // The flag reads true although SetTimeInRange has not been called yet.
  EXPECT_TRUE(cube.GetTimeInRange());
  EXPECT_EQ(cube.GetSpeedScale(), 1.0f);
}

TEST(CTCube2D, ClearKeepsSwitchesAreaAndGridAndResetsShiftAndScale) {
  TCube2D cube;
  cube.IsActive = true;
  cube.SetIsApplied(true);
  cube.SetIsLoaded(true);
  cube.SetRegion("/data/GRIBWind/Havnholm.grb");
  cube.SetDataArea(1.0f, 2.0f, 3.0f, 4.0f);
  cube.SetGridType(TCube2D::kGridRegular);
  cube.SetGridCount(5, 6);
  cube.SetSpeedScale(1.2f);
  cube.SetTimeShift(30);
  cube.SetIsIndexed(true);
  cube.AddCubes(2, 3);
  cube.AddPosition(1, TMinutes{1, 2}, true);
  cube.AddTimeFields(3);
  cube.Clear();
  EXPECT_TRUE(cube.IsActive);
  EXPECT_TRUE(cube.GetIsApplied());
  EXPECT_TRUE(cube.GetIsLoaded());
  // The short region is the file name without directory and extension.
  EXPECT_EQ(cube.GetRegionShort(), "Havnholm");
  EXPECT_EQ(cube.GetDataArea().P2, (TMinutes{3.0f, 4.0f}));
  EXPECT_EQ(cube.GetGridType(), TCube2D::kGridRegular);
  EXPECT_EQ(cube.GetGridCountY(), 6);
  EXPECT_EQ(cube.GetSpeedScale(), 1.0f);
  EXPECT_EQ(cube.GetTimeShift(), 0);
  EXPECT_FALSE(cube.GetIsIndexed());
  // The cubes added above are gone, but one empty cube stays, as in a new container.
  EXPECT_EQ(cube.GetCubeCount(), 1);
  EXPECT_EQ(cube.GetTimeFieldCount(), 0);
}

TEST(CTCube2D, PackedVectorInteger) {
  struct TCase {
    int32_t Value;
    float Knots;
    float Degrees;
  };
  // The digits split as degrees x 1000000 + hundredths of a knot x 1000 + a rest that is dropped.
  // 123456789 gives 123 degrees, 456 hundredths = 4.56 knots, and loses 789; 45007999 gives 45
  // degrees and 0.07 knots, so the 999 must not round the speed up.
  const TCase cases[] = {{123456789, 4.56f, 123.0f},
                         {359000000, 0.0f, 359.0f},
                         {123456000, 4.56f, 123.0f},
                         {45007999, 0.07f, 45.0f}};
  TCube2D cube;
  cube.AddFields(0, 1);
  cube.AddPositions(0, 1);
  cube.AddVektors(0, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Value);
    cube.SetVektor(0, 0, 0, c.Value);
    EXPECT_NEAR(cube.GetVektorSpring(0, 0, 0), c.Knots, 1e-6);  // knots
    EXPECT_NEAR(cube.GetVektorAngle(0, 0, 0), c.Degrees * kPi / 180.0, 1e-6);  // radians
  }
}

TEST(CTCube2D, FieldsEveryPatternMinutes) {
  TCube2D cube;
  // The steps are 10:00, 10:30 and 11:00. The next one, 11:30, lies past 11:10, so the end time
  // itself gets no field when it is off the pattern.
  cube.AddFields(0, At(10, 0), At(11, 10), 30);
  ASSERT_EQ(cube.GetFieldCount(0), 3);
  ASSERT_EQ(cube.GetTimeFieldCount(), 3);
  EXPECT_NEAR(cube.GetTimeField(0), At(10, 0), 1e-9);
  EXPECT_NEAR(cube.GetTimeField(1), At(10, 30), 1e-9);
  EXPECT_NEAR(cube.GetTimeField(2), At(11, 0), 1e-9);
  EXPECT_EQ(cube.GetFieldTimePattern(), 30);
}

TEST(CTCube2D, AddFieldWithTheSameTimeTwiceMakesOneField) {
  TCube2D cube;
  EXPECT_EQ(cube.AddField(0, At(10, 0)), 0);
  // A time already present returns the index of its field and adds nothing, so the result can be
  // used as a field index either way. The list of times stays in step with the fields.
  EXPECT_EQ(cube.AddField(0, At(10, 0)), 0);
  EXPECT_EQ(cube.AddField(0, At(11, 0)), 1);
  EXPECT_EQ(cube.GetFieldCount(0), 2);
  EXPECT_EQ(cube.GetTimeFieldCount(), 2);
}

// Expected outcome of one GetFieldIndices call on the three hourly fields: Result is the returned
// flag, iB and iA are the fields before and after the time, and TimeExtended tells whether an end
// field was held beyond its own time.
struct TBracketCase {
  int Hour, Minute;
  bool ExtendTime;
  bool Result;
  int32_t iB, iA;
  bool TimeExtended;
};

TEST(CTCube2D, BracketingLookUp) {
  // A time exactly on a field closes the earlier bracket: 11:00 gives 0 and 1, not 1 and 2. 10:00
  // has no earlier field and opens the first bracket. A miss still writes 2 and 3, and field 3
  // does not exist, so the indices may be used only after a true result. With ExtendTime, 9:00 and
  // 13:00 collapse onto the nearest end, 0/0 and 2/2, while 11:30 brackets as usual.
  const TBracketCase cases[] = {
      {10, 30, false, true, 0, 1, false}, {11, 0, false, true, 0, 1, false},
      {12, 0, false, true, 1, 2, false},  {10, 0, false, true, 0, 1, false},
      {9, 0, false, false, 2, 3, false},  {9, 0, true, true, 0, 0, true},
      {13, 0, true, true, 2, 2, true},    {11, 30, true, true, 1, 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Hour << ":" << c.Minute << " extend " << c.ExtendTime);
    TCube2D cube;
    AddHourlyTimes(cube);
    cube.ExtendTime = c.ExtendTime;
    // No case expects -9, so the checks below also show that both outputs are written when the
    // look-up fails.
    int32_t iB = -9, iA = -9;
    EXPECT_EQ(cube.GetFieldIndices(At(c.Hour, c.Minute), iB, iA), c.Result);
    EXPECT_EQ(iB, c.iB);
    EXPECT_EQ(iA, c.iA);
    EXPECT_EQ(cube.GetTimeExtended(), c.TimeExtended);
  }
}

// A file of one forecast time: its one field stands for its own time (so it shows at that
// time), and a container that holds its ends holds it at any time.
TEST(CTCube2D, OneFieldTimeBracketsItsOwnTime) {
  TCube2D cube;
  cube.AddField(0, At(12, 0));
  int32_t iB = -9, iA = -9;
  // Both indices are 0 here, so the time between the two fields is 0 and cannot serve as a divisor
  // when interpolating.
  EXPECT_TRUE(cube.GetFieldIndices(At(12, 0), iB, iA));
  EXPECT_EQ(iB, 0);
  EXPECT_EQ(iA, 0);
  EXPECT_FALSE(cube.GetFieldIndices(At(12, 1), iB, iA));
  EXPECT_FALSE(cube.GetFieldIndices(At(11, 59), iB, iA));
  cube.ExtendTime = true;
  EXPECT_TRUE(cube.GetFieldIndices(At(15, 0), iB, iA));
  EXPECT_EQ(iB, 0);
  EXPECT_EQ(iA, 0);
  EXPECT_TRUE(cube.GetTimeExtended());
}

// Without time fields the first and the last time both read 0.0, so the closed range shrinks to
// that single value.
TEST(CTCube2D, TimeRangeWithoutTimesHoldsOnlyForTheZeroDate) {
  const TCube2D cube;
  EXPECT_TRUE(cube.GetTimeInRange(0.0));
  EXPECT_FALSE(cube.GetTimeInRange(At(10, 0)));
}

TEST(CTCube2D, TimeRangeIncludesBothEnds) {
  TCube2D cube;
  AddHourlyTimes(cube);
  EXPECT_TRUE(cube.GetTimeInRange(At(10, 0)));
  EXPECT_TRUE(cube.GetTimeInRange(At(12, 0)));
  EXPECT_FALSE(cube.GetTimeInRange(At(12, 0, 1)));
  // This overload stores the outcome for the given time, and GetTimeInRange without an argument
  // reads it back. 9:00 lies before the first field.
  cube.SetTimeInRange(At(9, 0));
  EXPECT_FALSE(cube.GetTimeInRange());
}

// The flag follows the time the cube is read at: the shown time less the cube's time shift.
TEST(CTCube2D, TimeRangeOfTheShownTimeFollowsTheTimeShift) {
  TCube2D cube;
  AddHourlyTimes(cube);  // 10:00 to 12:00
  struct TCase {
    int64_t ShiftMin;
    TDateTime Shown;
    bool InRange;
  };
  // Each row is read at Shown minus ShiftMin, against 10:00 to 12:00. With 30 minutes, 10:10 is
  // read at 9:40 and falls out, while 12:20 is read at 11:50 and stays in. With -30 minutes, 9:40
  // is read at 10:10 and is in, and 11:40 is read at 12:10 and is out.
  for (const TCase& c :
       {TCase{0, At(10, 0), true}, TCase{30, At(10, 10), false}, TCase{30, At(10, 40), true},
        TCase{30, At(12, 20), true}, TCase{30, At(12, 40), false}, TCase{-30, At(9, 40), true},
        TCase{-30, At(11, 40), false}, TCase{-30, At(9, 20), false}}) {
    SCOPED_TRACE(testing::Message() << c.ShiftMin << " min at " << c.Shown);
    cube.SetTimeShift(c.ShiftMin);
    cube.SetTimeInRange(c.Shown);
    EXPECT_EQ(cube.GetTimeInRange(), c.InRange);
  }
}

TEST(CTCube2D, AtlasIndexHourly) {
  TCube2D cube;
  cube.SetTimePattern(60);
  cube.SetiOffset(3);
  // The hourly fields form a ring of 13: the index is offset plus iOffset, less 13 once it passes
  // 12. Offset 9 gives 12, offset 10 gives 13 and so 0, and offset 12 gives 15 and so 2.
  for (int32_t k = 0; k <= 9; ++k) EXPECT_EQ(cube.GetFieldIndex60(k), k + 3) << k;
  EXPECT_EQ(cube.GetFieldIndex60(10), 0);
  EXPECT_EQ(cube.GetFieldIndex60(12), 2);
  // GetFieldIndex chooses the hourly rule from the time pattern of 60.
  EXPECT_EQ(cube.GetFieldIndex(int32_t{12}), 2);
}

TEST(CTCube2D, AtlasIndexHalfHourly) {
  struct TCase {
    bool Overlap;
    int32_t Offset, Field;
  };
  // The rows fit offset less iOffset on a ring. Without overlap it runs over fields 0 to 25: 1 - 2
  // = -1 wraps to 25, and 2 - 2 = 0 stays. With overlap it runs over 1 to 25: 3 - 2 = 1 stays, and
  // 2 - 2 = 0 wraps to 25.
  const TCase cases[] = {{true, 2, 25},  {true, 3, 1},  {true, 27, 25},
                         {false, 1, 25}, {false, 2, 0}, {false, 27, 25}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Overlap << " " << c.Offset);
    TCube2D cube;
    cube.SetTimePattern(30);
    cube.SetiOffset(2);
    cube.SetOverlapCharts30(c.Overlap);
    EXPECT_EQ(cube.GetFieldIndex30(c.Offset), c.Field);
    EXPECT_EQ(cube.GetFieldIndex(c.Offset), c.Field);
  }
}

TEST(CTCube2D, AtlasTimesThroughTheOffsetIndex) {
  TCube2D cube;
  cube.SetTimePattern(60);
  cube.SetiOffset(3);
  // The hourly ring reaches fields 0 to 12, so 13 times must exist before one is set through an
  // offset.
  cube.AddTimeFields(13);
  cube.SetTimeField60Offset(10, At(9, 0));  // offset 10 is field 0
  EXPECT_EQ(cube.GetTimeField(0), At(9, 0));
  EXPECT_EQ(cube.GetTimeFieldByOffset(10), At(9, 0));
  // For a pattern of 45 there is no index rule: the time reads 0.0 and the index 0. That index
  // also names a real field, so it does not tell a caller that the pattern failed.
  cube.SetTimePattern(45);
  EXPECT_EQ(cube.GetTimeFieldByOffset(10), 0.0);
  EXPECT_EQ(cube.GetFieldIndex(int32_t{10}), 0);
}

TEST(CTCube2D, GuardedReadsGiveZero) {
  TCube2D cube;
  cube.AddFields(0, 1);
  cube.AddPositions(0, 2);
  // The explicit count gives the field one vector although the cube has two positions, so position
  // 1 is valid and its vector is not.
  cube.AddVektors(0, 0, 1);
  EXPECT_EQ(cube.GetVektorC(0, 1, 0), TCartesian{});  // no field 1
  EXPECT_EQ(cube.GetVektorC(0, 0, 1), TCartesian{});  // vector list has one entry
  EXPECT_EQ(cube.GetVektorC(5, 0, 0), TCartesian{});  // no cube 5
  EXPECT_EQ(cube.GetICartesian(0, 2), TCartesian{});
  EXPECT_EQ(cube.GetPositionB(0, 2), TBogen{});
  EXPECT_EQ(cube.GetTimeField(-1), 0.0);
  EXPECT_EQ(cube.GetNearestPositions(7), "");
}

// Counterpart of the guarded reads: these calls throw on an index outside. GetPositionM throws
// where GetPositionB returns zero, so swapping one getter for the other changes how a bad index
// shows up.
TEST(CTCube2D, UncheckedIndicesRaiseTheListError) {
  TCube2D cube;
  EXPECT_THROW(cube.GetPositionM(0, 0), EListError);
  EXPECT_THROW(cube.SetTimeField(0, 1.0), EListError);
  EXPECT_THROW(cube.GetFieldCount(1), EListError);
  EXPECT_THROW(cube.SetVektorP(0, 0, 0, TPolar{}), EListError);
}

TEST(CTCube2D, AreaCornersStartSouthWestAndGoNorthFirst) {
  TCube2D cube;
  TMapArea area;
  area.P1 = {10.0f, 20.0f};
  area.P2 = {30.0f, 40.0f};
  cube.AddVektorArea(0, area);
  const TPolygon polygon = cube.GetVektorArea(0);
  // Two corners P1 and P2 become four points, and the first one is not repeated at the end to
  // close the polygon.
  ASSERT_EQ(polygon.size(), 4u);
  EXPECT_EQ(polygon[0], (TPointF{10, 20}));
  EXPECT_EQ(polygon[1], (TPointF{10, 40}));
  EXPECT_EQ(polygon[2], (TPointF{30, 40}));
  EXPECT_EQ(polygon[3], (TPointF{30, 20}));
}

TEST(CTCube2D, CubeNumberIsTheLowestHoldingThePosition) {
  TCube2D cube;
  // The argument is a count: two more cubes, numbered 1 and 2, join cube 0.
  cube.AddCube(2);
  TMapArea west, wide;
  west.P1 = {0, 0};
  west.P2 = {10, 10};
  wide.P1 = {20, 0};
  wide.P2 = {60, 10};
  cube.SetVektorArea(0, west);
  cube.SetVektorArea(1, wide);
  cube.SetVektorArea(2, wide);
  // Cubes 1 and 2 cover the same area, and the lower number wins. Longitude 15 below lies in the
  // gap between 10 and 20 and gives -1.
  EXPECT_EQ(cube.GetCubeNumber(TMinutes{30, 5}), 1);
  EXPECT_EQ(cube.GetCubeNumber(TMinutes{5, 5}), 0);
  EXPECT_EQ(cube.GetCubeNumber(TMinutes{15, 5}), -1);
  EXPECT_TRUE(cube.GetInVektorArea(TMinutes{5, 5}));
}

TEST(CTCube2D, PositionsKeepMinutesRadiansAndSwitch) {
  TCube2D cube;
  // Without a cube number the position goes into cube 0. 60 minutes are 1 degree, or pi / 180, and
  // -30 minutes are -pi / 360.
  cube.AddPosition(TMinutes{60.0f, -30.0f}, true);
  EXPECT_EQ(cube.GetPositionCount(0), 1);
  EXPECT_EQ(cube.GetPositionM(0, 0), (TMinutes{60.0f, -30.0f}));
  EXPECT_NEAR(static_cast<double>(cube.GetPositionB(0, 0).xRad), kPi / 180.0, 1e-7);
  EXPECT_NEAR(static_cast<double>(cube.GetPositionB(0, 0).yRad), -kPi / 360.0, 1e-7);
  EXPECT_TRUE(cube.GetPositionT(0, 0));
}

TEST(CTCube2D, PositionsOfAGridGoInAtOnce) {
  TCube2D cube;
  cube.AddPosition(TMinutes{1.0f, 1.0f}, true);
  // The list is appended after the position already there, so its entries become 1 and 2. They
  // start with the switch off, a zero ICartesian and four unset neighbours, which keeps the lists
  // per position equally long.
  cube.AddPositions(0, TListMinutes{{60.0f, -30.0f}, {-120.0f, 90.0f}});
  ASSERT_EQ(cube.GetPositionCount(0), 3);
  EXPECT_EQ(cube.GetPositionM(0, 2), (TMinutes{-120.0f, 90.0f}));
  EXPECT_NEAR(static_cast<double>(cube.GetPositionB(0, 1).xRad), kPi / 180.0, 1e-7);
  EXPECT_NEAR(static_cast<double>(cube.GetPositionB(0, 2).yRad), kPi / 120.0, 1e-7);
  EXPECT_TRUE(cube.GetPositionT(0, 0));
  EXPECT_FALSE(cube.GetPositionT(0, 2));
  EXPECT_EQ(cube.GetICartesian(0, 2), TCartesian{});
  EXPECT_EQ(cube.GetNearestPositions(2), "(-1,-1,-1,-1)");
  // The outer index is x and the inner one y, so (0, 1) is the second entry of the first column.
  cube.SetPositionIndices(TMatrixInt64{{0, -1}, {1, 2}});
  EXPECT_EQ(cube.GetPositionIndicesCountX(), 2);
  EXPECT_EQ(cube.GetPositionIndices(0, 1), -1);
  EXPECT_EQ(cube.GetPositionIndices(1, 1), 2);
}

// The node table is one block, column after column: each node keeps its own entry, an index
// outside names the coordinate that is out (nx before ny), and ragged columns are refused.
TEST(CTCube2D, TheNodeTableKeepsEveryNodeApart) {
  TCube2D cube;
  cube.AddPositionIndices(3, 2, -1);
  EXPECT_EQ(cube.GetPositionIndicesCountX(), 3);
  EXPECT_EQ(cube.GetPositionIndicesCountY(), 2);
  cube.SetPositionIndices(2, 0, 7);
  cube.SetPositionIndices(0, 1, 8);
  const int32_t expected[3][2] = {{-1, 8}, {-1, -1}, {7, -1}};
  for (int32_t x = 0; x < 3; ++x) {
    for (int32_t y = 0; y < 2; ++y) EXPECT_EQ(cube.GetPositionIndices(x, y), expected[x][y]);
  }
  struct TOutside {
    int32_t X, Y;
    const char* Message;
  };
  // In the second row both coordinates are out, and the message names -1, the x value.
  const TOutside outside[] = {{3, 0, "List index out of bounds (3)"},
                              {-1, 5, "List index out of bounds (-1)"},
                              {1, 2, "List index out of bounds (2)"},
                              {0, -1, "List index out of bounds (-1)"}};
  for (const TOutside& o : outside) {
    SCOPED_TRACE(testing::Message() << o.X << ", " << o.Y);
    // The message is compared as well as the type, hence the try block. ADD_FAILURE reports the
    // case in which nothing is thrown.
    try {
      cube.SetPositionIndices(o.X, o.Y, 1);
      ADD_FAILURE() << "no error";
    } catch (const EListError& error) {
      EXPECT_STREQ(error.what(), o.Message);
    }
    EXPECT_THROW(cube.GetPositionIndices(o.X, o.Y), EListError);
  }
  cube.AddPositionIndices(0, 5);
  EXPECT_EQ(cube.GetPositionIndicesCountY(), 0);  // no column, no row
  // Filled with 4 so that a partly stored table would show after the ragged one is refused.
  cube.AddPositionIndices(2, 2, 4);
  EXPECT_THROW(cube.SetPositionIndices(TMatrixInt64{{0, 1}, {2}}), EListError);
  EXPECT_EQ(cube.GetPositionIndices(1, 1), 4);  // the refused table changed nothing
  cube.SetPositionIndices(TMatrixInt64{{0x100000005LL}});
  EXPECT_EQ(cube.GetPositionIndices(0, 0), 5);  // the low 32 bits
}

// Vectors (3, 4), (0, -2) and (-1, 0) knots: 5 knots at atan2(3, 4), 2 knots towards south,
// 1 knot towards west.
TEST(CTCube2D, APolarFormWorkedOutFromTheCartesianOneReadsAsStored) {
  const TListCartesian values = {{3.0f, 4.0f}, {0.0f, -2.0f}, {-1.0f, 0.0f}};
  // Angles are bearings in radians, clockwise from north, so x comes first in atan2. The west
  // vector reads 1.5 pi and not -pi / 2: results lie from 0 up to 2 pi.
  const TPolar polars[] = {{5.0L, std::atan2(3.0L, 4.0L)}, {2.0L, kPi}, {1.0L, 1.5 * kPi}};
  TCube2D cube;
  cube.AddFields(0, 1);
  cube.AddPositions(0, 3);
  cube.SetVektors(0, 0, values);
  for (int32_t p = 0; p < 3; ++p) {
    SCOPED_TRACE(p);
    const TPolar polar = cube.GetVektorP(0, 0, p);
    EXPECT_NEAR(static_cast<double>(polar.Betrag), static_cast<double>(polars[p].Betrag), 1e-6);
    EXPECT_NEAR(static_cast<double>(polar.Winkel), static_cast<double>(polars[p].Winkel), 1e-6);
    // After the read, the field's own polar list holds the same value that GetVektorP returned.
    EXPECT_EQ(cube.GetField(0, 0).ListValueP[static_cast<size_t>(p)], polar);
  }
  EXPECT_THROW(cube.GetVektorP(0, 0, 3), EListError);
  // A write of either form stores the polar one first: it no longer follows the cartesian one.
  cube.SetVektorC(0, 0, 0, TCartesian{0.0f, 1.0f});
  // The stored 5 knots remain although the new vector measures 1 knot. Code that needs both forms
  // to agree has to write both.
  EXPECT_NEAR(static_cast<double>(cube.GetVektorP(0, 0, 0).Betrag), 5.0, 1e-6);
  EXPECT_EQ(cube.GetVektorC(0, 0, 0), (TCartesian{0.0f, 1.0f}));
  EXPECT_NEAR(static_cast<double>(cube.GetVektorP(0, 0, 1).Winkel), kPi, 1e-6);
}

TEST(CTCube2D, UniformFieldSetsBothForms) {
  TCube2D cube;
  cube.AddFields(0, 1);
  cube.AddPositions(0, 3);
  cube.AddVektors(0, 0);
  cube.SetField(0, 0, TPolar{2.0L, kPi / 2});  // 2 knots towards east
  // The loop runs to 4 with 3 positions: AddVektors without a count makes at least one entry more
  // than there are positions, and SetField fills that one too.
  for (int32_t p = 0; p < 4; ++p) {
    EXPECT_NEAR(cube.GetVektorC(0, 0, p).X, 2.0, 1e-6);
    EXPECT_NEAR(cube.GetVektorC(0, 0, p).Y, 0.0, 1e-6);
    EXPECT_NEAR(static_cast<double>(cube.GetVektorP(0, 0, p).Betrag), 2.0, 1e-9);
  }
}

TEST(CTCube2D, RefTideTextAndNearestPositionText) {
  TCube2D cube;
  const std::pair<std::string, int32_t> tides[] = {{"H", 1}, {"L", 0}, {"x", -1}, {"", -1}};
  for (const auto& [text, value] : tides) {
    cube.SetRefTide(text);
    EXPECT_EQ(cube.GetRefTide(), value) << text;
  }
  cube.AddPositions(0, 2);
  // Two neighbours are given, and the remaining two of the four places stay -1.
  cube.SetNearestPositions(1, {4, 7});
  EXPECT_EQ(cube.GetNearestPositions(1), "(4,7,-1,-1)");
}

TEST(CTCube2D, AccumulationAveragesPerKey) {
  TCube2D cube;
  cube.AddFields(0, 1);
  // The key turns a free number such as 42 into a place in the field's lists; asking again for the
  // same number must return the same place, or the sums would be split.
  const int32_t k = cube.GetIndexKey(0, 0, 42);
  EXPECT_EQ(cube.GetIndexKey(0, 0, 42), k);
  for (const float x : {1.0f, 3.0f}) {
    cube.CumVektorC(0, 0, k, TCartesian{x, 0.0f});
    cube.CumVektorCoordM(0, 0, k, TMinutes{x, 2.0f});
    cube.AddVektorCount(0, 0, k);
  }
  // Divides the sums by the count: x gives (1 + 3) / 2 = 2 and y (2 + 2) / 2 = 2. AddVektorCount
  // therefore has to run once per summed vector. The polar form is brought in line with the mean
  // as well.
  cube.UnCumField(0, 0);
  EXPECT_NEAR(cube.GetVektorC(0, 0, k).X, 2.0, 1e-6);
  EXPECT_NEAR(static_cast<double>(cube.GetVektorP(0, 0, k).Betrag), 2.0, 1e-6);
  EXPECT_EQ(cube.GetField(0, 0).ListCoordM[static_cast<size_t>(k)], (TMinutes{2.0f, 2.0f}));
}

}  // namespace
