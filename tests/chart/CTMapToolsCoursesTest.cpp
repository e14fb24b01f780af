// Routed boats at the shown time from hand-made best courses of the three producers, the start
// box, boundary lines and the centre and extent of the course.
#include "chart/CTMapToolsCourses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/chart/CTCourseChartFixture.h"

using coursetest::CourseChart;
using coursetest::kPi;
using coursetest::kRadPerDeg;

namespace {

constexpr double kHoursPerMinute = 1.0 / 60.0;
constexpr TDateTime kLegStart = 46000.5;  // 2025-12-09 12:00
constexpr TDateTime kSecond = 1.0 / 86400.0;

// A best course of n + 1 points one minute apart, sailing east 0.01' a minute from 603'E,
// 3003'N, with the given headings (degrees, repeated) and attack angle. Keyed and ordered as
// the producer stores it.
enum class TProducer { RhumbLineReach, IsochroneReach, DynamicBeat };

TBestCourse FakeBestCourse(TProducer producer, int n, std::vector<float> headingsDeg,
                           float attackDeg) {
  TBestCourse course;
  for (int k = 0; k <= n; ++k) {
    TCoursePoint p;
    p.Position = {603.0f + 0.01f * k, 3003.0f};
    p.SailingAngle = static_cast<float>(headingsDeg[k % headingsDeg.size()] * kRadPerDeg);
    p.TackSide = k % 2 == 0 ? -1 : 1;
    p.SOW = 6.0f + k;
    p.HDG = static_cast<float>(k);
    p.TWA = 40.0f + k;
    p.AWA = 25.0f + k;
    p.AttackAngle = attackDeg;
    // The time since the start for reaches, the time still to sail for beats.
    p.SailingTime =
        static_cast<float>((producer == TProducer::DynamicBeat ? n - k : k) * kHoursPerMinute);
    course.push_back(p);
  }
  // The isochrones and the dynamic grid store the course from the mark back to the start.
  if (producer != TProducer::RhumbLineReach) std::reverse(course.begin(), course.end());
  return course;
}

class RoutedBoats : public CourseChart {
 protected:
  TInterfaceRouting& routing = factory.InterfaceRouting;
  TInterfaceTracks& tracks = factory.InterfaceTracks;

  void SetUp() override {
    CourseChart::SetUp();
    routing.ListBoatRoutingLeg.Clear();
    for (size_t b = 0; b < BoatCount; ++b) routing.ListBoatRoutingLeg.Add();
    routing.RunRouting = {false, false, false, false};
    course.CourseType = 4;
  }
  // A valid leg of boat starting at kLegStart. Runs and beats get 5 s more sailing time than
  // their course has points, so that no boat time falls exactly on a point's time.
  TRoutingLeg& AddLeg(int boat, int32_t typeOfCourse, TBestCourse bestCourse) {
    routing.RunRouting[boat] = true;
    TRoutingLeg& leg = routing.ListBoatRoutingLeg[boat].ListRoutingLeg.Add();
    leg.Valid = true;
    leg.TypeOfCourse = typeOfCourse;
    leg.StartTimeGMT = kLegStart;
    leg.BestCourse = std::move(bestCourse);
    const double extraS = typeOfCourse == 0 ? 0 : 5;
    leg.TimeBestCourse =
        static_cast<float>((leg.BestCourse.size() - 1) * kHoursPerMinute + extraS / 3600);
    return leg;
  }
  void ShowTime(double secondsAfterStart) {
    factory.InterfaceTime.DateTimeGMT = kLegStart + secondsAfterStart * kSecond;
  }
};

// ----- Single boats ------------------------------------------------------------------------------

struct TSingleBoatCase {
  const char* Why;
  TProducer Producer;
  int32_t TypeOfCourse;
  double SecondsAfterStart;
  int32_t ExpectedIndex;
};

// Ten-minute legs, a point a minute. A reach is keyed by the time since the start (index k at
// k minutes); a beat by the time still to sail, stored from the mark back (index k has k
// minutes to go, and the leg lasts 10 min 5 s).
constexpr TSingleBoatCase kSingleBoatCases[] = {
    {"reach, 5 min 20 s: nearer to 5 min", TProducer::RhumbLineReach, 0, 320, 5},
    {"reach, 5 min 40 s: nearer to 6 min", TProducer::RhumbLineReach, 0, 340, 6},
    {"reach, before the start", TProducer::RhumbLineReach, 0, -30, -1},
    {"reach, after the finish", TProducer::RhumbLineReach, 0, 660, -1},
    {"reach, at the finish", TProducer::RhumbLineReach, 0, 600, 10},
    {"beat, 3 min sailed: 7 min 5 s to go", TProducer::DynamicBeat, 2, 180, 7},
    {"beat, 10 s sailed: 9 min 55 s to go", TProducer::DynamicBeat, 2, 10, 10},
    {"beat, at the start: beyond the course", TProducer::DynamicBeat, 2, 0, -1},
    {"run, 9 min 50 s sailed: 15 s to go", TProducer::DynamicBeat, 1, 590, 0},
    {"beat, before the start", TProducer::DynamicBeat, 2, -120, -1},
};

TEST_F(RoutedBoats, SingleBoatStandsOnThePointOfTheShownTime) {
  for (const TSingleBoatCase& c : kSingleBoatCases) {
    SCOPED_TRACE(c.Why);
    SetUp();
    AddLeg(1, c.TypeOfCourse, FakeBestCourse(c.Producer, 10, {0}, 30));
    ShowTime(c.SecondsAfterStart);
    chart.SetBoatRoutingAtTime(factory);
    EXPECT_EQ(routing.IndexSmallBoat[1], c.ExpectedIndex);
    EXPECT_EQ(routing.IndexSmallBoat[0], -1);
  }
}

TEST_F(RoutedBoats, PanelsFollowingARoutedBoatShowItsPoint) {
  AddLeg(1, 0, FakeBestCourse(TProducer::RhumbLineReach, 10, {0}, 30));
  tracks.JumboLft.Selected = 2;  // boat 1
  tracks.JumboRgt.Selected = 3;  // boat 2, not routed
  tracks.JumboXLft.Selected = 2;
  for (TJumbo* panel : {&tracks.JumboLft, &tracks.JumboRgt, &tracks.JumboXLft, &tracks.JumboXRgt})
    panel->IsApplied = true;
  ShowTime(240);
  chart.SetBoatRoutingAtTime(factory);
  ASSERT_EQ(routing.IndexSmallBoat[1], 4);
  EXPECT_TRUE(tracks.JumboLft.IsApplied);
  EXPECT_EQ(tracks.JumboLft.SOW, 10.0f);
  EXPECT_EQ(tracks.JumboLft.HDG, 4.0f);
  EXPECT_EQ(tracks.JumboLft.TWA, 44.0f);
  EXPECT_EQ(tracks.JumboLft.AWA, 29.0f);
  EXPECT_EQ(tracks.JumboLft.HEEL, 99999.0f);
  EXPECT_EQ(tracks.JumboLft.RUD, 99999.0f);
  EXPECT_EQ(tracks.JumboLft.BMG, 99999.0f);
  EXPECT_FALSE(tracks.JumboRgt.IsApplied);
  EXPECT_FALSE(tracks.JumboXLft.IsApplied);
  EXPECT_FALSE(tracks.JumboXRgt.IsApplied);
}

TEST_F(RoutedBoats, BoatNotRoutedOrWithoutTheShownLegHasNoSingleBoat) {
  AddLeg(0, 0, FakeBestCourse(TProducer::RhumbLineReach, 10, {0}, 30));
  routing.RunRouting[0] = false;
  AddLeg(2, 0, FakeBestCourse(TProducer::RhumbLineReach, 10, {0}, 30));
  routing.IndexSmallBoat = {5, 5, 5, 5};
  factory.IndexLeg = 1;  // boat 2 has one leg only
  ShowTime(120);
  chart.SetBoatRoutingAtTime(factory);
  EXPECT_EQ(routing.IndexSmallBoat, (TListBoatInteger{-1, -1, -1, -1}));
}

// ----- Chains of small boats ---------------------------------------------------------------------

TEST_F(RoutedBoats, RhumbLineReachPlacesOneBoatPerStepInDegrees) {
  // 60 s steps on a ten-minute reach: a boat at 1, 2, ... 10 minutes, never two on one point.
  TRoutingLeg& leg = AddLeg(0, 0, FakeBestCourse(TProducer::RhumbLineReach, 10, {20}, 30));
  routing.IndexTimeStepBoats = 3;
  chart.SetListBoatRoutingAtTime(factory);
  ASSERT_LE(leg.ListBoats.size(), 10u);
  ASSERT_GE(leg.ListBoats.size(), 9u);
  for (size_t i = 0; i < leg.ListBoats.size(); ++i) {
    const TBoat& boat = leg.ListBoats[i];
    EXPECT_NEAR(boat.Position.Lon, 603.0f + 0.01f * (i + 1), 1e-4) << i;
    EXPECT_NEAR(boat.AttackAngle, 30.0f, 1e-3) << "the degrees the routing stored";
    EXPECT_NEAR(boat.SailingAngle, 20 * kRadPerDeg, 1e-5);
    EXPECT_FALSE(boat.Valid);
  }
}

TEST_F(RoutedBoats, IsochroneReachKeepsItsDegrees) {
  // The course is stored from the mark back, a point a minute; the boats come every 30 s.
  TRoutingLeg& leg = AddLeg(0, 0, FakeBestCourse(TProducer::IsochroneReach, 4, {20}, 30));
  routing.IndexMethodReach[0] = 1;
  routing.IndexTimeStepBoats = 1;
  chart.SetListBoatRoutingAtTime(factory);
  // At most one boat per point after the start: at 0.5, 1, 1.5 and 2 minutes, so the chain
  // lags behind on so fine a step.
  ASSERT_EQ(leg.ListBoats.size(), 4u);
  for (size_t i = 0; i < leg.ListBoats.size(); ++i) {
    EXPECT_NEAR(leg.ListBoats[i].Position.Lon, 603.0f + 0.005f * (i + 1), 1e-4) << i;
    EXPECT_NEAR(leg.ListBoats[i].AttackAngle, 30.0f, 1e-4);
  }
}

TEST_F(RoutedBoats, HeadingBetweenPointsTurnsTheShorterWayThroughNorth) {
  struct TCase {
    std::vector<float> HeadingsDeg;
    double MidwayDeg;
  };
  for (const TCase& c : {TCase{{350, 10}, 0}, TCase{{10, 350}, 0}, TCase{{170, 190}, 180},
                         TCase{{300, 60}, 0}, TCase{{80, 100}, 90}}) {
    SCOPED_TRACE(c.HeadingsDeg[0]);
    SetUp();
    TRoutingLeg& leg =
        AddLeg(0, 0, FakeBestCourse(TProducer::RhumbLineReach, 2, c.HeadingsDeg, 30));
    routing.IndexTimeStepBoats = 1;  // 30 s: half-way between the first two points
    chart.SetListBoatRoutingAtTime(factory);
    ASSERT_FALSE(leg.ListBoats.empty());
    const double headingDeg = leg.ListBoats[0].SailingAngle / kRadPerDeg;
    EXPECT_NEAR(std::remainder(headingDeg - c.MidwayDeg, 360.0), 0.0, 1e-3);
    EXPECT_GE(leg.ListBoats[0].SailingAngle, 0.0f);
    EXPECT_LE(leg.ListBoats[0].SailingAngle, static_cast<float>(2 * kPi));
  }
}

TEST_F(RoutedBoats, BeatBoatsStandOnPointsFromTheStartOn) {
  TRoutingLeg& leg = AddLeg(0, 2, FakeBestCourse(TProducer::DynamicBeat, 10, {45}, 38));
  routing.IndexTimeStepBoats = 4;  // 2 min
  chart.SetListBoatRoutingAtTime(factory);
  // The points lie 0 min 5 s, 1 min 5 s, ... after the start: boats at 2, 4, 6, 8 and 10
  // minutes stand on the even points, 0.02', 0.04', ... east of the start.
  ASSERT_EQ(leg.ListBoats.size(), 5u);
  for (size_t i = 0; i < leg.ListBoats.size(); ++i) {
    EXPECT_NEAR(leg.ListBoats[i].Position.Lon, 603.0f + 0.02f * (i + 1), 1e-4) << i;
    EXPECT_EQ(leg.ListBoats[i].AttackAngle, 38.0f) << "degrees stay degrees";
    EXPECT_EQ(leg.ListBoats[i].TackSide, -1);
  }
}

TEST_F(RoutedBoats, ChainKeepsItsSpacingAcrossLegsAndSkipsInvalidLegs) {
  TRoutingLeg& reach = AddLeg(0, 0, FakeBestCourse(TProducer::RhumbLineReach, 10, {90}, 30));
  TRoutingLeg& broken = AddLeg(0, 2, FakeBestCourse(TProducer::DynamicBeat, 10, {0}, 30));
  broken.Valid = false;
  broken.ListBoats = {TBoat{}};
  TRoutingLeg& beat = AddLeg(0, 2, FakeBestCourse(TProducer::DynamicBeat, 10, {0}, 30));
  routing.IndexTimeStepBoats = 5;  // 3 min
  chart.SetListBoatRoutingAtTime(factory);
  ASSERT_EQ(reach.ListBoats.size(), 3u);  // 3, 6, 9 minutes
  EXPECT_EQ(broken.ListBoats.size(), 1u);
  // 12, 15, 18 minutes: 2, 5 and 8 minutes into the beat.
  ASSERT_EQ(beat.ListBoats.size(), 3u);
  EXPECT_NEAR(beat.ListBoats[0].Position.Lon, 603.02f, 1e-4);
  EXPECT_NEAR(beat.ListBoats[2].Position.Lon, 603.08f, 1e-4);
}

TEST_F(RoutedBoats, SpecialCoursesAndBoatsNotRoutedKeepTheirChains) {
  TRoutingLeg& leg = AddLeg(0, 0, FakeBestCourse(TProducer::RhumbLineReach, 10, {90}, 30));
  leg.ListBoats = {TBoat{}, TBoat{}};
  for (const int32_t type : {1, 2}) {
    course.CourseType = type;
    chart.SetListBoatRoutingAtTime(factory);
    EXPECT_EQ(leg.ListBoats.size(), 2u);
  }
  course.CourseType = 5;
  routing.RunRouting[0] = false;
  chart.SetListBoatRoutingAtTime(factory);
  EXPECT_EQ(leg.ListBoats.size(), 2u);
  routing.RunRouting[0] = true;
  routing.IndexTimeStepBoats = 13;  // no such step
  chart.SetListBoatRoutingAtTime(factory);
  EXPECT_EQ(leg.ListBoats.size(), 2u);
}

// ----- Start box ---------------------------------------------------------------------------------

TEST_F(CourseChart, StartBoxReachesHalfItsSizeDownwind) {
  map.MapListBuoys[1].Position = {603.05f, 3003};
  map.MapListBuoys[3].Position = {602.95f, 3003};
  // 100 m, halved, is 0.027' of latitude.
  struct TCase {
    int32_t Type;
    float CourseAngle;
    float BoxLatOffset;
  };
  for (const TCase& c : {TCase{1, 0, -50 / 1852.0f}, TCase{2, 180, 50 / 1852.0f}}) {
    SCOPED_TRACE(c.Type);
    course.CourseType = c.Type;
    course.CourseAngle = c.CourseAngle;
    factory.InterfaceTracks.FilterStartBoxIndex = 3;
    chart.SetStartBox(factory);
    const TPolygon& box = factory.InterfaceTracks.FilterPolygon;
    ASSERT_EQ(box.size(), 5u);
    EXPECT_EQ(box[0], (TPointF{603.05f, 3003}));
    EXPECT_EQ(box[1], (TPointF{602.95f, 3003}));
    EXPECT_NEAR(box[2].X, 602.95f, 1e-4);
    EXPECT_NEAR(box[2].Y, 3003 + c.BoxLatOffset, 3e-4);
    EXPECT_NEAR(box[3].X, 603.05f, 1e-4);
    EXPECT_NEAR(box[3].Y, 3003 + c.BoxLatOffset, 3e-4);
    EXPECT_EQ(box[4], box[0]);
  }
}

TEST_F(CourseChart, StartBoxOnlyForTheSpecialCourses) {
  const TPolygon before = factory.InterfaceTracks.FilterPolygon;
  for (const int32_t type : {0, 3, 4, 5, 6}) {
    course.CourseType = type;
    chart.SetStartBox(factory);
    EXPECT_EQ(factory.InterfaceTracks.FilterPolygon, before) << type;
  }
}

// ----- Boundaries --------------------------------------------------------------------------------

TEST_F(CourseChart, LinkedBoundaryRunsEitherSideOfTheAxisWithBoxesOutside) {
  map.MapListBuoys[0].Position = {603, 3003};
  map.MapListBuoys[2].Position = {603, 3002.7f};
  map.MapListBuoys[8].Position = {603, 3003.3f};
  course.CourseAngle = 0;
  TListBoundary& set = map.MapListBoundary;
  set.IsActive = true;
  set.IsLinkCourse = true;
  set.AWidth = 200;
  set.Add();  // replaced
  chart.SetBoundary(factory);
  ASSERT_EQ(set.Count(), 2);
  // 100 m east or west at 50.05 degrees north, in minutes of longitude.
  const double offLon = 100 / 1852.0 / std::cos(3003 / 60.0 * kRadPerDeg);
  const double boxLon = 0.5 / std::cos(3003 / 60.0 * kRadPerDeg);
  for (const auto& [i, side] : {std::pair{0, -1.0}, std::pair{1, 1.0}}) {
    SCOPED_TRACE(i);
    const TBoundary& b = set[i];
    EXPECT_NEAR(b.Position[0].Lon, 603 + side * offLon, 2e-4);
    EXPECT_NEAR(b.Position[0].Lat, 3002.7f, 3e-4);
    EXPECT_NEAR(b.Position[3].Lon, 603 + side * offLon, 2e-4);
    EXPECT_NEAR(b.Position[3].Lat, 3003.3f, 3e-4);
    EXPECT_NEAR(b.Position[1].Lon, b.Position[0].Lon + side * boxLon, 2e-3);
    EXPECT_NEAR(b.Position[2].Lon, b.Position[3].Lon + side * boxLon, 2e-3);
    EXPECT_NEAR(b.Position[4].Lat, 3003.0f, 1e-3);
    EXPECT_NEAR(b.Position[4].Lon, b.Position[0].Lon, 1e-3);
    for (int j = 0; j < 4; ++j) {
      EXPECT_NEAR(b.Polygon[j].X, b.Position[j].Lon / 10800.0 * kPi, 2e-7);
      EXPECT_NEAR(b.Polygon[j].Y, b.Position[j].Lat / 10800.0 * kPi, 2e-7);
    }
  }
}

TEST_F(CourseChart, BoundaryBoxLiesOnTheSideAwayFromTheCourseCentre) {
  map.MapListBuoys[0].Position = {603, 3003};
  TListBoundary& set = map.MapListBoundary;
  set.IsActive = true;
  struct TCase {
    TMinutes From, To;
    double BoxLonSign, BoxLatSign;
  };
  const TCase cases[] = {
      {{603.5f, 3002.5f}, {603.5f, 3003.5f}, 1, 0},  // north-going line, centre on its left
      {{603.5f, 3003.5f}, {603.5f, 3002.5f}, 1, 0},  // south-going, centre on its right
      {{602.5f, 3002.8f}, {603.5f, 3002.8f}, 0, -1},  // east-going below the centre
      {{603.0f, 3002.5f}, {603.0f, 3003.5f}, -1, 0},  // through the centre: box on its left
  };
  for (const TCase& c : cases) {
    set.Clear();
    TBoundary& b = set.Add();
    b.Position[0] = c.From;
    b.Position[3] = c.To;
    chart.SetBoundary(factory);
    const double dLon = b.Position[1].Lon - c.From.Lon, dLat = b.Position[1].Lat - c.From.Lat;
    SCOPED_TRACE(testing::Message() << dLon << " " << dLat);
    // Half a sea mile square to the line: 0.5' of latitude or 0.5' / cos(lat) of longitude.
    EXPECT_NEAR(dLon, c.BoxLonSign * 0.5 / std::cos(c.From.Lat / 60 * kRadPerDeg), 2e-3);
    EXPECT_NEAR(dLat, c.BoxLatSign * 0.5, 2e-3);
  }
}

TEST_F(CourseChart, InactiveBoundarySetIsNotTouched) {
  TListBoundary& set = map.MapListBoundary;
  set.IsLinkCourse = true;
  set.AWidth = 200;
  TBoundary& b = set.Add();
  b.Position[0] = {602, 3003};
  chart.SetBoundary(factory);
  ASSERT_EQ(set.Count(), 1);
  EXPECT_EQ(set[0].Position[0], (TMinutes{602, 3003}));
  EXPECT_EQ(set[0].Position[4], (TMinutes{}));
}

TEST_F(CourseChart, MovedLineEndMovesTheCentreHandle) {
  TListBoundary& set = map.MapListBoundary;
  set.IsActive = true;
  TBoundary& b = set.Add();
  b.Position[0] = {602.5f, 3003};
  b.Position[3] = {602.5f, 3004};
  chart.SetBoundary(factory);
  b.Position[3] = {602.7f, 3003.5f};
  chart.SetBoundary(factory);
  // Midpoints in the Mercator view lie within a hundredth of a minute of the plain mean here.
  EXPECT_NEAR(b.Position[4].Lon, 602.6f, 2e-3);
  EXPECT_NEAR(b.Position[4].Lat, 3003.25f, 2e-3);
}

// ----- Centre and extent -------------------------------------------------------------------------

TEST_F(CourseChart, CourseCentreAveragesWaypointsAndShownLineEnds) {
  map.MapListBuoys[8].Position = {603, 3004};
  map.MapListBuoys[11].Position = {603, 3002};
  map.MapListBuoys[4].Position = {604, 3004};
  map.MapListBuoys[6].Position = {605, 3004};
  course.CourseWayPoints = {11, 8, 8};  // mark 8 counts twice
  course.CourseHideStartLine = true;
  course.CourseHideFinishLine = false;
  const TMinutes centre = chart.GetCourseCenter(map, course);
  EXPECT_NEAR(centre.Lon, (603 * 3 + 604 + 605) / 5.0, 1e-4);
  EXPECT_NEAR(centre.Lat, (3002 + 3004 * 4) / 5.0, 1e-4);
  map.MapCenter = {603, 3003};
  // The farthest mark, 6, lies 2' east and 1' north of the centre: 2 x 1.64 sea miles on the
  // sphere (hand calculation with cos 50.05 degrees).
  const double eastSm = 2 * std::cos(3003.5 / 60 * kRadPerDeg);
  EXPECT_NEAR(chart.GetCourseDimension(map, course), 2 * std::hypot(eastSm, 1.0), 5e-3);
  course.CourseWayPoints.clear();
  course.CourseHideFinishLine = true;
  EXPECT_EQ(chart.GetCourseCenter(map, course), map.MapCenter);
  EXPECT_EQ(chart.GetCourseDimension(map, course), 0.0f);
}

TEST_F(CourseChart, LegCentreAndExtentOfTheShownLeg) {
  TCourseLeg leg;
  leg.TrackStart = {603, 3002};
  leg.TrackFinish = {604, 3004};
  leg.TrackDistance = 2778;
  course.CourseListLegs = {TCourseLeg{}, leg};
  factory.IndexLeg = 1;
  EXPECT_EQ(chart.GetLegCenter(factory), (TMinutes{603.5f, 3003}));
  EXPECT_FLOAT_EQ(chart.GetLegDimension(factory), 1.5f);
  factory.IndexLeg = 2;
  EXPECT_EQ(chart.GetLegCenter(factory), map.MapCenter);
  EXPECT_EQ(chart.GetLegDimension(factory), 0.0f);
}

}  // namespace
