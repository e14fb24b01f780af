// Grid presentations of the data lists: each one filled from a small list gives the cell matrix
// written out below by hand. Day numbers are days since 30 December 1899 (checked with
// python3's datetime): 45288 is 28.12.2023, 45294 is 03.01.2024, 45091 is 14.06.2023.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CTConstants.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsGridViews.h"
#include "data/CTListCoachBoat.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"

namespace {

using TMatrix = std::vector<std::vector<std::string>>;

// A TDateTime counts in days, so an hour is 1/24 of one. 45294 + 10 * kHour is 10:00 on day 45294,
// and kMinute divides the hour by 60 for times such as 11:05.
constexpr double kHour = 1.0 / 24.0;
constexpr double kMinute = kHour / 60.0;

// The cells of rows firstRow.. and columns 0..cols-1.
TMatrix Cells(const TTMSFMXGrid& grid, int firstRow, int cols) {
  // The row count comes from the grid and not from the caller, so comparing the result also checks
  // how many rows were written: a row left over from an earlier fill, or one too few, makes the
  // matrices differ. A grid with nothing but its heading gives an empty matrix for firstRow 1.
  TMatrix matrix;
  for (int row = firstRow; row < grid.RowCount(); ++row) {
    std::vector<std::string> texts;
    for (int col = 0; col < cols; ++col) texts.push_back(grid.Cells(col, row));
    matrix.push_back(texts);
  }
  return matrix;
}

// A date column and a time column as the dialogs that show measurements give them: the
// presentations sort by the grid's own formats.
void SetDateAndTimeColumns(TTMSFMXGrid& grid) {
  // Without the date format a newest-first sort on the text would put "28.12.2023" before
  // "03.01.2024", because "2" is greater than "0".
  grid.SetColumnSortFormat(0, TSortFormat::ssDate);
  grid.SetColumnSortFormat(1, TSortFormat::ssTime);
}

// A grid of cols columns in a registry, with tools whose UI lock is clear.
struct TGridFixture {
  explicit TGridFixture(int cols) {
    // A new TFormTools starts locked, so a test that fills controls has to unlock it first.
    tools.UnlockUI();
    grid.SetColumnCount(cols);
  }
  TFormTools tools;
  TTMSFMXGrid grid;
  // The registry holds the address of this object's own grid, so grid number 0 is the one the
  // tests read. A copy of the fixture would have a registry that still points to the grid of the
  // first.
  TObjectList registry{&grid};
};

// 54 degrees 12.5 minutes north, 8 degrees 5.25 minutes east / west.
constexpr TMinutes kNorthEast{485.25f, 3252.5f};
// Longitude comes first and latitude second, both in minutes: 8 * 60 + 5.25 = 485.25 and 54 * 60 +
// 12.5 = 3252.5. West is the negative longitude, which the cells show as the letter W and not as a
// sign.
constexpr TMinutes kNorthWest{-485.25f, 3252.5f};

// Each current gets the same place and wind, so the expected rows differ in time, speed, direction
// and region unless a test changes more. The wind speed is a real range and prints as "10 . . 15";
// the two angles are equal and print as the single "30".
TMeasured Current(TDateTime when, float speedKn, float dirDeg, int32_t region) {
  TMeasured m;
  m.DateTime = when;
  m.Speed = speedKn;
  m.Dir = dirDeg;
  m.Region = region;
  m.Position = kNorthEast;
  m.WindSpeedFrom = 10;
  m.WindSpeedTo = 15;
  m.WindAngleFrom = 30;
  m.WindAngleTo = 30;
  return m;
}

// Three currents across the turn of the year, in list order 03.01 10:00, 28.12 09:30, 03.01
// 08:15. Written from the last to the first and sorted newest first by date and then by time:
// of the two of 03.01, 10:00 comes before 08:15 although it was written after it.
TListMeasured ThreeCurrents() {
  // Regions 0, -1 and 5 are chosen against the two entries of kRegions: 0 names "Harbour", while
  // -1 and 5 lie on either side of the valid indices and must give an empty cell.
  TListMeasured list{Current(45294 + 10 * kHour, 0.8f, 90, 0),
                     Current(45288 + 9.5 * kHour, 1.25f, 180, -1),
                     Current(45294 + 8.25 * kHour, 2.0f, 355, 5)};
  // Just the lower wind speed becomes -1. That alone empties the wind speed cell of the 08:15 row
  // in format 1, while its wind angle still reads "30".
  list[2].WindSpeedFrom = -1;
  return list;
}

const TListRegions kRegions{{0, 0, "Harbour", {}, {}, 0, 0.0f}, {0, 0, "Bay", {}, {}, 0, 0.0f}};

// Format 0 shows position and region after the direction, format 1 puts the two wind columns
// before them, and format 2 stops after the direction. All nine columns are compared in each case,
// so a format that wrote into a column it does not use would fail. The speed 1.25 is exact in a
// float and reads "1.3", so its half goes up, unlike the gap on the leader board below.
TEST(CTFormToolsGridViews, MeasuredCurrentsInEachFormat) {
  struct TCase {
    int32_t Format;
    TMatrix Rows;
  };
  // Direction 90 turned to "from" (index 1) reads 270; 355 reads 175; 180 reads north as "000",
  // as north reads "to" (the angle sum keeps exactly 360, which read "360").
  const TCase cases[] = {
      {0,
       {{"03.01.2024", "10:00:00", "0.8", "270", "054:12.500N", "008:05.250E", "Harbour", "", ""},
        {"03.01.2024", "08:15:00", "2.0", "175", "054:12.500N", "008:05.250E", "", "", ""},
        {"28.12.2023", "09:30:00", "1.3", "000", "054:12.500N", "008:05.250E", "", "", ""}}},
      {1,
       {{"03.01.2024", "10:00:00", "0.8", "270", "10 . . 15", "30", "054:12.500N", "008:05.250E",
         "Harbour"},
        {"03.01.2024", "08:15:00", "2.0", "175", "", "30", "054:12.500N", "008:05.250E", ""},
        {"28.12.2023", "09:30:00", "1.3", "000", "10 . . 15", "30", "054:12.500N", "008:05.250E",
         ""}}},
      {2,
       {{"03.01.2024", "10:00:00", "0.8", "270", "", "", "", "", ""},
        {"03.01.2024", "08:15:00", "2.0", "175", "", "", "", "", ""},
        {"28.12.2023", "09:30:00", "1.3", "000", "", "", "", "", ""}}}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Format);
    // A new grid for each format keeps the cells of one format from filling columns that the next
    // one leaves empty.
    TGridFixture f(9);
    SetDateAndTimeColumns(f.grid);
    SetGridAsListMeasuredThreadSafe(f.tools, c.Format, &f.registry, 0, 0, 1, ThreeCurrents(),
                                    kRegions);
    // Three currents and the heading row make four.
    EXPECT_EQ(f.grid.RowCount(), 4);
    EXPECT_EQ(Cells(f.grid, 1, 9), c.Rows);
  }
}

// The import lists show directions as stored, not turned round: the current of 90 reads "090" here
// and "270" in the test above. Winds and currents go into the same grid one after the other, so
// the second fill also has to replace the two wind rows with its own three.
TEST(CTFormToolsGridViews, ImportedWindsAndCurrents) {
  TListMeasuredWind winds(2);
  winds[0].DateTime = 45288 + 12 * kHour;
  winds[0].Speed = 12.34f;
  winds[0].Dir = 5;
  winds[0].Region = 1;
  winds[0].Position = kNorthWest;
  winds[1].DateTime = 45294 + 7 * kHour;
  winds[1].Speed = 3;
  // 359.6 rounds to 360 and is shown as "360"; it is not wrapped to "000".
  winds[1].Dir = 359.6f;
  winds[1].Region = 255;  // outside every region
  winds[1].Position = kNorthEast;
  TGridFixture f(7);
  SetDateAndTimeColumns(f.grid);
  SetGridImportWind(f.tools, &f.registry, 0, winds, kRegions);
  EXPECT_EQ(
      Cells(f.grid, 1, 7),
      (TMatrix{{"03.01.2024", "07:00:00", "3.0", "360", "054:12.500N", "008:05.250E", ""},
               {"28.12.2023", "12:00:00", "12.3", "005", "054:12.500N", "008:05.250W", "Bay"}}));
  SetGridImportCurrent(f.tools, &f.registry, 0, ThreeCurrents(), kRegions);
  EXPECT_EQ(
      Cells(f.grid, 1, 7),
      (TMatrix{{"03.01.2024", "10:00:00", "0.8", "090", "054:12.500N", "008:05.250E", "Harbour"},
               {"03.01.2024", "08:15:00", "2.0", "355", "054:12.500N", "008:05.250E", ""},
               {"28.12.2023", "09:30:00", "1.3", "180", "054:12.500N", "008:05.250E", ""}}));
}

// The winds are in time order, 09:00 and then 11:05. The wind lists show them the other way round,
// while the coach boat list shows the first and the last time, so a change of order here affects
// several tests.
TListMeasuredWind TwoWinds() {
  TListMeasuredWind winds(2);
  winds[0].DateTime = 45294 + 9 * kHour;
  winds[0].Speed = 8;
  winds[0].Dir = 200;
  winds[0].Position = kNorthEast;
  winds[1].DateTime = 45294 + 11 * kHour + 5 * kMinute;
  winds[1].Speed = 9.5f;
  winds[1].Dir = 210;
  winds[1].Position = kNorthEast;
  return winds;
}

// Newest first, although the grids compared with these rows are given no sort format by their
// tests.
const TMatrix kTwoWindRows{{"11:05:00", "9.5", "210", "054:12.500N", "008:05.250E"},
                           {"09:00:00", "8.0", "200", "054:12.500N", "008:05.250E"}};

TEST(CTFormToolsGridViews, WindsOfAList) {
  TGridFixture f(5);
  SetGridAsListWind(f.tools, &f.registry, 0, TwoWinds());
  EXPECT_EQ(Cells(f.grid, 1, 5), kTwoWindRows);
  // Filling from an empty list has to remove the two rows of the call before; the heading row
  // stays.
  SetGridAsListWind(f.tools, &f.registry, 0, {});
  EXPECT_EQ(f.grid.RowCount(), 1);
}

TEST(CTFormToolsGridViews, AWindRowThatCannotBeWrittenGivesItsRowToTheNext) {
  TGridFixture f(3);  // the position columns are missing: every row fails
  SetGridAsListWind(f.tools, &f.registry, 0, TwoWinds());
  // The count is the heading plus one row for each of the two winds, even though neither could be
  // written in full.
  EXPECT_EQ(f.grid.RowCount(), 3);
  // A failing row must not leave the grid in its updating state, or it would stay there after the
  // fill has ended.
  EXPECT_FALSE(f.grid.IsUpdating());
}

// Three coach boats of which only the first and the last have wind.
void ThreeBoats(TListCoachBoat& boats) {
  for (const char* name : {"Alpha", "Bravo", "Charlie"}) boats.Add().OwnerName = name;
  // Bravo gets no wind at all, which is what leaves it out of the coach boat list. Charlie gets a
  // single wind, so its first and last time are both 09:00. The filtered list is set for Alpha
  // alone, so selecting another boat shows no rows.
  boats[0].ListMeasuredWind = TwoWinds();
  boats[2].ListMeasuredWind = {TwoWinds()[0]};
  boats[0].ListMeasuredWindFilter = TwoWinds();
}

TEST(CTFormToolsGridViews, CoachBoatsWithWind) {
  TListCoachBoat boats;
  ThreeBoats(boats);
  TGridFixture f(3);
  SetGridListFilterCoachBoat(f.tools, &f.registry, 0, boats);
  EXPECT_EQ(Cells(f.grid, 1, 3),
            (TMatrix{{"Alpha", "09:00:00", "11:05:00"}, {"Charlie", "09:00:00", "09:00:00"}}));
}

TEST(CTFormToolsGridViews, FilteredWindFollowsTheSelectedBoat) {
  struct TCase {
    int32_t Index;
    int32_t IndexAfter;
    TMatrix Rows;
  };
  // An index past the last boat is set back to 0 and shows the winds of the first boat: with three
  // boats, 5 becomes 0. Negative indices are left as they are and show nothing. Index 1 is valid,
  // but that boat has no filtered winds.
  const TCase cases[] = {
      {5, 0, kTwoWindRows}, {0, 0, kTwoWindRows}, {-1, -1, {}}, {-7, -7, {}}, {1, 1, {}}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Index);
    // The call can change Index in the list it is given, so each case builds its own boats.
    TListCoachBoat boats;
    ThreeBoats(boats);
    boats.Index = c.Index;
    TGridFixture f(5);
    SetGridListFilterWind(f.tools, &f.registry, 0, boats);
    EXPECT_EQ(boats.Index, c.IndexAfter);
    EXPECT_EQ(Cells(f.grid, 1, 5), c.Rows);
  }
  // With no boats at all there is nothing to select, and the grid keeps just its heading.
  TListCoachBoat none;
  TGridFixture f(5);
  SetGridListFilterWind(f.tools, &f.registry, 0, none);
  EXPECT_EQ(f.grid.RowCount(), 1);
}

// Four index entries of which the second is deleted. GMT times in zone 1 (one hour ahead in
// winter): 02.01 23:30 GMT is 03.01 00:30 local.
TEST(CTFormToolsGridViews, FilteredCurrentsSkipDeletedAndSortByDateAndTime) {
  TListCoachBoat boats;
  TCoachBoat& boat = boats.Add();
  boat.ListCurrent = {
      Current(45293 + 23.5 * kHour, 1.0f, 10, 0), Current(45288 + 9 * kHour, 2.0f, 20, 0),
      Current(45294 + 6 * kHour, 3.0f, 30, 0), Current(45288 + 14 * kHour, 4.0f, 40, 0)};
  // The deleted entry still counts when the grid is sized: four index entries give four rows. The
  // three remaining currents fill the first rows and the last row stays empty.
  boat.ListCurrent[1].Delete = true;
  // The high water column shows this value divided by 60 with a sign and three decimals: 90 gives
  // "+1.500".
  for (TMeasured& m : boat.ListCurrent) m.TimeToHW = 90;
  boat.ListCurrentIndices = {0, 1, 2, 3};
  TEdit speed, dir;
  // The grid and the two edits are found by their registry numbers, 3, 22 and 23. The other
  // entries stay null.
  TObjectList registry(24, nullptr);
  TTMSFMXGrid grid;
  grid.SetColumnCount(10);
  SetDateAndTimeColumns(grid);
  registry[3] = &grid;
  registry[22] = &speed;
  registry[23] = &dir;
  TFormTools tools;
  tools.UnlockUI();
  SetGridListFilterCurrent(tools, &registry, 3, 10, 1, 2, 1, 0, 0, boats);
  const std::string hw = "+1.500";
  const std::string lat = "054:12.500N", lon = "008:05.250E";
  // The last column holds the entry's number in the list and not its place in the grid, so a row
  // can be traced back to its current after sorting. Entry 2, 06:00 GMT on 03.01, becomes 07:00
  // and comes first; entry 0 becomes 00:30 of the same day and comes second.
  EXPECT_EQ(Cells(grid, 1, 10),
            (TMatrix{{"03.01.2024", "07:00:00", hw, "3.0", "030", "10 . . 15", "30", lat, lon, "2"},
                     {"03.01.2024", "00:30:00", hw, "1.0", "010", "10 . . 15", "30", lat, lon, "0"},
                     {"28.12.2023", "15:00:00", hw, "4.0", "040", "10 . . 15", "30", lat, lon, "3"},
                     {"", "", "", "", "", "", "", "", "", ""}}));
  EXPECT_EQ(grid.SelectedRow(), 2);
  EXPECT_EQ(speed.Text(), "1.0");  // row 2 names entry 0
  EXPECT_EQ(dir.Text(), "010");
  // The same grid is filled again with row 9 requested. Four data rows make 4 the highest row, and
  // because that row names no current, both edits must lose the values from the call before.
  SetGridListFilterCurrent(tools, &registry, 3, 10, 1, 9, 1, 0, 0, boats);
  EXPECT_EQ(grid.SelectedRow(), 4);  // past the rows: the last row, whose entry is empty
  EXPECT_EQ(speed.Text(), "");
  EXPECT_EQ(dir.Text(), "");
}

// A current whose wind was not measured (-1) shows empty wind cells in the manager, not "0".
TEST(CTFormToolsGridViews, FilteredCurrentWithoutWindShowsEmptyWindCells) {
  TListCoachBoat boats;
  TCoachBoat& boat = boats.Add();
  TMeasured measured = Current(45294 + 6 * kHour, 3.0f, 30, 0);
  // All four wind fields are unset here, so both the wind speed and the wind angle cell must be
  // empty.
  measured.WindSpeedFrom = measured.WindSpeedTo = measured.WindAngleFrom = -1;
  measured.WindAngleTo = -1;
  measured.TimeToHW = 90;
  boat.ListCurrent = {measured};
  boat.ListCurrentIndices = {0};
  TObjectList registry(24, nullptr);
  TTMSFMXGrid grid;
  grid.SetColumnCount(10);
  // Registry entries 22 and 23 stay null in this test, so the fill also has to work without the
  // speed and direction edits.
  registry[3] = &grid;
  TFormTools tools;
  tools.UnlockUI();
  SetGridListFilterCurrent(tools, &registry, 3, 10, 1, 1, 1, 0, 0, boats);
  EXPECT_EQ(Cells(grid, 1, 10), (TMatrix{{"03.01.2024", "07:00:00", "+1.500", "3.0", "030", "", "",
                                          "054:12.500N", "008:05.250E", "0"}}));
}

// Selection is tied to the colour: colour 0 gives a selected track, another index an unselected
// one. A timeStart of 0 stands for no start and shows an empty cell.
TTrack Track(const std::string& sailNo, int32_t indexColor, TTime timeStart) {
  TTrack track;
  track.Select = indexColor == 0;
  track.BoatNo = 7;
  track.Polar = "J70";
  track.SailNo = sailNo;
  track.Helm = "Kim";
  track.TimeBeg = 10 * kHour;
  track.TimeEnd = 12.5 * kHour;
  track.TimeStart = timeStart;
  track.IndexColor = indexColor;
  return track;
}

TEST(CTFormToolsGridViews, TracksWithColoursStartTimesAndTheSelectionKept) {
  TGridFixture f(10);
  // The grid starts with more rows than the two tracks need and with row 5 selected. After the
  // fill it has rows 0 to 2, so the selection is kept by moving it to the last row, 2.
  f.grid.SetRowCount(6);
  f.grid.SetSelectedRow(5);
  SetGridAsListTrackThreadSafe(f.tools, &f.registry, 0, 8,
                               {Track("GER 1", 0, 10.25 * kHour), Track("", -1, 0)});
  EXPECT_EQ(
      Cells(f.grid, 1, 10),
      (TMatrix{{"True", "", "7", "J70", "GER 1", "Kim", "10:00:00", "12:30:00", "10:15:00", "0"},
               {"False", "", "7", "J70", "", "Kim", "10:00:00", "12:30:00", "", "1"}}));
  // The colour index picks the background of column 1. Index 0 takes the first track colour and -1
  // gives opaque white.
  EXPECT_EQ(f.grid.Colors(1, 1), TrackColors[0]);
  EXPECT_EQ(f.grid.Colors(1, 2), 0xFFFFFFFFu);
  EXPECT_EQ(f.grid.SelectedRow(), 2);
}

// The values differ from one another, so two exchanged columns would show. TWA and HEEL are
// negative to test how the sign is shown, and the extra values run 1.5, 2.5 and so on, so that
// each one tells its own position.
TTrackPoint Sample() {
  TTrackPoint p;
  p.Time = 10 * kHour + 30 * kMinute;
  p.Minutes = kNorthEast;
  p.SOW = 6.54f;
  p.HDG = 45;
  p.TWA = -40;
  p.AWA = 25;
  p.HEEL = -12.34f;
  p.RUD = 3;
  p.TWS = 14;
  p.TWD = 85;
  p.TCS = 0.5f;
  p.TCD = 270;
  for (size_t k = 0; k < TrackExtraValues; ++k) p.XVAL[k] = 1.5f + static_cast<float>(k);
  return p;
}

TEST(CTFormToolsGridViews, TrackSamples) {
  TGridFixture f(13);
  SetGridAsListTrackPoint(f.tools, &f.registry, 0, {Sample()});
  // The angles to the wind replace their sign by a side: -40 reads "P 40" and 25 reads "S 25".
  // Heel drops its sign without naming a side, -12.34 giving " 12.3". These cells and the rudder
  // cell are padded to five characters, which is why the spaces belong to the expected text.
  EXPECT_EQ(Cells(f.grid, 1, 13),
            (TMatrix{{"10:30:00", "054:12.500N", "008:05.250E", "6.5", "045", " P 40", " S 25",
                      " 12.3", "  3.0", "14.0", "085", "0.5", "270"}}));
}

// A sample that holds only its time and place (every value 99999, not available) shows blank
// value cells, not zeros.
TEST(CTFormToolsGridViews, TrackSampleWithoutValuesShowsBlankCells) {
  TTrackPoint p = Sample();
  // TrackPointValues lists pointers to members, so the loop sets each listed value of the sample
  // without naming it.
  for (float TTrackPoint::*value : TrackPointValues) p.*value = NoValue;
  TGridFixture f(13);
  SetGridAsListTrackPoint(f.tools, &f.registry, 0, {p});
  EXPECT_EQ(Cells(f.grid, 1, 13), (TMatrix{{"10:30:00", "054:12.500N", "008:05.250E", "", "",
                                            "     ", "     ", "     ", "     ", "", "", "", ""}}));
}

TEST(CTFormToolsGridViews, TrackSamplesWithExtraValuesAndTooFewDigits) {
  TTrack track;
  track.ListPoints = {Sample()};
  // Each extra value takes the digits at its own position: 1.5 with 0 digits reads "2", 2.5 with 1
  // reads "2.5" and 3.5 with 2 reads "3.50".
  track.ListDigits = {0, 1, 2};  // the other seven values have no digits: empty
  TGridFixture f(13);
  SetGridAsListTrackPointX(f.tools, &f.registry, 0, track);
  EXPECT_EQ(Cells(f.grid, 1, 13), (TMatrix{{"10:30:00", "054:12.500N", "008:05.250E", "2", "2.5",
                                            "3.50", "", "", "", "", "", "", ""}}));
}

TEST(CTFormToolsGridViews, BoatDataViewer) {
  TTrack track;
  track.ListPoints = {Sample()};
  track.ListNames = {"Baro", "Temp"};
  track.ListDigits = TListInteger(10, 1);
  // One time column, ten values and ten extra values make 21; this view has no position columns.
  // The extra values begin at column 11, which is where the names go in the heading, and a value
  // without a name gets an empty heading.
  TGridFixture f(21);
  SetGridAsListBoatViewer(f.tools, &f.grid, track);
  EXPECT_EQ(f.grid.Cells(11, 0), "Baro");
  EXPECT_EQ(f.grid.Cells(12, 0), "Temp");
  EXPECT_EQ(f.grid.Cells(13, 0), "");
  EXPECT_EQ(Cells(f.grid, 1, 21),
            (TMatrix{{"10:30:00", "6.5", "045", " P 40", " S 25", " 12.3", "  3.0",
                      "14.0",     "085", "0.5", "270",   "1.5",   "2.5",   "3.5",
                      "4.5",      "5.5", "6.5", "7.5",   "8.5",   "9.5",   "10.5"}}));
}

// 130.5 - 100 = 30.5 rounds to the even 30; 160.4 - 100 = 60.4 rounds to 60.
TEST(CTFormToolsGridViews, LeaderBoardRoundsTheGapHalfToEven) {
  // The first field of an entry does not decide its row or the number shown: the entry with 3
  // comes first and reads "1". Rows follow the list order, and the gap is taken from the first
  // entry's 100.0.
  const TListLeaderBoard board{{3, 0xFF0000FF, 100.0f, "GER 1", "Ann"},
                               {1, 0xFF00FF00, 130.5f, "GER 2", "Ben"},
                               {2, 0xFFFF0000, 160.4f, "GER 3", "Cy"}};
  TGridFixture f(4);
  f.grid.SetColors(2, 5, 0xFF123456);  // an earlier board's colour goes
  f.grid.SetCells(1, 5, "old");
  SetGridAsListLeaderBoard(f.tools, &f.registry, 0, board);
  TMatrix expected{
      {"1", "GER 1", "Ann", ""}, {"2", "GER 2", "Ben", "30 m"}, {"3", "GER 3", "Cy", "60 m"}};
  // This board has no heading row and covers ten rows. The seven rows after the three boats must
  // be empty, including the "old" text in row 5.
  expected.resize(10, {"", "", "", ""});
  EXPECT_EQ(Cells(f.grid, 0, 4), expected);
  for (int col = 0; col < 4; ++col) {
    // Row 1 takes the colour of the second entry in all four columns, and rows without a boat get
    // colour 0.
    EXPECT_EQ(f.grid.Colors(col, 1), 0xFF00FF00u);
    for (int row = 3; row < 10; ++row) EXPECT_EQ(f.grid.Colors(col, row), 0u);
  }
}

TEST(CTFormToolsGridViews, WatchImportBoatsClearTheStatusAndKeepTheSelectionInRange) {
  TGridFixture f(7);
  f.grid.SetSelectedRow(5);
  // Column 6 is where the old status stands. The fill must empty it, or "done" would appear beside
  // a boat of the new list.
  f.grid.SetCells(6, 1, "done");
  SetGridAsListSyncGarmin(f.tools, &f.grid, {{"Ann", "GER 1", "J70"}, {"Ben", "GER 2", "J80"}});
  EXPECT_EQ(Cells(f.grid, 1, 7), (TMatrix{{"Ann", "GER 1", "J70", "", "", "", ""},
                                          {"Ben", "GER 2", "J80", "", "", "", ""}}));
  EXPECT_EQ(f.grid.SelectedRow(), 2);
}

TEST(CTFormToolsGridViews, HeaderAndTrackSummary) {
  TGridFixture f(6);
  // The captions start at column 3, so columns 0 to 2 of the heading stay empty.
  SetGridHeader(f.tools, &f.registry, 0, 3, {"Speed", "Dir", "Lat"});
  EXPECT_EQ(Cells(f.grid, 0, 6)[0], (std::vector<std::string>{"", "", "", "Speed", "Dir", "Lat"}));
  // The summary writes its three lines into column 1. This text in column 0 shows that the
  // captions beside them are left alone.
  f.grid.SetCells(0, 1, "From");
  SetGridAsTrackThreadSafe(f.tools, &f.registry, 0, "Harbour", 45091 + 18.5 * kHour,
                           45091 + 20 * kHour);
  EXPECT_EQ(f.grid.Cells(1, 0), "Harbour");
  EXPECT_EQ(f.grid.Cells(1, 1), "14.06.2023  -  18:30");
  EXPECT_EQ(f.grid.Cells(1, 2), "14.06.2023  -  20:00");
  EXPECT_EQ(f.grid.Cells(0, 1), "From");
}

TEST(CTFormToolsGridViews, NilGridsAndRegistriesChangeNothing) {
  TFormTools tools;
  tools.UnlockUI();
  TListCoachBoat boats;
  // A registry entry that is null is passed over without effect, but an index past the end of this
  // registry throws, as the last check shows.
  const TObjectList nilEntry{nullptr};
  SetGridAsListLeaderBoard(tools, nullptr, 0, {});
  SetGridAsListLeaderBoard(tools, &nilEntry, 0, {});
  SetGridAsListSyncGarmin(tools, nullptr, {});
  SetGridAsListBoatViewer(tools, nullptr, TTrack());
  SetGridListFilterCurrent(tools, &nilEntry, 0, 10, 1, 1, 0, 0, 0, boats);
  EXPECT_THROW(SetGridHeader(tools, &nilEntry, 1, 0, {}), EArgumentOutOfRangeException);
}

}  // namespace
