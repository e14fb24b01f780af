#include "shell/CFormGybeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/CTDateTools.h"
#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsComboBox.h"
#include "data/CTToolFactory.h"
#include "dialogs/CFormCourseLayouts.h"
#include "platform/fmx/DateTimeCtrls.h"
#include "platform/fmx/Dialogs.h"
#include "platform/fmx/FormInput.h"
#include "platform/fmx/FormRenderer.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/Menus.h"
#include "platform/fmx/Objects.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"
#include "routing/CTPackageFactory.h"
#include "shell/CFormLight.h"
#include "shell/CFormLog.h"
#include "sources/CTPackageCourse.h"
#include "sources/CTPackageMaps.h"
#include "tests/data/CTTestDocuments.h"
#include "tests/shell/CTFailingWrite.h"
#include "tests/shell/CTShellSpies.h"
#include "tests/sample/CTSampleData.h"
#include "tests/support/TestSupport.h"

namespace {

class CFormGybeline : public testing::Test {
 protected:
  void SetUp() override {
    TModalScript::Clear();
    // A data root with its chart, so that showing the window downloads nothing.
    sample::CopyInto(Documents.Root());
    Form.AfterConstruction();
    Form.ToolFactory->FormTools->UnlockUI();
    Form.StartJob = [this](TMainJob job, TProc) { Jobs.push_back(job); };
  }
  void TearDown() override { TModalScript::Clear(); }

  TControl& C(std::string_view name) {
    TControl* control = Form.Control<TControl>(name);
    EXPECT_NE(control, nullptr) << name;
    return *control;
  }
  TDataFactory& Data() { return *Form.DataFactory; }

  datatest::TTestDocuments Documents;
  TForm_Gybeline Form;
  std::vector<TMainJob> Jobs;
};

// ---- The control tree --------------------------------------------------------------------------

TEST_F(CFormGybeline, EveryRegistryEntryIsTheWindowsControlOfThatName) {
  const struct {
    const TControlRegistry& Registry;
    std::span<const TRegistryEntry> Order;
  } registries[] = {{Data().UIMobile, kUIMobileOrder},      {Data().UIExpander, kUIExpanderOrder},
                    {Data().UILayout, kUILayoutOrder},      {Data().UIControls, kUIControlsOrder},
                    {Data().UIJumbos, kUIJumbosOrder},      {Data().UIXJumbos, kUIXJumbosOrder},
                    {Data().UITimeShift, kUITimeShiftOrder}};
  for (const auto& r : registries) {
    ASSERT_EQ(r.Registry.size(), r.Order.size());
    for (const TRegistryEntry& entry : r.Order) {
      SCOPED_TRACE(entry.Name);
      EXPECT_EQ(r.Registry[static_cast<size_t>(entry.Index)], Form.Control<TObject>(entry.Name));
    }
  }
}

TEST_F(CFormGybeline, ATableRowWithAParentMadeLaterIsRefused) {
  TForm form;
  TMainMenu menu;
  const std::vector<TControlRow> rows = {{"Label_Child", TControlKind::Label, "Layout_Later", "x"},
                                         {"Layout_Later", TControlKind::Layout, "", ""}};
  EXPECT_THROW(BuildControlTree(form, menu, rows, {}), EArgumentException);
  const std::vector<TControlRow> twice = {{"Label_A", TControlKind::Label, "", "a"},
                                          {"Label_A", TControlKind::Label, "", "b"}};
  EXPECT_THROW(BuildControlTree(form, menu, twice, {}), EArgumentException);
}

TEST_F(CFormGybeline, EveryHandlerOfTheControlTableIsBound) {
  // A typo in a handler name of the table shows up here.
  EXPECT_EQ(Form.UnboundHandlers(), std::vector<std::string>{});
}

TEST_F(CFormGybeline, PanelsStartOpenOrClosedAsLaidOut) {
  const struct {
    const char* Name;
    bool Expanded;
  } panels[] = {{"Expander_BoatSelection", true}, {"Expander_Start", true},
                {"Expander_Boat", false},         {"Expander_Course", false},
                {"Expander_Wind", true},          {"Expander_Current", true},
                {"Expander_StripCharts", false},  {"Expander_Tides", false},
                {"Expander_Realtime", false},     {"Expander_MapSettings", false},
                {"Expander_Jumbos", false},       {"Expander_XJumbos", false},
                {"Expander_RunRouting", true},    {"Expander_RoutingResults", true},
                {"Expander_LeaderBoard", true},   {"Expander_Legs", true},
                {"Expander_Zoom", true}};
  for (const auto& p : panels) {
    SCOPED_TRACE(p.Name);
    EXPECT_EQ(Form.Control<TExpander>(p.Name)->IsExpanded(), p.Expanded);
  }
  for (const TStripPanel& panel : kStripPanels) EXPECT_FALSE(C(panel.Expander).Visible());
  EXPECT_FALSE(C("CheckBox_StripXJumbos").Enabled());
  EXPECT_FALSE(C("Expander_Debugging").Visible());
}

TEST_F(CFormGybeline, ShowFillsTheRoutingSettingsTheBoatColoursAndThePlayerStep) {
  Data().InterfaceTime.PlayerStep = 4;
  Form.ToolFactory->FormTools->LockUI();
  Form.Show();
  EXPECT_FALSE(Form.ToolFactory->FormTools->GetLockUI());
  for (const TComboFill& fill : kRoutingComboFills) {
    SCOPED_TRACE(fill.Name);
    const auto& combo = *Form.Control<TComboBox>(fill.Name);
    EXPECT_EQ(combo.Items(), std::vector<std::string>(fill.Items.begin(), fill.Items.end()));
    EXPECT_EQ(combo.ItemIndex(), fill.ItemIndex);
  }
  EXPECT_EQ(Form.Control<TComboBox>("ComboBox_MethodSmallBoats")->Text(), "3 min");
  EXPECT_EQ(Form.Control<TComboBox>("ComboBox_StripCurrentsFetch")->Text(), "100 m");
  EXPECT_EQ(Form.Control<TComboBox>("ComboBox_StripWindPosition")->Text(), "Leg center");
  EXPECT_EQ(Form.Control<TRectangle>("Rectangle_ColorBoat2")->Fill().Color, 0xFF7CFC00u);
  EXPECT_EQ(Form.Control<TRectangle>("Rectangle_ColorBoat4")->Fill().Color, 0xFFFFB6C1u);
  EXPECT_EQ(dynamic_cast<TLabel&>(C("Label_StepPlayer")).Text(), "4x");
}

// ---- Layout geometry ---------------------------------------------------------------------------

TEST_F(CFormGybeline, LeftColumnMarginFollowsItsWidthAndThePresetButtonsHugTheRightEdge) {
  const struct {
    float PanelWidth;
    float Margin;
  } cases[] = {{255, 2}, {256, 0}, {300, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.PanelWidth);
    C("Expander_BoatSelection").SetAlign(TAlignLayout::None);
    C("Expander_BoatSelection").SetWidth(c.PanelWidth);
    Form.FormAdjustLayoutLft();
    EXPECT_EQ(C("Layout_Lft").Margins().Right, c.Margin);
    // Buttons are 24 wide: 8 from the edge, then 2 apart.
    EXPECT_EQ(C("SpeedButton_CloseAll").Position().X, c.PanelWidth - 24 - 8);
    EXPECT_EQ(C("SpeedButton_Default").Position().X, c.PanelWidth - 24 - 8 - 2 - 24);
    EXPECT_EQ(C("SpeedButton_OpenAll").Position().X, c.PanelWidth - 24 - 8 - 2 * (2 + 24));
  }
}

TEST_F(CFormGybeline, RightColumnMarginsFollowItsWidth) {
  const struct {
    float Width;
    float Column;
    float Legs;
  } cases[] = {{255, 4, 0}, {256, 2, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Width);
    C("Expander_MapSettings").SetAlign(TAlignLayout::None);
    C("Expander_MapSettings").SetWidth(c.Width);
    Form.FormAdjustLayoutRgt();
    EXPECT_EQ(C("Layout_Rgt").Margins().Right, c.Column);
    EXPECT_EQ(C("Expander_Legs").Margins().Right, c.Legs);
    EXPECT_EQ(C("Expander_Zoom").Margins().Right, c.Legs);
  }
}

TEST_F(CFormGybeline, StripChartHalvesShareThePanelAndTheCaptionCentresOverThemInTheHeader) {
  for (const TStripPanel& p : kStripPanels) {
    SCOPED_TRACE(p.Expander);
    C(p.Expander).SetAlign(TAlignLayout::None);
    C(p.Expander).SetWidth(1000);
  }
  Form.FormAdjustStripCharts();
  for (const TStripPanel& p : kStripPanels) {
    SCOPED_TRACE(p.Expander);
    const std::string chart(p.Chart);
    EXPECT_EQ(C("Layout_" + chart + std::string(p.LeftHalf)).Width(), (1000 - 208) / 2.0f);
    EXPECT_EQ(C("Layout_" + chart + std::string(p.RightHalf)).Width(), (1000 - 208) / 2.0f);
    const TControl& label = C("Label_" + chart);
    EXPECT_EQ(label.Position().X, (1000 + 208 - label.Width()) / 2);
    // 22 above the panel's content, inside its header line: not cut by the panel.
    const TRectF panel = C(p.Expander).AbsoluteRect();
    const TRectF caption = label.AbsoluteRect();
    EXPECT_EQ(caption.Top, panel.Top + TExpander::HeaderHeight - 22);
    EXPECT_GE(caption.Top, panel.Top);
    EXPECT_LE(caption.Bottom, panel.Top + TExpander::HeaderHeight);
  }
}

TEST_F(CFormGybeline, PlayerControlsArePlacedFromTheRightEdgeOfTheTimeBar) {
  C("Expander_TimeShift").SetAlign(TAlignLayout::None);
  C("Expander_TimeShift").SetWidth(1000);
  // Widths from the table: check box 110, icon 16, buttons 24, step label 36.
  const struct {
    const char* Name;
    float X;
  } expected[] = {{"CheckBox_Skerrow", 1000 - 110 - 8},  {"Image_Player", 882 - 16 - 10},
                  {"SpeedButton_Play", 856 - 24 - 8},    {"SpeedButton_Pause", 824 - 24 - 4},
                  {"SpeedButton_StepUp", 796 - 24 - 14}, {"Label_StepPlayer", 758 - 36},
                  {"SpeedButton_StepDn", 722 - 24}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.Name);
    EXPECT_EQ(C(e.Name).Position().X, e.X);
  }
}

// The read-out ends 24 px left of the panel's right edge, the magnetic mark at it; the read-out
// stands beside the title where both fit with room between them, else in a line of its own
// below the header, the chart moved down by it.
TEST_F(CFormGybeline, MapHeaderLabelsFollowThePanelsRightEdgeAndLeaveTheTitleWhole) {
  const std::string title =
      "Havnholm - 15.06.2024 - Local time 14:00:00 - 04:27 after HW at  09:33";
  auto& chart = dynamic_cast<TExpander&>(C("Expander_Map"));
  chart.SetAlign(TAlignLayout::None);
  chart.SetText(title);
  const TControl& readOut = C("Label_Map");
  const float titleEnd = TPlainLook::TextInset + PlainTextWidth(title, chart.EffectiveFontSize());
  for (const float width : {570.0f, 900.0f}) {
    SCOPED_TRACE(width);
    chart.SetWidth(width);
    Form.Expander_MapResize(nullptr);
    EXPECT_EQ(readOut.Position().X + readOut.Width(), width - 24);
    EXPECT_EQ(C("Label_Magnetic").Position().X, width - 20);
    const bool beside = readOut.Position().Y < TExpander::HeaderHeight;
    EXPECT_EQ(beside, width == 900);
    if (beside) {
      EXPECT_LT(titleEnd, readOut.Position().X);
    } else {
      EXPECT_EQ(readOut.Position().Y, TExpander::HeaderHeight);
      EXPECT_EQ(chart.Padding().Top, readOut.Height());
    }
  }
}

TEST_F(CFormGybeline, OpeningAPanelGivesItsTableHeight) {
  Data().InterfaceLight.ExpanderBoatHeight = 111;
  Data().InterfaceLight.ExpanderStripChartsHeight = 160;
  for (const TExpanderHeight& entry : kExpanderHeights) {
    SCOPED_TRACE(entry.Expander);
    auto& expander = *Form.Control<TExpander>(entry.Expander);
    const float before = expander.ExpandedHeight();
    Form.Expander_ExpandedChanging(&expander);
    switch (entry.Source) {
      case THeightSource::Fixed:
        EXPECT_EQ(expander.ExpandedHeight(), entry.Height);
        break;
      case THeightSource::Boat:
        EXPECT_EQ(expander.ExpandedHeight(), 111);
        break;
      case THeightSource::StripCharts:
        EXPECT_EQ(expander.ExpandedHeight(), 160);
        break;
      case THeightSource::XJumbos:  // no track shown: the panel's frame only
        EXPECT_EQ(expander.ExpandedHeight(), Data().InterfaceTracks.ExpanderXJumbosHeight);
        EXPECT_NE(expander.ExpandedHeight(), before);
        break;
      case THeightSource::Wind:
      case THeightSource::Currents:
      case THeightSource::Realtime:
        break;
    }
  }
}

TEST_F(CFormGybeline, ChoosingATrackForAnXJumboLaysOutTheRowsItsColumnsFill) {
  TTrack track;
  track.ListHeader = {3, 0, 5, 0, 0, 0, 0, 0, 0, 7};  // three of the ten rows have a column
  track.ListNames = TListString(10, "Value");
  track.ListUnits = TListInteger(10, 0);
  track.ListDigits = TListInteger(10, 1);
  Data().InterfaceTracks.FilterListTrack = {track};
  auto& choice = *Form.Control<TComboBox>("ComboBox_XBoatL");
  SetComboBoxItems(*Form.ToolFactory->FormTools, &choice, TListString{"none", "Track 1"}, 1);
  Form.ComboBox_XBoatChange(&choice);
  EXPECT_EQ(Data().InterfaceTracks.JumboXLft.Selected, 1);
  constexpr float kRow = 28, kFrame = 24 + 25 + 16;
  EXPECT_EQ(Form.Control<TExpander>("Expander_XJumbos")->ExpandedHeight(), 3 * kRow + kFrame);
  EXPECT_EQ(C("ListBox_XJumbosL").Height(), 3 * kRow);
  EXPECT_EQ(C("ListBox_XJumbosR").Height(), 0);
  EXPECT_EQ(Jobs, std::vector<TMainJob>{TMainJob::ChangeXJumbos});
}

TEST_F(CFormGybeline, PresetsOpenAndCloseTheLeftPanelsAndLeaveBoatSelection) {
  Form.SpeedButton_OpenAllClick(nullptr);
  for (const TPanelPreset& p : kPanelPresets)
    EXPECT_TRUE(Form.Control<TExpander>(p.Expander)->IsExpanded());
  Form.SpeedButton_CloseAllClick(nullptr);
  for (const TPanelPreset& p : kPanelPresets)
    EXPECT_FALSE(Form.Control<TExpander>(p.Expander)->IsExpanded());
  Form.SpeedButton_DefaultClick(nullptr);
  for (const TPanelPreset& p : kPanelPresets) {
    SCOPED_TRACE(p.Expander);
    EXPECT_EQ(Form.Control<TExpander>(p.Expander)->IsExpanded(), p.Default);
  }
  const std::set<std::string_view> open = {"Expander_Start", "Expander_Wind", "Expander_Current"};
  for (const TPanelPreset& p : kPanelPresets) EXPECT_EQ(p.Default, open.contains(p.Expander));
  EXPECT_TRUE(Form.Control<TExpander>("Expander_BoatSelection")->IsExpanded());
}

// Narrow, the texts shorten and, where even the short ones do not fit a row of twenty, the plus
// buttons go to a second row below the minus buttons, each under its minus button; wide, one row.
// Every text fits its button.
TEST_F(CFormGybeline, NarrowTimeBarShortensTheTimeShiftTextsAndWrapsThem) {
  const auto fit = [this](float width, const char* m30, const char* ps1, bool wrapped) {
    SCOPED_TRACE(width);
    C("Layout_TimeMMin").SetWidth(width);
    EXPECT_EQ(dynamic_cast<TButton&>(C("Button_M30")).Text(), m30);
    EXPECT_EQ(dynamic_cast<TButton&>(C("Button_PS1")).Text(), ps1);
    for (const TTimeShiftButton& b : kTimeShiftButtons) {
      const auto& button = dynamic_cast<TButton&>(C(b.Name));
      EXPECT_LE(PlainTextWidth(button.Text(), button.EffectiveFontSize()), button.Width())
          << b.Name;
    }
    const TControl& minus = C("Button_M30");
    const TControl& plus = C("Button_P30");
    EXPECT_EQ(plus.Position().Y > minus.Position().Y + minus.Height(), wrapped);
    if (wrapped) {
      EXPECT_FLOAT_EQ(plus.Position().X, minus.Position().X);
    }
  };
  C("Layout_TimeMMin").SetAlign(TAlignLayout::None);
  fit(600, "-30 m", "+1 s", true);
  fit(920, "-30 m", "+1 s", false);
  fit(2000, "-30 min", "+1 sec", false);
}

// ---- Strip-chart time windows --------------------------------------------------------------

struct TStripWindowCase {
  bool FromRow;
  int32_t Interval;
  int32_t Step;
  uint32_t From, To;
  std::optional<uint32_t> Expected;
};

TEST(CTMainWindowTables, StripTimeWindowsStayInsideTheDayAndInOrder) {
  const TStripWindowCase cases[] = {
      {true, 3, -1, 60, 7200, std::nullopt},  // 0 is not above 0
      {false, 3, 1, 0, 86280, 86340u},  // 23:59 lies within the day
      {false, 3, 1, 0, 86220, 86280u},
      {false, 3, 1, 0, 86340, 86399u},  // to the day's last second
      {false, 3, -1, 0, 86399, 86340u},  // back from the day's end: 23:59
      {true, 0, 1, 3600, 7200, std::nullopt},  // 7200 is not below the end
      {false, 0, -1, 3600, 7200, std::nullopt},  // 3600 is not above the start
      {true, 0, -1, 1800, 7200, std::nullopt},  // wraps below zero: refused
      {true, 1, 1, 39600, 61200, 40500u},
      {true, 2, -1, 39600, 61200, 39300u},
      {false, 1, -1, 39600, 61200, 60300u},
      {false, 0, 1, 39600, 82800, 86399u},  // 24:00 cut to the day's last second
      {false, 2, 1, 39600, 86280, 86399u},
      {false, 0, 1, 39600, 86399, std::nullopt},  // nothing lies past the day
      {false, 0, -1, 39600, 86399, 82800u},  // back from the day's end on the hour
      {false, 1, -1, 39600, 86399, 85500u},
      {false, 0, -1, 84000, 86399, std::nullopt},  // 23:00 is not above the start
      {true, 0, 1, 82800, 86399, std::nullopt}};  // 24:00 is not below the end
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.FromRow << ' ' << c.Interval << ' ' << c.Step << ' '
                                    << c.From << ' ' << c.To);
    const auto got = c.FromRow ? StripTimeFrom(c.Interval, c.Step, c.From, c.To)
                               : StripTimeTo(c.Interval, c.Step, c.To, c.From);
    EXPECT_EQ(got, c.Expected);
  }
}

TEST_F(CFormGybeline, AStripArrowMovesItsPanelsWindowOnlyAndStartsTheStripJob) {
  TInterfaceAnalytics& a = Data().InterfaceAnalytics;
  a.StripJumbosTime = 3;  // 1 min
  a.StripJumbosFrom = 60;
  C("Button_StripBoatsTimeFromL").Click();  // 0: refused
  EXPECT_EQ(a.StripJumbosFrom, 60u);
  EXPECT_TRUE(Jobs.empty());
  C("Button_StripBoatsTimeFromR").Click();
  EXPECT_EQ(a.StripJumbosFrom, 120u);
  EXPECT_EQ(a.StripWindFrom, TInterfaceAnalytics::kWindowFromS);
  C("Button_StripWindTimeToL").Click();  // 60 min back from 17:00
  EXPECT_EQ(a.StripWindTo, 16u * 3600);
  EXPECT_EQ(Jobs, (std::vector<TMainJob>{TMainJob::ChangeStrip, TMainJob::ChangeStrip}));
}

TEST_F(CFormGybeline, AnIntervalButtonChangesTheIntervalButNothingElse) {
  C("SpeedButton_StripCurrents5").Click();
  EXPECT_EQ(Data().InterfaceAnalytics.StripCurrentsTime, 2);
  C("SpeedButton_StripXJumbos1").Click();
  EXPECT_EQ(Data().InterfaceAnalytics.StripXJumbosTime, 3);
  EXPECT_EQ(Data().InterfaceAnalytics.StripCurrentsFrom, TInterfaceAnalytics::kWindowFromS);
  EXPECT_TRUE(Jobs.empty());
}

TEST_F(CFormGybeline, StripSwitchesShowTheirPanels) {
  dynamic_cast<TCheckBox&>(C("CheckBox_StripWind")).SetIsChecked(true);
  EXPECT_TRUE(Data().InterfaceAnalytics.StripWindActive);
  EXPECT_TRUE(C("Expander_StripChartWind").Visible());
  EXPECT_FALSE(C("Expander_StripChartCurrents").Visible());
  EXPECT_EQ(Jobs, std::vector<TMainJob>{TMainJob::ChangeStrip});
}

// ---- Time, boat and leg --------------------------------------------------------------------

TEST_F(CFormGybeline, EveryTimeShiftButtonShiftsTheShownTimeByItsAmountAndStartsTheTimeJob) {
  TInterfaceTime& time = Data().InterfaceTime;
  const TDateTime start = EncodeDateTime(2026, 6, 10, 12, 0, 0, 0);
  C("Layout_TimeMMin").SetAlign(TAlignLayout::None);
  C("Layout_TimeMMin").SetWidth(2000);  // wide enough for the full texts
  for (const TTimeShiftButton& b : kTimeShiftButtons) {
    SCOPED_TRACE(b.Name);
    time.DateTimeGMT = start;
    time.DateTimeLOC = Form.ToolFactory->DateTools->GMTToLocal(time.TimeZone, start);
    const TDateTime startLocal = time.DateTimeLOC;
    Jobs.clear();
    C(b.Name).Click();
    for (const double shiftS :
         {(time.DateTimeGMT - start) * 86400.0, (time.DateTimeLOC - startLocal) * 86400.0})
      EXPECT_NEAR(shiftS, b.Minutes * 60.0 + b.Seconds, 1e-3);  // a millisecond
    EXPECT_EQ(Jobs, std::vector<TMainJob>{TMainJob::ChangeTime});
    EXPECT_EQ(dynamic_cast<TButton&>(C(b.Name)).Text(), b.Text);
  }
}

// Where the clocks change (01:00 GMT in Central Europe) a step moves the moment by exactly its
// amount and the local time follows it: over the skipped hour and into the repeated one. Steps
// of the local time went back half an hour ("+30 min" from 02:30 to 03:00 in spring) or 59:59
// ("+1 sec" from 02:59:59 in autumn) and jumped over the repeated hour.
TEST_F(CFormGybeline, ATimeStepAcrossAClockChangeMovesTheMomentByItsAmount) {
  TInterfaceTime& time = Data().InterfaceTime;
  time.TimeZone = 1;
  const struct {
    const char* Button;
    TDateTime FromGMT;
    std::vector<std::string> Shown;  // the local times after each click
  } cases[] = {
      {"Button_P30", EncodeDateTime(2024, 3, 31, 0, 30, 0, 0), {"03:00", "03:30", "04:00"}},
      {"Button_P30", EncodeDateTime(2024, 3, 31, 0, 0, 0, 0), {"01:30", "03:00", "03:30"}},
      {"Button_P30", EncodeDateTime(2024, 10, 27, 0, 30, 0, 0), {"02:00", "02:30", "03:00"}},
      {"Button_M30", EncodeDateTime(2024, 10, 27, 1, 30, 0, 0), {"02:00", "02:30", "02:00"}},
      {"Button_PS1", EncodeDateTime(2024, 10, 27, 0, 59, 59, 0), {"02:00:00"}},
      {"Button_PS1", EncodeDateTime(2024, 3, 31, 0, 59, 59, 0), {"03:00:00"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.Button << " from GMT " << FormatDateTime("yyyy-mm-dd hh:nn:ss", c.FromGMT));
    time.DateTimeGMT = c.FromGMT;
    time.DateTimeLOC = Form.ToolFactory->DateTools->GMTToLocal(time.TimeZone, c.FromGMT);
    const auto button = FindTimeShiftButton(c.Button);
    ASSERT_TRUE(button);
    const int64_t stepS = button->Minutes * 60 + button->Seconds;
    std::vector<std::string> shown;
    for (size_t click = 1; click <= c.Shown.size(); ++click) {
      C(c.Button).Click();
      EXPECT_EQ(TDateTools::GetSecondsBetween(c.FromGMT, time.DateTimeGMT),
                stepS * static_cast<int64_t>(click));
      shown.push_back(FormatDateTime(stepS % 60 ? "hh:nn:ss" : "hh:nn", time.DateTimeLOC));
    }
    EXPECT_EQ(shown, c.Shown);
  }
}

// A session across local midnight is stored as one track a local day. Each move of the shown
// time onto another local day brings that day's data: the track filter back to all its tracks
// (to be reloaded by the job), its measured data and its tides; a move within the day keeps them.
struct TDayMoveCase {
  const char* Why;
  TDateTime From;  // the shown local time before the move
  bool NewDay;
};

// The day's data loaded and the track filter reset exactly when the move changed the day.
static void ExpectDayMove(TDataFactory& data, const shelltest::TSpySteps& steps, bool newDay) {
  const TInterfaceTracks& tracks = data.InterfaceTracks;
  EXPECT_EQ(steps.Trace.Has("LoadAllDataCoachBoats"), newDay);
  EXPECT_EQ(steps.Trace.Has("LoadTidesFromFile"), newDay);
  EXPECT_EQ(tracks.FilterCutTracksBefore, !newDay) << "the cut of the day before";
  EXPECT_EQ(tracks.FilterStartBox, !newDay);
}

static void ArmDay(TForm_Gybeline& form, shelltest::TSpySteps& steps, TDateTime local) {
  TInterfaceTime& time = form.DataFactory->InterfaceTime;
  time.TimeZone = 0;
  time.DateTimeLOC = local;
  time.DateTimeGMT = form.ToolFactory->DateTools->LocalToGMT(time.TimeZone, local);
  TInterfaceTracks& tracks = form.DataFactory->InterfaceTracks;
  tracks.FilterValid = true;
  tracks.FilterCutTracksBefore = true;
  tracks.FilterStartBox = true;
  steps.Trace.Clear();
}

TEST_F(CFormGybeline, ATimeButtonPastLocalMidnightBringsTheNewDaysData) {
  shelltest::TSpySteps steps;
  const TScopedShellSteps installed{steps};
  const TDateTime day = EncodeDate(2024, 6, 15);
  const struct {
    const char* Button;
    TDayMoveCase Move;
  } cases[] = {
      {"Button_P5", {"23:50 + 5 min", day + EncodeTime(23, 50, 0, 0), false}},
      {"Button_P10", {"23:55 + 10 min", day + EncodeTime(23, 55, 0, 0), true}},
      {"Button_PS1", {"23:59:59 + 1 s", day + EncodeTime(23, 59, 59, 0), true}},
      {"Button_M5", {"00:02 - 5 min", day + 1 + EncodeTime(0, 2, 0, 0), true}},
      {"Button_P30", {"10:00 + 30 min", day + EncodeTime(10, 0, 0, 0), false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Move.Why);
    ArmDay(Form, steps, c.Move.From);
    Jobs.clear();
    C(c.Button).Click();
    ExpectDayMove(Data(), steps, c.Move.NewDay);
    EXPECT_EQ(Jobs, std::vector<TMainJob>{TMainJob::ChangeTime});
  }
}

TEST_F(CFormGybeline, APlayerTickPastLocalMidnightBringsTheNewDaysData) {
  shelltest::TSpySteps steps;
  const TScopedShellSteps installed{steps};
  const TDateTime day = EncodeDate(2024, 6, 15);
  TInterfaceTime& time = Data().InterfaceTime;
  time.PlayerStep.store(10);
  for (const TDayMoveCase& c :
       {TDayMoveCase{"23:59:45 + 10 s", day + EncodeTime(23, 59, 45, 0), false},
        TDayMoveCase{"23:59:55 + 10 s", day + EncodeTime(23, 59, 55, 0), true}}) {
    SCOPED_TRACE(c.Why);
    ArmDay(Form, steps, c.From);
    Form.Timer_PlayerTimer(nullptr);
    ASSERT_TRUE(TDispatcher::RunUntil([&] { return !Form.PlayerRunning(); }, 60000));
    ExpectDayMove(Data(), steps, c.NewDay);
    EXPECT_EQ(steps.Trace.Has("SetJumbosBoatList"), c.NewDay) << "the panels list the day's tracks";
    EXPECT_TRUE(steps.Trace.Has("LoadFilteredListTracks"));
  }
}

// A computer whose clock runs two hours ahead of UTC, in winter.
class TComputerInUtcPlus2 final : public TClock {
 public:
  TDateTime Now() const override { return NowUTC() + 2.0 / 24; }
  TDateTime NowUTC() const override { return EncodeDateTime(2025, 12, 9, 10, 0, 0, 0); }
  int64_t TickMs() const override { return 0; }
  void SleepMs(int64_t) override {}
};

TEST_F(CFormGybeline, NowShowsTheClocksUtcInTheChartsZone) {
  TComputerInUtcPlus2 computer;
  TScopedClock installed(computer);
  TInterfaceTime& time = Data().InterfaceTime;
  time.TimeZone = 1;  // the chart's zone: UTC+1 in winter
  C("Button_TimeNow").Click();
  EXPECT_EQ(time.DateTimeGMT, EncodeDateTime(2025, 12, 9, 10, 0, 0, 0));
  EXPECT_NEAR(time.DateTimeLOC, EncodeDateTime(2025, 12, 9, 11, 0, 0, 0), 1e-8);  // ~1 ms
  EXPECT_EQ(Jobs, std::vector<TMainJob>{TMainJob::ChangeTime});
}

TEST_F(CFormGybeline, ATypedDateAndTimeBecomeTheShownTime) {
  TInterfaceTime& time = Data().InterfaceTime;
  time.TimeZone = 0;
  time.DateTimeLOC = EncodeDateTime(2024, 6, 15, 12, 0, 0, 0);
  TForm& form = Form;
  auto& date = dynamic_cast<TDateEdit&>(C("DateEdit_DateLocal"));
  auto& clock = dynamic_cast<TTimeEdit&>(C("TimeEdit_TimeLocal"));
  // The edits show the shown time once the start-up has read it; before, they take no input.
  clock.SetTime(time.DateTimeLOC);
  date.SetDate(time.DateTimeLOC);
  Jobs.clear();
  date.SetFocus();
  for (char16_t digit : std::u16string(u"14062026")) {
    uint16_t key = 0;
    form.KeyDown(key, digit, {});
  }
  EXPECT_EQ(Jobs, std::vector<TMainJob>{TMainJob::ChangeTime});  // one change for the whole date
  EXPECT_EQ(std::trunc(time.DateTimeLOC), EncodeDate(2026, 6, 14));
  clock.SetFocus();
  for (char16_t digit : std::u16string(u"0930")) {
    uint16_t key = 0;
    form.KeyDown(key, digit, {});
  }
  C("SpeedButton_LocalTime").Click();
  EXPECT_NEAR(time.DateTimeLOC, EncodeDateTime(2026, 6, 14, 9, 30, 0, 0), 1e-8);
}

// A computer whose clock stands before the years the program's dates may fall in.
class TComputerIn1989 final : public TClock {
 public:
  TDateTime Now() const override { return NowUTC(); }
  TDateTime NowUTC() const override { return EncodeDateTime(1989, 6, 15, 12, 0, 0, 0); }
  int64_t TickMs() const override { return 0; }
  void SleepMs(int64_t) override {}
};

static void TypeInto(TForm& form, TDateEdit& edit, const std::u16string& digits) {
  edit.SetFocus();
  edit.SelectField(0);  // the day: the edit keeps its field while it keeps the focus
  for (char16_t digit : digits) {
    uint16_t key = 0;
    form.KeyDown(key, digit, {});
  }
}

// Every way of setting the shown time, at the edges of the valid years: a time outside them is
// refused by name in the routing's message line, the shown time and the edits stay, and no job
// starts (the window showed the chart's name alone, and the quit stored the time); the player
// stops there. The edges themselves are taken; a local time whose GMT lies outside them is refused
// by its GMT day (it was stored, and refused at the next start).
TEST_F(CFormGybeline, AShownTimeOutsideTheValidYearsIsRefusedWhereverItIsSet) {
  TComputerIn1989 computer;
  TScopedClock installed(computer);
  TInterfaceTime& time = Data().InterfaceTime;
  TForm& form = Form;
  auto& date = dynamic_cast<TDateEdit&>(C("DateEdit_DateLocal"));
  auto& clock = dynamic_cast<TTimeEdit&>(C("TimeEdit_TimeLocal"));
  auto& message = dynamic_cast<TEdit&>(C("Edit_Routing"));
  const std::string outside = " is outside the years 1991 to 2099";
  const struct {
    const char* Why;
    TDateTime From;
    std::function<void()> Set;
    std::string Said;  // empty: taken
    uint8_t Zone = 0;
  } cases[] = {
      {"typed 31.12.1990", EncodeDateTime(2024, 6, 15, 12, 0, 0, 0),
       [&] { TypeInto(form, date, u"31121990"); }, "Error: 31.12.1990 local" + outside},
      {"typed 01.01.1991", EncodeDateTime(2024, 6, 15, 12, 0, 0, 0),
       [&] { TypeInto(form, date, u"01011991"); }, ""},
      {"typed 31.12.2099", EncodeDateTime(2024, 6, 15, 12, 0, 0, 0),
       [&] { TypeInto(form, date, u"31122099"); }, ""},
      {"typed 01.01.2100", EncodeDateTime(2024, 6, 15, 12, 0, 0, 0),
       [&] { TypeInto(form, date, u"01012100"); }, "Error: 01.01.2100 local" + outside},
      {"+30 min at 31.12.2099 23:30", EncodeDateTime(2099, 12, 31, 23, 30, 0, 0),
       [&] { C("Button_P30").Click(); }, "Error: 01.01.2100 local" + outside},
      {"+30 min at 31.12.2099 23:00", EncodeDateTime(2099, 12, 31, 23, 0, 0, 0),
       [&] { C("Button_P30").Click(); }, ""},
      {"-1 sec at 01.01.1991 00:00", EncodeDateTime(1991, 1, 1, 0, 0, 0, 0),
       [&] { C("Button_MS1").Click(); }, "Error: 31.12.1990 local" + outside},
      {"typed 01.01.1991 at 00:30 in GMT+1", EncodeDateTime(2024, 6, 15, 0, 30, 0, 0),
       [&] { TypeInto(form, date, u"01011991"); }, "Error: 31.12.1990 GMT" + outside, 1},
      {"typed 01.01.1991 at 01:30 in GMT+1", EncodeDateTime(2024, 6, 15, 1, 30, 0, 0),
       [&] { TypeInto(form, date, u"01011991"); }, "", 1},
      {"+30 min at 31.12.2099 20:30 in GMT-3", EncodeDateTime(2099, 12, 31, 20, 30, 0, 0),
       [&] { C("Button_P30").Click(); }, "Error: 01.01.2100 GMT" + outside, 2},
      {"\"Now\" on a clock of 1989", EncodeDateTime(2024, 6, 15, 12, 0, 0, 0),
       [&] { C("Button_TimeNow").Click(); }, "Error: 15.06.1989 local" + outside},
      {"a routing started in 1989", EncodeDateTime(2024, 6, 15, 12, 0, 0, 0),
       [&] {
         Data().InterfaceRouting.RoutingExists = true;
         Data().InterfaceRouting.DateTimeGMT = EncodeDateTime(1989, 6, 15, 10, 0, 0, 0);
         C("Button_TimeRouting").Click();
       },
       "Error: 15.06.1989 local" + outside},
      {"the player past 31.12.2099", EncodeDateTime(2099, 12, 31, 23, 59, 55, 0),
       [&] {
         time.PlayerStep.store(10);
         time.PlayerGybeline.store(true);
         Form.Timer_PlayerTimer(nullptr);
         ASSERT_TRUE(TDispatcher::RunUntil([&] { return !Form.PlayerRunning(); }, 60000));
         EXPECT_FALSE(time.PlayerGybeline.load()) << "the player stopped";
       },
       "Error: 01.01.2100 local" + outside},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Why);
    time.TimeZone = c.Zone;
    time.DateTimeLOC = c.From;
    time.DateTimeGMT = Form.ToolFactory->DateTools->LocalToGMT(time.TimeZone, c.From);
    const TDateTime gmt = time.DateTimeGMT;
    clock.SetTime(c.From - std::trunc(c.From));
    date.SetDate(c.From);
    message.SetText("");
    Jobs.clear();
    c.Set();
    EXPECT_EQ(message.Text(), c.Said);
    if (!c.Said.empty()) {
      EXPECT_EQ(time.DateTimeLOC, c.From);
      EXPECT_EQ(time.DateTimeGMT, gmt);
      EXPECT_EQ(date.Date(), std::trunc(c.From));
      EXPECT_NEAR(clock.Time(), c.From - std::trunc(c.From), 1e-8);
      EXPECT_TRUE(Jobs.empty());
    } else {
      EXPECT_NE(time.DateTimeLOC, c.From);
    }
  }
}

TEST_F(CFormGybeline, RoutingAndTrackTimeButtonsNeedTheirTime) {
  C("Button_TimeRouting").Click();
  C("Button_TimeTrack").Click();
  EXPECT_TRUE(Jobs.empty());
  Data().InterfaceRouting.RoutingExists = true;
  Data().InterfaceRouting.DateTimeGMT = EncodeDateTime(2026, 6, 10, 10, 0, 0, 0);
  C("Button_TimeRouting").Click();
  EXPECT_EQ(Data().InterfaceTime.DateTimeGMT, Data().InterfaceRouting.DateTimeGMT);
  Data().InterfaceTracks.DateTimeGMT = EncodeDateTime(2026, 6, 10, 9, 0, 0, 0);
  C("Button_TimeTrack").Click();  // start box off
  EXPECT_EQ(Jobs.size(), 1u);
  Data().InterfaceTracks.FilterStartBox = true;
  C("Button_TimeTrack").Click();
  EXPECT_EQ(Data().InterfaceTime.DateTimeGMT, Data().InterfaceTracks.DateTimeGMT);
  EXPECT_EQ(Jobs.size(), 2u);
}

TEST_F(CFormGybeline, BoatButtonsShowTheirBoat) {
  C("SpeedButton_Boat3").Click();
  EXPECT_EQ(Data().IndexBoat, 2);
  EXPECT_EQ(Jobs, std::vector<TMainJob>{TMainJob::ChangeBoat});
}

TEST_F(CFormGybeline, HandlersDoNothingWhileTheUIIsLocked) {
  Form.ToolFactory->FormTools->LockUI();
  C("Button_P30").Click();
  C("SpeedButton_Boat2").Click();
  C("Button_StripWindTimeFromR").Click();
  EXPECT_TRUE(Jobs.empty());
  EXPECT_EQ(Data().IndexBoat, 0);
  // The leg buttons leave the lock to their jobs.
  C("SpeedButton_LegUp").Click();
  EXPECT_EQ(Jobs, std::vector<TMainJob>{TMainJob::LegUp});
}

// ---- Data sources and routing settings ------------------------------------------------------

TEST_F(CFormGybeline, NoWindSwitchesOffEveryWindFieldOfTheShownBoatAndTakesItOutOfTheRouting) {
  Data().IndexBoat = 1;
  TInterfaceRouting& routing = Data().InterfaceRouting;
  routing.RunRouting[1] = true;
  C("RadioButton_GRIBWind").Click();
  EXPECT_EQ(routing.IndexWind[1], 2);
  EXPECT_TRUE(routing.GRIBWindCube[1]->GetIsActive());
  EXPECT_FALSE(routing.TrueWindCube[1]->GetIsActive());
  EXPECT_TRUE(routing.RunRouting[1]);
  C("RadioButton_NoneWind").Click();
  EXPECT_EQ(routing.IndexWind[1], 0);
  for (const auto* cube : {routing.TrueWindCube[1].get(), routing.GRIBWindCube[1].get(),
                           routing.PatternWindCube[1].get()}) {
    EXPECT_FALSE(cube->GetIsActive());
  }
  EXPECT_FALSE(Data().InterfaceCoachBoat.ListWindField.Items(1).IsActive);
  EXPECT_FALSE(routing.RunRouting[1]);
  EXPECT_EQ(routing.IndexWind[0], 1);  // the other boats keep theirs
  EXPECT_EQ(Jobs, (std::vector<TMainJob>{TMainJob::ChangeWind, TMainJob::ChangeWind}));
}

TEST_F(CFormGybeline, ACurrentButtonMakesItsKindTheOnlyActiveCurrent) {
  TInterfaceRouting& routing = Data().InterfaceRouting;
  C("RadioButton_SynthCurrent").Click();
  EXPECT_EQ(routing.IndexCurrent[0], 5);
  EXPECT_TRUE(routing.SynthCurrentCube[0]->GetIsActive());
  C("RadioButton_ModelCurrent").Click();
  EXPECT_EQ(routing.IndexCurrent[0], 1);
  EXPECT_TRUE(routing.ModelCurrentCube[0]->GetIsActive());
  EXPECT_FALSE(routing.SynthCurrentCube[0]->GetIsActive());
  EXPECT_EQ(Jobs.back(), TMainJob::ChangeCurrent);
}

TEST_F(CFormGybeline, CopyButtonsStartTheirJobEvenWhileTheUIIsLocked) {
  Form.ToolFactory->FormTools->LockUI();
  const struct {
    const char* Button;
    TMainJob Job;
  } copies[] = {{"SpeedButton_CopyPolarsORC", TMainJob::CopyPolarsORC},
                {"SpeedButton_CopyPolarsHIRS", TMainJob::CopyPolarsHIR},
                {"SpeedButton_CopyCourse", TMainJob::CopyMarks},
                {"SpeedButton_CopyTrueWind", TMainJob::CopyWind},
                {"SpeedButton_CopyGRIBWind", TMainJob::CopyGRIBWind},
                {"SpeedButton_CopyCoachboatWind", TMainJob::CopyCoachboatWind},
                {"SpeedButton_CopyPatternWind", TMainJob::CopyPattern},
                {"SpeedButton_CopyModelCurrent", TMainJob::CopyModelCurrent},
                {"SpeedButton_CopyGRIBCurrent", TMainJob::CopyGRIBCurrent},
                {"SpeedButton_CopySimulatorCurrent", TMainJob::CopySimulatorCurrent}};
  for (const auto& c : copies) {
    SCOPED_TRACE(c.Button);
    Jobs.clear();
    C(c.Button).Click();
    EXPECT_EQ(Jobs, std::vector<TMainJob>{c.Job});
  }
}

TEST_F(CFormGybeline, TheCourseButtonOpensTheDialogOfTheCourseType) {
  TForm_SimpleBeatRun simpleBeatRun(&Form);
  simpleBeatRun.Connect(Form.PackageCloud.get(), Form.ToolFactory.get(), Form.PackageFactory.get(),
                        Form.DataFactory.get(), Form.RoutingFactory.get());
  Form.SetDialog<TDialogKind::SimpleBeatRun>(&simpleBeatRun);
  std::vector<TForm*> shown;
  const auto up = [&] {
    TModalScript::Add([&shown](TForm& form) { shown.push_back(&form); });
    C("SpeedButton_Courses").MouseUp(TMouseButton::mbLeft, {}, 1, 1);
    TModalScript::Clear();
  };
  Data().InterfaceCourse.CourseType = 3;
  up();
  Data().InterfaceCourse.CourseType = 5;  // the triangle dialog is not built yet
  up();
  Data().InterfaceCourse.CourseType = 7;
  up();
  EXPECT_EQ(shown, std::vector<TForm*>{&simpleBeatRun});
}

TEST_F(CFormGybeline, RoutingSettingsGoToTheShownBoat) {
  Data().IndexBoat = 2;
  dynamic_cast<TComboBox&>(C("ComboBox_MethodReach")).SetItemIndex(1);
  dynamic_cast<TCheckBox&>(C("CheckBox_RoutingBoat4")).SetIsChecked(true);
  EXPECT_EQ(Data().InterfaceRouting.IndexMethodReach[2], 1);
  EXPECT_EQ(Data().InterfaceRouting.IndexMethodReach[0], 0);
  EXPECT_TRUE(Data().InterfaceRouting.RunRouting[3]);
  dynamic_cast<TCheckBox&>(C("CheckBox_DrawAllLegs")).SetIsChecked(true);
  EXPECT_TRUE(Data().InterfaceRouting.DrawAllLegs[2]);
  EXPECT_FALSE(Data().InterfaceRouting.DrawAllLegs[0]);
}

TEST_F(CFormGybeline, TheCurrentArrowScaleStopsAtItsBounds) {
  for (int i = 0; i < 60; ++i) C("SpeedButton_ScaleCurrentUp").Click();
  EXPECT_FLOAT_EQ(Data().InterfaceMap.MapScaleCurrent, 10.5f);
  for (int i = 0; i < 60; ++i) C("SpeedButton_ScaleCurrentDn").Click();
  EXPECT_FLOAT_EQ(Data().InterfaceMap.MapScaleCurrent, 0.5f);
}

// The current-scale buttons sit in the chart's bottom-left corner just above the legend of the
// current arrows (its lowest 24 pixels), whatever the window's size.
TEST_F(CFormGybeline, TheCurrentScaleButtonsSitAboveTheCurrentLegendAtAnySize) {
  for (const int height : {900, 700}) {
    SCOPED_TRACE(height);
    Form.SetClientHeight(height);
    Form.Realign();
    const TRectF chart = C("Image_Map").AbsoluteRect();
    const TRectF buttons = C("Layout_ScaleCurrent").AbsoluteRect();
    EXPECT_FLOAT_EQ(buttons.Left, chart.Left + 40);
    EXPECT_FLOAT_EQ(buttons.Bottom, chart.Bottom - 24);
    EXPECT_LT(C("SpeedButton_ScaleCurrentUp").AbsoluteRect().Right, chart.Left + 95);
  }
}

// The chart and the time bar fill their places: a click on their title bars, arrow or caption,
// leaves them open, while the same click on a side panel's header still closes that panel.
TEST_F(CFormGybeline, TheChartsAndTheTimeBarsTitlesDoNotCollapseThem) {
  Form.Realign();
  TFormInput input(Form);
  const auto clickHeader = [&](std::string_view name, float x) {
    const TRectF header = C(name).AbsoluteRect();
    const TPointF p{header.Left + x, header.Top + TExpander::HeaderHeight / 2};
    input.MouseDown(TMouseButton::mbLeft, {}, p);
    input.MouseUp(TMouseButton::mbLeft, {}, p);
    return dynamic_cast<TExpander&>(C(name)).IsExpanded();
  };
  for (const char* name : {"Expander_Map", "Expander_TimeShift"}) {
    SCOPED_TRACE(name);
    for (const float x : {10.0f, 200.0f}) EXPECT_TRUE(clickHeader(name, x));
  }
  EXPECT_TRUE(C("Image_Map").ParentedVisible());
  EXPECT_TRUE(C("Button_M30").ParentedVisible());
  EXPECT_FALSE(clickHeader("Expander_Wind", 10));
}

// Asked from outside to quit before the start-up has loaded the settings, the window stays:
// quitting then would write the defaults over the settings the user saved.
TEST_F(CFormGybeline, AQuitFromOutsideBeforeTheStartUpHasEndedWaits) {
  const std::string settings = Form.ToolFactory->FileTools->GetIniFileName();
  const std::string before = LoadBytes(settings);
  EXPECT_FALSE(Form.QuitFromOutside());
  EXPECT_EQ(LoadBytes(settings), before);
}

// The window's close button before the start-up has loaded the settings quits without writing
// them: the defaults would replace what the user saved.
TEST_F(CFormGybeline, ClosedBeforeTheStartUpHasEndedTheWindowWritesNoSettings) {
  const TFileTools& files = *Form.ToolFactory->FileTools;
  const std::string settings = files.GetIniFileName();
  SaveBytes(settings, "saved by the user\n");
  TCloseAction action = TCloseAction::caNone;
  Form.FormClose(nullptr, action);
  EXPECT_EQ(action, TCloseAction::caFree);
  EXPECT_EQ(LoadBytes(settings), "saved by the user\n");
}

TEST_F(CFormGybeline, StateIconsFollowTheirSources) {
  TInterfaceRouting& routing = Data().InterfaceRouting;
  EXPECT_EQ(Form.StateIcon("Image_Routing"), 0);
  routing.RoutingExists = true;
  EXPECT_EQ(Form.StateIcon("Image_Routing"), 1);
  EXPECT_EQ(Form.StateIcon("Image_GRIBWind"), -1);  // inactive
  routing.GRIBWindCube[0]->SetIsActive(true);
  routing.GRIBWindCube[0]->SetTimeInRange(false);
  EXPECT_EQ(Form.StateIcon("Image_GRIBWind"), 0);
  routing.GRIBWindCube[0]->SetTimeInRange(true);
  EXPECT_EQ(Form.StateIcon("Image_GRIBWind"), -1);
  routing.ModelCurrentCube[0]->SetIsActive(true);
  EXPECT_EQ(Form.StateIcon("Image_ModelCurrent"), 0);  // no tide table
  // With tides, but none that place the atlas's charts at the shown time: the warning of a GRIB
  // current past its last field.
  Data().InterfaceTides.TidesLoaded = true;
  routing.ModelCurrentCube[0]->SetTimeInRange(false);
  EXPECT_EQ(Form.StateIcon("Image_ModelCurrent"), 0);
  routing.ModelCurrentCube[0]->SetTimeInRange(true);
  EXPECT_EQ(Form.StateIcon("Image_ModelCurrent"), -1);
  Data().InterfaceMeasured.MeasuredWindRealtime = true;
  EXPECT_EQ(Form.StateIcon("Image_WindSync"), 1);
}

// ---- Player controls -------------------------------------------------------------------------

TEST_F(CFormGybeline, PlayerStepStopsAtOneAndTen) {
  Data().InterfaceTime.PlayerStep = 9;
  C("SpeedButton_StepUp").Click();
  C("SpeedButton_StepUp").Click();
  EXPECT_EQ(Data().InterfaceTime.PlayerStep.load(), 10);
  EXPECT_EQ(dynamic_cast<TLabel&>(C("Label_StepPlayer")).Text(), "10x");
  Data().InterfaceTime.PlayerStep = 2;
  C("SpeedButton_StepDn").Click();
  C("SpeedButton_StepDn").Click();
  EXPECT_EQ(Data().InterfaceTime.PlayerStep.load(), 1);
  EXPECT_EQ(dynamic_cast<TLabel&>(C("Label_StepPlayer")).Text(), "1x");
}

TEST_F(CFormGybeline, PlayAndPauseSwitchTheTimerAndTheOwnStep) {
  C("SpeedButton_Play").Click();
  EXPECT_TRUE(Form.Timer_Player.Enabled());
  EXPECT_TRUE(Data().InterfaceTime.PlayerGybeline.load());
  C("SpeedButton_Pause").Click();
  EXPECT_FALSE(Form.Timer_Player.Enabled());
  EXPECT_FALSE(Data().InterfaceTime.PlayerGybeline.load());
}

// A tick follows the media player's clock only to a date-time of the valid years, 1991 to 2099:
// a clock before them leaves the shown time, which the quit would store.
TEST_F(CFormGybeline, APlayerTickFollowsOnlyAClockOfASetDate) {
  const TDateTime shown = EncodeDateTime(2024, 6, 15, 12, 0, 0, 0);
  const struct {
    const char* Clock;
    TDateTime GMT;
  } cases[] = {
      {"0", shown},  // the date-time epoch, 30.12.1899
      {"-86400000", shown},  // a day before it
      {"2840313600000", shown},  // 01.01.1990 00:00, the last unset date-time
      {"2840313601000", shown},  // 01.01.1990 00:00:01, before the valid years
      {"2871849600000", EncodeDateTime(1991, 1, 1, 0, 0, 0, 0)},  // the first valid day
      {"3927571200000", EncodeDateTime(2024, 6, 15, 0, 0, 0, 0)},
  };
  const std::string clock = Form.ToolFactory->FileTools->GetSkerrowFileName();
  ForceDirectories(ExtractFilePath(clock));
  TInterfaceTime& time = Data().InterfaceTime;
  time.TimeZone = 0;  // GMT, an hour ahead of it in summer
  TDateTools& dates = *Form.ToolFactory->DateTools;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Clock);
    testsupport::WriteAll(clock, Utf8ToUtf16LE(c.Clock));
    time.DateTimeGMT = shown;
    time.DateTimeLOC = dates.GMTToLocal(time.TimeZone, shown);
    dynamic_cast<TCheckBox&>(C("CheckBox_Skerrow")).SetIsChecked(true);
    ASSERT_TRUE(time.PlayerSkerrow.load());
    Form.Timer_PlayerTimer(nullptr);
    ASSERT_TRUE(TDispatcher::RunUntil([&] { return !Form.PlayerRunning(); }, 60000));
    EXPECT_EQ(time.DateTimeGMT, c.GMT);
    EXPECT_EQ(time.DateTimeLOC, dates.GMTToLocal(time.TimeZone, c.GMT));
    dynamic_cast<TCheckBox&>(C("CheckBox_Skerrow")).SetIsChecked(false);
  }
}

// A clock file that holds no whole number ends the following at the tick that reads it, as a
// missing one does at the tick of the box, and the message line says why; the shown time stays.
// The box stayed ticked, the timer ran and the time stood still without a word.
TEST_F(CFormGybeline, AClockFileOfNoNumberUnticksMediaPlayerAndSaysWhy) {
  const std::string clock = Form.ToolFactory->FileTools->GetSkerrowFileName();
  ForceDirectories(ExtractFilePath(clock));
  testsupport::WriteAll(clock, Utf8ToUtf16LE("12x"));
  TInterfaceTime& time = Data().InterfaceTime;
  const TDateTime shown = EncodeDateTime(2024, 6, 15, 12, 0, 0, 0);
  time.DateTimeGMT = shown;
  auto& box = dynamic_cast<TCheckBox&>(C("CheckBox_Skerrow"));
  box.SetIsChecked(true);
  ASSERT_TRUE(time.PlayerSkerrow.load());
  Form.Timer_PlayerTimer(nullptr);
  EXPECT_FALSE(time.PlayerSkerrow.load());
  EXPECT_FALSE(box.IsChecked());
  EXPECT_FALSE(Form.Timer_Player.Enabled());
  EXPECT_EQ(time.DateTimeGMT, shown);
  EXPECT_FALSE(Form.PlayerRunning());
  EXPECT_EQ(dynamic_cast<TEdit&>(C("Edit_Routing")).Text(),
            "Media player clock Skerrow.txt cannot be read: it holds no whole number");
}

TEST_F(CFormGybeline, MediaPlayerWithoutItsClockFileStaysOff) {
  dynamic_cast<TCheckBox&>(C("CheckBox_Skerrow")).SetIsChecked(true);
  EXPECT_FALSE(Data().InterfaceTime.PlayerSkerrow.load());
  EXPECT_FALSE(dynamic_cast<TCheckBox&>(C("CheckBox_Skerrow")).IsChecked());
  EXPECT_FALSE(Form.Timer_Player.Enabled());
}

// ---- Menus -----------------------------------------------------------------------------------

TEST_F(CFormGybeline, MenuEntriesShowTheirDialogWhenTheProgramHasIt) {
  TForm_Light light(&Form);
  TForm_Log log(&Form);
  Form.SetDialog<TDialogKind::Light>(&light);
  Form.SetDialog<TDialogKind::Log>(&log);
  light.Connect(nullptr, Form.ToolFactory.get(), nullptr, Form.DataFactory.get(), nullptr);
  log.Connect(Form.PackageCloud.get(), Form.ToolFactory.get(), nullptr, Form.DataFactory.get(),
              nullptr);
  for (const TMenuEntry& entry : kMenuEntries) {
    SCOPED_TRACE(entry.Item);
    auto& item = dynamic_cast<TMenuItem&>(C(entry.Item));
    EXPECT_EQ(item.Text(), entry.ItemText);
    EXPECT_EQ(dynamic_cast<TMenuItem&>(C(entry.Menu)).Text(), entry.MenuText);
    if (entry.Action == TMenuAction::Quit) continue;
    std::vector<std::string> shown;
    for (int i = 0; i < 2; ++i) {
      TModalScript::Add([&shown](TForm& form) { shown.push_back(form.Name()); });
    }
    item.Click();
    const size_t taken = 2 - TModalScript::Pending();
    TModalScript::Clear();
    // Only the dialogs the program has are shown; the others' entries show nothing yet.
    const bool built = entry.Dialog == TDialogKind::Light || entry.Dialog == TDialogKind::Log;
    EXPECT_EQ(taken, built ? 1u : 0u);
  }
  EXPECT_EQ(Data().InterfaceMeasured.SensorWind, 2);  // the last hot-file entry clicked
  EXPECT_EQ(Data().InterfaceMeasured.SensorCurrent, 2);
}

TEST_F(CFormGybeline, ADoubleClickOnTheChartDoesNothingWhileTheGesturesAreLocked) {
  Form.ToolFactory->FormTools->SetLockGesture(true);
  C("Image_Map").DblClick();
  EXPECT_TRUE(Jobs.empty());
  Form.ToolFactory->FormTools->SetLockGesture(false);
  C("Image_Map").DblClick();
  ASSERT_FALSE(Jobs.empty());
  EXPECT_EQ(Jobs.back(), TMainJob::FormData);
}

// The two entries that open nothing say why instead of ignoring the click.
TEST_F(CFormGybeline, GarminAndRegionalPatternsOpenNothingAndSayWhy) {
  const std::pair<const char*, const char*> items[] = {
      {"MenuItem_ImportTracksGarmin", "Import Tracks - gpx"},
      {"MenuItem_WindPatternsArea", "Wind Patterns Temporal"}};
  for (const auto& [item, pointer] : items) {
    SCOPED_TRACE(item);
    TDialogScript::Clear();
    dynamic_cast<TMenuItem&>(C(item)).Click();
    EXPECT_TRUE(Jobs.empty());
    const std::vector<TShownMessage> shown = TDialogScript::Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].Text.find(pointer), std::string::npos) << shown[0].Text;
  }
}

// The program lays the course out when it starts, in the chart's view as the window opens (its
// own size, whatever the screen's): the sample's course is laid out in that view.
TEST_F(CFormGybeline, TheChartOpensInTheViewTheSampleCourseIsLaidOutIn) {
  Form.Realign();
  EXPECT_EQ(C("Image_Map").Width(), sample::kChartViewWidth);
  EXPECT_EQ(C("Image_Map").Height(), sample::kChartViewHeight);
}

// ---- The course-area and boundary boxes -------------------------------------------------------

// A set chosen in the boundary or the course-area box whose file is refused changes nothing: the
// main window's message line says which file and line, the box shows the set still applied
// ("none", then the set chosen before), no job starts and the chart keeps its set. The files are
// the sample user's, in the chart's "Courses" folder.
TEST_F(CFormGybeline, AChosenSetWhoseFileIsRefusedChangesNothingAndSaysWhy) {
  using TApplied = std::pair<std::string, int32_t>;  // the chart's set: name and item count
  struct TCase {
    const char* Box;
    const char* Ext;
    const char* Good;  // the sets' names
    const char* GoodText;
    const char* Refused;
    const char* RefusedText;
    const char* Said;
    TMainJob Job;
    TApplied (*Applied)(const TDataFactory&);
  };
  const TCase cases[] = {
      {"ComboBox_Boundaries", ".crb", "REEF",
       "[SETTINGS]\n0\n925000000\n[B-1]\n617500000\n3309600000\n619500000\n3309600000\n"
       "618500000\n3309650000\n",
       "CUT", "[SETTINGS]\n0\n925000000\n[B-1]\n617500000\n3309600000\n6195",
       "HavnholmCUT10000000001.crb line 7: the file is cut off inside this line",
       TMainJob::ApplyBoundaries,
       [](const TDataFactory& d) {
         const TListBoundary& set = d.InterfaceMap.MapListBoundary;
         return TApplied{set.AName, set.Count()};
       }},
      {"ComboBox_CourseAreas", ".car", "BAY", "[North]\n618000000\n3309700000\n500000000\n",
       "DAMAGED", "[North]\n618000000\nnorth\n500000000\n",
       "HavnholmDAMAGED10000000001.car [North] line 2: 'north' is not a valid floating point value",
       TMainJob::ApplyListCourseArea,
       [](const TDataFactory& d) {
         const TListCourseArea& set = d.InterfaceCourse.ListCourseArea;
         return TApplied{set.AName, set.Count()};
       }},
  };
  const std::string courses = Documents.Root() + "Courses/";
  ForceDirectories(courses);
  const auto file = [&](const TCase& c, const char* name) {
    return courses + "Havnholm" + name + sample::kOwnerKey + c.Ext;
  };
  for (const TCase& c : cases) {
    SaveBytes(file(c, c.Good), c.GoodText);
    SaveBytes(file(c, c.Refused), c.RefusedText);
  }
  TPackageCourse& package = *Form.PackageFactory->PackageCourse;
  package.LoadListOfListBoundary(Data());
  package.LoadListOfListCourseArea(Data());
  auto& line = dynamic_cast<TEdit&>(C("Edit_Routing"));
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Box);
    auto& box = dynamic_cast<TComboBox&>(C(c.Box));
    const std::vector<std::string> rows = box.Items();
    const auto row = [&](const char* name) {
      return static_cast<int>(std::find(rows.begin(), rows.end(), name) - rows.begin());
    };
    ASSERT_EQ(rows.size(), 3u);  // "none" and the two sets
    const auto chooseRefused = [&](int appliedRow, const TApplied& applied) {
      line.SetText("");
      Jobs.clear();
      box.SetItemIndex(row(c.Refused));
      EXPECT_EQ(line.Text(), c.Said);
      EXPECT_EQ(box.ItemIndex(), appliedRow);
      EXPECT_TRUE(Jobs.empty());
      EXPECT_EQ(c.Applied(Data()), applied);
    };
    chooseRefused(0, TApplied{"", 0});
    box.SetItemIndex(row(c.Good));
    ASSERT_EQ(Jobs, std::vector<TMainJob>{c.Job});
    const TApplied good = c.Applied(Data());
    ASSERT_EQ(good.second, 1);
    chooseRefused(row(c.Good), good);
    EXPECT_EQ(LoadBytes(file(c, c.Good)), c.GoodText);
    EXPECT_EQ(LoadBytes(file(c, c.Refused)), c.RefusedText);
  }
}

// Ending an edit of the course's marks or of a boundary on the chart stores the chart's boundary
// set; a set that cannot be written says why in the main window's message line.
TEST_F(CFormGybeline, AChartEditWhoseBoundariesCannotBeWrittenSaysWhy) {
  const std::string file = "HavnholmREEF" + std::string(sample::kOwnerKey) + ".crb";
  ForceDirectories(Documents.Root() + "Courses");
  SaveBytes(Documents.Root() + "Courses/" + file,
            "[SETTINGS]\n0\n925000000\n[B-1]\n617500000\n3309500000\n619500000\n3309500000\n"
            "618500000\n3309500000\n");
  TPackageMaps& maps = *Form.PackageFactory->PackageMaps;
  maps.InitScreenSize(sample::kChartViewWidth, sample::kChartViewHeight, Data().InterfaceMap);
  maps.LoadMapFromFile(Data());
  ASSERT_TRUE(Data().InterfaceMap.MapLoaded);
  Form.PackageFactory->PackageCourse->LoadListOfListBoundary(Data());
  dynamic_cast<TComboBox&>(C("ComboBox_Boundaries")).SetItemIndex(1);
  ASSERT_TRUE(Data().InterfaceMap.MapListBoundary.IsActive);
  maps.SetBoundary(Data());
  const shelltest::TFailingWrite readOnly(file.c_str(), true);
  auto& chart = C("Image_Map");
  auto& line = dynamic_cast<TEdit&>(C("Edit_Routing"));
  const auto doubleClick = [&](const TMinutes& at) {
    const TPointF point = maps.Minutes_to_OnScreen(at);
    chart.MouseDown(TMouseButton::mbLeft, {}, point.X, point.Y);
    chart.MouseUp(TMouseButton::mbLeft, {}, point.X, point.Y);
    chart.DblClick();
  };
  const TMinutes edited[] = {Data().InterfaceMap.MapListBuoys[8].Position,  // a mark
                             Data().InterfaceMap.MapListBoundary.Items(0).Position[4]};  // a handle
  for (const TMinutes& at : edited) {
    SCOPED_TRACE(at.Lon);
    line.SetText("");
    doubleClick(at);
    ASSERT_TRUE(maps.GetMouseDoubleClickOn());
    doubleClick({600.5f, 3319.5f});  // anywhere: the edit ends
    ASSERT_FALSE(maps.GetMouseDoubleClickOn());
    EXPECT_EQ(line.Text(), "The boundary file cannot be written");
  }
}

// ---- The picture ---------------------------------------------------------------------------

TEST_F(CFormGybeline, TheWindowRendersToAPicture) {
  for (const TStripPanel& p : kStripPanels) C(p.Expander).SetVisible(true);
  Form.Realign();
  const std::string file = Documents.Home.File("window.png");
  SaveFormPicture(Form, file);
  EXPECT_TRUE(FileExists(file));
  EXPECT_GT(C("Image_Map").Width(), 600);
  EXPECT_GT(C("Image_Map").Height(), 100);
  // Top to bottom: the chart, boat values, extra boat values, wind, currents; legs above zoom.
  const char* stacked[] = {"Expander_Map", "Expander_StripChartJumbos",
                           "Expander_StripChartXJumbos", "Expander_StripChartWind",
                           "Expander_StripChartCurrents"};
  for (size_t i = 1; i < std::size(stacked); ++i) {
    EXPECT_LT(C(stacked[i - 1]).AbsoluteRect().Top, C(stacked[i]).AbsoluteRect().Top) << stacked[i];
  }
  EXPECT_LT(C("Expander_Legs").AbsoluteRect().Top, C("Expander_Zoom").AbsoluteRect().Top);
}

}  // namespace
