// The course chart with a triangle course, two routed boats (best courses, laylines, final
// tacks, small boats) and a recorded track, drawn through the full redraw into a picture.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "core/CTConstants.h"
#include "tests/chart/CTCourseChartFixture.h"
#include "tests/chart/ChartControls.h"
#include "tests/data/CTTestDocuments.h"

namespace {

using coursetest::kCoastLon;

constexpr float kWindFromDeg = 45;  // the course axis of the default triangle

// The view pixel of a bearing's unit vector: x east, y down.
TPointF Heading(float bearingDeg) {
  const float r = bearingDeg * std::numbers::pi_v<float> / 180;
  return {std::sin(r), -std::cos(r)};
}

float Length(TPointF v) { return std::hypot(v.X, v.Y); }

class CoursePicture : public coursetest::CourseChart {
 protected:
  datatest::TTestDocuments documents;  // the tool factory's data folder tree grows there
  TToolFactory tools{nullptr, nullptr};
  chartrig::TChartControls controls{factory};

  void SetUp() override {
    CourseChart::SetUp();
    chart.DataFactory = &factory;
    chart.ToolFactory = &tools;
    // The land tile shows as coast.
    chart.ListTiles[1].CoastLine = {
        {{kCoastLon, 3002}, {kCoastLon, 3008}, {612, 3008}, {612, 3002}}};
    map.MapLoaded = true;
    // Zoomed out a little, so that the whole course and an island east of it show.
    map.MapZoom = 6;
    chart.GetDeviceProjection(factory);
    const TPointF island = On({603.75f, 3003.1f});
    TPolygon coast;
    for (int i = 0; i < 24; ++i) {
      const float t = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / 24;
      const TMinutes m =
          At(island + TPointF{60 * std::cos(t), 40 * std::sin(t) * (1 + 0.2f * std::cos(3 * t))});
      coast.push_back({m.Lon, m.Lat});
    }
    chart.ListTiles[0].CoastLine = {coast};
    const int32_t kinds[] = {27, 31, 27, 29, 31, 27, 29, 27, 13, 13, 13, 13};
    for (int32_t i = 0; i < CourseMarkCount; ++i) {
      map.MapListBuoys[i].Bullit = kinds[i];
      if (i >= 8) map.MapListBuoys[i].Name = std::to_string(i - 7);
    }
  }
  TPointF On(const TMinutes& m) const { return chart.Minutes_to_OnScreen(m); }
  TMinutes At(TPointF p) const { return chart.OnScreen_to_Minutes(p); }

  // A course point at view pixel p heading along bearingDeg.
  TCoursePoint Point(TPointF p, float bearingDeg, float attackDeg, int32_t tackSide) const {
    TCoursePoint point;
    point.Position = At(p);
    point.SailingAngle = bearingDeg * std::numbers::pi_v<float> / 180;
    point.AttackAngle = attackDeg;
    point.TackSide = tackSide;
    return point;
  }

  // Boat b's result for course leg k: a beat tacks up to the mark 45 degrees either side of the
  // wind with laylines below it, any other leg runs straight with its boats spaced evenly.
  void Route(int32_t b, int32_t k, float tackWidthPx) {
    const TCourseLeg& courseLeg = course.CourseListLegs[static_cast<size_t>(k)];
    TRoutingLeg& leg = *factory.InterfaceRouting.ListBoatRoutingLeg.GetRoutingLeg(b, k);
    leg.Valid = true;
    const TPointF s = On(courseLeg.TrackStart), f = On(courseLeg.TrackFinish);
    const float off = std::fabs(std::remainder(courseLeg.TrackAngle - kWindFromDeg, 360.0f));
    leg.TypeOfCourse = off < 50 ? 2 : (off > 130 ? 1 : 0);
    leg.FinalPoint = courseLeg.TrackFinish;
    if (leg.TypeOfCourse != 2) {
      for (int i = 0; i <= 6; ++i) {
        leg.BestCourse.push_back(Point(s + (f - s) * (i / 6.0f), courseLeg.TrackAngle, 0.6f, 1));
        if (i % 2 == 1) {
          TBoat boat;
          boat.Position = leg.BestCourse.back().Position;
          boat.SailingAngle = leg.BestCourse.back().SailingAngle;
          boat.AttackAngle = 35;
          boat.TackSide = 1;
          leg.ListBoats.push_back(boat);
        }
      }
      return;
    }
    // Tacks: alternate boards on 0 and 90 degrees, each tackWidthPx across the axis.
    const TPointF starboard = Heading(kWindFromDeg - 45), port = Heading(kWindFromDeg + 45);
    TPointF p = s;
    int32_t side = 1;
    leg.BestCourse.push_back(Point(p, kWindFromDeg - 45, 38, side));
    while (Length(f - p) > 1.5f * tackWidthPx) {
      const TPointF board = side == 1 ? starboard : port;
      const float bearing = side == 1 ? kWindFromDeg - 45 : kWindFromDeg + 45;
      TBoat boat;
      boat.Position = At(p + board * (tackWidthPx / 2));
      boat.SailingAngle = bearing * std::numbers::pi_v<float> / 180;
      boat.AttackAngle = 38;
      boat.TackSide = side;
      leg.ListBoats.push_back(boat);
      p = p + board * tackWidthPx;
      side = -side;
      leg.BestCourse.push_back(
          Point(p, side == 1 ? kWindFromDeg - 45 : kWindFromDeg + 45, 38, side));
    }
    leg.FinalTackPoint = leg.BestCourse.back().Position;
    leg.FinalTackCourse = side == 1 ? kWindFromDeg - 45 : kWindFromDeg + 45;
    leg.BestCourse.push_back(Point(f, 0, 38, side));
    // Laylines reach back from the mark along both boards.
    leg.LayLineLeft = {Point(f, 0, 0, 0), Point(f - starboard * 160, 0, 0, 0)};
    leg.LayLineRight = {Point(f, 0, 0, 0), Point(f - port * 160, 0, 0, 0)};
    leg.TimeLayLineLeft = leg.TimeLayLineRight = 0.2f;
  }
};

TEST_F(CoursePicture, TriangleWithRoutesBoatsAndATrackRendersToAPicture) {
  course.CourseType = 5;
  chart.ResetCourseData(factory);
  ASSERT_TRUE(chart.GetCourseBySettings(factory)) << factory.AMessage;
  chart.SetPreViewCourseMarks(factory);
  chart.GetCourseTracks(factory);
  ASSERT_GE(course.CourseListLegs.size(), 3u);
  // Beat, reach and reach of the six legs S-1-2-4-1-4-F are shown.
  for (size_t k = 0; k < 3; ++k) course.CourseListLegs[k].DrawLeg = true;
  TInterfaceRouting& routing = factory.InterfaceRouting;
  const auto legs = static_cast<int32_t>(course.CourseListLegs.size());
  for (const int32_t b : {0, 1}) {
    routing.RunRouting[b] = true;
    routing.RoutingInTime[b] = true;
    routing.ListBoatRoutingLeg.AddRoutingLegs(b, legs);
    for (int32_t k = 0; k < legs; ++k) Route(b, k, b == 0 ? 60.0f : 95.0f);
  }
  // A boat that tacked up the first beat on its own, drawn where it is now.
  TTrack& track = factory.InterfaceTracks.FilterListTrack.emplace_back();
  track.Select = true;
  track.IndexColor = 4;
  const TCourseLeg& beat = course.CourseListLegs[0];
  const TPointF s = On(beat.TrackStart) + TPointF{-20, 0},
                f = On(beat.TrackFinish) + TPointF{-40, 0};
  for (int i = 0; i <= 40; ++i) {
    TTrackPoint point;
    const float wobble = 35 * std::sin(static_cast<float>(i) / 3);
    point.Minutes = At(s + (f - s) * (0.8f * i / 40) + Heading(kWindFromDeg + 90) * wobble);
    track.ListPoints.push_back(point);
  }
  track.Boat.Valid = true;
  track.Boat.Position = track.ListPoints.back().Minutes;
  track.Boat.SailingAngle = std::numbers::pi_v<float> / 2;
  track.Boat.CourseType = 2;
  track.Boat.TackSide = -1;
  track.Boat.AttackAngle = 30;
  track.Boat.DrawSails = true;
  chart.SetScaleGraphics(map);

  chart.SyncAllOnDisplay(factory);
  chart.CopyBitmapToStoredScreen(nullptr);
  chart.StoredScreen->SaveToFile(std::string(GYB_BINARY_DIR) + "/chart-course-layers.png");

  TBitmap& view = *chart.StoredScreen;
  EXPECT_EQ(view.GetPixel(5, 5), ColorWater);
  // A third of the way down the second reach, between two small boats, the best course is red.
  const TCourseLeg& reach = course.CourseListLegs[2];
  const TPointF mid =
      On(reach.TrackStart) + (On(reach.TrackFinish) - On(reach.TrackStart)) * (1 / 3.0f);
  const TAlphaColor pixel =
      view.GetPixel(static_cast<int>(std::lround(mid.X)), static_cast<int>(std::lround(mid.Y)));
  // Smoothing leaves a few steps of colour at a line's middle.
  EXPECT_GE(pixel >> 16 & 0xFF, 0xF0u) << std::hex << pixel;
  EXPECT_LE(pixel >> 8 & 0xFF, 0x10u) << std::hex << pixel;
  EXPECT_LE(pixel & 0xFF, 0x10u) << std::hex << pixel;
}

}  // namespace
