/*
 * Describes every control of the main window as one flat list of rows and turns that list into a
 * tree of controls under the form. Constant tables give the fixed controls, and the Add functions
 * make the repeated families from the zoom, instrument, time-shift, strip-chart and menu tables.
 * MakeRows joins them in an order where a parent comes before its children, and MainWindowRows
 * keeps the result for the life of the program. BuildControlTree then walks the rows once: it
 * finds the parent by name, creates the control, applies text and geometry, attaches it and binds
 * its handler last. Names are the link throughout, so they must be unique and spelled alike in a
 * row and in its children.
 */
#include "shell/CTMainWindowTree.h"

#include <string>

#include "core/CTConstants.h"
#include "platform/fmx/DateTimeCtrls.h"
#include "platform/fmx/Forms.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/ListView.h"
#include "platform/fmx/Memo.h"
#include "platform/fmx/Menus.h"
#include "platform/fmx/Objects.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"
#include "platform/rtl/Exceptions.h"
#include "shell/CTMainWindowTables.h"

namespace {

using K = TControlKind;
using A = TAlignLayout;
using E = TControlEvent;
namespace F = ControlFlag;

// One row written as constant data: a TControlRow whose texts live in the program image.
struct TRowSpec {
  // Key of the control in the finished tree. BuildControlTree throws when a second row has the
  // same name.
  std::string_view Name;
  K Kind;
  // Name of a row that stands earlier in the list. An empty parent means the form itself, as for
  // the three columns, and "MainMenu" means the menu passed to BuildControlTree.
  std::string_view Parent;
  // Caption or content of the control. For a combo box it is the list of items, separated by '|',
  // so "Rhumbline routing|Isochrone routing" gives two items, the first one selected.
  std::string_view Text;
  A Align;
  // Zero, here or in Height, means that no size is set and the class's own size or the alignment
  // decides. Sizes are in px and don't include the margins of 2 that a row gets without
  // F::NoMargins.
  float Width;
  float Height;
  E Event = E::None;
  // Name passed to the binder together with Event. A row with an empty handler isn't given to the
  // binder at all.
  std::string_view Handler = "";
  uint8_t Flags = 0;
  // Its meaning depends on the kind: the exclusive group of a radio button or of a speed button
  // with F::StaysPressed, and the hint of any other speed button. ApplyText makes the choice, and
  // other kinds ignore it.
  std::string_view Group = "";
  std::span<const std::string_view> Items = {};  ///< a combo box's items, when from a text table
};

// The shapes that recur, so that one control stays one line.

// A row container: a layout on top of parent, its children placed left to right.
constexpr TRowSpec Strip(std::string_view name, std::string_view parent, float height) {
  // The strip itself has no margins because its children bring theirs. In a strip of height 28, a
  // left-aligned child with margins of 2 above and below is 24 high.
  return {name, K::Layout, parent, "", A::Top, 0, height, E::None, "", F::NoMargins};
}
// A captioned panel of a column.
constexpr TRowSpec Panel(std::string_view name, std::string_view parent, std::string_view caption,
                         float height, uint8_t flags = 0, A align = A::Top) {
  // The height is a fixed number and isn't summed from the rows inside. In the "Course" panel the
  // rows take 28 + 28 + 30 + 28 + 28 = 142 of its 196 px, margins included, so a row added to a
  // panel may need a larger height here as well.
  return {name,
          K::Expander,
          parent,
          caption,
          align,
          0,
          height,
          E::OnExpandedChanging,
          "Expander_ExpandedChanging",
          flags};
}
// The "..." button that opens a row's dialog; its group is its hint.
constexpr TRowSpec DialogButton(std::string_view name, std::string_view layout,
                                std::string_view handler, std::string_view hint = "") {
  // The flags must stay 0 for the hint to work: with F::StaysPressed, ApplyText would take the
  // same text as a group name. It listens to OnMouseUp where CopyButton listens to OnClick, so its
  // handlers are bound to a different event.
  return {name, K::SpeedButton, layout, "...", A::Left, 26, 0, E::OnMouseUp, handler, 0, hint};
}
// The ">>" button that copies a row's setting to every boat.
constexpr TRowSpec CopyButton(std::string_view name, std::string_view layout,
                              std::string_view handler, std::string_view hint = "") {
  // An omitted hint is still applied, as an empty one.
  return {name, K::SpeedButton, layout, ">>", A::Left, 26, 0, E::OnClick, handler, 0, hint};
}
// Width of the choice that begins a row of the left column's panels (a source's radio button,
// a polar's or course's combo box), px: it leaves the row's two buttons and its state picture
// room in the panel, and the buttons of all rows stand one above the other.
constexpr float kRowChoiceWidth = 160;
// A source's radio button, grouped by its handler with the other sources of its panel.
constexpr TRowSpec SourceRadio(std::string_view name, std::string_view layout,
                               std::string_view text, std::string_view handler) {
  // The handler's name is passed twice, as handler and as group. The radio buttons of a panel
  // stand in different strips, so it is the shared group name, not a shared parent, that makes
  // them exclude each other.
  return {name, K::RadioButton, layout,  text, A::Left, kRowChoiceWidth,
          0,    E::OnClick,     handler, 0,    handler};
}
// A small state picture at the end of a row.
constexpr TRowSpec StateImage(std::string_view name, std::string_view layout,
                              std::string_view handler) {
  // The row loads no picture. What is seen comes from the OnPaint handler, so the handler's name
  // has to be one that the binder knows.
  return {name, K::Image, layout, "", A::Left, 16, 0, E::OnPaint, handler};
}

// Parent of every panel in the left column. The panels are top-aligned, so their order in the
// table is their order from top to bottom.
constexpr std::string_view kBoats = "VertScrollBox_Boats";
// Serves as handler and as group for the five wind sources. The "None" button is written out in
// full because it is top-aligned in its own layout, but it must use this same name to be exclusive
// with the four made by SourceRadio.
constexpr std::string_view kWindClick = "RadioButton_WindClick";
// Plays the same double part for the six current sources, again with "None" written out by hand.
constexpr std::string_view kCurrentClick = "RadioButton_CurrentClick";

// The left column: boats, time, polars, course, wind, currents, strip charts, tides, sensors.
constexpr TRowSpec kLeftColumn[] = {
    {"Layout_Lft", K::Layout, "", "", A::Left, 260, 0, E::None, "", F::NoMargins},
    {kBoats, K::VertScrollBox, "Layout_Lft", "", A::Client, 0, 0, E::OnCalcContentBounds,
     "VertScrollBox_BoatsCalcContentBounds", F::NoMargins},
    {"Rectangle_Logo", K::Rectangle, kBoats, "", A::Top, 0, 48},
    {"Image_Logo", K::Image, "Rectangle_Logo", "", A::Client, 0, 0},

    {"Expander_BoatSelection", K::Expander, kBoats, "Boat selection", A::Top, 0, 83},
    Strip("Layout_BoatButtons", "Expander_BoatSelection", 28),
    {"SpeedButton_Boat1", K::SpeedButton, "Layout_BoatButtons", "1", A::Left, 28, 0, E::OnClick,
     "SpeedButton_BoatClick", F::StaysPressed, "Boats"},
    {"SpeedButton_Boat2", K::SpeedButton, "Layout_BoatButtons", "2", A::Left, 28, 0, E::OnClick,
     "SpeedButton_BoatClick", F::StaysPressed, "Boats"},
    {"SpeedButton_Boat3", K::SpeedButton, "Layout_BoatButtons", "3", A::Left, 28, 0, E::OnClick,
     "SpeedButton_BoatClick", F::StaysPressed, "Boats"},
    {"SpeedButton_Boat4", K::SpeedButton, "Layout_BoatButtons", "4", A::Left, 28, 0, E::OnClick,
     "SpeedButton_BoatClick", F::StaysPressed, "Boats"},
    {"SpeedButton_OpenAll", K::SpeedButton, "Layout_BoatButtons", "+", A::None, 24, 24, E::OnClick,
     "SpeedButton_OpenAllClick"},
    {"SpeedButton_Default", K::SpeedButton, "Layout_BoatButtons", "=", A::None, 24, 24, E::OnClick,
     "SpeedButton_DefaultClick"},
    {"SpeedButton_CloseAll", K::SpeedButton, "Layout_BoatButtons", "-", A::None, 24, 24, E::OnClick,
     "SpeedButton_CloseAllClick"},
    Strip("Layout_RoutingColor", "Expander_BoatSelection", 22),
    {"Rectangle_ColorBoat1", K::Rectangle, "Layout_RoutingColor", "", A::Left, 28, 0},
    {"Rectangle_ColorBoat2", K::Rectangle, "Layout_RoutingColor", "", A::Left, 28, 0},
    {"Rectangle_ColorBoat3", K::Rectangle, "Layout_RoutingColor", "", A::Left, 28, 0},
    {"Rectangle_ColorBoat4", K::Rectangle, "Layout_RoutingColor", "", A::Left, 28, 0},

    Panel("Expander_Start", kBoats, "Time start", 132),
    {"DateEdit_DateLocal", K::DateEdit, "Expander_Start", "", A::Top, 0, 24, E::OnChange,
     "DateLocalChange"},
    Strip("Layout_TimeLocal", "Expander_Start", 26),
    {"TimeEdit_TimeLocal", K::TimeEdit, "Layout_TimeLocal", "", A::Left, 150, 0},
    // Return applies a typed time, as the "OK" beside it does.
    {"SpeedButton_LocalTime", K::SpeedButton, "Layout_TimeLocal", "OK", A::Left, 40, 0, E::OnClick,
     "DateLocalChange", F::Default, "Apply time change"},
    Strip("Layout_TimeButtons", "Expander_Start", 26),
    {"Button_TimeNow", K::Button, "Layout_TimeButtons", "Now", A::Left, 76, 0, E::OnClick,
     "DateLocalChange"},
    {"Button_TimeRouting", K::Button, "Layout_TimeButtons", "Routing", A::Left, 76, 0, E::OnClick,
     "Button_TimeRoutingClick"},
    {"Button_TimeTrack", K::Button, "Layout_TimeButtons", "Track", A::Left, 76, 0, E::OnClick,
     "Button_TimeTrackClick"},

    Panel("Expander_Boat", kBoats, "Boat 1 - Polars", 164, F::Closed),
    {"Layout_MasterPolars", K::Layout, "Expander_Boat", "", A::Top, 0, 26},
    {"SpeedButton_MasterPolars", K::SpeedButton, "Layout_MasterPolars", "Master polars", A::Left,
     120, 0, E::OnMouseUp, "SpeedButton_MasterPolarsMouseUp", 0, "Sync master polars"},
    Strip("Layout_PolarsORC", "Expander_Boat", 28),
    {"ComboBox_PolarsORC", K::ComboBox, "Layout_PolarsORC", "", A::Left, kRowChoiceWidth, 0,
     E::OnChange, "ComboBox_PolarsORCChange"},
    DialogButton("SpeedButton_Polars", "Layout_PolarsORC", "SpeedButton_PolarsMouseUp",
                 "Edit polars"),
    CopyButton("SpeedButton_CopyPolarsORC", "Layout_PolarsORC", "SpeedButton_CopyPolarsORCClick",
               "Copy polars to all boats"),
    Strip("Layout_PolarsHiRP", "Expander_Boat", 28),
    {"ComboBox_PolarsHIRP", K::ComboBox, "Layout_PolarsHiRP", "", A::Left, kRowChoiceWidth, 0,
     E::OnChange, "ComboBox_PolarsHiRPChange"},
    DialogButton("SpeedButton_HiRP", "Layout_PolarsHiRP", "SpeedButton_HiRPMouseUp", "Edit polars"),
    CopyButton("SpeedButton_CopyPolarsHIRP", "Layout_PolarsHiRP", "SpeedButton_CopyPolarsHIRPClick",
               "Copy polars to all boats"),
    Strip("Layout_PolarsHiRS", "Expander_Boat", 28),
    {"ComboBox_PolarsHIRS", K::ComboBox, "Layout_PolarsHiRS", "", A::Left, kRowChoiceWidth, 0,
     E::OnChange, "ComboBox_PolarsHiRPChange"},
    DialogButton("SpeedButton_HiRS", "Layout_PolarsHiRS", "SpeedButton_HiRSMouseUp", "Edit polars"),
    CopyButton("SpeedButton_CopyPolarsHIRS", "Layout_PolarsHiRS", "SpeedButton_CopyPolarsHIRPClick",
               "Copy polars to all boats"),

    Panel("Expander_Course", kBoats, "Course", 196, F::Closed),
    Strip("Layout_Course", "Expander_Course", 28),
    {"ComboBox_Course", K::ComboBox, "Layout_Course", "", A::Left, kRowChoiceWidth, 0, E::OnChange,
     "ComboBox_CourseChange", 0, "", CourseLayoutNames},
    DialogButton("SpeedButton_Courses", "Layout_Course", "SpeedButton_CoursesMouseUp",
                 "Edit course"),
    CopyButton("SpeedButton_CopyCourse", "Layout_Course", "SpeedButton_CopyCourseClick",
               "Copy marks to all courses"),
    {"Edit_SettingsMarks", K::Edit, "Expander_Course", "", A::Top, 0, 24},
    {"Button_LinkCourseToWind", K::Button, "Expander_Course", "Set course angle to windward",
     A::Top, 0, 26, E::OnClick, "Button_LinkCourseToWindClick"},
    Strip("Layout_CourseAreas", "Expander_Course", 28),
    {"ComboBox_CourseAreas", K::ComboBox, "Layout_CourseAreas", "none", A::Left, 196, 0,
     E::OnChange, "ComboBox_CourseAreasChange"},
    DialogButton("SpeedButton_CourseAreas", "Layout_CourseAreas", "SpeedButton_CourseAreasMouseUp",
                 "Define course areas"),
    Strip("Layout_Boundaries", "Expander_Course", 28),
    {"ComboBox_Boundaries", K::ComboBox, "Layout_Boundaries", "none", A::Left, 196, 0, E::OnChange,
     "ComboBox_BoundariesChange"},
    DialogButton("SpeedButton_Boundaries", "Layout_Boundaries", "SpeedButton_BoundariesMouseUp",
                 "Define course areas"),

    Panel("Expander_Wind", kBoats, "Boat 1 - Wind", 352),
    {"Label_Wind", K::Label, "Expander_Wind", "", A::None, 120, 20},
    {"Layout_Wind", K::Layout, "Expander_Wind", "", A::Top, 0, 30, E::None, "", F::NoMargins},
    {"RadioButton_NoneWind", K::RadioButton, "Layout_Wind", "None", A::Top, 0, 24, E::OnClick,
     kWindClick, 0, kWindClick},
    Strip("Layout_TrueWind", "Expander_Wind", 26),
    SourceRadio("RadioButton_TrueWind", "Layout_TrueWind", "Static wind field", kWindClick),
    DialogButton("SpeedButton_TrueWind", "Layout_TrueWind", "SpeedButton_TrueWindMouseUp",
                 "Define static wind"),
    CopyButton("SpeedButton_CopyTrueWind", "Layout_TrueWind", "SpeedButton_CopyTrueWindClick"),
    Strip("Layout_GRIBWind", "Expander_Wind", 26),
    SourceRadio("RadioButton_GRIBWind", "Layout_GRIBWind", "GRIB wind field", kWindClick),
    DialogButton("SpeedButton_GRIBWind", "Layout_GRIBWind", "SpeedButton_GRIBWindMouseUp",
                 "Load GRIB wind"),
    CopyButton("SpeedButton_CopyGRIBWind", "Layout_GRIBWind", "SpeedButton_CopyGRIBWindClick"),
    StateImage("Image_GRIBWind", "Layout_GRIBWind", "Image_GRIBWindPaint"),
    Strip("Layout_SimulatorWind", "Expander_Wind", 26),
    SourceRadio("RadioButton_SimulatorWind", "Layout_SimulatorWind", "Coachboat wind field",
                kWindClick),
    DialogButton("SpeedButton_SimulatorWind", "Layout_SimulatorWind",
                 "SpeedButton_SimulatorWindMouseUp", "Load wind simulation"),
    CopyButton("SpeedButton_CopyCoachboatWind", "Layout_SimulatorWind",
               "SpeedButton_CopyCoachboatWindClick"),
    StateImage("Image_CoachboatWind", "Layout_SimulatorWind", "Image_CoachboatWindPaint"),
    Strip("Layout_WindPatterns", "Expander_Wind", 26),
    SourceRadio("RadioButton_PatternWind", "Layout_WindPatterns", "Pattern wind field", kWindClick),
    DialogButton("SpeedButton_PatternWind", "Layout_WindPatterns", "SpeedButton_PatternWindMouseUp",
                 "Define wind patterns"),
    CopyButton("SpeedButton_CopyPatternWind", "Layout_WindPatterns",
               "SpeedButton_CopyPatternWindClick"),
    StateImage("Image_PatternWind", "Layout_WindPatterns", "Image_PatternWindPaint"),
    {"Memo_WindPattern", K::Memo, "Expander_Wind", "", A::Top, 0, 140},

    Panel("Expander_Current", kBoats, "Boat 1 - Currents", 228),
    {"Label_Currents", K::Label, "Expander_Current", "", A::None, 120, 20},
    {"Layout_Currents", K::Layout, "Expander_Current", "", A::Top, 0, 26, E::None, "",
     F::NoMargins},
    {"RadioButton_NoneCurrent", K::RadioButton, "Layout_Currents", "None", A::Top, 0, 24,
     E::OnClick, kCurrentClick, 0, kCurrentClick},
    Strip("Layout_ModelCurrents", "Expander_Current", 26),
    SourceRadio("RadioButton_ModelCurrent", "Layout_ModelCurrents", "Model currents field",
                kCurrentClick),
    DialogButton("SpeedButton_ModelCurrent", "Layout_ModelCurrents",
                 "SpeedButton_ModelCurrentMouseUp", "Load currents model"),
    CopyButton("SpeedButton_CopyModelCurrent", "Layout_ModelCurrents",
               "SpeedButton_CopyModelCurrentClick"),
    StateImage("Image_ModelCurrent", "Layout_ModelCurrents", "Image_ModelCurrentPaint"),
    {"Label_ModelCalibration", K::Label, "Layout_ModelCurrents", "", A::Left, 20, 0},
    Strip("Layout_GRIBCurrents", "Expander_Current", 26),
    SourceRadio("RadioButton_GRIBCurrent", "Layout_GRIBCurrents", "GRIB currents field",
                kCurrentClick),
    DialogButton("SpeedButton_GRIBCurrent", "Layout_GRIBCurrents", "SpeedButton_GRIBCurrentMouseUp",
                 "Load GRIB currents"),
    CopyButton("SpeedButton_CopyGRIBCurrent", "Layout_GRIBCurrents",
               "SpeedButton_CopyGRIBCurrentClick"),
    StateImage("Image_GRIBCurrent", "Layout_GRIBCurrents", "Image_GribCurrentPaint"),
    {"Label_GRIBCalibration", K::Label, "Layout_GRIBCurrents", "", A::Left, 20, 0},
    Strip("Layout_SimulatorCurrents", "Expander_Current", 26),
    SourceRadio("RadioButton_SimulatorCurrent", "Layout_SimulatorCurrents",
                "Measured currents field", kCurrentClick),
    DialogButton("SpeedButton_SimulatorCurrent", "Layout_SimulatorCurrents",
                 "SpeedButton_SimulatorCurrentMouseUp", "Load currents simulation"),
    CopyButton("SpeedButton_CopySimulatorCurrent", "Layout_SimulatorCurrents",
               "SpeedButton_CopySimulatorCurrentClick"),
    Strip("Layout_TrackCurrents", "Expander_Current", 26),
    SourceRadio("RadioButton_TrackCurrent", "Layout_TrackCurrents", "Boat data currents",
                kCurrentClick),
    DialogButton("SpeedButton_TrackCurrent", "Layout_TrackCurrents",
                 "SpeedButton_TrackCurrentMouseUp", "Load track currents"),
    Strip("Layout_SynthCurrents", "Expander_Current", 26),
    SourceRadio("RadioButton_SynthCurrent", "Layout_SynthCurrents", "Synthetic currents field",
                kCurrentClick),
    DialogButton("SpeedButton_SynthCurrent", "Layout_SynthCurrents",
                 "SpeedButton_SynthCurrentMouseUp", "Load synthetic currents"),
    StateImage("Image_SynthCurrent", "Layout_SynthCurrents", "Image_SynthCurrentPaint"),
    {"Label_SynthCalibration", K::Label, "Layout_SynthCurrents", "", A::Left, 20, 0},

    Panel("Expander_StripCharts", kBoats, "Strip charts", 164, F::Closed),
    {"CheckBox_StripWind", K::CheckBox, "Expander_StripCharts", "Wind", A::Top, 0, 24, E::OnChange,
     "CheckBox_StripChartChange"},
    {"CheckBox_StripCurrents", K::CheckBox, "Expander_StripCharts", "Currents", A::Top, 0, 24,
     E::OnChange, "CheckBox_StripChartChange"},
    {"CheckBox_StripJumbos", K::CheckBox, "Expander_StripCharts", "Jumbos", A::Top, 0, 24,
     E::OnChange, "CheckBox_StripChartChange"},
    {"CheckBox_StripXJumbos", K::CheckBox, "Expander_StripCharts", "X-Jumbos", A::Top, 0, 24,
     E::OnChange, "CheckBox_StripChartChange", F::Disabled},

    Panel("Expander_Tides", kBoats, "Tide tables", 298, F::Closed),
    Strip("Layout_TideTable", "Expander_Tides", 28),
    {"Edit_TideTable", K::Edit, "Layout_TideTable", "", A::Left, 196, 0},
    DialogButton("SpeedButton_TideTables", "Layout_TideTable", "SpeedButton_TideTablesMouseUp"),
    Strip("Layout_TidesBase", "Expander_Tides", 26),
    {"RadioButton_TidesLocalTime", K::RadioButton, "Layout_TidesBase", "Local Time", A::Left, 110,
     0, E::OnClick, "RadioButton_TidesLocalTimeClick", 0, "Tides"},
    {"RadioButton_TidesGMT", K::RadioButton, "Layout_TidesBase", "GMT", A::Left, 80, 0, E::OnClick,
     "RadioButton_TidesGMTClick", 0, "Tides"},
    {"ListView_Tides", K::ListView, "Expander_Tides", "", A::Client, 0, 0},

    Panel("Expander_Realtime", kBoats, "Realtime measurements", 164, F::Closed),
    Strip("Layout_CurrentSensor", "Expander_Realtime", 28),
    {"Edit_CurrentSensor", K::Edit, "Layout_CurrentSensor", "", A::Left, 196, 0},
    StateImage("Image_CurrentSync", "Layout_CurrentSensor", "Image_CurrentSyncPaint"),
    Strip("Layout_WindSensor", "Expander_Realtime", 28),
    {"Edit_WindSensor", K::Edit, "Layout_WindSensor", "", A::Left, 196, 0},
    StateImage("Image_WindSync", "Layout_WindSensor", "Image_WindSyncPaint")};

// The right column's foot: the leg and zoom panels, bottom-aligned below its scroll box.
constexpr TRowSpec kRightColumnFoot[] = {
    {"Layout_Rgt", K::Layout, "", "", A::Right, 260, 0, E::None, "", F::NoMargins},
    Panel("Expander_Legs", "Layout_Rgt", "Leg selection", 68, 0, A::Bottom),
    {"SpeedButton_LegDn", K::SpeedButton, "Expander_Legs", "<", A::Left, 40, 0, E::OnClick,
     "SpeedButton_LegDnClick"},
    {"Label_Leg", K::Label, "Expander_Legs", "Leg 1", A::Left, 120, 0},
    {"SpeedButton_LegUp", K::SpeedButton, "Expander_Legs", ">", A::Left, 40, 0, E::OnClick,
     "SpeedButton_LegUpClick"},
    Panel("Expander_Zoom", "Layout_Rgt", "Zoom", 68, 0, A::Bottom)};

// Parent of the panels in three places: the settings table, AddJumbos and the routing table. Its
// own row is the first of the settings table, so that table has to be added before the other two.
constexpr std::string_view kRgt = "VertScrollBox_Rgt";
// The five check boxes below it share one change handler.
constexpr std::string_view kMapBoat = "Expander_MapSettingsBoat";
// Beat, run and reach share RoutingDataChange with the boat check boxes of the "Run routing"
// panel, and the other three combo boxes have a handler each. Those three have an empty text, so
// they are built without items and without a selection.
constexpr std::string_view kMethod = "Expander_RoutingMethod";
// Used by both boat-size combo boxes, which therefore offer the same five sizes in the same order.
// The text is cut at the bars alone, so the blanks after "small" and "regular" remain part of
// those items.
constexpr std::string_view kBoatSizes = "extra small|small |regular |large|extra large";

// The right column's map and routing settings, above the jumbos.
constexpr TRowSpec kRightColumnSettings[] = {
    {kRgt, K::VertScrollBox, "Layout_Rgt", "", A::Client, 0, 0, E::OnCalcContentBounds,
     "VertScrollBox_RgtCalcContentBounds", F::NoMargins},
    Panel("Expander_MapSettings", kRgt, "General map settings", 100, F::Closed),
    {"ComboBox_BoatSizeRouting", K::ComboBox, "Expander_MapSettings", kBoatSizes, A::Top, 0, 24,
     E::OnChange, "ComboBox_BoatSizeRoutingChange"},
    {"ComboBox_BoatSizeTracks", K::ComboBox, "Expander_MapSettings", kBoatSizes, A::Top, 0, 24,
     E::OnChange, "ComboBox_BoatSizeTracksChange"},
    Panel(kMapBoat, kRgt, "Boat 1 - Map settings", 150, F::Closed),
    {"CheckBox_DrawLaylines", K::CheckBox, kMapBoat, "Draw laylines", A::Top, 0, 20, E::OnChange,
     "CheckBox_DrawMapSettingsChange"},
    {"CheckBox_DrawSmallBoats", K::CheckBox, kMapBoat, "Draw small boats", A::Top, 0, 20,
     E::OnChange, "CheckBox_DrawMapSettingsChange"},
    {"CheckBox_DrawFinaltack", K::CheckBox, kMapBoat, "Draw final tack", A::Top, 0, 20, E::OnChange,
     "CheckBox_DrawMapSettingsChange"},
    {"CheckBox_DrawAllLegs", K::CheckBox, kMapBoat, "Draw all legs", A::Top, 0, 20, E::OnChange,
     "CheckBox_DrawMapSettingsChange"},
    {"CheckBox_DrawRouting", K::CheckBox, kMapBoat, "Draw routing", A::Top, 0, 20, E::OnChange,
     "CheckBox_DrawMapSettingsChange"},
    Panel(kMethod, kRgt, "Boat 1 - Routing settings", 228, F::Closed),
    {"ComboBox_MethodBeat", K::ComboBox, kMethod, "Dynamic grid", A::Top, 0, 24, E::OnChange,
     "RoutingDataChange"},
    {"ComboBox_MethodRun", K::ComboBox, kMethod, "Dynamic grid", A::Top, 0, 24, E::OnChange,
     "RoutingDataChange"},
    {"ComboBox_MethodReach", K::ComboBox, kMethod, "Rhumbline routing|Isochrone routing", A::Top, 0,
     24, E::OnChange, "RoutingDataChange"},
    {"ComboBox_MethodSmallBoats", K::ComboBox, kMethod, "", A::Top, 0, 24, E::OnChange,
     "ComboBox_MethodSmallBoatsChange"},
    {"ComboBox_MethodAccuracy", K::ComboBox, kMethod, "", A::Top, 0, 24, E::OnChange,
     "ComboBox_MethodAccuracyChange"},
    {"ComboBox_MethodWindShift", K::ComboBox, kMethod, "", A::Top, 0, 24, E::OnChange,
     "ComboBox_MethodWindShiftChange"}};

// The rows of this panel take four strips of 24, the edit with 28, the button strip with 28 and
// the colour bar with 10, which makes 162 of the panel's 228 px.
constexpr std::string_view kRun = "Expander_RunRouting";

// The right column below the jumbos: running the routing, its results and the leaderboard.
constexpr TRowSpec kRightColumnRouting[] = {
    Panel(kRun, kRgt, "Run routing", 228),
    Strip("Layout_RoutingBoat1", kRun, 24),
    {"CheckBox_RoutingBoat1", K::CheckBox, "Layout_RoutingBoat1", "Boat 1", A::Left, 80, 0,
     E::OnChange, "RoutingDataChange"},
    {"ProgressBar_RoutingBoat1", K::ProgressBar, "Layout_RoutingBoat1", "", A::Client, 0, 0},
    Strip("Layout_RoutingBoat2", kRun, 24),
    {"CheckBox_RoutingBoat2", K::CheckBox, "Layout_RoutingBoat2", "Boat 2", A::Left, 80, 0,
     E::OnChange, "RoutingDataChange"},
    {"ProgressBar_RoutingBoat2", K::ProgressBar, "Layout_RoutingBoat2", "", A::Client, 0, 0},
    Strip("Layout_RoutingBoat3", kRun, 24),
    {"CheckBox_RoutingBoat3", K::CheckBox, "Layout_RoutingBoat3", "Boat 3", A::Left, 80, 0,
     E::OnChange, "RoutingDataChange"},
    {"ProgressBar_RoutingBoat3", K::ProgressBar, "Layout_RoutingBoat3", "", A::Client, 0, 0},
    Strip("Layout_RoutingBoat4", kRun, 24),
    {"CheckBox_RoutingBoat4", K::CheckBox, "Layout_RoutingBoat4", "Boat 4", A::Left, 80, 0,
     E::OnChange, "RoutingDataChange"},
    {"ProgressBar_RoutingBoat4", K::ProgressBar, "Layout_RoutingBoat4", "", A::Client, 0, 0},
    {"Edit_Routing", K::Edit, kRun, "", A::Top, 0, 24},
    Strip("Layout_RoutingButtons", kRun, 28),
    {"Button_RoutingLeg", K::Button, "Layout_RoutingButtons", "Single leg", A::Left, 76, 0,
     E::OnClick, "Button_RoutingLegClick"},
    {"Button_RoutingAll", K::Button, "Layout_RoutingButtons", "All legs", A::Left, 76, 0,
     E::OnClick, "Button_RoutingAllClick"},
    {"Button_RoutingClr", K::Button, "Layout_RoutingButtons", "Clear", A::Left, 60, 0, E::OnClick,
     "Button_RoutingClrClick"},
    StateImage("Image_Routing", "Layout_RoutingButtons", "Image_RoutingPaint"),
    {"Rectangle_RoutingColor", K::Rectangle, kRun, "", A::Top, 0, 6},
    Panel("Expander_RoutingResults", kRgt, "Boat 1 - Routing results - Leg 1", 833),
    {"ListView_Routing", K::ListView, "Expander_RoutingResults", "", A::Client, 0, 0},
    Panel("Expander_LeaderBoard", kRgt, "Leaderboard", 282),
    {"TMSFMXGrid_LeaderBoard", K::Grid, "Expander_LeaderBoard", "", A::Client, 0, 0}};

// Parent of rows in two tables. Its own row is in the head table, so the player's controls can be
// added only after that one. Most of them have no alignment, since they float in the bar.
constexpr std::string_view kShift = "Expander_TimeShift";

// The middle column's debugging panel and the head of its time-shift bar.
constexpr TRowSpec kMiddleColumnHead[] = {
    {"Layout_Mid", K::Layout, "", "", A::Client, 0, 0, E::None, "", F::NoMargins},
    {"Expander_Debugging", K::Expander, "Layout_Mid", "Debug", A::Right, 256, 0, E::None, "",
     F::Hidden},
    {"Button_Test", K::Button, "Expander_Debugging", "Clear", A::Bottom, 0, 26, E::OnClick,
     "Button_TestClick"},
    {"Edit_Debugging", K::Edit, "Expander_Debugging", "", A::Bottom, 0, 24},
    {"Memo_Debugging", K::Memo, "Expander_Debugging", "", A::Client, 0, 0},
    {"Layout_TimeControl", K::Layout, "Layout_Mid", "", A::Bottom, 0, 70, E::None, "",
     F::NoMargins},
    {kShift, K::Expander, "Layout_TimeControl", "Time shift - Time on leg routing", A::Client, 0, 0,
     E::OnResize, "Expander_TimeShiftResize", F::TitleBar},
    {"Layout_TimeMMin", K::Layout, kShift, "", A::Top, 0, 32, E::OnResize, "Layout_TimeMMinResize",
     F::NoMargins}};

// The player's controls, floating in the time-shift bar, and the chart's area below the bar.
constexpr TRowSpec kMiddleColumnPlayer[] = {
    {"SpeedButton_StepDn", K::SpeedButton, kShift, "<", A::None, 24, 24, E::OnClick,
     "SpeedButton_StepDnClick"},
    {"Label_StepPlayer", K::Label, kShift, "10x", A::None, 36, 24},
    {"SpeedButton_StepUp", K::SpeedButton, kShift, ">", A::None, 24, 24, E::OnClick,
     "SpeedButton_StepUpClick"},
    {"SpeedButton_Pause", K::SpeedButton, kShift, "||", A::None, 24, 24, E::OnClick,
     "SpeedButton_PauseClick"},
    {"SpeedButton_Play", K::SpeedButton, kShift, "|>", A::None, 24, 24, E::OnClick,
     "SpeedButton_PlayClick"},
    {"Image_Player", K::Image, kShift, "", A::None, 16, 24, E::OnPaint, "Image_PlayerPaint"},
    {"CheckBox_Skerrow", K::CheckBox, kShift, "Media player", A::None, 110, 24, E::OnChange,
     "CheckBox_SkerrowChange"},
    {"Layout_MidMap", K::Layout, "Layout_Mid", "", A::Client, 0, 0, E::None, "", F::NoMargins}};

// The chart, above the strip-chart panels, and the start-up cover laid over it.
constexpr TRowSpec kMiddleColumnMap[] = {
    {"Expander_Map", K::Expander, "Layout_MidMap", "Location - Time 00:00 before HW at GMT 00:00",
     A::Client, 0, 0, E::OnResize, "Expander_MapResize", F::TitleBar},
    {"Label_Map", K::Label, "Expander_Map", "", A::None, 300, 20},
    {"Label_Magnetic", K::Label, "Expander_Map", "M", A::None, 20, 20},
    {"Layout_MapHeader", K::Layout, "Expander_Map", "", A::Top, 0, 0, E::None, "", F::NoMargins},
    {"Layout_Map", K::Layout, "Expander_Map", "", A::Client, 0, 0, E::None, "", F::NoMargins},
    {"Image_Map", K::Image, "Layout_Map", "", A::Client, 0, 0, E::OnResize, "Image_MapResize",
     F::NoMargins},
    {"Layout_ScaleCurrent", K::Layout, "Layout_Map", "", A::None, 56, 28},
    {"SpeedButton_ScaleCurrentDn", K::SpeedButton, "Layout_ScaleCurrent", "-", A::Left, 24, 0,
     E::OnClick, "SpeedButton_ScaleCurrentDnClick"},
    {"SpeedButton_ScaleCurrentUp", K::SpeedButton, "Layout_ScaleCurrent", "+", A::Left, 24, 0,
     E::OnClick, "SpeedButton_ScaleCurrentUpClick"},
    {"Layout_AppStart", K::Layout, "Layout_MidMap", "", A::Contents, 0, 0, E::None, "", F::Hidden},
    {"Rectangle_AppStart", K::Rectangle, "Layout_AppStart", "", A::Client, 0, 0},
    {"Layout_AppStartBlock", K::Layout, "Rectangle_AppStart", "", A::Center, 320, 252},
    {"Image_AppStart", K::Image, "Layout_AppStartBlock", "", A::Top, 0, 196},
    {"Text_AppStart", K::Text, "Layout_AppStartBlock", "Loading maps ...", A::Top, 0, 24},
    {"ProgressBar_AppStart", K::ProgressBar, "Layout_AppStartBlock", "", A::Top, 0, 16}};

// The rows so far, to which the tables and the families made from other tables are added.
class TRowList {
 public:
  // The order matters twice: a parent must stand before its children, and children with the same
  // alignment are stacked in the order they were added.
  std::vector<TControlRow> Rows;

  // Turns a constant row into an owning one. Items, when given, replace Text and are joined with
  // '|', so from here on a combo box has one form of item list wherever it came from.
  void Add(const TRowSpec& row) {
    const std::string text =
        row.Items.empty() ? std::string(row.Text) : JoinControlItems(row.Items);
    // The views are copied into strings at this point. A caller may therefore build a row from
    // views of its own local strings, as AddStripPanel does with its layout names, and let them go
    // after the call.
    Add(std::string(row.Name), row.Kind, std::string(row.Parent), text, row.Align, row.Width,
        row.Height, row.Event, std::string(row.Handler), row.Flags, std::string(row.Group));
  }
  // Keeps the table's order, so a table that is correct by itself stays correct in the list.
  void Add(std::span<const TRowSpec> rows) {
    for (const TRowSpec& row : rows) Add(row);
  }
  /// A row whose names are made from another table's.
  void Add(std::string name, K kind, std::string parent, std::string text, A align, float width,
           float height, E event = E::None, std::string handler = "", uint8_t flags = 0,
           std::string group = "") {
    // The strings arrive by value and are moved into the row, so a name joined together by the
    // caller isn't copied again. The values must follow the field order of TControlRow.
    Rows.push_back({std::move(name), kind, std::move(parent), std::move(text), align, width, height,
                    event, std::move(handler), flags, std::move(group)});
  }
};

// ---- Families made from other tables -----------------------------------------------------------

void AddZoomButtons(TRowList& r) {
  // The panel "Expander_Zoom" comes from the right column's foot, so that table must be in the
  // list before this runs. The buttons line up from the left in the order of kZoomButtons.
  for (const auto& zoom : kZoomButtons) {
    // One handler serves all the zoom buttons.
    r.Add(std::string(zoom.Name), K::Button, "Expander_Zoom", std::string(zoom.Text), A::Left, 60,
          0, E::OnClick, "Button_ZoomClick");
  }
}

// Width of the side ("P", "S") beside an instrument panel's angle, px.
constexpr float kJumboSideWidth = 24;

// The instrument panels' two columns: the left one of this width, the right one the rest of the
// panel (two of this width would reach past the panel beside the right column's scroll bar).
constexpr float kJumboColumnWidth = 124;
// Accepts both spellings of a side: "Lft" and "L" give the left column, while "Rgt" and "R" give
// the column that fills the rest. For the latter the alignment decides the width, whatever width
// the row asks for.
A JumboColumnAlign(const std::string& side) { return side.starts_with("L") ? A::Left : A::Client; }

// The width of an instrument row's name and unit, left of its value, px.
constexpr float kJumboNameWidth = 58;

// An instrument panel's row: the stem of its labels' names, the name and unit it shows and
// whether its value is an angle with its side ("P", "S"). The BMG row's labels keep the stem
// BLP that the data bundle writes them by.
struct TJumboRow {
  // Goes into the names of the row's layout and labels. With the stem "TWA" and the side "Lft"
  // they are Layout_JumboTWALft, Label_TWANameLft, Label_TWADLft and Label_TWALft. Other code
  // finds the labels by these names, so changing a stem changes more than a caption.
  const char* Stem;
  const char* Name;
  // When true, the row gets a further label at the right for the side letter, and the value
  // becomes narrower by that label's width and margins.
  bool Angle;
};
// The seven rows of 24 take 168 px and the boat combo box above them 28 with its margins, so 196
// of the panel's 264 are used. An eighth row would still fit in these numbers, but check it
// against the panel's title.
constexpr TJumboRow kJumboRows[] = {{"SOW", "SOW kts", false},   {"HDG", "HDG deg", false},
                                    {"TWA", "TWA deg", true},    {"AWA", "AWA deg", true},
                                    {"HEEL", "HEEL deg", false}, {"RUD", "RUD deg", true},
                                    {"BLP", "BMG m", false}};

// Adds both instrument panels, first "Jumbos" with its fixed rows and then "X-Jumbos" with its
// list boxes. Their parent, the right column's scroll box, must already be in the list, and since
// the panels are top-aligned, the moment of this call decides where they stand in the column.
void AddJumbos(TRowList& r) {
  r.Add(Panel("Expander_Jumbos", kRgt, "Jumbos", 264, F::Closed));
  for (const char* side : {"Lft", "Rgt"}) {
    const std::string s = side;
    const std::string layout = "Layout_Jumbos" + s;
    r.Add(layout, K::Layout, "Expander_Jumbos", "", JumboColumnAlign(s), kJumboColumnWidth, 0,
          E::None, "", F::NoMargins);
    // Unlike the zoom or menu rows, each side has a handler of its own, here
    // ComboBox_BoatLftChange and ComboBox_BoatRgtChange. The binder has to know both.
    r.Add("ComboBox_Boat" + s, K::ComboBox, layout, "none", A::Top, 0, 24, E::OnChange,
          "ComboBox_Boat" + s + "Change");
    // Seven rows of values, each after its name and unit; an angle's side ("P", "S") stands
    // right of its angle, on its row, so that the rows fit the panel's height.
    for (const TJumboRow& value : kJumboRows) {
      const std::string label = std::string("Label_") + value.Stem;
      const std::string row = std::string("Layout_Jumbo") + value.Stem + s;
      // The row layout has no margins, so seven of them stack without gaps, and the margins of the
      // labels inside keep the texts apart.
      r.Add(row, K::Layout, layout, "", A::Top, 0, 24, E::None, "", F::NoMargins);
      r.Add(label + "Name" + s, K::Label, row, value.Name, A::Left, kJumboNameWidth, 0);
      if (value.Angle) r.Add(label + "D" + s, K::Label, row, "", A::Right, kJumboSideWidth, 0);
      // Takes what the other labels leave. In the left column of 124 px the name uses 58 + 4,
      // which leaves 58 for a plain value after its own margins. An angle also gives up 24 + 4 to
      // the side label and keeps 30.
      r.Add(label + s, K::Label, row, "", A::Client, 0, 0);
    }
  }
  r.Add(Panel("Expander_XJumbos", kRgt, "X-Jumbos", 300, F::Closed));
  // This panel uses the short sides "L" and "R", so its names differ from those of the panel
  // above, which uses "Lft" and "Rgt".
  for (const char* side : {"L", "R"}) {
    const std::string s = side;
    const std::string layout = "Layout_XJumbos" + s;
    r.Add(layout, K::Layout, "Expander_XJumbos", "", JumboColumnAlign(s), kJumboColumnWidth, 0,
          E::None, "", F::NoMargins);
    r.Add("ComboBox_XBoat" + s, K::ComboBox, layout, "", A::Top, 0, 24, E::OnChange,
          "ComboBox_XBoat" + s + "Change");
    // The rows that the shown track fills set the list's height (the data bundle's layout).
    const std::string list = "ListBox_XJumbos" + s;
    // A height of 0 isn't applied, so the list has its class's height until the rows are filled.
    r.Add(list, K::ListBox, layout, "", A::Top, 0, 0);
    // Makes ten items per side whatever is shown later, with numbers from 0 to 9. For the first
    // item on the left the names are ListBoxItem_XL0, Label_XL0 and Label_XL0Unit. All ten
    // together would need 240 px at 24 each.
    for (int i = 0; i < 10; ++i) {
      const std::string n = std::to_string(i);
      const std::string item = "ListBoxItem_X" + s + n;
      r.Add(item, K::ListBoxItem, list, "", A::None, 0, 24);
      r.Add("Label_X" + s + n, K::Label, item, "", A::Left, 70, 0);
      r.Add("Label_X" + s + n + "Unit", K::Label, item, "", A::Left, 40, 0);
    }
  }
}

// Needs "Layout_TimeMMin" from the middle column's head. The rows carry no alignment, so their
// positions aren't decided by the build.
void AddTimeShiftButtons(TRowList& r) {
  for (const TTimeShiftButton& b : kTimeShiftButtons) {
    // The minus buttons stand left of the time label, the plus buttons right of it.
    // Placed in one or two rows by the window (AlignTimeShiftButtons).
    if (b.Name == "Button_P30") {
      // The label is slipped in directly before this one button, so it stands between the minus
      // and the plus buttons in child order. That relies on "Button_P30" being the first plus
      // button in kTimeShiftButtons. If that entry is renamed, this test must follow, or the label
      // isn't made.
      r.Add("Label_TimeOnLeg", K::Label, "Layout_TimeMMin", "00:00", A::None, 110, 0);
    }
    // All the buttons share one handler, and a height of 0 leaves theirs to the class.
    r.Add(std::string(b.Name), K::Button, "Layout_TimeMMin", std::string(b.Text), A::None, 60, 0,
          E::OnClick, "Button_TimeClick");
  }
}

// The width of a strip's interval button: the four, each with its margins of 2 on either side,
// fill the control column.
constexpr float kStripIntervalWidth = kStripControlWidth / 4 - 4;

// One strip-chart panel: control column, two chart halves and the floating caption label.
void AddStripPanel(TRowList& r, const TStripPanel& p) {
  // Two different texts of the panel build the names: Stem names the controls of the control
  // column, and Chart names the layouts, images and caption label, and serves as the group of the
  // interval buttons. Both are copied to strings because they are joined with other texts below.
  const std::string stem(p.Stem);
  const std::string chart(p.Chart);
  const std::string panel(p.Expander);
  const std::string control = "Layout_" + chart + "Control";
  // Bottom-aligned in the map area, so each open panel takes its height from the chart, which
  // fills what remains.
  r.Add(panel, K::Expander, "Layout_MidMap", std::string(p.Caption), A::Bottom, 0, 171,
        E::OnExpandedChanging, "Expander_ExpandedChanging");
  // Everything on the control column's side hangs below this layout. The two chart halves are its
  // siblings in the panel, to its right.
  r.Add(control, K::Layout, panel, "", A::Left, kStripControlWidth, 0, E::None, "", F::NoMargins);
  // Only the wind and currents panels can choose the place they show. The items are fixed here, so
  // "Mouse right" is the selected one after the build.
  if (stem == "StripWind" || stem == "StripCurrents") {
    r.Add("ComboBox_" + stem + "Position", K::ComboBox, control,
          "Mouse right|Leg start|Leg center|Leg finish", A::Top, 0, 24, E::OnChange,
          "ComboBox_StripPositionChange");
  }
  if (stem == "StripCurrents") {
    // This layout keeps its margins, unlike a Strip, so it takes 30 px of the column. The combo
    // box in it has no items yet and starts without a selection.
    r.Add("Layout_StripCurrentsFetch", K::Layout, control, "", A::Top, 0, 26);
    r.Add("ComboBox_StripCurrentsFetch", K::ComboBox, "Layout_StripCurrentsFetch", "", A::Client, 0,
          0, E::OnChange, "ComboBox_StripFetchChange");
  }
  // Makes the start row and the end row of the time range. For the wind panel's start they are
  // Button_StripWindTimeFromL, Label_StripWindTimeFromValue and Button_StripWindTimeFromR.
  for (const char* row : {"TimeFrom", "TimeTo"}) {
    const std::string layout = "Layout_" + stem + row;
    // Both arrows of a row share this handler, so the direction isn't part of the handler's name.
    const std::string handler = "Button_" + stem + row + "Click";
    // The row holds views of the two local strings. That is fine because Add copies them before it
    // returns; the row itself must not be kept beyond this iteration.
    r.Add(Strip(layout, control, 26));
    r.Add("Button_" + stem + row + "L", K::Button, layout, "<", A::Left, 30, 0, E::OnClick,
          handler);
    r.Add("Label_" + stem + row + "Value", K::Label, layout, "01:00", A::Left, 60, 0);
    r.Add("Button_" + stem + row + "R", K::Button, layout, ">", A::Left, 30, 0, E::OnClick,
          handler);
  }
  const std::string intervals = "Layout_" + stem + "Interval";
  r.Add(Strip(intervals, control, 26));
  // The suffix and text tables must both have at least four entries. A button of width
  // kStripControlWidth / 4 - 4 plus its margins of 4 takes exactly a quarter of the column, so a
  // different number of buttons also needs a different width.
  for (size_t i = 0; i < 4; ++i) {
    // The group is the panel's own chart name, so one interval stays pressed per panel and the
    // panels don't influence each other.
    r.Add("SpeedButton_" + stem + std::string(kStripIntervalSuffixes[i]), K::SpeedButton, intervals,
          std::string(kStripIntervalTexts[i]), A::Left, kStripIntervalWidth, 0, E::OnClick,
          "SpeedButton_" + stem + "Click", F::StaysPressed, chart);
  }
  for (std::string_view half : {p.LeftHalf, p.RightHalf}) {
    const std::string layout = "Layout_" + chart + std::string(half);
    // The width of 300 is the starting size for either half. Both are left-aligned, so the left
    // half must be added first to stand beside the control column.
    r.Add(layout, K::Layout, panel, "", A::Left, 300, 0, E::None, "", F::NoMargins);
    r.Add("Image_" + chart + std::string(half), K::Image, layout, "", A::Client, 0, 0, E::OnPaint,
          "Image_StripPaint");
    // The other panels are done with this half here. Only the X-jumbo panel puts combo boxes over
    // its charts.
    if (stem != "StripXJumbos") continue;
    // Shortens the half's name for the combo boxes, so the two halves give ComboBox_StripXJumboL1,
    // L2, R1 and R2. Any half not called "Lft" counts as the right one.
    const std::string side = half == "Lft" ? "L" : "R";
    for (const char* n : {"1", "2"}) {
      r.Add("ComboBox_StripXJumbo" + side + n, K::ComboBox, layout, "", A::None, 90, 22);
    }
  }
  // A child of the panel and not of a chart half, without alignment, so it takes no room from the
  // charts.
  r.Add("Label_" + chart, K::Label, panel, "", A::None, 240, 20);
}

// The index order is the screen order: entry 2 of kStripPanels stands highest, then 3, then 0, and
// entry 1 is at the bottom. The indexes are fixed, so a fifth entry in that table wouldn't appear
// until it is added here.
void AddStripPanels(TRowList& r) {
  // Bottom-aligned panels stack downwards in child order: the lowest is made last.
  for (size_t i : {2u, 3u, 0u, 1u}) AddStripPanel(r, kStripPanels[i]);
}

// Turns the flat entry table into headings with items below them. Entries with the menus A, A, B
// give five rows: heading A, two items, heading B, one item.
void AddMenus(TRowList& r) {
  std::string_view lastMenu;
  for (const TMenuEntry& entry : kMenuEntries) {
    // Compares with the previous entry alone, so the entries of one menu must stand together in
    // the table. A menu that came back later would get a second heading of the same name, and
    // BuildControlTree would throw.
    if (entry.Menu != lastMenu) {
      // "MainMenu" isn't a row. BuildControlTree knows this name and attaches the heading to the
      // menu object it was given.
      r.Add(std::string(entry.Menu), K::MenuItem, "MainMenu", std::string(entry.MenuText), A::None,
            0, 0);
      lastMenu = entry.Menu;
    }
    // Every item shares one handler. The sizes are 0 and there is no alignment, because a menu
    // item isn't laid out like the other controls.
    r.Add(std::string(entry.Item), K::MenuItem, std::string(entry.Menu),
          std::string(entry.ItemText), A::None, 0, 0, E::OnClick, "MenuItemClick");
  }
}

// The sequence of calls is part of the layout and also satisfies the rule that parents come first.
// Moving a call can change the stacking on the screen or make BuildControlTree throw because of a
// parent that isn't made yet.
std::vector<TControlRow> MakeRows() {
  TRowList r;
  // Right and left columns first, so that the middle column fills what they leave.
  r.Add(kLeftColumn);
  // Comes first on the right because it makes "Layout_Rgt", the parent of the scroll box, and the
  // leg and zoom panels that stay below the scrolling part.
  r.Add(kRightColumnFoot);
  AddZoomButtons(r);
  r.Add(kRightColumnSettings);
  // Stands between the settings and the routing tables because all three add top-aligned panels to
  // the same scroll box, where the jumbos belong in the middle.
  AddJumbos(r);
  r.Add(kRightColumnRouting);
  r.Add(kMiddleColumnHead);
  // Must follow the head table, which makes the layout for these buttons.
  AddTimeShiftButtons(r);
  // Its last row is "Layout_MidMap", which both the strip panels and the map table need as their
  // parent.
  r.Add(kMiddleColumnPlayer);
  AddStripPanels(r);
  // The map table ends with the start-up cover, a sibling of the strip panels and the chart that
  // is added after them.
  r.Add(kMiddleColumnMap);
  AddMenus(r);
  // The explicit move is needed because a member of a local object isn't moved by a plain return.
  // Without it the whole list would be copied.
  return std::move(r.Rows);
}

// ---- Building ----------------------------------------------------------------------------------

template <class T>
TControl* New(TFmxObject& owner) {
  // The owner goes to the constructor, and the caller gets a plain pointer that nothing here
  // deletes. The parent is set separately in BuildControlTree.
  return new T(&owner);
}

// Maps a row's kind to its class. The switch has no default, so a compiler that checks
// enumerations can report a kind without a case.
TControl* NewControl(TControlKind kind, TFmxObject& owner) {
  switch (kind) {
    case K::Layout:
      return New<TLayout>(owner);
    case K::FlowLayout:
      return New<TFlowLayout>(owner);
    case K::VertScrollBox:
      return New<TVertScrollBox>(owner);
    case K::Expander:
      return New<TExpander>(owner);
    case K::Rectangle:
      return New<TRectangle>(owner);
    case K::Image:
      return New<TImage>(owner);
    case K::Label:
      return New<TLabel>(owner);
    case K::Text:
      return New<TText>(owner);
    case K::Edit:
      return New<TEdit>(owner);
    case K::Memo:
      return New<TMemo>(owner);
    case K::Button:
      return New<TButton>(owner);
    case K::SpeedButton:
      return New<TSpeedButton>(owner);
    case K::CheckBox:
      return New<TCheckBox>(owner);
    case K::RadioButton:
      return New<TRadioButton>(owner);
    case K::ComboBox:
      return New<TComboBox>(owner);
    case K::ListBox:
      return New<TListBox>(owner);
    case K::ListBoxItem:
      return New<TListBoxItem>(owner);
    case K::ListView:
      return New<TListView>(owner);
    case K::ProgressBar:
      return New<TProgressBar>(owner);
    case K::DateEdit:
      return New<TDateEdit>(owner);
    case K::TimeEdit:
      return New<TTimeEdit>(owner);
    case K::Grid:
      return New<TTMSFMXGrid>(owner);
    case K::MenuItem:
      return New<TMenuItem>(owner);
  }
  // Reached only by a value that has no case above. BuildControlTree uses the result at once, so a
  // new kind needs its case here before a row may use it.
  return nullptr;
}

// The row's caption, items, group and hint, by what the class has, and whether Return presses it.
void ApplyText(TControl& control, const TControlRow& row) {
  // The flag has an effect only on classes derived from the common button class. The "OK" beside
  // the start time carries it, which is how Return applies a typed time.
  if (auto* button = dynamic_cast<TCustomButton*>(&control); button && (row.Flags & F::Default))
    button->SetDefault(true);
  // For a combo box the text is the item list and not a caption, so this branch ends the function
  // before the general text step.
  if (auto* combo = dynamic_cast<TComboBox*>(&control)) {
    combo->Assign(SplitControlItems(row.Text));
    // Selects the first item, so a filled combo box doesn't start blank. An empty one is left
    // alone, as index 0 wouldn't exist. The row's change handler isn't bound yet, so this
    // selection doesn't call it.
    if (combo->Count() > 0) combo->SetItemIndex(0);
    return;
  }
  // Handled before the general text cast, so the text is set once, whatever the memo's base class
  // is.
  if (auto* memo = dynamic_cast<TMemo*>(&control)) return memo->SetText(row.Text);
  // A class that isn't a text control, such as an image or a layout, passes through here
  // unchanged.
  if (auto* text = dynamic_cast<TTextControl*>(&control)) text->SetText(row.Text);
  if (auto* speed = dynamic_cast<TSpeedButton*>(&control)) {
    // A speed button's group is its GroupName when it stays pressed, else its hint.
    if (row.Flags & F::StaysPressed) {
      // The group matters as much as the pressed state: the four boat buttons share "Boats", so
      // they act as one choice.
      speed->SetStaysPressed(true);
      speed->SetGroupName(row.Group);
    } else {
      speed->SetHint(row.Group);
    }
  }
  // Needed for sources that stand in separate strips, such as the wind fields. The two tide
  // buttons share a strip and still name their group "Tides".
  if (auto* radio = dynamic_cast<TRadioButton*>(&control)) radio->SetGroupName(row.Group);
}

// Applies the size, the alignment and the flags. It runs before the control has a parent, so the
// control is attached with these values already in place.
void ApplyGeometry(TControl& control, const TControlRow& row) {
  // Margins are the rule and F::NoMargins the exception, mostly for containers, whose children
  // would otherwise be set in twice.
  if (!(row.Flags & F::NoMargins) && row.Kind != K::MenuItem) control.SetMargins({2, 2, 2, 2});
  control.SetAlign(row.Align);
  // The test for more than zero is what gives 0 its meaning of "not set". A top-aligned row, for
  // example, gives only a height, and its width follows the parent.
  if (row.Width > 0) control.SetWidth(row.Width);
  if (row.Height > 0) control.SetHeight(row.Height);
  if (row.Flags & F::Hidden) control.SetVisible(false);
  if (row.Flags & F::Disabled) control.SetEnabled(false);
  if (auto* expander = dynamic_cast<TExpander*>(&control)) {
    // Without the flag the expander keeps the state its class starts with. The height was set
    // above, before the panel is closed, and the OnExpandedChanging handler isn't bound yet, so
    // closing here doesn't reach it.
    if (row.Flags & F::Closed) expander->SetIsExpanded(false);
    expander->SetIsTitleBar(row.Flags & F::TitleBar);
  }
}

}  // namespace

// Writes the form that SplitControlItems reads: {"a", "b"} becomes "a|b", and an empty list
// becomes an empty text. For the same list to come back, no item may contain '|' and the first
// item must not be empty, since a bar is added only once the text holds something.
std::string JoinControlItems(std::span<const std::string_view> items) {
  std::string text;
  for (std::string_view item : items) {
    if (!text.empty()) text += '|';
    text += item;
  }
  return text;
}

// Cuts at every bar and trims nothing. "a|b" gives "a" and "b", and "a||b" has an empty item in
// the middle.
std::vector<std::string> SplitControlItems(std::string_view text) {
  std::vector<std::string> items;
  // An empty text means no items. Without this return it would give one empty item, and ApplyText
  // would select it.
  if (text.empty()) return items;
  size_t start = 0;
  // For "a|b" the first bar is at 1, so the text from 0 with length 1 is cut off and the start
  // moves to 2. The next search begins there, finds nothing and ends the loop.
  for (size_t bar = text.find('|'); bar != std::string_view::npos; bar = text.find('|', start)) {
    items.emplace_back(text.substr(start, bar - start));
    start = bar + 1;
  }
  // The part after the last bar, or the whole text when it has none, as with "none". A text that
  // ends in a bar gives an empty last item.
  items.emplace_back(text.substr(start));
  return items;
}

// The list is made on the first call and the same one is returned afterwards, so the reference
// stays valid and callers may keep it. The initialisation of a local static is guarded by the
// language, even when two threads call at once.
const std::vector<TControlRow>& MainWindowRows() {
  static const std::vector<TControlRow> rows = MakeRows();
  return rows;
}

// Makes one pass over the rows and relies on their order. If it throws, the controls made up to
// then remain with the form and the map of names is lost, so a failure here isn't undone.
TNamedControls BuildControlTree(TForm& form, TMainMenu& mainMenu,
                                const std::vector<TControlRow>& rows, const THandlerBinder& bind) {
  TNamedControls named;
  for (const TControlRow& row : rows) {
    TFmxObject* parent = &form;
    // Tested before the lookup, so "MainMenu" is a reserved name: a row called that could never be
    // used as a parent.
    if (row.Parent == "MainMenu") parent = &mainMenu;
    else if (!row.Parent.empty()) {
      const auto found = named.find(row.Parent);
      // Catches a misspelled parent as well as one that is placed later in the list. The message
      // names both controls, so the row can be found.
      if (found == named.end()) {
        throw EArgumentException("Control " + row.Name + " names the parent " + row.Parent +
                                 ", which is not made before it");
      }
      parent = found->second;
    }
    // Checked before the control is created, so a repeated name doesn't leave a control behind
    // that no one can look up.
    if (named.contains(row.Name)) {
      throw EArgumentException("Control " + row.Name + " is named twice");
    }
    // The form is the owner of every control, however deep it sits or even if it belongs to the
    // menu. The place in the tree comes from SetParent alone.
    TControl* control = NewControl(row.Kind, form);
    control->SetName(row.Name);
    ApplyText(*control, row);
    ApplyGeometry(*control, row);
    // Children are attached in row order, which is what makes the order of the tables visible on
    // the screen.
    control->SetParent(parent);
    // Makes the control available as a parent for the rows that follow. The map holds plain
    // pointers.
    named.emplace(row.Name, control);
    // Bound last, so that setting the text, the selection or the expanded state above can't call a
    // handler while the tree is still incomplete. The binder gets the whole row because it needs
    // the event as well as the handler's name.
    if (!row.Handler.empty()) bind(*control, row);
  }
  return named;
}
