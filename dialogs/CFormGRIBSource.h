#pragma once
// The GRIB source dialogs ("GRIB wind", "GRIB currents"): list the GRIB files of their folder,
// preview one, apply it as the shown boat's field or clear it, and exchange the folder with the
// team account. A subclass adds its own controls and starts its own apply and clear jobs.
#include <string>
#include <vector>

#include "dialogs/CFormSourceFiles.h"
#include "dialogs/CTGRIBSource.h"
#include "sources/CTGRIB.h"

class TCheckBox;
class TStringTools;
class TToolFactory;

class TForm_GRIBSource : public TForm_SourceFiles {
 public:
  /// Positions of CustomUI that the jobs address, after the shared ones; the GRIB reader writes
  /// its message and the preview's cells at the two it names. A subclass lists its own controls
  /// from kGRIBOwnPosition on, the upload button at Source.UploadPosition.
  enum TGRIBCustom : int32_t {
    LinkDateTime = kOwnPosition,
    Message = TGRIB::EntryMessage,
    PreviewGrid = TGRIB::EntryGrid
  };
  static constexpr int32_t kGRIBOwnPosition = PreviewGrid + 1;
  static_assert(ProgressLoad == TGRIB::EntryProgressPreview &&
                    ProgressApply == TGRIB::EntryProgressRead,
                "the GRIB reader steps the dialog's progress bars");
  /// The positions a preview or apply disables while it runs; a clear (BusyControls) leaves the
  /// upload button enabled.
  static TListInteger JobControls(const TGRIBSource& source) {
    return {Preview, ClearPreview, Apply, Clear, CloseButton, source.UploadPosition};
  }
  static constexpr const char* kExt = "grb";
  /// The preview's row that tells whether the boat's GRIB field is applied.
  static constexpr int32_t kAppliedRow = 11;
  /// Rows 0..10 of the preview for GRIB data as read (on the UI thread, whose date tools they
  /// use).
  static std::vector<std::string> PreviewValuesOf(TToolFactory& tools, const TCube2D& data);

  TForm_GRIBSource(const TGRIBSource& source, TFmxObject* owner);

  const TGRIBSource& Source;

  TButton* Button_Upload;
  TCheckBox* CheckBox_LinkDateTime;

  void FormShow(TObject* sender) override;
  void Button_UploadClick(TObject* sender);

 protected:
  void StartPreview() override;
  void StartSync() override;
  /// Rows 0..10 from the boat's GRIB data as read.
  std::vector<std::string> PreviewValues(const TCube2D& data) const override;

 private:
  /// The cloud, file and handle groups in a column at the left, the preview beside them.
  void LayOut();
};
