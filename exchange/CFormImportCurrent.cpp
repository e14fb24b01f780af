/*
 * Describes how a text file of current measurements is laid out and starts its preview or import.
 * The table kLayoutRows drives the constructor, which makes an order combo per row and, where
 * formats exist, a format combo, and files both under the row's entry number. That number also
 * indexes the order and format lists in InterfaceMeasured, which ties combos to settings. FormShow
 * fills the remaining items and SetFormData selects the stored choices; a change by the user goes
 * back through SaveEntries into the lists and the settings.
 */
#include "exchange/CFormImportCurrent.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/CTConstants.h"
#include "data/CTFileTools.h"
#include "data/CTFormToolsComboBox.h"
#include "data/CTFormToolsControls.h"
#include "data/CTFormToolsProgress.h"
#include "data/CTToolFactory.h"
#include "data/CTDialogGrids.h"
#include "exchange/CTImportJob.h"
#include "exchange/CTThreadImportCurrent.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"
#include "platform/rtl/Threads.h"
#include "routing/CTPackageFactory.h"
#include "sources/CTPackageMaps.h"
#include "shell/CTDialogControls.h"
#include "shell/CTShellSteps.h"

namespace {

// One row of the layout expander: its label, its order combo and, where the value has formats,
// its format combo with the formats offered; Entry is the row's place in the layout lists.
struct TLayoutRow {
  const char* Label;
  const char* OrderName;
  const char* FormatName;
  size_t Entry;
  // The position of the chosen format is what gets stored, so reordering these changes the meaning
  // of saved settings: "hh:mm:ss" of Time is stored as 1.
  std::vector<std::string> Formats;
};

// The rows stand in screen order, which differs from entry order: Timebase is shown eighth but is
// entry 1. Each entry below LayoutEntries needs a row here, since SetFormData uses its order combo
// without a null test.
const std::vector<TLayoutRow> kLayoutRows = {
    {"Seperator", "ComboBox_Seperator", nullptr, 0, {}},
    {"Date",
     "ComboBox_ODate",
     "ComboBox_FDate",
     2,
     {"dd.mm.yyyy", "dd.mm.yy", "yyyy.mm.dd", "yy.mm.dd", "dd. MMM"}},
    {"Time",
     "ComboBox_OTime",
     "ComboBox_FTime",
     3,
     {"hh:mm", "hh:mm:ss", "hh:mm:ss.msec", "hhmmss.msec"}},
    {"Latitude",
     "ComboBox_OLat",
     "ComboBox_FLat",
     4,
     {"[NS]dd:mm:ss.sss[NS]", "[NS]dd:mm.mmm[NS]", "[NS]dd.dddd[NS]", "Rivulet", "Drogue"}},
    {"Longitude",
     "ComboBox_OLon",
     "ComboBox_FLon",
     5,
     {"[WE]ddd:mm:ss.sss[WE]", "[WE]ddd:mm.mmm[WE]", "[WE]ddd.dddd[WE]", "Rivulet", "Drogue"}},
    {"Speed", "ComboBox_OSpeed", "ComboBox_FSpeed", 6, {"kts", "m/min", "m/sec"}},
    {"Direction", "ComboBox_ODir", "ComboBox_FDir", 7, {"deg floation to", "deg floation from"}},
    {"Timebase", "ComboBox_TimeBase", nullptr, 1, {}},
    {"TWS", "ComboBox_OWindSpeed", "ComboBox_FWindSpeed", 8, {"none", "kts", "kts from to"}},
    {"TWA", "ComboBox_OWindDir", "ComboBox_FWindDir", 9, {"none", "deg", "deg from to"}},
};

const std::vector<std::string> kSeparators = {"Blank", ",", ";", "Tab"};
const std::vector<std::string> kTimeBases = {"GMT", "Local"};
constexpr int kColumnChoices = 11;
// Room beside the layout's rows for the grid's nine columns, two of them positions.
constexpr int kImportCurrentWidth = 1080;
constexpr int kImportCurrentHeight = 720;
constexpr float kDataConfigWidth = 420;
constexpr float kRowCaptionWidth = 90;
constexpr float kOrderWidth = 90;
constexpr size_t kSeparatorEntry = 0;
constexpr size_t kTimeBaseEntry = 1;
constexpr size_t kFirstFormatEntry = 2;

// Item 0 reads "Col 1" and item 10 "Col 11", so a stored order is one less than the column number
// shown.
std::vector<std::string> ColumnItems() {
  std::vector<std::string> items;
  for (int col = 1; col <= kColumnChoices; ++col) items.push_back("Col " + std::to_string(col));
  return items;
}

// An entry beyond the end of the list reads as 0, the first item: with eight entries stored, TWS
// and TWA come up as "Col 1" with the format "none".
int32_t EntryOf(const TListInteger& list, size_t entry) {
  return entry < list.size() ? list[entry] : 0;
}

}  // namespace

TForm_ImportCurrent::TForm_ImportCurrent(TFmxObject* owner)
    : TForm_Import(owner, TImportKind::Measured),
      Expander_DataConfig(NewDialogControl<TExpander>(
          *this, *this, "Expander_DataConfig", TAlignLayout::Left, "Data order and format")) {
  SetCaption("Import currents");
  // The layout's rows beside the data grid, each value on one row: its caption, its column and
  // its format.
  SetClientWidth(kImportCurrentWidth);
  SetClientHeight(kImportCurrentHeight);
  Expander_DataConfig->SetWidth(kDataConfigWidth);
  for (const TLayoutRow& row : kLayoutRows) {
    auto* line = NewDialogControl<TLayout>(
        *this, *Expander_DataConfig, std::string("Layout_") + row.OrderName, TAlignLayout::Top);
    NewDialogControl<TLabel>(*this, *line, std::string("Label_") + row.OrderName,
                             TAlignLayout::Left, row.Label)
        ->SetWidth(kRowCaptionWidth);
    TComboBox* order = NewDialogControl<TComboBox>(
        *this, *line, row.OrderName,
        row.FormatName == nullptr ? TAlignLayout::Client : TAlignLayout::Left);
    order->SetWidth(kOrderWidth);
    if (row.Entry == kTimeBaseEntry) order->Assign(kTimeBases);
    if (row.Entry >= kFirstFormatEntry) order->Assign(ColumnItems());
    order->OnChange = [this](TObject* sender) { ComboBox_OrderChange(sender); };
    OrderCombos[row.Entry] = order;
    // The separator and the time base get no format combo; SetFormData and SaveEntries pass over
    // such entries by a null test.
    if (row.FormatName == nullptr) continue;
    TComboBox* format =
        NewDialogControl<TComboBox>(*this, *line, row.FormatName, TAlignLayout::Client);
    format->Assign(row.Formats);
    format->OnChange = [this](TObject* sender) { ComboBox_FormatChange(sender); };
    FormatCombos[row.Entry] = format;
  }
  // These two follow the seven common measurement controls, so the owner combo is at position 7
  // and the message line at 8.
  SetMeasuredCustomUI({ComboBox_Owner, Edit_Message});
  // The third title stays blank here because FormShow writes the current speed unit into it.
  SetGridTitles(*Grid, {"Date", "GMT", "", "deg", "TWS", "TWA", "Latitude", "Longitude", "Region"});
  OnShow = [this](TObject* sender) { FormShow(sender); };
}

void TForm_ImportCurrent::FormShow(TObject*) {
  ShellSteps().GestureOff(*PackageFactory, *DataFactory);
  TFormTools& tools = *ToolFactory->FormTools;
  ClrProgressBar(tools, ProgressBar_Load);
  const size_t unit = static_cast<size_t>(DataFactory->InterfaceSystem.IndexUnit);
  // The index is held within the names: one too large, or a negative one made huge by the cast,
  // shows the last unit.
  Grid->SetCells(2, 0, std::string(SpeedUnitNames[std::min(unit, SpeedUnitNames.size() - 1)]));
  OrderCombos[kSeparatorEntry]->Assign(kSeparators);
  const TInterfaceCloud& owners = DataFactory->InterfaceCloudMain;
  SetComboBoxItems(tools, ComboBox_Owner, owners.OwnerValue, owners.OwnerIndex);
  ListFiles(ToolFactory->FileTools->GetRootPath(ImportFolder::Current), "txt");
  // This comes last because a stored index can be selected only once the combos have their items.
  SetFormData(*DataFactory);
}

void TForm_ImportCurrent::SetFormData(TDataFactory& dataFactory) {
  TFormTools& tools = *ToolFactory->FormTools;
  SetButtonEnabled(tools, Button_Import, true);
  const TInterfaceMeasured& measured = dataFactory.InterfaceMeasured;
  for (size_t entry = 0; entry < LayoutEntries; ++entry) {
    SetComboBoxItemIndex(tools, OrderCombos[entry],
                         EntryOf(measured.MeasuredCurrentDataOrder, entry));
    if (FormatCombos[entry] == nullptr) continue;
    SetComboBoxItemIndex(tools, FormatCombos[entry],
                         EntryOf(measured.MeasuredCurrentDataFormat, entry));
  }
}

void TForm_ImportCurrent::SaveEntries(TListInteger& list,
                                      const std::array<TComboBox*, LayoutEntries>& combos) {
  // The list is never shortened: missing entries become 0, and a longer list keeps its tail.
  if (list.size() < LayoutEntries) list.resize(LayoutEntries, 0);
  for (size_t entry = 0; entry < LayoutEntries; ++entry) {
    // The whole set is taken over, not just the combo that changed. Entries without a combo keep
    // their stored value, as the separator and time base do in the format list. Choosing "Col 3"
    // stores 2.
    if (combos[entry] != nullptr) list[entry] = combos[entry]->ItemIndex();
  }
  ToolFactory->FileTools->SaveSettings(*DataFactory);
}

void TForm_ImportCurrent::ComboBox_OrderChange(TObject*) {
  if (GetLockUI()) return;
  SaveEntries(DataFactory->InterfaceMeasured.MeasuredCurrentDataOrder, OrderCombos);
}

void TForm_ImportCurrent::ComboBox_FormatChange(TObject*) {
  if (GetLockUI()) return;
  SaveEntries(DataFactory->InterfaceMeasured.MeasuredCurrentDataFormat, FormatCombos);
}

// Asking has a visible effect: when the answer is true, the refusal has already been written to
// the message line.
bool TForm_ImportCurrent::IsImportBlocked() const {
  if (!DataFactory->InterfaceMeasured.MeasuredCurrentRealtime) return false;
  ShowRealtimeRefusal();
  return true;
}

void TForm_ImportCurrent::StartJob(bool preView) {
  // Preview and import are separate job classes here, so preView picks the class and is not passed
  // on.
  if (preView) {
    TThread::Create<TThreadPreviewImportCurrent>(&CustomUI, *ToolFactory, *PackageFactory,
                                                 *DataFactory, *RoutingFactory);
    return;
  }
  TThread::Create<TThreadImportCurrent>(&CustomUI, *ToolFactory, *PackageFactory, *DataFactory,
                                        *RoutingFactory);
}
