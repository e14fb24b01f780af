// The tracks package on stored tracks: the filter pipeline of one chart and day, the selection
// change, boats at the shown time and the values an extra panel offers.
#include "measurements/CTPackageTracks.h"

#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

#include "core/CTDateTools.h"
#include "data/CTDataFactory.h"
#include "platform/rtl/SysUtils.h"
#include "tests/measurements/CTTrackFixture.h"
#include "tests/support/TestSupport.h"

using namespace trackstest;

namespace {

/// Sample i of a test track lies at 3240 + i/600 minutes of latitude; this box holds samples
/// 31 to 89 of a track starting at (600, 3240).
const TPolygon kStartBox = {{599.5f, 3240.0505f},
                            {600.5f, 3240.0505f},
                            {600.5f, 3240.1495f},
                            {599.5f, 3240.1495f},
                            {599.5f, 3240.0505f}};

class PackageTracksTest : public ::testing::Test {
 protected:
  TTrackFolder folder;
  TPackageTracks package{folder.Tools};
  TDataFactory DF{0};
  TInterfaceTracks& tracks = DF.InterfaceTracks;

  void SetUp() override {
    DF.InterfaceMap.MapFileName = "Bay.map";
    DF.InterfaceTime.DateTimeLOC = kDay + At(10, 0, 30);
    DF.InterfaceTime.TimeZone = 1;
    DF.InterfaceCourse.CourseType = 1;
    tracks.FilterPolygon = kStartBox;
  }
  /// Stores a track "Bay2019Mar05" + name of samples one second apart from begin.
  TTrack Store(const std::string& name, TTime begin, int32_t samples,
               TMinutes start = {600.0f, 3240.0f}) {
    TTrack track = folder.Track("Bay2019Mar05" + name, begin, samples);
    track.ListPoints = Samples(samples, begin, start);
    track.IndexColor = 5;  // the filter colours by list position
    folder.Store(track);
    return track;
  }
  // The tracks cut before one time and after another.
  void Cut(TDateTime before, TDateTime after) {
    tracks.FilterCutTracksBefore = true;
    tracks.FilterCutTracksBeforeTime = before;
    tracks.FilterCutTracksAfter = true;
    tracks.FilterCutTracksAfterTime = after;
  }
  void Filter() {
    tracks.FilterValid = false;
    EXPECT_TRUE(package.LoadFilteredListTracks(DF).empty());
    EXPECT_TRUE(tracks.FilterValid);
  }
  std::vector<std::string> FilteredNames() const {
    std::vector<std::string> names;
    for (const TTrack& track : tracks.FilterListTrack)
      names.push_back(ExtractFileNameWithoutExt(track.FileNameParm).substr(12));
    return names;
  }
  static uint32_t Second(TTime time) { return TDateTools::GetTimeAsSeconds(time); }
};

TEST_F(PackageTracksTest, ClassesColoursAndTheClassFilter) {
  const char* const polars[] = {"J70", "j70", "Folkboat", "J70", "Folkboat", "X", "Y", "Z"};
  for (int i = 0; i < 8; ++i) {
    TTrack track = Store(std::string(1, static_cast<char>('A' + i)), At(10, 0, 0), 5);
    track.Polar = polars[i];
    folder.Reader.SaveTrackParameter(track);
  }
  folder.Reader.SaveTrackParameter(folder.Track("Bay2019Mar06Tomorrow"));
  folder.Reader.SaveTrackParameter(folder.Track("Cove2019Mar05OtherChart"));
  Filter();
  std::vector<std::string> classes;
  for (int i = 0; i < tracks.FilterListClass.Count(); ++i)
    classes.push_back(tracks.FilterListClass[i]);
  EXPECT_EQ(classes, (std::vector<std::string>{"J70", "j70", "Folkboat", "X", "Y", "Z"}));
  ASSERT_EQ(tracks.FilterListTrack.size(), 8u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(tracks.FilterListTrack[i].IndexColor, i % 7);
  EXPECT_EQ(tracks.FilterListTrack[0].ListPoints.size(), 5u);

  tracks.FilterTracksOfClass = true;
  tracks.FilterClass = "J70";
  Filter();
  EXPECT_EQ(FilteredNames(), (std::vector<std::string>{"A", "B", "D"}));
  EXPECT_EQ(tracks.FilterListTrack[2].IndexColor, 3);
  EXPECT_EQ(tracks.FilterListClass.Count(), 6);
}

TEST_F(PackageTracksTest, CutTimes) {
  Store("Cut", At(10, 0, 0), 600);  // 10:00:00 to 10:09:59
  struct TCutCase {
    const char* Name;
    bool Before;
    TTime BeforeTime;
    bool After;
    TTime AfterTime;
    uint32_t FirstSecond, LastSecond;
  };
  const TTime between = At(10, 1, 0) + 0.5 / kSecondsPerDay;
  const TCutCase cases[] = {
      {"None", false, 0.0, false, 0.0, 36000, 36599},
      {"BeforeBetweenSamples", true, between, false, 0.0, 36060, 36599},
      {"AfterOnASample", false, 0.0, true, At(10, 5, 0), 36000, 36300},
      {"Both", true, At(10, 2, 0), true, At(10, 3, 0), 36120, 36180},
      {"BothAtOneTime", true, At(10, 2, 0), true, At(10, 2, 0), 36120, 36120},
      {"OutsideTheTrack", true, At(9, 0, 0), true, At(11, 0, 0), 36000, 36599},
  };
  for (const TCutCase& c : cases) {
    SCOPED_TRACE(c.Name);
    tracks.FilterCutTracksBefore = c.Before;
    tracks.FilterCutTracksBeforeTime = c.BeforeTime;
    tracks.FilterCutTracksAfter = c.After;
    tracks.FilterCutTracksAfterTime = c.AfterTime;
    Filter();
    ASSERT_EQ(tracks.FilterListTrack.size(), 1u);
    const TTrack& track = tracks.FilterListTrack[0];
    EXPECT_EQ(track.ListPoints.size(), c.LastSecond - c.FirstSecond + 1);
    EXPECT_EQ(Second(track.ListPoints.front().Time), c.FirstSecond);
    EXPECT_EQ(Second(track.TimeBeg), c.FirstSecond);
    EXPECT_EQ(Second(track.TimeEnd), c.LastSecond);
    EXPECT_EQ(tracks.TimeTracking, static_cast<int32_t>(c.LastSecond - c.FirstSecond));
  }
}

TEST_F(PackageTracksTest, CutAfterBeforeTheCutBeforeKeepsNoTrackAndSaysSo) {
  Store("Cut", At(10, 0, 0), 600);  // 10:00:00 to 10:09:59
  Cut(At(10, 5, 0), At(10, 2, 0));
  tracks.FilterValid = false;
  const TListString problems = package.LoadFilteredListTracks(DF);
  EXPECT_EQ(problems, (TListString{"Cut tracks after 10:02:00 lies before cut tracks before "
                                   "10:05:00: no track is kept"}));
  // Cut one after the other the track stood from 10:05:00 to its end at 10:09:59.
  EXPECT_TRUE(tracks.FilterListTrack.empty());
  EXPECT_EQ(tracks.TimeTracking, 0);
  EXPECT_EQ(tracks.FilterListClass.Count(), 1);  // the day's classes are still offered
  EXPECT_TRUE(tracks.FilterValid);
}

TEST_F(PackageTracksTest, StartBoxKeepsTracksFromTheirEntryAndNotesTheirExit) {
  Store("Through", At(10, 0, 0), 600);
  Store("Never", At(10, 0, 0), 600, {610.0f, 3240.0f});
  Store("StaysInside", At(10, 0, 0), 20, {600.0f, 3240.06f});
  tracks.FilterStartBox = true;
  Filter();
  EXPECT_EQ(FilteredNames(), (std::vector<std::string>{"StaysInside", "Through"}));
  const TTrack& inside = tracks.FilterListTrack[0];
  EXPECT_EQ(inside.ListPoints.size(), 20u);
  EXPECT_EQ(inside.TimeStart, inside.ListPoints.back().Time);
  const TTrack& through = tracks.FilterListTrack[1];
  EXPECT_EQ(through.ListPoints.size(), 600u - 31u);
  EXPECT_EQ(Second(through.TimeBeg), 36031u);
  EXPECT_EQ(Second(through.TimeStart), 36089u);
  EXPECT_EQ(Second(through.TimeEnd), 36599u);
  EXPECT_EQ(tracks.DateTimeGMT, 0.0);  // the start is not synchronised
  EXPECT_TRUE(tracks.FilterStartBox);

  // A course without a start box switches the box off and keeps every track whole.
  DF.InterfaceCourse.CourseType = 3;
  Filter();
  EXPECT_FALSE(tracks.FilterStartBox);
  EXPECT_EQ(tracks.FilterListTrack.size(), 3u);
  EXPECT_EQ(tracks.FilterListTrack[2].ListPoints.size(), 600u);
}

TEST_F(PackageTracksTest, SynchronisedStartShiftsSelectedTracksOntoTheirMeanExit) {
  Store("A", At(10, 0, 0), 600);  // leaves the box at 10:01:29
  Store("B", At(10, 1, 0), 600);  // at 10:02:29
  TTrack unselected = Store("C", At(10, 5, 0), 600);
  unselected.Select = false;
  folder.Reader.SaveTrackParameter(unselected);
  tracks.FilterStartBox = true;
  tracks.FilterSyncStartBox = true;
  Filter();
  ASSERT_EQ(tracks.FilterListTrack.size(), 3u);
  const TTime mean = At(10, 1, 59);
  // Zone 1 is one hour east of GMT; 5 March has no summer time.
  EXPECT_NEAR(tracks.DateTimeGMT, kDay + mean - 1.0 / 24.0, 1e-3 / kSecondsPerDay);  // 1 ms
  const TTrack& a = tracks.FilterListTrack[0];
  const TTrack& b = tracks.FilterListTrack[1];
  const TTrack& c = tracks.FilterListTrack[2];
  EXPECT_NEAR(a.TimeStart, mean, 1e-3 / kSecondsPerDay);
  EXPECT_NEAR(b.TimeStart, mean, 1e-3 / kSecondsPerDay);
  EXPECT_EQ(Second(a.ListPoints.front().Time), 36031u + 30u);  // 30 s later
  EXPECT_EQ(Second(b.ListPoints.front().Time), 36091u - 30u);  // 30 s earlier
  EXPECT_EQ(Second(b.TimeBeg), 36061u);
  EXPECT_EQ(Second(b.TimeEnd), 36659u - 30u);
  EXPECT_EQ(b.TimeBegSec, 36060u);  // the stored seconds stay
  EXPECT_EQ(Second(c.TimeStart), 36389u);
  EXPECT_EQ(Second(c.ListPoints.front().Time), 36331u);

  // Without a selected track no boat gave a start: none is set (midnight was taken for one, and
  // the race clock counted from it), and no track is shifted.
  for (const char* name : {"A", "B"}) {
    TTrack track = folder.Track(std::string("Bay2019Mar05") + name);
    track.Select = false;
    folder.Reader.SaveTrackParameter(track);
  }
  Filter();
  EXPECT_EQ(tracks.DateTimeGMT, 0.0);
  ASSERT_EQ(tracks.FilterListTrack.size(), 3u);
  EXPECT_EQ(Second(tracks.FilterListTrack[0].TimeStart), 36089u);
  EXPECT_EQ(Second(tracks.FilterListTrack[0].ListPoints.front().Time), 36031u);
}

TEST_F(PackageTracksTest, ValidListIsNotRebuilt) {
  Store("A", At(10, 0, 0), 10);
  tracks.FilterValid = true;
  EXPECT_TRUE(package.LoadFilteredListTracks(DF).empty());
  EXPECT_TRUE(tracks.FilterListTrack.empty());
}

TEST_F(PackageTracksTest, HiddenTracksListOnlyTheirClasses) {
  Store("A", At(10, 0, 0), 10);
  tracks.FilterShowTracks = false;
  tracks.TimeTracking = 99;
  Filter();
  EXPECT_TRUE(tracks.FilterListTrack.empty());
  EXPECT_EQ(tracks.FilterListClass.Count(), 1);
  EXPECT_EQ(tracks.TimeTracking, 0);
}

TEST_F(PackageTracksTest, TrackWithoutPointFileStaysUnlessTheStartBoxIsAsked) {
  folder.Reader.SaveTrackParameter(folder.Track("Bay2019Mar05NoPoints"));
  Filter();
  ASSERT_EQ(tracks.FilterListTrack.size(), 1u);
  EXPECT_TRUE(tracks.FilterListTrack[0].ListPoints.empty());
  tracks.FilterStartBox = true;
  Filter();
  EXPECT_TRUE(tracks.FilterListTrack.empty());
}

TEST_F(PackageTracksTest, MalformedParameterFileIsReportedAndTheOthersLoad) {
  Store("Good", At(10, 0, 0), 10);
  testsupport::WriteAll(folder.File("Bay2019Mar05Bad.txt"), "maybe\n05.03.2019\n10.00.00\n");
  tracks.FilterValid = false;
  const TListString problems = package.LoadFilteredListTracks(DF);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].rfind("Bay2019Mar05Bad.txt: line 1", 0), 0u) << problems[0];
  EXPECT_EQ(FilteredNames(), (std::vector<std::string>{"Good"}));
}

// A point file no reader can use (a NaN time) leaves its track out with the reason; the other
// tracks are still shown.
TEST_F(PackageTracksTest, DamagedPointFileIsReportedAndTheOthersLoad) {
  Store("Good", At(10, 0, 0), 10);
  TTrack bad = Store("Bad", At(10, 0, 0), 10);
  bad.ListPoints[3].Time = std::numeric_limits<double>::quiet_NaN();
  folder.Reader.SaveTrackData(bad);
  tracks.FilterValid = false;
  const TListString problems = package.LoadFilteredListTracks(DF);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "Bay2019Mar05Bad.trd is damaged: record 4: time NAN is no time of day");
  EXPECT_EQ(FilteredNames(), (std::vector<std::string>{"Good"}));
}

// A track stored out of time order: fixes of 12:02, 12:04, 12:03, 12:05 with speeds 4.1, 4.2,
// 4.3, 4.4. The boat stands on the fix at or before the shown time and a cut keeps the fixes on
// its side of it, as their times say, not their places in the file.
TEST_F(PackageTracksTest, AFileOutOfTimeOrderIsShownAndCutByItsTimes) {
  TTrack track = Store("Disordered", At(12, 2, 0), 4);
  const struct {
    int Minute;
    float SOW;
  } fixes[] = {{2, 4.1f}, {4, 4.2f}, {3, 4.3f}, {5, 4.4f}};
  for (size_t i = 0; i < std::size(fixes); ++i) {
    track.ListPoints[i].Time = At(12, fixes[i].Minute, 0);
    track.ListPoints[i].SOW = fixes[i].SOW;
  }
  folder.Reader.SaveTrackData(track);
  const struct {
    TTime Shown;
    float SOW;
  } boats[] = {
      {At(12, 2, 30), 4.1f}, {At(12, 3, 30), 4.3f}, {At(12, 4, 30), 4.2f}, {At(12, 5, 0), 4.4f}};
  Filter();
  tracks.JumboLft.Selected = 5;  // the first track
  for (const auto& boat : boats) {
    SCOPED_TRACE(Second(boat.Shown));
    DF.InterfaceTime.DateTimeLOC = kDay + boat.Shown;
    package.SetBoatTracksAtTime(DF);
    EXPECT_TRUE(tracks.JumboLft.IsApplied);
    EXPECT_EQ(tracks.JumboLft.SOW, boat.SOW);
  }
  const struct {
    const char* Name;
    bool Before;
    std::vector<uint32_t> Seconds;
  } cuts[] = {{"before 12:03:30", true, {43380, 43440, 43500}},  // from the fix at or before it
              {"after 12:03:30", false, {43320, 43380}}};
  for (const auto& cut : cuts) {
    SCOPED_TRACE(cut.Name);
    tracks.FilterCutTracksBefore = cut.Before;
    tracks.FilterCutTracksAfter = !cut.Before;
    tracks.FilterCutTracksBeforeTime = At(12, 3, 30);
    tracks.FilterCutTracksAfterTime = At(12, 3, 30);
    Filter();
    ASSERT_EQ(tracks.FilterListTrack.size(), 1u);
    std::vector<uint32_t> kept;
    for (const TTrackPoint& point : tracks.FilterListTrack[0].ListPoints)
      kept.push_back(Second(point.Time));
    EXPECT_EQ(kept, cut.Seconds);
  }
}

TEST_F(PackageTracksTest, CurrentsAlongTheTracksFollowTheChosenInterval) {
  Store("A", At(10, 0, 0), 100);
  tracks.FilterTracksCurrents = true;
  tracks.FilterTracksCurrentsIndex = 1;  // 30 s
  Filter();
  EXPECT_EQ(tracks.FilterListTrack[0].IndicesCurrent, (TListInteger{30, 60, 90}));
  ASSERT_EQ(tracks.FilterListTrack[0].PolarCurrent.size(), 3u);
  EXPECT_NEAR(static_cast<double>(tracks.FilterListTrack[0].PolarCurrent[0].Betrag), 0.5, 1e-6);
}

TEST_F(PackageTracksTest, SelectionChangeRewritesTheParameterFile) {
  Store("A", At(10, 0, 0), 10);
  Store("B", At(10, 0, 0), 10);
  Filter();
  tracks.FilterTrackIndex = 1;
  tracks.FilterTrackSelect = false;
  package.SetSelectTrack(DF);
  EXPECT_FALSE(tracks.FilterListTrack[1].Select);
  TListTrack stored;
  folder.Reader.LoadListTrack(stored, "Bay", kDay);
  EXPECT_TRUE(stored[0].Select);
  EXPECT_FALSE(stored[1].Select);
  EXPECT_EQ(stored[1].IndexColor, 1);  // the entry's colour is what the file then holds

  tracks.FilterTrackIndex = 2;
  EXPECT_NO_THROW(package.SetSelectTrack(DF));
}

TEST_F(PackageTracksTest, SelectionChangeUnderACutKeepsTheStoredTimes) {
  Store("A", At(10, 0, 0), 600);  // 10:00:00 to 10:09:59
  Cut(At(10, 2, 0), At(10, 3, 0));
  Filter();
  tracks.FilterTrackIndex = 0;
  tracks.FilterTrackSelect = false;
  package.SetSelectTrack(DF);
  TListTrack stored;
  folder.Reader.LoadListTrack(stored, "Bay", kDay);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_FALSE(stored[0].Select);
  // The cut's 10:02:00 to 10:03:00 were written: a second import of the track then took it for
  // another one and stored it twice.
  EXPECT_EQ(stored[0].TimeBegSec, 36000u);
  EXPECT_EQ(stored[0].TimeEndSec, 36599u);
  EXPECT_EQ(Second(tracks.FilterListTrack[0].TimeBeg), 36120u);  // the list stays cut
}

TEST_F(PackageTracksTest, BoatsAtTheShownTimeAndTheExtraPanelsChoice) {
  Store("A", At(10, 0, 0), 100);
  Filter();
  tracks.JumboLft.Selected = 5;
  tracks.JumboXLft.Selected = 1;
  package.SetBoatTracksAtTime(DF);
  const TTrack& track = tracks.FilterListTrack[0];
  EXPECT_TRUE(track.Boat.Valid);
  EXPECT_EQ(track.Boat.Position, track.ListPoints[30].Minutes);  // shown 10:00:30
  EXPECT_TRUE(tracks.JumboLft.IsApplied);
  EXPECT_TRUE(tracks.JumboXLft.IsApplied);

  package.GetTrackAvailableParameter(DF, tracks.JumboXLft);
  EXPECT_EQ(tracks.JumboXLft.ParmList.Count(), 11);  // "none" and the ten standard values
}

// ----- A log across local midnight, stored as one track a day ---------------------------------

/// A boat logged a minute apart, sailing north at 6 knots (0.1 minutes of latitude a minute),
/// imported as the 5th's track up to 23:59:00 and the 6th's from 00:00:00 on. The import could
/// measure no speed or heading for a day's last sample: its day's file holds none after it.
class TrackAcrossMidnightTest : public PackageTracksTest {
 protected:
  static constexpr float kKnots = 6.0f;
  /// A float latitude near 3246 minutes holds a way of 0.1 minutes to some 0.1 percent.
  static constexpr float kKnotsNear = 0.01f;
  static TListTrackPoint MinuteSamples(TTime begin, int32_t count, float startLat) {
    TListTrackPoint points = Samples(count, begin);
    for (int32_t i = 0; i < count; ++i) {
      points[i].Time = begin + i * 60.0 / kSecondsPerDay;
      points[i].Minutes.Lat = startLat + 0.1f * static_cast<float>(i);
      points[i].HDG = 0.0f;
    }
    points.back().SOW = NoValue;
    points.back().HDG = NoValue;
    return points;
  }
  /// The boat's track of the day (kDay + dayOffset) from begin, count samples.
  void StoreDay(int32_t dayOffset, TTime begin, int32_t count, float startLat,
                const std::string& sailNo = "GER 1") {
    TTrack track = folder.Track("Bay" + DayName(dayOffset) + "A" + sailNo.substr(4), begin);
    track.Date = kDay + dayOffset;
    track.SailNo = sailNo;
    track.ListPoints = MinuteSamples(begin, count, startLat);
    track.TimeEnd = track.ListPoints.back().Time;
    folder.Store(track);
  }
  static std::string DayName(int32_t dayOffset) {
    return "2019Mar0" + std::to_string(5 + dayOffset);  // kDay and the days after it
  }
  /// The left panel's SOW at the shown time of the day kDay + dayOffset; NoValue without a boat.
  float ShownSOW(int32_t dayOffset, TTime shown) {
    DF.InterfaceTime.DateTimeLOC = kDay + dayOffset + shown;
    tracks.JumboLft.Selected = 5;
    Filter();
    package.SetBoatTracksAtTime(DF);
    if (!tracks.JumboLft.IsApplied) return NoValue;
    EXPECT_TRUE(tracks.FilterListTrack[0].Boat.Valid);
    return tracks.JumboLft.SOW;
  }
};

TEST_F(TrackAcrossMidnightTest, TheDaysLastMinuteShowsTheWayToTheNextDaysFirstSample) {
  StoreDay(0, At(23, 0, 0), 60, 3240.0f);  // 23:00 .. 23:59
  StoreDay(1, At(0, 0, 0), 61, 3246.0f);  // 00:00 .. 01:00
  struct TShownCase {
    const char* Name;
    int32_t Day;
    TTime Shown;
    float SOW;
  };
  const TShownCase cases[] = {
      {"WithinTheDay", 0, At(23, 30, 0), kKnots},
      {"OnTheDaysLastSample", 0, At(23, 59, 0), kKnots},
      {"BetweenItAndMidnight", 0, At(23, 59, 30), kKnots},
      {"LastSecondOfTheDay", 0, At(23, 59, 59), kKnots},
      {"NextDaysFirstSample", 1, At(0, 0, 0), kKnots},
  };
  for (const TShownCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_NEAR(ShownSOW(c.Day, c.Shown), c.SOW, kKnotsNear);
    EXPECT_NEAR(tracks.JumboLft.HDG, 0.0f, 1e-3);
  }
  // What the day lists and times stays its own samples.
  ShownSOW(0, At(23, 59, 30));
  const TTrack& day = tracks.FilterListTrack[0];
  EXPECT_EQ(day.ListPoints.size(), 60u);
  EXPECT_EQ(Second(day.TimeEnd), Second(At(23, 59, 0)));
  EXPECT_EQ(day.Boat.Position, day.ListPoints.back().Minutes);
  EXPECT_EQ(tracks.TimeTracking, 59 * 60);
}

TEST_F(TrackAcrossMidnightTest, TheTimeBeforeTheDaysFirstSampleStandsOnTheDayBeforesLast) {
  StoreDay(0, At(22, 59, 30), 61, 3240.0f);  // 22:59:30 .. 23:59:30
  StoreDay(1, At(0, 0, 30), 60, 3246.1f);  // 00:00:30 .. 00:59:30
  EXPECT_NEAR(ShownSOW(1, At(0, 0, 10)), kKnots, kKnotsNear);
  const TTrack& day = tracks.FilterListTrack[0];
  EXPECT_FLOAT_EQ(day.Boat.Position.Lat, 3246.0f);  // the 5th's 23:59:30
  EXPECT_EQ(day.ListPoints.size(), 60u);
}

// Tracks imported without sail number, class and helm look alike: the next day's log of another
// boat carries on no track that ended hours before midnight.
TEST_F(TrackAcrossMidnightTest, ALogEndedLongBeforeMidnightIsNotCarriedOnByTheNextDays) {
  StoreDay(0, At(12, 0, 0), 60, 3240.0f);  // 12:00 .. 12:59
  StoreDay(1, At(0, 0, 0), 61, 3246.0f);
  EXPECT_EQ(ShownSOW(0, At(12, 59, 30)), NoValue);
  EXPECT_EQ(ShownSOW(0, At(23, 59, 30)), NoValue);
}

// Where the log does not run on into the next day, the day ends with its own last sample, as
// it does for another boat's log of the next day and for a track cut before its end.
TEST_F(TrackAcrossMidnightTest, WithoutTheBoatsSampleBeyondMidnightTheDayEndsWithItsOwn) {
  StoreDay(0, At(23, 0, 0), 60, 3240.0f);
  EXPECT_EQ(ShownSOW(0, At(23, 59, 0)), NoValue);  // on the sample, which holds no speed
  EXPECT_EQ(ShownSOW(0, At(23, 59, 30)), NoValue);  // no boat
  StoreDay(1, At(0, 0, 0), 61, 3246.0f, "GER 2");
  EXPECT_EQ(ShownSOW(0, At(23, 59, 30)), NoValue);
  StoreDay(1, At(0, 0, 0), 61, 3246.0f);
  Cut(At(23, 0, 0), At(23, 58, 0));
  EXPECT_EQ(ShownSOW(0, At(23, 58, 30)), NoValue);
}

}  // namespace
