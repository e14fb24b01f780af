#pragma once
// "Import boat data - csv extended header ": up to ten freely chosen columns of a boat's log as
// the extra values of its track. The rows (column, name, unit) are remembered per header line
// in "Boatdata.ini" as the user changes them, and set up again when a log of the same header
// line is loaded.
#include <array>

#include "core/CTTypes.h"
#include "exchange/CFormImportBoatData.h"

class TForm_ImportBoatDataXCsv : public TForm_ImportBoatData {
 public:
  explicit TForm_ImportBoatDataXCsv(TFmxObject* owner = nullptr);

  /// Per row of extra values: ComboBox_1 to ComboBox_10 (column), Edit_1 to Edit_10 (name),
  /// ComboBox_11 to ComboBox_101 (unit).
  std::array<TComboBox*, TrackExtraValues> ComboBox_Column{};
  std::array<TEdit*, TrackExtraValues> Edit_Name{};
  std::array<TComboBox*, TrackExtraValues> ComboBox_Unit{};

  /// As the frame's showing; also forgets the loaded header, clears the names and offers the
  /// units with none chosen.
  void FormShow(TObject* sender) override;
  /// Unless the UI lock is held or no header is loaded: a row without a column loses its name
  /// and unit; the names head the preview grid and the rows are stored for the header.
  void FormGetData();

 protected:
  void StartLoad() override;
  void StartJob(bool preView) override;
  std::vector<TComboBox*> ColumnCombos() const override;
};
