#pragma once
// The two CSV export dialogs, "Export currents" and "Export wind": the stored files of their data
// folder, the name edit, the one format "csv" and the "Export data" button. They work on the UI
// thread without a job; the outcome goes to the message line.
#include <memory>
#include <string>

#include "exchange/CTCsvExport.h"
#include "shell/CFormMaster.h"

class TButton;
class TComboBox;
class TEdit;
class TExpander;
class TLabel;
class TListBox;

/// The frame both export dialogs share.
class TForm_Export : public TForm_Master {
 public:
  /// Builds the controls; folder and ext are those of the files offered.
  TForm_Export(TFmxObject* owner, const std::string& caption, const char* folder, const char* ext);

  TButton* Button_Close;
  TEdit* Edit_Message;
  TExpander* Expander_Files;
  TListBox* ListBox_ListFiles;
  // At the bottom of the files' expander in this order from the top, each caption above its box.
  TLabel* Label_Name;
  TEdit* Edit_FileName;
  TLabel* Label_Format;
  TComboBox* ComboBox_Format;
  TButton* Button_Export;

  /// Name and message cleared, "csv" chosen, the folder's files listed.
  void FormShow(TObject* sender);
  /// The chosen file's name into the name edit.
  void ListBox_ListFilesClick(TObject* sender);
  /// Exports the file named in the name edit and shows the outcome.
  void Button_ExportClick(TObject* sender);
  void Button_CloseClick(TObject* sender);

 protected:
  /// Exports fileName; gives the message.
  virtual std::string Export(const std::string& fileName) = 0;
  /// Made at the first export: the references come with Connect.
  TCsvExport& CsvExport();

 private:
  const char* Folder;
  const char* Extension;
  std::unique_ptr<TCsvExport> Exporter;
};

/// "Export currents": a current-measurement file of "Measurements" to "<name>_currents.csv".
class TForm_ExportCurrent : public TForm_Export {
 public:
  explicit TForm_ExportCurrent(TFmxObject* owner = nullptr);

 protected:
  std::string Export(const std::string& fileName) override;
};

/// "Export wind": a measured-wind file of "DataWind" to "<name>_wind.csv", its local times
/// turned to GMT with the time zones of the chart's regions.
class TForm_ExportWind : public TForm_Export {
 public:
  explicit TForm_ExportWind(TFmxObject* owner = nullptr);

 protected:
  std::string Export(const std::string& fileName) override;
};
