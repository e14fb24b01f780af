#pragma once
// "Import currents": current measurements from header-less text files of "ImportCurrent", one
// measurement a line, laid out as the user sets in the dialog (separator, column and format of
// each value, time base). The layout is kept in the settings and saved at every change.
#include <array>

#include "exchange/CFormImport.h"

class TComboBox;

class TForm_ImportCurrent : public TForm_Import {
 public:
  /// The ten layout entries: separator, time base and the eight value columns.
  static constexpr size_t LayoutEntries = 10;

  explicit TForm_ImportCurrent(TFmxObject* owner = nullptr);
  void FormShow(TObject* sender);
  /// Selects every combo from the layout settings (the UI lock held, so no change handler runs).
  void SetFormData(TDataFactory& dataFactory);
  /// Unless the UI lock is held: the ten order entries from the order combos (-1 for one without
  /// selection), settings saved.
  void ComboBox_OrderChange(TObject* sender);
  /// Unless the UI lock is held: format entries 2 to 9 from the format combos, settings saved.
  void ComboBox_FormatChange(TObject* sender);

  TExpander* Expander_DataConfig;
  /// By layout entry: the separator, the time base and the eight column combos.
  std::array<TComboBox*, LayoutEntries> OrderCombos{};
  /// By layout entry: the eight format combos (entries 0 and 1 have none).
  std::array<TComboBox*, LayoutEntries> FormatCombos{};

 protected:
  void StartJob(bool preView) override;
  bool IsImportBlocked() const override;

 private:
  void SaveEntries(TListInteger& list, const std::array<TComboBox*, LayoutEntries>& combos);
};
