// List views: the 31 results rows for a beat, a reach and no result, the leg summary, tides,
// marks, recorded tracks and a coach boat's current measurements.
#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsListView.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/ListView.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/DateUtils.h"

namespace {

// Checks the list-view operations against rows worked out by hand. The results tests share one
// path: ResultsFixture fills a factory, ClrListViewResultsThreadSafe lays out the 31 rows, a
// writer fills in their details, and the outcome is compared with a column of kResultsRows or with
// single rows. The layout has to come first, because a writer fills existing rows and adds none.
// The other tests build tides, marks, tracks and current measurements from their own data and
// compare whole rows through RowsOf, or single texts and indexes.
constexpr long double kPi = std::numbers::pi_v<long double>;
// The detail of a row that has no value to show, as opposed to an empty text, which headings have.
const char* const kNC = "not computed";

struct TUnlocked {
  TUnlocked() { Tools.UnlockUI(); }
  TFormTools Tools;
};

// One results row: what a beat and a reach show (every text worked out by hand from the
// values the fixture below sets).
struct TResultsRowCase {
  // True for a section heading, whose detail is empty in all three columns.
  bool Header;
  const char* Text;
  // Expected detail after a writer ran for a beat. Reach differs from it in the course name and in
  // the four rows from Losses Left to Routing Accuracy.
  const char* Beat;
  const char* Reach;
  // Expected detail after clearing, before a writer has run.
  const char* Cleared;
};

// The position in this table is the row number in the view. Texts such as Start occur several
// times, so rows are told apart by position, and tests below use fixed numbers like 6 and 7 for
// the polar rows. Inserting a row here shifts those numbers and the count of 31.
const TResultsRowCase kResultsRows[] = {
    {true, "Track", "", "", ""},
    {false, "Start", "Start", "Start", kNC},
    {false, "Finish", "Windward", "Windward", kNC},
    {false, "Distance", "1852 m", "1852 m", kNC},
    {false, "Direction", "45 deg", "45 deg", kNC},
    {true, "Results", "", "", ""},
    // ORC inactive, port-tack HIR active (its name cut to 18 characters), starboard inactive.
    {false, "Polars P", "HIR port tack pola", "HIR port tack pola", kNC},
    {false, "Polars S", kNC, kNC, kNC},
    {false, "Course", "Beat", "Reach", kNC},
    {false, "Start", "10:30:00 h:m:s", "10:30:00 h:m:s", kNC},  // 0.4375 of a day
    {false, "Best Course", "01:30:00 h:m:s", "01:30:00 h:m:s", kNC},  // 1.5 h
    {false, "Losses Left", "00:15:00 h:m:s", kNC, kNC},  // 0.25 h; a reach has no lay lines
    {false, "Losses Right", "Layline ashore", kNC, kNC},  // -1
    {false, "Top Approach", "200 deg", kNC, kNC},
    {false, "Routing Accuracy", "250 msec", kNC, kNC},  // 0.25 s
    {true, "VMG on track", "", "", ""},
    {false, "Average", "5.5 kts", "5.5 kts", kNC},
    {false, "Lowest", "4.0 kts", "4.0 kts", kNC},
    {false, "Highest", "6.5 kts", "6.5 kts", kNC},
    {true, "Wind on track", "", "", ""},
    {false, "Start", "12.5 kts   270 deg", "12.5 kts   270 deg", kNC},
    {false, "Center", "10.0 kts   0 deg", "10.0 kts   0 deg", kNC},
    {false, "Finish", "8.0 kts   90 deg", "8.0 kts   90 deg", kNC},
    {true, "Currents on track", "", "", ""},
    // Shown as where the current comes from (+180) and magnetic (-10 deviation).
    {false, "Start", "1.5 kts   260 deg", "1.5 kts   260 deg", kNC},  // 90 + 180 - 10
    {false, "Center", "0.5 kts   170 deg", "0.5 kts   170 deg", kNC},  // 0 + 180 - 10
    {false, "Finish", "2.0 kts   80 deg", "2.0 kts   80 deg", kNC},  // 270 + 180 - 360 - 10
    {true, "Currents windshift on track", "", "", ""},
    {false, "Start", "+3 deg", "+3 deg", kNC},
    {false, "Center", "-2 deg", "-2 deg", kNC},
    {false, "Finish", "0 deg", "0 deg", kNC},
};

// A course with the shown leg 0 from "Start" to "Windward", boat 0 with its routing result.
std::unique_ptr<TDataFactory> ResultsFixture(int32_t typeOfCourse) {
  auto factory = std::make_unique<TDataFactory>(0);
  TCourseLeg leg;
  leg.TrackMarkStart = "Start";
  leg.TrackMarkFinish = "Windward";
  leg.TrackDistance = 1852;
  leg.TrackAngle = 45;
  factory->InterfaceCourse.CourseListLegs = {leg};
  TInterfaceRouting& routing = factory->InterfaceRouting;
  // Inactive although it has a name, so a name alone must not bring a polar into the rows.
  routing.ListPolarsORC.Items(0).IsActive = false;
  routing.ListPolarsORC.Items(0).AName = "ORC polar";
  TPolars& port = routing.ListPolarsHIRP.Items(0);
  port.Reset();
  port.IsActive = true;
  port.AName = "HIR port tack polar long name";
  // A single speed above zero is enough for the table to count as one the boat sails by; without
  // it row 6 would say not computed.
  port.Velocity[0][1] = 4.8f;
  routing.ListPolarsHIRS.Items(0).IsActive = false;
  // Gives boat 0 one routing leg, which has to exist before the next line asks for leg 0 and
  // dereferences the result.
  routing.ListBoatRoutingLeg.AddRoutingLegs(0, 1);
  TRoutingLeg& r = *routing.ListBoatRoutingLeg.GetRoutingLeg(0, 0);
  r.Valid = true;
  r.TypeOfCourse = typeOfCourse;
  r.StartTimeLOC = 45000.4375;
  r.TimeBestCourse = 1.5f;
  r.TimeLayLineLeft = 0.25f;
  r.TimeLayLineRight = -1.0f;
  r.FinalTackCourse = 200;
  r.Accuracy = 0.25f;
  r.VMGAvg = 5.5f;
  r.VMGMin = 4.0f;
  r.VMGMax = 6.5f;
  // Pairs of speed and direction, the direction in radians: 1.5 pi is 270 degrees and 0.5 pi is
  // 90.
  r.WindStart = {12.5L, 1.5L * kPi};
  r.WindCenter = {10.0L, 0.0L};
  r.WindFinish = {8.0L, 0.5L * kPi};
  r.CurrentStart = {1.5L, 0.5L * kPi};
  r.CurrentCenter = {0.5L, 0.0L};
  r.CurrentFinish = {2.0L, 1.5L * kPi};
  // Signed whole degrees; the table expects a plus on 3, a minus on -2 and no sign on 0.
  r.CurrentWindShiftStart = 3;
  r.CurrentWindShiftCenter = -2;
  r.CurrentWindShiftFinish = 0;
  factory->InterfaceSystem.IndexUnit = 0;  // knots
  factory->InterfaceSystem.IndexDefAngle = 1;
  factory->InterfaceSystem.IndexMagnetic = 1;
  // The 10 degrees show in the current rows alone: the start current of 90 degrees becomes 260,
  // while the track stays at 45 and the start wind at 270.
  factory->InterfaceMap.MapDeviation = 10;
  return factory;
}

enum class TShown { Beat, Reach, Cleared };

// Compares the whole view with one column. The count is asserted first because the loop reads 31
// rows by number; a failed assertion leaves this function but not the calling test.
void ExpectResults(const TListView& listView, TShown shown) {
  ASSERT_EQ(listView.Count(), 31);
  for (int row = 0; row < 31; ++row) {
    const TResultsRowCase& c = kResultsRows[row];
    // The row number is part of the message because the text Start alone would fit five rows.
    SCOPED_TRACE(testing::Message() << "row " << row << " " << c.Text);
    const TListViewItem& item = listView.Items(row);
    EXPECT_EQ(item.Purpose == TListItemPurpose::Header, c.Header);
    EXPECT_EQ(item.Text, c.Text);
    const char* expected = shown == TShown::Beat    ? c.Beat
                           : shown == TShown::Reach ? c.Reach
                                                    : c.Cleared;
    EXPECT_EQ(item.Detail, expected);
  }
}

TEST(CTFormToolsListView, ClearedResultsShowNotComputedInEveryTextRow) {
  TUnlocked unlocked;
  TListView listView;
  // A leftover row, which would make the count 32 if clearing kept it.
  listView.Add().Text = "old";
  ClrListViewResultsThreadSafe(unlocked.Tools, &listView);
  ExpectResults(listView, TShown::Cleared);
  EXPECT_FALSE(unlocked.Tools.GetLockUI());
}

TEST(CTFormToolsListView, ResultsOfABeat) {
  TUnlocked unlocked;
  TListView listView;
  // Type 2 gives the Beat column; type 0 in the next test gives Reach.
  const auto factory = ResultsFixture(2);
  // Creates the rows that the writer then fills; without this call the view would stay empty.
  ClrListViewResultsThreadSafe(unlocked.Tools, &listView);
  SetListViewResultsThreadSafe(unlocked.Tools, &listView, *factory);
  ExpectResults(listView, TShown::Beat);
}

TEST(CTFormToolsListView, ResultsOfAReachThroughTheRegistry) {
  TUnlocked unlocked;
  TListView listView;
  const TObjectList registry{&listView};
  const auto factory = ResultsFixture(0);
  ClrListViewResultsThreadSafe(unlocked.Tools, &listView);
  SetListViewResultsThreadSafe(unlocked.Tools, &registry, 0, *factory);
  ExpectResults(listView, TShown::Reach);
}

TEST(CTFormToolsListView, WithoutLegsOrResultTheRowsSayNotComputed) {
  TUnlocked unlocked;
  TListView listView;
  auto factory = ResultsFixture(2);
  factory->InterfaceCourse.CourseListLegs.clear();
  // Boat 0 still has its valid result, so the rows below also show that the writer goes by
  // IndexBoat.
  factory->IndexBoat = 3;  // no routing legs for boat 3
  ClrListViewResultsThreadSafe(unlocked.Tools, &listView);
  SetListViewResultsThreadSafe(unlocked.Tools, &listView, *factory);
  ASSERT_EQ(listView.Count(), 31);
  // Without a leg the two mark names are empty texts, while the missing distance is reported as
  // not computed.
  EXPECT_EQ(listView.Items(1).Detail, "");
  EXPECT_EQ(listView.Items(2).Detail, "");
  EXPECT_EQ(listView.Items(3).Detail, kNC);
  for (int row = 6; row < 31; ++row) {
    // Headings have an empty detail and would fail the comparison.
    if (kResultsRows[row].Header) continue;
    EXPECT_EQ(listView.Items(row).Detail, kNC) << "row " << row;
  }
}

// What a boat's table of one list holds: nothing chosen, a table whose file was refused (it stays
// active and named, with no boat speed, so that the chart's settings keep naming it), or a polar
// the boat sails by.
enum class TTable { None, Refused, Sailed };

// Puts a table into one of the three states, starting from Clear so that the speed of an earlier
// case does not stay. The name is set in each state, None included. Refused and Sailed differ in a
// single speed, Velocity[0][1].
void SetTable(TPolars& polars, TTable table, const std::string& name) {
  polars.Clear();
  polars.IsActive = table != TTable::None;
  polars.AName = name;
  if (table == TTable::Sailed) polars.Velocity[0][1] = 4.8f;
}

struct TPolarRowsCase {
  // A sailed ORC table fills both rows, while Port fills the P row and Starboard the S row. A
  // refused ORC table beside a sailed port table therefore gives Port in P and not computed in S.
  TTable ORC, Port, Starboard;
  const char* PolarsP;
  const char* PolarsS;
};

// The rows name only a polar the boat has: a refused table shows what none shows.
const TPolarRowsCase kPolarRowsCases[] = {
    {TTable::Sailed, TTable::None, TTable::None, "Golden", "Golden"},
    {TTable::None, TTable::Sailed, TTable::Sailed, "Port", "Starboard"},
    {TTable::None, TTable::None, TTable::None, kNC, kNC},
    {TTable::Refused, TTable::None, TTable::None, kNC, kNC},
    {TTable::Refused, TTable::Sailed, TTable::None, "Port", kNC},
    {TTable::None, TTable::Refused, TTable::Sailed, kNC, "Starboard"},
};

TEST(CTFormToolsListView, ThePolarRowsNameOnlyAPolarTheBoatSailsBy) {
  TUnlocked unlocked;
  TListView listView;
  auto factory = ResultsFixture(2);
  TInterfaceRouting& routing = factory->InterfaceRouting;
  for (const TPolarRowsCase& c : kPolarRowsCases) {
    SCOPED_TRACE(testing::Message()
                 << "ORC " << static_cast<int>(c.ORC) << ", port " << static_cast<int>(c.Port)
                 << ", starboard " << static_cast<int>(c.Starboard));
    // One factory serves the six cases, so the three tables are set anew in each.
    SetTable(routing.ListPolarsORC.Items(0), c.ORC, "Golden");
    SetTable(routing.ListPolarsHIRP.Items(0), c.Port, "Port");
    SetTable(routing.ListPolarsHIRS.Items(0), c.Starboard, "Starboard");
    // Puts both polar rows back to not computed, so that a name from the case before cannot pass
    // for the result of this one.
    ClrListViewResultsThreadSafe(unlocked.Tools, &listView);
    SetListViewResultsThreadSafe(unlocked.Tools, &listView, *factory);
    ASSERT_EQ(listView.Count(), 31);
    EXPECT_EQ(listView.Items(6).Detail, c.PolarsP);
    EXPECT_EQ(listView.Items(7).Detail, c.PolarsS);
  }
}

TEST(CTFormToolsListView, AResultsWriterPassesOverAListViewWithoutTheLayout) {
  TUnlocked unlocked;
  TListView listView;
  const auto factory = ResultsFixture(2);
  // The view was not laid out, and the writer has to leave it at zero rows instead of adding its
  // own.
  SetListViewResultsThreadSafe(unlocked.Tools, &listView, *factory);
  EXPECT_EQ(listView.Count(), 0);
  // Passes if the call returns; there is no view to look at afterwards.
  SetListViewResultsThreadSafe(unlocked.Tools, static_cast<TListView*>(nullptr), *factory);
}

TEST(CTFormToolsListView, TheLegSummaryWritesRowsOneToFourOnly) {
  TUnlocked unlocked;
  TListView listView;
  const TObjectList registry{&listView};
  const auto factory = ResultsFixture(2);
  ClrListViewResultsThreadSafe(unlocked.Tools, &listView);
  SetListViewCourseThreadSafe(unlocked.Tools, &registry, 0, *factory);
  EXPECT_EQ(listView.Items(1).Detail, "Start");
  EXPECT_EQ(listView.Items(4).Detail, "45 deg");
  // Row 8, the course type, stays not computed although the fixture holds a valid routing result.
  // That separates this writer from SetListViewResultsThreadSafe, which would show Beat here.
  EXPECT_EQ(listView.Items(8).Detail, kNC);
}

// Two marks at one place (a course distance of 0, a way point twice in a row) make a leg of no
// length: the bearing between them is none, not the 90 degrees the zero vector is given.
TEST(CTFormToolsListView, ALegOfNoLengthHasNoDirection) {
  TUnlocked unlocked;
  TListView listView;
  const TObjectList registry{&listView};
  const auto factory = ResultsFixture(2);
  TCourseLeg& leg = factory->InterfaceCourse.CourseListLegs[0];
  leg.TrackDistance = 0;
  leg.TrackAngle = 90;
  ClrListViewResultsThreadSafe(unlocked.Tools, &listView);
  SetListViewCourseThreadSafe(unlocked.Tools, &registry, 0, *factory);
  // A distance of 0 is still a value and is shown; the direction alone is withheld, although
  // TrackAngle holds 90.
  EXPECT_EQ(listView.Items(3).Detail, "0 m");
  EXPECT_EQ(listView.Items(4).Detail, kNC);
}

// The course changed after a routing (in the course dialog, which resets the routing only on
// its Close): the panel shows the leg the results were routed on beside them, never the changed
// leg's figures beside the old results; once the routing is reset, the changed leg. Both writers
// of rows 1 to 4 show the same.
TEST(CTFormToolsListView, ResultsStandBesideTheLegTheyWereRoutedOn) {
  using TWriter = void (*)(TFormTools&, TListView*, const TDataFactory&);
  // The pointer type selects, for both names, the overload that takes a list view directly.
  const TWriter writers[] = {SetListViewResultsThreadSafe, SetListViewCourseThreadSafe};
  for (const TWriter write : writers) {
    TUnlocked unlocked;
    TListView listView;
    const auto factory = ResultsFixture(2);
    TRoutingLeg& result = *factory->InterfaceRouting.ListBoatRoutingLeg.GetRoutingLeg(0, 0);
    // Keeps a copy of the leg before it is changed below. Afterwards the course holds Gate, 2025 m
    // and 90 degrees, while the result keeps Windward, 1852 m and 45 degrees.
    result.RoutedLeg = factory->InterfaceCourse.CourseListLegs[0];
    TCourseLeg& changed = factory->InterfaceCourse.CourseListLegs[0];
    changed.TrackMarkFinish = "Gate";
    changed.TrackDistance = 2025;
    changed.TrackAngle = 90;
    ClrListViewResultsThreadSafe(unlocked.Tools, &listView);
    write(unlocked.Tools, &listView, *factory);
    EXPECT_EQ(listView.Items(2).Detail, "Windward");
    // The row shows whole metres, so the distance is cut to an integer before it goes into the
    // expected text.
    const int32_t routedMetres = static_cast<int32_t>(result.RoutedLeg->TrackDistance);
    EXPECT_EQ(listView.Items(3).Detail, std::to_string(routedMetres) + " m");
    EXPECT_EQ(listView.Items(4).Detail, "45 deg");

    factory->InterfaceRouting.ListBoatRoutingLeg.AddRoutingLegs(0, 0);  // the routing reset
    // The layout is not cleared again, so this write has to replace the three details left by the
    // first.
    write(unlocked.Tools, &listView, *factory);
    EXPECT_EQ(listView.Items(2).Detail, "Gate");
    EXPECT_EQ(listView.Items(3).Detail, "2025 m");
    EXPECT_EQ(listView.Items(4).Detail, "90 deg");
  }
}

// One row of a view in comparable form. The defaulted operator compares the three fields, so whole
// vectors can go into a single EXPECT_EQ that covers order and number of rows as well.
struct TRow {
  bool Header;
  std::string Text;
  std::string Detail;
  bool operator==(const TRow&) const = default;
};

std::vector<TRow> RowsOf(const TListView& listView) {
  std::vector<TRow> rows;
  for (int i = 0; i < listView.Count(); ++i) {
    const TListViewItem& item = listView.Items(i);
    rows.push_back({item.Purpose == TListItemPurpose::Header, item.Text, item.Detail});
  }
  return rows;
}

TEST(CTFormToolsListView, TidesGiveADayHeaderAndItsTides) {
  TUnlocked unlocked;
  TListView listView;
  listView.Add().Text = "old";
  TDayTides monday{"Mon 15.01.", {"H 06:10 4.1 m", "L 12:25 0.6 m"}, {}};
  // A day without tides still gets its heading, as the last expected row shows.
  TDayTides tuesday{"Tue 16.01.", {}, {}};
  SetListViewTides(unlocked.Tools, &listView, {monday, tuesday});
  const std::vector<TRow> expected{{true, "Mon 15.01.", ""},
                                   {false, "H 06:10 4.1 m", ""},
                                   {false, "L 12:25 0.6 m", ""},
                                   {true, "Tue 16.01.", ""}};
  EXPECT_EQ(RowsOf(listView), expected);
}

TEST(CTFormToolsListView, MarksFromTheNinthName) {
  struct TCase {
    int Names;
    int Rows;
  };
  // Eight names are the limit: with 8 or 7 the view stays empty, and with 10 the names at indexes
  // 8 and 9 give two rows.
  for (const TCase c : {TCase{8, 0}, TCase{7, 0}, TCase{10, 2}}) {
    SCOPED_TRACE(c.Names);
    TUnlocked unlocked;
    TListView listView;
    const TObjectList registry{&listView};
    auto factory = std::make_unique<TDataFactory>(0);
    for (int i = 0; i < c.Names; ++i) {
      // The number in the name is the index counted from 0, so Mark 8 in the first row is the
      // ninth name.
      factory->InterfaceMap.MapListBuoysNames.Add("Mark " + std::to_string(i));
    }
    SetListViewWaypoints(unlocked.Tools, &registry, 0, factory->InterfaceMap);
    ASSERT_EQ(listView.Count(), c.Rows);
    if (c.Rows > 0) {
      EXPECT_EQ(listView.Items(0).Text, "Mark 8");
    }
  }
}

TEST(CTFormToolsListView, SelectingAMarkOfTheListBox) {
  TUnlocked unlocked;
  TListView listView;
  TListBox listBox;
  TLabel label;
  // The calls below address these by position: 0 the view, 1 the list box, 2 the label.
  const TObjectList registry{&listView, &listBox, &label};
  for (const char* name : {"Gate", "Windward", "Offset"}) listView.Add().Text = name;
  listBox.Add("1 - Start");
  listBox.Add("2 - Offset");
  // Row 1 of the list box, 2 - Offset, is cut to Offset, which is found at index 2 of the view.
  // The match is by name, not by row number.
  SetListViewWaypointItemIndex(unlocked.Tools, &registry, 0, 1, 2, 1);
  EXPECT_EQ(listView.ItemIndex(), 2);
  EXPECT_EQ(label.Text(), "Offset");
  SetListViewWaypointItemIndex(unlocked.Tools, &registry, 0, 1, 2, 0);  // not in the view
  EXPECT_EQ(listView.ItemIndex(), -1);
  // The label still takes the name, although the view has no such mark and loses its selection.
  EXPECT_EQ(label.Text(), "Start");
  // Index 3 lies past the three registry entries. Row 1 would have put Offset on the label, so the
  // unchanged Start shows that nothing was written.
  SetListViewWaypointItemIndex(unlocked.Tools, &registry, 0, 1, 3, 1);  // no label: nothing
  EXPECT_EQ(label.Text(), "Start");
}

// Builds a track from a day number and two times given as fractions of a day, 10.0 / 24 being ten
// o'clock. An end of 0 stands for a track that is still running.
TTrack TrackOn(TDate date, const std::string& sailNo, TTime begin, TTime end) {
  TTrack track;
  track.Date = date;
  track.SailNo = sailNo;
  track.TimeBeg = begin;
  track.TimeEnd = end;
  return track;
}

TEST(CTFormToolsListView, TracksLatestDayFirstWithoutReorderingTheSharedList) {
  TUnlocked unlocked;
  TListView listView;
  const TObjectList registry{&listView};
  auto factory = std::make_unique<TDataFactory>(0);
  // 45000 is 15.03.2023 (python3: date(1899, 12, 30) + timedelta(45000)).
  TListTrack& tracks = factory->InterfaceTracks.RecordListTrack;
  // Stored in neither rising nor falling order of day (45000, 45002, 45001), so that a sorted view
  // and an untouched list can be told apart.
  tracks = {TrackOn(45000, "GER 1", 10.0 / 24, 12.5 / 24),
            TrackOn(45002, "SUI 2", 9.0 / 24 + 5.0 / 86400, 0), TrackOn(45001, "AUT 3", 0, 0)};
  SetListViewListTracks(unlocked.Tools, &registry, 0, factory->InterfaceTracks);
  const std::vector<TRow> expected{
      {true, "17.03.2023", ""}, {false, "SUI 2", "running ..."},
      {true, "16.03.2023", ""}, {false, "AUT 3", "running ..."},
      {true, "15.03.2023", ""}, {false, "GER 1", "10:00:00 - 12:30:00"}};
  EXPECT_EQ(RowsOf(listView), expected);
  // The shared list keeps the order it was filled in, although the view starts with its second
  // track.
  EXPECT_EQ(tracks[0].SailNo, "GER 1");
  EXPECT_EQ(tracks[1].SailNo, "SUI 2");
  EXPECT_EQ(tracks[2].SailNo, "AUT 3");
  // The readers of a track row.
  EXPECT_EQ(GetListViewItemHeaderAsDate(unlocked.Tools, &registry, 0, 5), 45000.0);
  // Row 3 is a track and not a heading; its day comes from the heading above it, 16.03.2023 in row
  // 2, which is 45001.
  EXPECT_EQ(GetListViewItemHeaderAsDate(unlocked.Tools, &registry, 0, 3), 45001.0);
  // The time is read back from the row's detail, 10:00:00 - 12:30:00, as a fraction of a day. The
  // tolerance of 1e-9 of a day is less than a tenth of a millisecond.
  EXPECT_NEAR(GetListViewItemDetailAsTimeBeg(unlocked.Tools, &registry, 0, 5), 10.0 / 24, 1e-9);
  EXPECT_NEAR(GetListViewItemDetailAsTimeEnd(unlocked.Tools, &registry, 0, 5), 12.5 / 24, 1e-9);
  EXPECT_EQ(GetListViewItemText(unlocked.Tools, &registry, 0, 1), "SUI 2");
  // The six rows are numbered 0 to 5, so 6 gives an empty text and -1 below gives no item.
  EXPECT_EQ(GetListViewItemText(unlocked.Tools, &registry, 0, 6), "");
  EXPECT_EQ(GetListViewItem(unlocked.Tools, &registry, 0, -1), nullptr);
}

TEST(CTFormToolsListView, CoachBoatCurrentsLatestFirstInLocalDays) {
  TUnlocked unlocked;
  TListView listView;
  const TObjectList registry{&listView};
  auto factory = std::make_unique<TDataFactory>(0);
  factory->InterfaceTime.TimeZone = 1;  // CET: one hour ahead of GMT in January
  TListCoachBoat& boats = factory->InterfaceCoachBoat.ListCoachBoat;
  TCoachBoat& boat = boats.Add();
  boats.Index = 0;
  const auto measured = [](TDateTime gmt, float speed, float dir, bool deleted) {
    TMeasured m;
    m.DateTime = gmt;
    m.Speed = speed;
    m.Dir = dir;
    m.Delete = deleted;
    return m;
  };
  const TDateTime jan10 = EncodeDate(2023, 1, 10);
  boat.ListCurrent = {measured(jan10, 9, 9, false),  // not among the selected measurements
                      measured(jan10 + 22.0 / 24, 1.5f, 45, false),
                      measured(jan10 + 23.0 / 24, 1.0f, 90, true),
                      measured(jan10 + 23.5 / 24, 0.5f, 270, false)};
  // Positions in ListCurrent. Entry 0 is left out and gets no row; entry 2 is selected but marked
  // as deleted, and gets none either.
  boat.ListCurrentIndices = {1, 2, 3};
  SetListViewCurrentMobile(unlocked.Tools, &registry, 0, *factory);
  // 23:30 GMT is 00:30 of the next day in CET; "45 deg" is filled to "045 deg", then to 9.
  const std::vector<TRow> expected{{true, "11.01.2023", ""},
                                   {false, "00:30:00", "0.5 kts  270 deg"},
                                   {true, "10.01.2023", ""},
                                   {false, "23:00:00", "1.5 kts  045 deg"}};
  // Entry 3, measured at 23:30 GMT, falls on 11 January in local time and opens the list under a
  // day of its own. Entry 1 moves from 22:00 to 23:00 and stays on the 10th.
  EXPECT_EQ(RowsOf(listView), expected);
  // Holds one value per view row, with -1 for a heading. A measurement row gives its position in
  // ListCurrentIndices and not in ListCurrent: row 1 shows ListCurrent[3], at position 2 of {1, 2,
  // 3}, and row 3 shows ListCurrent[1], at position 0.
  EXPECT_EQ(factory->InterfaceCoachBoat.ListCurrentDeleteIndices, (TListInteger{-1, 2, -1, 0}));
}

TEST(CTFormToolsListView, RowAddersAndReaders) {
  TFormTools tools;  // mode P: the lock plays no part
  TListView listView;
  AddListViewHeader(tools, &listView, "Day");
  AddListViewText(tools, &listView, "GER 1");
  // Headings count as rows, so index 1 is GER 1.
  AddListViewDetail(tools, &listView, 1, "detail");
  AddListViewDetail(tools, &listView, 5, "beyond");  // no row 5: nothing
  AddListViewText(tools, nullptr, "x");
  ASSERT_EQ(listView.Count(), 2);
  EXPECT_EQ(listView.Items(1).Detail, "detail");
  EXPECT_EQ(GetListViewItemIndex(tools, &listView, "GER 1"), 1);
  // The search tells upper from lower case, and a text that is not found gives -1.
  EXPECT_EQ(GetListViewItemIndex(tools, &listView, "ger 1"), -1);
  EXPECT_EQ(GetListViewItemIndex(tools, static_cast<const TListView*>(nullptr)), -1);
}

}  // namespace
