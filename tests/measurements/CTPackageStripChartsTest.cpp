#include "measurements/CTPackageStripCharts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CTConstants.h"
#include "core/CTMathTools.h"
#include "core/CTStringTools.h"
#include "tests/measurements/CTStripChartsFixture.h"

namespace {

using namespace stripchartstest;

std::vector<float> Xs(const TPolygon& points) {
  std::vector<float> xs;
  for (const TPointF& p : points) xs.push_back(p.X);
  return xs;
}

TEST_F(StripChartsTest, StaticWindGivesTheSpanEndsAndNoLineValue) {
  DF.InterfaceRouting.IndexWind[0] = SourceCode(TWindSource::TrueWind);
  DF.InterfaceRouting.TrueWind[0] = Knots(12, 250);
  DF.InterfaceAnalytics.StripWindFrom = 8 * kHour;
  DF.InterfaceAnalytics.StripWindTo = 16 * kHour;
  Package.RunAndDrawGraphWind(DF, CoachBoats);
  const TInterfaceGraph& speed = DF.InterfaceStripWindSpeed;
  const TInterfaceGraph& dir = DF.InterfaceStripWindDir;
  EXPECT_EQ(DF.InterfaceAnalytics.StripHeaderWind, "Static wind field");
  EXPECT_EQ(Xs(speed.PointsY1), (std::vector<float>{8 * 3600, 16 * 3600}));
  EXPECT_FLOAT_EQ(speed.PointsY1[0].Y, 12);
  EXPECT_NEAR(dir.PointsY1[1].Y, 250, 1e-3);
  EXPECT_TRUE(speed.DrawRegression);
  EXPECT_EQ(speed.Title, "Wind speed");
  EXPECT_EQ(dir.UnitAxisY1, "deg");
  EXPECT_TRUE(dir.DrawLR);
  EXPECT_EQ(speed.ValueY1, "");
  EXPECT_TRUE(speed.DrawLineX);
  EXPECT_EQ(speed.LineX, 12 * kHour);
  EXPECT_EQ(speed.TicLeftX, 8 * kHour);
  EXPECT_EQ(Images[0]->RepaintCount(), 1);
  EXPECT_EQ(speed.OffScreen->GetPixel(2, 2), TAlphaColors::White);
  SavePng("wind", speed, dir);
}

TEST_F(StripChartsTest, GRIBWindIsSampledAtItsFieldsWithinTheSpan) {
  DF.InterfaceRouting.IndexWind[0] = SourceCode(TWindSource::GRIB);
  DF.InterfaceRouting.GRIBWindFileName[0] = "wind.grb";
  DF.InterfaceRouting.GRIBWindDataCube[0] =
      Cube(10 * kHour, kHour,
           {Knots(8, 350), Knots(10, 355), Knots(12, 5), Knots(11, 15), Knots(9, 20)});
  DF.InterfaceAnalytics.StripWindFrom = 8 * kHour;
  DF.InterfaceAnalytics.StripWindTo = 16 * kHour;
  Package.RunAndDrawGraphWind(DF, CoachBoats);
  const TInterfaceGraph& speed = DF.InterfaceStripWindSpeed;
  const TInterfaceGraph& dir = DF.InterfaceStripWindDir;
  EXPECT_EQ(DF.InterfaceAnalytics.StripHeaderWind, "GRIB file wind.grb");
  EXPECT_EQ(Xs(speed.PointsY1),
            (std::vector<float>{10 * 3600, 11 * 3600, 12 * 3600, 13 * 3600, 14 * 3600}));
  EXPECT_NEAR(speed.PointsY1[2].Y, 12, 1e-3);
  // The directions run on through north: 5 and 15 degrees become 365 and 375.
  EXPECT_NEAR(dir.PointsY1[3].Y, 375, 1e-3);
  EXPECT_EQ(speed.MarkY1, 1);
  EXPECT_EQ(dir.MarkY1, 1);
  EXPECT_EQ(speed.ValueY1, "12.0 kts");
  EXPECT_EQ(dir.ValueY1, "5 deg");
  SavePng("wind-grib", speed, dir);
}

// A GRIB wind's points stand at the file's own field times: a square at a time between two
// fields would mark the wind interpolated there as a field of the forecast.
TEST_F(StripChartsTest, GRIBWindPointsStandOnlyAtTheFieldsTheFileHolds) {
  struct TCase {
    const char* Name;
    std::vector<double> FieldHours;  // local, from the shown day's midnight
    uint32_t From, To;
    std::vector<float> Hours;
  };
  const std::vector<TCase> cases = {
      {"the 15 o'clock field left out", {9, 12, 18}, 8 * kHour, 20 * kHour, {9, 12, 18}},
      {"steps that grow from one to three hours",
       {10, 11, 12, 15},
       8 * kHour,
       16 * kHour,
       {10, 11, 12, 15}},
      {"a strip starting between fields", {9, 12, 15}, 10 * kHour + 1800, 16 * kHour, {12, 15}},
      {"fields from the day before", {-2, 1, 4}, 0, 86340, {1, 4}},
      {"fields on into the next day", {21, 24, 27}, 0, 86340, {21}},
  };
  DF.InterfaceRouting.IndexWind[0] = SourceCode(TWindSource::GRIB);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<TDateTime> times;
    for (double hour : c.FieldHours) times.push_back(kDay + hour / 24);
    DF.InterfaceRouting.GRIBWindDataCube[0] =
        CubeAt(times, std::vector<TPolar>(times.size(), Knots(10, 200)));
    DF.InterfaceAnalytics.StripWindFrom = c.From;
    DF.InterfaceAnalytics.StripWindTo = c.To;
    Package.RunAndDrawGraphWind(DF, CoachBoats);
    std::vector<float> hours;
    for (float x : Xs(DF.InterfaceStripWindSpeed.PointsY1)) hours.push_back(x / kHour);
    EXPECT_EQ(hours, c.Hours);
    EXPECT_EQ(Xs(DF.InterfaceStripWindDir.PointsY1), Xs(DF.InterfaceStripWindSpeed.PointsY1));
  }
}

// Where the file has no data (the strip's place outside its grid, or in a cell whose points its
// bit map leaves out) the strip has no point and the shown time no value: a 0 kts square was a
// calm nobody forecast.
TEST_F(StripChartsTest, GRIBWindHasNoPointWhereTheFileHasNoData) {
  struct TCase {
    const char* Name;
    float GridLon;  // the grid's west edge; the strip's place is at 600.5
    bool MaskAll;
    size_t Points;
  };
  const TCase cases[] = {{"the place inside the grid", 600, false, 3},
                         {"the place east of the grid", 590, false, 0},
                         {"every point of the place's cell left out", 600, true, 0}};
  DF.InterfaceRouting.IndexWind[0] = SourceCode(TWindSource::GRIB);
  DF.InterfaceAnalytics.StripWindFrom = 8 * kHour;
  DF.InterfaceAnalytics.StripWindTo = 16 * kHour;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto cube = std::make_unique<TCube2D>();
    MakeGrid(*cube, 2, 2, c.GridLon, 3000, 1, TCube2D::kGridRegularMask);
    for (uint32_t h = 11; h <= 13; ++h) {
      const int32_t f = cube->AddField(0, GMT(h * kHour));
      cube->AddVektors(0, f, 4);
      cube->SetField(0, f, Knots(h - 3, 90));
    }
    for (int32_t x = 0; x < 2 && c.MaskAll; ++x) {
      for (int32_t y = 0; y < 2; ++y) cube->SetPositionIndices(x, y, -1);
    }
    DF.InterfaceRouting.GRIBWindDataCube[0] = std::move(cube);
    Package.RunAndDrawGraphWind(DF, CoachBoats);
    EXPECT_EQ(DF.InterfaceStripWindSpeed.PointsY1.size(), c.Points);
    for (const TPointF& point : DF.InterfaceStripWindSpeed.PointsY1) {
      EXPECT_GT(point.Y, 7.5f);
    }
    EXPECT_EQ(DF.InterfaceStripWindSpeed.ValueY1.empty(), c.Points == 0)
        << DF.InterfaceStripWindSpeed.ValueY1;
  }
}

TEST_F(StripChartsTest, CoachBoatWindWithinTheBoatsTimeRange) {
  TListCoachBoat& boats = DF.InterfaceCoachBoat.ListCoachBoat;
  TPackageCoachBoat::LoadListCoachBoat(boats, {"12345678901"}, {"A"});
  for (uint32_t t = 10 * kHour; t <= 11 * kHour; t += 600) {
    TMeasuredWind wind;
    wind.Owner = 12345678901u;
    wind.DateTime = Local(t);
    wind.Position = kPosition;
    wind.Speed = 10;
    wind.Dir = 90;
    boats[0].ListMeasuredWind.push_back(wind);
  }
  CoachBoats.GetCoachBoatsTimeRangeWind(DF);
  DF.InterfaceRouting.IndexWind[0] = SourceCode(TWindSource::CoachBoats);
  DF.InterfaceAnalytics.StripWindFrom = 9 * kHour;
  DF.InterfaceAnalytics.StripWindTo = 12 * kHour;
  DF.InterfaceTime.DateTimeLOC = Local(10 * kHour + 1800);
  Package.RunAndDrawGraphWind(DF, CoachBoats);
  const TPolygon& speeds = DF.InterfaceStripWindSpeed.PointsY1;
  EXPECT_EQ(DF.InterfaceAnalytics.StripHeaderWind, "Coachboat wind field 15.01.2026");
  // The step follows the narrowed hour: 3600 s over 540 pixels, every 6 s.
  ASSERT_EQ(speeds.size(), 3600u / 6 + 1);
  EXPECT_FLOAT_EQ(speeds.front().X, 10 * 3600);
  EXPECT_FLOAT_EQ(speeds.back().X, 11 * 3600);
  EXPECT_NEAR(speeds[90].Y, 10, 1e-3);
  EXPECT_NEAR(DF.InterfaceStripWindDir.PointsY1[90].Y, 90, 1e-3);
  EXPECT_EQ(DF.InterfaceStripWindSpeed.ValueY1, "10.0 kts");
}

TEST_F(StripChartsTest, PatternWindIsSampledAboutOncePerPixel) {
  DF.InterfaceRouting.IndexWind[0] = SourceCode(TWindSource::Pattern);
  DF.InterfaceRouting.TrueWind[0] = Knots(7, 180);
  DF.InterfaceAnalytics.StripWindFrom = 8 * kHour;
  DF.InterfaceAnalytics.StripWindTo = 16 * kHour;
  Package.RunAndDrawGraphWind(DF, CoachBoats);
  const TPolygon& points = DF.InterfaceStripWindSpeed.PointsY1;
  ASSERT_EQ(points.size(), 28800u / 53 + 1);  // 8 hours over 540 pixels: every 53 s
  EXPECT_FLOAT_EQ(points[1].X - points[0].X, 53);
  EXPECT_NEAR(points.back().Y, 7, 1e-3);
  EXPECT_EQ(DF.InterfaceStripWindSpeed.ValueY1, "7.0 kts");
}

// A calm has no direction: the direction strip has no point and no value for it (it drew and
// said "90 deg", the direction a zero vector is given).
TEST_F(StripChartsTest, ACalmHasASpeedOfNoneAndNoDirection) {
  DF.InterfaceRouting.IndexWind[0] = SourceCode(TWindSource::Pattern);
  DF.InterfaceRouting.TrueWind[0] = Knots(0, 180);
  DF.InterfaceAnalytics.StripWindFrom = 8 * kHour;
  DF.InterfaceAnalytics.StripWindTo = 16 * kHour;
  Package.RunAndDrawGraphWind(DF, CoachBoats);
  ASSERT_EQ(DF.InterfaceStripWindSpeed.PointsY1.size(), 28800u / 53 + 1);
  EXPECT_NEAR(DF.InterfaceStripWindSpeed.PointsY1.back().Y, 0, 1e-6);
  EXPECT_EQ(DF.InterfaceStripWindSpeed.ValueY1, "0.0 kts");
  EXPECT_TRUE(DF.InterfaceStripWindDir.PointsY1.empty());
  EXPECT_EQ(DF.InterfaceStripWindDir.ValueY1, "");
}

TEST_F(StripChartsTest, ABitmapWithoutATimeAxisGetsTheSpanEndsAndAZeroStepCubeStillEnds) {
  DF.InterfaceStripWindSpeed.OffScreen->SetSize(60, 150);
  DF.InterfaceStripWindSpeed.Connect(nullptr);
  DF.InterfaceRouting.IndexWind[0] = SourceCode(TWindSource::Pattern);
  DF.InterfaceAnalytics.StripWindFrom = 8 * kHour;
  DF.InterfaceAnalytics.StripWindTo = 16 * kHour;
  Package.RunAndDrawGraphWind(DF, CoachBoats);
  EXPECT_EQ(Xs(DF.InterfaceStripWindSpeed.PointsY1), (std::vector<float>{8 * 3600, 16 * 3600}));
  // A GRIB cube of one field has no field interval: its one field is its one point.
  DF.InterfaceRouting.IndexWind[0] = SourceCode(TWindSource::GRIB);
  DF.InterfaceRouting.GRIBWindDataCube[0] = Cube(10 * kHour, kHour, {Knots(8, 90)});
  Package.RunAndDrawGraphWind(DF, CoachBoats);
  EXPECT_EQ(Xs(DF.InterfaceStripWindSpeed.PointsY1), (std::vector<float>{10 * 3600}));
}

TEST_F(StripChartsTest, TidalModelEveryFiveMinutesWithTheCubesTimeShift) {
  // Without tide tables the model cube is not laid out again: it keeps the fields given here.
  DF.InterfaceMap.MapFileName = "/charts/Bay.map";
  DF.InterfaceRouting.IndexCurrent[0] = SourceCode(TCurrentSource::TidalModel);
  auto cube = Cube(10 * kHour, kHour, {Knots(1, 90), Knots(3, 90)});
  cube->SetTimeShift(30);  // the model runs 30 minutes late: 10:30 takes the 10:00 field
  DF.InterfaceRouting.ModelCurrentDataCube[0] = std::move(cube);
  DF.InterfaceAnalytics.StripCurrentsFrom = 10 * kHour + 1800;
  DF.InterfaceAnalytics.StripCurrentsTo = 11 * kHour + 1800;
  DF.InterfaceTime.DateTimeLOC = Local(11 * kHour);
  DF.InterfaceTime.DateTimeGMT = GMT(11 * kHour);
  Package.RunAndDrawGraphCurrents(DF, Tides);
  const TInterfaceGraph& speed = DF.InterfaceStripCurrentsSpeed;
  EXPECT_EQ(DF.InterfaceAnalytics.StripHeaderCurrents, "Model of Bay");
  ASSERT_EQ(speed.PointsY1.size(), 13u);
  EXPECT_NEAR(speed.PointsY1.front().Y, 1, 1e-3);
  EXPECT_NEAR(speed.PointsY1[6].Y, 2, 1e-3);
  EXPECT_NEAR(speed.PointsY1.back().Y, 3, 1e-3);
  EXPECT_EQ(speed.ValueY1, "2.0 kts");
  EXPECT_EQ(DF.InterfaceStripCurrentsDir.ValueY1, "90 deg");
  SavePng("currents-model", speed, DF.InterfaceStripCurrentsDir);
}

// Past the times a tidal model has (here its fields', moved by its time shift) the strip has a
// gap: it drew a slack of 0 kts there, a current no tide table gave.
TEST_F(StripChartsTest, TidalModelHasNoPointsPastItsTimes) {
  DF.InterfaceMap.MapFileName = "/charts/Bay.map";
  DF.InterfaceRouting.IndexCurrent[0] = SourceCode(TCurrentSource::TidalModel);
  auto cube = Cube(10 * kHour, kHour, {Knots(1, 90), Knots(3, 90)});
  cube->SetTimeShift(30);
  DF.InterfaceRouting.ModelCurrentDataCube[0] = std::move(cube);
  DF.InterfaceAnalytics.StripCurrentsFrom = 10 * kHour;
  DF.InterfaceAnalytics.StripCurrentsTo = 12 * kHour;
  Package.RunAndDrawGraphCurrents(DF, Tides);
  const std::vector<float> xs = Xs(DF.InterfaceStripCurrentsSpeed.PointsY1);
  ASSERT_EQ(xs.size(), 13u);  // every five minutes from 10:30 to 11:30, counted by hand
  EXPECT_EQ(xs.front(), 10 * 3600 + 1800);
  EXPECT_EQ(xs.back(), 11 * 3600 + 1800);
}

TEST_F(StripChartsTest, SyntheticCurrentsEveryMinuteInTheSpeedUnit) {
  DF.InterfaceRouting.IndexCurrent[0] = SourceCode(TCurrentSource::Synthetic);
  DF.InterfaceRouting.SynthCurrentFileName[0] = "/data/Bay.syn";
  DF.InterfaceRouting.SynthCurrentDataCube[0] = Cube(10 * kHour, 600, {Knots(1, 90), Knots(2, 90)});
  DF.InterfaceSystem.IndexUnit = 1;  // metres per minute
  DF.InterfaceAnalytics.StripCurrentsFrom = 10 * kHour;
  DF.InterfaceAnalytics.StripCurrentsTo = 10 * kHour + 600;
  Package.RunAndDrawGraphCurrents(DF, Tides);
  const TInterfaceGraph& speed = DF.InterfaceStripCurrentsSpeed;
  EXPECT_EQ(DF.InterfaceAnalytics.StripHeaderCurrents, "Synthetic currents \"Bay\"");
  ASSERT_EQ(speed.PointsY1.size(), 11u);
  EXPECT_NEAR(speed.PointsY1.front().Y, MetersPerSeaMile / 60, 1e-2);
  EXPECT_NEAR(speed.PointsY1.back().Y, 2 * MetersPerSeaMile / 60, 1e-2);
  EXPECT_EQ(speed.UnitAxisY1, "m/min");
  EXPECT_EQ(DF.InterfaceStripCurrentsDir.UnitAxisY1, "deg to");
  EXPECT_EQ(speed.LineY1, 0);
}

// A synthetic current holds its first field before its times and its last after them, within
// its square only: away from the square the strip has a gap, not a slack of 0 kts at 90 deg.
TEST_F(StripChartsTest, ASyntheticCurrentHoldsItsEndsAndHasNoPointsAwayFromItsSquare) {
  DF.InterfaceRouting.IndexCurrent[0] = SourceCode(TCurrentSource::Synthetic);
  auto cube = Cube(10 * kHour, 600, {Knots(1, 90), Knots(2, 90)});
  cube->SetExtendTime(true);
  DF.InterfaceRouting.SynthCurrentDataCube[0] = std::move(cube);
  DF.InterfaceAnalytics.StripCurrentsFrom = 9 * kHour;
  DF.InterfaceAnalytics.StripCurrentsTo = 11 * kHour;
  Package.RunAndDrawGraphCurrents(DF, Tides);
  const std::vector<TPointF>& held = DF.InterfaceStripCurrentsSpeed.PointsY1;
  ASSERT_EQ(held.size(), 121u);  // every minute of the two hours, both ends included
  EXPECT_NEAR(held.front().Y, 1.0, 1e-3);
  EXPECT_NEAR(held.back().Y, 2.0, 1e-3);
  DF.InterfaceAnalytics.StripPositionMouse = TMinutes{700, 3100};
  Package.RunAndDrawGraphCurrents(DF, Tides);
  EXPECT_TRUE(DF.InterfaceStripCurrentsSpeed.PointsY1.empty());
  EXPECT_TRUE(DF.InterfaceStripCurrentsDir.PointsY1.empty());
}

/// A measured current record this many metres north of the strip position.
TCVektor Record(float metresNorth, TDateTime gmt, float timeToHW, float speed) {
  TCVektor record;
  record.DateTime = gmt;
  record.TimeToHW = timeToHW;
  record.Position = TMinutes{kPosition.Lon, kPosition.Lat + metresNorth / MetersPerSeaMile};
  record.Cartesian = TMathTools::PolarToCartesian(Knots(speed, 45));
  return record;
}

TEST_F(StripChartsTest, MeasuredCurrentsByFetchRadiusAndTimeOfDay) {
  DF.InterfaceRouting.IndexCurrent[0] = SourceCode(TCurrentSource::CoachBoats);
  DF.InterfaceAnalytics.StripCurrentsFetchIndex = 1;  // 100 m
  DF.InterfaceAnalytics.StripCurrentsFrom = 10 * kHour;
  DF.InterfaceAnalytics.StripCurrentsTo = 12 * kHour;
  DF.InterfaceCoachBoat.ListCurrentBaseField = {
      Record(99.9f, GMT(11 * kHour), 0, 1.5f), Record(100.5f, GMT(11 * kHour), 0, 2),
      Record(10, GMT(13 * kHour), 0, 3), Record(-50, GMT(10 * kHour + 60), 0, 1)};
  Package.RunAndDrawGraphCurrents(DF, Tides);
  const TInterfaceGraph& speed = DF.InterfaceStripCurrentsSpeed;
  EXPECT_EQ(DF.InterfaceAnalytics.StripHeaderCurrents, "Measured currents all data");
  EXPECT_EQ(Xs(speed.PointsY1), (std::vector<float>{11 * 3600, 10 * 3600 + 60}));
  EXPECT_EQ(speed.MarkY1, 1);
  EXPECT_EQ(speed.LineY1, -1);
  EXPECT_EQ(speed.ValueY1, "");
  SavePng("currents-measured", speed, DF.InterfaceStripCurrentsDir);
}

TEST_F(StripChartsTest, MeasuredCurrentsByTideTimeRunOverFifteenTidalHours) {
  DF.InterfaceRouting.IndexCurrent[0] = SourceCode(TCurrentSource::CoachBoats);
  DF.InterfaceCoachBoat.DisplayCurrentHWTime = true;
  DF.InterfaceAnalytics.StripCurrentsFetchIndex = 0;  // 50 m
  DF.InterfaceCoachBoat.ListCurrentHWField = {Record(20, 0, 90, 1), Record(60, 0, 120, 2),
                                              Record(-30, 0, 600, 0.5f)};
  Package.RunAndDrawGraphCurrents(DF, Tides);
  const TInterfaceGraph& speed = DF.InterfaceStripCurrentsSpeed;
  EXPECT_EQ(DF.InterfaceAnalytics.StripHeaderCurrents,
            "All currents measurements related to highwater");
  EXPECT_EQ(Xs(speed.PointsY1), (std::vector<float>{1.5f, 10}));
  EXPECT_EQ(speed.TicLeftX, 0u);
  EXPECT_EQ(speed.TicRightX, 15u);
  EXPECT_EQ(speed.TicKommaX, 1);
  EXPECT_TRUE(speed.DrawHW);
  EXPECT_EQ(speed.UnitAxisX, 0);
}

TEST_F(StripChartsTest, MeasuredCurrentsWithoutAKnownHighWaterAreNoTidalPoints) {
  DF.InterfaceRouting.IndexCurrent[0] = SourceCode(TCurrentSource::CoachBoats);
  DF.InterfaceCoachBoat.DisplayCurrentHWTime = true;
  DF.InterfaceAnalytics.StripCurrentsFetchIndex = 0;  // 50 m
  DF.InterfaceCoachBoat.ListCurrentHWField = {Record(20, 0, 90, 1), Record(10, 0, NoValue, 6)};
  Package.RunAndDrawGraphCurrents(DF, Tides);
  const TInterfaceGraph& speed = DF.InterfaceStripCurrentsSpeed;
  EXPECT_EQ(Xs(speed.PointsY1), (std::vector<float>{1.5f}));
  EXPECT_EQ(Xs(DF.InterfaceStripCurrentsDir.PointsY1), (std::vector<float>{1.5f}));
  // The speed axis is the measured 1 kt's: 0 to 2, not 0 to 7.
  EXPECT_EQ(speed.TicBottomY1, 0);
  EXPECT_EQ(speed.TicCntAxisY1, 3);
}

TEST_F(StripChartsTest, NoCurrentSourceGivesTheDefaultAxes) {
  Package.RunAndDrawGraphCurrents(DF, Tides);
  const TInterfaceGraph& speed = DF.InterfaceStripCurrentsSpeed;
  EXPECT_EQ(DF.InterfaceAnalytics.StripHeaderCurrents, "No currents source selected");
  EXPECT_TRUE(speed.PointsY1.empty());
  EXPECT_EQ(speed.TicCntAxisY1, 4);
  EXPECT_EQ(DF.InterfaceStripCurrentsDir.TicCntAxisY1, 7);
  EXPECT_EQ(DF.InterfaceStripCurrentsDir.TicStepY1, 60);
}

TEST_F(StripChartsTest, BoatsFromATrackAndARoutingResult) {
  TTrack track;
  for (uint32_t t = 10 * kHour; t <= 11 * kHour; t += 10) {
    TTrackPoint point;
    point.Time = t / 86400.0;
    point.SOW = 6 + static_cast<float>(t - 10 * kHour) / 1800;
    point.TWA = -40;
    track.ListPoints.push_back(point);
  }
  DF.InterfaceTracks.FilterListTrack = {track};
  DF.InterfaceTracks.JumboLft.Selected = 5;  // track 0
  DF.InterfaceTracks.JumboLft.IsApplied = true;
  DF.InterfaceTracks.JumboLft.SOW = 7.25f;
  DF.InterfaceTracks.JumboLft.TWA = -40;
  // The right panel: boat 1, routed from 10:30 with 1 hour to the finish.
  DF.InterfaceTracks.JumboRgt.Selected = 1;
  DF.InterfaceRouting.RunRouting[0] = true;
  DF.InterfaceRouting.ListBoatRoutingLeg.AddRoutingLegs(0, 1);
  TRoutingLeg* leg = DF.InterfaceRouting.ListBoatRoutingLeg.GetRoutingLeg(0, 0);
  ASSERT_NE(leg, nullptr);
  leg->StartTimeGMT = GMT(10 * kHour + 1800);
  leg->TimeBestCourse = 1;
  for (float hours : {0.0f, 0.5f, 1.0f}) {
    TCoursePoint point;
    point.SailingTime = hours;
    point.SOW = 5 + hours;
    point.TWA = 150;
    leg->BestCourse.push_back(point);
  }
  DF.InterfaceAnalytics.StripJumbosFrom = 9 * kHour;
  DF.InterfaceAnalytics.StripJumbosTo = 12 * kHour;
  Package.RunAndDrawGraphJumbos(DF);
  const TInterfaceGraph& left = DF.InterfaceStripJumbosLft;
  const TInterfaceGraph& right = DF.InterfaceStripJumbosRgt;
  EXPECT_EQ(DF.InterfaceAnalytics.StripHeaderJumbos, "Jumbo boat data");
  // Every 20 s (3 hours over 540 pixels), only within the track's hour.
  ASSERT_FALSE(left.PointsY1.empty());
  EXPECT_GE(left.PointsY1.front().X, 10 * 3600);
  EXPECT_LE(left.PointsY1.back().X, 11 * 3600);
  EXPECT_EQ(left.PointsY1.size(), 3600u / 20 + 1);
  EXPECT_FLOAT_EQ(left.PointsY2.front().Y, -40);
  EXPECT_EQ(left.UnitAxisY1, "SOW/kts");
  EXPECT_EQ(left.ValueY1, "7.3 kts");
  EXPECT_EQ(right.ValueY1, "");
  // The routed course covers the hour before the leg start and the hour after (the distance
  // to the start is taken without its sign).
  ASSERT_FALSE(right.PointsY1.empty());
  EXPECT_GE(right.PointsY1.front().X, 9 * 3600 + 1800);
  EXPECT_LE(right.PointsY1.back().X, 11 * 3600 + 1800);
  EXPECT_FLOAT_EQ(right.PointsY2.front().Y, 150);
  EXPECT_EQ(right.TicBottomY2, 140);
  SavePng("jumbos", left, right);
}

// Whether column x of the graph holds a pixel of its blue series line between the axes.
bool HasSeriesPixel(const TInterfaceGraph& graph, int32_t x) {
  for (int32_t y = 25; y < 150 - 20; ++y) {
    const TAlphaColor pixel = graph.OffScreen->GetPixel(x, y);
    const uint32_t red = (pixel >> 16) & 0xFF, blue = pixel & 0xFF;
    if (blue > 0x80 && red < 0x80) return true;
  }
  return false;
}

// Two coach boats that measured apart, 10:00 to 10:30 and 11:00 to 11:30: between them nobody
// measured, and the strip has no point there and no value at a shown time there (it drew a calm
// of 0 kts and said "0.0 kts"); its line does not bridge the gap.
TEST_F(StripChartsTest, CoachBoatWindHasAGapWhereNoBoatMeasured) {
  TListCoachBoat& boats = DF.InterfaceCoachBoat.ListCoachBoat;
  TPackageCoachBoat::LoadListCoachBoat(boats, {"11111111111", "22222222222"}, {"A", "B"});
  for (int32_t boat = 0; boat < 2; ++boat) {
    const uint32_t from = (10 + boat) * kHour;
    for (uint32_t t = from; t <= from + 1800; t += 600) {
      TMeasuredWind wind;
      wind.Owner = boats[boat].OwnerKey;
      wind.DateTime = Local(t);
      wind.Position = kPosition;
      wind.Speed = 10;
      wind.Dir = 90;
      boats[boat].ListMeasuredWind.push_back(wind);
    }
  }
  CoachBoats.GetCoachBoatsTimeRangeWind(DF);
  DF.InterfaceRouting.IndexWind[0] = SourceCode(TWindSource::CoachBoats);
  DF.InterfaceAnalytics.StripWindFrom = 9 * kHour;
  DF.InterfaceAnalytics.StripWindTo = 12 * kHour;
  DF.InterfaceTime.DateTimeLOC = Local(10 * kHour + 2700);
  Package.RunAndDrawGraphWind(DF, CoachBoats);
  const TInterfaceGraph& speed = DF.InterfaceStripWindSpeed;
  // The narrowed 90 minutes over 540 pixels, every 10 s, but for the half hour between.
  EXPECT_EQ(speed.PointsY1.size(), 5400u / 10 + 1 - (1800u / 10 - 1));
  for (const TPointF& p : speed.PointsY1) {
    EXPECT_FALSE(p.X > 10 * kHour + 1800 && p.X < 11 * kHour) << p.X;
    EXPECT_NEAR(p.Y, 10, 1e-3);
  }
  EXPECT_EQ(speed.ValueY1, "");
  EXPECT_EQ(DF.InterfaceStripWindDir.ValueY1, "");
  // The axis keeps the strip's 09:00 to 12:00 over 540 pixels from x 30; the line at 10 kts
  // falls between two rows of pixels, which share its blue.
  const auto drawnAt = [&speed](uint32_t t) {
    const auto x = static_cast<int32_t>(30 + (t - 9 * kHour) / 20);
    for (int32_t y = 25; y < 130; ++y) {
      const TAlphaColor pixel = speed.OffScreen->GetPixel(x, y);
      if ((pixel & 0xFF) > ((pixel >> 16) & 0xFF) + 0x40) return true;
    }
    return false;
  };
  EXPECT_TRUE(drawnAt(10 * kHour + 900));
  EXPECT_FALSE(drawnAt(10 * kHour + 2280));  // 10:38, off the time line
  EXPECT_TRUE(drawnAt(11 * kHour + 900));
}

// A track sample that does not hold a value (99999, not available, as a GPX track has no wind
// angle) gives no point: the line leaves a gap where the value is missing, the axis is not
// stretched to 99999, and the time line has no label for it.
TEST_F(StripChartsTest, BoatValuesThatAreNotAvailableLeaveAGap) {
  constexpr uint32_t kGapFrom = 10 * kHour + 1200, kGapTo = 10 * kHour + 2400;  // 10:20, 10:40
  TTrack track;
  for (uint32_t t = 10 * kHour; t <= 11 * kHour; t += 10) {
    TTrackPoint point;
    point.Time = t / 86400.0;
    point.SOW = t >= kGapFrom && t < kGapTo ? NoValue : 6.0f;
    point.TWA = NoValue;
    track.ListPoints.push_back(point);
  }
  DF.InterfaceTracks.FilterListTrack = {track};
  DF.InterfaceTracks.JumboLft.Selected = 5;  // track 0
  DF.InterfaceTracks.JumboLft.IsApplied = true;
  DF.InterfaceTracks.JumboLft.SOW = NoValue;
  DF.InterfaceTracks.JumboLft.TWA = NoValue;
  DF.InterfaceAnalytics.StripJumbosFrom = 9 * kHour;
  DF.InterfaceAnalytics.StripJumbosTo = 12 * kHour;
  Package.RunAndDrawGraphJumbos(DF);
  const TInterfaceGraph& left = DF.InterfaceStripJumbosLft;
  // Every 20 s within the track's hour, but the 60 after 10:20 up to 10:40 (a strip sample
  // on a track sample's time takes the track sample before it).
  EXPECT_EQ(left.PointsY1.size(), 3600u / 20 + 1 - 60);
  for (const TPointF& p : left.PointsY1) {
    EXPECT_FALSE(p.X > kGapFrom && p.X <= kGapTo) << p.X;
    EXPECT_FLOAT_EQ(p.Y, 6.0f);
  }
  EXPECT_TRUE(left.PointsY2.empty());
  EXPECT_LT(left.TicBottomY1 + left.TicStepY1 * (left.TicCntAxisY1 - 1), 100.0f);
  EXPECT_EQ(left.ValueY1, "");
  EXPECT_EQ(left.ValueY2, "");
  // Drawn over 540 pixels from 09:00 at x 30: the line runs at 10:10 and 10:50, not at 10:30.
  const auto column = [](uint32_t t) { return static_cast<int32_t>(30 + (t - 9 * kHour) / 20); };
  EXPECT_TRUE(HasSeriesPixel(left, column(10 * kHour + 600)));
  EXPECT_FALSE(HasSeriesPixel(left, column(10 * kHour + 1800)));
  EXPECT_TRUE(HasSeriesPixel(left, column(10 * kHour + 3000)));
  SavePng("jumbos-gap", left, DF.InterfaceStripJumbosRgt);
}

// Each strip is sampled about once per pixel of its own graph as it is laid out now: the
// wind strip's graph may never have been drawn (the boat strip shown first or alone), and a
// strip's bitmap keeps the size of its last drawing until the next one (a resize).
TEST_F(StripChartsTest, TheBoatStripIsSampledAtItsOwnWidth) {
  struct TCase {
    const char* Name;
    float WindWidth;  // the wind-speed image; 0: not laid out
    int32_t WindBitmap;  // the wind-speed bitmap as last drawn; 0: never drawn
    float BoatWidth;  // the boat strip's image now
    int32_t BoatBitmap;  // the boat strip's bitmap as last drawn
    uint32_t StepS;  // 3 hours over the boat image's time axis (its width - 60)
  };
  const TCase cases[] = {
      {"shown first, the wind strip never drawn", 0, 0, 600, 0, 10800 / 540},
      {"the wind strip drawn before at another width", 900, 900, 600, 0, 10800 / 540},
      {"resized to half", 600, 600, 300, 600, 10800 / 240},
      {"wider than the wind strip", 600, 600, 960, 600, 10800 / 900},
  };
  // One track sample every 10 s from 10:00 to 11:00: 6 kts, then 4 kts from 10:30:10, a time
  // that no strip sample below falls on (either track sample around it would do there).
  constexpr uint32_t kSlower = 10 * kHour + 1810;
  TTrack track;
  for (uint32_t t = 10 * kHour; t <= 11 * kHour; t += 10) {
    TTrackPoint point;
    point.Time = t / 86400.0;
    point.SOW = t < kSlower ? 6.0f : 4.0f;
    point.TWA = -40;
    track.ListPoints.push_back(point);
  }
  DF.InterfaceTracks.FilterListTrack = {track};
  DF.InterfaceTracks.JumboLft.Selected = 5;  // track 0
  DF.InterfaceAnalytics.StripJumbosFrom = 9 * kHour;
  DF.InterfaceAnalytics.StripJumbosTo = 12 * kHour;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Images[0]->SetSize(c.WindWidth, 150);
    DF.InterfaceStripWindSpeed.OffScreen->SetSize(c.WindBitmap, 150);
    Images[4]->SetSize(c.BoatWidth, 150);
    DF.InterfaceStripJumbosLft.OffScreen->SetSize(c.BoatBitmap, 150);
    Package.RunAndDrawGraphJumbos(DF);
    // The samples from 09:00 every step that fall within the track's hour, each with the value
    // of the track samples around it.
    TPolygon expected;
    for (uint32_t t = 9 * kHour; t <= 12 * kHour; t += c.StepS) {
      if (t >= 10 * kHour && t <= 11 * kHour)
        expected.push_back(TPointF{static_cast<float>(t), t < kSlower ? 6.0f : 4.0f});
    }
    const TPolygon& points = DF.InterfaceStripJumbosLft.PointsY1;
    ASSERT_EQ(points.size(), expected.size());
    for (size_t i = 0; i < points.size(); ++i) {
      EXPECT_FLOAT_EQ(points[i].X, expected[i].X) << i;
      EXPECT_FLOAT_EQ(points[i].Y, expected[i].Y) << i;
    }
  }
}

TEST_F(StripChartsTest, ExtraPanelsShowDefaultAxesAndTheTimeLineOnly) {
  Package.RunAndDrawGraphXJumbos(DF);
  const TInterfaceGraph& left = DF.InterfaceStripXJumbosLft;
  EXPECT_EQ(DF.InterfaceAnalytics.StripHeaderXJumbos, "X-Jumbo boat data");
  EXPECT_TRUE(left.PointsY1.empty());
  EXPECT_EQ(left.Title, "");
  EXPECT_EQ(left.TicBottomY1, 0);
  EXPECT_EQ(left.TicCntAxisY1, 7);
  EXPECT_EQ(left.TicStepY1, 1);
  EXPECT_EQ(left.TicCntAxisY2, 5);
  EXPECT_EQ(left.TicStepY2, 10);
  EXPECT_TRUE(left.DrawLineX);
  SavePng("xjumbos", left, DF.InterfaceStripXJumbosRgt);
}

TEST_F(StripChartsTest, LockedUIRecomputesNothing) {
  DF.InterfaceRouting.IndexWind[0] = SourceCode(TWindSource::TrueWind);
  Rig.ToolFactory.FormTools->LockUI();
  Package.RunAndDrawGraphAllJumbos(DF, CoachBoats, Tides);
  Package.DrawGraphLineX(DF, CoachBoats, Tides);
  EXPECT_EQ(DF.InterfaceAnalytics.StripHeaderWind, "");
  EXPECT_TRUE(DF.InterfaceStripWindSpeed.PointsY1.empty());
  EXPECT_EQ(Images[0]->RepaintCount(), 0);
}

// The player only moves the strips' time lines, but the points and headers are those of the day
// they were gathered on: a tick past midnight gathers them for the new day, as a typed time does,
// and a tick within the day gathers nothing (the cube changed after the gathering would show).
TEST_F(StripChartsTest, ATimeLineMovedPastMidnightGathersTheNewDay) {
  DF.InterfaceRouting.IndexWind[0] = SourceCode(TWindSource::GRIB);
  DF.InterfaceRouting.IndexCurrent[0] = SourceCode(TCurrentSource::CoachBoats);
  DF.InterfaceCoachBoat.DisplayCurrentDay = true;
  DF.InterfaceAnalytics.StripWindFrom = 0;
  DF.InterfaceAnalytics.StripWindTo = 86340;
  struct TCase {
    const char* Name;
    TDateTime Shown;
    std::vector<float> Hours;
    std::string CurrentsHeader;
  };
  const TDateTime nextDay = kDay + 1;
  const std::vector<TCase> cases = {
      {"a tick within the day", Local(86370), {22, 23}, "Currents measured  at 15.01.2026"},
      {"a tick past midnight", nextDay + 30 / 86400.0, {1}, "Currents measured  at 16.01.2026"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    DF.InterfaceTime.DateTimeLOC = Local(86340);
    DF.InterfaceRouting.GRIBWindDataCube[0] =
        CubeAt({Local(22 * kHour), Local(23 * kHour)}, {Knots(10, 200), Knots(11, 200)});
    Package.RunAndDrawGraphAllJumbos(DF, CoachBoats, Tides);
    DF.InterfaceRouting.GRIBWindDataCube[0] =
        CubeAt({Local(22 * kHour + 1800), nextDay + 1.0 / 24}, {Knots(12, 200), Knots(13, 200)});
    DF.InterfaceTime.DateTimeLOC = c.Shown;
    Package.DrawGraphLineX(DF, CoachBoats, Tides);
    std::vector<float> hours;
    for (float x : Xs(DF.InterfaceStripWindSpeed.PointsY1)) hours.push_back(x / kHour);
    EXPECT_EQ(hours, c.Hours);
    EXPECT_EQ(DF.InterfaceAnalytics.StripHeaderCurrents, c.CurrentsHeader);
    EXPECT_EQ(DF.InterfaceStripWindSpeed.LineX,
              Rig.ToolFactory.StringTools->ParseTimeAsSec(c.Shown));
  }
}

// A GRIB current of one field gives the strip one value, which no line can show: its square
// stands at the field's time in both graphs, as the one field of a GRIB wind's does.
TEST_F(StripChartsTest, AGRIBCurrentOfOneFieldIsMarked) {
  DF.InterfaceRouting.IndexCurrent[0] = SourceCode(TCurrentSource::GRIB);
  DF.InterfaceRouting.GRIBCurrentFileName[0] = "last.grb";
  DF.InterfaceRouting.GRIBCurrentDataCube[0] = Cube(20 * kHour, 0, {Knots(13.5, 82)});
  DF.InterfaceAnalytics.StripCurrentsFrom = 11 * kHour;
  DF.InterfaceAnalytics.StripCurrentsTo = 23 * kHour;
  DF.InterfaceTime.DateTimeLOC = Local(20 * kHour);
  DF.InterfaceTime.DateTimeGMT = GMT(20 * kHour);
  Package.RunAndDrawGraphCurrents(DF, Tides);
  const TInterfaceGraph& speed = DF.InterfaceStripCurrentsSpeed;
  const TInterfaceGraph& dir = DF.InterfaceStripCurrentsDir;
  ASSERT_EQ(Xs(speed.PointsY1), (std::vector<float>{20 * 3600}));
  for (const TInterfaceGraph* graph : {&speed, &dir}) {
    int32_t marked = 0;
    for (int32_t y = 0; y < graph->OffScreen->Height(); ++y) {
      for (int32_t x = 0; x < graph->OffScreen->Width(); ++x) {
        marked += graph->OffScreen->GetPixel(x, y) == graph->MarkColorY1 ? 1 : 0;
      }
    }
    EXPECT_GE(marked, 4) << graph->Title;
  }
  SavePng("currents-one-field", speed, dir);
}

TEST(CTPackageStripCharts, StripTimeStepsAndResetPosition) {
  EXPECT_EQ(TPackageStripCharts::ToStripTimeAsSec(0), 3600u);
  EXPECT_EQ(TPackageStripCharts::ToStripTimeAsSec(3), 60u);
  EXPECT_EQ(TPackageStripCharts::ToStripTimeAsSec(4), 0u);
  EXPECT_EQ(TPackageStripCharts::ToStripTimeAsSec(-1), 0u);
  TDataFactory df(0);
  df.InterfaceAnalytics.StripWindPositionIndex = 0;
  df.InterfaceAnalytics.StripCurrentsPositionIndex = 3;
  TPackageStripCharts::ResetPosition(df.InterfaceAnalytics);
  EXPECT_EQ(df.InterfaceAnalytics.StripWindPositionIndex, 2);
  EXPECT_EQ(df.InterfaceAnalytics.StripCurrentsPositionIndex, 3);
}

TEST(CTStripChartsJumbos, ABoatComboShowingNoneGivesAnEmptyTitle) {
  EXPECT_EQ(TStripChartsJumbos::PanelTitle("none"), "");
  EXPECT_EQ(TStripChartsJumbos::PanelTitle("Boat 2"), "Boat 2");
  EXPECT_EQ(TStripChartsJumbos::PanelTitle(""), "");
}

// A GRIB current's fields, moved by the cube's time shift, are sampled where they stand for the
// current, and nowhere else: outside them the strip has a gap and the shown time no value, never
// a slack that nobody forecast.
TEST_F(StripChartsTest, GRIBCurrentsAreDrawnOnlyWhereTheShiftedFieldsReach) {
  DF.InterfaceRouting.IndexCurrent[0] = SourceCode(TCurrentSource::GRIB);
  DF.InterfaceRouting.GRIBCurrentFileName[0] = "tide.grb";
  DF.InterfaceAnalytics.StripCurrentsFrom = 9 * kHour;
  DF.InterfaceAnalytics.StripCurrentsTo = 13 * kHour;
  struct TCase {
    int64_t ShiftMin;
    std::vector<float> Xs;
    bool ValueAtNoon;
  };
  for (const TCase& c : {TCase{0, {10 * 3600, 10 * 3600 + 1800, 11 * 3600}, false},
                         TCase{60, {11 * 3600, 11 * 3600 + 1800, 12 * 3600}, true},
                         TCase{90, {11 * 3600 + 1800, 12 * 3600, 12 * 3600 + 1800}, true},
                         TCase{-60, {9 * 3600, 9 * 3600 + 1800, 10 * 3600}, false}}) {
    SCOPED_TRACE(c.ShiftMin);
    DF.InterfaceRouting.GRIBCurrentDataCube[0] =
        Cube(10 * kHour, 1800, {Knots(1, 180), Knots(1, 180), Knots(1, 180)});
    DF.InterfaceRouting.GRIBCurrentDataCube[0]->SetTimeShift(c.ShiftMin);
    Package.RunAndDrawGraphCurrents(DF, Tides);
    const TInterfaceGraph& speed = DF.InterfaceStripCurrentsSpeed;
    EXPECT_EQ(DF.InterfaceAnalytics.StripHeaderCurrents, "GRIB file tide.grb");
    EXPECT_EQ(Xs(speed.PointsY1), c.Xs);  // stepped by the fields' 30 minutes
    for (const TPointF& point : speed.PointsY1) EXPECT_NEAR(point.Y, 1, 1e-3) << point.X;
    EXPECT_EQ(speed.ValueY1.empty(), !c.ValueAtNoon) << speed.ValueY1;  // shown at 12:00
  }
}

TEST(CTStripChartsCurrent, FetchRadii) {
  EXPECT_EQ(TStripChartsCurrent::GetFetchRadiusM(0), 50);
  EXPECT_EQ(TStripChartsCurrent::GetFetchRadiusM(7), 5000);
  EXPECT_EQ(TStripChartsCurrent::GetFetchRadiusM(8), 0);
}

}  // namespace
