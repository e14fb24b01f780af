#include "dialogs/CFormCurrentField.h"

#include "core/CTStringTools.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "dialogs/CTDialogRows.h"
#include "platform/fmx/ListBox.h"
#include "platform/grid/Grid.h"
#include "shell/CTShellSteps.h"

namespace {

constexpr const char* kRowLabels[] = {"Date",          "Time",          "Time pattern",
                                      "Count of data", "Interpolation", "Simulation data"};
constexpr int32_t kRowCount = 6;
constexpr int32_t kAppliedRow = 5;

}  // namespace

TForm_CurrentField::TForm_CurrentField(TFmxObject* owner, const std::string& handling,
                                       const std::string& gridCaption)
    : TForm_Master(owner),
      Expander_Handle(NewDialogControl<TExpander>(*this, *this, "Expander_Handle",
                                                  TAlignLayout::Top, handling)),
      ComboBox_Grid(
          NewCaptionedControl<TComboBox>(*this, *Expander_Handle, "ComboBox_Grid", gridCaption)),
      Button_Apply(
          NewRowControl<TButton>(*this, *Expander_Handle, "Button_Apply", "Apply currents")),
      Button_Clear(
          NewRowControl<TButton>(*this, *Expander_Handle, "Button_Clear", "Clear currents")),
      Expander_Preview(NewDialogControl<TExpander>(*this, *this, "Expander_Preview",
                                                   TAlignLayout::Top, "Preview simulator data")),
      TMSFMXGrid_PreView(NewDialogControl<TTMSFMXGrid>(*this, *Expander_Preview,
                                                       "TMSFMXGrid_PreView", TAlignLayout::Client)),
      Button_Close(NewRowControl<TButton>(*this, *this, "Button_Close", "Close")) {
  SetCaption("Currents Simulator");
  SetClientWidth(400);
  SetClientHeight(420);
  Expander_Preview->SetHeight(kRowCount * TTMSFMXGrid::RowHeight + TExpander::HeaderHeight + 6);
  TMSFMXGrid_PreView->SetColumnCount(2);
  TMSFMXGrid_PreView->SetRowCount(kRowCount);
  TMSFMXGrid_PreView->SetColumnWidths(0, 130);
  TMSFMXGrid_PreView->SetColumnWidths(1, 260);
  CustomUI = {Button_Apply, Button_Clear, Button_Close, TMSFMXGrid_PreView};
  Button_Close->OnClick = [this](TObject* s) { Button_CloseClick(s); };
}

void TForm_CurrentField::ShowApplied(const TControlRegistry* list, TToolFactory& toolFactory,
                                     bool applied) {
  toolFactory.FormTools->SetGridCellAsStringThreadSafe(
      list, PreviewGrid, 1, kAppliedRow, toolFactory.StringTools->FormatApplied(applied));
}

void TForm_CurrentField::BeginShow(const std::string& caption) {
  TFormTools& tools = *ToolFactory->FormTools;
  ShellSteps().GestureOff(*PackageFactory, *DataFactory);
  tools.SetFormCaption(this, caption, DataFactory->IndexBoat,
                       DataFactory->InterfaceLight.MultiBoat);
  tools.SetGridBeginUpdateThreadSafe(&CustomUI, PreviewGrid);
  tools.ClrGridDataThreadSafe(TMSFMXGrid_PreView, 0, 0);
  for (int32_t row = 0; row < kRowCount; ++row) {
    tools.SetGridCellAsStringThreadSafe(TMSFMXGrid_PreView, 0, row, kRowLabels[row]);
  }
  tools.SetGridEndUpdateThreadSafe(&CustomUI, PreviewGrid);
}

void TForm_CurrentField::Button_CloseClick(TObject*) { Close(); }
