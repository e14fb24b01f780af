/*
 * Builds the common frame of the import dialogs and keeps its state in order. The constructor
 * makes the file list, name edit, buttons, progress bar and grid, while TImportKind decides the
 * control names and the shape of the grid. Preview and import both end in StartJob, told apart by
 * its flag, and import first asks IsImportBlocked. ListFiles, ResetMeasured and ResetTrackPreview
 * bring the frame back to a fresh state, and SetMeasuredCustomUI puts together the control list of
 * a measured-data dialog.
 */
#include "exchange/CFormImport.h"

#include <algorithm>

#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsComboBox.h"
#include "data/CTFormToolsControls.h"
#include "data/CTFormToolsEdit.h"
#include "data/CTFormToolsGrid.h"
#include "data/CTFormToolsListBox.h"
#include "data/CTFormToolsProgress.h"
#include "data/CTToolFactory.h"
#include "data/CTDialogGrids.h"
#include "exchange/CTImportJob.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"
#include "platform/rtl/UITypes.h"
#include "shell/CTDialogControls.h"
#include "shell/CTShellSteps.h"

namespace {

// The columns a click on the header may sort: date and time.
constexpr int kDateColumn = 0;
constexpr int kTimeColumn = 1;
// Heights of the frame's rows; the file expander holds the file list and the rows below it.
constexpr float kButtonHeight = 30;
constexpr float kEditHeight = 26;
constexpr float kLabelHeight = 20;
constexpr float kProgressBarHeight = 16;
constexpr float kFileListHeight = 120;
constexpr float kFileButtonWidth = 150;
// The track preview's columns: its labels, and its values (the folder, lists of regions and
// dates) in the rest of the dialog's width, short of the grid's outline and scroll bar.
constexpr float kTrackLabelWidth = 80;
// With the 80 of the labels this makes 780 of the dialog's 800, which leaves 20 for the outline
// and the scroll bar.
constexpr float kTrackValueWidth = 700;

// The track preview's folder row, as the user finds the folder in the documents folder.
constexpr const char* kTracksFolderText = "\\Documents\\Gybeline\\ImportTracks";

// The names and title of the data expander and the grid of each kind of dialog.
struct TImportKindNames {
  // Only the controls' names and title vary with the kind; the members Expander_Data and Grid are
  // the same for each, so the rest of the code need not know them.
  const char* Expander;
  const char* Title;
  const char* Grid;
};
// Tracks and BoatData share the grid's name, Measured and BoatData the expander's, so neither name
// alone tells the kind. The return after the switch gives null pointers and is reached only by a
// value outside the three cases.
constexpr TImportKindNames KindNames(TImportKind kind) {
  switch (kind) {
    case TImportKind::Tracks:
      return {"Expander_PreView", "Preview csv data", "TMSFMXGrid_PreView"};
    case TImportKind::Measured:
      return {"Expander_Data", "Import data", "TMSFMXGrid_Data"};
    case TImportKind::BoatData:
      return {"Expander_Data", "Boat data", "TMSFMXGrid_PreView"};
  }
  return {};
}

}  // namespace

// Members are initialised in the order the class declares them. FileButton runs among these
// initialisers and uses Layout_Buttons, so the layout must be declared before both buttons, and
// each expander before the controls placed in it.
TForm_Import::TForm_Import(TFmxObject* owner, TImportKind kind)
    : TForm_Master(owner),
      Button_Close(
          NewDialogControl<TButton>(*this, *this, "Button_Close", TAlignLayout::Bottom, "Close")),
      Edit_Message(NewDialogControl<TEdit>(*this, *this, "Edit_Message", TAlignLayout::Bottom)),
      Expander_Files(NewDialogControl<TExpander>(*this, *this, "Expander_Files", TAlignLayout::Top,
                                                 "Available files")),
      ListBox_ListFiles(NewDialogControl<TListBox>(*this, *Expander_Files, "ListBox_ListFiles",
                                                   TAlignLayout::Top)),
      Label_Name(NewDialogControl<TLabel>(*this, *Expander_Files, "Label_Name", TAlignLayout::Top,
                                          "Name")),
      Edit_FileName(
          NewDialogControl<TEdit>(*this, *Expander_Files, "Edit_FileName", TAlignLayout::Top)),
      Layout_Buttons(
          NewDialogControl<TLayout>(*this, *Expander_Files, "Layout_Buttons", TAlignLayout::Top)),
      Button_PreView(FileButton("Button_PreView", "Preview data")),
      Button_Import(FileButton("Button_Import", "Import data")),
      ProgressBar_Load(NewDialogControl<TProgressBar>(*this, *Expander_Files, "ProgressBar_Load",
                                                      TAlignLayout::Top)),
      Expander_Data(NewDialogControl<TExpander>(*this, *this, KindNames(kind).Expander,
                                                TAlignLayout::Client, KindNames(kind).Title)),
      Grid(NewDialogControl<TTMSFMXGrid>(*this, *Expander_Data, KindNames(kind).Grid,
                                         TAlignLayout::Client)) {
  SetClientWidth(800);
  SetClientHeight(600);
  Button_Close->SetHeight(kButtonHeight);
  Layout_Buttons->SetHeight(kButtonHeight);
  Edit_Message->SetHeight(kEditHeight);
  Edit_FileName->SetHeight(kEditHeight);
  Label_Name->SetHeight(kLabelHeight);
  ListBox_ListFiles->SetHeight(kFileListHeight);
  ProgressBar_Load->SetHeight(kProgressBarHeight);
  Grid->SetFixedColumns(0);
  // A preview shows what the file holds; what is imported is read from the file again.
  Grid->Options().Editing.Enabled = false;
  // The track preview is a table of label and value pairs, hence two columns and no header row;
  // the other two kinds have one fixed header row.
  switch (kind) {
    case TImportKind::Tracks:
      Grid->SetFixedRows(0);
      Grid->SetColumnCount(2);
      Grid->SetColumnWidths(0, kTrackLabelWidth);
      Grid->SetColumnWidths(1, kTrackValueWidth);
      break;
    case TImportKind::Measured:
      BuildMeasured();
      break;
    case TImportKind::BoatData:
      Grid->SetFixedRows(1);
      break;
  }
  Grid->OnGetCellLayout = [this](TObject*, int, int row, TGridCellLayout& layout) {
    // Tints rows 1, 3, 5 and so on. Under a header row that begins with the first data row; in the
    // track preview, which has no header, with the second.
    if (row >= Grid->FixedRows() && row % 2 == 1) layout.FillColor = TAlphaColors::Beige;
  };
  ListBox_ListFiles->OnClick = [this](TObject* sender) { ListBox_ListFilesClick(sender); };
  Button_PreView->OnClick = [this](TObject* sender) { Button_PreViewClick(sender); };
  Button_Import->OnClick = [this](TObject* sender) { Button_ImportClick(sender); };
  Button_Close->OnClick = [this](TObject* sender) { Button_CloseClick(sender); };
}

// Called while the constructor still initialises members, so it may rely on nothing but
// Layout_Buttons, which has to exist by then.
TButton* TForm_Import::FileButton(const std::string& name, const std::string& text) {
  auto* button = NewDialogControl<TButton>(*this, *Layout_Buttons, name, TAlignLayout::Left, text);
  button->SetWidth(kFileButtonWidth);
  return button;
}

// Called by the constructor for the Measured kind alone. The owner box and the count edit are made
// here and not for the other kinds, so SetMeasuredCustomUI and ResetMeasured are meant for a
// dialog of this kind.
void TForm_Import::BuildMeasured() {
  Expander_Owner = NewDialogControl<TExpander>(*this, *this, "Expander_Owner", TAlignLayout::Top,
                                               "Data source import file");
  NewDialogControl<TLabel>(*this, *Expander_Owner, "Label_Owner", TAlignLayout::Top, "Coachboat")
      ->SetHeight(kLabelHeight);
  ComboBox_Owner =
      NewDialogControl<TComboBox>(*this, *Expander_Owner, "ComboBox_Owner", TAlignLayout::Top);
  ComboBox_Owner->SetHeight(kEditHeight);
  // The sum of the expander's rows: its header, the label of 20 and the box of 26. A further row
  // has to be added here too, or it would be cut off.
  Expander_Owner->SetHeight(TExpander::HeaderHeight + kLabelHeight + kEditHeight);
  NewDialogControl<TLabel>(*this, *Expander_Data, "Label_CountData", TAlignLayout::Bottom,
                           "Count of data")
      ->SetHeight(kLabelHeight);
  Edit_CountData =
      NewDialogControl<TEdit>(*this, *Expander_Data, "Edit_CountData", TAlignLayout::Bottom);
  Edit_CountData->SetHeight(kEditHeight);
  Grid->SetFixedRows(1);
  Grid->Options().Sorting.Mode = TGridSortingMode::gsmNormal;
  // The formats make the two columns sort as dates and times instead of character by character.
  Grid->SetColumnSortFormat(kDateColumn, TSortFormat::ssDate);
  Grid->SetColumnSortFormat(kTimeColumn, TSortFormat::ssTime);
  Grid->OnCanSortColumn = [this](TObject* sender, int col, bool& allow) {
    Grid_CanSortColumn(sender, col, allow);
  };
}

void TForm_Import::ListBox_ListFilesClick(TObject*) {
  TFormTools& tools = *ToolFactory->FormTools;
  // While the UI lock is held, a click leaves the name edit as it is.
  if (GetLockUI()) return;
  SetEdit(tools, Edit_FileName, GetListBoxItem(tools, ListBox_ListFiles));
}

// Not held back by IsImportBlocked: a file can be previewed even where its import is refused.
void TForm_Import::Button_PreViewClick(TObject*) { StartJob(true); }

void TForm_Import::Button_ImportClick(TObject*) {
  // Asked before StartJob, so a blocked import starts no job.
  if (IsImportBlocked()) return;
  StartJob(false);
}

void TForm_Import::Button_CloseClick(TObject*) { Close(); }

// Admits just the two columns BuildMeasured gives a sort format; a click on another header changes
// nothing.
void TForm_Import::Grid_CanSortColumn(TObject*, int col, bool& allow) {
  allow = col == kDateColumn || col == kTimeColumn;
}

// One dialog may list the files of another kind each time it is shown (GPX, then VCC): a name
// left in the name edit from the other list would be imported as if it were of this one.
void TForm_Import::ListFiles(const std::string& folder, const std::string& ext) {
  ToolFactory->FileTools->GetListFilesInHotfolder(folder, ListBox_ListFiles, ext);
  const std::vector<std::string> listed = ListBox_ListFiles->Items();
  // The whole text is compared with the listed names, so a name typed by hand that the folder does
  // not hold is cleared as well.
  if (std::find(listed.begin(), listed.end(), Edit_FileName->Text()) == listed.end()) {
    ClrEdit(*ToolFactory->FormTools, Edit_FileName);
  }
  // An empty list says nothing of where the files belong: the message line says it, until the
  // folder holds some.
  const std::string hint = ListBox_ListFiles->Count() == 0
                               ? "No " + ext + " files in " + ExcludeTrailingPathDelimiter(folder)
                               : std::string();
  // Written even when empty, so a listing that finds files also removes an earlier hint from the
  // line.
  SetEdit(*ToolFactory->FormTools, Edit_Message, hint);
}

void TForm_Import::SetMeasuredCustomUI(const TControlRegistry& tail) {
  // The order matters to code that finds its controls by position: grid 0, file name 1, count 2,
  // preview 3, import 4, close 5, progress bar 6. The caller's tail therefore starts at 7. The
  // assignment replaces the old list, so a repeated call does not add the tail twice.
  CustomUI = {Grid,          Edit_FileName, Edit_CountData,  Button_PreView,
              Button_Import, Button_Close,  ProgressBar_Load};
  CustomUI.insert(CustomUI.end(), tail.begin(), tail.end());
}

void TForm_Import::SetMeasuredHeader(const std::string& timeTitle) {
  // Date and time must stay in columns 0 and 1, since the sort formats and Grid_CanSortColumn go
  // by kDateColumn and kTimeColumn.
  SetGridTitles(*Grid, {"Date", timeTitle, "Kts", "Deg", "  Latitude", "  Longitude", "Region"});
}

void TForm_Import::ResetMeasured() {
  ShellSteps().GestureOff(*PackageFactory, *DataFactory);
  TFormTools& tools = *ToolFactory->FormTools;
  // Enabled again at each reset, whatever state the last use of the dialog left the button in.
  SetButtonEnabled(tools, Button_Import, true);
  ClrEdit(tools, Edit_FileName);
  ClrEdit(tools, Edit_CountData);
  // One row is the header row, so the data rows go and the titles stay.
  SetGridRowCount(tools, Grid, 1);
  ClrProgressBar(tools, ProgressBar_Load);
  const TInterfaceCloud& owners = DataFactory->InterfaceCloudMain;
  // Filled anew from the owners held at this moment, with the values and their indexes passed as
  // two lists that belong together.
  SetComboBoxItems(tools, ComboBox_Owner, owners.OwnerValue, owners.OwnerIndex);
}

void TForm_Import::ResetTrackPreview(const std::vector<std::string>& labels) {
  TFormTools& tools = *ToolFactory->FormTools;
  SetButtonEnabled(tools, Button_Import, true);
  ClrProgressBar(tools, ProgressBar_Load);
  // One row for each label, set first so that the labels written below have their rows.
  Grid->SetRowCount(static_cast<int>(labels.size()));
  // Comes before the labels are written, so that the clearing cannot take them away again.
  ClrGridDataThreadSafe(tools, Grid, 1, 0);
  for (size_t row = 0; row < labels.size(); ++row) {
    Grid->SetCells(0, static_cast<int>(row), labels[row]);
  }
  // Stands beside labels[0], so the caller's first label has to be the one for the folder, and the
  // list must not be empty.
  Grid->SetCells(1, 0, kTracksFolderText);
}

void TForm_Import::ShowRealtimeRefusal() const {
  ToolFactory->FormTools->SetMessage(Edit_Message, ImportMessage::NoRealtimeImport);
}
