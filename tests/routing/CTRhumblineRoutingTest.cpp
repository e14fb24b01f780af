// Rhumb-line routing of reaches: a uniform reach against the polar speed, a cross-current reach
// against the velocity triangle solved here by bisection, the step layout, the failure
// messages, and the best course as the chart reads it and labels it.
#include "routing/CTRhumblineRouting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/CTConstants.h"
#include "core/CTDateTools.h"
#include "data/CTListBoatRoutingLeg.h"
#include "platform/fmx/RecordingCanvas.h"
#include "tests/chart/CTCourseChartFixture.h"
#include "tests/routing/CTRoutingTestRig.h"

using namespace routingtest;

namespace {

struct TRhumblineRig : TRig {
  TRhumblineRouting Engine{&Tools, &Polars, &CoachBoat, &Data};
  TRoutingLeg Result;

  TRhumblineRig() { Result.StartTimeGMT = At(12, 0); }
  bool Route(const TCourseLeg& leg) {
    Engine.GetRhumblineGrid(leg, Result, Data.InterfaceMap, nullptr, Routing);
    if (!Result.Valid) return false;
    Engine.GetBestCourse(leg, Result, Routing);
    return true;
  }
};

/// 1000 m due north of (600, 3000).
TCourseLeg NorthLeg(double meters) {
  return Leg({600, 3000}, {600, static_cast<float>(3000 + meters / MetersPerSeaMile)});
}

}  // namespace

TEST(CTRhumblineRouting, UniformReachTakesTheDistanceOverThePolarSpeed) {
  TRhumblineRig r;
  r.SetWind(12.0, 0.0);  // from north; the leg runs east: a beam reach
  const TCourseLeg leg = Leg({600, 3000}, {601.5f, 3000});
  ASSERT_TRUE(r.Route(leg)) << r.Routing.ErrorMessage;
  const double speed = r.PolarSpeed(TPolar{12.0, 0.0}, 90.0 - (leg.TrackAngle - 90.0));
  const double expected = leg.TrackDistance / MetersPerSeaMile / speed;
  EXPECT_NEAR(r.Result.TimeBestCourse, expected, expected * 0.01);
  EXPECT_NEAR(r.Result.VMGAvg, speed, speed * 0.01);
  EXPECT_EQ(r.Routing.ErrorMessage, "");
  // Without current the heading is the course.
  const TCoursePoint& first = r.Result.BestCourse.front();
  EXPECT_NEAR(first.SailingAngle, leg.TrackAngle * kRad, 1e-3);
  EXPECT_NEAR(first.AttackAngle, 0.0, 1e-3);
}

TEST(CTRhumblineRouting, CrossCurrentReachMatchesTheVelocityTriangle) {
  TRhumblineRig r;
  r.SetWind(12.0, 0.0);
  r.SetCurrent(1.5, 30.0);  // sets the boat to the left of the course and a little ahead
  const TCourseLeg leg = Leg({600, 3000}, {601.5f, 3000});
  ASSERT_TRUE(r.Route(leg)) << r.Routing.ErrorMessage;
  const double along =
      r.SpeedAlongByTriangle(Vec(12.0, 0.0), Vec(1.5, 30.0), leg.TrackAngle * kRad);
  const double expected = leg.TrackDistance / MetersPerSeaMile / along;
  EXPECT_NEAR(r.Result.TimeBestCourse, expected, expected * 1e-3);
  // The heading turns right of the course, into the current.
  const TCoursePoint& first = r.Result.BestCourse.front();
  EXPECT_GT(first.SailingAngle, leg.TrackAngle * kRad + 0.05);
  EXPECT_NEAR(first.AttackAngle, (first.SailingAngle - leg.TrackAngle * kRad) / kRad, 1e-2);
}

TEST(CTRhumblineRouting, StepsDivideTheLegExactly) {
  struct TCase {
    double Meters;
    int32_t Steps;
    float StepMeters;
  };
  for (const TCase& c : {TCase{1000.0, 100, 10.0f}, TCase{1004.0, 100, 10.04f}}) {
    TRhumblineRig r;
    r.SetWind(12.0, 90.0);
    const TCourseLeg leg = NorthLeg(c.Meters);
    ASSERT_FLOAT_EQ(leg.TrackDistance, static_cast<float>(c.Meters));
    ASSERT_TRUE(r.Route(leg)) << r.Routing.ErrorMessage;
    const TRhumblineGrid& grid = r.Engine.RhumblineGrid;
    EXPECT_EQ(grid.GridCount, c.Steps);
    EXPECT_FLOAT_EQ(grid.GridDim, c.StepMeters);
    ASSERT_EQ(grid.Count(), c.Steps + 1);
    for (int32_t n = 2; n <= grid.Count(); ++n) {
      const double step = TMathTools::DistanceOfBogenAsMeter(grid.GetPointIndexed(n - 1).Position,
                                                             grid.GetPointIndexed(n).Position);
      ASSERT_NEAR(step, c.StepMeters, 0.01) << "step " << n;
    }
    // Time since the start, growing from 0 to the leg's time.
    const TBestCourse& course = r.Result.BestCourse;
    ASSERT_EQ(course.size(), static_cast<size_t>(c.Steps + 1));
    EXPECT_EQ(course.front().SailingTime, 0.0f);
    EXPECT_FLOAT_EQ(course.back().SailingTime, r.Result.TimeBestCourse);
    for (size_t i = 1; i < course.size(); ++i) {
      ASSERT_GT(course[i].SailingTime, course[i - 1].SailingTime);
    }
    EXPECT_EQ(course.back().Position.Lat, leg.TrackFinish.Lat);
  }
}

TEST(CTRhumblineRouting, ShortLegsAreInvalid) {
  for (const double meters : {14.0, 20.0}) {
    TRhumblineRig r;
    r.SetWind(12.0, 90.0);
    // An earlier, longer leg leaves its line behind; the short leg must not show it.
    ASSERT_TRUE(r.Route(NorthLeg(500.0)));
    r.Result = TRoutingLeg{};
    r.Result.StartTimeGMT = At(12, 0);
    EXPECT_FALSE(r.Route(NorthLeg(meters))) << meters;
    EXPECT_FALSE(r.Result.Valid);
    EXPECT_EQ(r.Routing.ErrorMessage, "Leg distance short");
    r.Engine.GetBestCourse(NorthLeg(meters), r.Result, r.Routing);
    EXPECT_TRUE(r.Result.BestCourse.empty());
  }
}

TEST(CTRhumblineRouting, EarlierWarningsStay) {
  TRhumblineRig r;
  r.SetWind(12.0, 90.0);
  r.Routing.ErrorMessage = "Warning: Low VMG";
  ASSERT_TRUE(r.Route(NorthLeg(300.0)));
  EXPECT_EQ(r.Routing.ErrorMessage, "Warning: Low VMG");
}

TEST(CTRhumblineRouting, NoWayIsAnInvalidBoatSpeed) {
  TRhumblineRig r;
  r.SetWind(12.0, 90.0);
  for (auto& row : r.Routing.ListPolarsORC.Items(0).Velocity) {
    for (float& speed : row) speed = 1.0f;
  }
  EXPECT_FALSE(r.Route(NorthLeg(300.0)));
  EXPECT_EQ(r.Routing.ErrorMessage, "Error: Invalid boat speed");
  EXPECT_EQ(r.Engine.RhumblineGrid.Count(), 2);
}

TEST(CTRhumblineRouting, ASlowStepEndsTheLeg) {
  TRhumblineRig r;
  r.SetWind(12.0, 0.0);
  r.SetCurrent(7.5, 270.0);  // against the course, as fast as the boat
  EXPECT_FALSE(r.Route(Leg({600, 3000}, {600.5f, 3000})));
  EXPECT_EQ(r.Routing.ErrorMessage, "Error: Low VMG");
  EXPECT_EQ(r.Engine.RhumblineGrid.Count(), 2);  // no point laid after the slow step
}

// The drift angle of a cross-current reach from the routing's best course to the labels the chart
// writes beside the routed boat of the shown time and beside the small boats: the angle between
// heading and course in whole degrees, as the velocity triangle gives it.
TEST(CTRhumblineRouting, DriftLabelsBesideTheBoatsShowTheRoutedDriftInDegrees) {
  TRhumblineRig r;
  r.SetWind(12.0, 0.0);
  r.SetCurrent(1.5, 30.0);
  const TMinutes start = coursetest::kCourseCentre;
  const TCourseLeg leg = Leg(start, {start.Lon + 1.5f, start.Lat});
  ASSERT_TRUE(r.Route(leg)) << r.Routing.ErrorMessage;
  const double driftDeg = (r.Result.BestCourse.front().SailingAngle - leg.TrackAngle * kRad) / kRad;
  ASSERT_GT(driftDeg, 3.0);  // a label is written from 2 degrees on
  ASSERT_LT(driftDeg, 30.0);
  const std::string expected = std::to_string(std::lround(driftDeg)) + "\xC2\xB0";

  TInterfaceRouting& routing = r.Routing;
  routing.ListBoatRoutingLeg.AddRoutingLegs(0, 1);
  *routing.ListBoatRoutingLeg.GetRoutingLeg(0, 0) = r.Result;
  routing.RunRouting[0] = true;
  routing.RoutingInTime[0] = true;
  routing.DrawAllLegs[0] = true;
  routing.DrawSmallBoats[0] = true;
  routing.IndexMethodReach[0] = MethodRhumbline;
  routing.IndexTimeStepBoats = 1;
  r.Data.IndexLeg = 0;
  r.Data.InterfaceCourse.CourseType = CourseWaypoints;
  r.Data.InterfaceTime.DateTimeGMT =
      TDateTools::AddHours(r.Result.StartTimeGMT, r.Result.TimeBestCourse / 2);

  TMapToolsGesturesMarks chart;
  chart.DataFactory = &r.Data;
  chart.ToolFactory = &r.Tools;
  coursetest::LayCourseChart(chart, r.Data, start);
  chart.ScaleBoatsRouting = 1;
  chart.SetBoatRoutingAtTime(r.Data);
  chart.SetListBoatRoutingAtTime(r.Data);
  ASSERT_NE(routing.IndexSmallBoat[0], -1);
  TRecordingCanvas canvas{2400, 1800};
  chart.DrawSingleBoats(canvas, r.Data.InterfaceCourse, routing);
  chart.DrawListBoatsRouting(canvas, r.Data);
  std::vector<std::string> labels;
  for (const TRecordedOperation& op : canvas.Operations())
    if (op.Operation == TCanvasOperation::FillText) labels.push_back(op.Text);
  ASSERT_GE(labels.size(), 3u) << "the routed boat and at least two small boats";
  for (const std::string& label : labels) EXPECT_EQ(label, expected);
}
