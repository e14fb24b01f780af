// What makes the routing fast, against what it stands in for: the grid's double-precision
// spherical steps against the long-double formulas, from the equator to 60 degrees and from a
// metre to ten sea miles, and the same steps with a point's latitude trigonometry kept, to the
// bit; the laylines' growing hull against the polygon test; a routing asked to stop ends within
// one grid line; a leg's look-ups read the snapshot of the fields taken at its start; and boats
// routed side by side leave the message they would have left in turn.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

#include "core/CTConstants.h"
#include "core/CTMathTools.h"
#include "data/CTInterfaceRouting.h"
#include "data/CTListBoatRoutingLeg.h"
#include "measurements/CTPackageCoachBoat.h"
#include "routing/CTDynamicRouting.h"
#include "routing/CTLaylineHull.h"
#include "routing/CTRoutedBoat.h"
#include "routing/CTRoutingGeometry.h"
#include "tests/routing/CTRoutingTestRig.h"

using namespace routingtest;

namespace {

constexpr double kSmPerRad = static_cast<double>(ArcMinutesPerRad);
constexpr double kMillimetre = 1e-3 / MetersPerSeaMile / kSmPerRad;  // radians

struct TGeometryCase {
  double LatDeg;
  double WaySm;
  double CourseDeg;
};

// Latitudes of the reference legs, ways from a metre (a grid step at "best") to ten miles, and
// courses in every quadrant and on the axes.
constexpr TGeometryCase kGeometryCases[] = {
    {0.0, 0.00054, 42.0},   {0.0, 0.5, 138.0},   {0.0, 10.0, 270.0},  {30.0, 0.001, 0.0},
    {30.0, 0.5, 222.0},     {30.0, 10.0, 318.0}, {45.0, 0.02, 90.0},  {45.0, 3.0, 180.0},
    {60.0, 0.00054, 301.0}, {60.0, 0.5, 42.0},   {60.0, 10.0, 150.0}, {-45.0, 1.0, 210.0},
};

TBogen Start(double latDeg) { return TBogen{0.17L, static_cast<long double>(latDeg * kRad)}; }

}  // namespace

TEST(CTRoutingGeometry, MoveCourseAndDistanceAgreeWithTheLongDoubleFormulas) {
  for (const TGeometryCase& c : kGeometryCases) {
    SCOPED_TRACE(testing::Message() << c.LatDeg << " deg " << c.WaySm << " nm " << c.CourseDeg);
    const TBogen from = Start(c.LatDeg);
    const TPolar way{c.WaySm, c.CourseDeg * kRad};
    const TBogen fast = TRoutingGeometry::Move(from, way);
    const TBogen exact = TMathTools::GetOrtWegOrt(from, way);
    // A millimetre, far below a grid step.
    const double tolerance = kMillimetre;
    EXPECT_NEAR(static_cast<double>(fast.yRad), static_cast<double>(exact.yRad), tolerance);
    EXPECT_NEAR(static_cast<double>(fast.xRad), static_cast<double>(exact.xRad),
                tolerance / std::cos(c.LatDeg * kRad));
    // The way comes back as the distance; the long-double formula's arc cosine near 1 keeps
    // some 1e-5 of it at a metre.
    EXPECT_NEAR(TRoutingGeometry::DistanceAsSm(from, fast), c.WaySm, c.WaySm * 1e-9);
    EXPECT_NEAR(TRoutingGeometry::DistanceAsSm(from, exact),
                static_cast<double>(TMathTools::DistanceOfBogenAsSm(from, exact)), c.WaySm * 1e-5);
    // The course of the approximate formula, quadrants and all, to a float's precision.
    EXPECT_NEAR(TRoutingGeometry::CourseAsRad(from, exact),
                TMathTools::AngleOfBogenAsRad(from, exact), 1e-5);
  }
  // Equal positions: no way, and the course of the definition.
  const TBogen p = Start(30.0);
  EXPECT_EQ(TRoutingGeometry::DistanceAsSm(p, p), 0.0);
  EXPECT_FLOAT_EQ(TRoutingGeometry::CourseAsRad(p, p), TMathTools::AngleOfBogenAsRad(p, p));
}

TEST(CTRoutingGeometry, CrossingOfTwoTacksAgreesWithTheLongDoubleFormula) {
  for (const TGeometryCase& c : kGeometryCases) {
    SCOPED_TRACE(testing::Message() << c.LatDeg << " deg " << c.WaySm << " nm");
    const TBogen left = Start(c.LatDeg);
    const TBogen right = TMathTools::GetOrtWegOrt(left, TPolar{c.WaySm, 90.0 * kRad});
    // Starboard from the left point, port from the right one: a beat north and a run south.
    for (const auto& [type, starboardDeg, portDeg] :
         {std::tuple{TLegKind::Beat, 42.0, 318.0}, std::tuple{TLegKind::Run, 150.0, 210.0}}) {
      const TPolar starboard{1.0, starboardDeg * kRad}, port{1.0, portDeg * kRad};
      const TBogen fast = TRoutingGeometry::Intersection(type, left, right, starboard, port);
      const TBogen exact = TMathTools::GetIntersection(LegCode(type), left, right, starboard, port);
      const double tolerance = kMillimetre;
      EXPECT_NEAR(static_cast<double>(fast.yRad), static_cast<double>(exact.yRad), tolerance)
          << LegCode(type);
      EXPECT_NEAR(static_cast<double>(fast.xRad), static_cast<double>(exact.xRad),
                  tolerance / std::cos(c.LatDeg * kRad))
          << LegCode(type);
    }
  }
  const TBogen p = Start(10.0);
  EXPECT_EQ(TRoutingGeometry::Intersection(TLegKind::Reach, p, Start(11.0), TPolar{1.0, 0.5},
                                           TPolar{1.0, 5.5}),
            p);
}

// The grid keeps each point's latitude sine and cosine and hands them to every arc: the steps
// must come out to the bit as the steps that work them out, or the routes would change.
TEST(CTRoutingGeometry, StepsWithKeptLatitudeTrigonometryGiveTheSameBits) {
  for (const TGeometryCase& c : kGeometryCases) {
    SCOPED_TRACE(testing::Message() << c.LatDeg << " deg " << c.WaySm << " nm " << c.CourseDeg);
    const TBogen from = Start(c.LatDeg);
    const TPolar way{c.WaySm, c.CourseDeg * kRad};
    const TTrigPosition kept = TTrigPosition::Of(from);
    const TTrigPosition reached = TRoutingGeometry::Move(kept, way);
    const TBogen plain = TRoutingGeometry::Move(from, way);
    EXPECT_EQ(reached.Position, plain);
    // The reached point's own trigonometry, as its successors will use it.
    const TTrigPosition again = TTrigPosition::Of(plain);
    EXPECT_EQ(reached.SinLat, again.SinLat);
    EXPECT_EQ(reached.CosLat, again.CosLat);
    EXPECT_EQ(TRoutingGeometry::DistanceAsSm(kept, reached),
              TRoutingGeometry::DistanceAsSm(from, plain));
    EXPECT_EQ(TRoutingGeometry::CourseAsRad(kept, reached),
              TRoutingGeometry::CourseAsRad(from, plain));
    // Both ways at once, sharing their sine, as one at a time.
    const TCoursePair courses = TRoutingGeometry::Courses(kept, reached);
    EXPECT_EQ(courses.There, TRoutingGeometry::CourseAsRad(from, plain));
    EXPECT_EQ(courses.Back, TRoutingGeometry::CourseAsRad(plain, from));
    const TPolar starboard{1.0, 42.0 * kRad}, port{1.0, 318.0 * kRad};
    const TTrigPosition right = TTrigPosition::Of(TMathTools::GetOrtWegOrt(from, {c.WaySm, 1.5}));
    const TTrigPosition crossing = TRoutingGeometry::Intersection(
        TLegKind::Beat, kept, right, TRoutingGeometry::Courses(kept, right), starboard, port);
    EXPECT_EQ(crossing.Position, TRoutingGeometry::Intersection(TLegKind::Beat, from,
                                                                right.Position, starboard, port));
  }
}

// The stop request is asked before every grid line: a routing asked to stop at the fifth
// question raises ERoutingStopped with no more than five lines built.
TEST(CTDynamicRoutingStop, RoutingAskedToStopEndsWithinOneGridLine) {
  TRig rig;
  TDynamicRouting engine{&rig.Tools, &rig.Polars, &rig.CoachBoat, &rig.Data};
  TRoutingLeg result;
  result.StartTimeGMT = At(12, 0);
  const TCourseLeg leg = Leg({600, 3000}, {600, 3001});
  ASSERT_TRUE(engine.GetFinishInLaylines(TLegKind::Beat, leg, result, nullptr, rig.Routing));
  int32_t asked = 0;
  engine.Stop = [&asked] { return ++asked >= 5; };
  EXPECT_THROW(engine.GetDynamicGrid(TLegKind::Beat, leg, result, rig.Data.InterfaceMap, nullptr,
                                     rig.Routing),
               ERoutingStopped);
  EXPECT_EQ(asked, 5);
  EXPECT_LE(engine.DynamicGrid.GetCountLines(), 5);
  // Without a request the same leg is routed whole.
  engine.Stop = nullptr;
  engine.GetDynamicGrid(TLegKind::Beat, leg, result, rig.Data.InterfaceMap, nullptr, rig.Routing);
  EXPECT_TRUE(result.Valid);
  EXPECT_GT(engine.DynamicGrid.GetCountLines(), 100);
}

namespace {

// The hull as the polygon test sees it: the start, the left side out, the right side back to
// its first point after the start.
bool HullHolds(const std::vector<TBogen>& left, const std::vector<TBogen>& right, const TBogen& p) {
  TPolygon hull;
  for (const TBogen& b : left)
    hull.push_back({static_cast<float>(b.xRad), static_cast<float>(b.yRad)});
  for (size_t i = right.size(); i-- > 1;)
    hull.push_back({static_cast<float>(right[i].xRad), static_cast<float>(right[i].yRad)});
  return TMathTools::GetInPolygon(p, hull);
}

}  // namespace

// Laylines that open, wander, cross and close again, with the asked position on corners, on
// axis-parallel edges, on the closing edge and around: after every line the growing hull says
// what the polygon test says of the whole polygon.
TEST(CTLaylineHull, AnswersAsThePolygonTest) {
  std::mt19937 random(49);
  std::uniform_real_distribution<double> jitter(-1.0, 1.0);
  constexpr double kUnit = 1e-5;  // radians, some 60 metres
  const TBogen start{0.1L, 0.8L};
  const auto at = [&start](double dx, double dy) {
    return TBogen{start.xRad + static_cast<long double>(dx * kUnit),
                  start.yRad + static_cast<long double>(dy * kUnit)};
  };
  struct TShape {
    const char* Name;
    std::function<std::pair<TBogen, TBogen>(int32_t)> Line;
  };
  const TShape shapes[] = {
      {"beat",
       [&](int32_t n) {
         return std::pair{at(-0.7 * n, n), at(0.7 * n, n)};
       }},
      {"axis-parallel",
       [&](int32_t n) {
         return std::pair{at(0.0, n), at(n, 0.0)};
       }},
      {"closed",
       [&](int32_t n) {
         return std::pair{at(-0.5 * n, n), at(n == 1 ? 1e-3 : 0.5 * n, n == 1 ? 0.0 : n)};
       }},
      {"wandering",
       [&](int32_t n) {
         return std::pair{at(-0.7 * n + 3.0 * jitter(random), n + 3.0 * jitter(random)),
                          at(0.7 * n + 3.0 * jitter(random), n + 3.0 * jitter(random))};
       }},
      {"crossing",
       [&](int32_t n) {
         return std::pair{at(0.3 * n, n), at(-0.3 * n, 0.5 * n)};
       }},
  };
  for (const TShape& shape : shapes) {
    SCOPED_TRACE(shape.Name);
    std::vector<std::pair<TBogen, TBogen>> lines;
    for (int32_t n = 1; n <= 40; ++n) lines.push_back(shape.Line(n));
    // The asked positions: every corner, the middle of the first lines' edges, and a field.
    std::vector<TBogen> positions = {start};
    for (size_t n = 0; n < 6; ++n) {
      positions.push_back(lines[n].first);
      positions.push_back(lines[n].second);
    }
    positions.push_back(at(0.0, 5.0));
    positions.push_back(at(2.5, 0.0));
    for (int32_t gx = -30; gx <= 30; gx += 3)
      for (int32_t gy = -3; gy <= 42; gy += 3) positions.push_back(at(gx + 0.37, gy + 0.21));
    int32_t inside = 0;
    for (const TBogen& p : positions) {
      TLaylineHull hull(p, start);
      std::vector<TBogen> left = {start}, right = {start};
      for (size_t n = 0; n < lines.size(); ++n) {
        left.push_back(lines[n].first);
        right.push_back(lines[n].second);
        hull.Add(lines[n].first, lines[n].second);
        const bool expected = HullHolds(left, right, p);
        inside += expected;
        ASSERT_EQ(hull.Holds(), expected)
            << "line " << n + 2 << " at " << static_cast<double>(p.xRad - start.xRad) / kUnit
            << ", " << static_cast<double>(p.yRad - start.yRad) / kUnit;
      }
    }
    EXPECT_GT(inside, 0);
  }
}

// A leg's look-ups read the coach boats' wind and the coach-boat current as they stood when its
// snapshot was taken, whatever the shared state does meanwhile; without a snapshot they read
// the shared state.
TEST(CTRoutingMathFields, LegLookUpsReadTheFieldsSnapshot) {
  TRig r;
  TRoutingMath math{&r.Tools, &r.Polars, &r.CoachBoat, &r.Data};
  const TBogen here = TMathTools::MinutesToBogen({600, 3000});
  TListCoachBoat& boats = r.Data.InterfaceCoachBoat.ListCoachBoat;
  TPackageCoachBoat::LoadListCoachBoat(boats, {"12345678901"}, {"A"});
  TMeasuredWind wind;
  wind.Owner = 12345678901;
  wind.Position = {600, 3000};
  wind.Speed = 11;
  wind.Dir = 45;
  wind.DateTime = At(11, 0);
  boats.Items(0).ListMeasuredWind = {wind};
  wind.DateTime = At(11, 30);
  boats.Items(0).ListMeasuredWind.push_back(wind);
  r.CoachBoat.GetCoachBoatsTimeRangeWind(r.Data);
  TSimulatorField& field = r.Data.InterfaceCoachBoat.ListCurrentField.Items(0);
  field.ListPVektor = {TPVektor{{600, 3000}, TPolar{0.7, 20.0 * kRad}}};
  field.TimeInRange = true;
  r.Routing.TimeZone = 0;
  r.Routing.IndexWind[0] = 3;
  r.Routing.IndexCurrent[0] = 3;
  const auto expectVec = [](const TCartesian& actual, const TCartesian& expected) {
    EXPECT_NEAR(actual.X, expected.X, 1e-4);
    EXPECT_NEAR(actual.Y, expected.Y, 1e-4);
  };

  math.Fields = math.TakeFields(r.Routing);
  ASSERT_NE(math.Fields, nullptr);
  // The shared state changes: the boat's wind freshens and veers, the current field ends.
  for (TMeasuredWind& w : boats.Items(0).ListMeasuredWind) {
    w.Speed = 20;
    w.Dir = 90;
  }
  field.TimeInRange = false;
  expectVec(math.GetWind(here, r.Routing, At(11, 0), 0.25f), Vec(11.0, 45.0));
  expectVec(math.GetCurrent(here, r.Routing, At(11, 0), 0.25f), Vec(0.7, 20.0));
  math.Fields.reset();
  expectVec(math.GetWind(here, r.Routing, At(11, 0), 0.25f), Vec(20.0, 90.0));
  expectVec(math.GetCurrent(here, r.Routing, At(11, 0), 0.25f), TCartesian{});
  // A boat sailing by neither takes no snapshot.
  r.Routing.IndexWind[0] = 1;
  r.Routing.IndexCurrent[0] = 0;
  EXPECT_EQ(math.TakeFields(r.Routing), nullptr);
}

// Boats routed side by side leave the run the message they would have left one after the other:
// a boat's error that replaces wins, a message that fills only fills an empty one.
TEST(CTRoutedBoat, BoatMessagesMergeAsIfRoutedInTurn) {
  struct TCase {
    const char* Run;
    TBoatMessage Boat;
    const char* Expected;
  };
  const TCase cases[] = {
      {"", {"", false}, ""},
      {"", {"Warning: Low VMG", false}, "Warning: Low VMG"},
      {"Invalid polars", {"Warning: Low VMG", false}, "Invalid polars"},
      {"Invalid polars", {"Error: Irregular conditions", true}, "Error: Irregular conditions"},
      {"No wind boat 1", {"", true}, "No wind boat 1"},
  };
  for (const TCase& c : cases) {
    std::string run = c.Run;
    c.Boat.MergeInto(run);
    EXPECT_EQ(run, c.Expected) << c.Run << " + " << c.Boat.Text;
  }
  // Inside a boat's scope the engines' messages go to the boat: a replacing one marks it.
  TInterfaceRouting routing;
  routing.ErrorMessage = "shared";
  TBoatMessage boat;
  {
    const TRoutedBoat routed(2, boat);
    EXPECT_EQ(TRoutedBoat::Of(routing), 2);
    TRoutedBoat::Message(routing) = "Warning: Low VMG";
    TRoutedBoat::ReplaceMessage(routing, "Error: Course is not Beat");
  }
  EXPECT_EQ(boat.Text, "Error: Course is not Beat");
  EXPECT_TRUE(boat.Replaces);
  EXPECT_EQ(routing.ErrorMessage, "shared");
  EXPECT_EQ(TRoutedBoat::Of(routing), routing.IndexBoat);
}
