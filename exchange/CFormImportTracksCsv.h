#pragma once
// "Import tracks - Kelpmark csv": keyword-header CSV track logs of "ImportTracks", every boat of
// a file one track.
#include "exchange/CFormImport.h"

class TForm_ImportTracksCsv : public TForm_Import {
 public:
  explicit TForm_ImportTracksCsv(TFmxObject* owner = nullptr);

  /// Ends any chart edit, resets the progress bar and the preview grid and lists the files.
  virtual void FormShow(TObject* sender);

 protected:
  void StartJob(bool preView) override;
  /// The preview grid's labels and folder text, the buttons and the progress bar reset.
  void ResetForShow(const std::vector<std::string>& labels);
};
