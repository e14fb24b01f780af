#pragma once
// The three measured-wind import dialogs: "Import wind csv-Header" (CSV logs of "ImportWind"),
// "Import wind NMEA-0183" (NMEA logs of "ImportWind") and "Import wind csv-Expedition" (CSV logs
// of the Expedition log folders).
#include <string>

#include "exchange/CFormImport.h"

class TLabel;

/// "Import wind csv-Header"; the base of the two others.
class TForm_ImportWindcsv : public TForm_Import {
 public:
  explicit TForm_ImportWindcsv(TFmxObject* owner = nullptr);
  virtual void FormShow(TObject* sender);

 protected:
  void StartJob(bool preView) override;
  bool IsImportBlocked() const override;
};

/// "Import wind NMEA-0183".
class TForm_ImportWindNMEA : public TForm_ImportWindcsv {
 public:
  explicit TForm_ImportWindNMEA(TFmxObject* owner = nullptr);
  void FormShow(TObject* sender) override;

 protected:
  void StartJob(bool preView) override;
};

/// "Import wind csv-Expedition": the files of the log folder chosen in its folder combo.
class TForm_ImportWindExpedition : public TForm_ImportWindcsv {
 public:
  explicit TForm_ImportWindExpedition(TFmxObject* owner = nullptr);
  void FormShow(TObject* sender) override;
  /// Unless the UI lock is held: name and grid cleared, the chosen folder's files listed.
  void ComboBox_FolderChange(TObject* sender);

  TExpander* Expander_DataSource;
  TComboBox* ComboBox_Folder;
  /// The folder whose files are listed and the folders offered.
  std::string Folder;
  TListString Folders;

 protected:
  void StartJob(bool preView) override;
};
