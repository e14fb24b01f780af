#pragma once
// "Model currents": lists the tidal-model files of folder "Models" (downloaded from the reference
// account), previews one, applies it as the shown boat's current or clears it.
#include <string>
#include <vector>

#include "dialogs/CFormSourceFiles.h"

class TCheckBox;

class TForm_CurrentModel : public TForm_SourceFiles {
 public:
  /// Positions of CustomUI that the jobs address.
  enum TCustom : int32_t {
    Preview = 0,
    ClearPreview = 1,
    Apply = 2,
    Clear = 3,
    CloseButton = 4,
    Grid = 5,
    ProgressLoad = 6,
    Load = 7,
    ProgressApply = 8,
    Message = 9,
    PreviewGrid = 10,
    NumericCurrents = 11,
    TimeShift = 12,
    SpeedChange = 13
  };
  /// The positions a job switches off while it runs.
  static inline const TListInteger BusyControls = {Preview, ClearPreview, Apply, Clear,
                                                   CloseButton};
  static constexpr const char* kFolder = "Models";
  static constexpr const char* kExt = "mdl";

  explicit TForm_CurrentModel(TFmxObject* owner = nullptr);

  TCheckBox* CheckBox_NumericCurrents = nullptr;
  TComboBox* ComboBox_TimeShift = nullptr;
  TComboBox* ComboBox_SpeedChange = nullptr;

  /// The preview of the boat's model applied now (any thread): the rows of its data as read,
  /// cleared when none is, and the last row `AppliedFileText`.
  static void ShowApplied(const TControlRegistry* list, TToolFactory& toolFactory,
                          const TInterfaceRouting& routing, size_t boat);
  /// Rows 0..4 of the preview for model data as read.
  static std::vector<std::string> PreviewValuesOf(TToolFactory& toolFactory, const TCube2D& data);

  void FormShow(TObject* sender) override;
  void ComboBox_TimeShiftChange(TObject* sender);
  void ComboBox_SpeedChangeChange(TObject* sender);

 protected:
  void StartPreview() override;
  void StartApply() override;
  void StartClear() override;
  void StartSync() override;
  /// Rows 0..4 from the boat's model data as read.
  std::vector<std::string> PreviewValues(const TCube2D& data) const override;

 private:
  /// The groups below the file group, in their order from the top.
  void BuildPreviewAndHandle();
};
