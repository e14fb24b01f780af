#pragma once
// "ORC polars editor": the shown boat's ORC polar table.
#include "dialogs/CFormPolarsEditor.h"

class TForm_EditPolars : public TForm_PolarsEditor {
 public:
  explicit TForm_EditPolars(TFmxObject* owner = nullptr);

  void FormShow(TObject* sender);

 protected:
  TPolars& BoatPolars() override;
  /// Both HIR tables.
  void ClearOtherFormat() override;
  void LoadListOfPolars() override;
};
