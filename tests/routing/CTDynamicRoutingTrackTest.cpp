// The bowline twin: a steady beat and run sail the whole look-ahead on one course, a cross
// current sets the twin as an independent sum of velocities says, and a boat on no course, on
// no tack or without way leaves the panel as the bowline gain needs it.
#include "routing/CTDynamicRoutingTrack.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/CTConstants.h"
#include "data/CTInterfaceTracks.h"
#include "data/CTJumbo.h"
#include "tests/routing/CTRoutingTestRig.h"

using namespace routingtest;

namespace {

const TMinutes kStart{600.0f, 3000.0f};

struct TTrackRig : TRig {
  TDynamicRoutingTrack Engine{&Tools, &Polars, &CoachBoat, &Data};
  TInterfaceTracks& Tracks = Data.InterfaceTracks;
  TTrack Track;
  TJumbo Jumbo;

  TTrackRig() {
    SetWind(10.0, 0.0);
    Routing.TrackTimeGMT = At(11, 0);
    Tracks.FilterTracksBowLineIndex = 0;
    Track.Select = true;
    Track.Boat.Valid = true;
    Track.Boat.Position = kStart;
    Track.Boat.CourseType = LegCode(TLegKind::Beat);
    Track.Boat.TackSide = TackPort;
    // What an earlier twin left on the panel.
    Jumbo.Bowline = {TMinutes{1.0f, 1.0f}};
    Jumbo.BowlinePinEnd = TBogen{0.1L, 0.2L};
    Jumbo.BowlineWind = 2.5f;
  }
  bool Sail() { return Engine.GetDynamicGrid(Track, Jumbo, Tracks, nullptr, Routing); }
};

// Flat-earth position after a velocity (knots towards degrees) held for seconds: a minute of
// latitude is a sea mile, a minute of longitude shrinks with the cosine of the latitude.
TMinutes Sailed(const TMinutes& from, const TCartesian& velocity, double seconds) {
  const double hours = seconds / 3600.0;
  const double cosLat = std::cos(from.Lat / 60.0 * kRad);
  return TMinutes{static_cast<float>(from.Lon + velocity.X * hours / cosLat),
                  static_cast<float>(from.Lat + velocity.Y * hours)};
}

double CourseDeg(const TMinutes& a, const TMinutes& b) {
  return std::fmod(TMathTools::AngleOfMinutesAsDeg(a, b) + 360.0, 360.0);
}

void ExpectNear(const TMinutes& actual, const TMinutes& expected) {
  EXPECT_NEAR(actual.Lon, expected.Lon, 5e-4);
  EXPECT_NEAR(actual.Lat, expected.Lat, 5e-4);
}

}  // namespace

// The tracks package measures the real boat at the look-ahead, so the twin's pin end lies there:
// the start and one position per second sailed.
TEST(CTDynamicRoutingTrack, SteadyBeatSailsTheWholeLookAheadOnOneCourse) {
  struct TCase {
    int32_t TackSide;
    double CourseDeg;
  };
  for (const TCase c : {TCase{TackPort, 318.0}, TCase{TackStarboard, 42.0}}) {
    SCOPED_TRACE(c.TackSide);
    TTrackRig r;
    r.Track.Boat.TackSide = c.TackSide;
    ASSERT_TRUE(r.Sail());
    const TListMinutes& line = r.Jumbo.Bowline;
    ASSERT_EQ(line.size(), 31u);
    EXPECT_EQ(line.front(), kStart);
    // Position i lies i seconds along the course (within the half metre of a float minute).
    const float speed =
        TPackagePolars::GetBeatSpeed(TPolar{10.0, 0.0}, r.Routing.ListPolarsORC.Items(0));
    for (size_t i = 1; i < line.size(); ++i)
      ExpectNear(line[i], Sailed(kStart, Vec(speed, c.CourseDeg), static_cast<double>(i)));
    EXPECT_NEAR(CourseDeg(line.front(), line.back()), c.CourseDeg, 0.05);
    const TMinutes pinEnd = TMathTools::BogenToMinutes(r.Jumbo.BowlinePinEnd);
    EXPECT_NEAR(pinEnd.Lon, line.back().Lon, 1e-4);
    EXPECT_NEAR(pinEnd.Lat, line.back().Lat, 1e-4);
    EXPECT_NEAR(r.Jumbo.BowlineWind, 0.0, 1e-6);
  }
}

TEST(CTDynamicRoutingTrack, EveryLookAheadOfTheTableIsSailedToItsEnd) {
  for (int32_t index = 0; index < 4; ++index) {
    SCOPED_TRACE(index);
    TTrackRig r;
    r.Tracks.FilterTracksBowLineIndex = index;
    r.Track.Boat.CourseType = LegCode(TLegKind::Run);
    ASSERT_TRUE(r.Sail());
    const int64_t seconds = TrackCurrentSeconds[static_cast<size_t>(index)];
    ASSERT_EQ(r.Jumbo.Bowline.size(), static_cast<size_t>(seconds + 1));
    // A run on port tack at the gybe angle: 150 degrees to the left of the wind.
    const float speed =
        TPackagePolars::GetRunSpeed(TPolar{10.0, 0.0}, r.Routing.ListPolarsORC.Items(0));
    ExpectNear(r.Jumbo.Bowline.back(),
               Sailed(kStart, Vec(speed, 210.0), static_cast<double>(seconds)));
  }
}

// The polar is read against the wind over the water, and the current carries the twin; the
// panel's wind is the true wind, not the wind over the water.
TEST(CTDynamicRoutingTrack, CrossCurrentSetsTheTwinByTheSumOfVelocities) {
  TTrackRig r;
  r.SetWind(10.0, 30.0);
  r.Routing.IndexCurrent[0] = 5;
  MakeUniformCube(*r.Routing.SynthCurrentDataCube[0], TPolar{1.5, 90.0 * kRad});
  ASSERT_TRUE(r.Sail());
  const TCartesian current = Vec(1.5, 90.0);
  const TPolar onWater = TRoutingMath::GetWindOnWater(Vec(10.0, 30.0), current);
  const TPolars& polars = r.Routing.ListPolarsORC.Items(0);
  const double heading = onWater.Winkel / kRad - TPackagePolars::GetBeatAngle(onWater, polars);
  const TCartesian boat = Vec(TPackagePolars::GetBeatSpeed(onWater, polars), heading);
  const TCartesian overGround{boat.X + current.X, boat.Y + current.Y};
  ASSERT_EQ(r.Jumbo.Bowline.size(), 31u);
  ExpectNear(r.Jumbo.Bowline.back(), Sailed(kStart, overGround, 30.0));
  EXPECT_NEAR(r.Jumbo.BowlineWind, 30.0 * kRad, 1e-5);
}

TEST(CTDynamicRoutingTrack, BoatOnNoTackStaysWhereItIs) {
  TTrackRig r;
  r.Track.Boat.TackSide = 0;
  ASSERT_TRUE(r.Sail());
  ASSERT_EQ(r.Jumbo.Bowline, TListMinutes{kStart});
  const TMinutes pinEnd = TMathTools::BogenToMinutes(r.Jumbo.BowlinePinEnd);
  EXPECT_NEAR(pinEnd.Lon, kStart.Lon, 1e-4);
  EXPECT_NEAR(pinEnd.Lat, kStart.Lat, 1e-4);
  EXPECT_NEAR(r.Jumbo.BowlineWind, 0.0, 1e-6);
}

// A boat on no course and a polar without way give no twin: the path is empty and the pin end
// and wind stay as they were, so nothing of an aborted path reaches the gain.
TEST(CTDynamicRoutingTrack, NoCourseOrNoWayGivesNoTwin) {
  TTrackRig noCourse;
  noCourse.Track.Boat.CourseType = LegCode(TLegKind::Reach);
  TTrackRig noWay;
  for (auto& row : noWay.Routing.ListPolarsORC.Items(0).Velocity)
    for (float& speed : row) speed = 0.0f;
  for (TTrackRig* r : {&noCourse, &noWay}) {
    EXPECT_FALSE(r->Sail());
    EXPECT_TRUE(r->Jumbo.Bowline.empty());
    EXPECT_EQ(r->Jumbo.BowlinePinEnd, (TBogen{0.1L, 0.2L}));
    EXPECT_FLOAT_EQ(r->Jumbo.BowlineWind, 2.5f);
  }
}
