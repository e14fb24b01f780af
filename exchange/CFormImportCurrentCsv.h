#pragma once
// "Import current csv-Header": keyword-header CSV current logs of "ImportCurrent".
#include "exchange/CFormImport.h"

class TForm_ImportCurrentCsv : public TForm_Import {
 public:
  explicit TForm_ImportCurrentCsv(TFmxObject* owner = nullptr);
  void FormShow(TObject* sender);

 protected:
  void StartJob(bool preView) override;
  bool IsImportBlocked() const override;
};
