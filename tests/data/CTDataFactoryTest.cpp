/*
 * Checks what a newly built state hub and its interface blocks contain, and how the hub's
 * registries and snapshots behave afterwards. The defaults tests build one block each and turn its
 * fields into rows of name, actual value and expected value, which a shared helper compares. The
 * registry tests add controls to a hub and use a destructor counter to see who frees them. The
 * snapshot tests run in a fixed order: set values, store them, overwrite them, restore, then
 * compare. No state passes from one test to the next.
 */
#include "data/CTDataFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/fmx/Controls.h"
#include "platform/fmx/Objects.h"
#include "platform/rtl/Exceptions.h"

namespace {

// One row of a defaults table: a field, its value in a fresh object, and the default the
// program starts with.
struct TDefault {
  // Takes a field of any type that converts to long double, so flags, integers, floats and colours
  // can share one braced list; a bool arrives as 1 or 0. The comparison later is exact. That holds
  // for float and double fields alike because the expected values used here are whole numbers; a
  // row expecting 0.1 for a float field would fail on rounding.
  template <class T>
  TDefault(const char* field, T actual, long double expected)
      : Field(field), Actual(static_cast<long double>(actual)), Expected(expected) {}
  // Holds only the pointer, not a copy of the name. The callers pass string literals, which live
  // as long as the program.
  const char* Field;
  long double Actual;
  long double Expected;
};

// Text needs a row type of its own because a string cannot be cast to long double. Both strings
// are copies, so a row does not depend on the object it was read from.
struct TTextDefault {
  const char* Field;
  std::string Actual;
  std::string Expected;
};

// EXPECT_EQ carries on after a mismatch, so one run reports every wrong row of the table. A
// failure in any row points at this same line, so the streamed field name is what tells the rows
// apart.
void ExpectDefaults(const std::vector<TDefault>& rows) {
  for (const auto& row : rows) EXPECT_EQ(row.Actual, row.Expected) << row.Field;
}

// Callers write out std::vector<TTextDefault> in front of their list, so the argument's own type
// selects this overload and not the way a bare braced list happens to convert.
void ExpectDefaults(const std::vector<TTextDefault>& rows) {
  for (const auto& row : rows) EXPECT_EQ(row.Actual, row.Expected) << row.Field;
}

TEST(CTDataFactory, LightDefaults) {
  // A const object without an initialiser also guards the class at compile time. If the class has
  // no constructor of its own, adding a plain number or flag without a default value makes this
  // declaration an error, so no start value can be left undefined unnoticed. The other blocks
  // declared this way get the same check.
  const TInterfaceLight l;
  // The first fourteen rows start at 1. Of the five heights after them only ExpanderWindHeight
  // starts at 0, so a fresh height cannot be assumed to be positive.
  ExpectDefaults({{"MultiBoat", l.MultiBoat, 1},
                  {"EditPolars", l.EditPolars, 1},
                  {"Tracking", l.Tracking, 1},
                  {"CurrentsMeasurements", l.CurrentsMeasurements, 1},
                  {"WindMeasurements", l.WindMeasurements, 1},
                  {"GRIBWind", l.GRIBWind, 1},
                  {"WindPatterns", l.WindPatterns, 1},
                  {"GRIBCurrents", l.GRIBCurrents, 1},
                  {"ModelCurrents", l.ModelCurrents, 1},
                  {"SynthCurrents", l.SynthCurrents, 1},
                  {"RoutingMethod", l.RoutingMethod, 1},
                  {"MapSettings", l.MapSettings, 1},
                  {"StripCharts", l.StripCharts, 1},
                  {"TideTables", l.TideTables, 1},
                  {"ExpanderBoatHeight", l.ExpanderBoatHeight, 164},
                  {"ExpanderRealtimeHeight", l.ExpanderRealtimeHeight, 164},
                  {"ExpanderWindHeight", l.ExpanderWindHeight, 0},
                  {"ExpanderCurrentsHeight", l.ExpanderCurrentsHeight, 228},
                  {"ExpanderStripChartsHeight", l.ExpanderStripChartsHeight, 160}});
}

TEST(CTDataFactory, SystemDefaults) {
  const TInterfaceSystem s;
  ExpectDefaults({{"IndexUnit", s.IndexUnit, 0},
                  {"IndexMagnetic", s.IndexMagnetic, 0},
                  {"IndexDefAngle", s.IndexDefAngle, 0}});
  // UserID is the one text here with content in a fresh object, so a test for an empty UserID does
  // not detect that none has been entered.
  ExpectDefaults(std::vector<TTextDefault>{{"UserID", s.UserID, "XXX"},
                                           {"SailNo", s.SailNo, ""},
                                           {"Polar", s.Polar, ""},
                                           {"Helm", s.Helm, ""},
                                           {"AccountID", s.AccountID, ""}});
}

TEST(CTDataFactory, MapDefaults) {
  // The argument 7 equals none of the other values expected below, so the Host row can pass only
  // if the constructor really stores what it was given. MapZoomMax starts at 0, below the 1 of
  // MapZoom: limiting the zoom by it before it is set would give 0.
  const TInterfaceMap m(7);
  ExpectDefaults({{"Host", m.Host, 7},
                  {"Device", m.Device, 2},
                  {"MapLoaded", m.MapLoaded, 0},
                  {"MapDeviation", m.MapDeviation, 0},
                  {"MapWidth", m.MapWidth, 0},
                  {"MapCenter.Lon", m.MapCenter.Lon, 0},
                  {"MapZoom", m.MapZoom, 1},
                  {"MapPixPerSmHome", m.MapPixPerSmHome, 0},
                  {"MapZoomMax", m.MapZoomMax, 0},
                  {"MapZoomSpeed", m.MapZoomSpeed, 1},
                  {"MapZoomSpeedIndex", m.MapZoomSpeedIndex, 3},
                  {"MapScaleCurrent", m.MapScaleCurrent, 1},
                  {"MapListBuoys", (m.MapListBuoys.size()), 0},
                  {"MapListBuoysNames", m.MapListBuoysNames.Count(), 0},
                  {"MapCountMarks", m.MapCountMarks, 0},
                  {"MapGPSActive", m.MapGPSActive, 0},
                  {"MapBoatSizeRouting", m.MapBoatSizeRouting, 1},
                  {"MapBoatSizeTracks", m.MapBoatSizeTracks, 1},
                  {"MapListBoundary.IsActive", m.MapListBoundary.IsActive, 0},
                  {"MapListBoundary.Count", m.MapListBoundary.Count(), 0},
                  {"MapScaleModel", m.MapScaleModel, 1},
                  {"MapDrawWind", m.MapDrawWind, 1},
                  {"MapDrawGrid", m.MapDrawGrid, 1},
                  {"MapDrawPOIs", m.MapDrawPOIs, 1},
                  {"MapDrawMovableMarks", m.MapDrawMovableMarks, 1},
                  {"MapDrawBuoys", m.MapDrawBuoys, 1},
                  {"MapDrawNumeric", m.MapDrawNumeric, 0},
                  {"MapDrawAdvantageLine", m.MapDrawAdvantageLine, 1},
                  {"MapDrawScale", m.MapDrawScale, 1}});
  EXPECT_EQ(m.MapFileName, "");
  EXPECT_EQ(m.MapListBoundary.AName, "");
}

TEST(CTDataFactory, GPSDefaults) {
  const TInterfaceGPS g;
  EXPECT_EQ(g.MeasureBusy, TListBoolean(4, false));
  // The parentheses matter: TListInteger(4, -1) is four entries of -1, while braces would make a
  // list of the two entries 4 and -1. Both lists have their four entries from the start, so
  // indices 0 to 3 can be used without a resize.
  EXPECT_EQ(g.GPSStatus, TListInteger(4, -1));
  ExpectDefaults({{"GPSSwitchOn", g.GPSSwitchOn, 0},
                  {"GPSBased", g.GPSBased, 1},
                  {"GPSMagnetic", g.GPSMagnetic, 1},
                  {"GPSTrackSource", g.GPSTrackSource, -1},
                  {"GPSTrackIndex", g.GPSTrackIndex, 0},
                  {"GPSTrackBusy", g.GPSTrackBusy, 0},
                  {"GPSListTracksIndices", (g.GPSListTracksIndices.size()), 0}});
}

TEST(CTDataFactory, CourseDefaults) {
  const TInterfaceCourse c;
  // The rows from CourseLength to CourseOuterAngle4 are the thirteen parameters that StoreCourse
  // saves and RestoreCourse brings back. The rows before and after them are not part of that
  // snapshot.
  ExpectDefaults({{"CourseType", c.CourseType, 1},
                  {"CourseHideStartLine", c.CourseHideStartLine, 0},
                  {"CourseHideFinishLine", c.CourseHideFinishLine, 0},
                  {"CourseLength", c.CourseLength, 750},
                  {"CourseParallel", c.CourseParallel, 0},
                  {"CourseOuterLength", c.CourseOuterLength, 750},
                  {"CourseInnerLoops", c.CourseInnerLoops, 1},
                  {"CourseOuterLoops", c.CourseOuterLoops, 1},
                  {"CourseFinishWindward", c.CourseFinishWindward, 0},
                  {"CourseStartDistance", c.CourseStartDistance, 0},
                  {"CourseFinishDistance", c.CourseFinishDistance, 0},
                  {"CourseStartLength", c.CourseStartLength, 0},
                  {"CourseFinishLength", c.CourseFinishLength, 0},
                  {"CourseAngle", c.CourseAngle, 0},
                  {"CourseOuterAngle1", c.CourseOuterAngle1, 45},
                  {"CourseOuterAngle4", c.CourseOuterAngle4, 45},
                  {"CourseIndexBias", c.CourseIndexBias, 10},
                  {"CourseWayPoints", (c.CourseWayPoints.size()), 0},
                  {"CourseDistanceTrack", c.CourseDistanceTrack, 0},
                  {"CourseCountLegs", c.CourseCountLegs, 0},
                  {"CourseListLegs", (c.CourseListLegs.size()), 0},
                  {"CourseIndexWaypoint", c.CourseIndexWaypoint, 0},
                  {"ListCourseArea.IsActive", c.ListCourseArea.IsActive, 0}});
}

TEST(CTDataFactory, TimeDefaults) {
  const TInterfaceTime t;
  // The player fields are atomics, which cannot be copied, and the row constructor takes its
  // argument by value; load() hands it a plain value instead. The time zone and the two date-times
  // go in directly, so they are ordinary fields without that protection between threads.
  ExpectDefaults({{"TimeZone", t.TimeZone, 0},
                  {"DateTimeLOC", t.DateTimeLOC, 0},
                  {"DateTimeGMT", t.DateTimeGMT, 0},
                  {"PlayerEnabled", t.PlayerEnabled.load(), 1},
                  {"PlayerStep", t.PlayerStep.load(), 1},
                  {"PlayerGybeline", t.PlayerGybeline.load(), 0},
                  {"PlayerSkerrow", t.PlayerSkerrow.load(), 0}});
}

TEST(CTDataFactory, TidesDefaults) {
  const TInterfaceTides t;
  // TidesTimeToHW starts at -1 and not at 0, so a fresh block differs from one that holds a time
  // of 0. TidesTimeBase is the only row that starts at 1.
  ExpectDefaults({{"TidesLoaded", t.TidesLoaded, 0},
                  {"TidesDateFirst", t.TidesDateFirst, 0},
                  {"TidesMean", t.TidesMean, 0},
                  {"TidesNextHW", t.TidesNextHW, 0},
                  {"TidesTimeBase", t.TidesTimeBase, 1},
                  {"TidesTimeToHW", t.TidesTimeToHW, -1},
                  {"TidesList", (t.TidesList.size()), 0},
                  {"TidesTable", (t.TidesTable.size()), 0}});
}

TEST(CTDataFactory, MeasuredDefaults) {
  const TInterfaceMeasured m;
  // Both Changed flags start at 1 although nothing has been measured, so code that polls them
  // finds a change on its first pass. MeasuredCurrentTWS starts at -1 while MeasuredCurrentTWA
  // starts at 0, so the two do not share one starting mark.
  ExpectDefaults({{"PreView", m.PreView, 0},
                  {"SyncBusy", m.SyncBusy.load(), 0},
                  {"MeasuredCurrentChanged", m.MeasuredCurrentChanged.load(), 1},
                  {"MeasuredCurrentRealtime", m.MeasuredCurrentRealtime.load(), 0},
                  {"MeasuredCurrentSensor", m.MeasuredCurrentSensor.load(), 0},
                  {"MeasuredCurrentSeperator", m.MeasuredCurrentSeperator, 0},
                  {"MeasuredCurrentTWS", m.MeasuredCurrentTWS, -1},
                  {"MeasuredCurrentTWA", m.MeasuredCurrentTWA, 0},
                  {"MeasuredCurrentSimulator", m.MeasuredCurrentSimulator, 0},
                  {"SensorCurrent", m.SensorCurrent, 0},
                  {"SensorWind", m.SensorWind, 0},
                  {"HotFileExpeditionRealTime", m.HotFileExpeditionRealTime, 0},
                  {"HotFileNMEA0183RealTime", m.HotFileNMEA0183RealTime, 0},
                  {"MeasuredWindChanged", m.MeasuredWindChanged.load(), 1},
                  {"MeasuredWindRealtime", m.MeasuredWindRealtime.load(), 0},
                  {"MeasuredWindSensor", m.MeasuredWindSensor.load(), 0},
                  {"MeasuredWindLine", (m.MeasuredWindLine), 1}});
  // Two of the names are usable from the start. HotFileExpedition and HotFolderNMEA0183 are empty
  // and must be set before use; their RealTime switches start at 0 in the table above.
  ExpectDefaults(
      std::vector<TTextDefault>{{"HotFileRivulet", m.HotFileRivulet, "MeasurementLogFile.txt"},
                                {"HotFileDrogue", m.HotFileDrogue, "Drogue.WCT"},
                                {"HotFileExpedition", m.HotFileExpedition, ""},
                                {"HotFolderNMEA0183", m.HotFolderNMEA0183, ""}});
}

TEST(CTDataFactory, PrinterDefaults) {
  const TInterfacePrinter p;
  // Every row is 0, so no print option is selected in a fresh block. Interval is 0 as well: a loop
  // that steps from TimeStartLOC to TimeEndLOC by it would not advance until it is set.
  ExpectDefaults({{"DateLOC", p.DateLOC, 0},
                  {"TimeSingleLOC", p.TimeSingleLOC, 0},
                  {"TimeStartLOC", p.TimeStartLOC, 0},
                  {"TimeEndLOC", p.TimeEndLOC, 0},
                  {"Interval", p.Interval, 0},
                  {"PrintSingle", p.PrintSingle, 0},
                  {"PrintSeries", p.PrintSeries, 0},
                  {"PrintBeatRun", p.PrintBeatRun, 0},
                  {"PrintSingleLeg", p.PrintSingleLeg, 0},
                  {"PrintAllLegs", p.PrintAllLegs, 0},
                  {"IndexBoat", p.IndexBoat, 0},
                  {"IndexSingleLeg", p.IndexSingleLeg, 0},
                  {"PrintRouting", p.PrintRouting, 0},
                  {"PrintMarks", p.PrintMarks, 0}});
}

// The bounds come from 11 x 3600 = 39600 and 17 x 3600 = 61200, a window of 21600 seconds or six
// hours. Each of the four charts has its own From and To, so changing the window means changing
// four pairs. The two positions are sampled by one coordinate each.
TEST(CTDataFactory, AnalyticsDefaults) {
  const TInterfaceAnalytics a;
  // Every strip chart shows 11:00 to 17:00, in seconds of the day.
  ExpectDefaults({{"StripWindActive", a.StripWindActive, 0},
                  {"StripWindTime", a.StripWindTime, 0},
                  {"StripWindFrom", a.StripWindFrom, 39600},
                  {"StripWindTo", a.StripWindTo, 61200},
                  {"StripWindPositionIndex", a.StripWindPositionIndex, 2},
                  {"StripCurrentsActive", a.StripCurrentsActive, 0},
                  {"StripCurrentsFrom", a.StripCurrentsFrom, 39600},
                  {"StripCurrentsTo", a.StripCurrentsTo, 61200},
                  {"StripCurrentsPositionIndex", a.StripCurrentsPositionIndex, 2},
                  {"StripCurrentsFetchIndex", a.StripCurrentsFetchIndex, 1},
                  {"StripJumbosActive", a.StripJumbosActive, 0},
                  {"StripJumbosFrom", a.StripJumbosFrom, 39600},
                  {"StripJumbosTo", a.StripJumbosTo, 61200},
                  {"StripXJumbosActive", a.StripXJumbosActive, 0},
                  {"StripXJumbosFrom", a.StripXJumbosFrom, 39600},
                  {"StripXJumbosTo", a.StripXJumbosTo, 61200},
                  {"StripPositionMouse.Lat", a.StripPositionMouse.Lat, 0},
                  {"StripPositionGraph.yRad", a.StripPositionGraph.yRad, 0}});
}

TEST(CTDataFactory, GraphDefaults) {
  const TInterfaceGraph g;
  // The colours are in the order alpha, red, green, blue: 0xFFFF0000 is opaque red and 0xFF0000FF
  // opaque blue. The two axes use them crosswise, red marks with a blue line for Y1 and blue marks
  // with a red line for Y2. The fields have to be unsigned, since 0xFFFF0000 is 4294901760 and
  // would turn negative in a signed 32-bit integer. The tic steps start at 1, so dividing by a
  // fresh step is defined.
  ExpectDefaults({{"TicDim", g.TicDim, 10},
                  {"UnitAxisX", g.UnitAxisX, 0},
                  {"PosAxisX", g.PosAxisX, 0},
                  {"TicLeftX", g.TicLeftX, 0},
                  {"TicRightX", g.TicRightX, 0},
                  {"TicKommaX", g.TicKommaX, 1},
                  {"DrawGridX", g.DrawGridX, 0},
                  {"DrawLineX", g.DrawLineX, 0},
                  {"DrawLR", g.DrawLR, 0},
                  {"DrawHW", g.DrawHW, 0},
                  {"SetAxisY1", g.SetAxisY1, 1},
                  {"TicCntAxisY1", g.TicCntAxisY1, 0},
                  {"TicBottomY1", g.TicBottomY1, 0},
                  {"TicStepY1", g.TicStepY1, 1},
                  {"TicKommaY1", g.TicKommaY1, 1},
                  {"DrawGridY1", g.DrawGridY1, 0},
                  {"SplitColorY1", g.SplitColorY1, 0},
                  {"LineY1", g.LineY1, 0},
                  {"MarkY1", g.MarkY1, 1},
                  {"MarkRadiusY1", g.MarkRadiusY1, 0},
                  {"MarkColorY1", g.MarkColorY1, 0xFFFF0000},
                  {"LineWidthY1", g.LineWidthY1, 1},
                  {"LineColorY1", g.LineColorY1, 0xFF0000FF},
                  {"DrawRegression", g.DrawRegression, 0},
                  {"SetAxisY2", g.SetAxisY2, 1},
                  {"TicStepY2", g.TicStepY2, 1},
                  {"TicKommaY2", g.TicKommaY2, 1},
                  {"MarkY2", g.MarkY2, 1},
                  {"MarkColorY2", g.MarkColorY2, 0xFF0000FF},
                  {"LineWidthY2", g.LineWidthY2, 1},
                  {"LineColorY2", g.LineColorY2, 0xFFFF0000},
                  {"LineX", g.LineX, 0},
                  {"PointsY1", (g.PointsY1.size()), 0}});
  // The two surfaces have different origins: the off-screen one exists as soon as the graph is
  // built, while Image stays null until Connect supplies one. Drawing to Image before that needs a
  // null check.
  EXPECT_EQ(g.Image, nullptr);
  EXPECT_NE(g.OffScreen, nullptr);
}

TEST(CTDataFactory, ConnectGivesTheGraphItsImage) {
  // Declared before the graph and therefore destroyed after it, so the graph's pointer stays valid
  // for the graph's whole life. As a local variable the image must not be freed by the graph.
  TImage image;
  TInterfaceGraph graph;
  graph.Connect(&image);
  EXPECT_EQ(graph.Image, &image);
}

TEST(CTDataFactory, CoachBoatDefaults) {
  const TInterfaceCoachBoat c;
  // The wind and current field lists hold four entries from the start, whereas ListCoachBoat is
  // empty. The upper indices start at 3 and 71, so a list addressed by them needs at least 4 and
  // 72 entries.
  ExpectDefaults({{"IsLoadedWind", c.IsLoadedWind, 0},
                  {"DisplayWindBarbs", c.DisplayWindBarbs, 1},
                  {"DisplayCoachBoats", c.DisplayCoachBoats, 1},
                  {"DisplayWindFrom", c.DisplayWindFrom, 0},
                  {"DisplayWindTo", c.DisplayWindTo, 0},
                  {"DisplayTimeFrom", c.DisplayTimeFrom, 0},
                  {"DisplayWindAvgIndex", c.DisplayWindAvgIndex, 0},
                  {"ListCoachBoat", c.ListCoachBoat.Count(), 0},
                  {"ListWindField", c.ListWindField.Count(), 4},
                  {"ListCurrentField", c.ListCurrentField.Count(), 4},
                  {"DisplayCurrentVektors", c.DisplayCurrentVektors, 1},
                  {"DisplayCurrentTime", c.DisplayCurrentTime, 0},
                  {"DisplayCurrentSpeedLimit", c.DisplayCurrentSpeedLimit, 0},
                  {"DisplayCurrentAll", c.DisplayCurrentAll, 1},
                  {"DisplayCurrentDay", c.DisplayCurrentDay, 0},
                  {"DisplayCurrentTWA", c.DisplayCurrentTWA, 0},
                  {"DisplayCurrentAvgIndex", c.DisplayCurrentAvgIndex, 1},
                  {"IndexCurrentSpeedLimit", c.IndexCurrentSpeedLimit, 2},
                  {"IndexCurrentDayTime", c.IndexCurrentDayTime, 1},
                  {"IndexCurrentHWTime", c.IndexCurrentHWTime, 1},
                  {"IndexCurrentTWSFrom", c.IndexCurrentTWSFrom, 0},
                  {"IndexCurrentTWSTo", c.IndexCurrentTWSTo, 3},
                  {"IndexCurrentTWAFrom", c.IndexCurrentTWAFrom, 0},
                  {"IndexCurrentTWATo", c.IndexCurrentTWATo, 71},
                  {"SelectedCurrentHide", c.SelectedCurrentHide, 0},
                  {"SelectedCurrentIndex", c.SelectedCurrentIndex, 0},
                  {"SelectedCurrentSpeed", c.SelectedCurrentSpeed, 0}});
}

TEST(CTDataFactory, CreateStartsEmptyAtBoatAndLegZero) {
  const TDataFactory hub(0);
  EXPECT_EQ(hub.Host, 0);
  EXPECT_EQ(hub.IndexBoat, 0);
  EXPECT_EQ(hub.IndexLeg, 0);
  EXPECT_EQ(hub.AMessage, "");
  // The list holds pointers because an initializer list cannot hold references, and copies would
  // check something other than the hub's own registries.
  for (const TControlRegistry* registry :
       {&hub.UIExpander, &hub.UILayout, &hub.UIControls, &hub.UIMobile, &hub.UITimeShift,
        &hub.UIJumbos, &hub.UIXJumbos}) {
    EXPECT_TRUE(registry->empty());
  }
  // The snapshot fields start at zero and not at the course defaults: StoreCourseLength is 0 while
  // a fresh CourseLength is 750. RestoreCourse before any StoreCourse is therefore no way to get
  // the defaults back.
  EXPECT_EQ(hub.StoreCourseLength, 0.0f);
  EXPECT_EQ(hub.StoreDateTimeGMT, 0.0);
  EXPECT_EQ(hub.InterfaceMap.Host, 0);
  // With host 0 a forwarded argument looks the same as a zero default, so a second hub with host 3
  // shows that the number reaches the map block.
  EXPECT_EQ(TDataFactory(3).InterfaceMap.Host, 3);
}

TEST(CTDataFactory, TheTwoCloudBlocksDifferOnlyInServerAndTokenFile) {
  const TDataFactory hub(0);
  const TInterfaceCloud& user = hub.InterfaceCloudUser;
  const TInterfaceCloud& main = hub.InterfaceCloudMain;
  // Both blocks have the same type, so these values are what tells them apart. Separate IniFile
  // names keep one block from writing over the other's file.
  EXPECT_EQ(user.Server, 1);
  EXPECT_EQ(main.Server, 0);
  EXPECT_EQ(user.IniFile, "clouduser.ini");
  EXPECT_EQ(main.IniFile, "cloudmain.ini");
  for (const TInterfaceCloud* block : {&user, &main}) {
    EXPECT_TRUE(block->Key.IsEmpty());
    EXPECT_TRUE(block->Secret.IsEmpty());
    EXPECT_TRUE(block->AccessToken.IsEmpty());
    EXPECT_FALSE(block->Error.load());
    EXPECT_FALSE(block->FileExists.load());
    EXPECT_EQ(block->FileMode, TCloudFileMode::Mirror);
    EXPECT_EQ(block->OwnerMethod, 0);
    // The button pointer is null in both blocks until something sets it, so code using it has to
    // allow for that.
    EXPECT_EQ(block->ButtonSync, nullptr);
    EXPECT_TRUE(block->OwnerKey.empty());
  }
}

// A control of a form: counts how often it is destroyed.
class TCountingControl : public TFmxObject {
 public:
  // Without an owner the test itself must free the control, through a unique_ptr or as a local
  // variable. With an owner the control belongs to that object, and nobody else may delete it.
  explicit TCountingControl(int& destroyed, TFmxObject* owner = nullptr)
      : TFmxObject(owner), destroyed_(destroyed) {}
  ~TCountingControl() override { ++destroyed_; }

 private:
  // A reference to the test's own counter, which must outlive the control because the destructor
  // writes to it. That is why the tests declare the counter first.
  int& destroyed_;
};

TEST(CTDataFactory, RegistriesReturnIndependentPositionsInOrder) {
  int destroyed = 0;
  std::vector<std::unique_ptr<TCountingControl>> form;
  for (int i = 0; i < 6; ++i) form.push_back(std::make_unique<TCountingControl>(destroyed));
  // The registries keep plain pointers, so the hub is declared after the controls and is destroyed
  // before them.
  TDataFactory hub(0);
  EXPECT_EQ(hub.AddUIControls(form[0].get()), 0);
  // Position 0 again, although UIControls already has an entry: each registry counts for itself.
  // One control may also stand in several registries, as form[0] does in four of them below.
  EXPECT_EQ(hub.AddUIExpander(form[1].get()), 0);
  EXPECT_EQ(hub.AddUIControls(form[2].get()), 1);
  EXPECT_EQ(hub.AddUIControls(form[3].get()), 2);
  EXPECT_EQ(hub.AddUIControls(form[4].get()), 3);
  EXPECT_EQ(hub.AddUIControls(form[5].get()), 4);  // the fifth control gets position 4
  EXPECT_EQ(hub.AddUILayout(form[0].get()), 0);
  EXPECT_EQ(hub.AddUIMobile(form[0].get()), 0);
  EXPECT_EQ(hub.AddUIJumbos(form[0].get()), 0);
  hub.AddUIXJumbos(form[1].get());
  hub.AddUITimeShift(form[2].get());
  EXPECT_EQ(hub.UIControls[4], form[5].get());
  EXPECT_EQ(hub.UIXJumbos.size(), 1u);
  EXPECT_EQ(hub.UITimeShift[0], form[2].get());
}

TEST(CTDataFactory, EveryRegisteredControlIsDestroyedOnceByItsForm) {
  int destroyed = 0;
  {
    TFmxObject form;  // owns its controls and frees them with itself
    {
      // The inner block ends the hub's life while the form still exists. A hub that freed its
      // controls would already have raised the counter to 45 at the check that expects 0.
      TDataFactory hub(0);
      for (const auto& entry : kUIExpanderOrder) {
        // There is no matching delete because the constructor hands the control to the form. The
        // loop follows the order table, since Register accepts an entry only at its own place.
        TDataFactory::Register(hub.UIExpander, entry, new TCountingControl(destroyed, &form));
      }
      for (const auto& entry : kUITimeShiftOrder) {
        TDataFactory::Register(hub.UITimeShift, entry, new TCountingControl(destroyed, &form));
      }
    }  // the hub goes first, as in the main window's destroy handler
    EXPECT_EQ(destroyed, 0);
    // 45 is the length of both order tables together, one control per entry. Adding an entry to
    // either table changes this number and the final count.
    EXPECT_EQ(form.Components().size(), 45u);
  }
  EXPECT_EQ(destroyed, 45);
}

TEST(CTDataFactory, RegisterRefusesAControlOutOfItsFixedPlace) {
  int destroyed = 0;
  TCountingControl control(destroyed);
  TDataFactory hub(0);
  TDataFactory::Register(hub.UIControls, kUIControlsOrder[0], &control);
  try {
    // One control is registered, so place 1 is next and entry 2 must be refused. If nothing is
    // thrown, FAIL ends the test; an exception of another type passes the handler and fails the
    // test too.
    TDataFactory::Register(hub.UIControls, kUIControlsOrder[2], &control);
    FAIL() << "a control registered out of order was accepted";
  } catch (const EListError& e) {
    EXPECT_NE(e.Message().find("Label_Map"), std::string::npos) << e.Message();
  }
  // The refusal must leave the registry unchanged, so that entry 1 still fits afterwards. The same
  // control is accepted there a second time, so the place is judged by the entry and not by the
  // pointer.
  EXPECT_EQ(hub.UIControls.size(), 1u);
  TDataFactory::Register(hub.UIControls, kUIControlsOrder[1], &control);
  EXPECT_EQ(hub.UIControls.size(), 2u);
}

TEST(CTDataFactory, RestoreCourseBringsBackTheThirteenParametersOnly) {
  TDataFactory hub(0);
  // A reference to the hub's own block, so the edits below are what StoreCourse reads, and the
  // values RestoreCourse writes show up here.
  TInterfaceCourse& course = hub.InterfaceCourse;
  // The thirteen values all differ from one another, so two fields swapped in the snapshot would
  // show up as well as a missing one.
  course.CourseLength = 1200;
  course.CourseParallel = 50;
  course.CourseOuterLength = 900;
  course.CourseInnerLoops = 2;
  course.CourseOuterLoops = 3;
  course.CourseFinishWindward = true;
  course.CourseStartDistance = 100;
  course.CourseFinishDistance = 110;
  course.CourseStartLength = 120;
  course.CourseFinishLength = 130;
  course.CourseAngle = 225;
  course.CourseOuterAngle1 = 60;
  course.CourseOuterAngle4 = 70;
  hub.StoreCourse();
  // Each parameter gets a value unlike its stored one. If StoreCourse or RestoreCourse skipped
  // CourseAngle, for example, the check would find 10 or the snapshot's start value and not 225. A
  // new snapshot parameter belongs in both methods and in all three steps here.
  course.CourseLength = 1;
  course.CourseParallel = 2;
  course.CourseOuterLength = 3;
  course.CourseInnerLoops = 4;
  course.CourseOuterLoops = 5;
  course.CourseFinishWindward = false;
  course.CourseStartDistance = 6;
  course.CourseFinishDistance = 7;
  course.CourseStartLength = 8;
  course.CourseFinishLength = 9;
  course.CourseAngle = 10;
  course.CourseOuterAngle1 = 11;
  course.CourseOuterAngle4 = 12;
  // These fields change only after the snapshot and away from their defaults. Were CourseType
  // saved too, RestoreCourse would return it to 1 and the check for 5 would fail.
  course.CourseType = 5;
  course.CourseHideStartLine = true;
  course.CourseIndexBias = 3;
  course.CourseWayPoints = {4, 2, 7};
  course.CourseListLegs.resize(2);
  hub.RestoreCourse();
  ExpectDefaults({{"CourseLength", course.CourseLength, 1200},
                  {"CourseParallel", course.CourseParallel, 50},
                  {"CourseOuterLength", course.CourseOuterLength, 900},
                  {"CourseInnerLoops", course.CourseInnerLoops, 2},
                  {"CourseOuterLoops", course.CourseOuterLoops, 3},
                  {"CourseFinishWindward", course.CourseFinishWindward, 1},
                  {"CourseStartDistance", course.CourseStartDistance, 100},
                  {"CourseFinishDistance", course.CourseFinishDistance, 110},
                  {"CourseStartLength", course.CourseStartLength, 120},
                  {"CourseFinishLength", course.CourseFinishLength, 130},
                  {"CourseAngle", course.CourseAngle, 225},
                  {"CourseOuterAngle1", course.CourseOuterAngle1, 60},
                  {"CourseOuterAngle4", course.CourseOuterAngle4, 70},
                  // not part of the snapshot: stay as edited
                  {"CourseType", course.CourseType, 5},
                  {"CourseHideStartLine", course.CourseHideStartLine, 1},
                  {"CourseIndexBias", course.CourseIndexBias, 3},
                  {"CourseListLegs", (course.CourseListLegs.size()), 2}});
  // The outer parentheses are needed because the preprocessor would otherwise split the braced
  // list at its commas into extra macro arguments.
  EXPECT_EQ(course.CourseWayPoints, (TListInteger{4, 2, 7}));
}

TEST(CTDataFactory, DateTimeSnapshot) {
  TDataFactory hub(0);
  hub.InterfaceTime.DateTimeLOC = 46000.5;
  hub.InterfaceTime.DateTimeGMT = 46000.25;
  // Restoring without a stored snapshot is not ignored: it overwrites the live times with the
  // zeros a new hub starts with. This is why both times are set again before StoreDateTime.
  hub.RestoreDateTime();  // nothing stored yet
  EXPECT_EQ(hub.InterfaceTime.DateTimeLOC, 0.0);
  EXPECT_EQ(hub.InterfaceTime.DateTimeGMT, 0.0);
  hub.InterfaceTime.DateTimeLOC = 46000.5;
  hub.InterfaceTime.DateTimeGMT = 46000.25;
  hub.StoreDateTime();
  // The values 1.0 and 2.0 differ from each other and from the stored pair, so a skipped field or
  // a swap of local and GMT time would be seen. The fractions .5 and .25 are exact in binary,
  // which allows comparison without a tolerance.
  hub.InterfaceTime.DateTimeLOC = 1.0;
  hub.InterfaceTime.DateTimeGMT = 2.0;
  hub.RestoreDateTime();
  EXPECT_EQ(hub.InterfaceTime.DateTimeLOC, 46000.5);
  EXPECT_EQ(hub.InterfaceTime.DateTimeGMT, 46000.25);
}

}  // namespace
