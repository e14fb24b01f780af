// Routing math: every wind and current source with the 6-knot minimum, the wind over the water
// and its shift, IsFaster, the apparent wind angle, and the drift loop of a straight leg
// against an independently solved crab angle on both tack sides.
#include "routing/CTRoutingMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "core/CTDateTools.h"
#include "data/CTCube2D.h"
#include "data/CTListBoatRoutingLeg.h"
#include "tests/data/CTCubeTestFixtures.h"
#include "tests/routing/CTRoutingTestRig.h"
#include "tests/sources/CTGRIBTestRig.h"

using namespace routingtest;

namespace {

struct TMathRig : TRig {
  TRoutingMath Math{&Tools, &Polars, &CoachBoat, &Data};
};

const TBogen kHere = Rad(600, 3000);

void ExpectVec(const TCartesian& actual, const TCartesian& expected) {
  EXPECT_NEAR(actual.X, expected.X, 1e-4);
  EXPECT_NEAR(actual.Y, expected.Y, 1e-4);
}

}  // namespace

TEST(CTRoutingMath, StaticWindNeverBelowTheMinimum) {
  TMathRig r;
  r.SetWind(4.0, 90.0);
  ExpectVec(r.Math.GetWind(kHere, r.Routing, At(10, 0), 0.0f), Vec(6.0, 90.0));
  r.SetWind(0.0, 0.0);
  ExpectVec(r.Math.GetWind(kHere, r.Routing, At(10, 0), 0.0f), TCartesian{0.0f, 6.0f});
  // A zero wind takes the fallback before the minimum.
  ExpectVec(r.Math.GetWind(kHere, Vec(9.0, 45.0), At(10, 0), 0.0f, r.Routing), Vec(9.0, 45.0));
  r.SetWind(14.0, 200.0);
  ExpectVec(r.Math.GetWind(kHere, r.Routing, At(10, 0), 0.0f), Vec(14.0, 200.0));
}

// A steady wind's vector is kept from one look-up to the next: a change of its speed or of its
// direction alone is a new wind.
TEST(CTRoutingMath, TheKeptSteadyWindFollowsEveryChange) {
  TMathRig r;
  const std::pair<double, double> winds[] = {
      {12.0, 0.0}, {12.0, 90.0}, {14.0, 90.0}, {14.0, 270.0}};
  for (const auto& [knots, fromDeg] : winds) {
    SCOPED_TRACE(testing::Message() << knots << " kn " << fromDeg);
    r.SetWind(knots, fromDeg);
    ExpectVec(r.Math.GetWind(kHere, r.Routing, At(10, 0), 0.0f), Vec(knots, fromDeg));
  }
}

TEST(CTRoutingMath, GRIBWindOnlyWithinItsTimes) {
  TMathRig r;
  r.Routing.IndexWind[0] = 2;
  MakeUniformCube(*r.Routing.GRIBWindDataCube[0], cubetest::Knots(15, 270));
  ExpectVec(r.Math.GetWind(kHere, r.Routing, At(10, 0), 1.5f), Vec(15.0, 270.0));
  // 2.5 hours after 10:00 is outside: the fallback, then the minimum.
  ExpectVec(r.Math.GetWind(kHere, Vec(3.0, 10.0), At(10, 0), 2.5f, r.Routing), Vec(6.0, 10.0));
}

// Where the routed boat's wind has a value: a GRIB wind between its first and last field only,
// the coach boats' measured wind also after its last record (the crew sails on in it) but not
// without a record, the sources without times always.
TEST(CTRoutingMath, HasWindWhereTheSourceHasAValue) {
  TMathRig r;
  MakeUniformCube(*r.Routing.GRIBWindDataCube[0], cubetest::Knots(15, 270));
  r.SetWind(10.0, 270.0);
  TListCoachBoat& boats = r.Data.InterfaceCoachBoat.ListCoachBoat;
  TMeasuredWind measured;
  measured.DateTime = At(10, 0);
  boats.Add().ListMeasuredWind = {measured};
  r.CoachBoat.GetCoachBoatsTimeRangeWind(r.Data);
  r.Routing.TimeZone = 0;
  struct TCase {
    int32_t Source;
    TDateTime At;
    bool Wind;
  };
  const TCase cases[] = {{2, At(9, 59, 59), false}, {2, At(10, 0), true},    {2, At(12, 0), true},
                         {2, At(12, 0, 1), false},  {3, At(12, 0, 1), true}, {3, At(9, 0), true},
                         {1, At(23, 0), true},      {4, At(23, 0), true},    {0, At(23, 0), true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Source << " at " << c.At);
    r.Routing.IndexWind[0] = c.Source;
    EXPECT_EQ(r.Math.HasWind(r.Routing, kHere, c.At), c.Wind);
  }
  r.Routing.IndexWind[0] = 3;
  boats.Items(0).ListMeasuredWind.clear();
  EXPECT_FALSE(r.Math.HasWind(r.Routing, kHere, At(10, 0)));
  // A pattern (here one without events: the static wind) that is a calm gives no direction.
  r.Routing.IndexWind[0] = 4;
  r.SetWind(0.0, 270.0);
  EXPECT_FALSE(r.Math.HasWind(r.Routing, kHere, At(10, 0)));
}

// Where the routed boat's current has a value: a GRIB current or a tidal model between its first
// and last field, moved by its time shift; the other sources always (a synthetic current holds
// its ends).
TEST(CTRoutingMath, HasCurrentWhereTheSourceHasAValue) {
  TMathRig r;
  MakeUniformCube(*r.Routing.GRIBCurrentDataCube[0], cubetest::Knots(1, 90));
  MakeUniformCube(*r.Routing.ModelCurrentDataCube[0], cubetest::Knots(1, 90));
  MakeUniformCube(*r.Routing.SynthCurrentDataCube[0], cubetest::Knots(1, 90));
  struct TCase {
    int32_t Source;
    int64_t ShiftMinutes;
    TDateTime At;
    bool Current;
  };
  const TCase cases[] = {
      {2, 0, At(9, 59, 59), false}, {2, 0, At(10, 0), true},   {2, 0, At(12, 0), true},
      {2, 0, At(12, 0, 1), false},  {2, 30, At(12, 30), true}, {2, 30, At(12, 30, 1), false},
      {2, 30, At(10, 15), false},   {5, 0, At(23, 0), true},   {1, 0, At(11, 0), true},
      {1, 0, At(23, 0), false},     {1, 30, At(12, 30), true}, {1, 30, At(12, 30, 1), false},
      {0, 0, At(23, 0), true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Source << " shifted " << c.ShiftMinutes << " at " << c.At);
    r.Routing.IndexCurrent[0] = c.Source;
    r.Routing.GRIBCurrentDataCube[0]->SetTimeShift(c.ShiftMinutes);
    r.Routing.ModelCurrentDataCube[0]->SetTimeShift(c.ShiftMinutes);
    EXPECT_EQ(r.Math.HasCurrent(r.Routing, kHere, c.At), c.Current);
  }
}

// A GRIB wind or current has a value only within its area (here 590' to 610' of longitude and
// 2990' to 3010' of latitude, edges included): outside it the look-up gives a zero vector, which
// is no wind from north and no slack water.
TEST(CTRoutingMath, GRIBWindAndCurrentHaveValuesOnlyWithinTheirArea) {
  TMathRig r;
  MakeUniformCube(*r.Routing.GRIBWindDataCube[0], cubetest::Knots(15, 270));
  MakeUniformCube(*r.Routing.GRIBCurrentDataCube[0], cubetest::Knots(1, 90));
  r.Routing.IndexWind[0] = 2;
  r.Routing.IndexCurrent[0] = 2;
  struct TCase {
    TMinutes At;
    bool Value;
  };
  const TCase cases[] = {{{600.0f, 3000.0f}, true},  {{610.0f, 3010.0f}, true},
                         {{590.0f, 2990.0f}, true},  {{610.1f, 3000.0f}, false},
                         {{600.0f, 2989.9f}, false}, {{700.0f, 3100.0f}, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.At.Lon << " " << c.At.Lat);
    const TBogen at = TMathTools::MinutesToBogen(c.At);
    EXPECT_EQ(r.Math.HasWind(r.Routing, at, At(11, 0)), c.Value);
    EXPECT_EQ(r.Math.HasCurrent(r.Routing, at, At(11, 0)), c.Value);
  }
}

// A synthetic current holds its first field before its times and its last after them, but has
// a value only within its square (here 590' to 610' of longitude and 2990' to 3010' of
// latitude): a mark outside it is no place to route to, whenever the leg is sailed.
TEST(CTRoutingMath, ASyntheticCurrentHasValuesOnlyWithinItsSquareAtAnyTime) {
  TMathRig r;
  MakeTimedCube(*r.Routing.SynthCurrentDataCube[0],
                {{At(13, 55), cubetest::Knots(1, 90)}, {At(14, 55), cubetest::Knots(2, 180)}});
  r.Routing.IndexCurrent[0] = 5;
  struct TCase {
    TMinutes Where;
    TDateTime At;
    bool Value;
  };
  const TCase cases[] = {
      {{600.0f, 3000.0f}, At(11, 0), true},  {{600.0f, 3000.0f}, At(14, 25), true},
      {{600.0f, 3000.0f}, At(16, 0), true},  {{610.1f, 3000.0f}, At(14, 25), false},
      {{700.0f, 3100.0f}, At(11, 0), false}, {{700.0f, 3100.0f}, At(16, 0), false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Where.Lon << " " << c.Where.Lat << " at " << c.At);
    EXPECT_EQ(r.Math.HasCurrent(r.Routing, TMathTools::MinutesToBogen(c.Where), c.At), c.Value);
  }
  // Beyond its times the current is its nearer end's field.
  ExpectVec(r.Math.GetCurrent(kHere, r.Routing, At(16, 0), 0.0f), Vec(2, 180));
  ExpectVec(r.Math.GetCurrent(kHere, r.Routing, At(11, 0), 0.0f), Vec(1, 90));
}

// A GRIB whose bit map leaves out a two by two block of points (eccodes made it,
// tests/fixtures/grib/make_fixtures.py) has no data in the cell between them, 615' to 630' of
// longitude and 3285' to 3300' of latitude: there the look-up gives no value, as outside the
// area, and a mark in it is no place to route to; the cells beside it keep points of data.
TEST(CTRoutingMath, GRIBWindAndCurrentHaveNoValuesWhereTheirBitMapLeavesACellOut) {
  TMathRig r;
  gribtest::TGRIBRig reader;
  const std::string file = gribtest::FixtureGRIB("bitmap_gap");
  ASSERT_TRUE(reader.grib.ReadGRIBFile(&reader.ui, file, *r.Routing.GRIBWindDataCube[0], 1));
  ASSERT_TRUE(reader.grib.ReadGRIBFile(&reader.ui, file, *r.Routing.GRIBCurrentDataCube[0], 2));
  r.Routing.IndexWind[0] = 2;
  r.Routing.IndexCurrent[0] = 2;
  struct TCase {
    const char* Where;
    TMinutes At;
    bool Value;
  };
  const TCase cases[] = {{"in the cell left out", {622.5f, 3292.5f}, false},
                         {"near its north-west corner", {615.5f, 3299.5f}, false},
                         {"in the cell west of it", {607.5f, 3292.5f}, true},
                         {"in the cell east of it", {637.5f, 3292.5f}, true},
                         {"in the cell south of it", {622.5f, 3277.5f}, true}};
  const TDateTime between = EncodeDateTime(2024, 6, 15, 12, 30, 0, 0);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Where);
    const TBogen at = TMathTools::MinutesToBogen(c.At);
    EXPECT_EQ(r.Math.HasWind(r.Routing, at, between), c.Value);
    EXPECT_EQ(r.Math.HasCurrent(r.Routing, at, between), c.Value);
  }
}

// A tidal atlas has values at the times of its indexed charts that the tide table places (its
// atlas times), 09:00 to 15:00 here: past them its fields' times only continue the charts'
// pattern, and the look-up there gave a current of tides the table does not give.
TEST(CTRoutingMath, ATidalAtlasHasCurrentOnlyWithinTheTimesTheTidesPlace) {
  TMathRig r;
  TCube2D& atlas = *r.Routing.ModelCurrentDataCube[0];
  std::vector<std::pair<TDateTime, TPolar>> charts;  // hourly from 04:00 to 16:00, in order
  for (int32_t k = 0; k < 13; ++k) charts.emplace_back(At(4 + k, 0), cubetest::Knots(1, 90));
  MakeTimedCube(atlas, charts);
  atlas.SetTimePattern(60);
  atlas.SetIsIndexed(true);
  atlas.SetAtlasTimes({At(9, 0), At(15, 0)});
  r.Routing.IndexCurrent[0] = 1;
  struct TCase {
    TDateTime At;
    bool Current;
  };
  const TCase cases[] = {{At(8, 59, 59), false}, {At(9, 0), true},      {At(12, 0), true},
                         {At(15, 0), true},      {At(15, 0, 1), false}, {At(16, 0), false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.At);
    EXPECT_EQ(r.Math.HasCurrent(r.Routing, kHere, c.At), c.Current);
    const TCartesian current = r.Math.GetCurrent(kHere, r.Routing, c.At, 0.0f);
    EXPECT_EQ(current.X != 0.0f || current.Y != 0.0f, c.Current);
  }
}

TEST(CTRoutingMath, CoachBoatAndPatternWind) {
  TMathRig r;
  TListCoachBoat& boats = r.Data.InterfaceCoachBoat.ListCoachBoat;
  TPackageCoachBoat::LoadListCoachBoat(boats, {"12345678901"}, {"A"});
  TMeasuredWind wind;
  wind.Owner = 12345678901;
  wind.Position = {600, 3000};
  wind.Speed = 11;
  wind.Dir = 45;
  wind.DateTime = At(11, 0);  // local time; the routing runs in GMT, zone 0
  boats.Items(0).ListMeasuredWind = {wind};
  wind.DateTime = At(11, 30);
  boats.Items(0).ListMeasuredWind.push_back(wind);
  r.CoachBoat.GetCoachBoatsTimeRangeWind(r.Data);
  r.Routing.TimeZone = 0;
  r.Routing.IndexWind[0] = 3;
  ExpectVec(r.Math.GetWind(kHere, r.Routing, At(11, 0), 0.25f), Vec(11.0, 45.0));
  // Later than the last record: the boats are placed at the last one.
  ExpectVec(r.Math.GetWind(kHere, r.Routing, At(11, 0), 3.0f), Vec(11.0, 45.0));

  r.Routing.IndexWind[0] = 4;  // a pattern without events is the boat's true wind
  r.SetWind(13.0, 300.0);
  ExpectVec(r.Math.GetWind(kHere, r.Routing, At(11, 0), 0.0f), Vec(13.0, 300.0));
  r.Routing.IndexWind[0] = 0;
  ExpectVec(r.Math.GetWind(kHere, r.Routing, At(11, 0), 0.0f), TCartesian{0.0f, 6.0f});
}

// Two coach boats that measured apart, one from 10:00 to 10:30, the other from 13:00 to 13:30:
// in between nobody measured, and a routing sails on in the last wind measured before, as past
// the last. No boat stood at the time itself, and the look-up gave the zero vector, which the
// routing sailed as the minimum wind from north.
TEST(CTRoutingMath, CoachBoatWindBetweenTwoBoatsSpansIsTheLastMeasured) {
  TMathRig r;
  TListCoachBoat& boats = r.Data.InterfaceCoachBoat.ListCoachBoat;
  TPackageCoachBoat::LoadListCoachBoat(boats, {"11111111111", "22222222222"}, {"A", "B"});
  const auto measured = [&](int32_t boat, TDateTime at, float speed, float dir) {
    TMeasuredWind wind;
    wind.Owner = boats.Items(boat).OwnerKey;
    wind.Position = {600, 3000};
    wind.Speed = speed;
    wind.Dir = dir;
    wind.DateTime = at;  // local time; the routing runs in GMT, zone 0
    boats.Items(boat).ListMeasuredWind.push_back(wind);
  };
  measured(0, At(10, 0), 11, 45);
  measured(0, At(10, 30), 12, 50);
  measured(1, At(13, 0), 8, 200);
  measured(1, At(13, 30), 9, 210);
  r.CoachBoat.GetCoachBoatsTimeRangeWind(r.Data);
  r.Routing.TimeZone = 0;
  r.Routing.IndexWind[0] = 3;
  // Zone 0 keeps summer time: 08:00 GMT is 09:00 local.
  const TDateTime base = At(8, 0);
  struct TCase {
    const char* When;
    float Hours;  // after 09:00 local
    TCartesian Wind;
  };
  const TCase cases[] = {{"before the first", 0.5f, Vec(11, 45)},
                         {"the first boat's last", 1.5f, Vec(12, 50)},
                         {"between the two boats", 3.0f, Vec(12, 50)},
                         {"the second boat's first", 4.0f, Vec(8, 200)},
                         {"past the last", 6.0f, Vec(9, 210)}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.When);
    EXPECT_TRUE(r.Math.HasWind(r.Routing, kHere, TDateTools::AddHours(base, c.Hours)));
    ExpectVec(r.Math.GetWind(kHere, r.Routing, base, c.Hours), c.Wind);
  }
}

TEST(CTRoutingMath, EveryCurrentSource) {
  TMathRig r;
  const TPolar flow = cubetest::Knots(1.2, 135);
  MakeUniformCube(*r.Routing.ModelCurrentDataCube[0], flow);
  MakeUniformCube(*r.Routing.GRIBCurrentDataCube[0], flow);
  MakeUniformCube(*r.Routing.SynthCurrentDataCube[0], flow);
  TSimulatorField& field = r.Data.InterfaceCoachBoat.ListCurrentField.Items(0);
  field.ListPVektor = {TPVektor{{600, 3000}, cubetest::Knots(0.7, 20)}};
  struct TCase {
    int32_t Source;
    float Hours;
    TCartesian Expected;
  };
  const TCase cases[] = {{1, 0.5f, Vec(1.2, 135)},
                         {2, 0.5f, Vec(1.2, 135)},
                         {2, 3.0f, {}},
                         {3, 0.5f, {}},
                         {5, 0.5f, Vec(1.2, 135)},
                         {4, 0.5f, {}},
                         {0, 0.5f, {}}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Source);
    r.Routing.IndexCurrent[0] = c.Source;
    ExpectVec(r.Math.GetCurrent(kHere, r.Routing, At(10, 0), c.Hours), c.Expected);
  }
  // The GRIB current is read at the moment less its time shift, and scaled.
  TCube2D& grib = *r.Routing.GRIBCurrentDataCube[0];
  r.Routing.IndexCurrent[0] = 2;
  grib.SetTimeShift(60);
  ExpectVec(r.Math.GetCurrent(kHere, r.Routing, At(10, 0), 2.5f), Vec(1.2, 135));
  grib.SetSpeedScale(1.5f);
  ExpectVec(r.Math.GetCurrent(kHere, r.Routing, At(10, 0), 2.5f), Vec(1.8, 135));
  r.Routing.IndexCurrent[0] = 3;
  field.TimeInRange = true;
  ExpectVec(r.Math.GetCurrent(kHere, r.Routing, At(10, 0), 0.0f), Vec(0.7, 20));
}

TEST(CTRoutingMath, WindOverWaterAndItsShift) {
  TMathRig r;
  r.SetWind(10.0, 0.0);
  EXPECT_FLOAT_EQ(r.Math.GetWindShiftByCurrent(kHere, r.Routing, At(10, 0)), 0.0f);
  r.Routing.IndexCurrent[0] = 5;
  MakeUniformCube(*r.Routing.SynthCurrentDataCube[0], cubetest::Knots(1.0, 90));
  // Drifting east, the boat meets the air from further east.
  EXPECT_NEAR(r.Math.GetWindShiftByCurrent(kHere, r.Routing, At(10, 0)),
              std::atan2(1.0, 10.0) / kRad, 1e-3);
  r.SetWind(10.0, 355.0);  // across north: still a small positive shift
  const float shift = r.Math.GetWindShiftByCurrent(kHere, r.Routing, At(10, 0));
  EXPECT_GT(shift, 0.0f);
  EXPECT_LT(shift, 10.0f);
}

TEST(CTRoutingMath, IsFasterAndApparentWind) {
  EXPECT_TRUE(TRoutingMath::IsFaster(1.0f, 0.5f, 0.5f));
  EXPECT_FALSE(TRoutingMath::IsFaster(1.001f, 0.5f, 0.5f));
  const double expected = std::acos(6.0 / std::sqrt(144.0 + 36.0)) / kRad;
  EXPECT_NEAR(TRoutingMath::GetAWA(6.0f, 12.0f, 90.0f), expected, 1e-4);
  EXPECT_NEAR(TRoutingMath::GetAWA(6.0f, 12.0f, -90.0f), -expected, 1e-4);
  EXPECT_FLOAT_EQ(TRoutingMath::GetAWA(6.0f, 0.0f, 90.0f), 0.0f);
  // Dead downwind at the wind's speed: no apparent wind, and no NaN.
  EXPECT_FALSE(std::isnan(TRoutingMath::GetAWA(6.0f, 6.0f, 180.0f)));
}

TEST(CTRoutingMath, VMGAndBoatSpeedLimits) {
  TMathRig r;
  TCourseLeg leg;
  leg.TrackAngle = 0.0f;  // straight upwind
  bool noWay = false;
  const float vmg =
      TRoutingMath::GetVMG(noWay, TLegKind::Beat, TackStarboard, Vec(12, 0), {}, leg, r.Routing);
  EXPECT_NEAR(vmg, 5.0 * std::cos(42.0 * kRad), 1e-4);
  EXPECT_FALSE(noWay);
  // A boat without an active table cannot sail.
  r.Routing.ListPolarsORC.Items(0).IsActive = false;
  EXPECT_FLOAT_EQ(
      TRoutingMath::GetVMG(noWay, TLegKind::Beat, TackStarboard, Vec(12, 0), {}, leg, r.Routing),
      0.0f);
  EXPECT_TRUE(noWay);
}

// Heading and time of a straight reach solved apart: bisection on the heading for which the
// cross component of boat plus current vanishes.
double IndependentReachTime(const TPolars& polars, double windFromDeg, double windKnots,
                            const TCartesian& current, double courseDeg, double distanceSm) {
  const TPolar windOnWater =
      TMathTools::CartesianToPolar(TMathTools::AddCartesian(Vec(windKnots, windFromDeg), current));
  const double wow = static_cast<double>(windOnWater.Winkel);
  const auto velocity = [&](double headingDeg, double& along) {
    const double twa = std::acos(std::cos(headingDeg * kRad - wow));
    const double speed =
        TPackagePolars::GetReachSpeed(windOnWater, polars, static_cast<float>(twa));
    const double vx = speed * std::sin(headingDeg * kRad) + current.X;
    const double vy = speed * std::cos(headingDeg * kRad) + current.Y;
    along = vx * std::sin(courseDeg * kRad) + vy * std::cos(courseDeg * kRad);
    return vx * std::cos(courseDeg * kRad) - vy * std::sin(courseDeg * kRad);  // to the right
  };
  double lo = courseDeg - 60.0, hi = courseDeg + 60.0, along = 0.0;
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2.0;
    (velocity(mid, along) > 0.0 ? hi : lo) = mid;
  }
  velocity(lo, along);
  return distanceSm / along;
}

TEST(CTRoutingMath, DriftLoopHeadsIntoTheCrossCurrentOnBothSides) {
  TMathRig r;
  const TPolars& polars = r.Routing.ListPolarsORC.Items(0);
  const TBogen west = Rad(595, 3000);
  const TBogen east = Rad(605, 3000);
  const double distance = static_cast<double>(TMathTools::DistanceOfBogenAsSm(west, east));
  struct TCase {
    TBogen From, To;
    double CourseDeg;
    double CurrentTo;
    int32_t Side;
  };
  // Wind from north; the current sets to the left of the course on each side.
  const TCase cases[] = {{west, east, 90.0, 0.0, TackStarboard},
                         {east, west, 270.0, 180.0, TackPort}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.CourseDeg);
    const TCartesian current = Vec(1.5, c.CurrentTo);
    bool noWay = false, limit = true;
    float drift = 0.0f, boatSpeed = 0.0f, speedLine = 0.0f;
    int32_t side = 0;
    const float hours = TRoutingMath::GetSailingTimeRhumbLine(
        noWay, TLegKind::Reach, c.From, c.To, Vec(12, 0), current, limit, drift, side, boatSpeed,
        speedLine, r.Routing);
    EXPECT_FALSE(noWay);
    EXPECT_EQ(side, c.Side);
    EXPECT_GT(drift, 0.0f);
    const double expected = IndependentReachTime(polars, 0.0, 12.0, current, c.CourseDeg, distance);
    EXPECT_NEAR(hours, expected, expected * 1e-4);
  }
}

TEST(CTRoutingMath, UnsailableStraightLegs) {
  TMathRig r;
  const TBogen a = Rad(595, 3000);
  const TBogen b = Rad(605, 3000);
  // A cross current stronger than the boat: unsailable, no NaN.
  bool noWay = false;
  const float t = TRoutingMath::GetSailingTimeRhumbLine(noWay, TLegKind::Reach, a, b, Vec(12, 0),
                                                        Vec(9.0, 0.0), r.Routing);
  EXPECT_FLOAT_EQ(t, 0.0f);
  EXPECT_TRUE(noWay);
  // Wind over the water of half a knot.
  noWay = false;
  EXPECT_FLOAT_EQ(TRoutingMath::GetSailingTimeRhumbLine(noWay, TLegKind::Reach, a, b, Vec(6, 0),
                                                        Vec(5.5, 180.0), r.Routing),
                  0.0f);
  // A plain reach: distance over the boat's speed at 90 degrees.
  noWay = false;
  const float plain = TRoutingMath::GetSailingTimeRhumbLine(noWay, TLegKind::Reach, a, b,
                                                            Vec(12, 0), {}, r.Routing);
  EXPECT_NEAR(plain, TMathTools::DistanceOfBogenAsSm(a, b) / 7.3, 1e-5);
}

TEST(CTRoutingMath, BoundariesAndLegFigures) {
  TMathRig r;
  TListBoundary& boundaries = r.Data.InterfaceMap.MapListBoundary;
  TBoundary& boundary = boundaries.Add();
  const TBogen lo = Rad(598, 2998), hi = Rad(602, 3002);
  const float x0 = static_cast<float>(lo.xRad), y0 = static_cast<float>(lo.yRad);
  const float x1 = static_cast<float>(hi.xRad), y1 = static_cast<float>(hi.yRad);
  boundary.Polygon = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
  EXPECT_TRUE(TRoutingMath::GetInBoundary(r.Data.InterfaceMap, kHere));  // set inactive
  boundaries.IsActive = true;
  EXPECT_FALSE(TRoutingMath::GetInBoundary(r.Data.InterfaceMap, kHere));
  EXPECT_TRUE(TRoutingMath::GetInBoundary(r.Data.InterfaceMap, Rad(610, 3000)));

  TCourseLeg course;
  course.TrackStartBogen = Rad(600, 3000);
  course.TrackFinishBogen = Rad(600, 3010);
  TRoutingLeg leg;
  leg.StartTimeGMT = At(10, 0);
  leg.FinishTimeGMT = At(11, 0);
  leg.BestCourse.resize(3);
  leg.BestCourse[0].SOW = 4.0f;
  leg.BestCourse[2].SOW = 6.0f;
  r.Math.GetWindOnLeg(r.Routing, course, leg);
  r.Math.GetCurrentOnLeg(r.Routing, course, leg);
  TRoutingMath::GetMeanBoatSpeedOnWater(leg);
  EXPECT_NEAR(leg.WindCenter.Betrag, 12.0, 1e-4);
  EXPECT_NEAR(leg.CurrentFinish.Betrag, 0.0, 1e-6);
  EXPECT_FLOAT_EQ(leg.CurrentWindShiftStart, 0.0f);
  EXPECT_FLOAT_EQ(leg.MeanBoatSpeedOnWater, 5.0f);
}

TEST(CTRoutingMath, WakeTriangleAndCourseLimits) {
  TPolygon triangle = {{0.1f, 0.9f}, {}, {}};
  TRoutingMath::GetWakeTriangle(TPolar{0.5L, 0.0L}, triangle, static_cast<float>(30.0 * kRad));
  const TBogen apex{triangle[0].X, triangle[0].Y};
  for (size_t i = 1; i <= 2; ++i) {
    const TBogen corner{triangle[i].X, triangle[i].Y};
    EXPECT_NEAR(TMathTools::DistanceOfBogenAsSm(apex, corner), 0.5, 1e-3);
  }
  // Heading north: the corners lie behind the apex, one to each side.
  EXPECT_LT(triangle[1].Y, triangle[0].Y);
  EXPECT_LT(triangle[2].Y, triangle[0].Y);
  EXPECT_GT(triangle[1].X, triangle[0].X);
  EXPECT_LT(triangle[2].X, triangle[0].X);

  // A starboard vector that would pass behind the right predecessor is turned onto the course
  // between the predecessors; one that points ahead of it is kept.
  const TBogen a = Rad(600, 3000), b = Rad(601, 3000);  // b due east of a
  TPolar behind{5.0L, 100.0L * kRad};
  TRoutingMath::SetLimitSailingVektorLeft(TLegKind::Beat, a, b, behind);
  EXPECT_NEAR(behind.Winkel, TMathTools::AngleOfBogenAsRad(a, b), 1e-6);
  TPolar ahead{5.0L, 45.0L * kRad};
  TRoutingMath::SetLimitSailingVektorLeft(TLegKind::Beat, a, b, ahead);
  EXPECT_NEAR(ahead.Winkel, 45.0 * kRad, 1e-6);
  TPolar portBehind{5.0L, 260.0L * kRad};
  TRoutingMath::SetLimitSailingVektorRight(TLegKind::Beat, a, b, portBehind);
  EXPECT_NEAR(portBehind.Winkel, TMathTools::AngleOfBogenAsRad(b, a), 1e-6);
}
