/*
 * Handlers turn panel sizes, check boxes and button presses into positions, heights and redraws,
 * finding their controls by name. Tables such as kStripPanels, kExpanderHeights and kPanelPresets
 * tie those names to state, so one routine can serve several panels. A press on a strip-chart time
 * button finds its panel from the sender's name, writes the new time into
 * DataFactory->InterfaceAnalytics and requests a ChangeStrip job; Image_StripPaint draws the
 * panel's graphs when its images are painted. Many handlers return at once while GetLockUI() is
 * true, so events that arrive during that time change nothing.
 */
#include "shell/CFormGybeline.h"

// This file holds the window's layout: the column and strip-chart routines, the panels' heights
// and presets, and the controls of the four strip-chart panels and the instrument panels.

#include <algorithm>
#include <cmath>
#include <string>

#include "data/CTDataFactory.h"
#include "data/CTFormToolsComboBox.h"
#include "data/CTFormToolsControls.h"
#include "data/CTFormToolsLayouts.h"
#include "data/CTToolFactory.h"
#include "measurements/CTGraph.h"
#include "measurements/CTPackageStripCharts.h"
#include "measurements/CTStripChartsXJumbos.h"
#include "measurements/CTStripChartsCurrent.h"
#include "measurements/CTStripChartsJumbos.h"
#include "measurements/CTStripChartsWind.h"
#include "platform/fmx/FormRenderer.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"
#include "platform/rtl/Dispatcher.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTFormBundleTools.h"
#include "shell/CTMapHeader.h"

namespace {

/// The left column is narrower than this when its scroll bar shows.
constexpr float kColumnFullWidth = 256;

/// Where the current-scale buttons sit in the chart: just above the legend of the current
/// arrows in its bottom-left corner, which they lengthen and shorten, so that a press shows at
/// once what it changed (the legend's arrow and text lie in the lowest 24 pixels).
constexpr float kScaleCurrentLeft = 40;
constexpr float kScaleCurrentAboveBottom = 24;

/// How far a strip panel's caption stands above the panel's content, into its header line: a
/// panel's children are placed from the panel's top, header included.
constexpr float kStripCaptionAboveContent = 22;

/// A row of time-shift buttons, px: the buttons' height with their margins.
constexpr float kTimeShiftRowHeight = 32;
/// The time bar with one row of time-shift buttons below its title bar, px.
constexpr float kTimeControlHeight = 70;
/// px a button's caption keeps from either edge: closer, it is cut by the button.
constexpr float kCaptionGap = 1;

/// The leader board's sail-number and helm columns, whose texts read from the left.
constexpr int kLeaderBoardSailNoColumn = 1;
constexpr int kLeaderBoardHelmColumn = 2;

// The panel whose control (button, image) has a name that contains its stem or chart name.
const TStripPanel* PanelOfControl(std::string_view name) {
  // All stems are tried before the first chart name, so a name that contains one panel's stem and
  // another's chart name belongs to the panel with the stem. Within a pass the first match in
  // table order wins, which matters if one stem is ever contained in another.
  for (const TStripPanel& panel : kStripPanels) {
    if (name.find(panel.Stem) != std::string_view::npos) return &panel;
  }
  // The boat-value panel's images and label carry its chart name, not its stem.
  for (const TStripPanel& panel : kStripPanels) {
    if (name.find(panel.Chart) != std::string_view::npos) return &panel;
  }
  // The click and paint handlers that call this take null as "not a strip control" and return.
  return nullptr;
}

// True when each caption, measured at the button's effective font size, leaves kCaptionGap on both
// sides: a button 40 px wide takes a caption of up to 38 px. Entries that are not a TButton count
// as fitting, and so does an empty list. The answer holds for the widths at the time of the call,
// so the buttons must be sized first.
bool CaptionsFit(const TObjectList& buttons) {
  return std::all_of(buttons.begin(), buttons.end(), [](const TObject* entry) {
    const auto* button = dynamic_cast<const TButton*>(entry);
    return button == nullptr ||
           PlainTextWidth(button->Text(), button->EffectiveFontSize()) + 2 * kCaptionGap <=
               button->Width();
  });
}

// A control placed at (x, y) of its parent inside its margins.
void PlaceInMargins(TControl& control, float x, float y) {
  // Only the left and top margins enter the position: x 100 with a left margin of 2 gives 102. The
  // right and bottom margins have to be taken into account by the caller when it sizes the control
  // or steps to the next one.
  control.SetPosition({x + control.Margins().Left, y + control.Margins().Top});
}

// The value goes into the Right margin. The margins are copied, changed and written back as a
// whole, so the other three sides keep their values.
void SetLeftMargin(TControl& control, float right) {
  TBounds margins = control.Margins();
  margins.Right = right;
  control.SetMargins(margins);
}

}  // namespace

// Lines up the three preset buttons from the right edge of the column towards the left. Each
// position is computed from the one set just before it, so the order of the calls matters. With a
// column of 256 px and buttons of 20 px, close-all lands at 228, the default button at 206 and
// open-all at 184.
void TForm_Gybeline::FormAdjustLayoutLft() {
  if (GetLockUI()) return;
  auto* selection = Control<TExpander>("Expander_BoatSelection");
  // A width below kColumnFullWidth is taken as the sign that the scroll bar shows; the column then
  // keeps 2 px to its right, otherwise none.
  SetLeftMargin(*Control<TControl>("Layout_Lft"), selection->Width() < kColumnFullWidth ? 2 : 0);
  auto* closeAll = Control<TControl>("SpeedButton_CloseAll");
  auto* preset = Control<TControl>("SpeedButton_Default");
  auto* openAll = Control<TControl>("SpeedButton_OpenAll");
  // All three buttons take this height, so moving SpeedButton_CloseAll vertically moves the whole
  // group at the next adjustment.
  const float y = closeAll->Position().Y;
  closeAll->SetPosition({selection->Width() - closeAll->Width() - 8, y});
  preset->SetPosition({closeAll->Position().X - preset->Width() - 2, y});
  openAll->SetPosition({preset->Position().X - openAll->Width() - 2, y});
}

// Uses the same width test as the left column, measured on Expander_MapSettings. The margin of the
// column and that of the Legs and Zoom panels change in opposite directions: 4 + 0 when narrow and
// 2 + 2 at full width, so their sum stays 4. Changing one value means changing its partner.
void TForm_Gybeline::FormAdjustLayoutRgt() {
  if (GetLockUI()) return;
  const bool narrow = Control<TControl>("Expander_MapSettings")->Width() < kColumnFullWidth;
  SetLeftMargin(*Control<TControl>("Layout_Rgt"), narrow ? 4 : 2);
  SetLeftMargin(*Control<TControl>("Expander_Legs"), narrow ? 0 : 2);
  SetLeftMargin(*Control<TControl>("Expander_Zoom"), narrow ? 0 : 2);
}

// Keeps the right edge of both labels 10 px from the right edge of the column, whose width is read
// from the boat selection panel: in a column of 256 px, a label 60 px wide goes to x 186. The
// vertical position is left alone.
void TForm_Gybeline::FormAdjustLabelData() {
  if (GetLockUI()) return;
  const float width = Control<TControl>("Expander_BoatSelection")->Width();
  for (const char* name : {"Label_Wind", "Label_Currents"}) {
    auto* label = Control<TControl>(name);
    label->SetPosition({width - label->Width() - 10, label->Position().Y});
  }
}

// Shares what the control block leaves of each panel's width equally between the panel's two
// halves: 1000 px with a control block of 200 px gives 400 px for each half. All names are built
// from the panel's chart name, so a new entry in kStripPanels needs controls that follow the same
// naming.
void TForm_Gybeline::FormAdjustStripCharts() {
  if (GetLockUI()) return;
  for (const TStripPanel& p : kStripPanels) {
    const float panelWidth = Control<TControl>(p.Expander)->Width();
    const float controlWidth =
        Control<TControl>("Layout_" + std::string(p.Chart) + "Control")->Width();
    for (std::string_view half : {p.LeftHalf, p.RightHalf}) {
      Control<TControl>("Layout_" + std::string(p.Chart) + std::string(half))
          ->SetWidth((panelWidth - controlWidth) / 2);
    }
  }
  for (const TStripPanel& p : kStripPanels) {
    const float panelWidth = Control<TControl>(p.Expander)->Width();
    const float controlWidth =
        Control<TControl>("Layout_" + std::string(p.Chart) + "Control")->Width();
    // The label's centre falls at (panelWidth + controlWidth) / 2, half a control block to the
    // right of the panel's middle. With 1000, 200 and a label 100 px wide, x is 550 and the centre
    // 600.
    auto* label = Control<TControl>("Label_" + std::string(p.Chart));
    label->SetPosition({(panelWidth + controlWidth - label->Width()) / 2,
                        TExpander::HeaderHeight - kStripCaptionAboveContent});
  }
}

// Sets an expander's height from its entry in kExpanderHeights. Fixed entries carry the height in
// the table, the others take it from InterfaceLight, except the X-jumbo panel, whose height is
// worked out by FormBundleTools. A panel without an entry keeps its height.
void TForm_Gybeline::Expander_ExpandedChanging(TObject* sender) {
  auto* expander = dynamic_cast<TExpander*>(sender);
  if (expander == nullptr || DataFactory == nullptr) return;
  const TInterfaceLight& light = DataFactory->InterfaceLight;
  for (const TExpanderHeight& entry : kExpanderHeights) {
    // The loop goes on after a match, so if a name were entered twice, both entries would be
    // applied and the later one would decide the height.
    if (entry.Expander != expander->Name()) continue;
    switch (entry.Source) {
      case THeightSource::Fixed:
        expander->SetHeight(entry.Height);
        break;
      case THeightSource::Boat:
        expander->SetHeight(light.ExpanderBoatHeight);
        break;
      case THeightSource::Wind:
        expander->SetHeight(light.ExpanderWindHeight);
        break;
      case THeightSource::Currents:
        expander->SetHeight(light.ExpanderCurrentsHeight);
        break;
      case THeightSource::Realtime:
        expander->SetHeight(light.ExpanderRealtimeHeight);
        break;
      case THeightSource::StripCharts:
        expander->SetHeight(light.ExpanderStripChartsHeight);
        break;
      case THeightSource::XJumbos:
        // Its height follows the rows that the shown tracks fill.
        if (FormBundleTools != nullptr) FormBundleTools->PrepareXJumbos();
        break;
    }
  }
  FormAdjustLabelData();
}

// A scroll bar can appear or vanish when the content bounds are recalculated, which changes the
// width left for the column; whatever is placed from that width is therefore placed again here.
// VertScrollBox_RgtCalcContentBounds does the same for the right column.
void TForm_Gybeline::VertScrollBox_BoatsCalcContentBounds(TObject*) {
  FormAdjustLayoutLft();
  FormAdjustLabelData();
}

void TForm_Gybeline::VertScrollBox_RgtCalcContentBounds(TObject*) { FormAdjustLayoutRgt(); }

void TForm_Gybeline::Expander_MapResize(TObject*) {
  PlaceMapHeader(*Control<TExpander>("Expander_Map"), *Control<TLabel>("Label_Map"),
                 *Control<TControl>("Label_Magnetic"));
}

// Must run again whenever the map image changes its height, because the position is counted from
// the top. For an image 600 px high and buttons 30 px high, y is 546, which puts their lower edge
// 24 px above the bottom.
void TForm_Gybeline::PlaceScaleCurrentButtons() {
  const float height = Control<TControl>("Image_Map")->Height();
  auto* buttons = Control<TControl>("Layout_ScaleCurrent");
  buttons->SetPosition({kScaleCurrentLeft, height - kScaleCurrentAboveBottom - buttons->Height()});
}

// Redraws the one chart whose panel was resized. A resize that comes before PackageFactory is set
// draws nothing.
void TForm_Gybeline::Expander_StripChartResize(TObject* sender) {
  if (GetLockUI() || PackageFactory == nullptr) return;
  // Has to come before the drawing, so that the halves already have their new widths when the
  // graph is drawn.
  FormAdjustStripCharts();
  const std::string& name = dynamic_cast<TFmxObject*>(sender)->Name();
  TPackageStripCharts& strips = *PackageFactory->PackageStripCharts;
  if (name == "Expander_StripChartWind") {
    strips.StripChartsWind->DrawGraph(*DataFactory, *PackageFactory->PackageCoachBoat);
  } else if (name == "Expander_StripChartCurrents") {
    strips.StripChartsCurrent->DrawGraph(*DataFactory);
  } else {
    // Both boat-value panels redraw the boat-value chart.
    strips.StripChartsJumbos->DrawGraph(*DataFactory);
  }
}

// Packs the player controls against the right edge, starting from the Skerrow check box. The order
// of the array is the order on screen from right to left, so inserting an entry shifts those after
// it.
void TForm_Gybeline::Expander_TimeShiftResize(TObject*) {
  const float width = Control<TControl>("Expander_TimeShift")->Width();
  // Each control is placed from the one right of it: its x is that x minus its own width minus
  // the gap.
  const struct {
    const char* Name;
    // A gap of 0 makes a control touch its right neighbour: the step-down button, the step label
    // and the step-up button thus stand together as one group.
    float Gap;
  } fromRight[] = {{"Image_Player", 10},       {"SpeedButton_Play", 8}, {"SpeedButton_Pause", 4},
                   {"SpeedButton_StepUp", 14}, {"Label_StepPlayer", 0}, {"SpeedButton_StepDn", 0}};
  auto* skerrow = Control<TControl>("CheckBox_Skerrow");
  skerrow->SetPosition({width - skerrow->Width() - 8, skerrow->Position().Y});
  // With a panel 600 px wide and a check box of 80 px, x starts at 512; a player image of 30 px
  // with its gap of 10 then goes to 472, and a play button of 24 px with its gap of 8 to 440.
  float x = skerrow->Position().X;
  for (const auto& entry : fromRight) {
    auto* control = Control<TControl>(entry.Name);
    x = x - control->Width() - entry.Gap;
    control->SetPosition({x, control->Position().Y});
  }
}

void TForm_Gybeline::Layout_TimeMMinResize(TObject*) { AlignTimeShiftButtons(); }

// Lays the time-shift buttons out in one row with the time on the leg in the middle or, when a
// caption would be cut, in two rows with the minus buttons above the plus buttons. The single row
// is tried first and measured, and the loop then sets the final positions for whichever form was
// chosen.
void TForm_Gybeline::AlignTimeShiftButtons() {
  if (DataFactory == nullptr) return;
  TFormTools& tools = *ToolFactory->FormTools;
  auto* row = Control<TLayout>("Layout_TimeMMin");
  auto* label = Control<TLabel>("Label_TimeOnLeg");
  const TObjectList& buttons = DataFactory->UITimeShift;
  if (buttons.empty()) return;
  // The first half of the list holds the minus buttons and the second half the plus buttons, so
  // the layout relies on an even count: 12 buttons give 6 and 6.
  const size_t half = buttons.size() / 2;
  SetAlignButtons(tools, &buttons, row, label);
  // Asked only after the whole list has been aligned as one row, since CaptionsFit looks at the
  // current widths.
  const bool oneRow = CaptionsFit(buttons);
  if (!oneRow) {
    // The two lists copy pointers, not buttons. Each half is aligned by itself, as if it were a
    // complete row.
    const TObjectList minus(buttons.begin(), buttons.begin() + static_cast<ptrdiff_t>(half));
    const TObjectList plus(buttons.begin() + static_cast<ptrdiff_t>(half), buttons.end());
    SetAlignButtons(tools, &minus, row, label);
    SetAlignButtons(tools, &plus, row, label);
  }
  const size_t perRow = oneRow ? buttons.size() : half;
  const float labelRoom = label->Margins().Left + label->Width() + label->Margins().Right;
  for (size_t i = 0; i < buttons.size(); ++i) {
    auto* button = dynamic_cast<TControl*>(buttons[i]);
    if (button == nullptr) continue;
    // A button's place is its index times its own step, so the buttons join up without gaps or
    // overlaps only if they are equally wide.
    const float step = button->Margins().Left + button->Width() + button->Margins().Right;
    // Only the plus buttons of a single row have to clear the label; in two rows they start at the
    // left edge again. With 12 buttons, a step of 40 and 60 px for the label, button 7 goes to x
    // 340 in one row, and to x 40, y 32 in two rows.
    const float beyondLabel = oneRow && i >= half ? labelRoom : 0;
    PlaceInMargins(*button, static_cast<float>(i % perRow) * step + beyondLabel,
                   static_cast<float>(i / perRow) * kTimeShiftRowHeight);
    // Height and margins together fill the row exactly: margins of 2 px above and below leave a
    // button of 28 px.
    button->SetHeight(kTimeShiftRowHeight - button->Margins().Top - button->Margins().Bottom);
    // The time on the leg follows the minus buttons.
    if (i + 1 == half) PlaceInMargins(*label, static_cast<float>(half) * step, 0);
  }
  label->SetHeight(kTimeShiftRowHeight - label->Margins().Top - label->Margins().Bottom);
  const float rows = oneRow ? 1 : 2;
  row->SetHeight(rows * kTimeShiftRowHeight);
  // The bar grows or shrinks once the layout that called this is done: within it, the panel
  // holding the row would keep its old height and cut the second row off.
  auto* bar = Control<TControl>("Layout_TimeControl");
  // 70 px for one row, 102 px for two.
  const float height = kTimeControlHeight + (rows - 1) * kTimeShiftRowHeight;
  // The comparison also ends the cycle: if the new bar height leads to another resize of the row,
  // this routine runs again, finds the height already right and posts nothing. The pointer and the
  // height are captured by value because this function has returned by the time the posted call
  // runs.
  if (bar->Height() != height) TDispatcher::Post([bar, height] { bar->SetHeight(height); }, this);
}

// The argument selects a column of kPanelPresets, which lets the three preset buttons share this
// loop. Each panel in the table is either opened or closed, whatever its state was; panels that
// are not in the table stay as they are.
void TForm_Gybeline::ApplyPreset(bool TPanelPreset::*column) {
  if (GetLockUI()) return;
  TFormTools& tools = *ToolFactory->FormTools;
  for (const TPanelPreset& preset : kPanelPresets) {
    auto* expander = Control<TExpander>(preset.Expander);
    if (preset.*column) {
      SetExpanderOpen(tools, expander);
    } else {
      SetExpanderClosed(tools, expander);
    }
  }
  // Opening or closing panels can show or hide the left column's scroll bar, so the buttons and
  // the margin are adjusted once all panels are set.
  FormAdjustLayoutLft();
}

void TForm_Gybeline::SpeedButton_OpenAllClick(TObject*) { ApplyPreset(&TPanelPreset::OpenAll); }
void TForm_Gybeline::SpeedButton_CloseAllClick(TObject*) { ApplyPreset(&TPanelPreset::CloseAll); }
void TForm_Gybeline::SpeedButton_DefaultClick(TObject*) { ApplyPreset(&TPanelPreset::Default); }

// Reads all four check boxes again instead of looking at the sender, so the stored flags and the
// visible panels agree whichever box was changed.
void TForm_Gybeline::CheckBox_StripChartChange(TObject*) {
  if (GetLockUI()) return;
  TFormTools& tools = *ToolFactory->FormTools;
  TInterfaceAnalytics& analytics = DataFactory->InterfaceAnalytics;
  const TControlRegistry* controls = &DataFactory->UIControls;
  analytics.StripWindActive =
      GetCheckBoxChecked(tools, controls, UIControlsIndex::CheckBox_StripWind);
  analytics.StripCurrentsActive =
      GetCheckBoxChecked(tools, controls, UIControlsIndex::CheckBox_StripCurrents);
  analytics.StripJumbosActive =
      GetCheckBoxChecked(tools, controls, UIControlsIndex::CheckBox_StripJumbos);
  analytics.StripXJumbosActive =
      GetCheckBoxChecked(tools, controls, UIControlsIndex::CheckBox_StripXJumbos);
  const TControlRegistry* expanders = &DataFactory->UIExpander;
  SetExpanderVisible(tools, expanders, UIExpanderIndex::Expander_StripChartXJumbos,
                     analytics.StripXJumbosActive);
  SetExpanderVisible(tools, expanders, UIExpanderIndex::Expander_StripChartJumbos,
                     analytics.StripJumbosActive);
  SetExpanderVisible(tools, expanders, UIExpanderIndex::Expander_StripChartWind,
                     analytics.StripWindActive);
  SetExpanderVisible(tools, expanders, UIExpanderIndex::Expander_StripChartCurrents,
                     analytics.StripCurrentsActive);
  // Requested last, when the flags and the visibility of the panels are already up to date.
  StartJobIfSet(TMainJob::ChangeStrip);
}

void TForm_Gybeline::ComboBox_StripPositionChange(TObject*) {
  if (GetLockUI()) return;
  StartJobIfSet(TMainJob::ChangeStrip);
}

// Collects the registry indices of the panel's interval buttons, in the order of
// kStripIntervalSuffixes, and stores what GetSpeedButtonGroupPressed returns for that group.
// StripTimeClick later uses this value for its steps; no job is started here.
void TForm_Gybeline::SpeedButton_StripIntervalClick(TObject* sender) {
  const TStripPanel* panel = PanelOfControl(dynamic_cast<TFmxObject*>(sender)->Name());
  if (panel == nullptr || DataFactory == nullptr) return;
  // The X-jumbo buttons are registered with the jumbo panels, the others with the controls.
  const bool xJumbos = panel->Stem == "StripXJumbos";
  const TControlRegistry& registry = xJumbos ? DataFactory->UIJumbos : DataFactory->UIControls;
  TListInteger indices;
  for (std::string_view suffix : kStripIntervalSuffixes) {
    const std::string name = "SpeedButton_" + std::string(panel->Stem) + std::string(suffix);
    for (size_t i = 0; i < registry.size(); ++i) {
      // Buttons are matched by pointer, since the registry is addressed by index and not by name.
      // A button that is not registered adds no index, so the group may be shorter than the list
      // of suffixes.
      if (registry[i] == Control<TObject>(name)) indices.push_back(static_cast<int32_t>(i));
    }
  }
  const int32_t pressed = GetSpeedButtonGroupPressed(*ToolFactory->FormTools, &registry, indices);
  // State.Interval is a pointer to member, which lets this one line write the field that belongs
  // to the pressed panel.
  DataFactory->InterfaceAnalytics.*(panel->State.Interval) = pressed;
}

// Moves the start (fromRow) or the end of the panel's time range by one step of its chosen
// interval. The end that moves is passed first and the other one after it, so the helpers can take
// both into account.
void TForm_Gybeline::StripTimeClick(TObject* sender, bool fromRow) {
  if (GetLockUI()) return;
  const std::string& name = dynamic_cast<TFmxObject*>(sender)->Name();
  const TStripPanel* panel = PanelOfControl(name);
  if (panel == nullptr) return;
  // The last letter of the button's name gives the direction: L steps back, any other letter steps
  // forward.
  const int32_t step = name.back() == 'L' ? -1 : 1;
  TInterfaceAnalytics& analytics = DataFactory->InterfaceAnalytics;
  const int32_t interval = analytics.*(panel->State.Interval);
  // These references point into the shared analytics data, so the assignment below changes the
  // panel's range directly.
  uint32_t& from = analytics.*(panel->State.From);
  uint32_t& to = analytics.*(panel->State.To);
  const std::optional<uint32_t> taken =
      fromRow ? StripTimeFrom(interval, step, from, to) : StripTimeTo(interval, step, to, from);
  // Without a new time both ends stay as they were and no job is started.
  if (!taken) return;
  (fromRow ? from : to) = *taken;
  StartJobIfSet(TMainJob::ChangeStrip);
}

void TForm_Gybeline::Button_StripTimeFromClick(TObject* sender) { StripTimeClick(sender, true); }
void TForm_Gybeline::Button_StripTimeToClick(TObject* sender) { StripTimeClick(sender, false); }

// Serves the paint events of eight images. The sender's name decides which graph is drawn and with
// which display settings; the two images of a panel share one graph and differ in their
// TInterfaceGraph. A panel that is not active draws nothing.
void TForm_Gybeline::Image_StripPaint(TObject* sender, TCanvas* canvas, const TRectF&) {
  if (GetLockUI() || canvas == nullptr || PackageFactory == nullptr) return;
  const std::string& name = dynamic_cast<TFmxObject*>(sender)->Name();
  const TStripPanel* panel = PanelOfControl(name);
  if (panel == nullptr || !(DataFactory->InterfaceAnalytics.*(panel->State.Active))) return;
  TDataFactory& d = *DataFactory;
  TPackageStripCharts& s = *PackageFactory->PackageStripCharts;
  // Filled anew at each paint, so it refers to the current graphs. Building it dereferences all
  // four strip charts, whichever image is painted, so all of them must exist by then.
  const struct {
    std::string_view Image;
    const TInterfaceGraph& Graph;
    const TGraph& Chart;
  } images[] = {
      {"Image_StripWindSpeed", d.InterfaceStripWindSpeed, *s.StripChartsWind->Graph},
      {"Image_StripWindDir", d.InterfaceStripWindDir, *s.StripChartsWind->Graph},
      {"Image_StripCurrentsSpeed", d.InterfaceStripCurrentsSpeed, *s.StripChartsCurrent->Graph},
      {"Image_StripCurrentsDir", d.InterfaceStripCurrentsDir, *s.StripChartsCurrent->Graph},
      {"Image_StripJumbosLft", d.InterfaceStripJumbosLft, *s.StripChartsJumbos->Graph},
      {"Image_StripJumbosRgt", d.InterfaceStripJumbosRgt, *s.StripChartsJumbos->Graph},
      {"Image_StripXJumbosLft", d.InterfaceStripXJumbosLft, *s.StripChartsXJumbos->Graph},
      {"Image_StripXJumbosRgt", d.InterfaceStripXJumbosRgt, *s.StripChartsXJumbos->Graph}};
  for (const auto& image : images) {
    if (image.Image == name) image.Chart.DrawOnDisplay(image.Graph, *canvas);
  }
}

// A change is ignored while routing is busy. Any sender other than ComboBox_BoatLft is taken as
// the right-hand box.
void TForm_Gybeline::ComboBox_BoatJumboChange(TObject* sender) {
  if (GetLockUI() || DataFactory->InterfaceRouting.RoutingBusy.load()) return;
  const bool left = dynamic_cast<TFmxObject*>(sender)->Name() == "ComboBox_BoatLft";
  TInterfaceTracks& tracks = DataFactory->InterfaceTracks;
  (left ? tracks.JumboLft : tracks.JumboRgt).Selected =
      GetComboBoxItemIndex(*ToolFactory->FormTools, dynamic_cast<TComboBox*>(sender));
  StartJobIfSet(TMainJob::ChangeJumbos);
}

void TForm_Gybeline::ComboBox_XBoatChange(TObject* sender) {
  if (GetLockUI() || DataFactory->InterfaceRouting.RoutingBusy.load()) return;
  const bool left = dynamic_cast<TFmxObject*>(sender)->Name() == "ComboBox_XBoatL";
  TInterfaceTracks& tracks = DataFactory->InterfaceTracks;
  (left ? tracks.JumboXLft : tracks.JumboXRgt).Selected =
      GetComboBoxItemIndex(*ToolFactory->FormTools, dynamic_cast<TComboBox*>(sender));
  // Belongs between the two steps: the selection must be stored first, because the panel's rows
  // depend on the shown tracks, and the panel should be ready before the job is requested.
  FormBundleTools->PrepareXJumbos();
  StartJobIfSet(TMainJob::ChangeXJumbos);
}

// Returning early leaves the alignment the grid has already put into the layout. The row is not
// looked at, so the same rule holds for each row the grid asks about.
void TForm_Gybeline::TMSFMXGrid_LeaderBoardGetCellLayout(TObject*, int ACol, int,
                                                         TGridCellLayout& layout) {
  if (ACol == kLeaderBoardSailNoColumn || ACol == kLeaderBoardHelmColumn) return;
  layout.TextAlign = TTextAlign::Center;
}
