#pragma once
// "Model currents": lists the tidal-model files of folder "Models" (downloaded from the reference
// account), previews one, applies it as the shown boat's current or clears it.
#include <string>
#include <vector>

#include "dialogs/CFormSourceFiles.h"

class TCheckBox;

class TForm_CurrentModel : public TForm_SourceFiles {
 public:
  /// Positions of CustomUI that the jobs address, after the shared ones.
  enum TModelCustom : int32_t {
    Message = kOwnPosition,
    PreviewGrid,
    NumericCurrents,
    TimeShift,
    SpeedChange
  };
  static constexpr const char* kFolder = "Models";
  static constexpr const char* kExt = "mdl";

  explicit TForm_CurrentModel(TFmxObject* owner = nullptr);

  TCheckBox* CheckBox_NumericCurrents;
  TComboBox* ComboBox_TimeShift;
  TComboBox* ComboBox_SpeedChange;

  /// The preview's last row (any thread).
  static void ShowApplied(const TControlRegistry* list, TToolFactory& toolFactory, bool applied);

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
};
