/*
 * Lets the user lay the measured current field over a chosen area for the shown boat, or take it
 * away. FormShow fills the three combos from the boat's stored field, and a change in one of them
 * writes all three back and saves the map settings. Apply and Clear each start a thread that works
 * on the shared factories, so Apply passes no choices of its own. The preview lists which
 * measurements are selected and whether the field is in use.
 */
#include "dialogs/CFormSimulatorCurrent.h"

#include <string>

#include "core/CTConstants.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsComboBox.h"
#include "data/CTFormToolsGrid.h"
#include "data/CTToolFactory.h"
#include "dialogs/CTDialogRows.h"
#include "dialogs/CTPreviewGrid.h"
#include "dialogs/CTThreadApplySimulatorCurrent.h"
#include "dialogs/CTThreadClearSimulatorCurrent.h"
#include "platform/fmx/ListBox.h"
#include "platform/grid/Grid.h"
#include "platform/rtl/DateUtils.h"
#include "shell/CTJobSteps.h"

namespace {

constexpr const char* kCaption = "Measured currents field";
// The selection texts fill rows 0 to 3, so the state of the field goes into row 4, right below
// them.
constexpr int32_t kStaticRow = 4;

// The time-span text of a choice; empty for a choice outside the list.
template <size_t N>
std::string SpanText(const TTextTable<N>& table, int32_t index) {
  // The signed comparison refuses a negative index before the table is read: -1 gives an empty
  // text, as does an index equal to N.
  return index >= 0 && index < static_cast<int32_t>(N) ? std::string(table[index]) : "";
}

}  // namespace

TForm_SimulatorCurrent::TForm_SimulatorCurrent(TFmxObject* owner)
    : TForm_CurrentField(owner, "Handle simulator data", "Currents grid [m]"),
      ComboBox_Center(NewCaptionedControl<TComboBox>(*this, *Expander_Handle, "ComboBox_Center",
                                                     "Data area center")),
      ComboBox_Dimension(NewCaptionedControl<TComboBox>(
          *this, *Expander_Handle, "ComboBox_Dimension", "Data area dimension")) {
  Expander_Handle->SetHeight(5 * kDialogRowHeight + TExpander::HeaderHeight);
  OnShow = [this](TObject* s) { FormShow(s); };
  // One handler serves the three combos, since it stores all three choices whichever of them
  // changed.
  for (TComboBox* combo : {ComboBox_Grid, ComboBox_Center, ComboBox_Dimension}) {
    combo->OnChange = [this](TObject* s) { ComboBox_DataChange(s); };
  }
  Button_Apply->OnClick = [this](TObject* s) { Button_ApplyClick(s); };
  Button_Clear->OnClick = [this](TObject* s) { Button_ClearClick(s); };
}

void TForm_SimulatorCurrent::FormSetPreview() {
  TFormTools& tools = *ToolFactory->FormTools;
  const TInterfaceCoachBoat& coach = DataFactory->InterfaceCoachBoat;
  const TDateTime shown = DataFactory->InterfaceTime.DateTimeLOC;
  const std::string baseCount = std::to_string(coach.ListCurrentBaseField.size());
  // The flags are tested in turn and a later one replaces the texts of an earlier one: with both
  // DisplayCurrentDay and DisplayCurrentHWTime set, the high water texts are shown. With no flag
  // set the list stays empty, the loop below writes nothing, and rows 0 to 3 keep what they held.
  TListString values;
  if (coach.DisplayCurrentAll) values = {"All days", "All times", "All data", baseCount};
  if (coach.DisplayCurrentDay) {
    values = {FormatDateTime("dd.mm.yyyy", shown), "All times", "All data of today", baseCount};
  }
  if (coach.DisplayCurrentDayTime) {
    values = {FormatDateTime("dd.mm.yyyy", shown), FormatDateTime("hh:nn:ss", shown),
              SpanText(WindowNames, coach.IndexCurrentDayTime), baseCount};
  }
  // The count in the last row comes from the high water list here, whereas the other three choices
  // count the base field.
  if (coach.DisplayCurrentHWTime) {
    values = {"All days", "Time to highwater", SpanText(WindowWideNames, coach.IndexCurrentHWTime),
              std::to_string(coach.ListCurrentHWField.size())};
  }
  // The cell writes stand between this call and the matching end call, so a return added in
  // between would leave the grid in its update state.
  SetGridBeginUpdateThreadSafe(tools, &CustomUI, PreviewGrid);
  for (size_t row = 0; row < values.size(); ++row) {
    SetGridCellAsStringThreadSafe(tools, TMSFMXGrid_PreView, kPreviewValueColumn,
                                  static_cast<int32_t>(row), values[row]);
  }
  SetGridCellAsStringThreadSafe(tools, TMSFMXGrid_PreView, kPreviewValueColumn, kStaticRow,
                                "Static field");
  ShowApplied(&CustomUI, *ToolFactory,
              coach.ListCurrentField.Items(DataFactory->IndexBoat).IsActive);
  SetGridEndUpdateThreadSafe(tools, &CustomUI, PreviewGrid);
}

void TForm_SimulatorCurrent::FormShow(TObject*) {
  TFormTools& tools = *ToolFactory->FormTools;
  if (GetLockUI()) return;
  BeginShow(kCaption);
  // The field is looked up by the current boat index at each showing, so the combos follow a
  // change of boat.
  const TSimulatorField& field =
      DataFactory->InterfaceCoachBoat.ListCurrentField.Items(DataFactory->IndexBoat);
  SetComboBoxItems(tools, ComboBox_Center, ToListString(DataAreaNames), field.CenterArea);
  SetComboBoxItems(tools, ComboBox_Dimension, ToListString(SimulatorAreaNames),
                   field.DimensionArea);
  SetComboBoxItems(tools, ComboBox_Grid, ToListString(GridSpacingNames), field.GridArea);
  FormSetPreview();
}

void TForm_SimulatorCurrent::ComboBox_DataChange(TObject*) {
  TFormTools& tools = *ToolFactory->FormTools;
  if (GetLockUI()) return;
  // A reference, not a copy: the assignments below change the boat's own field, which has to
  // happen before the settings are saved.
  TSimulatorField& field =
      DataFactory->InterfaceCoachBoat.ListCurrentField.Items(DataFactory->IndexBoat);
  field.GridArea = GetComboBoxItemIndex(tools, ComboBox_Grid);
  field.CenterArea = GetComboBoxItemIndex(tools, ComboBox_Center);
  field.DimensionArea = GetComboBoxItemIndex(tools, ComboBox_Dimension);
  JobSteps().SaveSettingsMap(*ToolFactory, *DataFactory);
}

void TForm_SimulatorCurrent::Button_ApplyClick(TObject*) {
  if (GetLockUI()) return;
  // The thread gets a pointer to this form's control registry, so the form must exist for as long
  // as the thread uses it.
  TThread::Create<TThreadApplySimulatorCurrent>(&CustomUI, *ToolFactory, *PackageFactory,
                                                *DataFactory, *RoutingFactory);
}

void TForm_SimulatorCurrent::Button_ClearClick(TObject*) {
  if (GetLockUI()) return;
  TThread::Create<TThreadClearSimulatorCurrent>(&CustomUI, *ToolFactory, *PackageFactory,
                                                *DataFactory, *RoutingFactory);
}
