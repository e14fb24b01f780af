#pragma once
// Fixed positions of the main window's controls in the control registries of the state hub.
// Worker code addresses a control as (registry, position); the positions are fixed by the order
// in which the main window registers its controls at start-up and never change during a run.
// Each registry's order table lists the controls as they are registered, so the set-up code can
// register from it and a test can check that every named position matches that order.
#include <cstdint>
#include <string_view>

/// One control of a registration order: the control's name and its fixed registry position.
struct TRegistryEntry {
  std::string_view Name;
  int32_t Index;
};

/// Positions in `UIMobile`, in registration order.
namespace UIMobileIndex {
inline constexpr int32_t Text_AppStart = 0;
inline constexpr int32_t Layout_AppStart = 1;
}  // namespace UIMobileIndex

/// `UIMobile` in registration order: entry i is the control registered i-th.
inline constexpr TRegistryEntry kUIMobileOrder[] = {
    {"Text_AppStart", UIMobileIndex::Text_AppStart},
    {"Layout_AppStart", UIMobileIndex::Layout_AppStart},
};

/// Positions in `UIExpander`, in registration order.
namespace UIExpanderIndex {
inline constexpr int32_t Expander_BoatSelection = 0;
inline constexpr int32_t Expander_Start = 1;
inline constexpr int32_t Expander_Course = 2;
inline constexpr int32_t Expander_Boat = 3;
inline constexpr int32_t Expander_Wind = 4;
inline constexpr int32_t Expander_Current = 5;
inline constexpr int32_t Expander_StripCharts = 6;
inline constexpr int32_t Expander_Tides = 7;
inline constexpr int32_t Expander_Realtime = 8;
inline constexpr int32_t Expander_Map = 9;
inline constexpr int32_t Expander_StripChartXJumbos = 10;
inline constexpr int32_t Expander_StripChartJumbos = 11;
inline constexpr int32_t Expander_StripChartWind = 12;
inline constexpr int32_t Expander_StripChartCurrents = 13;
inline constexpr int32_t Expander_TimeShift = 14;
inline constexpr int32_t Expander_MapSettingsBoat = 15;
inline constexpr int32_t Expander_MapSettings = 16;
inline constexpr int32_t Expander_RoutingMethod = 17;
inline constexpr int32_t Expander_RunRouting = 18;
inline constexpr int32_t Expander_RoutingResults = 19;
inline constexpr int32_t Expander_Legs = 20;
inline constexpr int32_t Expander_Zoom = 21;
inline constexpr int32_t Expander_LeaderBoard = 22;
inline constexpr int32_t Expander_Jumbos = 23;
inline constexpr int32_t Expander_XJumbos = 24;
}  // namespace UIExpanderIndex

/// `UIExpander` in registration order: entry i is the control registered i-th.
inline constexpr TRegistryEntry kUIExpanderOrder[] = {
    {"Expander_BoatSelection", UIExpanderIndex::Expander_BoatSelection},
    {"Expander_Start", UIExpanderIndex::Expander_Start},
    {"Expander_Course", UIExpanderIndex::Expander_Course},
    {"Expander_Boat", UIExpanderIndex::Expander_Boat},
    {"Expander_Wind", UIExpanderIndex::Expander_Wind},
    {"Expander_Current", UIExpanderIndex::Expander_Current},
    {"Expander_StripCharts", UIExpanderIndex::Expander_StripCharts},
    {"Expander_Tides", UIExpanderIndex::Expander_Tides},
    {"Expander_Realtime", UIExpanderIndex::Expander_Realtime},
    {"Expander_Map", UIExpanderIndex::Expander_Map},
    {"Expander_StripChartXJumbos", UIExpanderIndex::Expander_StripChartXJumbos},
    {"Expander_StripChartJumbos", UIExpanderIndex::Expander_StripChartJumbos},
    {"Expander_StripChartWind", UIExpanderIndex::Expander_StripChartWind},
    {"Expander_StripChartCurrents", UIExpanderIndex::Expander_StripChartCurrents},
    {"Expander_TimeShift", UIExpanderIndex::Expander_TimeShift},
    {"Expander_MapSettingsBoat", UIExpanderIndex::Expander_MapSettingsBoat},
    {"Expander_MapSettings", UIExpanderIndex::Expander_MapSettings},
    {"Expander_RoutingMethod", UIExpanderIndex::Expander_RoutingMethod},
    {"Expander_RunRouting", UIExpanderIndex::Expander_RunRouting},
    {"Expander_RoutingResults", UIExpanderIndex::Expander_RoutingResults},
    {"Expander_Legs", UIExpanderIndex::Expander_Legs},
    {"Expander_Zoom", UIExpanderIndex::Expander_Zoom},
    {"Expander_LeaderBoard", UIExpanderIndex::Expander_LeaderBoard},
    {"Expander_Jumbos", UIExpanderIndex::Expander_Jumbos},
    {"Expander_XJumbos", UIExpanderIndex::Expander_XJumbos},
};

/// Positions in `UILayout`, in registration order.
namespace UILayoutIndex {
inline constexpr int32_t Layout_RoutingBoat2 = 0;
inline constexpr int32_t Layout_RoutingBoat3 = 1;
inline constexpr int32_t Layout_RoutingBoat4 = 2;
inline constexpr int32_t Layout_RoutingColor = 3;
inline constexpr int32_t Layout_MasterPolars = 4;
inline constexpr int32_t Layout_Currents = 5;
inline constexpr int32_t Layout_Wind = 6;
inline constexpr int32_t Layout_SimulatorWind = 7;
inline constexpr int32_t Layout_SimulatorCurrents = 8;
inline constexpr int32_t Layout_GRIBWind = 9;
inline constexpr int32_t Layout_WindPatterns = 10;
inline constexpr int32_t Layout_GRIBCurrents = 11;
inline constexpr int32_t Layout_ModelCurrents = 12;
inline constexpr int32_t Layout_SynthCurrents = 13;
}  // namespace UILayoutIndex

/// `UILayout` in registration order: entry i is the control registered i-th.
inline constexpr TRegistryEntry kUILayoutOrder[] = {
    {"Layout_RoutingBoat2", UILayoutIndex::Layout_RoutingBoat2},
    {"Layout_RoutingBoat3", UILayoutIndex::Layout_RoutingBoat3},
    {"Layout_RoutingBoat4", UILayoutIndex::Layout_RoutingBoat4},
    {"Layout_RoutingColor", UILayoutIndex::Layout_RoutingColor},
    {"Layout_MasterPolars", UILayoutIndex::Layout_MasterPolars},
    {"Layout_Currents", UILayoutIndex::Layout_Currents},
    {"Layout_Wind", UILayoutIndex::Layout_Wind},
    {"Layout_SimulatorWind", UILayoutIndex::Layout_SimulatorWind},
    {"Layout_SimulatorCurrents", UILayoutIndex::Layout_SimulatorCurrents},
    {"Layout_GRIBWind", UILayoutIndex::Layout_GRIBWind},
    {"Layout_WindPatterns", UILayoutIndex::Layout_WindPatterns},
    {"Layout_GRIBCurrents", UILayoutIndex::Layout_GRIBCurrents},
    {"Layout_ModelCurrents", UILayoutIndex::Layout_ModelCurrents},
    {"Layout_SynthCurrents", UILayoutIndex::Layout_SynthCurrents},
};

/// Positions in `UIControls`, in registration order.
namespace UIControlsIndex {
inline constexpr int32_t Image_Map = 0;
inline constexpr int32_t Image_Routing = 1;
inline constexpr int32_t Label_Map = 2;
inline constexpr int32_t Label_Wind = 3;
inline constexpr int32_t Label_Currents = 4;
inline constexpr int32_t Label_Magnetic = 5;
inline constexpr int32_t Label_TimeOnLeg = 6;
inline constexpr int32_t MenuItem_WindExpeditionHot = 7;
inline constexpr int32_t MenuItem_WindNMEAHot = 8;
inline constexpr int32_t MenuItem_Settings = 9;
inline constexpr int32_t MenuItem_DateTime = 10;
inline constexpr int32_t MenuItem_Locations = 11;
inline constexpr int32_t MenuItem_Routing = 12;
inline constexpr int32_t MenuItem_Current = 13;
inline constexpr int32_t MenuItem_Wind = 14;
inline constexpr int32_t MenuItem_Tracks = 15;
inline constexpr int32_t MenuItem_Boats = 16;
inline constexpr int32_t MenuItem_Printing = 17;
inline constexpr int32_t SpeedButton_Boat1 = 18;
inline constexpr int32_t SpeedButton_Boat2 = 19;
inline constexpr int32_t SpeedButton_Boat3 = 20;
inline constexpr int32_t SpeedButton_Boat4 = 21;
inline constexpr int32_t DateEdit_DateLocal = 22;
inline constexpr int32_t TimeEdit_TimeLocal = 23;
inline constexpr int32_t ComboBox_Course = 24;
inline constexpr int32_t Edit_SettingsMarks = 25;
inline constexpr int32_t ComboBox_CourseAreas = 26;
inline constexpr int32_t ComboBox_Boundaries = 27;
inline constexpr int32_t ComboBox_PolarsORC = 28;
inline constexpr int32_t ComboBox_PolarsHIRP = 29;
inline constexpr int32_t ComboBox_PolarsHIRS = 30;
inline constexpr int32_t SpeedButton_Polars = 31;
inline constexpr int32_t RadioButton_NoneWind = 32;
inline constexpr int32_t RadioButton_TrueWind = 33;
inline constexpr int32_t RadioButton_GRIBWind = 34;
inline constexpr int32_t RadioButton_SimulatorWind = 35;
inline constexpr int32_t RadioButton_PatternWind = 36;
inline constexpr int32_t Memo_WindPattern = 37;
inline constexpr int32_t Image_GRIBWind = 38;
inline constexpr int32_t Image_PatternWind = 39;
inline constexpr int32_t RadioButton_NoneCurrent = 40;
inline constexpr int32_t RadioButton_ModelCurrent = 41;
inline constexpr int32_t RadioButton_GRIBCurrent = 42;
inline constexpr int32_t RadioButton_SimulatorCurrent = 43;
inline constexpr int32_t RadioButton_TrackCurrent = 44;
inline constexpr int32_t RadioButton_SynthCurrent = 45;
inline constexpr int32_t Image_ModelCurrent = 46;
inline constexpr int32_t Image_GRIBCurrent = 47;
inline constexpr int32_t Image_SynthCurrent = 48;
inline constexpr int32_t Label_ModelCalibration = 49;
inline constexpr int32_t Label_GRIBCalibration = 50;
inline constexpr int32_t Label_SynthCalibration = 51;
inline constexpr int32_t CheckBox_StripWind = 52;
inline constexpr int32_t CheckBox_StripCurrents = 53;
inline constexpr int32_t CheckBox_StripJumbos = 54;
inline constexpr int32_t CheckBox_StripXJumbos = 55;
inline constexpr int32_t Edit_TideTable = 56;
inline constexpr int32_t RadioButton_TidesLocalTime = 57;
inline constexpr int32_t RadioButton_TidesGMT = 58;
inline constexpr int32_t ListView_Tides = 59;
inline constexpr int32_t Image_CurrentSync = 60;
inline constexpr int32_t Image_WindSync = 61;
inline constexpr int32_t Edit_CurrentSensor = 62;
inline constexpr int32_t Edit_WindSensor = 63;
inline constexpr int32_t CheckBox_DrawLaylines = 64;
inline constexpr int32_t CheckBox_DrawSmallBoats = 65;
inline constexpr int32_t CheckBox_DrawFinaltack = 66;
inline constexpr int32_t CheckBox_DrawAllLegs = 67;
inline constexpr int32_t CheckBox_DrawRouting = 68;
inline constexpr int32_t ComboBox_MethodBeat = 69;
inline constexpr int32_t ComboBox_MethodRun = 70;
inline constexpr int32_t ComboBox_MethodReach = 71;
inline constexpr int32_t ComboBox_MethodSmallBoats = 72;
inline constexpr int32_t ComboBox_MethodAccuracy = 73;
inline constexpr int32_t ComboBox_MethodWindShift = 74;
inline constexpr int32_t CheckBox_RoutingBoat1 = 75;
inline constexpr int32_t CheckBox_RoutingBoat2 = 76;
inline constexpr int32_t CheckBox_RoutingBoat3 = 77;
inline constexpr int32_t CheckBox_RoutingBoat4 = 78;
inline constexpr int32_t ProgressBar_RoutingBoat1 = 79;
inline constexpr int32_t ProgressBar_RoutingBoat2 = 80;
inline constexpr int32_t ProgressBar_RoutingBoat3 = 81;
inline constexpr int32_t ProgressBar_RoutingBoat4 = 82;
inline constexpr int32_t Edit_Routing = 83;
inline constexpr int32_t Button_RoutingLeg = 84;
inline constexpr int32_t Button_RoutingAll = 85;
inline constexpr int32_t Button_RoutingClr = 86;
inline constexpr int32_t Rectangle_RoutingColor = 87;
inline constexpr int32_t ListView_Routing = 88;
inline constexpr int32_t Label_Leg = 89;
inline constexpr int32_t Label_StripJumbos = 90;
inline constexpr int32_t SpeedButton_StripBoats60 = 91;
inline constexpr int32_t SpeedButton_StripBoats15 = 92;
inline constexpr int32_t SpeedButton_StripBoats5 = 93;
inline constexpr int32_t SpeedButton_StripBoats1 = 94;
inline constexpr int32_t Button_StripBoatsTimeFromL = 95;
inline constexpr int32_t Label_StripBoatsTimeFromValue = 96;
inline constexpr int32_t Button_StripBoatsTimeFromR = 97;
inline constexpr int32_t Button_StripBoatsTimeToL = 98;
inline constexpr int32_t Label_StripBoatsTimeToValue = 99;
inline constexpr int32_t Button_StripBoatsTimeToR = 100;
inline constexpr int32_t Label_StripWind = 101;
inline constexpr int32_t ComboBox_StripWindPosition = 102;
inline constexpr int32_t SpeedButton_StripWind60 = 103;
inline constexpr int32_t SpeedButton_StripWind15 = 104;
inline constexpr int32_t SpeedButton_StripWind5 = 105;
inline constexpr int32_t SpeedButton_StripWind1 = 106;
inline constexpr int32_t Button_StripWindTimeFromL = 107;
inline constexpr int32_t Label_StripWindTimeFromValue = 108;
inline constexpr int32_t Button_StripWindTimeFromR = 109;
inline constexpr int32_t Button_StripWindTimeToL = 110;
inline constexpr int32_t Label_StripWindTimeToValue = 111;
inline constexpr int32_t Button_StripWindTimeToR = 112;
inline constexpr int32_t Label_StripCurrents = 113;
inline constexpr int32_t ComboBox_StripCurrentsPosition = 114;
inline constexpr int32_t SpeedButton_StripCurrents60 = 115;
inline constexpr int32_t SpeedButton_StripCurrents15 = 116;
inline constexpr int32_t SpeedButton_StripCurrents5 = 117;
inline constexpr int32_t SpeedButton_StripCurrents1 = 118;
inline constexpr int32_t Button_StripCurrentsTimeFromL = 119;
inline constexpr int32_t Label_StripCurrentsTimeFromValue = 120;
inline constexpr int32_t Button_StripCurrentsTimeFromR = 121;
inline constexpr int32_t Button_StripCurrentsTimeToL = 122;
inline constexpr int32_t Label_StripCurrentsTimeToValue = 123;
inline constexpr int32_t Button_StripCurrentsTimeToR = 124;
inline constexpr int32_t ComboBox_StripCurrentsFetch = 125;
inline constexpr int32_t Layout_StripCurrentsFetch = 126;
inline constexpr int32_t Button_TimeNow = 127;
inline constexpr int32_t Button_TimeRouting = 128;
inline constexpr int32_t Button_TimeTrack = 129;
inline constexpr int32_t TMSFMXGrid_LeaderBoard = 130;
inline constexpr int32_t Button_LinkCourseToWind = 131;
inline constexpr int32_t ComboBox_BoatSizeRouting = 132;
inline constexpr int32_t ComboBox_BoatSizeTracks = 133;
}  // namespace UIControlsIndex

/// `UIControls` in registration order: entry i is the control registered i-th.
inline constexpr TRegistryEntry kUIControlsOrder[] = {
    {"Image_Map", UIControlsIndex::Image_Map},
    {"Image_Routing", UIControlsIndex::Image_Routing},
    {"Label_Map", UIControlsIndex::Label_Map},
    {"Label_Wind", UIControlsIndex::Label_Wind},
    {"Label_Currents", UIControlsIndex::Label_Currents},
    {"Label_Magnetic", UIControlsIndex::Label_Magnetic},
    {"Label_TimeOnLeg", UIControlsIndex::Label_TimeOnLeg},
    {"MenuItem_WindExpeditionHot", UIControlsIndex::MenuItem_WindExpeditionHot},
    {"MenuItem_WindNMEAHot", UIControlsIndex::MenuItem_WindNMEAHot},
    {"MenuItem_Settings", UIControlsIndex::MenuItem_Settings},
    {"MenuItem_DateTime", UIControlsIndex::MenuItem_DateTime},
    {"MenuItem_Locations", UIControlsIndex::MenuItem_Locations},
    {"MenuItem_Routing", UIControlsIndex::MenuItem_Routing},
    {"MenuItem_Current", UIControlsIndex::MenuItem_Current},
    {"MenuItem_Wind", UIControlsIndex::MenuItem_Wind},
    {"MenuItem_Tracks", UIControlsIndex::MenuItem_Tracks},
    {"MenuItem_Boats", UIControlsIndex::MenuItem_Boats},
    {"MenuItem_Printing", UIControlsIndex::MenuItem_Printing},
    {"SpeedButton_Boat1", UIControlsIndex::SpeedButton_Boat1},
    {"SpeedButton_Boat2", UIControlsIndex::SpeedButton_Boat2},
    {"SpeedButton_Boat3", UIControlsIndex::SpeedButton_Boat3},
    {"SpeedButton_Boat4", UIControlsIndex::SpeedButton_Boat4},
    {"DateEdit_DateLocal", UIControlsIndex::DateEdit_DateLocal},
    {"TimeEdit_TimeLocal", UIControlsIndex::TimeEdit_TimeLocal},
    {"ComboBox_Course", UIControlsIndex::ComboBox_Course},
    {"Edit_SettingsMarks", UIControlsIndex::Edit_SettingsMarks},
    {"ComboBox_CourseAreas", UIControlsIndex::ComboBox_CourseAreas},
    {"ComboBox_Boundaries", UIControlsIndex::ComboBox_Boundaries},
    {"ComboBox_PolarsORC", UIControlsIndex::ComboBox_PolarsORC},
    {"ComboBox_PolarsHIRP", UIControlsIndex::ComboBox_PolarsHIRP},
    {"ComboBox_PolarsHIRS", UIControlsIndex::ComboBox_PolarsHIRS},
    {"SpeedButton_Polars", UIControlsIndex::SpeedButton_Polars},
    {"RadioButton_NoneWind", UIControlsIndex::RadioButton_NoneWind},
    {"RadioButton_TrueWind", UIControlsIndex::RadioButton_TrueWind},
    {"RadioButton_GRIBWind", UIControlsIndex::RadioButton_GRIBWind},
    {"RadioButton_SimulatorWind", UIControlsIndex::RadioButton_SimulatorWind},
    {"RadioButton_PatternWind", UIControlsIndex::RadioButton_PatternWind},
    {"Memo_WindPattern", UIControlsIndex::Memo_WindPattern},
    {"Image_GRIBWind", UIControlsIndex::Image_GRIBWind},
    {"Image_PatternWind", UIControlsIndex::Image_PatternWind},
    {"RadioButton_NoneCurrent", UIControlsIndex::RadioButton_NoneCurrent},
    {"RadioButton_ModelCurrent", UIControlsIndex::RadioButton_ModelCurrent},
    {"RadioButton_GRIBCurrent", UIControlsIndex::RadioButton_GRIBCurrent},
    {"RadioButton_SimulatorCurrent", UIControlsIndex::RadioButton_SimulatorCurrent},
    {"RadioButton_TrackCurrent", UIControlsIndex::RadioButton_TrackCurrent},
    {"RadioButton_SynthCurrent", UIControlsIndex::RadioButton_SynthCurrent},
    {"Image_ModelCurrent", UIControlsIndex::Image_ModelCurrent},
    {"Image_GRIBCurrent", UIControlsIndex::Image_GRIBCurrent},
    {"Image_SynthCurrent", UIControlsIndex::Image_SynthCurrent},
    {"Label_ModelCalibration", UIControlsIndex::Label_ModelCalibration},
    {"Label_GRIBCalibration", UIControlsIndex::Label_GRIBCalibration},
    {"Label_SynthCalibration", UIControlsIndex::Label_SynthCalibration},
    {"CheckBox_StripWind", UIControlsIndex::CheckBox_StripWind},
    {"CheckBox_StripCurrents", UIControlsIndex::CheckBox_StripCurrents},
    {"CheckBox_StripJumbos", UIControlsIndex::CheckBox_StripJumbos},
    {"CheckBox_StripXJumbos", UIControlsIndex::CheckBox_StripXJumbos},
    {"Edit_TideTable", UIControlsIndex::Edit_TideTable},
    {"RadioButton_TidesLocalTime", UIControlsIndex::RadioButton_TidesLocalTime},
    {"RadioButton_TidesGMT", UIControlsIndex::RadioButton_TidesGMT},
    {"ListView_Tides", UIControlsIndex::ListView_Tides},
    {"Image_CurrentSync", UIControlsIndex::Image_CurrentSync},
    {"Image_WindSync", UIControlsIndex::Image_WindSync},
    {"Edit_CurrentSensor", UIControlsIndex::Edit_CurrentSensor},
    {"Edit_WindSensor", UIControlsIndex::Edit_WindSensor},
    {"CheckBox_DrawLaylines", UIControlsIndex::CheckBox_DrawLaylines},
    {"CheckBox_DrawSmallBoats", UIControlsIndex::CheckBox_DrawSmallBoats},
    {"CheckBox_DrawFinaltack", UIControlsIndex::CheckBox_DrawFinaltack},
    {"CheckBox_DrawAllLegs", UIControlsIndex::CheckBox_DrawAllLegs},
    {"CheckBox_DrawRouting", UIControlsIndex::CheckBox_DrawRouting},
    {"ComboBox_MethodBeat", UIControlsIndex::ComboBox_MethodBeat},
    {"ComboBox_MethodRun", UIControlsIndex::ComboBox_MethodRun},
    {"ComboBox_MethodReach", UIControlsIndex::ComboBox_MethodReach},
    {"ComboBox_MethodSmallBoats", UIControlsIndex::ComboBox_MethodSmallBoats},
    {"ComboBox_MethodAccuracy", UIControlsIndex::ComboBox_MethodAccuracy},
    {"ComboBox_MethodWindShift", UIControlsIndex::ComboBox_MethodWindShift},
    {"CheckBox_RoutingBoat1", UIControlsIndex::CheckBox_RoutingBoat1},
    {"CheckBox_RoutingBoat2", UIControlsIndex::CheckBox_RoutingBoat2},
    {"CheckBox_RoutingBoat3", UIControlsIndex::CheckBox_RoutingBoat3},
    {"CheckBox_RoutingBoat4", UIControlsIndex::CheckBox_RoutingBoat4},
    {"ProgressBar_RoutingBoat1", UIControlsIndex::ProgressBar_RoutingBoat1},
    {"ProgressBar_RoutingBoat2", UIControlsIndex::ProgressBar_RoutingBoat2},
    {"ProgressBar_RoutingBoat3", UIControlsIndex::ProgressBar_RoutingBoat3},
    {"ProgressBar_RoutingBoat4", UIControlsIndex::ProgressBar_RoutingBoat4},
    {"Edit_Routing", UIControlsIndex::Edit_Routing},
    {"Button_RoutingLeg", UIControlsIndex::Button_RoutingLeg},
    {"Button_RoutingAll", UIControlsIndex::Button_RoutingAll},
    {"Button_RoutingClr", UIControlsIndex::Button_RoutingClr},
    {"Rectangle_RoutingColor", UIControlsIndex::Rectangle_RoutingColor},
    {"ListView_Routing", UIControlsIndex::ListView_Routing},
    {"Label_Leg", UIControlsIndex::Label_Leg},
    {"Label_StripJumbos", UIControlsIndex::Label_StripJumbos},
    {"SpeedButton_StripBoats60", UIControlsIndex::SpeedButton_StripBoats60},
    {"SpeedButton_StripBoats15", UIControlsIndex::SpeedButton_StripBoats15},
    {"SpeedButton_StripBoats5", UIControlsIndex::SpeedButton_StripBoats5},
    {"SpeedButton_StripBoats1", UIControlsIndex::SpeedButton_StripBoats1},
    {"Button_StripBoatsTimeFromL", UIControlsIndex::Button_StripBoatsTimeFromL},
    {"Label_StripBoatsTimeFromValue", UIControlsIndex::Label_StripBoatsTimeFromValue},
    {"Button_StripBoatsTimeFromR", UIControlsIndex::Button_StripBoatsTimeFromR},
    {"Button_StripBoatsTimeToL", UIControlsIndex::Button_StripBoatsTimeToL},
    {"Label_StripBoatsTimeToValue", UIControlsIndex::Label_StripBoatsTimeToValue},
    {"Button_StripBoatsTimeToR", UIControlsIndex::Button_StripBoatsTimeToR},
    {"Label_StripWind", UIControlsIndex::Label_StripWind},
    {"ComboBox_StripWindPosition", UIControlsIndex::ComboBox_StripWindPosition},
    {"SpeedButton_StripWind60", UIControlsIndex::SpeedButton_StripWind60},
    {"SpeedButton_StripWind15", UIControlsIndex::SpeedButton_StripWind15},
    {"SpeedButton_StripWind5", UIControlsIndex::SpeedButton_StripWind5},
    {"SpeedButton_StripWind1", UIControlsIndex::SpeedButton_StripWind1},
    {"Button_StripWindTimeFromL", UIControlsIndex::Button_StripWindTimeFromL},
    {"Label_StripWindTimeFromValue", UIControlsIndex::Label_StripWindTimeFromValue},
    {"Button_StripWindTimeFromR", UIControlsIndex::Button_StripWindTimeFromR},
    {"Button_StripWindTimeToL", UIControlsIndex::Button_StripWindTimeToL},
    {"Label_StripWindTimeToValue", UIControlsIndex::Label_StripWindTimeToValue},
    {"Button_StripWindTimeToR", UIControlsIndex::Button_StripWindTimeToR},
    {"Label_StripCurrents", UIControlsIndex::Label_StripCurrents},
    {"ComboBox_StripCurrentsPosition", UIControlsIndex::ComboBox_StripCurrentsPosition},
    {"SpeedButton_StripCurrents60", UIControlsIndex::SpeedButton_StripCurrents60},
    {"SpeedButton_StripCurrents15", UIControlsIndex::SpeedButton_StripCurrents15},
    {"SpeedButton_StripCurrents5", UIControlsIndex::SpeedButton_StripCurrents5},
    {"SpeedButton_StripCurrents1", UIControlsIndex::SpeedButton_StripCurrents1},
    {"Button_StripCurrentsTimeFromL", UIControlsIndex::Button_StripCurrentsTimeFromL},
    {"Label_StripCurrentsTimeFromValue", UIControlsIndex::Label_StripCurrentsTimeFromValue},
    {"Button_StripCurrentsTimeFromR", UIControlsIndex::Button_StripCurrentsTimeFromR},
    {"Button_StripCurrentsTimeToL", UIControlsIndex::Button_StripCurrentsTimeToL},
    {"Label_StripCurrentsTimeToValue", UIControlsIndex::Label_StripCurrentsTimeToValue},
    {"Button_StripCurrentsTimeToR", UIControlsIndex::Button_StripCurrentsTimeToR},
    {"ComboBox_StripCurrentsFetch", UIControlsIndex::ComboBox_StripCurrentsFetch},
    {"Layout_StripCurrentsFetch", UIControlsIndex::Layout_StripCurrentsFetch},
    {"Button_TimeNow", UIControlsIndex::Button_TimeNow},
    {"Button_TimeRouting", UIControlsIndex::Button_TimeRouting},
    {"Button_TimeTrack", UIControlsIndex::Button_TimeTrack},
    {"TMSFMXGrid_LeaderBoard", UIControlsIndex::TMSFMXGrid_LeaderBoard},
    {"Button_LinkCourseToWind", UIControlsIndex::Button_LinkCourseToWind},
    {"ComboBox_BoatSizeRouting", UIControlsIndex::ComboBox_BoatSizeRouting},
    {"ComboBox_BoatSizeTracks", UIControlsIndex::ComboBox_BoatSizeTracks},
};

/// Positions in `UIJumbos`, in registration order.
namespace UIJumbosIndex {
inline constexpr int32_t ComboBox_BoatLft = 0;
inline constexpr int32_t Label_SOWLft = 1;
inline constexpr int32_t Label_HDGLft = 2;
inline constexpr int32_t Label_TWALft = 3;
inline constexpr int32_t Label_TWADLft = 4;
inline constexpr int32_t Label_AWALft = 5;
inline constexpr int32_t Label_AWADLft = 6;
inline constexpr int32_t Label_HEELLft = 7;
inline constexpr int32_t Label_RUDLft = 8;
inline constexpr int32_t Label_RUDDLft = 9;
inline constexpr int32_t Label_BLPLft = 10;
inline constexpr int32_t ComboBox_BoatRgt = 11;
inline constexpr int32_t Label_SOWRgt = 12;
inline constexpr int32_t Label_HDGRgt = 13;
inline constexpr int32_t Label_TWARgt = 14;
inline constexpr int32_t Label_TWADRgt = 15;
inline constexpr int32_t Label_AWARgt = 16;
inline constexpr int32_t Label_AWADRgt = 17;
inline constexpr int32_t Label_HEELRgt = 18;
inline constexpr int32_t Label_RUDRgt = 19;
inline constexpr int32_t Label_RUDDRgt = 20;
inline constexpr int32_t Label_BLPRgt = 21;
inline constexpr int32_t Label_StripXJumbos = 22;
inline constexpr int32_t SpeedButton_StripXJumbos60 = 23;
inline constexpr int32_t SpeedButton_StripXJumbos15 = 24;
inline constexpr int32_t SpeedButton_StripXJumbos5 = 25;
inline constexpr int32_t SpeedButton_StripXJumbos1 = 26;
inline constexpr int32_t Label_StripXJumbosTimeFromValue = 27;
inline constexpr int32_t Label_StripXJumbosTimeToValue = 28;
}  // namespace UIJumbosIndex

/// `UIJumbos` in registration order: entry i is the control registered i-th.
inline constexpr TRegistryEntry kUIJumbosOrder[] = {
    {"ComboBox_BoatLft", UIJumbosIndex::ComboBox_BoatLft},
    {"Label_SOWLft", UIJumbosIndex::Label_SOWLft},
    {"Label_HDGLft", UIJumbosIndex::Label_HDGLft},
    {"Label_TWALft", UIJumbosIndex::Label_TWALft},
    {"Label_TWADLft", UIJumbosIndex::Label_TWADLft},
    {"Label_AWALft", UIJumbosIndex::Label_AWALft},
    {"Label_AWADLft", UIJumbosIndex::Label_AWADLft},
    {"Label_HEELLft", UIJumbosIndex::Label_HEELLft},
    {"Label_RUDLft", UIJumbosIndex::Label_RUDLft},
    {"Label_RUDDLft", UIJumbosIndex::Label_RUDDLft},
    {"Label_BLPLft", UIJumbosIndex::Label_BLPLft},
    {"ComboBox_BoatRgt", UIJumbosIndex::ComboBox_BoatRgt},
    {"Label_SOWRgt", UIJumbosIndex::Label_SOWRgt},
    {"Label_HDGRgt", UIJumbosIndex::Label_HDGRgt},
    {"Label_TWARgt", UIJumbosIndex::Label_TWARgt},
    {"Label_TWADRgt", UIJumbosIndex::Label_TWADRgt},
    {"Label_AWARgt", UIJumbosIndex::Label_AWARgt},
    {"Label_AWADRgt", UIJumbosIndex::Label_AWADRgt},
    {"Label_HEELRgt", UIJumbosIndex::Label_HEELRgt},
    {"Label_RUDRgt", UIJumbosIndex::Label_RUDRgt},
    {"Label_RUDDRgt", UIJumbosIndex::Label_RUDDRgt},
    {"Label_BLPRgt", UIJumbosIndex::Label_BLPRgt},
    {"Label_StripXJumbos", UIJumbosIndex::Label_StripXJumbos},
    {"SpeedButton_StripXJumbos60", UIJumbosIndex::SpeedButton_StripXJumbos60},
    {"SpeedButton_StripXJumbos15", UIJumbosIndex::SpeedButton_StripXJumbos15},
    {"SpeedButton_StripXJumbos5", UIJumbosIndex::SpeedButton_StripXJumbos5},
    {"SpeedButton_StripXJumbos1", UIJumbosIndex::SpeedButton_StripXJumbos1},
    {"Label_StripXJumbosTimeFromValue", UIJumbosIndex::Label_StripXJumbosTimeFromValue},
    {"Label_StripXJumbosTimeToValue", UIJumbosIndex::Label_StripXJumbosTimeToValue},
};

/// Positions in `UIXJumbos`, in registration order.
namespace UIXJumbosIndex {
inline constexpr int32_t Label_XL0Unit = 0;
inline constexpr int32_t Label_XL1Unit = 1;
inline constexpr int32_t Label_XL2Unit = 2;
inline constexpr int32_t Label_XL3Unit = 3;
inline constexpr int32_t Label_XL4Unit = 4;
inline constexpr int32_t Label_XL5Unit = 5;
inline constexpr int32_t Label_XL6Unit = 6;
inline constexpr int32_t Label_XL7Unit = 7;
inline constexpr int32_t Label_XL8Unit = 8;
inline constexpr int32_t Label_XL9Unit = 9;
inline constexpr int32_t Label_XL0 = 10;
inline constexpr int32_t Label_XL1 = 11;
inline constexpr int32_t Label_XL2 = 12;
inline constexpr int32_t Label_XL3 = 13;
inline constexpr int32_t Label_XL4 = 14;
inline constexpr int32_t Label_XL5 = 15;
inline constexpr int32_t Label_XL6 = 16;
inline constexpr int32_t Label_XL7 = 17;
inline constexpr int32_t Label_XL8 = 18;
inline constexpr int32_t Label_XL9 = 19;
inline constexpr int32_t ListBoxItem_XL0 = 20;
inline constexpr int32_t ListBoxItem_XL1 = 21;
inline constexpr int32_t ListBoxItem_XL2 = 22;
inline constexpr int32_t ListBoxItem_XL3 = 23;
inline constexpr int32_t ListBoxItem_XL4 = 24;
inline constexpr int32_t ListBoxItem_XL5 = 25;
inline constexpr int32_t ListBoxItem_XL6 = 26;
inline constexpr int32_t ListBoxItem_XL7 = 27;
inline constexpr int32_t ListBoxItem_XL8 = 28;
inline constexpr int32_t ListBoxItem_XL9 = 29;
inline constexpr int32_t Label_XR0Unit = 30;
inline constexpr int32_t Label_XR1Unit = 31;
inline constexpr int32_t Label_XR2Unit = 32;
inline constexpr int32_t Label_XR3Unit = 33;
inline constexpr int32_t Label_XR4Unit = 34;
inline constexpr int32_t Label_XR5Unit = 35;
inline constexpr int32_t Label_XR6Unit = 36;
inline constexpr int32_t Label_XR7Unit = 37;
inline constexpr int32_t Label_XR8Unit = 38;
inline constexpr int32_t Label_XR9Unit = 39;
inline constexpr int32_t Label_XR0 = 40;
inline constexpr int32_t Label_XR1 = 41;
inline constexpr int32_t Label_XR2 = 42;
inline constexpr int32_t Label_XR3 = 43;
inline constexpr int32_t Label_XR4 = 44;
inline constexpr int32_t Label_XR5 = 45;
inline constexpr int32_t Label_XR6 = 46;
inline constexpr int32_t Label_XR7 = 47;
inline constexpr int32_t Label_XR8 = 48;
inline constexpr int32_t Label_XR9 = 49;
inline constexpr int32_t ListBoxItem_XR0 = 50;
inline constexpr int32_t ListBoxItem_XR1 = 51;
inline constexpr int32_t ListBoxItem_XR2 = 52;
inline constexpr int32_t ListBoxItem_XR3 = 53;
inline constexpr int32_t ListBoxItem_XR4 = 54;
inline constexpr int32_t ListBoxItem_XR5 = 55;
inline constexpr int32_t ListBoxItem_XR6 = 56;
inline constexpr int32_t ListBoxItem_XR7 = 57;
inline constexpr int32_t ListBoxItem_XR8 = 58;
inline constexpr int32_t ListBoxItem_XR9 = 59;
inline constexpr int32_t ComboBox_XBoatL = 60;
inline constexpr int32_t ComboBox_XBoatR = 61;
inline constexpr int32_t ListBox_XJumbosL = 62;
inline constexpr int32_t ListBox_XJumbosR = 63;
inline constexpr int32_t ComboBox_StripXJumboL1 = 64;
inline constexpr int32_t ComboBox_StripXJumboL2 = 65;
inline constexpr int32_t ComboBox_StripXJumboR1 = 66;
inline constexpr int32_t ComboBox_StripXJumboR2 = 67;
/// First positions of the six runs of ten; the i-th control of a run is the start plus i.
inline constexpr int32_t LeftUnits = 0;
inline constexpr int32_t LeftValues = 10;
inline constexpr int32_t LeftRows = 20;
inline constexpr int32_t RightUnits = 30;
inline constexpr int32_t RightValues = 40;
inline constexpr int32_t RightRows = 50;
inline constexpr int32_t RunLength = 10;
}  // namespace UIXJumbosIndex

/// `UIXJumbos` in registration order: entry i is the control registered i-th.
inline constexpr TRegistryEntry kUIXJumbosOrder[] = {
    {"Label_XL0Unit", UIXJumbosIndex::Label_XL0Unit},
    {"Label_XL1Unit", UIXJumbosIndex::Label_XL1Unit},
    {"Label_XL2Unit", UIXJumbosIndex::Label_XL2Unit},
    {"Label_XL3Unit", UIXJumbosIndex::Label_XL3Unit},
    {"Label_XL4Unit", UIXJumbosIndex::Label_XL4Unit},
    {"Label_XL5Unit", UIXJumbosIndex::Label_XL5Unit},
    {"Label_XL6Unit", UIXJumbosIndex::Label_XL6Unit},
    {"Label_XL7Unit", UIXJumbosIndex::Label_XL7Unit},
    {"Label_XL8Unit", UIXJumbosIndex::Label_XL8Unit},
    {"Label_XL9Unit", UIXJumbosIndex::Label_XL9Unit},
    {"Label_XL0", UIXJumbosIndex::Label_XL0},
    {"Label_XL1", UIXJumbosIndex::Label_XL1},
    {"Label_XL2", UIXJumbosIndex::Label_XL2},
    {"Label_XL3", UIXJumbosIndex::Label_XL3},
    {"Label_XL4", UIXJumbosIndex::Label_XL4},
    {"Label_XL5", UIXJumbosIndex::Label_XL5},
    {"Label_XL6", UIXJumbosIndex::Label_XL6},
    {"Label_XL7", UIXJumbosIndex::Label_XL7},
    {"Label_XL8", UIXJumbosIndex::Label_XL8},
    {"Label_XL9", UIXJumbosIndex::Label_XL9},
    {"ListBoxItem_XL0", UIXJumbosIndex::ListBoxItem_XL0},
    {"ListBoxItem_XL1", UIXJumbosIndex::ListBoxItem_XL1},
    {"ListBoxItem_XL2", UIXJumbosIndex::ListBoxItem_XL2},
    {"ListBoxItem_XL3", UIXJumbosIndex::ListBoxItem_XL3},
    {"ListBoxItem_XL4", UIXJumbosIndex::ListBoxItem_XL4},
    {"ListBoxItem_XL5", UIXJumbosIndex::ListBoxItem_XL5},
    {"ListBoxItem_XL6", UIXJumbosIndex::ListBoxItem_XL6},
    {"ListBoxItem_XL7", UIXJumbosIndex::ListBoxItem_XL7},
    {"ListBoxItem_XL8", UIXJumbosIndex::ListBoxItem_XL8},
    {"ListBoxItem_XL9", UIXJumbosIndex::ListBoxItem_XL9},
    {"Label_XR0Unit", UIXJumbosIndex::Label_XR0Unit},
    {"Label_XR1Unit", UIXJumbosIndex::Label_XR1Unit},
    {"Label_XR2Unit", UIXJumbosIndex::Label_XR2Unit},
    {"Label_XR3Unit", UIXJumbosIndex::Label_XR3Unit},
    {"Label_XR4Unit", UIXJumbosIndex::Label_XR4Unit},
    {"Label_XR5Unit", UIXJumbosIndex::Label_XR5Unit},
    {"Label_XR6Unit", UIXJumbosIndex::Label_XR6Unit},
    {"Label_XR7Unit", UIXJumbosIndex::Label_XR7Unit},
    {"Label_XR8Unit", UIXJumbosIndex::Label_XR8Unit},
    {"Label_XR9Unit", UIXJumbosIndex::Label_XR9Unit},
    {"Label_XR0", UIXJumbosIndex::Label_XR0},
    {"Label_XR1", UIXJumbosIndex::Label_XR1},
    {"Label_XR2", UIXJumbosIndex::Label_XR2},
    {"Label_XR3", UIXJumbosIndex::Label_XR3},
    {"Label_XR4", UIXJumbosIndex::Label_XR4},
    {"Label_XR5", UIXJumbosIndex::Label_XR5},
    {"Label_XR6", UIXJumbosIndex::Label_XR6},
    {"Label_XR7", UIXJumbosIndex::Label_XR7},
    {"Label_XR8", UIXJumbosIndex::Label_XR8},
    {"Label_XR9", UIXJumbosIndex::Label_XR9},
    {"ListBoxItem_XR0", UIXJumbosIndex::ListBoxItem_XR0},
    {"ListBoxItem_XR1", UIXJumbosIndex::ListBoxItem_XR1},
    {"ListBoxItem_XR2", UIXJumbosIndex::ListBoxItem_XR2},
    {"ListBoxItem_XR3", UIXJumbosIndex::ListBoxItem_XR3},
    {"ListBoxItem_XR4", UIXJumbosIndex::ListBoxItem_XR4},
    {"ListBoxItem_XR5", UIXJumbosIndex::ListBoxItem_XR5},
    {"ListBoxItem_XR6", UIXJumbosIndex::ListBoxItem_XR6},
    {"ListBoxItem_XR7", UIXJumbosIndex::ListBoxItem_XR7},
    {"ListBoxItem_XR8", UIXJumbosIndex::ListBoxItem_XR8},
    {"ListBoxItem_XR9", UIXJumbosIndex::ListBoxItem_XR9},
    {"ComboBox_XBoatL", UIXJumbosIndex::ComboBox_XBoatL},
    {"ComboBox_XBoatR", UIXJumbosIndex::ComboBox_XBoatR},
    {"ListBox_XJumbosL", UIXJumbosIndex::ListBox_XJumbosL},
    {"ListBox_XJumbosR", UIXJumbosIndex::ListBox_XJumbosR},
    {"ComboBox_StripXJumboL1", UIXJumbosIndex::ComboBox_StripXJumboL1},
    {"ComboBox_StripXJumboL2", UIXJumbosIndex::ComboBox_StripXJumboL2},
    {"ComboBox_StripXJumboR1", UIXJumbosIndex::ComboBox_StripXJumboR1},
    {"ComboBox_StripXJumboR2", UIXJumbosIndex::ComboBox_StripXJumboR2},
};

/// Positions in `UITimeShift`, in registration order.
namespace UITimeShiftIndex {
inline constexpr int32_t Button_M30 = 0;
inline constexpr int32_t Button_M15 = 1;
inline constexpr int32_t Button_M10 = 2;
inline constexpr int32_t Button_M5 = 3;
inline constexpr int32_t Button_M1 = 4;
inline constexpr int32_t Button_MS30 = 5;
inline constexpr int32_t Button_MS15 = 6;
inline constexpr int32_t Button_MS10 = 7;
inline constexpr int32_t Button_MS5 = 8;
inline constexpr int32_t Button_MS1 = 9;
inline constexpr int32_t Button_P30 = 10;
inline constexpr int32_t Button_P15 = 11;
inline constexpr int32_t Button_P10 = 12;
inline constexpr int32_t Button_P5 = 13;
inline constexpr int32_t Button_P1 = 14;
inline constexpr int32_t Button_PS30 = 15;
inline constexpr int32_t Button_PS15 = 16;
inline constexpr int32_t Button_PS10 = 17;
inline constexpr int32_t Button_PS5 = 18;
inline constexpr int32_t Button_PS1 = 19;
}  // namespace UITimeShiftIndex

/// `UITimeShift` in registration order: entry i is the control registered i-th.
inline constexpr TRegistryEntry kUITimeShiftOrder[] = {
    {"Button_M30", UITimeShiftIndex::Button_M30},
    {"Button_M15", UITimeShiftIndex::Button_M15},
    {"Button_M10", UITimeShiftIndex::Button_M10},
    {"Button_M5", UITimeShiftIndex::Button_M5},
    {"Button_M1", UITimeShiftIndex::Button_M1},
    {"Button_MS30", UITimeShiftIndex::Button_MS30},
    {"Button_MS15", UITimeShiftIndex::Button_MS15},
    {"Button_MS10", UITimeShiftIndex::Button_MS10},
    {"Button_MS5", UITimeShiftIndex::Button_MS5},
    {"Button_MS1", UITimeShiftIndex::Button_MS1},
    {"Button_P30", UITimeShiftIndex::Button_P30},
    {"Button_P15", UITimeShiftIndex::Button_P15},
    {"Button_P10", UITimeShiftIndex::Button_P10},
    {"Button_P5", UITimeShiftIndex::Button_P5},
    {"Button_P1", UITimeShiftIndex::Button_P1},
    {"Button_PS30", UITimeShiftIndex::Button_PS30},
    {"Button_PS15", UITimeShiftIndex::Button_PS15},
    {"Button_PS10", UITimeShiftIndex::Button_PS10},
    {"Button_PS5", UITimeShiftIndex::Button_PS5},
    {"Button_PS1", UITimeShiftIndex::Button_PS1},
};
