/*
 * Exercises the builders in CTCubeTools, which copy, move, regrid, unpack and calibrate TCube2D
 * containers or fill them from measured data. Most tests lay out a small grid with MakeGrid, add a
 * uniform field with one of the two helpers below, run one tool and compare the result with values
 * worked out by hand. Uniform input makes the expected output easy to state: interpolation must
 * give back the same vector, times the target's speed scale where one applies. Packed spring rates
 * and angles are the source from which the tidal and calibration tools derive the polar and
 * cartesian forms, so repeated runs must not build on earlier results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/CTMathTools.h"
#include "data/CTCubeTools.h"

#include "tests/data/CTCubeTestFixtures.h"

namespace {

using cubetest::Degrees;
using cubetest::Knots;
using cubetest::kPi;
using cubetest::MakeGrid;

TDateTime At(int hour, int minute) { return 46091.0 + (hour * 60 + minute) / 1440.0; }

// Adds one field in which each position holds the same vector. The positions must be in the cube
// beforehand, because their count sizes the vector list that SetField then fills.
void SetUniformField(TCube2D& cube, int32_t nCube, TDateTime time, const TPolar& polar) {
  const int32_t f = cube.AddField(nCube, time);
  cube.AddVektors(nCube, f, cube.GetPositionCount(nCube));
  cube.SetField(nCube, f, polar);
}

// A packed atlas: every position of cube 0 has spring rate knots in direction degrees.
void SetPackedField(TCube2D& cube, int32_t nCube, float knots, float degrees) {
  // No time is passed: an atlas field gets its time separately, as through AddTimeFields in the
  // regrid test. The loop writes spring rate and angle alone, leaving the polar and cartesian
  // forms to the tools under test.
  const int32_t f = cube.AddField(nCube);
  cube.AddVektors(nCube, f, cube.GetPositionCount(nCube));
  for (int32_t p = 0; p < cube.GetPositionCount(nCube); ++p) {
    cube.SetVektorSpring(nCube, f, p, knots);
    cube.SetVektorAngle(nCube, f, p, static_cast<float>(degrees * kPi / 180.0));
  }
}

// ----- Copy ----------------------------------------------------------------------------------

TEST(CTCubeToolsBuild, AssignToCopiesAWholeContainer) {
  const TCubeTools tools;
  TCube2D source, target;
  MakeGrid(source, 2, 2, 600, 3000, 1, TCube2D::kGridRegularMask);
  source.AddCube(1);
  source.AddPosition(1, TMinutes{601, 3001}, true);
  SetUniformField(source, 0, At(10, 0), Knots(3, 45));
  source.AddFields(1, 1);
  source.AddVektors(1, 0);
  // Added in order to show what is left behind: the copy below ends with no such entry.
  source.AddCVektor(0, 0, TCVektor{});
  source.SetText(0, 0, "field text");
  source.IsActive = true;
  source.ExtendTime = true;
  source.SetSpeedScale(1.2f);
  source.SetTimeShift(-20);
  source.SetRegion("a.grb");
  source.SetICartesian(0, 2, TCartesian{1, 2});
  int32_t iB, iA;
  // Prepares a dirty target: its single field at 1:00, asked for at 3:00 with ExtendTime on, sets
  // TimeExtended. The copy has to clear that state and replace the old field.
  target.ExtendTime = true;
  target.AddField(0, At(1, 0));
  ASSERT_TRUE(target.GetFieldIndices(At(3, 0), iB, iA));  // leaves TimeExtended set
  tools.AssignTo(source, target);
  EXPECT_FALSE(target.GetTimeExtended());
  EXPECT_EQ(target.GetCubeCount(), 2);
  EXPECT_EQ(target.GetPositionCount(1), 1);
  EXPECT_TRUE(target.GetPositionT(1, 0));
  EXPECT_EQ(target.GetField(0, 0).ListValueC, source.GetField(0, 0).ListValueC);
  EXPECT_EQ(target.GetText(0, 0), "field text");
  EXPECT_EQ(target.GetCVektorCount(0, 0), 0);
  EXPECT_EQ(target.GetICartesian(0, 2), (TCartesian{1, 2}));
  EXPECT_TRUE(target.IsActive);
  EXPECT_EQ(target.GetSpeedScale(), 1.2f);
  EXPECT_EQ(target.GetTimeShift(), -20);
  EXPECT_EQ(target.GetRegion(), "a.grb");
  EXPECT_EQ(target.GetTimeField(0), At(10, 0));
  // MakeGrid numbers nodes x + y * nx, so (1, 1) on a grid two wide is 1 + 1 * 2 = 3.
  EXPECT_EQ(target.GetPositionIndices(1, 1), 3);
  EXPECT_EQ(target.GetVektorArea(0), source.GetVektorArea(0));
}

TEST(CTCubeToolsBuild, MoveToHandsTheWholeContentOverAndSetVektorsFillsAFieldAtOnce) {
  const TCubeTools tools;
  TCube2D source, target;
  MakeGrid(source, 2, 2, 600, 3000, 1, TCube2D::kGridRegularMask);
  const int32_t f = source.AddField(0, At(10, 0));
  // The polar list does not match the cartesian one on purpose: (5, 6) is about 7.8 knots long,
  // yet its polar entry says 3. The read after the move shows that both lists are kept as given.
  source.SetVektors(0, f, TListCartesian{{1, 2}, {3, 4}, {5, 6}, {7, 8}},
                    TListPolar{{1, 0}, {2, 0}, {3, 0}, {4, 0}});
  source.SetRegion("a.grb");
  source.SetIsLoaded(true);
  source.IsActive = true;
  target.AddField(0, At(1, 0));
  target.ExtendTime = true;
  target.SetIsApplied(true);
  // The contents change places, and the region and the loaded flag travel with them. IsActive,
  // ExtendTime and IsApplied belong to the use of a container and stay where they are.
  tools.MoveTo(source, target);
  EXPECT_FALSE(target.IsActive);  // the target's switches of use stay
  EXPECT_TRUE(target.ExtendTime);
  EXPECT_TRUE(target.GetIsApplied());
  EXPECT_EQ(target.GetRegion(), "a.grb");
  EXPECT_TRUE(target.GetIsLoaded());
  EXPECT_EQ(target.GetTimeField(0), At(10, 0));
  EXPECT_EQ(target.GetVektorC(0, 0, 3), (TCartesian{7, 8}));
  EXPECT_EQ(target.GetVektorP(0, 0, 2).Betrag, 3);
  EXPECT_EQ(target.GetPositionIndices(1, 1), 3);
  // The source holds what the target held before.
  EXPECT_EQ(source.GetTimeField(0), At(1, 0));
  EXPECT_FALSE(source.GetIsLoaded());
}

// ----- Regridding ----------------------------------------------------------------------------

TEST(CTCubeToolsBuild, RegridScalesSpeedsByTheTargetsScale) {
  const TCubeTools tools;
  for (const float scale : {1.0f, 1.2f}) {
    SCOPED_TRACE(scale);
    TCube2D source, target;
    MakeGrid(source, 3, 3, 600, 3000, 1);
    SetUniformField(source, 0, At(10, 0), Knots(5, 30));
    SetUniformField(source, 0, At(11, 0), Knots(10, 200));
    // Nodes run from 600.5 to 602.5 while the source ends at 602. Position 6 is (601, 3001),
    // exactly on a source node, and position 0 lies in the middle of four.
    MakeGrid(target, 5, 5, 600.5f, 3000.5f, 0.5f);  // the east and north rows lie outside
    // The scale must be on the target before the regrid, which multiplies it into the stored
    // speeds: 10 knots become 12 at 1.2.
    target.SetSpeedScale(scale);
    tools.IntpCubeAtGrid(nullptr, source, target);
    ASSERT_EQ(target.GetFieldCount(0), 2);
    EXPECT_EQ(target.GetTimeField(1), At(11, 0));
    // Four equal vectors must interpolate to themselves, so a weight sum other than 1 would show
    // here.
    const TPolar inside = target.GetVektorP(0, 1, 0);
    EXPECT_NEAR(static_cast<double>(inside.Betrag), 10.0 * scale, 1e-4);
    EXPECT_NEAR(Degrees(inside.Winkel), 200.0, 1e-3);
    EXPECT_NEAR(static_cast<double>(target.GetVektorP(0, 0, 6).Betrag), 5.0 * scale, 1e-4);
    EXPECT_EQ(target.GetVektorC(0, 0, 24), TCartesian{});  // (602.5, 3002.5) is outside
  }
}

TEST(CTCubeToolsBuild, AtlasRegridCopiesSubAreasAndWeighsCube0) {
  const TCubeTools tools;
  TCube2D source, target;
  MakeGrid(source, 3, 3, 600, 3000, 1);
  source.SetTimePattern(60);
  source.AddTimeFields(1);
  SetPackedField(source, 0, 2.0f, 90.0f);
  source.AddCube(1);
  for (int i = 0; i < 50; ++i) source.AddPosition(1, TMinutes{610.0f + i, 3000.0f}, false);
  source.AddFields(1, 1);
  source.AddVektors(1, 0, 50);
  // Each position gets its own rate and angle, so a shifted or averaged copy would be noticed. The
  // comparison after the regrid is exact because cube 1 is copied entry by entry.
  for (int i = 0; i < 50; ++i) {
    source.SetVektorSpring(1, 0, i, 0.1f * i);
    source.SetVektorAngle(1, 0, i, 0.01f * i);
  }
  // The chart grid reaches the last row and column of the atlas, where the clamped corners
  // coincide with the node at distance 0.
  MakeGrid(target, 21, 21, 600, 3000, 0.1f);
  // The sub-area needs the same 50 positions in the target, since its values are taken over by
  // index and not by place.
  target.AddCube(1);
  for (int i = 0; i < 50; ++i) target.AddPosition(1, TMinutes{610.0f + i, 3000.0f}, false);
  int steps = 0;
  int dummy = 0;
  TCubeTools counting;
  // The lambda counts its calls and ignores the pointer, so the address of an int will do as the
  // bar.
  counting.SetProgressHandOver([&steps](TProgressBar*) { ++steps; }, {});
  counting.IntpUnpackedCubeAtGrid(reinterpret_cast<TProgressBar*>(&dummy), source, target);
  EXPECT_EQ(target.GetTimePattern(), 60);
  EXPECT_EQ(target.GetTimeFieldCount(), 1);
  for (int32_t p = 0; p < 441; ++p) {
    SCOPED_TRACE(p);
    EXPECT_NEAR(target.GetVektorSpring(0, 0, p), 2.0f, 1e-5);
    EXPECT_NEAR(Degrees(target.GetVektorAngle(0, 0, p)), 90.0, 1e-3);
  }
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(target.GetVektorSpring(1, 0, i), 0.1f * i);
    EXPECT_EQ(target.GetVektorAngle(1, 0, i), 0.01f * i);
  }
  // Positions 0, 44, and so on up to 440 make the 11 calls in the middle.
  EXPECT_EQ(steps, 1 + 11 + 1);  // 441 positions in steps of 44; was one step per position
}

// Two neighbours at distance 0 used to weigh 0 each, giving (0, 0).
TEST(CTCubeToolsBuild, PackedWeightingWithTwoNeighboursOnThePosition) {
  const TCubeTools tools;
  TCube2D cube;
  MakeGrid(cube, 2, 1, 600, 3000, 1);
  SetPackedField(cube, 0, 3.0f, 180.0f);
  // The first list holds positions, the second their distances. Position 1 appears twice at
  // distance 0, as at a clamped grid corner, and must yield its own value instead of a division by
  // zero or a zero vector.
  const TNeighbours on{{1, 1, 0}, {0.0f, 0.0f, 1.0f}};
  const TPolar p = tools.IntpUnpackedVektorAtPos(on, cube, 0, 0);
  EXPECT_NEAR(static_cast<double>(p.Betrag), 3.0, 1e-5);
  EXPECT_NEAR(Degrees(p.Winkel), 180.0, 1e-3);
  // Makes the two nodes differ, 1 knot against 3, so that the weights affect the result.
  cube.SetVektorSpring(0, 0, 0, 1.0f);
  // Exponent 1: distances 1 and 3 weigh 3:1 -> (3 x 1 + 1 x 3) / 4 = 1.5 knots south.
  const TNeighbours apart{{0, 1}, {1.0f, 3.0f}};
  EXPECT_NEAR(static_cast<double>(tools.IntpUnpackedVektorAtPos(apart, cube, 0, 0).Betrag), 1.5,
              1e-5);
}

// ----- Tidal ranges ---------------------------------------------------------------------------

struct TTideCase {
  // MeanTide is the range the speed is wanted for; the other two ranges fix the ends of the line.
  // Knots is the expected speed after scaling.
  float MeanTide, MeanSprings, MeanNeaps, SpeedScale;
  double Knots;
};

TEST(CTCubeToolsBuild, SpringNeapLine) {
  // The speed follows a line through 1 knot at range 2 and 2 knots at range 4: 1 + (MeanTide - 2)
  // / 2. Range 3 gives 1.5, and range 5 runs on to 2.5. Range -1 would give -0.5 and is held at 0.
  // SpeedScale multiplies the result, 1.5 x 2 = 3. Equal ranges leave no slope to divide by, and
  // the upper speed of 2 is taken.
  const TTideCase cases[] = {
      {3.0f, 4.0f, 2.0f, 1.0f, 1.5}, {4.0f, 4.0f, 2.0f, 1.0f, 2.0},
      {2.0f, 4.0f, 2.0f, 1.0f, 1.0}, {5.0f, 4.0f, 2.0f, 1.0f, 2.5},
      {0.0f, 4.0f, 2.0f, 1.0f, 0.0}, {-1.0f, 4.0f, 2.0f, 1.0f, 0.0},  // never below 0
      {3.0f, 4.0f, 2.0f, 2.0f, 3.0}, {3.0f, 3.0f, 3.0f, 1.0f, 2.0}};  // equal ranges: spring
  const TCubeTools tools;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.MeanTide << " " << c.MeanSprings << " " << c.MeanNeaps);
    TCube2D cube;
    MakeGrid(cube, 1, 1, 600, 3000, 1);
    SetPackedField(cube, 0, 1.0f, 45.0f);
    cube.SetSpeedScale(c.SpeedScale);
    tools.UnpackCube(cube, c.MeanTide, c.MeanSprings, c.MeanNeaps, 2.0f);  // s = 2 knots
    EXPECT_NEAR(static_cast<double>(cube.GetVektorP(0, 0, 0).Betrag), c.Knots, 1e-5);
    EXPECT_TRUE(std::isfinite(cube.GetVektorC(0, 0, 0).X));
    EXPECT_NEAR(cube.GetVektorC(0, 0, 0).X, c.Knots * std::sqrt(0.5), 1e-5);
    // The single-vector call runs on a position already unpacked and must give the same speed, so
    // it starts from the packed value and does not scale twice.
    tools.UnpackVektor(cube, 0, 0, 0, c.MeanTide, c.MeanSprings, c.MeanNeaps, 2.0f);
    EXPECT_NEAR(static_cast<double>(cube.GetVektorP(0, 0, 0).Betrag), c.Knots, 1e-5);
  }
}

// ----- Synthetic currents ----------------------------------------------------------------------

TEST(CTCubeToolsBuild, CalibrationStartsFromThePackedValues) {
  const TCubeTools tools;
  TCube2D cube;
  MakeGrid(cube, 1, 1, 600, 3000, 1);
  SetPackedField(cube, 0, 2.0f, 350.0f);
  tools.IntpCubeCalibrate(cube, 0.0f, 0.0f);
  EXPECT_NEAR(static_cast<double>(cube.GetVektorP(0, 0, 0).Betrag), 2.0, 1e-6);
  EXPECT_NEAR(Degrees(cube.GetVektorP(0, 0, 0).Winkel), 350.0, 1e-4);
  // The first argument is a relative change and the second a turn in degrees: 2 x 1.1 = 2.2 knots,
  // and 350 + 20 = 370 wraps to 10. Building on the previous result would give 2.42 knots and 30
  // degrees after the second call.
  tools.IntpCubeCalibrate(cube, 0.1f, 20.0f);
  tools.IntpCubeCalibrate(cube, 0.1f, 20.0f);  // repeated: no piling up
  EXPECT_NEAR(static_cast<double>(cube.GetVektorP(0, 0, 0).Betrag), 2.2, 1e-5);
  EXPECT_NEAR(Degrees(cube.GetVektorP(0, 0, 0).Winkel), 10.0, 1e-4);
}

TEST(CTCubeToolsBuild, UnpackFieldLeavesMaskedNodesOut) {
  const TCubeTools tools;
  TCube2D cube;
  MakeGrid(cube, 2, 2, 600, 3000, 1, TCube2D::kGridRegularMask);
  // Square-grid numbering: x outer, y inner; node (1, 0) masked out.
  cube.SetPositionIndices(0, 0, 0);
  // Replaces MakeGrid's numbering, under which this node was 2. Unmasked nodes are counted without
  // gaps, so (1, 1) becomes 2 once (1, 0) drops out.
  cube.SetPositionIndices(0, 1, 1);
  cube.SetPositionIndices(1, 0, -1);
  cube.SetPositionIndices(1, 1, 2);
  cube.AddFields(0, 1);
  // Indexed as [x][y] in the packed form degrees, hundredths of a knot, rest: 90100000 is 90
  // degrees at 1 knot. The masked node (1, 0) carries 270300000, 3 knots, which must not reach any
  // position.
  const TMatrixInt32 matrix = {{90100000, 180200000}, {270300000, 45400000}};
  tools.UnpackField(cube, 0, 2, matrix);
  // One entry per unmasked node, although MakeGrid added four positions.
  EXPECT_EQ(cube.GetField(0, 0).ListSpring.size(), 3u);
  EXPECT_NEAR(cube.GetVektorSpring(0, 0, 0), 1.0f, 1e-6);
  EXPECT_NEAR(cube.GetVektorSpring(0, 0, 1), 2.0f, 1e-6);
  EXPECT_NEAR(cube.GetVektorSpring(0, 0, 2), 4.0f, 1e-6);  // not the masked node's 3 knots
  EXPECT_NEAR(Degrees(cube.GetVektorAngle(0, 0, 2)), 45.0, 1e-4);
}

// ----- Measured data ---------------------------------------------------------------------------

TEST(CTCubeToolsBuild, MeasurementsIntoACube) {
  const TCubeTools tools;
  TCube2D cube;
  TListMeasured measured(3);
  measured[0].Position = {600, 3000};
  measured[0].Speed = 1.5f;
  measured[0].Dir = 90.0f;
  // A deleted entry is treated differently by the two calls below. IntpCopyToCube keeps its place
  // with a zero vector, so the indices still match the list, while IntpAddToCube skips it: 3 + 2 =
  // 5 positions.
  measured[1].Delete = true;
  measured[2].Position = {601, 3001};
  measured[2].Speed = 2.0f;
  measured[2].Dir = 180.0f;
  tools.IntpCopyToCube(cube, At(10, 0), measured);
  EXPECT_EQ(cube.GetPositionCount(0), 3);
  EXPECT_EQ(cube.GetTimeField(0), At(10, 0));
  EXPECT_NEAR(cube.GetVektorC(0, 0, 0).X, 1.5, 1e-6);
  EXPECT_EQ(cube.GetVektorC(0, 0, 1), TCartesian{});
  EXPECT_NEAR(cube.GetVektorC(0, 0, 2).Y, -2.0, 1e-6);
  tools.IntpAddToCube(cube, measured);
  EXPECT_EQ(cube.GetPositionCount(0), 5);
  EXPECT_EQ(cube.GetPositionM(0, 4), (TMinutes{601, 3001}));
  EXPECT_NEAR(cube.GetVektorC(0, 0, 4).Y, -2.0, 1e-6);
  // Copies the field's vectors into the ICartesian value of each position, which is what the next
  // two calls work on.
  tools.IntpCopyToIntp(0, cube);
  EXPECT_NEAR(cube.GetICartesian(0, 4).Y, -2.0, 1e-6);
  tools.IntpCubeToDefAngle(1, cube);  // "from" turns the vector round
  EXPECT_NEAR(cube.GetICartesian(0, 4).Y, 2.0, 1e-5);
  // Mode 0 leaves the vector as it stands and does not undo the turn made by mode 1.
  tools.IntpCubeToDefAngle(0, cube);
  EXPECT_NEAR(cube.GetICartesian(0, 4).Y, 2.0, 1e-5);
}

// Entries at 10:00, 10:05 and 10:50 into 30-minute fields 10:00, 10:30, (11:00 falls short of
// 10:50): windows [9:45, 10:15) and [10:15:01, 10:45); 10:50 lies in no window. Field 1 gets
// none and borrows field 0's last entry.
TEST(CTCubeToolsBuild, MeasuredVectorsSortedIntoTimeFields) {
  const TCubeTools tools;
  TCube2D cube;
  TMapArea area;
  area.P1 = {0, 0};
  area.P2 = {1000, 4000};
  TListCVektor list(4);
  const TDateTime times[] = {At(10, 0), At(10, 5), At(10, 50), At(10, 50)};
  for (size_t i = 0; i < 4; ++i) {
    list[i].DateTime = times[i];
    list[i].Position = {600, 3000};
    // The x component carries the list index, so a vector found in a field later tells which entry
    // it was.
    list[i].Cartesian = {static_cast<float>(i), 0};
  }
  list[3].Position = {2000, 3000};  // outside the area
  tools.CreateCube(cube, area, list, 30);
  ASSERT_EQ(cube.GetFieldCount(0), 2);
  // Entries 0 and 1, at 10:00 and 10:05, share the first window.
  EXPECT_EQ(cube.GetCVektorCount(0, 0), 2);
  ASSERT_EQ(cube.GetCVektorCount(0, 1), 1);
  TCVektor borrowed;
  ASSERT_TRUE(cube.GetFirstCVektor(0, 1, borrowed));
  // Entry 1, at 10:05, is the later of the two in field 0. A field without measurements therefore
  // still has one vector, taken from its predecessor.
  EXPECT_EQ(borrowed.Cartesian.X, 1.0f);
}

}  // namespace
