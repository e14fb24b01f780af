/*
 * Lists the stored files of one folder and exports the named one as CSV. The base class owns the
 * controls and the flow: a click in the list copies the name to the edit, and the export button
 * passes the edit's text to the virtual Export, whose returned text becomes the message. The two
 * derived dialogs supply caption, folder and extension, and reach the TCsvExport that the base
 * class creates on demand.
 */
#include "exchange/CFormExport.h"

#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsEdit.h"
#include "data/CTFormToolsListBox.h"
#include "data/CTToolFactory.h"
#include "measurements/CTDataReader.h"
#include "measurements/CTPackageMeasurement.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "shell/CTDialogControls.h"

namespace {

constexpr const char* kFormatCsv = "csv";
constexpr int kExportWidth = 400;
constexpr int kExportHeight = 480;

}  // namespace

// Folder and Extension keep the pointers, not copies of the texts, so what is passed must outlive
// the dialog; the derived classes pass class constants. The expander must stay declared before the
// controls placed in it, since members are initialised in declaration order.
TForm_Export::TForm_Export(TFmxObject* owner, const std::string& caption, const char* folder,
                           const char* ext)
    : TForm_Master(owner),
      Button_Close(
          NewDialogControl<TButton>(*this, *this, "Button_Close", TAlignLayout::Bottom, "Close")),
      Edit_Message(NewDialogControl<TEdit>(*this, *this, "Edit_Message", TAlignLayout::Bottom)),
      Expander_Files(NewDialogControl<TExpander>(*this, *this, "Expander_Files",
                                                 TAlignLayout::Client, "Available files")),
      ListBox_ListFiles(NewDialogControl<TListBox>(*this, *Expander_Files, "ListBox_ListFiles",
                                                   TAlignLayout::Client)),
      Label_Name(NewDialogControl<TLabel>(*this, *Expander_Files, "Label_Name",
                                          TAlignLayout::Bottom, "Name")),
      Edit_FileName(
          NewDialogControl<TEdit>(*this, *Expander_Files, "Edit_FileName", TAlignLayout::Bottom)),
      Label_Format(NewDialogControl<TLabel>(*this, *Expander_Files, "Label_Format",
                                            TAlignLayout::Bottom, "Format")),
      ComboBox_Format(NewDialogControl<TComboBox>(*this, *Expander_Files, "ComboBox_Format",
                                                  TAlignLayout::Bottom)),
      Button_Export(NewDialogControl<TButton>(*this, *Expander_Files, "Button_Export",
                                              TAlignLayout::Bottom, "Export data")),
      Folder(folder),
      Extension(ext) {
  SetCaption(caption);
  SetClientWidth(kExportWidth);
  SetClientHeight(kExportHeight);
  ComboBox_Format->Add(kFormatCsv);
  OnShow = [this](TObject* sender) { FormShow(sender); };
  ListBox_ListFiles->OnClick = [this](TObject* sender) { ListBox_ListFilesClick(sender); };
  Button_Export->OnClick = [this](TObject* sender) { Button_ExportClick(sender); };
  Button_Close->OnClick = [this](TObject* sender) { Button_CloseClick(sender); };
}

// Runs at each showing, so files stored since the last one are listed and neither an old name nor
// an old outcome remains.
void TForm_Export::FormShow(TObject*) {
  TFormTools& tools = *ToolFactory->FormTools;
  SetEdit(tools, Edit_FileName, "");
  SetEdit(tools, Edit_Message, "");
  // Item 0 is the csv entry, the one the constructor adds.
  ComboBox_Format->SetItemIndex(0);
  ToolFactory->FileTools->GetListFile(Folder, ListBox_ListFiles, Extension);
}

void TForm_Export::ListBox_ListFilesClick(TObject*) {
  TFormTools& tools = *ToolFactory->FormTools;
  SetEdit(tools, Edit_FileName, GetListBoxItem(tools, ListBox_ListFiles));
}

void TForm_Export::Button_ExportClick(TObject*) {
  // Taken from the edit rather than the list, so a typed name works as well as a clicked one. An
  // empty name while files are listed goes on to Export, whose message then answers it.
  const std::string fileName = Edit_FileName->Text();
  // Without any stored file, "Invalid filename" would blame a name nobody could have chosen.
  if (fileName.empty() && ListBox_ListFiles->Count() == 0) {
    ToolFactory->FormTools->SetMessage(
        Edit_Message, ExportMessage::NothingStored + ("\"" + std::string(Folder) + "\""),
        TMessageKind::Refusal);
    return;
  }
  ToolFactory->FormTools->SetMessage(Edit_Message, Export(fileName));
}

void TForm_Export::Button_CloseClick(TObject*) { Close(); }

TCsvExport& TForm_Export::CsvExport() {
  // ToolFactory is dereferenced here, so it must be set before the first export; later calls
  // return the same object.
  if (!Exporter) Exporter = std::make_unique<TCsvExport>(*ToolFactory);
  return *Exporter;
}

TForm_ExportCurrent::TForm_ExportCurrent(TFmxObject* owner)
    : TForm_Export(owner, "Export currents", TPackageMeasurement::CurrentFolder,
                   TPackageMeasurement::CurrentFileExtension) {}

std::string TForm_ExportCurrent::Export(const std::string& fileName) {
  return CsvExport().ExportCurrent(fileName);
}

TForm_ExportWind::TForm_ExportWind(TFmxObject* owner)
    : TForm_Export(owner, "Export wind", TPackageMeasurement::WindFolder,
                   TDataReader::FileExtension) {}

// The regions are those of the chart loaded at the moment of the click, so the times written
// depend on that chart as well as on the file.
std::string TForm_ExportWind::Export(const std::string& fileName) {
  return CsvExport().ExportWind(fileName, DataFactory->InterfaceMap.MapListRegions);
}
