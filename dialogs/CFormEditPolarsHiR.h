#pragma once
// "Hires polars editor": the shown boat's HIR polar table of one tack.
#include "dialogs/CFormPolarsEditor.h"

class TForm_EditPolarsHiR : public TForm_PolarsEditor {
 public:
  explicit TForm_EditPolarsHiR(TFmxObject* owner = nullptr);

  /// -1 port, 1 starboard.
  int32_t TackSide = -1;

  /// Chooses the tack before the editor is shown.
  void FormSetTackSide(int32_t tackSide);
  void FormShow(TObject* sender);

 protected:
  TPolars& BoatPolars() override;
  /// The ORC table.
  void ClearOtherFormat() override;
  void LoadListOfPolars() override;
};
