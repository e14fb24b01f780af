/*
 * Checks how the bundle turns the shared data into what the main window shows. Each test sets
 * fields of the rig's data, calls one of the bundle's refresh methods and reads the registered
 * controls back by index. Some methods also write to the data: preparing the extra panels stores
 * their heights and digits, and filling the boat lists corrects selections that no longer exist. A
 * last test, with its own subclass, checks the order of the steps inside SetData.
 */
#include "shell/CTFormBundleTools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CTConstants.h"
#include "core/CTTypeTools.h"
#include "data/CTCube2D.h"
#include "measurements/CTTracksTools.h"
#include "tests/shell/CTShellSpies.h"

namespace {

using namespace UIExpanderIndex;
using namespace UIControlsIndex;
using namespace UIJumbosIndex;
using namespace UIXJumbosIndex;
using shelltest::TShellRig;

// 1 January 2025, 12:30:00 local time.
constexpr TDateTime kShownDay = 45658.0;
// A TDateTime counts days, so the time is a fraction of one: 12.5 / 24 is 12:30.
constexpr TDateTime kShownLOC = kShownDay + 12.5 / 24.0;

// Gives each test a new rig and a bundle working on it. The order of the fields matters: Data
// refers into Rig, and Bundle is built from Rig's parts, so Rig has to come first.
class CTFormBundleTools : public testing::Test {
 protected:
  template <class T>
  T& Control(int32_t index) {
    return Rig.Controls.Control<T>(index);
  }
  TListBoxItem& XRow(int32_t index) { return Rig.Controls.XJumbo<TListBoxItem>(index); }
  TLabel& XLabel(int32_t index) { return Rig.Controls.XJumbo<TLabel>(index); }

  TShellRig Rig;
  TDataFactory& Data = Rig.Data;
  TFormBundleTools Bundle{Rig.Tools, Rig.Packages, Rig.Data};
};

// Sets one field for each part of the window that SetData writes, then checks them all after a
// single call.
TEST_F(CTFormBundleTools, SetDataWritesHeaderBoatDateCourseAndTides) {
  Data.InterfaceMap.MapFileName = "Havnholm.map";
  Data.InterfaceTides.TidesTimeToHWText = "HW -2:15";
  Data.InterfaceTime.DateTimeLOC = kShownLOC;
  Data.InterfaceSystem.IndexMagnetic = 1;
  Data.IndexBoat = 2;
  Data.InterfaceCourse.CourseType = CourseTriangle;
  Data.InterfaceCourse.CourseMarksPreView = "Start - 1 - 2 - Finish";
  Data.InterfaceTides.TidesPort = "Havnholm 2025";
  Data.InterfaceTides.TidesTimeBase = 0;
  Data.InterfaceMeasured.SensorWind = 2;
  Bundle.SetData();

  // The map's name appears without its file extension, and the tide text is appended as it stands.
  EXPECT_EQ(Rig.Controls.Expander(Expander_Map).Text(),
            "Havnholm - 01.01.2025 - Local time 12:30:00 - HW -2:15");
  EXPECT_EQ(Control<TLabel>(Label_Magnetic).Text(), "M");
  const int32_t boats[] = {SpeedButton_Boat1, SpeedButton_Boat2, SpeedButton_Boat3,
                           SpeedButton_Boat4};
  // IndexBoat counts from 0, so 2 presses the button of boat 3; the other three must be released.
  for (int32_t b = 0; b < 4; ++b) {
    EXPECT_EQ(Control<TSpeedButton>(boats[b]).IsPressed(), b == 2) << b;
  }
  EXPECT_EQ(Control<TRectangle>(Rectangle_RoutingColor).Fill().Color, 0xFFFFFFFFu);  // white
  // The day is a whole number and compares exactly. The time is what remains of a number near
  // 45658, where neighbouring doubles lie about 7e-12 days apart, so the next check allows a small
  // difference.
  EXPECT_EQ(Control<TDateEdit>(DateEdit_DateLocal).Date(), kShownDay);
  EXPECT_NEAR(Control<TTimeEdit>(TimeEdit_TimeLocal).Time(), 12.5 / 24.0, 1e-9);  // 0.1 ms
  EXPECT_TRUE(Control<TButton>(Button_LinkCourseToWind).Enabled());
  EXPECT_EQ(Control<TComboBox>(ComboBox_Course).Items(),
            (std::vector<std::string>{"Waypoints", "Special Beat/Tracking", "Special Run/Tracking",
                                      "Simple Beat/Run", "Beat/Run", "Triangle", "Trapezoid"}));
  // The course constant serves directly as the list position, so the order of the items above has
  // to follow the values of the constants.
  EXPECT_EQ(Control<TComboBox>(ComboBox_Course).ItemIndex(), CourseTriangle);
  EXPECT_EQ(Control<TEdit>(Edit_SettingsMarks).Text(), "Start - 1 - 2 - Finish");
  EXPECT_EQ(Control<TEdit>(Edit_TideTable).Text(), "Havnholm 2025");
  EXPECT_FALSE(Control<TRadioButton>(RadioButton_TidesLocalTime).IsChecked());
  // A time base of 0 selects GMT, and the local-time button must be off at the same time.
  EXPECT_TRUE(Control<TRadioButton>(RadioButton_TidesGMT).IsChecked());
  EXPECT_EQ(Control<TEdit>(Edit_WindSensor).Text(), "NMEA-0183");
}

TEST_F(CTFormBundleTools, WaypointCoursesCannotBeLinkedToTheWind) {
  Data.InterfaceCourse.CourseType = CourseWaypoints;
  Bundle.SetData();
  EXPECT_FALSE(Control<TButton>(Button_LinkCourseToWind).Enabled());
  EXPECT_EQ(Control<TComboBox>(ComboBox_Course).ItemIndex(), CourseWaypoints);
}

// One setting of the realtime switch and the sensor number, with the text the box must then show.
struct TSensorCase {
  bool Realtime;
  uint8_t Sensor;
  const char* Text;
};
// The first two rows have a sensor chosen with realtime off, the third has realtime on with no
// sensor: both halves are needed before a name appears.
const TSensorCase kSensorCases[] = {{false, 1, "not activated"},
                                    {false, 2, "not activated"},
                                    {true, 0, "not activated"},
                                    {true, 1, "Rivulet"},
                                    {true, 2, "Drogue"}};

TEST_F(CTFormBundleTools, TheCurrentSensorShowsOnlyWhileRealtimeCurrentIsOn) {
  for (const TSensorCase& c : kSensorCases) {
    // The sensor is a uint8_t, which a stream would print as a character; the cast prints its
    // number.
    SCOPED_TRACE(testing::Message() << c.Realtime << " " << int(c.Sensor));
    Data.InterfaceMeasured.MeasuredCurrentRealtime = c.Realtime;
    Data.InterfaceMeasured.SensorCurrent = c.Sensor;
    Bundle.SetData();
    EXPECT_EQ(Control<TEdit>(Edit_CurrentSensor).Text(), c.Text);
  }
}

TEST_F(CTFormBundleTools, PanelValuesShowOnlyWhileTheirPanelHoldsValues) {
  TJumbo& left = Data.InterfaceTracks.JumboLft;
  left.IsApplied = true;
  // Shown with one decimal, so 7.26 becomes 7.3.
  left.SOW = 7.26f;
  left.HDG = 211.04f;
  // The sign is not shown in the number: -42 gives "42.0" and the side goes into a label of its
  // own.
  left.TWA = -42.0f;
  // A value is there on purpose, so that "-.-" on the right can come only from the panel not being
  // applied.
  Data.InterfaceTracks.JumboRgt.SOW = 6.0f;  // not applied
  TJumbo& xLeft = Data.InterfaceTracks.JumboXLft;
  xLeft.IsApplied = true;
  xLeft.XVAL[0] = 3.14159f;
  // Extra panels take their decimals from Digits, column by column: 3.14159 with 2 digits shows
  // 3.14.
  xLeft.Digits[0] = 2;
  Data.InterfaceTracks.JumboXRgt.Digits[0] = 1;  // not applied
  Bundle.SetJumbos();
  EXPECT_EQ(Rig.Controls.Jumbo<TLabel>(Label_SOWLft).Text(), "7.3");
  EXPECT_EQ(Rig.Controls.Jumbo<TLabel>(Label_HDGLft).Text(), "211.0");
  EXPECT_EQ(Rig.Controls.Jumbo<TLabel>(Label_TWALft).Text(), "42.0");
  EXPECT_EQ(Rig.Controls.Jumbo<TLabel>(Label_TWADLft).Text(), "P");  // the wind over the port side
  EXPECT_EQ(Rig.Controls.Jumbo<TLabel>(Label_SOWRgt).Text(), "-.-");
  EXPECT_EQ(XLabel(LeftValues).Text(), "3.14");
  EXPECT_EQ(XLabel(RightValues).Text(), "-.-");
}

// A GPX track holds times and places only: at the shown time its panel shows the speed and
// heading its import worked out from the way, and "-.-" for each value the file did not give.
TEST_F(CTFormBundleTools, APanelOfAGpxTrackShowsWhatItsFileDidNotGiveAsNotAvailable) {
  TTrack track;
  track.Select = true;
  // Due north from the equator, 0.1 minute of arc (sea mile) in 10 seconds: 36 knots.
  TTypeTools::AddListTrackPoint(track.ListPoints, 0.5, {0.0f, 0.0f});
  TTypeTools::AddListTrackPoint(track.ListPoints, 0.5 + 10.0 / 86400.0, {0.0f, 0.1f});
  // Called once both points are in, because speed and heading come from the way between them.
  TTracksTools::GetBoatData(track);
  TInterfaceTracks& tracks = Data.InterfaceTracks;
  tracks.FilterListTrack = {track};
  tracks.FilterShowTracks = true;
  // The panel's list starts with "none" and four boats, positions 0 to 4, so tracks begin at 5.
  tracks.JumboLft.Selected = 5;  // track 0
  // Brings the panel's values to the given time; SetJumbos then writes them to the labels, so the
  // two calls have to come in this order.
  TTracksTools::SetBoatsAtTime(tracks, 0.5);
  Bundle.SetJumbos();
  const auto text = [this](int32_t label) { return Rig.Controls.Jumbo<TLabel>(label).Text(); };
  EXPECT_EQ(text(Label_SOWLft), "36.0");
  EXPECT_EQ(text(Label_HDGLft), "0.0");
  for (const int32_t label :
       {Label_TWALft, Label_AWALft, Label_HEELLft, Label_RUDLft, Label_BLPLft}) {
    EXPECT_EQ(text(label), "-.-") << label;
  }
  // With no wind angle there is no side to name, so the letter gives way to a dash.
  EXPECT_EQ(text(Label_TWADLft), "-");
  // On its last point the track has no way ahead: no speed or heading either.
  TTracksTools::SetBoatsAtTime(tracks, 0.5 + 10.0 / 86400.0);
  // The same labels held 36.0 and 0.0 a moment ago, so this also shows that old values are
  // replaced.
  Bundle.SetJumbos();
  EXPECT_EQ(text(Label_SOWLft), "-.-");
  EXPECT_EQ(text(Label_HDGLft), "-.-");
}

// A track whose value columns 0, 2, 3, 5 and 6 hold data.
TTrack FiveColumnTrack() {
  TTrack track;
  track.SailNo = "DEN 12";
  // A column is usable when its header is above zero. The -1 in column 8 is there because a test
  // for non-zero alone would count it as a sixth column.
  track.ListHeader = {4, 0, 5, 6, 0, 7, 8, 0, -1, 0};
  track.ListNames = {"TWS", "-", "BSP", "HDG", "-", "Heel", "Depth", "-", "-", "-"};
  track.ListUnits = {2, 0, 2, 1, 0, 1, 3, 0, 0, 0};
  track.ListDigits = {1, 0, 2, 0, 0, 1, 1, 0, 0, 0};
  return track;
}

// With no track selected both panels collapse to 0, and the 65 that remains is the part of the
// expander that does not depend on them.
TEST_F(CTFormBundleTools, EmptyExtraPanelsHideTheirRowsAndLeaveTheExpander65High) {
  Bundle.PrepareXJumbos();
  EXPECT_EQ(Data.InterfaceTracks.JumboXLft.Height, 0);
  EXPECT_EQ(Data.InterfaceTracks.JumboXRgt.Height, 0);
  EXPECT_EQ(Data.InterfaceTracks.ExpanderXJumbosHeight, 65);
  EXPECT_EQ(Rig.Controls.Expander(Expander_XJumbos).Height(), 65.0f);
  EXPECT_EQ(Rig.Controls.XJumbo<TListBox>(ListBox_XJumbosL).Height(), 0.0f);
  // Each panel has RunLength rows, stored one after another in the registry from LeftRows and
  // RightRows on.
  for (int32_t row = 0; row < RunLength; ++row) {
    EXPECT_FALSE(XRow(LeftRows + row).Visible()) << row;
    EXPECT_FALSE(XRow(RightRows + row).Visible()) << row;
  }
}

TEST_F(CTFormBundleTools, FiveUsableColumnsGiveTheirPanel140AndTheExpander205) {
  // The empty first track is a trap: a selection used without its shift, or pointing one too low,
  // would not find the five columns.
  Data.InterfaceTracks.FilterListTrack = {TTrack{}, FiveColumnTrack()};
  Data.InterfaceTracks.JumboXRgt.Selected = 2;  // the second filtered track
  Bundle.PrepareXJumbos();
  const TJumbo& panel = Data.InterfaceTracks.JumboXRgt;
  // Five usable columns at 28 each make 140.
  EXPECT_EQ(panel.Height, 140);
  // The left panel is empty, so the expander is 140 plus the fixed 65.
  EXPECT_EQ(Data.InterfaceTracks.ExpanderXJumbosHeight, 205);
  EXPECT_EQ(Rig.Controls.Expander(Expander_XJumbos).Height(), 205.0f);
  EXPECT_EQ(Rig.Controls.XJumbo<TListBox>(ListBox_XJumbosR).Height(), 140.0f);
  // True exactly where the track's header is above zero, so hidden rows lie between shown ones and
  // a row keeps the position of its column.
  const bool shown[] = {true, false, true, true, false, true, true, false, false, false};
  for (int32_t row = 0; row < RunLength; ++row) {
    EXPECT_EQ(XRow(RightRows + row).Visible(), shown[row]) << row;
  }
  EXPECT_EQ(XRow(RightRows + 2).Text(), "BSP");
  // Preparing the panel sets names and units but has no value to show yet, so the placeholder
  // stands until values are applied.
  EXPECT_EQ(XLabel(RightValues + 2).Text(), "-.-");
  EXPECT_EQ(XLabel(RightUnits + 2).Text(), "kts");
  EXPECT_EQ(XLabel(RightUnits + 6).Text(), "m");
  // The digits go into the panel's data as well, because SetJumbos formats the values from there.
  EXPECT_EQ(panel.Digits[2], 2);
  EXPECT_EQ(panel.Digits[6], 1);
}

// With one track the valid selections are 0 for none and 1. A 5 must be treated as none, not used
// to read past the list.
TEST_F(CTFormBundleTools, APanelSelectionPastTheTracksHidesItsRows) {
  Data.InterfaceTracks.FilterListTrack = {FiveColumnTrack()};
  Data.InterfaceTracks.JumboXLft.Selected = 5;
  Bundle.PrepareXJumbos();
  EXPECT_EQ(Data.InterfaceTracks.JumboXLft.Height, 0);
  EXPECT_EQ(Data.InterfaceTracks.ExpanderXJumbosHeight, 65);
}

TEST_F(CTFormBundleTools, BoatListsOfferTheTracksAndReadTheShownSelectionBack) {
  TTrack second = FiveColumnTrack();
  // A track without a sail number still needs an entry, or the positions of later tracks would no
  // longer match the list.
  second.SailNo = "";
  Data.InterfaceTracks.FilterListTrack = {FiveColumnTrack(), second};
  // Position 6 is "none", four boats, the first track, then the second.
  Data.InterfaceTracks.JumboLft.Selected = 6;  // the second track
  Data.InterfaceTracks.JumboXRgt.Selected = 7;  // no such track
  Bundle.SetJumbosBoatList();
  EXPECT_EQ(Rig.Controls.Jumbo<TComboBox>(ComboBox_BoatLft).Items(),
            (std::vector<std::string>{"none", "Boat 1", "Boat 2", "Boat 3", "Boat 4", "DEN 12",
                                      "no sailno"}));
  // The extra panels offer no boats, so their tracks start at 1: the second track is 2 here but 6
  // in the main panels.
  EXPECT_EQ(Rig.Controls.XJumbo<TComboBox>(ComboBox_XBoatL).Items(),
            (std::vector<std::string>{"none", "DEN 12", "no sailno"}));
  EXPECT_EQ(Data.InterfaceTracks.JumboLft.Selected, 6);
  // The list ends at 2, so 7 cannot be shown. The selection falls back to "none" and the data is
  // corrected to match, while the valid 6 above is kept.
  EXPECT_EQ(Data.InterfaceTracks.JumboXRgt.Selected, 0);
}

TEST_F(CTFormBundleTools, BoatDataShowsTheShownBoatsSourcesAndWhoCanBeRouted) {
  TInterfaceRouting& routing = Data.InterfaceRouting;
  // The second boat is shown, so the source buttons and calibration labels follow entry 1 of each
  // array; the four routing boxes follow all entries.
  Data.IndexBoat = 1;
  routing.IndexWind = {0, 2, 1, 1};
  routing.IndexCurrent = {0, 1, 0, 0};
  routing.RunRouting = {false, true, true, false};
  routing.GRIBWindCube[1]->SetIsApplied(true);
  routing.ModelCurrentCube[1]->SetIsApplied(true);
  // A calibration label needs an applied source and a setting that is not neutral. The model
  // current has both, GRIB lacks the setting and the synthetic current is not applied, so just the
  // first label may appear.
  routing.ModelCurrentTimeShift[1] = 7;
  routing.GRIBCurrentCube[1]->SetIsApplied(true);  // neutral calibration
  routing.SynthCurrentScaleAngle[1] = 20;  // calibrated but not applied
  Bundle.SetBoatData();

  EXPECT_TRUE(Control<TRadioButton>(RadioButton_GRIBWind).IsChecked());
  EXPECT_TRUE(Control<TRadioButton>(RadioButton_GRIBWind).Enabled());
  // No true wind has been applied for this boat, so its button cannot be chosen, unlike the GRIB
  // button, whose cube is applied.
  EXPECT_FALSE(Control<TRadioButton>(RadioButton_TrueWind).Enabled());
  EXPECT_TRUE(Control<TRadioButton>(RadioButton_ModelCurrent).IsChecked());
  EXPECT_TRUE(Control<TLabel>(Label_ModelCalibration).Visible());
  EXPECT_FALSE(Control<TLabel>(Label_GRIBCalibration).Visible());
  EXPECT_FALSE(Control<TLabel>(Label_SynthCalibration).Visible());
  const int32_t boxes[] = {CheckBox_RoutingBoat1, CheckBox_RoutingBoat2, CheckBox_RoutingBoat3,
                           CheckBox_RoutingBoat4};
  // Boat 1 has no wind source: it cannot be ticked for routing.
  const bool enabled[] = {false, true, true, true};
  // Follows RunRouting, apart from whether a box can be ticked: boat 4 is enabled yet not ticked.
  const bool ticked[] = {false, true, true, false};
  for (int32_t b = 0; b < 4; ++b) {
    EXPECT_EQ(Control<TCheckBox>(boxes[b]).Enabled(), enabled[b]) << b;
    EXPECT_EQ(Control<TCheckBox>(boxes[b]).IsChecked(), ticked[b]) << b;
  }
}

// What the shown boat's table of one polar list holds: nothing chosen, a polar whose file was
// refused (it stays active and named, without a boat speed, so that the chart's settings keep
// the user's choice), or a polar the boat sails by.
enum class TBoxTable { None, Refused, Sailed };

// The state of the shown boat's three polar tables and the text each box must show for it.
struct TPolarBoxCase {
  TBoxTable ORC, Port, Starboard;
  const char* ORCText;
  const char* PortText;
  const char* StarboardText;
};

// A box names only a polar the boat sails by, as the results list does: a refused one shows
// "none", and a boat routed on its HIR tables beside a refused ORC file shows them.
const TPolarBoxCase kPolarBoxCases[] = {
    {TBoxTable::Sailed, TBoxTable::None, TBoxTable::None, "Golden", "none", "none"},
    {TBoxTable::Refused, TBoxTable::None, TBoxTable::None, "none", "none", "none"},
    {TBoxTable::Refused, TBoxTable::Sailed, TBoxTable::Sailed, "none", "Port", "Starboard"},
    {TBoxTable::None, TBoxTable::Refused, TBoxTable::Sailed, "none", "none", "Starboard"},
    {TBoxTable::None, TBoxTable::None, TBoxTable::None, "none", "none", "none"},
};

// Puts one table into the wanted state. It clears first, so nothing of the previous row remains,
// and None is simply the cleared table. The refused and the sailed state share the active flag and
// the name; they differ in the refusal text and in having a boat speed.
void SetBoxTable(TPolars& polars, TBoxTable table, const std::string& name) {
  polars.Clear();
  if (table == TBoxTable::None) return;
  polars.IsActive = true;
  polars.AName = name;
  if (table == TBoxTable::Refused) polars.Refusal = name + "10000000001.ORC: line 14 (\"Beat\")";
  // One speed above zero is enough for the table to count as sailed.
  if (table == TBoxTable::Sailed) polars.Velocity[0][1] = 4.8f;
}

TEST_F(CTFormBundleTools, APolarBoxNamesOnlyAPolarTheBoatSailsBy) {
  TInterfaceRouting& routing = Data.InterfaceRouting;
  Data.IndexBoat = 2;
  // The boxes get their entries first, so that each expected name is there to be selected.
  const std::vector<std::string> entries = {"none", "Golden", "Port", "Starboard"};
  for (const int32_t box : {ComboBox_PolarsORC, ComboBox_PolarsHIRP, ComboBox_PolarsHIRS})
    Control<TComboBox>(box).Assign(entries);
  // All rows use the same boxes. The fourth follows one that showed "Port", so it also checks that
  // an earlier name gives way to "none".
  for (const TPolarBoxCase& c : kPolarBoxCases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.ORC) << static_cast<int>(c.Port)
                                    << static_cast<int>(c.Starboard));
    SetBoxTable(routing.ListPolarsORC.Items(2), c.ORC, "Golden");
    SetBoxTable(routing.ListPolarsHIRP.Items(2), c.Port, "Port");
    SetBoxTable(routing.ListPolarsHIRS.Items(2), c.Starboard, "Starboard");
    Bundle.SetBoatData();
    EXPECT_EQ(Control<TComboBox>(ComboBox_PolarsORC).Text(), c.ORCText);
    EXPECT_EQ(Control<TComboBox>(ComboBox_PolarsHIRP).Text(), c.PortText);
    EXPECT_EQ(Control<TComboBox>(ComboBox_PolarsHIRS).Text(), c.StarboardText);
  }
}

TEST_F(CTFormBundleTools, OnlyActiveStripChartsAreWritten) {
  TInterfaceAnalytics& strips = Data.InterfaceAnalytics;
  strips.StripWindActive = true;
  // The choice is stored as a position, not as minutes: 2 presses the button named 5.
  strips.StripWindTime = 2;
  // Times are seconds of the day: 10 * 3600 + 30 * 60 is 37800, shown as 10:30.
  strips.StripWindFrom = 10 * 3600 + 30 * 60;
  strips.StripWindTo = 16 * 3600;
  strips.StripCurrentsActive = false;
  Bundle.SetStripData();
  EXPECT_TRUE(Control<TCheckBox>(CheckBox_StripWind).IsChecked());
  EXPECT_TRUE(Control<TSpeedButton>(SpeedButton_StripWind5).IsPressed());
  EXPECT_FALSE(Control<TSpeedButton>(SpeedButton_StripWind60).IsPressed());
  EXPECT_EQ(Control<TLabel>(Label_StripWindTimeFromValue).Text(), "10:30");
  EXPECT_EQ(Control<TLabel>(Label_StripWindTimeToValue).Text(), "16:00");
  EXPECT_FALSE(Control<TCheckBox>(CheckBox_StripCurrents).IsChecked());
  // The label still has no text, which shows that the inactive chart's times were not written at
  // all.
  EXPECT_EQ(Control<TLabel>(Label_StripCurrentsTimeFromValue).Text(), "");
}

TEST_F(CTFormBundleTools, TheFetchRadiusShowsOnlyForCoachBoatCurrents) {
  Data.InterfaceAnalytics.StripCurrentsActive = true;
  // The values run in order on one bundle, so going from 3 to 4 also checks that the row is hidden
  // again.
  for (const int32_t source : {0, 1, 2, 3, 4, 5}) {
    Data.InterfaceRouting.IndexCurrent[0] = source;
    Bundle.SetStripData();
    EXPECT_EQ(Control<TLayout>(Layout_StripCurrentsFetch).Visible(), source == 3) << source;
  }
}

}  // namespace

namespace {

// A bundle that notes, when SetData reaches the panels, whether the rest was written before.
class TPanelsLastBundle : public TFormBundleTools {
 public:
  using TFormBundleTools::TFormBundleTools;
  // SetData reaches this override through the virtual call. It looks at the marker label before
  // handing on to the real method, so it sees the window as it is at that moment.
  void SetJumbos() override {
    MarkerWrittenFirst = !Controls->Control<TLabel>(UIControlsIndex::Label_Magnetic).Text().empty();
    TFormBundleTools::SetJumbos();
  }
  // Has to be set before SetData is called, because the override uses it without a check.
  shelltest::TShellControls* Controls = nullptr;
  // Starts false, so the test also fails if SetData does not reach the panels.
  bool MarkerWrittenFirst = false;
};

TEST(CTFormBundleToolsOrder, SetDataWritesThePanelsLast) {
  shelltest::TShellRig rig;
  // With this index the marker reads "M", so a label that is not empty means it has been written.
  rig.Data.InterfaceSystem.IndexMagnetic = 1;
  TPanelsLastBundle bundle(rig.Tools, rig.Packages, rig.Data);
  bundle.Controls = &rig.Controls;
  bundle.SetData();
  EXPECT_TRUE(bundle.MarkerWrittenFirst);
}

}  // namespace
