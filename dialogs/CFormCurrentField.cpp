/*
 * Builds the controls of a currents simulator dialog and keeps the state of its preview grid. The
 * constructor lays out one expander for choosing, applying and clearing currents and another for
 * the preview, with a close button outside both. BeginShow prepares caption and preview for a
 * showing, and ShowApplied later updates a single preview row. The row labels set both the grid's
 * size and the row that ShowApplied addresses.
 */
#include "dialogs/CFormCurrentField.h"

#include <iterator>

#include "data/CTFormToolsControls.h"
#include "data/CTToolFactory.h"
#include "dialogs/CTDialogRows.h"
#include "dialogs/CTPreviewGrid.h"
#include "platform/fmx/ListBox.h"
#include "platform/grid/Grid.h"
#include "shell/CTShellSteps.h"

namespace {

// The order matters: the last label has to stay the applied state, because its row is found by
// counting from the end.
constexpr const char* kRowLabels[] = {"Date",          "Time",          "Time pattern",
                                      "Count of data", "Interpolation", "Simulation data"};
constexpr int32_t kRowCount = std::size(kRowLabels);
// Six labels give index 5, "Simulation data"; a label appended after it would move the applied
// state onto the new row.
constexpr int32_t kAppliedRow = kRowCount - 1;

}  // namespace

// Members are initialised in the order the class declares them, not the order listed here, so each
// expander must be declared before the controls that dereference it as their parent.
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
  Expander_Preview->SetHeight(PreviewExpanderHeight(kRowCount));
  SetPreviewColumns(*TMSFMXGrid_PreView, kRowCount, 130, 260);
  // Filled here because BeginShow hands this list to the preview reset; ComboBox_Grid is not part
  // of it.
  CustomUI = {Button_Apply, Button_Clear, Button_Close, TMSFMXGrid_PreView};
  Button_Close->OnClick = [this](TObject* s) { Button_CloseClick(s); };
}

void TForm_CurrentField::ShowApplied(const TControlRegistry* list, TToolFactory& toolFactory,
                                     bool applied) {
  // The control list comes from the caller and is passed on as given, in place of CustomUI.
  ShowPreviewApplied(toolFactory, list, PreviewGrid, kAppliedRow, applied);
}

void TForm_CurrentField::BeginShow(const std::string& caption) {
  TFormTools& tools = *ToolFactory->FormTools;
  ShellSteps().GestureOff(*PackageFactory, *DataFactory);
  SetFormCaption(tools, this, caption, DataFactory->IndexBoat,
                 DataFactory->InterfaceLight.MultiBoat);
  // The reset comes last, so preview values for this showing belong after BeginShow.
  ResetPreview(tools, &CustomUI, PreviewGrid, TMSFMXGrid_PreView, kRowLabels);
}

void TForm_CurrentField::Button_CloseClick(TObject*) { Close(); }
