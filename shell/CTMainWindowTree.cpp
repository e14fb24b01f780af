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

// The rows are written as data; these few shorthands keep one control to one line.
class TRowList {
 public:
  std::vector<TControlRow> Rows;

  void Add(std::string name, K kind, std::string parent, std::string text, A align, float width,
           float height, E event = E::None, std::string handler = "", uint8_t flags = 0,
           std::string group = "") {
    Rows.push_back({std::move(name), kind, std::move(parent), std::move(text), align, width,
                    height, event, std::move(handler), flags, std::move(group)});
  }
  /// A row container: a layout on top of parent, its children placed left to right.
  void Strip(const std::string& name, const std::string& parent, float height) {
    Add(name, K::Layout, parent, "", A::Top, 0, height, E::None, "", F::NoMargins);
  }
  /// A captioned panel of a column.
  void Panel(const std::string& name, const std::string& parent, const std::string& caption,
             float height, uint8_t flags = 0, A align = A::Top) {
    Add(name, K::Expander, parent, caption, align, 0, height, E::OnExpandedChanging,
        "Expander_ExpandedChanging", flags);
  }
  /// A source row of the wind or current panel: radio button, dialog button, copy button.
  void Source(const std::string& layout, const std::string& parent, const std::string& radio,
              const std::string& text, const std::string& radioHandler,
              const std::string& dialogButton, const std::string& hint,
              const std::string& copyButton) {
    Strip(layout, parent, 26);
    Add(radio, K::RadioButton, layout, text, A::Left, 170, 0, E::OnClick, radioHandler, 0,
        radioHandler);
    Add(dialogButton, K::SpeedButton, layout, "...", A::Left, 26, 0, E::OnMouseUp,
        dialogButton + "MouseUp");
    Rows.back().Group = hint;
    if (copyButton.empty()) return;
    Add(copyButton, K::SpeedButton, layout, ">>", A::Left, 26, 0, E::OnClick, copyButton + "Click");
  }
};

void AddLeftColumn(TRowList& r) {
  r.Add("Layout_Lft", K::Layout, "", "", A::Left, 260, 0, E::None, "", F::NoMargins);
  r.Add("VertScrollBox_Boats", K::VertScrollBox, "Layout_Lft", "", A::Client, 0, 0,
        E::OnCalcContentBounds, "VertScrollBox_BoatsCalcContentBounds", F::NoMargins);
  r.Add("Rectangle_Logo", K::Rectangle, "VertScrollBox_Boats", "", A::Top, 0, 48);
  r.Add("Image_Logo", K::Image, "Rectangle_Logo", "", A::Client, 0, 0);

  r.Add("Expander_BoatSelection", K::Expander, "VertScrollBox_Boats", "Boat selection", A::Top,
        0, 83);
  r.Strip("Layout_BoatButtons", "Expander_BoatSelection", 28);
  for (int boat = 1; boat <= 4; ++boat) {
    const std::string n = std::to_string(boat);
    r.Add("SpeedButton_Boat" + n, K::SpeedButton, "Layout_BoatButtons", n, A::Left, 28, 0,
          E::OnClick, "SpeedButton_BoatClick", F::StaysPressed, "Boats");
  }
  r.Add("SpeedButton_OpenAll", K::SpeedButton, "Layout_BoatButtons", "+", A::None, 24, 24,
        E::OnClick, "SpeedButton_OpenAllClick");
  r.Add("SpeedButton_Default", K::SpeedButton, "Layout_BoatButtons", "=", A::None, 24, 24,
        E::OnClick, "SpeedButton_DefaultClick");
  r.Add("SpeedButton_CloseAll", K::SpeedButton, "Layout_BoatButtons", "-", A::None, 24, 24,
        E::OnClick, "SpeedButton_CloseAllClick");
  r.Strip("Layout_RoutingColor", "Expander_BoatSelection", 22);
  for (int boat = 1; boat <= 4; ++boat) {
    r.Add("Rectangle_ColorBoat" + std::to_string(boat), K::Rectangle, "Layout_RoutingColor", "",
          A::Left, 28, 0);
  }

  r.Panel("Expander_Start", "VertScrollBox_Boats", "Time start", 132);
  r.Add("DateEdit_DateLocal", K::DateEdit, "Expander_Start", "", A::Top, 0, 24, E::OnChange,
        "DateLocalChange");
  r.Strip("Layout_TimeLocal", "Expander_Start", 26);
  r.Add("TimeEdit_TimeLocal", K::TimeEdit, "Layout_TimeLocal", "", A::Left, 150, 0);
  r.Add("SpeedButton_LocalTime", K::SpeedButton, "Layout_TimeLocal", "OK", A::Left, 40, 0,
        E::OnClick, "DateLocalChange", 0, "Apply time change");
  r.Strip("Layout_TimeButtons", "Expander_Start", 26);
  r.Add("Button_TimeNow", K::Button, "Layout_TimeButtons", "Now", A::Left, 76, 0, E::OnClick,
        "DateLocalChange");
  r.Add("Button_TimeRouting", K::Button, "Layout_TimeButtons", "Routing", A::Left, 76, 0,
        E::OnClick, "Button_TimeRoutingClick");
  r.Add("Button_TimeTrack", K::Button, "Layout_TimeButtons", "Track", A::Left, 76, 0,
        E::OnClick, "Button_TimeTrackClick");

  r.Panel("Expander_Boat", "VertScrollBox_Boats", "Boat 1 - Polars", 164, F::Closed);
  r.Add("Layout_MasterPolars", K::Layout, "Expander_Boat", "", A::Top, 0, 26);
  r.Add("SpeedButton_MasterPolars", K::SpeedButton, "Layout_MasterPolars", "Master polars",
        A::Left, 120, 0, E::OnMouseUp, "SpeedButton_MasterPolarsMouseUp", 0, "Sync master polars");
  const struct { const char* Stem; const char* Combo; const char* Copy; const char* Edit; } polars[] = {
      {"ORC", "ComboBox_PolarsORC", "SpeedButton_CopyPolarsORC", "SpeedButton_Polars"},
      {"HiRP", "ComboBox_PolarsHIRP", "SpeedButton_CopyPolarsHIRP", "SpeedButton_HiRP"},
      {"HiRS", "ComboBox_PolarsHIRS", "SpeedButton_CopyPolarsHIRS", "SpeedButton_HiRS"}};
  for (const auto& p : polars) {
    const std::string layout = std::string("Layout_Polars") + p.Stem;
    r.Strip(layout, "Expander_Boat", 28);
    r.Add(p.Combo, K::ComboBox, layout, "", A::Left, 170, 0, E::OnChange,
          p.Stem == std::string("ORC") ? "ComboBox_PolarsORCChange" : "ComboBox_PolarsHiRPChange");
    r.Add(p.Edit, K::SpeedButton, layout, "...", A::Left, 26, 0, E::OnMouseUp,
          std::string(p.Edit) + "MouseUp", 0, "Edit polars");
    r.Add(p.Copy, K::SpeedButton, layout, ">>", A::Left, 26, 0, E::OnClick,
          p.Stem == std::string("ORC") ? "SpeedButton_CopyPolarsORCClick"
                                       : "SpeedButton_CopyPolarsHIRPClick",
          0, "Copy polars to all boats");
  }

  r.Panel("Expander_Course", "VertScrollBox_Boats", "Course", 196, F::Closed);
  r.Strip("Layout_Course", "Expander_Course", 28);
  r.Add("ComboBox_Course", K::ComboBox, "Layout_Course", JoinControlItems(CourseLayoutNames),
        A::Left, 170, 0, E::OnChange, "ComboBox_CourseChange");
  r.Add("SpeedButton_Courses", K::SpeedButton, "Layout_Course", "...", A::Left, 26, 0,
        E::OnMouseUp, "SpeedButton_CoursesMouseUp", 0, "Edit course");
  r.Add("SpeedButton_CopyCourse", K::SpeedButton, "Layout_Course", ">>", A::Left, 26, 0,
        E::OnClick, "SpeedButton_CopyCourseClick", 0, "Copy marks to all courses");
  r.Add("Edit_SettingsMarks", K::Edit, "Expander_Course", "", A::Top, 0, 24);
  r.Add("Button_LinkCourseToWind", K::Button, "Expander_Course", "Set course angle to windward",
        A::Top, 0, 26, E::OnClick, "Button_LinkCourseToWindClick");
  r.Strip("Layout_CourseAreas", "Expander_Course", 28);
  r.Add("ComboBox_CourseAreas", K::ComboBox, "Layout_CourseAreas", "none", A::Left, 196, 0,
        E::OnChange, "ComboBox_CourseAreasChange");
  r.Add("SpeedButton_CourseAreas", K::SpeedButton, "Layout_CourseAreas", "...", A::Left, 26, 0,
        E::OnMouseUp, "SpeedButton_CourseAreasMouseUp", 0, "Define course areas");
  r.Strip("Layout_Boundaries", "Expander_Course", 28);
  r.Add("ComboBox_Boundaries", K::ComboBox, "Layout_Boundaries", "none", A::Left, 196, 0,
        E::OnChange, "ComboBox_BoundariesChange");
  r.Add("SpeedButton_Boundaries", K::SpeedButton, "Layout_Boundaries", "...", A::Left, 26, 0,
        E::OnMouseUp, "SpeedButton_BoundariesMouseUp", 0, "Define course areas");

  r.Panel("Expander_Wind", "VertScrollBox_Boats", "Boat 1 - Wind", 352);
  r.Add("Label_Wind", K::Label, "Expander_Wind", "", A::None, 120, 20);
  r.Add("Layout_Wind", K::Layout, "Expander_Wind", "", A::Top, 0, 30, E::None, "", F::NoMargins);
  r.Add("RadioButton_NoneWind", K::RadioButton, "Layout_Wind", "None", A::Top, 0, 24, E::OnClick,
        "RadioButton_WindClick", 0, "RadioButton_WindClick");
  r.Source("Layout_TrueWind", "Expander_Wind", "RadioButton_TrueWind", "Static wind field",
           "RadioButton_WindClick", "SpeedButton_TrueWind", "Define static wind",
           "SpeedButton_CopyTrueWind");
  r.Source("Layout_GRIBWind", "Expander_Wind", "RadioButton_GRIBWind", "GRIB wind field",
           "RadioButton_WindClick", "SpeedButton_GRIBWind", "Load GRIB wind",
           "SpeedButton_CopyGRIBWind");
  r.Add("Image_GRIBWind", K::Image, "Layout_GRIBWind", "", A::Left, 16, 0, E::OnPaint,
        "Image_GRIBWindPaint");
  r.Source("Layout_SimulatorWind", "Expander_Wind", "RadioButton_SimulatorWind",
           "Coachboat wind field", "RadioButton_WindClick", "SpeedButton_SimulatorWind",
           "Load wind simulation", "SpeedButton_CopyCoachboatWind");
  r.Add("Image_CoachboatWind", K::Image, "Layout_SimulatorWind", "", A::Left, 16, 0, E::OnPaint,
        "Image_CoachboatWindPaint");
  r.Source("Layout_WindPatterns", "Expander_Wind", "RadioButton_PatternWind",
           "Pattern wind field", "RadioButton_WindClick", "SpeedButton_PatternWind",
           "Define wind patterns", "SpeedButton_CopyPatternWind");
  r.Add("Image_PatternWind", K::Image, "Layout_WindPatterns", "", A::Left, 16, 0, E::OnPaint,
        "Image_PatternWindPaint");
  r.Add("Memo_WindPattern", K::Memo, "Expander_Wind", "", A::Top, 0, 140);

  r.Panel("Expander_Current", "VertScrollBox_Boats", "Boat 1 - Currents", 228);
  r.Add("Label_Currents", K::Label, "Expander_Current", "", A::None, 120, 20);
  r.Add("Layout_Currents", K::Layout, "Expander_Current", "", A::Top, 0, 26, E::None, "",
        F::NoMargins);
  r.Add("RadioButton_NoneCurrent", K::RadioButton, "Layout_Currents", "None", A::Top, 0, 24,
        E::OnClick, "RadioButton_CurrentClick", 0, "RadioButton_CurrentClick");
  r.Source("Layout_ModelCurrents", "Expander_Current", "RadioButton_ModelCurrent",
           "Model currents field", "RadioButton_CurrentClick", "SpeedButton_ModelCurrent",
           "Load currents model", "SpeedButton_CopyModelCurrent");
  r.Add("Image_ModelCurrent", K::Image, "Layout_ModelCurrents", "", A::Left, 16, 0, E::OnPaint,
        "Image_ModelCurrentPaint");
  r.Add("Label_ModelCalibration", K::Label, "Layout_ModelCurrents", "", A::Left, 20, 0);
  r.Source("Layout_GRIBCurrents", "Expander_Current", "RadioButton_GRIBCurrent",
           "GRIB currents field", "RadioButton_CurrentClick", "SpeedButton_GRIBCurrent",
           "Load GRIB currents", "SpeedButton_CopyGRIBCurrent");
  r.Add("Image_GRIBCurrent", K::Image, "Layout_GRIBCurrents", "", A::Left, 16, 0, E::OnPaint,
        "Image_GribCurrentPaint");
  r.Add("Label_GRIBCalibration", K::Label, "Layout_GRIBCurrents", "", A::Left, 20, 0);
  r.Source("Layout_SimulatorCurrents", "Expander_Current", "RadioButton_SimulatorCurrent",
           "Measured currents field", "RadioButton_CurrentClick", "SpeedButton_SimulatorCurrent",
           "Load currents simulation", "SpeedButton_CopySimulatorCurrent");
  r.Source("Layout_TrackCurrents", "Expander_Current", "RadioButton_TrackCurrent",
           "Boat data currents", "RadioButton_CurrentClick", "SpeedButton_TrackCurrent",
           "Load track currents", "");
  r.Source("Layout_SynthCurrents", "Expander_Current", "RadioButton_SynthCurrent",
           "Synthetic currents field", "RadioButton_CurrentClick", "SpeedButton_SynthCurrent",
           "Load synthetic currents", "");
  r.Add("Image_SynthCurrent", K::Image, "Layout_SynthCurrents", "", A::Left, 16, 0, E::OnPaint,
        "Image_SynthCurrentPaint");
  r.Add("Label_SynthCalibration", K::Label, "Layout_SynthCurrents", "", A::Left, 20, 0);

  r.Panel("Expander_StripCharts", "VertScrollBox_Boats", "Strip charts", 164, F::Closed);
  for (const char* name : {"Wind", "Currents", "Jumbos", "X-Jumbos"}) {
    std::string stem = name;
    if (stem == "X-Jumbos") stem = "XJumbos";
    r.Add("CheckBox_Strip" + stem, K::CheckBox, "Expander_StripCharts", name, A::Top, 0, 24,
          E::OnChange, "CheckBox_StripChartChange", stem == "XJumbos" ? F::Disabled : 0);
  }

  r.Panel("Expander_Tides", "VertScrollBox_Boats", "Tide tables", 298, F::Closed);
  r.Strip("Layout_TideTable", "Expander_Tides", 28);
  r.Add("Edit_TideTable", K::Edit, "Layout_TideTable", "", A::Left, 196, 0);
  r.Add("SpeedButton_TideTables", K::SpeedButton, "Layout_TideTable", "...", A::Left, 26, 0,
        E::OnMouseUp, "SpeedButton_TideTablesMouseUp");
  r.Strip("Layout_TidesBase", "Expander_Tides", 26);
  r.Add("RadioButton_TidesLocalTime", K::RadioButton, "Layout_TidesBase", "Local Time", A::Left,
        110, 0, E::OnClick, "RadioButton_TidesLocalTimeClick", 0, "Tides");
  r.Add("RadioButton_TidesGMT", K::RadioButton, "Layout_TidesBase", "GMT", A::Left, 80, 0,
        E::OnClick, "RadioButton_TidesGMTClick", 0, "Tides");
  r.Add("ListView_Tides", K::ListView, "Expander_Tides", "", A::Client, 0, 0);

  r.Panel("Expander_Realtime", "VertScrollBox_Boats", "Realtime measurements", 164, F::Closed);
  r.Strip("Layout_CurrentSensor", "Expander_Realtime", 28);
  r.Add("Edit_CurrentSensor", K::Edit, "Layout_CurrentSensor", "", A::Left, 196, 0);
  r.Add("Image_CurrentSync", K::Image, "Layout_CurrentSensor", "", A::Left, 16, 0, E::OnPaint,
        "Image_CurrentSyncPaint");
  r.Strip("Layout_WindSensor", "Expander_Realtime", 28);
  r.Add("Edit_WindSensor", K::Edit, "Layout_WindSensor", "", A::Left, 196, 0);
  r.Add("Image_WindSync", K::Image, "Layout_WindSensor", "", A::Left, 16, 0, E::OnPaint,
        "Image_WindSyncPaint");
}

// One strip-chart panel: control column, two chart halves and the floating caption label.
void AddStripPanel(TRowList& r, const TStripPanel& p) {
  const std::string stem(p.Stem);
  const std::string chart(p.Chart);
  const std::string panel(p.Expander);
  const std::string control = "Layout_" + chart + "Control";
  r.Add(panel, K::Expander, "Layout_MidMap", std::string(p.Caption), A::Bottom, 0, 171,
        E::OnExpandedChanging, "Expander_ExpandedChanging");
  r.Add(control, K::Layout, panel, "", A::Left, kStripControlWidth, 0, E::None, "",
        F::NoMargins);
  if (stem == "StripWind" || stem == "StripCurrents") {
    r.Add("ComboBox_" + stem + "Position", K::ComboBox, control,
          "Mouse right|Leg start|Leg center|Leg finish", A::Top, 0, 24, E::OnChange,
          "ComboBox_StripPositionChange");
  }
  if (stem == "StripCurrents") {
    r.Add("Layout_StripCurrentsFetch", K::Layout, control, "", A::Top, 0, 26);
    r.Add("ComboBox_StripCurrentsFetch", K::ComboBox, "Layout_StripCurrentsFetch", "", A::Client,
          0, 0, E::OnChange, "ComboBox_StripFetchChange");
  }
  for (const char* row : {"TimeFrom", "TimeTo"}) {
    const std::string layout = "Layout_" + stem + row;
    const std::string handler = "Button_" + stem + row + "Click";
    r.Strip(layout, control, 26);
    r.Add("Button_" + stem + row + "L", K::Button, layout, "<", A::Left, 30, 0, E::OnClick,
          handler);
    r.Add("Label_" + stem + row + "Value", K::Label, layout, "01:00", A::Left, 60, 0);
    r.Add("Button_" + stem + row + "R", K::Button, layout, ">", A::Left, 30, 0, E::OnClick,
          handler);
  }
  const std::string intervals = "Layout_" + stem + "Interval";
  r.Strip(intervals, control, 26);
  for (size_t i = 0; i < 4; ++i) {
    r.Add("SpeedButton_" + stem + std::string(kStripIntervalSuffixes[i]), K::SpeedButton,
          intervals, std::string(kStripIntervalTexts[i]), A::Left, 50, 0, E::OnClick,
          "SpeedButton_" + stem + "Click", F::StaysPressed, chart);
  }
  for (std::string_view half : {p.LeftHalf, p.RightHalf}) {
    const std::string layout = "Layout_" + chart + std::string(half);
    r.Add(layout, K::Layout, panel, "", A::Left, 300, 0, E::None, "", F::NoMargins);
    r.Add("Image_" + chart + std::string(half), K::Image, layout, "", A::Client, 0, 0, E::OnPaint,
          "Image_StripPaint");
    if (stem != "StripXJumbos") continue;
    const std::string side = half == "Lft" ? "L" : "R";
    for (const char* n : {"1", "2"}) {
      r.Add("ComboBox_StripXJumbo" + side + n, K::ComboBox, layout, "", A::None, 90, 22);
    }
  }
  r.Add("Label_" + chart, K::Label, panel, "", A::None, 240, 20);
}

void AddMiddleColumn(TRowList& r) {
  r.Add("Layout_Mid", K::Layout, "", "", A::Client, 0, 0, E::None, "", F::NoMargins);
  r.Add("Expander_Debugging", K::Expander, "Layout_Mid", "Debug", A::Right, 256, 0, E::None, "",
        F::Hidden);
  r.Add("Button_Test", K::Button, "Expander_Debugging", "Clear", A::Bottom, 0, 26, E::OnClick,
        "Button_TestClick");
  r.Add("Edit_Debugging", K::Edit, "Expander_Debugging", "", A::Bottom, 0, 24);
  r.Add("Memo_Debugging", K::Memo, "Expander_Debugging", "", A::Client, 0, 0);

  r.Add("Layout_TimeControl", K::Layout, "Layout_Mid", "", A::Bottom, 0, 70, E::None, "",
        F::NoMargins);
  r.Add("Expander_TimeShift", K::Expander, "Layout_TimeControl",
        "Time shift - Time on leg routing", A::Client, 0, 0, E::OnResize,
        "Expander_TimeShiftResize");
  r.Add("Layout_TimeMMin", K::Layout, "Expander_TimeShift", "", A::Top, 0, 32, E::OnResize,
        "Layout_TimeMMinResize", F::NoMargins);
  for (const TTimeShiftButton& b : kTimeShiftButtons) {
    // The minus buttons stand left of the time label, the plus buttons right of it.
    if (b.Name == "Button_P30") {
      r.Add("Label_TimeOnLeg", K::Label, "Layout_TimeMMin", "00:00", A::Left, 110, 0);
    }
    r.Add(std::string(b.Name), K::Button, "Layout_TimeMMin", std::string(b.Text), A::Left, 60, 0,
          E::OnClick, "Button_TimeClick");
  }
  const struct { const char* Name; K Kind; const char* Text; float Width; E Event; const char* Handler; }
      player[] = {
          {"SpeedButton_StepDn", K::SpeedButton, "<", 24, E::OnClick, "SpeedButton_StepDnClick"},
          {"Label_StepPlayer", K::Label, "10x", 36, E::None, ""},
          {"SpeedButton_StepUp", K::SpeedButton, ">", 24, E::OnClick, "SpeedButton_StepUpClick"},
          {"SpeedButton_Pause", K::SpeedButton, "||", 24, E::OnClick, "SpeedButton_PauseClick"},
          {"SpeedButton_Play", K::SpeedButton, "|>", 24, E::OnClick, "SpeedButton_PlayClick"},
          {"Image_Player", K::Image, "", 16, E::OnPaint, "Image_PlayerPaint"},
          {"CheckBox_Skerrow", K::CheckBox, "Media player", 110, E::OnChange,
           "CheckBox_SkerrowChange"}};
  for (const auto& c : player) {
    r.Add(c.Name, c.Kind, "Expander_TimeShift", c.Text, A::None, c.Width, 24, c.Event, c.Handler);
  }

  r.Add("Layout_MidMap", K::Layout, "Layout_Mid", "", A::Client, 0, 0, E::None, "", F::NoMargins);
  // Bottom-aligned panels stack downwards in child order: the lowest is made last.
  for (size_t i : {2u, 3u, 0u, 1u}) AddStripPanel(r, kStripPanels[i]);
  r.Add("Expander_Map", K::Expander, "Layout_MidMap",
        "Location - Time 00:00 before HW at GMT 00:00", A::Client, 0, 0, E::OnResize,
        "Expander_MapResize");
  r.Add("Label_Map", K::Label, "Expander_Map", "", A::None, 300, 20);
  r.Add("Label_Magnetic", K::Label, "Expander_Map", "M", A::None, 20, 20);
  r.Add("Layout_MapHeader", K::Layout, "Expander_Map", "", A::Top, 0, 0, E::None, "",
        F::NoMargins);
  r.Add("Layout_Map", K::Layout, "Expander_Map", "", A::Client, 0, 0, E::None, "", F::NoMargins);
  r.Add("Image_Map", K::Image, "Layout_Map", "", A::Client, 0, 0, E::OnResize, "Image_MapResize",
        F::NoMargins);
  r.Add("Layout_ScaleCurrent", K::Layout, "Layout_Map", "", A::None, 56, 28);
  r.Add("SpeedButton_ScaleCurrentDn", K::SpeedButton, "Layout_ScaleCurrent", "-", A::Left, 24, 0,
        E::OnClick, "SpeedButton_ScaleCurrentDnClick");
  r.Add("SpeedButton_ScaleCurrentUp", K::SpeedButton, "Layout_ScaleCurrent", "+", A::Left, 24, 0,
        E::OnClick, "SpeedButton_ScaleCurrentUpClick");

  r.Add("Layout_AppStart", K::Layout, "Layout_MidMap", "", A::Contents, 0, 0, E::None, "",
        F::Hidden);
  r.Add("Rectangle_AppStart", K::Rectangle, "Layout_AppStart", "", A::Client, 0, 0);
  r.Add("Layout_AppStartBlock", K::Layout, "Rectangle_AppStart", "", A::Center, 320, 252);
  r.Add("Image_AppStart", K::Image, "Layout_AppStartBlock", "", A::Top, 0, 196);
  r.Add("Text_AppStart", K::Text, "Layout_AppStartBlock", "Loading maps ...", A::Top, 0, 24);
  r.Add("ProgressBar_AppStart", K::ProgressBar, "Layout_AppStartBlock", "", A::Top, 0, 16);
}

void AddJumbos(TRowList& r) {
  r.Panel("Expander_Jumbos", "VertScrollBox_Rgt", "Jumbos", 264, F::Closed);
  for (const char* side : {"Lft", "Rgt"}) {
    const std::string s = side;
    const std::string layout = "Layout_Jumbos" + s;
    r.Add(layout, K::Layout, "Expander_Jumbos", "", A::Left, 124, 0, E::None, "", F::NoMargins);
    r.Add("ComboBox_Boat" + s, K::ComboBox, layout, "none", A::Top, 0, 24, E::OnChange,
          "ComboBox_Boat" + s + "Change");
    for (const char* value : {"SOW", "HDG", "TWA", "TWAD", "AWA", "AWAD", "HEEL", "RUD", "RUDD",
                              "BLP"}) {
      r.Add(std::string("Label_") + value + s, K::Label, layout, "", A::Top, 0, 20);
    }
  }
  r.Panel("Expander_XJumbos", "VertScrollBox_Rgt", "X-Jumbos", 300, F::Closed);
  for (const char* side : {"L", "R"}) {
    const std::string s = side;
    const std::string layout = "Layout_XJumbos" + s;
    r.Add(layout, K::Layout, "Expander_XJumbos", "", A::Left, 124, 0, E::None, "", F::NoMargins);
    r.Add("ComboBox_XBoat" + s, K::ComboBox, layout, "", A::Top, 0, 24, E::OnChange,
          "ComboBox_XBoat" + s + "Change");
    // The rows that the shown track fills set the list's height (the data bundle's layout).
    const std::string list = "ListBox_XJumbos" + s;
    r.Add(list, K::ListBox, layout, "", A::Top, 0, 0);
    for (int i = 0; i < 10; ++i) {
      const std::string n = std::to_string(i);
      const std::string item = "ListBoxItem_X" + s + n;
      r.Add(item, K::ListBoxItem, list, "", A::None, 0, 24);
      r.Add("Label_X" + s + n, K::Label, item, "", A::Left, 70, 0);
      r.Add("Label_X" + s + n + "Unit", K::Label, item, "", A::Left, 40, 0);
    }
  }
}

void AddRightColumn(TRowList& r) {
  r.Add("Layout_Rgt", K::Layout, "", "", A::Right, 260, 0, E::None, "", F::NoMargins);
  r.Panel("Expander_Legs", "Layout_Rgt", "Leg selection", 68, 0, A::Bottom);
  r.Add("SpeedButton_LegDn", K::SpeedButton, "Expander_Legs", "<", A::Left, 40, 0, E::OnClick,
        "SpeedButton_LegDnClick");
  r.Add("Label_Leg", K::Label, "Expander_Legs", "Leg 1", A::Left, 120, 0);
  r.Add("SpeedButton_LegUp", K::SpeedButton, "Expander_Legs", ">", A::Left, 40, 0, E::OnClick,
        "SpeedButton_LegUpClick");
  r.Panel("Expander_Zoom", "Layout_Rgt", "Zoom", 68, 0, A::Bottom);
  for (const auto& zoom : kZoomButtons) {
    r.Add(std::string(zoom.Name), K::Button, "Expander_Zoom", std::string(zoom.Text), A::Left, 60,
          0, E::OnClick, "Button_ZoomClick");
  }
  r.Add("VertScrollBox_Rgt", K::VertScrollBox, "Layout_Rgt", "", A::Client, 0, 0,
        E::OnCalcContentBounds, "VertScrollBox_RgtCalcContentBounds", F::NoMargins);

  r.Panel("Expander_MapSettings", "VertScrollBox_Rgt", "General map settings", 100, F::Closed);
  for (const char* size : {"Routing", "Tracks"}) {
    r.Add(std::string("ComboBox_BoatSize") + size, K::ComboBox, "Expander_MapSettings",
          "extra small|small |regular |large|extra large", A::Top, 0, 24, E::OnChange,
          std::string("ComboBox_BoatSize") + size + "Change");
  }
  r.Panel("Expander_MapSettingsBoat", "VertScrollBox_Rgt", "Boat 1 - Map settings", 150,
          F::Closed);
  const struct { const char* Name; const char* Text; } draws[] = {
      {"CheckBox_DrawLaylines", "Draw laylines"}, {"CheckBox_DrawSmallBoats", "Draw small boats"},
      {"CheckBox_DrawFinaltack", "Draw final tack"}, {"CheckBox_DrawAllLegs", "Draw all legs"},
      {"CheckBox_DrawRouting", "Draw routing"}};
  for (const auto& d : draws) {
    r.Add(d.Name, K::CheckBox, "Expander_MapSettingsBoat", d.Text, A::Top, 0, 22, E::OnChange,
          "CheckBox_DrawMapSettingsChange");
  }
  r.Panel("Expander_RoutingMethod", "VertScrollBox_Rgt", "Boat 1 - Routing settings", 228,
          F::Closed);
  const struct { const char* Name; const char* Items; const char* Handler; } methods[] = {
      {"ComboBox_MethodBeat", "Dynamic grid", "RoutingDataChange"},
      {"ComboBox_MethodRun", "Dynamic grid", "RoutingDataChange"},
      {"ComboBox_MethodReach", "Rhumbline routing|Isochrone routing", "RoutingDataChange"},
      {"ComboBox_MethodSmallBoats", "", "ComboBox_MethodSmallBoatsChange"},
      {"ComboBox_MethodAccuracy", "", "ComboBox_MethodAccuracyChange"},
      {"ComboBox_MethodWindShift", "", "ComboBox_MethodWindShiftChange"}};
  for (const auto& m : methods) {
    r.Add(m.Name, K::ComboBox, "Expander_RoutingMethod", m.Items, A::Top, 0, 24, E::OnChange,
          m.Handler);
  }
  AddJumbos(r);

  r.Panel("Expander_RunRouting", "VertScrollBox_Rgt", "Run routing", 228);
  for (int boat = 1; boat <= 4; ++boat) {
    const std::string n = std::to_string(boat);
    const std::string layout = "Layout_RoutingBoat" + n;
    r.Strip(layout, "Expander_RunRouting", 24);
    r.Add("CheckBox_RoutingBoat" + n, K::CheckBox, layout, "Boat " + n, A::Left, 80, 0,
          E::OnChange, "RoutingDataChange");
    r.Add("ProgressBar_RoutingBoat" + n, K::ProgressBar, layout, "", A::Client, 0, 0);
  }
  r.Add("Edit_Routing", K::Edit, "Expander_RunRouting", "", A::Top, 0, 24);
  r.Strip("Layout_RoutingButtons", "Expander_RunRouting", 28);
  r.Add("Button_RoutingLeg", K::Button, "Layout_RoutingButtons", "Single leg", A::Left, 76, 0,
        E::OnClick, "Button_RoutingLegClick");
  r.Add("Button_RoutingAll", K::Button, "Layout_RoutingButtons", "All legs", A::Left, 76, 0,
        E::OnClick, "Button_RoutingAllClick");
  r.Add("Button_RoutingClr", K::Button, "Layout_RoutingButtons", "Clear", A::Left, 60, 0,
        E::OnClick, "Button_RoutingClrClick");
  r.Add("Image_Routing", K::Image, "Layout_RoutingButtons", "", A::Left, 16, 0, E::OnPaint,
        "Image_RoutingPaint");
  r.Add("Rectangle_RoutingColor", K::Rectangle, "Expander_RunRouting", "", A::Top, 0, 6);
  r.Panel("Expander_RoutingResults", "VertScrollBox_Rgt", "Boat 1 - Routing results - Leg 1",
          833);
  r.Add("ListView_Routing", K::ListView, "Expander_RoutingResults", "", A::Client, 0, 0);
  r.Panel("Expander_LeaderBoard", "VertScrollBox_Rgt", "Leaderboard", 282);
  r.Add("TMSFMXGrid_LeaderBoard", K::Grid, "Expander_LeaderBoard", "", A::Client, 0, 0);
}

void AddMenus(TRowList& r) {
  std::string_view lastMenu;
  for (const TMenuEntry& entry : kMenuEntries) {
    if (entry.Menu != lastMenu) {
      r.Add(std::string(entry.Menu), K::MenuItem, "MainMenu", std::string(entry.MenuText),
            A::None, 0, 0);
      lastMenu = entry.Menu;
    }
    r.Add(std::string(entry.Item), K::MenuItem, std::string(entry.Menu),
          std::string(entry.ItemText), A::None, 0, 0, E::OnClick, "MenuItemClick");
  }
}

std::vector<TControlRow> MakeRows() {
  TRowList r;
  // Right and left columns first, so that the middle column fills what they leave.
  AddLeftColumn(r);
  AddRightColumn(r);
  AddMiddleColumn(r);
  AddMenus(r);
  return std::move(r.Rows);
}

// ---- Building ----------------------------------------------------------------------------------

template <class T>
TControl* New(TFmxObject& owner) {
  return new T(&owner);
}

TControl* NewControl(TControlKind kind, TFmxObject& owner) {
  switch (kind) {
    case K::Layout: return New<TLayout>(owner);
    case K::FlowLayout: return New<TFlowLayout>(owner);
    case K::VertScrollBox: return New<TVertScrollBox>(owner);
    case K::Expander: return New<TExpander>(owner);
    case K::Rectangle: return New<TRectangle>(owner);
    case K::Image: return New<TImage>(owner);
    case K::Label: return New<TLabel>(owner);
    case K::Text: return New<TText>(owner);
    case K::Edit: return New<TEdit>(owner);
    case K::Memo: return New<TMemo>(owner);
    case K::Button: return New<TButton>(owner);
    case K::SpeedButton: return New<TSpeedButton>(owner);
    case K::CheckBox: return New<TCheckBox>(owner);
    case K::RadioButton: return New<TRadioButton>(owner);
    case K::ComboBox: return New<TComboBox>(owner);
    case K::ListBox: return New<TListBox>(owner);
    case K::ListBoxItem: return New<TListBoxItem>(owner);
    case K::ListView: return New<TListView>(owner);
    case K::ProgressBar: return New<TProgressBar>(owner);
    case K::DateEdit: return New<TDateEdit>(owner);
    case K::TimeEdit: return New<TTimeEdit>(owner);
    case K::Grid: return New<TTMSFMXGrid>(owner);
    case K::MenuItem: return New<TMenuItem>(owner);
  }
  return nullptr;
}

// The row's caption, items, group and hint, by what the class has.
void ApplyText(TControl& control, const TControlRow& row) {
  if (auto* combo = dynamic_cast<TComboBox*>(&control)) {
    combo->Assign(SplitControlItems(row.Text));
    if (combo->Count() > 0) combo->SetItemIndex(0);
    return;
  }
  if (auto* memo = dynamic_cast<TMemo*>(&control)) return memo->SetText(row.Text);
  if (auto* text = dynamic_cast<TTextControl*>(&control)) text->SetText(row.Text);
  if (auto* speed = dynamic_cast<TSpeedButton*>(&control)) {
    // A speed button's group is its GroupName when it stays pressed, else its hint.
    if (row.Flags & F::StaysPressed) {
      speed->SetStaysPressed(true);
      speed->SetGroupName(row.Group);
    } else {
      speed->SetHint(row.Group);
    }
  }
  if (auto* radio = dynamic_cast<TRadioButton*>(&control)) radio->SetGroupName(row.Group);
}

void ApplyGeometry(TControl& control, const TControlRow& row) {
  if (!(row.Flags & F::NoMargins) && row.Kind != K::MenuItem) control.SetMargins({2, 2, 2, 2});
  control.SetAlign(row.Align);
  if (row.Width > 0) control.SetWidth(row.Width);
  if (row.Height > 0) control.SetHeight(row.Height);
  if (row.Flags & F::Hidden) control.SetVisible(false);
  if (row.Flags & F::Disabled) control.SetEnabled(false);
  if (auto* expander = dynamic_cast<TExpander*>(&control); expander && (row.Flags & F::Closed)) {
    expander->SetIsExpanded(false);
  }
}

}  // namespace

std::string JoinControlItems(std::span<const std::string_view> items) {
  std::string text;
  for (std::string_view item : items) {
    if (!text.empty()) text += '|';
    text += item;
  }
  return text;
}

std::vector<std::string> SplitControlItems(std::string_view text) {
  std::vector<std::string> items;
  if (text.empty()) return items;
  size_t start = 0;
  for (size_t bar = text.find('|'); bar != std::string_view::npos; bar = text.find('|', start)) {
    items.emplace_back(text.substr(start, bar - start));
    start = bar + 1;
  }
  items.emplace_back(text.substr(start));
  return items;
}

const std::vector<TControlRow>& MainWindowRows() {
  static const std::vector<TControlRow> rows = MakeRows();
  return rows;
}

TNamedControls BuildControlTree(TForm& form, TMainMenu& mainMenu,
                                const std::vector<TControlRow>& rows,
                                const THandlerBinder& bind) {
  TNamedControls named;
  for (const TControlRow& row : rows) {
    TFmxObject* parent = &form;
    if (row.Parent == "MainMenu") parent = &mainMenu;
    else if (!row.Parent.empty()) {
      const auto found = named.find(row.Parent);
      if (found == named.end()) {
        throw EArgumentException("Control " + row.Name + " names the parent " + row.Parent +
                                 ", which is not made before it");
      }
      parent = found->second;
    }
    if (named.contains(row.Name)) {
      throw EArgumentException("Control " + row.Name + " is named twice");
    }
    TControl* control = NewControl(row.Kind, form);
    control->SetName(row.Name);
    ApplyText(*control, row);
    ApplyGeometry(*control, row);
    control->SetParent(parent);
    named.emplace(row.Name, control);
    if (!row.Handler.empty()) bind(*control, row);
  }
  return named;
}
