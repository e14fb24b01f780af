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
};
