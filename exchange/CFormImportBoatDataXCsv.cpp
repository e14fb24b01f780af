/*
 * Lets the user pick extra values for a boat's track, each with a column, a name and a unit, and
 * stores the choice under the log's header line. A change in a row calls FormGetData, which
 * rereads the whole set of rows, retitles the preview grid and saves them. The header line in
 * InterfaceTracks is shared state, accessed here under SharedStateLock; while it is empty,
 * FormGetData saves nothing. FormShow clears it first, so a newly shown dialog does not save for
 * the log loaded before.
 */
#include "exchange/CFormImportBoatDataXCsv.h"

#include <mutex>
#include <string>

#include "core/CTConstants.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsComboBox.h"
#include "data/CTFormToolsEdit.h"
#include "data/CTFormToolsGridViews.h"
#include "data/CTToolFactory.h"
#include "exchange/CTThreadImportBoatDataXCsv.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Threads.h"
#include "shell/CTDialogControls.h"

namespace {
constexpr float kRowColumnWidth = 110;
constexpr float kRowUnitWidth = 70;
}  // namespace

TForm_ImportBoatDataXCsv::TForm_ImportBoatDataXCsv(TFmxObject* owner)
    : TForm_ImportBoatData(owner) {
  SetCaption("Import boat data - csv extended header ");
  GroupTitle("Data");
  std::vector<std::string> header = {"Time", "Latitude", "Longitude"};
  for (size_t row = 0; row < TrackExtraValues; ++row) {
    const std::string n = std::to_string(row + 1);
    TLayout* line = ParameterRow<TLayout>("Layout_Row" + n, n);
    ComboBox_Column[row] =
        NewDialogControl<TComboBox>(*this, *line, "ComboBox_" + n, TAlignLayout::Left);
    ComboBox_Column[row]->SetWidth(kRowColumnWidth);
    // The trailing "1" sets the unit combo apart from the column combo: row 1 has ComboBox_1 and
    // ComboBox_11, row 10 has ComboBox_10 and ComboBox_101. With ten rows, no column combo reaches
    // the number 11.
    ComboBox_Unit[row] =
        NewDialogControl<TComboBox>(*this, *line, "ComboBox_" + n + "1", TAlignLayout::Right);
    ComboBox_Unit[row]->SetWidth(kRowUnitWidth);
    Edit_Name[row] = NewDialogControl<TEdit>(*this, *line, "Edit_" + n, TAlignLayout::Client);
    ComboBox_Column[row]->OnChange = [this](TObject*) { FormGetData(); };
    ComboBox_Unit[row]->OnChange = [this](TObject*) { FormGetData(); };
    Edit_Name[row]->OnKeyUp = [this](TObject*, uint16_t&, char16_t&, TShiftState) {
      FormGetData();
    };
    // An empty title reserves the row's grid column; FormGetData fills in the name.
    header.emplace_back();
  }
  SetPreviewHeader(header);
  CustomUI = SharedCustomUI();
  CustomUI.insert(CustomUI.end(), {ComboBox_UTC, ComboBox_TIME, ComboBox_Lat, ComboBox_Lon});
  // Controls are appended by kind, not by row: columns at 15 to 24, names at 25 to 34, units at 35
  // to 44. Row r, counted from 0, therefore has its controls at 15 + r, 25 + r and 35 + r.
  CustomUI.insert(CustomUI.end(), ComboBox_Column.begin(), ComboBox_Column.end());
  CustomUI.insert(CustomUI.end(), Edit_Name.begin(), Edit_Name.end());
  CustomUI.insert(CustomUI.end(), ComboBox_Unit.begin(), ComboBox_Unit.end());
  CustomUI.push_back(Expander_Data);
}

std::vector<TComboBox*> TForm_ImportBoatDataXCsv::ColumnCombos() const {
  std::vector<TComboBox*> combos = {ComboBox_UTC, ComboBox_TIME, ComboBox_Lat, ComboBox_Lon};
  combos.insert(combos.end(), ComboBox_Column.begin(), ComboBox_Column.end());
  return combos;
}

void TForm_ImportBoatDataXCsv::FormShow(TObject* sender) {
  {
    // Clearing the header before the base empties the combos keeps a change event raised by that
    // from storing blank rows under the previous header. The lock ends with this block, before the
    // controls are touched, as FormGetData takes it too.
    std::lock_guard shared(DataFactory->SharedStateLock);
    DataFactory->InterfaceTracks.Header.Clear();
  }
  TForm_ImportBoatData::FormShow(sender);
  TFormTools& tools = *ToolFactory->FormTools;
  const TListString units(UnitNames.begin(), UnitNames.end());
  for (size_t row = 0; row < TrackExtraValues; ++row) {
    ClrEdit(tools, Edit_Name[row]);
    SetComboBoxItems(tools, ComboBox_Unit[row], units, 0);
  }
}

void TForm_ImportBoatDataXCsv::FormGetData() {
  TFormTools& tools = *ToolFactory->FormTools;
  if (GetLockUI()) return;
  TStringList header;
  {
    std::lock_guard shared(DataFactory->SharedStateLock);
    header = DataFactory->InterfaceTracks.Header;
  }
  if (header.Count() == 0) return;
  TListString names;
  TListInteger items;
  TListInteger units;
  // The rows' own changes below must not come back here.
  tools.LockUI();
  for (size_t row = 0; row < TrackExtraValues; ++row) {
    // Item 0 stands for no column, just as -1 means no selection. Name and unit are reset before
    // they are collected, so such a row is stored as "", 0, 0.
    if (ComboBox_Column[row]->ItemIndex() <= 0) {
      Edit_Name[row]->SetText("");
      ComboBox_Unit[row]->SetItemIndex(0);
    }
    names.push_back(Edit_Name[row]->Text());
    items.push_back(std::max(ComboBox_Column[row]->ItemIndex(), 0));
    units.push_back(std::max(ComboBox_Unit[row]->ItemIndex(), 0));
  }
  tools.UnlockUI();
  SetGridHeader(tools, &CustomUI, BoatDataControl::Grid, BoatDataXCsvControl::FirstGridColumn,
                names);
  try {
    ToolFactory->FileTools->SaveBoatDataParm(header, names, items, units);
  } catch (const Exception& e) {
    // A failed save is reported in the message line, and the rows keep what the user entered.
    tools.SetMessage(Edit_Message, e.what(), TMessageKind::Refusal);
  }
}

void TForm_ImportBoatDataXCsv::StartLoad() {
  TThread::Create<TThreadLoadBoatDataXCsv>(&CustomUI, *ToolFactory, *PackageFactory, *DataFactory,
                                           *RoutingFactory);
}

void TForm_ImportBoatDataXCsv::StartJob(bool preView) {
  TThread::Create<TThreadImportBoatDataXCsv>(&CustomUI, preView, *ToolFactory, *PackageFactory,
                                             *DataFactory, *RoutingFactory);
}
