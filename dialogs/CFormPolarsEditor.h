#pragma once
// What the ORC and the HIR polar editors share: the working copy shown in a grid, and the
// template steps, which differ only in the boat's table they write and the file list they
// refill.
#include <optional>
#include <string>

#include "data/CTListPolars.h"
#include "dialogs/CFormDataMaster.h"
#include "dialogs/CTPolarsGrid.h"

class TTMSFMXGrid;

class TForm_PolarsEditor : public TForm_DataMaster {
 public:
  /// format: 0 ORC, 1 HIR.
  TForm_PolarsEditor(TFmxObject* owner, int32_t format, const TPolarsGridLayout& layout);

  /// The working copy.
  TPolars Polars;
  TExpander* Expander_Polars;
  TTMSFMXGrid* TMSFMXGrid_Polars;

  /// Working copy to grid and back; a cell the working copy holds no value for is empty.
  void FormSetData();
  /// Why a cell was not read (GetPolarsGrid); nullopt when every cell was.
  std::optional<std::string> FormGetData();
  /// Resets the routing, refills the main window's polar lists, reloads every boat's polars and
  /// saves the chart's settings, which record them.
  void LoadAllPolars();
  void TMSFMXGrid_PolarsCellEditDone(TObject* sender, int col, int row);

 protected:
  /// The shown boat's table of the edited format (and tack).
  virtual TPolars& BoatPolars() = 0;
  /// Clears the shown boat's tables of the other format.
  virtual void ClearOtherFormat() = 0;
  /// Refills the main window's list of files of the edited format.
  virtual void LoadListOfPolars() = 0;
  /// The template's opening, the header, region and list, and the boat's table shown.
  void ShowPolarsEditor(const std::string& header);

  void CustomSetKey(const std::string& region, const std::string& name,
                    const std::string& ownerKey) override;
  void CustomLoad() override;
  void CustomSave() override;
  void CustomDelete() override;
  void CustomApply() override;
  void CustomReset() override;
  void CustomPostProcessingCloud() override;

 private:
  /// The grid read into the working copy and written to its file; false, with the reason in
  /// the message line, when nothing was written (a cell without a value, no owner key, no boat
  /// speed, a failed write).
  bool SavedFromGrid();
  /// The working copy becomes the boat's table; active keeps the boat table's flag or sets it.
  void CopyToBoat(bool makeActive);

  const TPolarsGridLayout& layout_;
};
