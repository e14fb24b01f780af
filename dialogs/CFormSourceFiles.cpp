/*
 * Builds and runs what the source dialogs have in common, while a TSourceFiles record supplies the
 * texts, the folder and the boat's fields. The constructor creates and registers the controls,
 * then wires handlers that pass work on to the subclass's Start methods when the UI lock is free.
 * What is shown comes from two cubes of the current boat: DataCube fills the preview rows and Cube
 * decides the applied row. The private accessors look up the boat at each call, so the same dialog
 * follows a change of the shown boat once ShowFiles fills it again.
 */
#include "dialogs/CFormSourceFiles.h"

#include <cassert>

#include "core/CTConstants.h"
#include "core/CTStringTools.h"
#include "data/CTCube2D.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsComboBox.h"
#include "data/CTFormToolsControls.h"
#include "data/CTFormToolsEdit.h"
#include "data/CTFormToolsGrid.h"
#include "data/CTFormToolsProgress.h"
#include "data/CTToolFactory.h"
#include "dialogs/CTDialogRows.h"
#include "dialogs/CTPreviewGrid.h"
#include "platform/fmx/ListBox.h"
#include "platform/grid/Grid.h"
#include "shell/CTJobSteps.h"
#include "shell/CTShellSteps.h"

// The rows of the preview grid: one a label.
static int32_t PreviewRowCount(const TSourceFiles& files) {
  // The applied row is counted too, so this number less one is its index.
  return static_cast<int32_t>(files.RowLabels.size());
}

// The initialisers read the parameter files, not the member Files: Files is declared last and is
// still unset while the controls are built.
TForm_SourceFiles::TForm_SourceFiles(const TSourceFiles& files, TFmxObject* owner)
    : TForm_Master(owner),
      Expander_Cloud(
          NewTopExpander(*this, "Expander_Cloud", files.CloudTitle, DialogExpanderHeight(2))),
      Edit_Sync(NewRowControl<TEdit>(*this, *Expander_Cloud, "Edit_Sync")),
      Button_Sync(NewRowControl<TButton>(*this, *Expander_Cloud, "Button_Sync", "Synchronize")),
      Expander_Files(NewTopExpander(*this, "Expander_Files", files.FilesTitle,
                                    kFileListHeight + DialogExpanderHeight(files.FileRows))),
      ListBox_List(
          NewDialogControl<TListBox>(*this, *Expander_Files, "ListBox_List", TAlignLayout::Top)),
      Edit_Load(NewCaptionedControl<TEdit>(*this, *Expander_Files, "Edit_Load", "File")),
      ProgressBar_Load(NewRowControl<TProgressBar>(*this, *Expander_Files, "ProgressBar_Load")),
      Button_Preview(
          NewRowControl<TButton>(*this, *Expander_Files, "Button_Preview", files.PreviewCaption)),
      Button_ClearPreview(
          NewRowControl<TButton>(*this, *Expander_Files, "Button_ClearPreview", "Clear preview")),
      Expander_Preview(NewTopExpander(*this, "Expander_Preview", files.PreviewTitle,
                                      PreviewExpanderHeight(PreviewRowCount(files)))),
      TMSFMXGrid_PreView(NewDialogControl<TTMSFMXGrid>(*this, *Expander_Preview,
                                                       "TMSFMXGrid_PreView", TAlignLayout::Client)),
      Expander_Handle(NewTopExpander(*this, "Expander_Handle", files.HandleTitle,
                                     DialogExpanderHeight(files.HandleRows))),
      ProgressBar_Apply(NewRowControl<TProgressBar>(*this, *Expander_Handle, "ProgressBar_Apply")),
      ComboBox_Grid(NewCaptionedControl<TComboBox>(*this, *Expander_Handle, "ComboBox_Grid",
                                                   files.GridCaption)),
      Button_Apply(
          NewRowControl<TButton>(*this, *Expander_Handle, "Button_Apply", files.ApplyCaption)),
      Button_Clear(
          NewRowControl<TButton>(*this, *Expander_Handle, "Button_Clear", files.ClearCaption)),
      Edit_Message(NewRowControl<TEdit>(*this, *this, "Edit_Message")),
      Button_Close(NewRowControl<TButton>(*this, *this, "Button_Close", "Close")),
      Files(files) {
  ListBox_List->SetHeight(kFileListHeight);
  Edit_Sync->SetReadOnly(true);
  Edit_Message->SetReadOnly(true);
  SetPreviewColumns(*TMSFMXGrid_PreView, PreviewRowCount(files), 120, 290);
  // The entries stand in TCustom order, 0 to 8, which leaves the next free position at
  // kOwnPosition, 9, for the subclass's first AddCustom.
  AddCustom({{Preview, Button_Preview},
             {ClearPreview, Button_ClearPreview},
             {Apply, Button_Apply},
             {Clear, Button_Clear},
             {CloseButton, Button_Close},
             {Grid, ComboBox_Grid},
             {ProgressLoad, ProgressBar_Load},
             {Load, Edit_Load},
             {ProgressApply, ProgressBar_Apply}});
  WireHandlers();
}

void TForm_SourceFiles::AddCustom(std::initializer_list<TCustomEntry> entries) {
  for (const TCustomEntry& entry : entries) {
    // The position must equal the list's size before the push: Preview, 0, goes into an empty list
    // and ProgressApply, 8, into one of eight. A gap, a repeat or a swapped pair stops here,
    // before a job could address the wrong control.
    assert(entry.Position == static_cast<int32_t>(CustomUI.size()) &&
           "a job finds a control at the position its dialog names");
    CustomUI.push_back(entry.Control);
  }
}

// The lambdas capture this and call the members by name, so a virtual call reaches the subclass's
// override when the event fires, not while the base is being constructed.
void TForm_SourceFiles::WireHandlers() {
  // FormShow is the subclass's: the handler calls it once the form is whole.
  OnShow = [this](TObject* s) { FormShow(s); };
  ListBox_List->OnClick = [this](TObject* s) { ListBox_ListClick(s); };
  Button_Preview->OnClick = [this](TObject* s) { Button_PreviewClick(s); };
  Button_ClearPreview->OnClick = [this](TObject* s) { Button_ClearPreviewClick(s); };
  Button_Apply->OnClick = [this](TObject* s) { Button_ApplyClick(s); };
  Button_Clear->OnClick = [this](TObject* s) { Button_ClearClick(s); };
  ComboBox_Grid->OnChange = [this](TObject* s) { ComboBox_GridChange(s); };
  Button_Sync->OnClick = [this](TObject* s) { Button_SyncClick(s); };
  Button_Close->OnClick = [this](TObject* s) { Button_CloseClick(s); };
}

// The value column is cleared first, so that no value of an earlier file is left when nothing is
// loaded; the applied row is written last because the clearing may take it along.
void TForm_SourceFiles::FormSetPreview() {
  TFormTools& tools = *ToolFactory->FormTools;
  const TCube2D& data = DataCube();
  ClrGridDataThreadSafe(tools, TMSFMXGrid_PreView, kPreviewValueColumn, 0);
  if (data.GetIsLoaded())
    SetPreviewValues(tools, &CustomUI, Files.PreviewGrid, PreviewValues(data));
  // Rows count from 0: with six labels the applied row is row 5. RowLabels must hold at least that
  // one label, or the index would be -1.
  const int32_t appliedRow = PreviewRowCount(Files) - 1;
  SetGridCellAsStringThreadSafe(tools, TMSFMXGrid_PreView, kPreviewValueColumn, appliedRow,
                                AppliedRowText());
}

// The file name is used only when applied is true; otherwise it is ignored and may be empty or out
// of date.
std::string TForm_SourceFiles::AppliedFileText(const TStringTools& text, bool applied,
                                               const std::string& fileName) {
  return applied ? text.FormatApplied(true) + ": " + fileName : text.FormatApplied(false);
}

// Asks Cube, the field in use, and not DataCube: a file can be read for preview without its field
// being applied.
std::string TForm_SourceFiles::AppliedRowText() const {
  return AppliedFileText(*ToolFactory->StringTools, Cube().GetIsApplied(), FileName());
}

void TForm_SourceFiles::ShowFiles(bool exchanging) {
  TFormTools& tools = *ToolFactory->FormTools;
  ShellSteps().GestureOff(*PackageFactory, *DataFactory);
  SetFormCaption(tools, this, Files.Caption, DataFactory->IndexBoat,
                 DataFactory->InterfaceLight.MultiBoat);
  ClrProgressBar(tools, ProgressBar_Load);
  ClrProgressBar(tools, ProgressBar_Apply);
  // During an exchange the text in Edit_Sync is left standing, so reopening the dialog doesn't
  // wipe it.
  if (!exchanging) ClrEdit(tools, Edit_Sync);
  SetEdit(tools, Edit_Load, FileName());
  SetComboBoxItems(tools, ComboBox_Grid, ToListString(GridSpacingNames), GridIndex());
  SetPreviewLabels(tools, TMSFMXGrid_PreView, Files.RowLabels);
  // Comes after the labels are set and covers the value column, the applied row included.
  FormSetPreview();
  if (!exchanging) ToolFactory->FileTools->GetListFile(Files.Folder, ListBox_List, Files.Ext);
}

void TForm_SourceFiles::ListBox_ListClick(TObject*) {
  if (GetLockUI()) return;
  // Selected may give null when no row is chosen. The click only copies the name into the file
  // box; the boat's FileName stays as it is.
  const TListBoxItem* item = ListBox_List->Selected();
  if (item != nullptr) SetEdit(*ToolFactory->FormTools, Edit_Load, item->Text());
}

void TForm_SourceFiles::Button_PreviewClick(TObject*) {
  // StartPreview and the other Start methods count on a free UI lock, so each handler tests it
  // before calling them.
  if (!GetLockUI()) StartPreview();
}

void TForm_SourceFiles::Button_ClearPreviewClick(TObject*) {
  TFormTools& tools = *ToolFactory->FormTools;
  if (GetLockUI()) return;
  // Nothing is unloaded here. The file box goes back to the name stored for the boat, or is
  // emptied when no data is loaded, and the grid is drawn again from DataCube; a name picked in
  // the list but not read is dropped.
  if (DataCube().GetIsLoaded()) {
    SetEdit(tools, Edit_Load, FileName());
  } else {
    ClrEdit(tools, Edit_Load);
  }
  FormSetPreview();
}

void TForm_SourceFiles::Button_ApplyClick(TObject*) {
  if (!GetLockUI()) StartApply();
}

void TForm_SourceFiles::Button_ClearClick(TObject*) {
  if (!GetLockUI()) StartClear();
}

void TForm_SourceFiles::ComboBox_GridChange(TObject*) {
  if (GetLockUI()) return;
  const int32_t grid = GetComboBoxItemIndex(*ToolFactory->FormTools, ComboBox_Grid);
  // A negative index means that nothing is selected; the boat keeps its grid and nothing is saved.
  if (grid < 0) return;
  // GridIndex returns a reference, so this assignment changes the boat's own setting, which is
  // then saved at once.
  GridIndex() = grid;
  JobSteps().SaveSettingsMap(*ToolFactory, *DataFactory);
}

void TForm_SourceFiles::Button_SyncClick(TObject*) {
  if (!GetLockUI()) StartSync();
}

void TForm_SourceFiles::Button_CloseClick(TObject*) { Close(); }

// Fields.DataCube is a pointer to a member of TInterfaceRouting. The parentheses are needed
// because the index binds tighter than the member access: first the per-boat array is picked, then
// the boat's element, a pointer that is dereferenced here and so must be set.
TCube2D& TForm_SourceFiles::DataCube() const { return *(Routing().*Files.Fields.DataCube)[Boat()]; }

TCube2D& TForm_SourceFiles::Cube() const { return *(Routing().*Files.Fields.Cube)[Boat()]; }

// Unlike the cubes, the name is stored in the array itself, so callers get a reference to the
// boat's own string.
std::string& TForm_SourceFiles::FileName() const {
  return (Routing().*Files.Fields.FileName)[Boat()];
}

int32_t& TForm_SourceFiles::GridIndex() const { return (Routing().*Files.Fields.Grid)[Boat()]; }

TInterfaceRouting& TForm_SourceFiles::Routing() const { return DataFactory->InterfaceRouting; }

// Read afresh at each call: a reference taken from an accessor still belongs to the former boat
// once IndexBoat changes. IndexBoat must not be negative, as the cast would turn -1 into a huge
// index.
size_t TForm_SourceFiles::Boat() const { return static_cast<size_t>(DataFactory->IndexBoat); }
