#pragma once
// The main window's fixed tables: the time-shift buttons, the strip-chart panels, the expander
// heights, the panel presets of the left column, the menus and the dialog buttons. The control
// tree, the handlers and the tests all read these, so a button, panel or menu entry is written
// down once.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/CTConstants.h"
#include "data/CTInterfaceAnalytics.h"
#include "shell/CTDialogKind.h"

/// A time-shift button: its text and the shift of the shown local time it makes.
struct TTimeShiftButton {
  std::string_view Name;
  std::string_view Text;
  int32_t Minutes;  ///< 0 for the seconds buttons
  int32_t Seconds;  ///< 0 for the minutes buttons
};

/// The 20 buttons in registration order (the order of the time-shift registry).
inline constexpr TTimeShiftButton kTimeShiftButtons[] = {
    {"Button_M30", "-30 min", -30, 0},  {"Button_M15", "-15 min", -15, 0},
    {"Button_M10", "-10 min", -10, 0},  {"Button_M5", "-5 min", -5, 0},
    {"Button_M1", "-1 min", -1, 0},     {"Button_MS30", "-30 sec", 0, -30},
    {"Button_MS15", "-15 sec", 0, -15}, {"Button_MS10", "-10 sec", 0, -10},
    {"Button_MS5", "-5 sec", 0, -5},    {"Button_MS1", "-1 sec", 0, -1},
    {"Button_P30", "+30 min", 30, 0},   {"Button_P15", "+15 min", 15, 0},
    {"Button_P10", "+10 min", 10, 0},   {"Button_P5", "+5 min", 5, 0},
    {"Button_P1", "+1 min", 1, 0},      {"Button_PS30", "+30 sec", 0, 30},
    {"Button_PS15", "+15 sec", 0, 15},  {"Button_PS10", "+10 sec", 0, 10},
    {"Button_PS5", "+5 sec", 0, 5},     {"Button_PS1", "+1 sec", 0, 1}};

/// The time-shift button of that name; nullopt for another control.
std::optional<TTimeShiftButton> FindTimeShiftButton(std::string_view name);

/// The interval, active flag and time window of one strip chart in the analytics state.
struct TStripState {
  bool TInterfaceAnalytics::*Active;
  int32_t TInterfaceAnalytics::*Interval;
  uint32_t TInterfaceAnalytics::*From;
  uint32_t TInterfaceAnalytics::*To;
};

/// One strip-chart panel. Stem names its buttons and value labels ("Button_" Stem "TimeFromL",
/// "SpeedButton_" Stem "60"), Chart its layouts, images and caption label ("Layout_" Chart
/// "Control", "Label_" Chart).
struct TStripPanel {
  std::string_view Expander;
  std::string_view Caption;
  std::string_view Stem;
  std::string_view Chart;
  std::string_view LeftHalf;  ///< the suffix of the left layout and image
  std::string_view RightHalf;  ///< the suffix of the right layout and image
  TStripState State;
};

/// Wind, currents, boat values, X-jumbos: the order of the layout routine.
inline constexpr TStripPanel kStripPanels[] = {
    {"Expander_StripChartWind",
     "Boat 1 - Strip chart wind - Leg 1",
     "StripWind",
     "StripWind",
     "Speed",
     "Dir",
     {&TInterfaceAnalytics::StripWindActive, &TInterfaceAnalytics::StripWindTime,
      &TInterfaceAnalytics::StripWindFrom, &TInterfaceAnalytics::StripWindTo}},
    {"Expander_StripChartCurrents",
     "Boat 1 - Strip chart currents - Leg 1",
     "StripCurrents",
     "StripCurrents",
     "Speed",
     "Dir",
     {&TInterfaceAnalytics::StripCurrentsActive, &TInterfaceAnalytics::StripCurrentsTime,
      &TInterfaceAnalytics::StripCurrentsFrom, &TInterfaceAnalytics::StripCurrentsTo}},
    {"Expander_StripChartJumbos",
     "Strip chart jumbos",
     "StripBoats",
     "StripJumbos",
     "Lft",
     "Rgt",
     {&TInterfaceAnalytics::StripJumbosActive, &TInterfaceAnalytics::StripJumbosTime,
      &TInterfaceAnalytics::StripJumbosFrom, &TInterfaceAnalytics::StripJumbosTo}},
    {"Expander_StripChartXJumbos",
     "Strip chart x-jumbos",
     "StripXJumbos",
     "StripXJumbos",
     "Lft",
     "Rgt",
     {&TInterfaceAnalytics::StripXJumbosActive, &TInterfaceAnalytics::StripXJumbosTime,
      &TInterfaceAnalytics::StripXJumbosFrom, &TInterfaceAnalytics::StripXJumbosTo}}};

/// Width of a strip panel's control column.
inline constexpr float kStripControlWidth = 208;
/// The texts of a panel's four interval buttons, left to right (interval index 0..3).
inline constexpr std::string_view kStripIntervalTexts[] = {"60 min", "15 min", "5 min", "1 min"};
/// The interval-button suffixes, left to right.
inline constexpr std::string_view kStripIntervalSuffixes[] = {"60", "15", "5", "1"};

/// Where an expander's height on opening comes from: a fixed height, or a height of the
/// feature-switch state.
enum class THeightSource { Fixed, Boat, Wind, Currents, Realtime, StripCharts, XJumbos };

struct TExpanderHeight {
  std::string_view Expander;
  THeightSource Source;
  float Height;  ///< for Fixed
};

/// The heights `Expander_ExpandedChanging` sets, by sender. `Expander_XJumbos` lays its rows
/// out instead.
inline constexpr TExpanderHeight kExpanderHeights[] = {
    {"Expander_Start", THeightSource::Fixed, 132},
    {"Expander_Boat", THeightSource::Boat, 0},
    {"Expander_Course", THeightSource::Fixed, 196},
    {"Expander_Wind", THeightSource::Wind, 0},
    {"Expander_Current", THeightSource::Currents, 0},
    {"Expander_StripCharts", THeightSource::Fixed, 164},
    {"Expander_Tides", THeightSource::Fixed, 298},
    {"Expander_Realtime", THeightSource::Realtime, 0},
    {"Expander_MapSettings", THeightSource::Fixed, 100},
    {"Expander_MapSettingsBoat", THeightSource::Fixed, 150},
    {"Expander_RoutingMethod", THeightSource::Fixed, 228},
    {"Expander_Jumbos", THeightSource::Fixed, 264},
    {"Expander_StripChartWind", THeightSource::StripCharts, 0},
    {"Expander_StripChartCurrents", THeightSource::StripCharts, 0},
    {"Expander_StripChartJumbos", THeightSource::StripCharts, 0},
    {"Expander_StripChartXJumbos", THeightSource::StripCharts, 0},
    {"Expander_RoutingResults", THeightSource::Fixed, 809},
    {"Expander_LeaderBoard", THeightSource::Fixed, 282},
    {"Expander_XJumbos", THeightSource::XJumbos, 0}};

/// A left-column panel and whether each preset opens it.
struct TPanelPreset {
  std::string_view Expander;
  bool OpenAll;
  bool CloseAll;
  bool Default;
};

/// In the order the presets change the panels.
inline constexpr TPanelPreset kPanelPresets[] = {
    {"Expander_Start", true, false, true},   {"Expander_Course", true, false, false},
    {"Expander_Boat", true, false, false},   {"Expander_Wind", true, false, true},
    {"Expander_Current", true, false, true}, {"Expander_StripCharts", true, false, false},
    {"Expander_Tides", true, false, false},  {"Expander_Realtime", true, false, false}};

/// What a menu entry does.
enum class TMenuAction {
  ShowDialog,  ///< show Dialog modally
  SensorCurrent,  ///< the measurement state's SensorCurrent := Value, then show Dialog
  SensorWind,  ///< SensorWind := Value, then show Dialog
  Provider,  ///< the track import (Dialog) takes Provider, then shows
  Quit,  ///< quit the program
  Explain  ///< opens nothing: shows Note, why, in a message box
};

struct TMenuEntry {
  std::string_view Menu;
  std::string_view MenuText;
  std::string_view Item;
  std::string_view ItemText;
  TMenuAction Action;
  std::optional<TDialogKind> Dialog;  ///< nullopt when it opens none
  int32_t Value = 0;
  std::string_view Provider = "";
  std::string_view Note = "";  ///< what an Explain entry says
};

/// The menu bar, menus in order and items in order within each.
inline constexpr TMenuEntry kMenuEntries[] = {
    {"MenuItem_Settings", "System", "MenuItem_SettingsData", "Settings", TMenuAction::ShowDialog,
     TDialogKind::Settings},
    {"MenuItem_Settings", "System", "MenuItem_Light", "Gybeline light", TMenuAction::ShowDialog,
     TDialogKind::Light},
    {"MenuItem_Settings", "System", "MenuItem_Log", "Logging", TMenuAction::ShowDialog,
     TDialogKind::Log},
    {"MenuItem_Settings", "System", "MenuItem_Quit", "Quit Program", TMenuAction::Quit,
     std::nullopt},
    {"MenuItem_DateTime", "Time", "MenuItem_StartTime", "Start Time", TMenuAction::ShowDialog,
     TDialogKind::DateTime},
    {"MenuItem_Locations", "Locations", "MenuItem_OpenWaters", "Open Waters",
     TMenuAction::ShowDialog, TDialogKind::OpenWaters},
    {"MenuItem_Locations", "Locations", "MenuItem_Maps", "Maps", TMenuAction::ShowDialog,
     TDialogKind::Maps},
    {"MenuItem_Current", "Currents", "MenuItem_CurrentDataManagement", "Data Management Currents",
     TMenuAction::ShowDialog, TDialogKind::ManageCurrent},
    {"MenuItem_Current", "Currents", "MenuItem_CurrentImport", "Import Currents - Flat File",
     TMenuAction::ShowDialog, TDialogKind::ImportCurrent},
    {"MenuItem_Current", "Currents", "MenuItem_CurrentImportCsv", "Import Currents - csv Header",
     TMenuAction::ShowDialog, TDialogKind::ImportCurrentCsv},
    {"MenuItem_Current", "Currents", "MenuItem_CurrentExport", "Export Currents",
     TMenuAction::ShowDialog, TDialogKind::ExportCurrent},
    {"MenuItem_Current", "Currents", "MenuItem_Rivulet", "Floating Buoy Rivulet",
     TMenuAction::SensorCurrent, TDialogKind::CurrentMeasurement, 1},
    {"MenuItem_Current", "Currents", "MenuItem_Drogue", "Floating Buoy Drogue",
     TMenuAction::SensorCurrent, TDialogKind::CurrentMeasurement, 2},
    {"MenuItem_Wind", "Wind", "MenuItem_WindDataManagement", "Data Management Wind",
     TMenuAction::ShowDialog, TDialogKind::ManageWind},
    {"MenuItem_Wind", "Wind", "MenuItem_WindPatternsTime", "Wind Patterns Temporal",
     TMenuAction::ShowDialog, TDialogKind::WindPatternTime},
    {"MenuItem_Wind", "Wind", "MenuItem_WindPatternsArea", "Wind Patterns Regional",
     TMenuAction::Explain, std::nullopt, 0, "",
     "There are no regional wind patterns: the wind patterns are chosen in \"Wind Patterns "
     "Temporal\" and applied in the boat's wind pattern dialog"},
    {"MenuItem_Wind", "Wind", "MenuItem_WindExpedition", "Import Wind - csv Expedition",
     TMenuAction::ShowDialog, TDialogKind::ImportWindExpedition},
    {"MenuItem_Wind", "Wind", "MenuItem_WindCsv", "Import Wind - csv Header",
     TMenuAction::ShowDialog, TDialogKind::ImportWindcsv},
    {"MenuItem_Wind", "Wind", "MenuItem_WindNMEA", "Import Wind - NMEA 0183",
     TMenuAction::ShowDialog, TDialogKind::ImportWindNMEA},
    {"MenuItem_Wind", "Wind", "MenuItem_WindExport", "Export Wind", TMenuAction::ShowDialog,
     TDialogKind::ExportWind},
    {"MenuItem_Wind", "Wind", "MenuItem_WindExpeditionHot", "Hot File Expedition",
     TMenuAction::SensorWind, TDialogKind::WindMeasurement, 1},
    {"MenuItem_Wind", "Wind", "MenuItem_WindNMEAHot", "Hot File NMEA 0183", TMenuAction::SensorWind,
     TDialogKind::WindMeasurement, 2},
    {"MenuItem_Tracks", "Tracks", "MenuItem_TrackDataManagement", "Data Management Tracks",
     TMenuAction::ShowDialog, TDialogKind::ManageTracks},
    {"MenuItem_Tracks", "Tracks", "MenuItem_ImportTracksCsv", "Import Tracks - csv Header",
     TMenuAction::ShowDialog, TDialogKind::ImportTracksCsv},
    {"MenuItem_Tracks", "Tracks", "MenuItem_ImportTracksGpx", "Import Tracks - gpx",
     TMenuAction::Provider, TDialogKind::ImportTracksGPX, 0, "gpx"},
    {"MenuItem_Tracks", "Tracks", "MenuItem_ImportTracksVcc", "Import Tracks - vcc Velocitek",
     TMenuAction::Provider, TDialogKind::ImportTracksGPX, 0, "vcc"},
    {"MenuItem_Tracks", "Tracks", "MenuItem_ImportTracksGarmin", "Import Tracks - Garmin",
     TMenuAction::Explain, std::nullopt, 0, "",
     "Watch tracks (JSON files) are not imported: export the track from the watch's software "
     "as a GPX file and use \"Import Tracks - gpx\""},
    {"MenuItem_Boats", "Boat Data", "MenuItem_BoatDataViewer", "Boat Data Viewer",
     TMenuAction::ShowDialog, TDialogKind::BoatDataViewer},
    {"MenuItem_Boats", "Boat Data", "MenuItem_ImportBoatDataCsv", "Import Boat Data - csv Header",
     TMenuAction::ShowDialog, TDialogKind::ImportBoatDataCsv},
    {"MenuItem_Boats", "Boat Data", "MenuItem_ImportBoatDataXCsv",
     "Import Boat Data - csv X-Header", TMenuAction::ShowDialog, TDialogKind::ImportBoatDataXCsv},
    {"MenuItem_Routing", "Results", "MenuItem_ResultsRouting", "Routing", TMenuAction::ShowDialog,
     TDialogKind::Results},
    {"MenuItem_Printing", "Printing", "MenuItem_PrintManager", "Print Manager",
     TMenuAction::ShowDialog, TDialogKind::PrintManager}};
// The provider entries set the provider of the track import before they show it.
static_assert(std::ranges::all_of(kMenuEntries, [](const TMenuEntry& entry) {
  return entry.Action != TMenuAction::Provider || entry.Dialog == TDialogKind::ImportTracksGPX;
}));

/// The menu entry of that item; nullptr for another name.
const TMenuEntry* FindMenuEntry(std::string_view item);

/// A button of the left column that opens a dialog.
struct TDialogButton {
  std::string_view Name;
  TDialogKind Dialog;
};
// The polar editors' buttons first give the dialog the tack side or the window's size through
// the dialog's own setter; the course button opens the dialog of the course type (below).
inline constexpr TDialogButton kDialogButtons[] = {
    {"SpeedButton_Polars", TDialogKind::EditPolars},
    {"SpeedButton_HiRP", TDialogKind::EditPolarsHiR},
    {"SpeedButton_HiRS", TDialogKind::EditPolarsHiR},
    {"SpeedButton_MasterPolars", TDialogKind::MasterPolars},
    {"SpeedButton_CourseAreas", TDialogKind::CourseAreas},
    {"SpeedButton_Boundaries", TDialogKind::Boundaries},
    {"SpeedButton_TideTables", TDialogKind::TideTables},
    {"SpeedButton_TrueWind", TDialogKind::TrueWind},
    {"SpeedButton_GRIBWind", TDialogKind::GRIBWind},
    {"SpeedButton_SimulatorWind", TDialogKind::SimulatorWind},
    {"SpeedButton_PatternWind", TDialogKind::WindPattern},
    {"SpeedButton_ModelCurrent", TDialogKind::CurrentModel},
    {"SpeedButton_GRIBCurrent", TDialogKind::CurrentGRIB},
    {"SpeedButton_SimulatorCurrent", TDialogKind::SimulatorCurrent},
    {"SpeedButton_TrackCurrent", TDialogKind::CurrentTracks},
    {"SpeedButton_SynthCurrent", TDialogKind::CurrentSynthetic}};

/// The course dialogs by course type 0..6, opened by "SpeedButton_Courses".
inline constexpr TDialogKind kCourseDialogs[] = {
    TDialogKind::Waypoints,     TDialogKind::SpecialBeat, TDialogKind::SpecialRun,
    TDialogKind::SimpleBeatRun, TDialogKind::UpDown,      TDialogKind::Triangle,
    TDialogKind::Trapezoid};

/// The zoom buttons and the zoom event each passes to the chart package.
struct TZoomButton {
  std::string_view Name;
  std::string_view Text;
  int32_t ZoomEvent;
};
inline constexpr TZoomButton kZoomButtons[] = {{"Button_ZoomOut", "Out", 2},
                                               {"Button_ZoomHome", "Home", 0},
                                               {"Button_ZoomCourse", "Course", 4},
                                               {"Button_ZoomIn", "In", 1}};

/// The routing-setting combo boxes that `FormShow` fills, with their items and default item.
struct TComboFill {
  std::string_view Name;
  std::span<const std::string_view> Items;
  int32_t ItemIndex;
};
// The fetch radii are those the current strip chart has numbers for.
inline constexpr TComboFill kRoutingComboFills[] = {
    {"ComboBox_MethodSmallBoats", TimeStepNames, 5},
    {"ComboBox_MethodAccuracy", AccuracyNames, 0},
    {"ComboBox_MethodWindShift", WindShiftNames, 0},
    {"ComboBox_StripCurrentsFetch", StripFetchNames, 1}};

/// The strip-chart time window a "Time from" arrow gives: from + step x interval, taken only
/// when it is above 0 and below to; nullopt when refused. In unsigned 32-bit arithmetic, so a
/// step below zero wraps to a value that is refused.
std::optional<uint32_t> StripTimeFrom(int32_t intervalIndex, int32_t step, uint32_t from,
                                      uint32_t to);
/// The last second of the day, the latest a strip window may end at: a window's samples are
/// times of the shown day, and the last hour of the day is shown to its end.
inline constexpr uint32_t StripDayEndS = 86399;
/// The same for a "Time to" arrow: taken above from and up to the day's last second, to which
/// a step past it is cut (from there on, a step forward is refused: nothing lies past the day).
std::optional<uint32_t> StripTimeTo(int32_t intervalIndex, int32_t step, uint32_t to,
                                    uint32_t from);
