#pragma once
// Fixed positions of the main window's controls in the control registries of the state hub.
// Worker code addresses a control as (registry, position); the positions are fixed by the order
// in which the main window registers its controls at start-up and never change during a run.
//
// Each registry has one list of its controls in registration order, so a control's position is
// its place in the list. From the list come both the position names (namespace <Registry>Index)
// and the order table (k<Registry>Order) that the set-up code registers from and a test checks.
#include <cstdint>
#include <string_view>

/// One control of a registration order: the control's name and its fixed registry position.
struct TRegistryEntry {
  std::string_view Name;
  int32_t Index;
};

// Turn one list into position names and into order-table entries.
#define GYB_REGISTRY_POSITION(name) name,
#define GYB_REGISTRY_ENTRY(name) TRegistryEntry{#name, name},

/// The controls of `UIMobile`, in registration order.
#define GYB_UI_MOBILE(X) \
  X(Text_AppStart)       \
  X(Layout_AppStart)

namespace UIMobileIndex {
/// Position of each control in the registry.
enum : int32_t { GYB_UI_MOBILE(GYB_REGISTRY_POSITION) };
/// Entry i is the control registered i-th.
inline constexpr TRegistryEntry Order[] = {GYB_UI_MOBILE(GYB_REGISTRY_ENTRY)};
}  // namespace UIMobileIndex
inline constexpr const auto& kUIMobileOrder = UIMobileIndex::Order;

/// The controls of `UIExpander`, in registration order.
#define GYB_UI_EXPANDER(X)       \
  X(Expander_BoatSelection)      \
  X(Expander_Start)              \
  X(Expander_Course)             \
  X(Expander_Boat)               \
  X(Expander_Wind)               \
  X(Expander_Current)            \
  X(Expander_StripCharts)        \
  X(Expander_Tides)              \
  X(Expander_Realtime)           \
  X(Expander_Map)                \
  X(Expander_StripChartXJumbos)  \
  X(Expander_StripChartJumbos)   \
  X(Expander_StripChartWind)     \
  X(Expander_StripChartCurrents) \
  X(Expander_TimeShift)          \
  X(Expander_MapSettingsBoat)    \
  X(Expander_MapSettings)        \
  X(Expander_RoutingMethod)      \
  X(Expander_RunRouting)         \
  X(Expander_RoutingResults)     \
  X(Expander_Legs)               \
  X(Expander_Zoom)               \
  X(Expander_LeaderBoard)        \
  X(Expander_Jumbos)             \
  X(Expander_XJumbos)

namespace UIExpanderIndex {
/// Position of each control in the registry.
enum : int32_t { GYB_UI_EXPANDER(GYB_REGISTRY_POSITION) };
/// Entry i is the control registered i-th.
inline constexpr TRegistryEntry Order[] = {GYB_UI_EXPANDER(GYB_REGISTRY_ENTRY)};
}  // namespace UIExpanderIndex
inline constexpr const auto& kUIExpanderOrder = UIExpanderIndex::Order;

/// The controls of `UILayout`, in registration order.
#define GYB_UI_LAYOUT(X)      \
  X(Layout_RoutingBoat2)      \
  X(Layout_RoutingBoat3)      \
  X(Layout_RoutingBoat4)      \
  X(Layout_RoutingColor)      \
  X(Layout_MasterPolars)      \
  X(Layout_Currents)          \
  X(Layout_Wind)              \
  X(Layout_SimulatorWind)     \
  X(Layout_SimulatorCurrents) \
  X(Layout_GRIBWind)          \
  X(Layout_WindPatterns)      \
  X(Layout_GRIBCurrents)      \
  X(Layout_ModelCurrents)     \
  X(Layout_SynthCurrents)

namespace UILayoutIndex {
/// Position of each control in the registry.
enum : int32_t { GYB_UI_LAYOUT(GYB_REGISTRY_POSITION) };
/// Entry i is the control registered i-th.
inline constexpr TRegistryEntry Order[] = {GYB_UI_LAYOUT(GYB_REGISTRY_ENTRY)};
}  // namespace UILayoutIndex
inline constexpr const auto& kUILayoutOrder = UILayoutIndex::Order;

/// The controls of `UIControls`, in registration order.
#define GYB_UI_CONTROLS(X)            \
  X(Image_Map)                        \
  X(Image_Routing)                    \
  X(Label_Map)                        \
  X(Label_Wind)                       \
  X(Label_Currents)                   \
  X(Label_Magnetic)                   \
  X(Label_TimeOnLeg)                  \
  X(MenuItem_WindExpeditionHot)       \
  X(MenuItem_WindNMEAHot)             \
  X(MenuItem_Settings)                \
  X(MenuItem_DateTime)                \
  X(MenuItem_Locations)               \
  X(MenuItem_Routing)                 \
  X(MenuItem_Current)                 \
  X(MenuItem_Wind)                    \
  X(MenuItem_Tracks)                  \
  X(MenuItem_Boats)                   \
  X(MenuItem_Printing)                \
  X(SpeedButton_Boat1)                \
  X(SpeedButton_Boat2)                \
  X(SpeedButton_Boat3)                \
  X(SpeedButton_Boat4)                \
  X(DateEdit_DateLocal)               \
  X(TimeEdit_TimeLocal)               \
  X(ComboBox_Course)                  \
  X(Edit_SettingsMarks)               \
  X(ComboBox_CourseAreas)             \
  X(ComboBox_Boundaries)              \
  X(ComboBox_PolarsORC)               \
  X(ComboBox_PolarsHIRP)              \
  X(ComboBox_PolarsHIRS)              \
  X(SpeedButton_Polars)               \
  X(RadioButton_NoneWind)             \
  X(RadioButton_TrueWind)             \
  X(RadioButton_GRIBWind)             \
  X(RadioButton_SimulatorWind)        \
  X(RadioButton_PatternWind)          \
  X(Memo_WindPattern)                 \
  X(Image_GRIBWind)                   \
  X(Image_PatternWind)                \
  X(RadioButton_NoneCurrent)          \
  X(RadioButton_ModelCurrent)         \
  X(RadioButton_GRIBCurrent)          \
  X(RadioButton_SimulatorCurrent)     \
  X(RadioButton_TrackCurrent)         \
  X(RadioButton_SynthCurrent)         \
  X(Image_ModelCurrent)               \
  X(Image_GRIBCurrent)                \
  X(Image_SynthCurrent)               \
  X(Label_ModelCalibration)           \
  X(Label_GRIBCalibration)            \
  X(Label_SynthCalibration)           \
  X(CheckBox_StripWind)               \
  X(CheckBox_StripCurrents)           \
  X(CheckBox_StripJumbos)             \
  X(CheckBox_StripXJumbos)            \
  X(Edit_TideTable)                   \
  X(RadioButton_TidesLocalTime)       \
  X(RadioButton_TidesGMT)             \
  X(ListView_Tides)                   \
  X(Image_CurrentSync)                \
  X(Image_WindSync)                   \
  X(Edit_CurrentSensor)               \
  X(Edit_WindSensor)                  \
  X(CheckBox_DrawLaylines)            \
  X(CheckBox_DrawSmallBoats)          \
  X(CheckBox_DrawFinaltack)           \
  X(CheckBox_DrawAllLegs)             \
  X(CheckBox_DrawRouting)             \
  X(ComboBox_MethodBeat)              \
  X(ComboBox_MethodRun)               \
  X(ComboBox_MethodReach)             \
  X(ComboBox_MethodSmallBoats)        \
  X(ComboBox_MethodAccuracy)          \
  X(ComboBox_MethodWindShift)         \
  X(CheckBox_RoutingBoat1)            \
  X(CheckBox_RoutingBoat2)            \
  X(CheckBox_RoutingBoat3)            \
  X(CheckBox_RoutingBoat4)            \
  X(ProgressBar_RoutingBoat1)         \
  X(ProgressBar_RoutingBoat2)         \
  X(ProgressBar_RoutingBoat3)         \
  X(ProgressBar_RoutingBoat4)         \
  X(Edit_Routing)                     \
  X(Button_RoutingLeg)                \
  X(Button_RoutingAll)                \
  X(Button_RoutingClr)                \
  X(Rectangle_RoutingColor)           \
  X(ListView_Routing)                 \
  X(Label_Leg)                        \
  X(Label_StripJumbos)                \
  X(SpeedButton_StripBoats60)         \
  X(SpeedButton_StripBoats15)         \
  X(SpeedButton_StripBoats5)          \
  X(SpeedButton_StripBoats1)          \
  X(Button_StripBoatsTimeFromL)       \
  X(Label_StripBoatsTimeFromValue)    \
  X(Button_StripBoatsTimeFromR)       \
  X(Button_StripBoatsTimeToL)         \
  X(Label_StripBoatsTimeToValue)      \
  X(Button_StripBoatsTimeToR)         \
  X(Label_StripWind)                  \
  X(ComboBox_StripWindPosition)       \
  X(SpeedButton_StripWind60)          \
  X(SpeedButton_StripWind15)          \
  X(SpeedButton_StripWind5)           \
  X(SpeedButton_StripWind1)           \
  X(Button_StripWindTimeFromL)        \
  X(Label_StripWindTimeFromValue)     \
  X(Button_StripWindTimeFromR)        \
  X(Button_StripWindTimeToL)          \
  X(Label_StripWindTimeToValue)       \
  X(Button_StripWindTimeToR)          \
  X(Label_StripCurrents)              \
  X(ComboBox_StripCurrentsPosition)   \
  X(SpeedButton_StripCurrents60)      \
  X(SpeedButton_StripCurrents15)      \
  X(SpeedButton_StripCurrents5)       \
  X(SpeedButton_StripCurrents1)       \
  X(Button_StripCurrentsTimeFromL)    \
  X(Label_StripCurrentsTimeFromValue) \
  X(Button_StripCurrentsTimeFromR)    \
  X(Button_StripCurrentsTimeToL)      \
  X(Label_StripCurrentsTimeToValue)   \
  X(Button_StripCurrentsTimeToR)      \
  X(ComboBox_StripCurrentsFetch)      \
  X(Layout_StripCurrentsFetch)        \
  X(Button_TimeNow)                   \
  X(Button_TimeRouting)               \
  X(Button_TimeTrack)                 \
  X(TMSFMXGrid_LeaderBoard)           \
  X(Button_LinkCourseToWind)          \
  X(ComboBox_BoatSizeRouting)         \
  X(ComboBox_BoatSizeTracks)

namespace UIControlsIndex {
/// Position of each control in the registry.
enum : int32_t { GYB_UI_CONTROLS(GYB_REGISTRY_POSITION) };
/// Entry i is the control registered i-th.
inline constexpr TRegistryEntry Order[] = {GYB_UI_CONTROLS(GYB_REGISTRY_ENTRY)};
}  // namespace UIControlsIndex
inline constexpr const auto& kUIControlsOrder = UIControlsIndex::Order;

/// The controls of `UIJumbos`, in registration order.
#define GYB_UI_JUMBOS(X)             \
  X(ComboBox_BoatLft)                \
  X(Label_SOWLft)                    \
  X(Label_HDGLft)                    \
  X(Label_TWALft)                    \
  X(Label_TWADLft)                   \
  X(Label_AWALft)                    \
  X(Label_AWADLft)                   \
  X(Label_HEELLft)                   \
  X(Label_RUDLft)                    \
  X(Label_RUDDLft)                   \
  X(Label_BLPLft)                    \
  X(ComboBox_BoatRgt)                \
  X(Label_SOWRgt)                    \
  X(Label_HDGRgt)                    \
  X(Label_TWARgt)                    \
  X(Label_TWADRgt)                   \
  X(Label_AWARgt)                    \
  X(Label_AWADRgt)                   \
  X(Label_HEELRgt)                   \
  X(Label_RUDRgt)                    \
  X(Label_RUDDRgt)                   \
  X(Label_BLPRgt)                    \
  X(Label_StripXJumbos)              \
  X(SpeedButton_StripXJumbos60)      \
  X(SpeedButton_StripXJumbos15)      \
  X(SpeedButton_StripXJumbos5)       \
  X(SpeedButton_StripXJumbos1)       \
  X(Label_StripXJumbosTimeFromValue) \
  X(Label_StripXJumbosTimeToValue)

namespace UIJumbosIndex {
/// Position of each control in the registry.
enum : int32_t { GYB_UI_JUMBOS(GYB_REGISTRY_POSITION) };
/// Entry i is the control registered i-th.
inline constexpr TRegistryEntry Order[] = {GYB_UI_JUMBOS(GYB_REGISTRY_ENTRY)};
}  // namespace UIJumbosIndex
inline constexpr const auto& kUIJumbosOrder = UIJumbosIndex::Order;

/// The controls of `UIXJumbos`, in registration order.
#define GYB_UI_XJUMBOS(X)   \
  X(Label_XL0Unit)          \
  X(Label_XL1Unit)          \
  X(Label_XL2Unit)          \
  X(Label_XL3Unit)          \
  X(Label_XL4Unit)          \
  X(Label_XL5Unit)          \
  X(Label_XL6Unit)          \
  X(Label_XL7Unit)          \
  X(Label_XL8Unit)          \
  X(Label_XL9Unit)          \
  X(Label_XL0)              \
  X(Label_XL1)              \
  X(Label_XL2)              \
  X(Label_XL3)              \
  X(Label_XL4)              \
  X(Label_XL5)              \
  X(Label_XL6)              \
  X(Label_XL7)              \
  X(Label_XL8)              \
  X(Label_XL9)              \
  X(ListBoxItem_XL0)        \
  X(ListBoxItem_XL1)        \
  X(ListBoxItem_XL2)        \
  X(ListBoxItem_XL3)        \
  X(ListBoxItem_XL4)        \
  X(ListBoxItem_XL5)        \
  X(ListBoxItem_XL6)        \
  X(ListBoxItem_XL7)        \
  X(ListBoxItem_XL8)        \
  X(ListBoxItem_XL9)        \
  X(Label_XR0Unit)          \
  X(Label_XR1Unit)          \
  X(Label_XR2Unit)          \
  X(Label_XR3Unit)          \
  X(Label_XR4Unit)          \
  X(Label_XR5Unit)          \
  X(Label_XR6Unit)          \
  X(Label_XR7Unit)          \
  X(Label_XR8Unit)          \
  X(Label_XR9Unit)          \
  X(Label_XR0)              \
  X(Label_XR1)              \
  X(Label_XR2)              \
  X(Label_XR3)              \
  X(Label_XR4)              \
  X(Label_XR5)              \
  X(Label_XR6)              \
  X(Label_XR7)              \
  X(Label_XR8)              \
  X(Label_XR9)              \
  X(ListBoxItem_XR0)        \
  X(ListBoxItem_XR1)        \
  X(ListBoxItem_XR2)        \
  X(ListBoxItem_XR3)        \
  X(ListBoxItem_XR4)        \
  X(ListBoxItem_XR5)        \
  X(ListBoxItem_XR6)        \
  X(ListBoxItem_XR7)        \
  X(ListBoxItem_XR8)        \
  X(ListBoxItem_XR9)        \
  X(ComboBox_XBoatL)        \
  X(ComboBox_XBoatR)        \
  X(ListBox_XJumbosL)       \
  X(ListBox_XJumbosR)       \
  X(ComboBox_StripXJumboL1) \
  X(ComboBox_StripXJumboL2) \
  X(ComboBox_StripXJumboR1) \
  X(ComboBox_StripXJumboR2)

namespace UIXJumbosIndex {
/// Position of each control in the registry.
enum : int32_t { GYB_UI_XJUMBOS(GYB_REGISTRY_POSITION) };
/// First positions of the six runs of ten; the i-th control of a run is the start plus i.
inline constexpr int32_t LeftUnits = Label_XL0Unit;
inline constexpr int32_t LeftValues = Label_XL0;
inline constexpr int32_t LeftRows = ListBoxItem_XL0;
inline constexpr int32_t RightUnits = Label_XR0Unit;
inline constexpr int32_t RightValues = Label_XR0;
inline constexpr int32_t RightRows = ListBoxItem_XR0;
inline constexpr int32_t RunLength = 10;
/// Entry i is the control registered i-th.
inline constexpr TRegistryEntry Order[] = {GYB_UI_XJUMBOS(GYB_REGISTRY_ENTRY)};
}  // namespace UIXJumbosIndex
inline constexpr const auto& kUIXJumbosOrder = UIXJumbosIndex::Order;

/// The controls of `UITimeShift`, in registration order.
#define GYB_UI_TIME_SHIFT(X) \
  X(Button_M30)              \
  X(Button_M15)              \
  X(Button_M10)              \
  X(Button_M5)               \
  X(Button_M1)               \
  X(Button_MS30)             \
  X(Button_MS15)             \
  X(Button_MS10)             \
  X(Button_MS5)              \
  X(Button_MS1)              \
  X(Button_P30)              \
  X(Button_P15)              \
  X(Button_P10)              \
  X(Button_P5)               \
  X(Button_P1)               \
  X(Button_PS30)             \
  X(Button_PS15)             \
  X(Button_PS10)             \
  X(Button_PS5)              \
  X(Button_PS1)

namespace UITimeShiftIndex {
/// Position of each control in the registry.
enum : int32_t { GYB_UI_TIME_SHIFT(GYB_REGISTRY_POSITION) };
/// Entry i is the control registered i-th.
inline constexpr TRegistryEntry Order[] = {GYB_UI_TIME_SHIFT(GYB_REGISTRY_ENTRY)};
}  // namespace UITimeShiftIndex
inline constexpr const auto& kUITimeShiftOrder = UITimeShiftIndex::Order;

#undef GYB_REGISTRY_POSITION
#undef GYB_REGISTRY_ENTRY
