/*
 * Lets the user lay the wind measured by coach boats over a chosen area for the shown boat, or
 * take it away. FormShow loads the boat's stored field into the controls and then fills the
 * preview. A new grid spacing is stored and saved at once, while centre, dimension and time
 * adjustment are read when Apply is pressed and handed to its thread. Apply and Clear do their
 * work in threads, which receive the dialog's control registry and the shared factories.
 */
#include "dialogs/CFormSimulatorWind.h"

#include <iterator>

#include "core/CTConstants.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsComboBox.h"
#include "data/CTFormToolsControls.h"
#include "data/CTFormToolsGrid.h"
#include "data/CTToolFactory.h"
#include "dialogs/CTDialogRows.h"
#include "dialogs/CTPreviewGrid.h"
#include "dialogs/CTThreadApplySimulatorWind.h"
#include "dialogs/CTThreadClearSimulatorWind.h"
#include "platform/fmx/ListBox.h"
#include "platform/grid/Grid.h"
#include "platform/rtl/DateUtils.h"
#include "shell/CTJobSteps.h"
#include "shell/CTShellSteps.h"

namespace {

constexpr const char* kCaption = "Coachboat wind field";
constexpr const char* kRowLabels[] = {"Date", "Time from", "Time to", "Time averaging",
                                      "Simulation data"};
// Five labels give five rows, numbered 0 to 4, and the last one shows whether the field is
// applied. The count follows the label table, but a label added before the last also needs an
// entry in the values array of FormSetPreview.
constexpr int32_t kRowCount = std::size(kRowLabels);
constexpr int32_t kAppliedRow = kRowCount - 1;

}  // namespace

TForm_SimulatorWind::TForm_SimulatorWind(TFmxObject* owner)
    : TForm_Master(owner),
      Expander_Handle(NewDialogControl<TExpander>(*this, *this, "Expander_Handle",
                                                  TAlignLayout::Top, "Handle simulator data")),
      ComboBox_Grid(NewCaptionedControl<TComboBox>(*this, *Expander_Handle, "ComboBox_Grid",
                                                   "Wind grid [m]")),
      ComboBox_Center(NewCaptionedControl<TComboBox>(*this, *Expander_Handle, "ComboBox_Center",
                                                     "Data area center")),
      ComboBox_Dimension(NewCaptionedControl<TComboBox>(
          *this, *Expander_Handle, "ComboBox_Dimension", "Data area dimension")),
      CheckBox_SetTime(NewRowControl<TCheckBox>(*this, *Expander_Handle, "CheckBox_SetTime",
                                                "Adjust time to data time")),
      Button_Apply(NewRowControl<TButton>(*this, *Expander_Handle, "Button_Apply", "Apply wind")),
      Button_Clear(NewRowControl<TButton>(*this, *Expander_Handle, "Button_Clear", "Clear wind")),
      Expander_Preview(NewDialogControl<TExpander>(*this, *this, "Expander_Preview",
                                                   TAlignLayout::Top, "Preview simulator data")),
      TMSFMXGrid_PreView(NewDialogControl<TTMSFMXGrid>(*this, *Expander_Preview,
                                                       "TMSFMXGrid_PreView", TAlignLayout::Client)),
      Button_Close(NewRowControl<TButton>(*this, *this, "Button_Close", "Close")) {
  SetCaption("Static Wind Simulation");
  SetClientWidth(400);
  SetClientHeight(390);
  // Six rows: three combos, the check box, and the Apply and Clear buttons. Close sits outside
  // this expander and does not count.
  Expander_Handle->SetHeight(6 * kDialogRowHeight + TExpander::HeaderHeight);
  Expander_Preview->SetHeight(PreviewExpanderHeight(kRowCount));
  SetPreviewColumns(*TMSFMXGrid_PreView, kRowCount, 130, 260);
  // The registry holds the control pointers themselves, so it can be filled only after the
  // initializer list has created them. The preview helpers and both threads are given this list.
  CustomUI = {Button_Apply,       Button_Clear,  Button_Close,       ComboBox_Center,
              ComboBox_Dimension, ComboBox_Grid, TMSFMXGrid_PreView, CheckBox_SetTime};
  OnShow = [this](TObject* s) { FormShow(s); };
  // Of the three combos only the grid spacing reacts to a change; the other two and the check box
  // are read in Button_ApplyClick.
  ComboBox_Grid->OnChange = [this](TObject* s) { ComboBox_GridChange(s); };
  Button_Apply->OnClick = [this](TObject* s) { Button_ApplyClick(s); };
  Button_Clear->OnClick = [this](TObject* s) { Button_ClearClick(s); };
  Button_Close->OnClick = [this](TObject* s) { Button_CloseClick(s); };
}

// Works from its arguments alone and touches no control member, so a caller supplies the registry
// and tool factory it holds.
void TForm_SimulatorWind::ShowApplied(const TControlRegistry* list, TToolFactory& toolFactory,
                                      bool applied) {
  ShowPreviewApplied(toolFactory, list, PreviewGrid, kAppliedRow, applied);
}

void TForm_SimulatorWind::FormSetPreview() {
  TFormTools& tools = *ToolFactory->FormTools;
  const TInterfaceCoachBoat& coach = DataFactory->InterfaceCoachBoat;
  const TListCoachBoat& boats = coach.ListCoachBoat;
  // A time of zero or less counts as not set and gives an empty cell, where formatting it would
  // show 00:00 as if it were measured. In this format "nn" stands for minutes, as "mm" means the
  // month.
  const auto timeText = [](TDateTime time) {
    return time > 0 ? FormatDateTime("hh:nn", time) : std::string();
  };
  // The cast turns a negative index into a very large number, so the single comparison with the
  // table size below refuses both -1 and an index past the end.
  const auto average = static_cast<size_t>(coach.DisplayWindAvgIndex);
  // Four texts for rows 0 to 3, in the order of kRowLabels. The date depends on IsLoadedWind, but
  // the two times depend on their own values. The array must hold at least kAppliedRow entries,
  // since the loop below reads that many.
  const std::string values[] = {
      coach.IsLoadedWind ? FormatDateTime("dd.mm.yyyy", boats.TimeFirst) : "no data",
      timeText(boats.TimeFirst), timeText(boats.TimeLast),
      average < WindWindowNames.size() ? std::string(WindWindowNames[average]) : std::string()};
  SetGridBeginUpdateThreadSafe(tools, &CustomUI, PreviewGrid);
  for (int32_t row = 0; row < kAppliedRow; ++row) {
    SetGridCellAsStringThreadSafe(tools, TMSFMXGrid_PreView, kPreviewValueColumn, row, values[row]);
  }
  // The fifth row is written by ShowApplied, inside the same grid update as the other four.
  ShowApplied(&CustomUI, *ToolFactory, coach.ListWindField.Items(DataFactory->IndexBoat).IsActive);
  SetGridEndUpdateThreadSafe(tools, &CustomUI, PreviewGrid);
}

void TForm_SimulatorWind::FormShow(TObject*) {
  TFormTools& tools = *ToolFactory->FormTools;
  ShellSteps().GestureOff(*PackageFactory, *DataFactory);
  SetFormCaption(tools, this, kCaption, DataFactory->IndexBoat,
                 DataFactory->InterfaceLight.MultiBoat);
  // Read anew at each showing, so the controls match the boat now selected, as the caption does.
  const TSimulatorField& field =
      DataFactory->InterfaceCoachBoat.ListWindField.Items(DataFactory->IndexBoat);
  CheckBox_SetTime->SetIsChecked(field.AdjustTime);
  SetComboBoxItems(tools, ComboBox_Center, ToListString(DataAreaNames), field.CenterArea);
  SetComboBoxItems(tools, ComboBox_Dimension, ToListString(SimulatorAreaNames),
                   field.DimensionArea);
  SetComboBoxItems(tools, ComboBox_Grid, ToListString(GridSpacingNames), field.GridArea);
  // The row labels are handed over here. FormSetPreview writes values only, so it has to come
  // after this call.
  ResetPreview(tools, &CustomUI, PreviewGrid, TMSFMXGrid_PreView, kRowLabels);
  FormSetPreview();
}

void TForm_SimulatorWind::ComboBox_GridChange(TObject*) {
  TFormTools& tools = *ToolFactory->FormTools;
  if (GetLockUI()) return;
  const int32_t grid = GetComboBoxItemIndex(tools, ComboBox_Grid);
  // A negative index means that no entry is chosen; storing it would replace the boat's valid
  // spacing and save that with the map settings.
  if (grid < 0) return;
  DataFactory->InterfaceCoachBoat.ListWindField.Items(DataFactory->IndexBoat).GridArea = grid;
  JobSteps().SaveSettingsMap(*ToolFactory, *DataFactory);
}

void TForm_SimulatorWind::Button_ApplyClick(TObject*) {
  TFormTools& tools = *ToolFactory->FormTools;
  if (GetLockUI()) return;
  // The choices are collected from the controls before the thread is created. The grid spacing is
  // left out because ComboBox_GridChange has already put it into the boat's field. Centre,
  // dimension and time adjustment are not written to that field here, so changing them without
  // pressing Apply stores nothing.
  TThreadApplySimulatorWind::TArea area;
  area.AdjustTime = CheckBox_SetTime->IsChecked();
  area.CenterArea = GetComboBoxItemIndex(tools, ComboBox_Center);
  area.DimensionArea = GetComboBoxItemIndex(tools, ComboBox_Dimension);
  TThread::Create<TThreadApplySimulatorWind>(area, &CustomUI, *ToolFactory, *PackageFactory,
                                             *DataFactory, *RoutingFactory);
}

void TForm_SimulatorWind::Button_ClearClick(TObject*) {
  if (GetLockUI()) return;
  // Clearing needs no area, so unlike Apply this thread gets just the registry and the factories.
  TThread::Create<TThreadClearSimulatorWind>(&CustomUI, *ToolFactory, *PackageFactory, *DataFactory,
                                             *RoutingFactory);
}

void TForm_SimulatorWind::Button_CloseClick(TObject*) { Close(); }
