/*
 * Builds a dialog that shows routing results in a grid, one leg at a time. The constructor creates
 * the controls, sizes the window to the table, writes the fixed texts and wires the handlers. From
 * then on nLeg is the only state of its own: showing the form resets it, the arrow buttons move it
 * within the course, and each change is followed by Display_Results, which reads the cell texts
 * anew from the data factory. TRoutingResults supplies the table's size, texts, colours and leg
 * limits, so the form holds only layout and navigation.
 */
#include "exchange/CFormResults.h"

#include <string>

#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "exchange/CTRoutingResults.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"
#include "platform/rtl/UITypes.h"
#include "shell/CTDialogControls.h"

namespace {

constexpr float kLabelColumnWidth = 179;
constexpr float kBoatColumnWidth = 120;
// The grid's box around its cells, px.
constexpr int kGridFrame = 2;

}  // namespace

// Layout_Leg has to be created before the two arrows and the label, which take it as their parent.
// Members are initialised in the order of their declaration in the class, so that order matters,
// not only the one written here.
TForm_Results::TForm_Results(TFmxObject* owner)
    : TForm_Master(owner),
      Button_Close(
          NewDialogControl<TButton>(*this, *this, "Button_Close", TAlignLayout::Bottom, "Close")),
      Layout_Leg(NewDialogControl<TLayout>(*this, *this, "Layout_Leg", TAlignLayout::Top)),
      SpeedButton_LegDn(NewDialogControl<TSpeedButton>(*this, *Layout_Leg, "SpeedButton_LegDn",
                                                       TAlignLayout::Left, "<")),
      SpeedButton_LegUp(NewDialogControl<TSpeedButton>(*this, *Layout_Leg, "SpeedButton_LegUp",
                                                       TAlignLayout::Right, ">")),
      Label_Leg(
          NewDialogControl<TLabel>(*this, *Layout_Leg, "Label_Leg", TAlignLayout::Client, "Leg 1")),
      TMSFMXGrid_Data(
          NewDialogControl<TTMSFMXGrid>(*this, *this, "TMSFMXGrid_Data", TAlignLayout::Client)) {
  SetCaption("Routing Results");
  // The whole table shows: the label column, a column per boat and every row.
  const float columns = kLabelColumnWidth + kBoatColumnWidth * (TRoutingResults::ColCount - 1);
  // Two dialog rows are added to the grid's height below, one for the leg row at the top and one
  // for the Close button. In width, four boat columns would give 179 + 4 * 120 = 659, and 661 with
  // the frame.
  const float rows = TTMSFMXGrid::RowHeight * TRoutingResults::RowCount;
  SetClientWidth(static_cast<int>(columns) + kGridFrame);
  SetClientHeight(static_cast<int>(2 * kDialogRowHeight + rows) + kGridFrame);
  TTextSettings centred = Label_Leg->TextSettings();
  centred.HorzAlign = TTextAlign::Center;
  Label_Leg->SetTextSettings(centred);
  TTMSFMXGrid& grid = *TMSFMXGrid_Data;
  grid.SetColumnCount(TRoutingResults::ColCount);
  grid.SetRowCount(TRoutingResults::RowCount);
  grid.SetFixedRows(1);
  grid.SetFixedColumns(1);
  grid.SetSelectionMode(TGridSelectionMode::smNone);
  grid.Options().Editing.Enabled = false;
  grid.SetColumnWidths(0, kLabelColumnWidth);
  for (int col = 1; col < TRoutingResults::ColCount; ++col) {
    grid.SetColumnWidths(col, kBoatColumnWidth);
  }
  // The empty table brings the heading row and the label column, which Display_Results leaves
  // alone, so they must be written here.
  const TRoutingResults::TCells cells = TRoutingResults::GetEmptyCells();
  for (int row = 0; row < TRoutingResults::RowCount; ++row) {
    for (int col = 0; col < TRoutingResults::ColCount; ++col)
      grid.SetCells(col, row, cells[row][col]);
  }
  // Colours come from the cell's place alone, so the handler needs no form state and captures
  // nothing.
  grid.OnGetCellLayout = [](TObject*, int col, int row, TGridCellLayout& layout) {
    layout.FontStyle = {};
    if (col >= 1) layout.TextAlign = TTextAlign::Center;
    layout.FontColor = TRoutingResults::GetCellColor(col, row);
  };
  OnShow = [this](TObject* sender) { FormShow(sender); };
  SpeedButton_LegDn->OnClick = [this](TObject* sender) { SpeedButton_LegDnClick(sender); };
  SpeedButton_LegUp->OnClick = [this](TObject* sender) { SpeedButton_LegUpClick(sender); };
  Button_Close->OnClick = [this](TObject* sender) { Button_CloseClick(sender); };
}

void TForm_Results::FormShow(TObject*) {
  // A leg kept from an earlier showing could lie beyond the end of a course that has since become
  // shorter.
  nLeg = 0;
  Display_Results();
}

void TForm_Results::SpeedButton_LegDnClick(TObject*) {
  if (GetLockUI() || !TRoutingResults::CanLegDown(nLeg)) return;
  --nLeg;
  Display_Results();
}

void TForm_Results::SpeedButton_LegUpClick(TObject*) {
  // The legs are counted at each click, so the limit follows the course as it is now.
  const auto countLegs = static_cast<int32_t>(DataFactory->InterfaceCourse.CourseListLegs.size());
  if (GetLockUI() || !TRoutingResults::CanLegUp(nLeg, countLegs)) return;
  ++nLeg;
  Display_Results();
}

void TForm_Results::Button_CloseClick(TObject*) { Close(); }

void TForm_Results::Display_Results() {
  Label_Leg->SetText("Leg " + std::to_string(nLeg + 1));
  const TRoutingResults::TCells cells =
      TRoutingResults::GetCells(nLeg, DataFactory->InterfaceRouting, DataFactory->InterfaceSystem,
                                DataFactory->InterfaceMap, *ToolFactory->StringTools);
  // Row 0 and column 0 are skipped, as they hold the headings and labels set once in the
  // constructor.
  for (int row = 1; row < TRoutingResults::RowCount; ++row) {
    for (int col = 1; col < TRoutingResults::ColCount; ++col) {
      TMSFMXGrid_Data->SetCells(col, row, cells[row][col]);
    }
  }
}
