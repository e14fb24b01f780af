#pragma once
// "Import boat data - csv header": a boat's instrument log with a keyword header becomes a track
// of the boat's values, and its true wind measured wind of the coach boat assigned.
#include <array>

#include "exchange/CFormImportBoatData.h"
#include "measurements/CTNMEAReaderConst.h"

class TForm_ImportBoatDataCsv : public TForm_ImportBoatData {
 public:
  explicit TForm_ImportBoatDataCsv(TFmxObject* owner = nullptr);

  TCheckBox* CheckBox_DIRTO;
  TCheckBox* CheckBox_DIRMAG;
  /// The column of each keyword row: ComboBox_UTC to ComboBox_CUD.
  std::array<TComboBox*, CsvKeywordRows> ComboBox_Parm{};

 protected:
  void StartLoad() override;
  void StartJob(bool preView) override;
  std::vector<TComboBox*> ColumnCombos() const override;
};
