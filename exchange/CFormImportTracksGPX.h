#pragma once
// "Import tracks - gpx" and "Import tracks - vcc": one dialog for GPX and Velocitek VCC track
// files of "ImportTracks"; its provider decides the caption, the source text and the files
// listed, while the job reads a file by its own extension.
#include <string>

#include "exchange/CFormImportTracksCsv.h"

class TForm_ImportTracksGPX : public TForm_ImportTracksCsv {
 public:
  explicit TForm_ImportTracksGPX(TFmxObject* owner = nullptr);

  /// "gpx" or "vcc", set by the main window's menu item right before it shows the dialog.
  void SetProvider(const std::string& extProvider) { ExtProvider = extProvider; }
  void FormShow(TObject* sender) override;

  std::string ExtProvider;

 protected:
  void StartJob(bool preView) override;

 private:
  /// The provider's source text in the preview grid.
  void ShowSource();
};
