// The track operations on tracks in memory: currents along a track, boats at a time, bowline
// gain, and what the imports need. Distances, courses and the bowline gain are checked against
// GeographicLib's GeodSolve on the program's sphere (one minute of arc is one sea mile, so its
// radius is 10800/pi sea miles of 1852 m).
#include "measurements/CTTracksTools.h"

#include <gtest/gtest.h>
#include "core/CTConstants.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "core/CTDateTools.h"
#include "core/CTMathTools.h"
#include "measurements/CTStoredTracks.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/Random.h"
#include "platform/rtl/SysUtils.h"
#include "tests/measurements/CTTrackFixture.h"
#include "tests/support/TestSupport.h"

using namespace trackstest;

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
constexpr long double kRadPerDeg = RadPerDeg<long double>;
const char* const kSphereM = "-e 6366707.0194937075 0";  // radius 10800/pi x 1852 m, no flattening

// GeodSolve with options over the lines of input: the numbers of each output line.
std::vector<std::vector<long double>> GeodSolve(const std::string& options,
                                                const std::string& input) {
  testsupport::TTempDir dir;
  const std::string inputFile = dir.File("input.txt");
  testsupport::WriteAll(inputFile, input);
  const auto output = testsupport::RunTool("GeodSolve " + options + " " + kSphereM +
                                           " -f -p 12 --input-file " + inputFile);
  EXPECT_TRUE(output.has_value()) << "GeodSolve did not run";
  std::vector<std::vector<long double>> lines;
  std::istringstream text(output.value_or(""));
  for (std::string line; std::getline(text, line);) {
    std::istringstream fields(line);
    std::vector<long double> values;
    for (long double value; fields >> value;) values.push_back(value);
    lines.push_back(values);
  }
  return lines;
}

TBogen BogenOfDeg(long double latDeg, long double lonDeg) {
  return {lonDeg * kRadPerDeg, latDeg * kRadPerDeg};
}

// ----- Currents along a track ---------------------------------------------------------------

TEST(CTTracksTools, CurrentsLieAtLeastTheIntervalApartAndAverageTwentyOneSamples) {
  TTrack track;
  track.ListPoints = Samples(60, At(10, 0, 0));
  for (size_t i = 0; i < track.ListPoints.size(); ++i) {
    track.ListPoints[i].TCS = 1.0f;
    track.ListPoints[i].TCD = i < 20 ? 0.0f : 90.0f;  // north, then east from sample 20 on
  }
  TTracksTools::SetTrackCurrents(track, true, 15.0f);
  EXPECT_EQ(track.IndicesCurrent, (TListInteger{15, 30, 45}));
  ASSERT_EQ(track.PolarCurrent.size(), 3u);
  // Sample 15 averages samples 5..25: 15 flowing north, 6 flowing east, 1 knot each.
  const long double x = 6.0L / 21.0L, y = 15.0L / 21.0L;
  EXPECT_NEAR(static_cast<double>(track.PolarCurrent[0].Betrag), std::hypot(x, y), 1e-6);  // kn
  EXPECT_NEAR(static_cast<double>(track.PolarCurrent[0].Winkel), std::atan2(x, y), 1e-6);  // rad
  // Sample 45 sees only the eastward current.
  EXPECT_NEAR(static_cast<double>(track.PolarCurrent[2].Winkel), kPi / 2.0L, 1e-6);

  TTracksTools::SetTrackCurrents(track, false, 15.0f);
  EXPECT_TRUE(track.IndicesCurrent.empty());
  EXPECT_TRUE(track.PolarCurrent.empty());
}

// Samples without a current (99999) are left out of the mean; where none of the 21 holds one,
// the track has no current rather than a still one.
TEST(CTTracksTools, CurrentsLeaveOutSamplesWithoutOne) {
  TTrack track;
  track.ListPoints = Samples(60, At(10, 0, 0));
  for (size_t i = 0; i < track.ListPoints.size(); ++i) {
    TTrackPoint& p = track.ListPoints[i];
    const bool measured = i < 20 && i % 2 == 0;  // samples 0, 2 .. 18: 1 knot flowing east
    p.TCS = measured ? 1.0f : NoValue;
    p.TCD = measured ? 90.0f : (i == 21 ? 0.0f : NoValue);  // 21: a direction without speed
  }
  TTracksTools::SetTrackCurrents(track, true, 15.0f);
  // Sample 15 sees samples 6, 8 .. 18 (no current from 29 on): their mean, 1 knot east.
  ASSERT_EQ(track.IndicesCurrent, (TListInteger{15}));
  EXPECT_NEAR(static_cast<double>(track.PolarCurrent[0].Betrag), 1.0, 1e-6);  // kn
  EXPECT_NEAR(static_cast<double>(track.PolarCurrent[0].Winkel), kPi / 2.0L, 1e-6);  // rad
}

TEST(CTTracksTools, CurrentsCountWholeSecondsFromTheLastCurrent) {
  TTrack track;
  track.ListPoints = Samples(4, At(10, 0, 0));
  track.ListPoints[1].Time = At(10, 0, 29) + 0.9 / kSecondsPerDay;  // 29.9 s: not yet 30
  track.ListPoints[2].Time = At(10, 0, 30);
  track.ListPoints[3].Time = At(10, 0, 59) + 0.5 / kSecondsPerDay;  // 29.5 s after the last one
  TTracksTools::SetTrackCurrents(track, true, 30.0f);
  EXPECT_EQ(track.IndicesCurrent, (TListInteger{2}));
}

// ----- Boats at the shown time ----------------------------------------------------------------

class BoatsAtTimeTest : public ::testing::Test {
 protected:
  TInterfaceTracks tracks;

  void SetUp() override {
    TTrack track;
    track.Select = true;
    track.ListPoints = Samples(100, At(10, 0, 0));
    tracks.FilterListTrack = {track, track};
    tracks.FilterListTrack[1].Select = false;
    tracks.FilterTracksBowLineIndex = 1;  // 60 s look-ahead
    tracks.JumboLft.Selected = 5;  // track 0
    tracks.JumboRgt.Selected = 6;  // track 1
    tracks.JumboXLft.Selected = 1;  // track 0
    tracks.JumboXRgt.Selected = 0;  // nothing
  }
  TTrackPoint& Sample(int32_t k) { return tracks.FilterListTrack[0].ListPoints[k]; }
};

TEST_F(BoatsAtTimeTest, BoatStandsOnTheSampleAtOrBeforeTheShownTime) {
  struct TTimeCase {
    const char* Name;
    TTime Shown;
    int32_t Sample;  // -1: no boat
  };
  const TTimeCase cases[] = {
      {"ExactlyOnASample", At(10, 0, 20), 20},
      {"BetweenTwoSamples", At(10, 0, 20) + 0.6 / kSecondsPerDay, 20},
      {"FirstSample", At(10, 0, 0), 0},
      {"LastSample", At(10, 1, 39), 99},
      {"BeforeTheFirst", At(9, 59, 59), -1},
      {"AfterTheLast", At(10, 1, 40), -1},
  };
  for (const TTimeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    tracks.JumboLft.IsApplied = tracks.JumboXLft.IsApplied = true;
    TTracksTools::SetBoatsAtTime(tracks, c.Shown);
    const TBoat& boat = tracks.FilterListTrack[0].Boat;
    EXPECT_EQ(boat.Valid, c.Sample >= 0);
    EXPECT_EQ(tracks.JumboLft.IsApplied, c.Sample >= 0);
    EXPECT_EQ(tracks.JumboXLft.IsApplied, c.Sample >= 0);
    if (c.Sample < 0) continue;
    EXPECT_EQ(boat.Position, Sample(c.Sample).Minutes);
    EXPECT_EQ(tracks.JumboXLft.XVAL, Sample(c.Sample).XVAL);
  }
}

TEST_F(BoatsAtTimeTest, PanelsTakeTheSampleAndTheLookAheadPosition) {
  Sample(20).SOW = 7.5f;
  Sample(20).HEEL = NoValue;
  tracks.JumboLft.BMG = 12.0f;
  TTracksTools::SetBoatsAtTime(tracks, At(10, 0, 20));
  const TJumbo& panel = tracks.JumboLft;
  EXPECT_TRUE(panel.IsApplied);
  EXPECT_EQ(panel.SOW, 7.5f);
  EXPECT_EQ(panel.HDG, Sample(20).HDG);
  EXPECT_EQ(panel.TWA, Sample(20).TWA);
  EXPECT_EQ(panel.AWA, Sample(20).AWA);
  EXPECT_EQ(panel.HEEL, NoValue);
  EXPECT_EQ(panel.RUD, Sample(20).RUD);
  EXPECT_EQ(panel.BMG, NoValue);
  EXPECT_EQ(panel.CourseType, 2);
  EXPECT_EQ(panel.TrackPinEnd, TMathTools::MinutesToBogen(Sample(80).Minutes));  // 60 s later

  // Near the end the look-ahead stops at the last sample; on the last sample it is the boat's
  // own position.
  TTracksTools::SetBoatsAtTime(tracks, At(10, 1, 30));
  EXPECT_EQ(panel.TrackPinEnd, TMathTools::MinutesToBogen(Sample(99).Minutes));
  TTracksTools::SetBoatsAtTime(tracks, At(10, 1, 39));
  EXPECT_EQ(panel.TrackPinEnd, TMathTools::MinutesToBogen(Sample(99).Minutes));
}

TEST_F(BoatsAtTimeTest, UnselectedTracksGetNoBoatAndTheirPanelsStay) {
  tracks.FilterListTrack[1].Boat.Valid = true;
  tracks.JumboRgt.IsApplied = true;
  tracks.JumboRgt.SOW = 3.0f;
  TTracksTools::SetBoatsAtTime(tracks, At(9, 0, 0));  // out of time too
  EXPECT_FALSE(tracks.FilterListTrack[1].Boat.Valid);
  EXPECT_TRUE(tracks.JumboRgt.IsApplied);
  EXPECT_EQ(tracks.JumboRgt.SOW, 3.0f);
}

TEST_F(BoatsAtTimeTest, TrueWindAngleGivesTackSailsAndCourseType) {
  struct TWindCase {
    float Twa;
    int32_t TackSide;
    bool DrawSails;
    int32_t CourseType;
  };
  // A sample without a true wind angle (NoValue) has no tack and no leg kind (-1, not computed),
  // so no sails are drawn and no bowline twin is sailed.
  const TWindCase cases[] = {{0.0f, -1, false, 2},   {5.0f, -1, false, 2}, {-5.5f, 1, true, 2},
                             {89.9f, -1, true, 2},   {90.0f, -1, true, 1}, {-150.0f, 1, true, 1},
                             {NoValue, 0, false, -1}};
  for (const TWindCase& c : cases) {
    SCOPED_TRACE(c.Twa);
    Sample(20).TWA = c.Twa;
    TTracksTools::SetBoatsAtTime(tracks, At(10, 0, 20));
    const TBoat& boat = tracks.FilterListTrack[0].Boat;
    EXPECT_EQ(boat.TackSide, c.TackSide);
    EXPECT_EQ(boat.DrawSails, c.DrawSails);
    EXPECT_EQ(boat.CourseType, c.CourseType);
    EXPECT_EQ(tracks.JumboLft.CourseType, c.CourseType);
    EXPECT_EQ(boat.AttackAngle, 0.0f);
  }
}

TEST_F(BoatsAtTimeTest, SailingAngleRunsFiveSamplesBackToFiveAhead) {
  // North for samples 0..24, then east: at sample 22 the angle runs from 17 to 27, at sample
  // 2 from 0 to 7 (due north).
  TListTrackPoint& points = tracks.FilterListTrack[0].ListPoints;
  for (size_t i = 25; i < points.size(); ++i)
    points[i].Minutes = {points[24].Minutes.Lon + 0.1f * (i - 24) / 60.0f, points[24].Minutes.Lat};
  TTracksTools::SetBoatsAtTime(tracks, At(10, 0, 2));
  EXPECT_NEAR(tracks.FilterListTrack[0].Boat.SailingAngle, 0.0f, 1e-6f);  // rad
  TTracksTools::SetBoatsAtTime(tracks, At(10, 0, 60));
  EXPECT_NEAR(tracks.FilterListTrack[0].Boat.SailingAngle, kPi / 2.0L, 1e-3f);  // rad
  TTracksTools::SetBoatsAtTime(tracks, At(10, 0, 22));
  const float angle = tracks.FilterListTrack[0].Boat.SailingAngle;
  // From sample 17 to 27: seven steps north, then three east, at 54 degrees north.
  EXPECT_NEAR(angle, std::atan(0.3 * std::cos(54.0 * kRadPerDeg) / 0.7), 2e-3);  // rad
}

TEST_F(BoatsAtTimeTest, NothingHappensWhenTracksAreNotShown) {
  tracks.FilterShowTracks = false;
  tracks.FilterListTrack[0].Boat.Valid = true;
  TTracksTools::SetBoatsAtTime(tracks, At(8, 0, 0));
  EXPECT_TRUE(tracks.FilterListTrack[0].Boat.Valid);
}

// ----- Bowline gain ------------------------------------------------------------------------------

// A boat placed by GeodSolve at distance s and azimuth azi from the pin end: its gain is its
// distance from the great circle through the pin end square to the wind, positive on the side
// the leg leads to (into the wind on a beat, away from it on a run).
TEST(CTTracksTools, BowlineGainMatchesGeodSolve) {
  struct TGainCase {
    double LatDeg, LonDeg, WindDeg, AziDeg, DistanceM;
    int32_t CourseType;
  };
  const TGainCase cases[] = {
      {54.2, 10.1, 270.0, 250.0, 180.0, 2},  // beat, wind from west: a bowline running north-south
      {54.2, 10.1, 270.0, 100.0, 180.0, 2},  // behind the bowline
      {54.2, 10.1, 75.0, 10.0, 420.0, 2},
      {54.2, 10.1, 75.0, 200.0, 420.0, 1},  // run: ahead is downwind
      {54.2, 10.1, 75.0, 60.0, 420.0, 1},
      {-33.8, 151.3, 180.0, 170.0, 90.0, 2},
      {0.5, -20.0, 0.0, 315.0, 1000.0, 2},
  };
  std::ostringstream direct;
  direct.precision(17);
  for (const TGainCase& c : cases)
    direct << c.LatDeg << ' ' << c.LonDeg << ' ' << c.AziDeg << ' ' << c.DistanceM << '\n';
  const auto boats = GeodSolve("", direct.str());  // lat1 lon1 azi1 lat2 lon2 ...
  ASSERT_EQ(boats.size(), std::size(cases));
  std::ostringstream attack;
  attack.precision(17);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const TGainCase& c = cases[i];
    attack << c.LatDeg << ' ' << c.LonDeg << ' ' << c.WindDeg + 90.0 << ' ' << 1.75 * c.DistanceM
           << '\n';
    attack << c.LatDeg << ' ' << c.LonDeg << ' ' << c.WindDeg + 270.0 << ' ' << 1.75 * c.DistanceM
           << '\n';
  }
  const auto ends = GeodSolve("", attack.str());
  ASSERT_EQ(ends.size(), 2 * std::size(cases));
  constexpr long double kRadiusM = 10800.0L / kPi * static_cast<long double>(MetersPerSeaMile);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const TGainCase& c = cases[i];
    SCOPED_TRACE(testing::Message() << "case " << i);
    ASSERT_GE(boats[i].size(), 5u);
    TJumbo jumbo;
    jumbo.BowlinePinEnd = BogenOfDeg(c.LatDeg, c.LonDeg);
    jumbo.TrackPinEnd = BogenOfDeg(boats[i][3], boats[i][4]);
    jumbo.BowlineWind = static_cast<float>(c.WindDeg * kRadPerDeg);
    jumbo.CourseType = c.CourseType;
    TTracksTools::GetBowlineMetrics(jumbo);
    // Cross-track distance from the bowline (azimuth wind + 90 through the pin end).
    const long double across = (c.AziDeg - c.WindDeg - 90.0) * kRadPerDeg;
    long double expectedM =
        -kRadiusM * std::asin(std::sin(c.DistanceM / kRadiusM) * std::sin(across));
    if (c.CourseType == 1) expectedM = -expectedM;
    EXPECT_NEAR(jumbo.BMG, static_cast<double>(expectedM), 0.05 + 1e-3 * c.DistanceM);  // m
    const TBogen p1 = BogenOfDeg(ends[2 * i][3], ends[2 * i][4]);
    const TBogen p2 = BogenOfDeg(ends[2 * i + 1][3], ends[2 * i + 1][4]);
    EXPECT_NEAR(static_cast<double>(jumbo.AttackP1.yRad), static_cast<double>(p1.yRad), 1e-8);
    EXPECT_NEAR(static_cast<double>(jumbo.AttackP1.xRad), static_cast<double>(p1.xRad), 1e-8);
    EXPECT_NEAR(static_cast<double>(jumbo.AttackP2.yRad), static_cast<double>(p2.yRad), 1e-8);
    EXPECT_NEAR(static_cast<double>(jumbo.AttackP2.xRad), static_cast<double>(p2.xRad), 1e-8);
  }
}

TEST(CTTracksTools, BowlineGainOfABoatOnThePinEndIsZero) {
  TJumbo jumbo;
  jumbo.BowlinePinEnd = jumbo.TrackPinEnd = BogenOfDeg(54.0, 10.0);
  jumbo.CourseType = 2;
  TTracksTools::GetBowlineMetrics(jumbo);
  EXPECT_EQ(jumbo.BMG, 0.0f);
}

// ----- Imports ------------------------------------------------------------------------------

TEST(CTTracksTools, DuplicatesLieWithinFiveSecondsAtBothEnds) {
  TTrack stored;
  stored.Date = kDay;
  stored.TimeBegSec = 36000;
  stored.TimeEndSec = 40000;
  stored.FileNameParm = "stored.txt";
  stored.FileNameData = "stored.trd";
  struct TDuplicateCase {
    TDate Date;
    uint32_t Beg, End;
    bool Exists;
  };
  const TDuplicateCase cases[] = {
      {kDay, 36000, 40000, true},  {kDay + 0.75, 36004, 39996, true}, {kDay, 36005, 40000, false},
      {kDay, 36000, 39995, false}, {kDay + 1.0, 36000, 40000, false}, {kDay, 35996, 40004, true}};
  for (const TDuplicateCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Beg << ' ' << c.End);
    TTrack track;
    track.Date = c.Date;
    track.TimeBegSec = c.Beg;
    track.TimeEndSec = c.End;
    EXPECT_EQ(TTracksTools::GetTrackExists({TTrack{}, stored}, track), c.Exists);
    EXPECT_EQ(track.FileNameParm, c.Exists ? "stored.txt" : "");
    EXPECT_EQ(track.FileNameData, c.Exists ? "stored.trd" : "");
  }
}

// Two boats of a fleet cut to the same race window lie side by side in "DataTracks": an import
// finds the stored track it repeats by its boat and points, never another boat's track of the same
// times (even one logged at the same places), and a point file it cannot read is no such track
// (its files are never taken over).
TEST(CTTracksTools, TheSameTrackIsFoundByItsPointsAmongTracksOfTheSameTimes) {
  TTrackFolder folder;
  TTrack boatA = folder.Track("BayA", At(10, 0, 0), 30);
  boatA.BoatNo = 3;
  TTrack boatB = folder.Track("BayB", At(10, 0, 0), 30);
  boatB.BoatNo = 7;
  for (TTrackPoint& p : boatB.ListPoints) p.Minutes.Lon += 0.5f;  // half a mile east
  TTrack damaged = folder.Track("BayC", At(10, 0, 0), 30);
  for (TTrackPoint& p : damaged.ListPoints) p.Minutes.Lon -= 0.5f;
  for (const TTrack& track : {boatA, boatB, damaged}) folder.Store(track);
  testsupport::WriteAll(damaged.FileNameData, std::string(96, '\xff'));  // a NaN time
  TListTrack stored;
  folder.Reader.LoadListTrack(stored);
  ASSERT_EQ(stored.size(), 3u);

  TListTrackPoint boatC = boatB.ListPoints;
  for (TTrackPoint& p : boatC) p.Minutes.Lon += 0.5f;
  TListTrackPoint movedEnd = boatA.ListPoints;
  movedEnd.back().Minutes.Lat += 0.01f;
  const TListTrackPoint shorter(boatA.ListPoints.begin(), boatA.ListPoints.end() - 1);
  struct TSameCase {
    const char* Name;
    int32_t BoatNo;
    TListTrackPoint Points;
    std::string Base;  // of the stored track taken; empty: none
  };
  const TSameCase cases[] = {
      {"boat A again", 3, boatA.ListPoints, "BayA"},
      {"boat B again", 7, boatB.ListPoints, "BayB"},
      {"a third boat of the same window", 9, boatC, ""},
      {"a third boat logged at boat A's places", 9, boatA.ListPoints, ""},
      {"boat A with its last point moved", 3, movedEnd, ""},
      {"boat A one second shorter", 3, shorter, ""},
      {"the damaged track's own points", 0, damaged.ListPoints, ""},
  };
  for (const TSameCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTrack track;
    track.BoatNo = c.BoatNo;
    track.Date = kDay;
    track.ListPoints = c.Points;
    track.TimeBegSec = 10 * 3600;
    track.TimeEndSec = 10 * 3600 + static_cast<uint32_t>(c.Points.size()) - 1;
    EXPECT_EQ(TTracksTools::GetSameTrackExists(stored, track, folder.Reader), !c.Base.empty());
    EXPECT_EQ(track.FileNameParm, c.Base.empty() ? "" : folder.File(c.Base + ".txt"));
    EXPECT_EQ(track.FileNameData, c.Base.empty() ? "" : folder.File(c.Base + ".trd"));
    EXPECT_EQ(track.ListPoints, c.Points);
  }
}

// One search serves the import of a whole fleet of one race window: each boat, in any order and as
// often as it comes, finds its own stored track (also one stored a few seconds off the window),
// of two stored tracks with the same points the one listed first, and none where its lane is
// stored nowhere or only in a point file that cannot be read.
TEST(CTTracksTools, OneSearchFindsEachBoatOfAStoredFleetAndOfTwinsTheFirstListed) {
  TTrackFolder folder;
  constexpr int32_t kSamples = 20;
  // The track of base, kSamples from begin, east minutes east of the fixture's lane.
  const auto lane = [&folder](const std::string& base, float east, TTime begin) {
    TTrack track = folder.Track(base, begin, kSamples);
    for (TTrackPoint& p : track.ListPoints) p.Minutes.Lon += east;
    track.TimeBegSec = TDateTools::GetTimeAsSeconds(track.TimeBeg);
    track.TimeEndSec = TDateTools::GetTimeAsSeconds(track.TimeEnd);
    return track;
  };
  const TTime start = At(10, 0, 0);
  const TTrack later = lane("FleetE", 2.0f, At(10, 0, 3));
  for (const TTrack& track :
       {lane("FleetA", 0.0f, start), lane("FleetB", 0.5f, start), lane("FleetC", 1.0f, start),
        lane("FleetD", 1.0f, start), later, lane("FleetF", 2.5f, start)}) {
    folder.Store(track);
  }
  testsupport::WriteAll(folder.File("FleetF.trd"), std::string(96, '\xff'));  // a NaN time
  TListTrack stored;
  folder.Reader.LoadListTrack(stored);
  ASSERT_EQ(stored.size(), 6u);
  // The list index of the first listed of these bases; none when none is listed.
  const auto firstListed = [&stored](std::initializer_list<std::string> bases) {
    for (std::size_t i = 0; i < stored.size(); ++i) {
      for (const std::string& base : bases) {
        if (ExtractFileName(stored[i].FileNameParm) == base + ".txt") return std::optional(i);
      }
    }
    return std::optional<std::size_t>();
  };
  // Begin and end two seconds off the stored track's, still the same track.
  TTrack nearLater = later;
  nearLater.TimeBegSec -= 2;
  nearLater.TimeEndSec += 2;
  struct TFleetCase {
    const char* Name;
    TTrack Track;
    std::optional<std::size_t> Found;
  };
  const TFleetCase cases[] = {
      {"boat B", lane("", 0.5f, start), firstListed({"FleetB"})},
      {"boat A", lane("", 0.0f, start), firstListed({"FleetA"})},
      {"the twins' points", lane("", 1.0f, start), firstListed({"FleetC", "FleetD"})},
      {"boat E, times a little off", nearLater, firstListed({"FleetE"})},
      {"a lane stored nowhere", lane("", 3.0f, start), std::nullopt},
      {"the unreadable file's lane", lane("", 2.5f, start), std::nullopt},
      {"boat B again", lane("", 0.5f, start), firstListed({"FleetB"})},
      {"the twins' points again", lane("", 1.0f, start), firstListed({"FleetC", "FleetD"})},
  };
  TStoredTracks search(stored);
  for (const TFleetCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTrack track = c.Track;
    track.FileNameParm = track.FileNameData = "";
    EXPECT_EQ(search.FindSame(track, folder.Reader), c.Found);
    EXPECT_EQ(track.FileNameParm, c.Found ? stored[*c.Found].FileNameParm : "");
    EXPECT_EQ(track.FileNameData, c.Found ? stored[*c.Found].FileNameData : "");
  }
}

TEST(CTTracksTools, UtcTrackTurnsIntoLocalTimeOfItsZone) {
  struct TZoneCase {
    const char* Name;
    uint8_t Zone;
    TDate UtcDay;
    TTime UtcTime;
    TDate LocalDay;
    TTime LocalTime;
  };
  // Zone 1 is one hour east of GMT with European summer time (last Sundays of March and
  // October); zone 4 is eight hours west with North American summer time.
  const TZoneCase cases[] = {
      {"WinterEast", 1, EncodeDate(2019, 3, 5), At(10, 0, 0), EncodeDate(2019, 3, 5), At(11, 0, 0)},
      {"SummerEastOverMidnight", 1, EncodeDate(2019, 7, 1), At(22, 30, 0), EncodeDate(2019, 7, 2),
       At(0, 30, 0)},
      {"SummerWestBackADay", 4, EncodeDate(2019, 7, 1), At(3, 0, 0), EncodeDate(2019, 6, 30),
       At(20, 0, 0)},
  };
  for (const TZoneCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTrack track;
    track.IsUTC = true;
    track.Date = c.UtcDay;
    track.ListPoints = Samples(3, c.UtcTime);
    TTracksTools::SetTrackToLocalTime(track, c.Zone);
    EXPECT_FALSE(track.IsUTC);
    EXPECT_EQ(track.Date, c.LocalDay);
    EXPECT_NEAR(track.ListPoints[0].Time, c.LocalTime, 1e-3 / kSecondsPerDay);  // 1 ms
    EXPECT_NEAR(track.TimeEnd, c.LocalTime + 2.0 / kSecondsPerDay, 1e-3 / kSecondsPerDay);
    EXPECT_EQ(track.TimeBegSec, TDateTools::GetTimeAsSeconds(c.LocalTime));
  }
}

TEST(CTTracksTools, LocalTrackOnlyTakesItsTimesFromTheSamples) {
  TTrack track;
  track.Date = kDay;
  track.ListPoints = Samples(5, At(10, 0, 0));
  TTracksTools::SetTrackToLocalTime(track, 1);
  EXPECT_EQ(track.Date, kDay);
  EXPECT_EQ(track.ListPoints[0].Time, At(10, 0, 0));
  EXPECT_EQ(track.TimeBegSec, 36000u);
  EXPECT_EQ(track.TimeEndSec, 36004u);
  track.ListPoints.clear();
  TTracksTools::SetTrackToLocalTime(track, 1);
  EXPECT_EQ(track.TimeBeg, 0.0);
  EXPECT_EQ(track.TimeEndSec, 0u);
}

// A read track keeps every sample, one track a local day: its times count in days from its day
// and run on over midnight. Zone 1 is UTC+2 in summer, zone 4 UTC-7 in summer.
TEST(CTTracksTools, ATrackOverMidnightBecomesOneTrackALocalDayLosingNoSample) {
  struct TDayCase {
    const char* Name;
    uint8_t Zone;
    bool IsUTC;
    TDate Day;  // of the first sample
    TTime First;  // time of the first sample from Day, 1201 samples a second apart
    std::vector<TDate> LocalDays;
    std::vector<size_t> Counts;
    TTime LocalFirst;  // time of day of the first local sample
  };
  const TDate june15 = EncodeDate(2024, 6, 15), june16 = EncodeDate(2024, 6, 16);
  const TDayCase cases[] = {
      {"UTC midnight inside one local day, east",
       1,
       true,
       june15,
       At(23, 50, 0),
       {june16},
       {1201},
       At(1, 50, 0)},
      {"UTC midnight inside one local day, west",
       4,
       true,
       june15,
       At(23, 50, 0),
       {june15},
       {1201},
       At(16, 50, 0)},
      {"over local midnight from UTC",
       1,
       true,
       june15,
       At(21, 50, 0),
       {june15, june16},
       {600, 601},
       At(23, 50, 0)},
      {"over local midnight in local time",
       1,
       false,
       june15,
       At(23, 50, 0),
       {june15, june16},
       {600, 601},
       At(23, 50, 0)},
      {"one day", 1, true, june15, At(10, 0, 0), {june15}, {1201}, At(12, 0, 0)},
  };
  for (const TDayCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTrack read;
    read.IsUTC = c.IsUTC;
    read.Date = c.Day;
    read.SailNo = "GER 1";
    read.ListPoints = Samples(1201, c.First);
    std::vector<size_t> unshown;
    const TListTrack days = TTracksTools::SplitTrackIntoLocalDays(read, c.Zone, &unshown);
    EXPECT_TRUE(unshown.empty());
    ASSERT_EQ(days.size(), c.LocalDays.size());
    size_t sample = 0;
    for (size_t d = 0; d < days.size(); ++d) {
      const TTrack& day = days[d];
      EXPECT_EQ(day.Date, c.LocalDays[d]);
      EXPECT_FALSE(day.IsUTC);
      EXPECT_EQ(day.SailNo, "GER 1");
      ASSERT_EQ(day.ListPoints.size(), c.Counts[d]);
      for (const TTrackPoint& point : day.ListPoints) {
        // The same samples in the same order, each a time of day of its own day.
        EXPECT_EQ(point.Minutes, read.ListPoints[sample].Minutes);
        EXPECT_GE(point.Time, 0.0);
        EXPECT_LT(point.Time, 1.0);
        const double localS = (day.Date - days[0].Date + point.Time) * kSecondsPerDay;
        EXPECT_NEAR(localS, c.LocalFirst * kSecondsPerDay + static_cast<double>(sample), 1e-3);
        ++sample;
      }
      EXPECT_EQ(day.TimeBeg, day.ListPoints.front().Time);
      EXPECT_EQ(day.TimeEnd, day.ListPoints.back().Time);
      EXPECT_EQ(day.TimeEndSec, TDateTools::GetTimeAsSeconds(day.TimeEnd));
    }
    EXPECT_EQ(sample, read.ListPoints.size());
  }
}

// A UTC track the program shows may lie on a local day it cannot show (a day that could never be
// chosen): those samples are in no track, and their indices are given. Zone 1 is UTC+1 and zone 4
// UTC-8 in winter; two samples a second apart from the first.
TEST(CTTracksTools, SamplesOfALocalDayOutsideTheShownYearsAreInNoTrack) {
  struct TYearCase {
    const char* Name;
    uint8_t Zone;
    TDate Day;  // UTC, of the first sample
    TTime First;
    std::vector<size_t> Unshown;
    std::vector<TDate> LocalDays;
  };
  const TDate last = EncodeDate(2099, 12, 31), first = EncodeDate(1991, 1, 1);
  const TYearCase cases[] = {
      {"the last shown second, east", 1, last, At(22, 59, 58), {}, {last}},
      {"into 2100 local, east", 1, last, At(22, 59, 59), {1}, {last}},
      {"2100 local only, east", 1, last, At(23, 59, 58), {0, 1}, {}},
      {"1990 local, west", 4, first, At(7, 59, 59), {0}, {first}},
      {"the first shown second, west", 4, first, At(8, 0, 0), {}, {first}},
      {"1990 local only, west", 4, first, At(2, 0, 0), {0, 1}, {}},
  };
  for (const TYearCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTrack read;
    read.IsUTC = true;
    read.Date = c.Day;
    read.ListPoints = Samples(2, c.First);
    std::vector<size_t> unshown;
    const TListTrack days = TTracksTools::SplitTrackIntoLocalDays(read, c.Zone, &unshown);
    EXPECT_EQ(unshown, c.Unshown);
    std::vector<TDate> localDays;
    size_t kept = 0;
    for (const TTrack& day : days) {
      localDays.push_back(day.Date);
      kept += day.ListPoints.size();
    }
    EXPECT_EQ(localDays, c.LocalDays);
    EXPECT_EQ(kept + unshown.size(), read.ListPoints.size());
  }
}

// Midnight itself opens the next day, even where the sum of day and time falls a hair short.
TEST(CTTracksTools, ASampleAtMidnightOpensTheNextDay) {
  TTrack read;
  read.Date = kDay;
  read.ListPoints = Samples(2, At(23, 59, 59));
  read.ListPoints[1].Time = std::nextafter(1.0, 0.0);
  const TListTrack days = TTracksTools::SplitTrackIntoLocalDays(read, 1);
  ASSERT_EQ(days.size(), 2u);
  EXPECT_EQ(days[1].Date, kDay + 1);
  EXPECT_EQ(days[1].ListPoints[0].Time, 0.0);
  EXPECT_EQ(days[1].TimeBegSec, 0u);
}

// A file written newest first, or a logger that jumped back, is stored in time order: the chart
// looks a time up in ordered samples, and the track begins at its earliest time.
TEST(CTTracksTools, ATrackWrittenNewestFirstIsStoredInTimeOrder) {
  TTrack read;
  read.Date = kDay;
  read.ListPoints = Samples(5, At(10, 0, 0));
  const TListTrackPoint inOrder = read.ListPoints;
  std::reverse(read.ListPoints.begin(), read.ListPoints.end());
  const TListTrack days = TTracksTools::SplitTrackIntoLocalDays(read, 1);
  ASSERT_EQ(days.size(), 1u);
  EXPECT_EQ(days[0].ListPoints, inOrder);
  EXPECT_EQ(days[0].TimeBegSec, 10u * 3600u);
  EXPECT_EQ(days[0].TimeEndSec, 10u * 3600u + 4u);
}

// A logger without a clock fix repeats its times and a file written newest first runs back: each
// sample still measures the way to the next second in time. Due north on the equator at 0.1
// minute of arc a second, 360 knots on course 0; one sample of the latest time has no way ahead.
TEST(CTTracksTools, BoatDataFollowsTimeWhateverTheOrderOfTheSamples) {
  struct TOrderCase {
    const char* Name;
    bool NewestFirst;
  };
  const TOrderCase cases[] = {{"times repeated three times", false},
                              {"repeated and newest first", true}};
  for (const TOrderCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTrack track;
    track.ListPoints = Samples(12, At(10, 0, 0), {0.0f, 0.0f});
    for (size_t i = 0; i < track.ListPoints.size(); ++i) {
      TTrackPoint& p = track.ListPoints[i];
      p.Time = At(10, 0, static_cast<int>(i / 3));
      p.Minutes = {0.0f, 0.1f * static_cast<float>(i / 3)};
      p.SOW = NoValue;
      p.HDG = NoValue;
    }
    if (c.NewestFirst) std::reverse(track.ListPoints.begin(), track.ListPoints.end());
    TTracksTools::GetBoatData(track);
    int unfilled = 0;
    for (const TTrackPoint& p : track.ListPoints) {
      if (p.SOW == NoValue) {
        ++unfilled;
        EXPECT_EQ(p.Time, At(10, 0, 3));
        continue;
      }
      EXPECT_NEAR(p.SOW, 360.0f, 0.5f);  // knots: the positions are single precision
      EXPECT_NEAR(p.HDG, 0.0f, 0.05f);
    }
    EXPECT_EQ(unfilled, 1);
  }
}

// Speeds and headings from the way to the next sample, against GeodSolve's inverse problem.
TEST(CTTracksTools, MissingSpeedAndHeadingComeFromTheWayToTheNextSecond) {
  // Seconds of the samples; 2.3 and 2.6 share the last second, 0.5 lies within the first.
  const double seconds[] = {0.0, 0.5, 1.0, 2.0, 2.3, 2.6};
  TTrack track;
  track.IsCURRFROM = track.IsCURRMAG = true;
  track.ListPoints = Samples(6, At(10, 0, 0), {606.0f, 3252.0f});
  for (size_t i = 0; i < 6; ++i) {
    TTrackPoint& p = track.ListPoints[i];
    p.Time = At(10, 0, 0) + seconds[i] / kSecondsPerDay;
    p.Minutes = {606.0f + 0.0021f * static_cast<float>(i * i), 3252.0f + 0.0013f * i};
    p.SOW = NoValue;
    p.HDG = NoValue;
  }
  track.ListPoints[3].HDG = 77.0f;  // a measured heading stays
  // Per sample: the way it is measured on (from, to) and the seconds it took (a way of 1.5 s
  // taken as its whole second made the speed half as high again). Samples 3 and 4 have no later
  // sample one second away: they measure the way that led to them.
  struct TWay {
    int From, To;
    double Seconds;
  };
  const TWay expectedWays[] = {{0, 2, 1.0}, {1, 3, 1.5}, {2, 3, 1.0}, {2, 3, 1.0}, {2, 4, 1.3}};
  std::ostringstream input;
  input.precision(17);
  for (const TWay& w : expectedWays) {
    const TMinutes& a = track.ListPoints[w.From].Minutes;
    const TMinutes& b = track.ListPoints[w.To].Minutes;
    input << a.Lat / 60.0 << ' ' << a.Lon / 60.0 << ' ' << b.Lat / 60.0 << ' ' << b.Lon / 60.0
          << '\n';
  }
  const auto lines = GeodSolve("-i", input.str());  // lat1 lon1 azi1 lat2 lon2 azi2 s12
  ASSERT_EQ(lines.size(), std::size(expectedWays));
  TTracksTools::GetBoatData(track);
  EXPECT_FALSE(track.IsCURRFROM);
  EXPECT_FALSE(track.IsCURRMAG);
  for (size_t i = 0; i < std::size(expectedWays); ++i) {
    SCOPED_TRACE(testing::Message() << "sample " << i);
    const TWay& w = expectedWays[i];
    const double expectedKn =
        static_cast<double>(lines[i][6]) / MetersPerSeaMile / (w.Seconds / 3600.0);
    EXPECT_NEAR(track.ListPoints[i].SOW, expectedKn, 1e-4 * expectedKn);
    if (i == 3) {
      EXPECT_EQ(track.ListPoints[i].HDG, 77.0f);
      continue;
    }
    double azimuth = static_cast<double>(lines[i][2]);
    if (azimuth < 0) azimuth += 360.0;
    EXPECT_NEAR(track.ListPoints[i].HDG, azimuth, 0.05);  // degrees: the course is approximate
  }
  // The last sample has no way ahead of it: its values stay not available.
  EXPECT_EQ(track.ListPoints[5].SOW, NoValue);
  EXPECT_EQ(track.ListPoints[5].HDG, NoValue);
}

// A measured 0 is a value: a boat at rest, a heading north. Only what is not available is filled.
TEST(CTTracksTools, BoatDataKeepsAMeasuredZero) {
  TTrack track;
  // Due north from the equator, 0.1/60 minute of arc (sea mile) a second: 6 knots.
  track.ListPoints = Samples(3, At(10, 0, 0), {0.0f, 0.0f});
  track.ListPoints[0].SOW = 0.0f;
  track.ListPoints[0].HDG = 0.0f;
  track.ListPoints[1].SOW = NoValue;
  track.ListPoints[1].HDG = NoValue;
  TTracksTools::GetBoatData(track);
  EXPECT_EQ(track.ListPoints[0].SOW, 0.0f);
  EXPECT_EQ(track.ListPoints[0].HDG, 0.0f);
  EXPECT_NEAR(track.ListPoints[1].SOW, 6.0f, 0.01f);
  EXPECT_NEAR(track.ListPoints[1].HDG, 0.0f, 0.05f);  // degrees: the course is approximate
}

// A boat that stays at one place has a speed of 0 and no heading: a way of no length has no
// direction (the way's course read 90 degrees, a heading nobody logged).
TEST(CTTracksTools, ABoatAtRestHasNoHeadingFromItsWay) {
  TTrack track;
  track.ListPoints = Samples(4, At(10, 0, 0), {606.0f, 3252.0f});
  for (TTrackPoint& p : track.ListPoints) {
    p.Minutes = {606.0f, 3252.0f};
    p.SOW = NoValue;
    p.HDG = NoValue;
  }
  track.ListPoints[3].Minutes.Lat += 0.1f;  // then a tenth of a mile north
  TTracksTools::GetBoatData(track);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(track.ListPoints[i].SOW, 0.0f);
    EXPECT_EQ(track.ListPoints[i].HDG, NoValue);
  }
  EXPECT_NEAR(track.ListPoints[2].SOW, 360.0f, 0.5f);
  EXPECT_NEAR(track.ListPoints[2].HDG, 0.0f, 0.05f);
}

TEST(CTTracksTools, BoatDataOfACompleteTrackChangesOnlyTheCurrentSwitches) {
  TTrack track;
  track.IsCURRFROM = true;
  track.ListPoints = Samples(10, At(10, 0, 0));
  const TListTrackPoint before = track.ListPoints;
  TTracksTools::GetBoatData(track);
  EXPECT_EQ(track.ListPoints, before);
  EXPECT_FALSE(track.IsCURRFROM);
}

TEST(CTTracksTools, BoatDataWithinOneSecondLeavesTheSamples) {
  TTrack track;
  track.ListPoints = Samples(3, At(10, 0, 0));
  for (size_t i = 0; i < 3; ++i) {
    track.ListPoints[i].Time = At(10, 0, 0) + 0.3 * i / kSecondsPerDay;
    track.ListPoints[i].SOW = NoValue;
  }
  TTracksTools::GetBoatData(track);
  for (const TTrackPoint& p : track.ListPoints) EXPECT_EQ(p.SOW, NoValue);
}

TEST(CTTracksTools, DigitsFollowTheLargestAbsoluteExtraValue) {
  TTrack track;
  track.ListPoints = Samples(2, At(10, 0, 0));
  const float first[] = {9.99f, -9.99f, 10.0f, -10.5f, 99.9f, -100.0f, 100.0f, 0.0f, 5.0f, 0.0f};
  const float second[] = {0.0f, 0.0f, 0.0f, 3.0f, 50.0f, 2.0f, 0.0f, 0.0f, -99.0f, 0.0f};
  for (size_t c = 0; c < TrackExtraValues; ++c) {
    track.ListPoints[0].XVAL[c] = first[c];
    track.ListPoints[1].XVAL[c] = second[c];
  }
  TTracksTools::GetTrackDigits(track);
  EXPECT_EQ(track.ListDigits, (TListInteger{2, 2, 1, 1, 1, 0, 0, 2, 1, 2}));
  track.ListPoints.clear();
  TTracksTools::GetTrackDigits(track);
  EXPECT_EQ(track.ListDigits, TListInteger(10, 0));
}

TEST(CTTracksTools, DigitsIgnoreSamplesWithoutTheValue) {
  TTrack track;
  track.ListPoints = Samples(3, At(10, 0, 0));
  for (TTrackPoint& point : track.ListPoints) point.XVAL.fill(NoValue);
  track.ListPoints[0].XVAL[0] = 1.5f;
  track.ListPoints[2].XVAL[0] = -2.0f;
  track.ListPoints[1].XVAL[1] = 45.0f;
  track.ListPoints[2].XVAL[2] = -NoValue;
  TTracksTools::GetTrackDigits(track);
  EXPECT_EQ(track.ListDigits, (TListInteger{2, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(CTTracksTools, AvailableParametersOfTheExtraPanelsTrack) {
  TTrack track;
  track.ListPoints = Samples(2, At(10, 0, 0));
  track.ListPoints[0].HEEL = NoValue;
  track.ListPoints[0].TCD = NoValue;
  track.ListNames = {"Depth", "Baro", "Load"};
  track.ListUnits = {3, 0, 42};  // 42 is no unit index
  track.ListHeader = {4, 0, 7};
  TJumbo jumbo;
  jumbo.Selected = 2;  // track 1
  jumbo.ParmList.Add("old");
  TTracksTools::GetTrackAvailableParameter({TTrack{}, track}, jumbo);
  std::vector<std::string> offered;
  for (int i = 0; i < jumbo.ParmList.Count(); ++i) offered.push_back(jumbo.ParmList[i]);
  EXPECT_EQ(offered,
            (std::vector<std::string>{"none", "SOW/kts", "HDG/deg", "TWA/deg", "AWA/deg", "RUD/deg",
                                      "TWS/kts", "TWD/deg", "TCS/kts", "Depth/m", "Load/"}));
  jumbo.Selected = 1;  // track 0 has no samples
  TTracksTools::GetTrackAvailableParameter({TTrack{}, track}, jumbo);
  EXPECT_EQ(jumbo.ParmList.Count(), 1);
  jumbo.Selected = 0;  // no track
  TTracksTools::GetTrackAvailableParameter({TTrack{}, track}, jumbo);
  EXPECT_EQ(jumbo.ParmList.Count(), 1);
}

// ----- New file names -----------------------------------------------------------------------

TEST(CTTracksTools, NewNamesAreRegionDayAndElevenRandomDigits) {
  TTrackFolder folder;
  TTracksTools tools(folder.Tools);
  TTrack track;
  track.Date = kDay;
  SetRandSeed(17);
  tools.GetFileNames("Bay", track);
  const std::string base = ExtractFileNameWithoutExt(track.FileNameParm);
  ASSERT_EQ(base.size(), 3u + 9u + 11u);
  EXPECT_EQ(base.substr(0, 12), "Bay2019Mar05");
  EXPECT_EQ(base.substr(12).find_first_not_of("0123456789"), std::string::npos);
  EXPECT_EQ(track.FileNameParm, folder.File(base + ".txt"));
  EXPECT_EQ(track.FileNameData, folder.File(base + ".trd"));

  // The same draw again finds the name taken and draws another one.
  testsupport::WriteAll(track.FileNameData, "stored");
  TTrack second;
  second.Date = kDay;
  SetRandSeed(17);
  tools.GetFileNames("Bay", second);
  EXPECT_NE(second.FileNameParm, track.FileNameParm);
  EXPECT_EQ(testsupport::ReadAll(track.FileNameData), "stored");

  EXPECT_THROW(tools.GetFileNames("../Bay", second), EArgumentException);
}

}  // namespace
