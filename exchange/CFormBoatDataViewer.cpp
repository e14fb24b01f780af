/*
 * Builds a read-only dialog in code and fills it from the track filter's list. FormShow writes the
 * headers and the tabs; the chosen tab's Tag is then the index into FilterListTrack with which
 * FormSetData picks the track, and a later tab change takes the same way. The constructor leaves
 * the factories alone: they are first used when the form is shown.
 */
#include "exchange/CFormBoatDataViewer.h"

#include <string>
#include <vector>

#include "core/CTStringTools.h"
#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsEdit.h"
#include "data/CTFormToolsGridViews.h"
#include "data/CTFormToolsLayouts.h"
#include "data/CTToolFactory.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/fmx/TabControl.h"
#include "platform/grid/Grid.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/UITypes.h"
#include "shell/CTDialogControls.h"

namespace {

// Eleven names for columns 0 to 10. The other ten of the 21 columns, 11 to 20, have no fixed name
// and are blanked by ClearValueNames.
const std::vector<std::string> kViewerHeaders = {
    "Time", "Speed", "Heading", "TWA", "AWA", "HEEL", "RUDD", "TWS", "TWD", "CURRS", "CURRD"};
constexpr int kViewerColumns = 21;
constexpr float kViewerTimeWidth = 70;
constexpr float kViewerValueWidth = 60;
constexpr const char* kViewerTimePattern = "hh:nn:ss";

constexpr float kViewerEditWidth = 110;
constexpr int kViewerWidth = 1000;
constexpr int kViewerHeight = 640;

// A caption and its read-only edit, placed in row after those already there.
TEdit* ViewerEdit(TForm_BoatDataViewer& form, TLayout& row, const std::string& name,
                  const std::string& label) {
  // Made before the edit so that it stands to the left of it.
  NewDialogControl<TLabel>(form, row, "Label_" + name, TAlignLayout::Left, label);
  auto* edit = NewDialogControl<TEdit>(form, row, "Edit_" + name, TAlignLayout::Left);
  edit->SetWidth(kViewerEditWidth);
  edit->SetReadOnly(true);
  return edit;
}

}  // namespace

// Members are initialised in the order the class declares them, whatever the order written here.
// Expander_Viewer and Layout_Track must therefore stay declared before the controls placed in
// them, or an unset pointer would be dereferenced.
TForm_BoatDataViewer::TForm_BoatDataViewer(TFmxObject* owner)
    : TForm_Master(owner),
      Button_Close(
          NewDialogControl<TButton>(*this, *this, "Button_Close", TAlignLayout::Bottom, "Close")),
      Expander_Viewer(NewDialogControl<TExpander>(*this, *this, "Expander_Viewer",
                                                  TAlignLayout::Client, "Tracks")),
      Layout_Track(
          NewDialogControl<TLayout>(*this, *Expander_Viewer, "Layout_Track", TAlignLayout::Top)),
      TabControl_Data(NewDialogControl<TTabControl>(*this, *Expander_Viewer, "TabControl_Data",
                                                    TAlignLayout::Top)),
      TMSFMXGrid_Data(NewDialogControl<TTMSFMXGrid>(*this, *Expander_Viewer, "TMSFMXGrid_Data",
                                                    TAlignLayout::Client)),
      Edit_Class(ViewerEdit(*this, *Layout_Track, "Class", "Class")),
      Edit_Helm(ViewerEdit(*this, *Layout_Track, "Helm", "Helm")),
      Edit_Region(ViewerEdit(*this, *Layout_Track, "Region", "Region")),
      Edit_TimeFrom(ViewerEdit(*this, *Layout_Track, "TimeFrom", "Time")),
      Edit_TimeTo(ViewerEdit(*this, *Layout_Track, "TimeTo", "to")),
      Edit_Count(ViewerEdit(*this, *Layout_Track, "Count", "Count")) {
  SetCaption("Boat data viewer");
  SetClientWidth(kViewerWidth);
  SetClientHeight(kViewerHeight);
  TTMSFMXGrid& grid = *TMSFMXGrid_Data;
  grid.SetColumnCount(kViewerColumns);
  // One row, which is the fixed header row: the grid starts without data.
  grid.SetRowCount(1);
  grid.SetFixedRows(1);
  grid.SetFixedColumns(0);
  grid.Options().Editing.Enabled = false;  // the viewer shows a stored track as it is
  grid.SetColumnWidths(0, kViewerTimeWidth);
  // The columns take 70 + 20 * 60 = 1270 in width, more than the dialog's 1000, so the last ones
  // are reached by scrolling.
  for (int col = 1; col < kViewerColumns; ++col) grid.SetColumnWidths(col, kViewerValueWidth);
  grid.OnGetCellLayout = [](TObject*, int, int row, TGridCellLayout& layout) {
    layout.TextAlign = TTextAlign::Center;
    // Tints rows 1, 3, 5 and so on, starting with the first data row; the header in row 0 is left
    // alone.
    if (row % 2 == 1) layout.FillColor = TAlphaColors::Beige;
  };
  OnShow = [this](TObject* sender) { FormShow(sender); };
  TabControl_Data->OnChange = [this](TObject* sender) { TabControl_DataChange(sender); };
  Button_Close->OnClick = [this](TObject* sender) { Button_CloseClick(sender); };
}

void TForm_BoatDataViewer::ClearValueNames() {
  for (int col = static_cast<int>(kViewerHeaders.size()); col < kViewerColumns; ++col) {
    TMSFMXGrid_Data->SetCells(col, 0, "");
  }
}

void TForm_BoatDataViewer::FormShow(TObject*) {
  for (size_t col = 0; col < kViewerHeaders.size(); ++col) {
    TMSFMXGrid_Data->SetCells(static_cast<int>(col), 0, kViewerHeaders[col]);
  }
  // The tabs are rebuilt at each showing, since the filter may select other tracks than last time.
  SetTabControlTabsTracks(*ToolFactory->FormTools, TabControl_Data,
                          DataFactory->InterfaceTracks.FilterListTrack);
  const int tab = TabControl_Data->TabIndex();
  // A negative index means that no tab is chosen; the grid and the edits are then emptied so that
  // no track of an earlier showing remains.
  if (tab >= 0) {
    FormSetData(static_cast<int32_t>(TabControl_Data->Tabs(tab)->Tag()));
  } else {
    ClearData();
  }
}

void TForm_BoatDataViewer::FormSetData(int32_t index) {
  TFormTools& tools = *ToolFactory->FormTools;
  const TListTrack& tracks = DataFactory->InterfaceTracks.FilterListTrack;
  // The index comes from a tab's Tag, set when the tabs were built. The range check precedes the
  // cast, so neither a negative index nor one past a list that has since become shorter reaches
  // the vector.
  if (GetLockUI() || index < 0 || index >= static_cast<int32_t>(tracks.size())) return;
  const TTrack& track = tracks[static_cast<size_t>(index)];
  // Has to precede the filling of the grid: done afterwards, it would wipe the names the new track
  // puts over its extra columns.
  ClearValueNames();
  SetGridAsListBoatViewer(tools, TMSFMXGrid_Data, track);
  // The region is not stored as a text in the track: it is worked out from the file name and the
  // regions of the loaded chart.
  SetEdit(tools, Edit_Region,
          ToolFactory->StringTools->ParseRegion(track.FileNameParm,
                                                DataFactory->InterfaceMap.MapListRegions));
  SetEdit(tools, Edit_Class, track.Polar);
  SetEdit(tools, Edit_Helm, track.Helm);
  SetEdit(tools, Edit_TimeFrom, FormatDateTime(kViewerTimePattern, track.TimeBeg));
  SetEdit(tools, Edit_TimeTo, FormatDateTime(kViewerTimePattern, track.TimeEnd));
  SetEdit(tools, Edit_Count, std::to_string(track.ListPoints.size()));
}

void TForm_BoatDataViewer::TabControl_DataChange(TObject*) {
  if (GetLockUI()) return;
  const int tab = TabControl_Data->TabIndex();
  if (tab >= 0) FormSetData(static_cast<int32_t>(TabControl_Data->Tabs(tab)->Tag()));
}

void TForm_BoatDataViewer::Button_CloseClick(TObject*) { Close(); }

void TForm_BoatDataViewer::ClearData() {
  // Keeps the header row alone; the fixed names in columns 0 to 10 stay.
  TMSFMXGrid_Data->SetRowCount(1);
  ClearValueNames();
  for (TEdit* edit : {Edit_Class, Edit_Helm, Edit_Region, Edit_TimeFrom, Edit_TimeTo, Edit_Count}) {
    SetEdit(*ToolFactory->FormTools, edit, "");
  }
}
