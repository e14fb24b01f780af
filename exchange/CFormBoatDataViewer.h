#pragma once
// "Boat data viewer": sample by sample, the data of the tracks the track filter selects, one tab
// per track. It only reads.
#include <cstdint>

#include "shell/CFormMaster.h"

class TButton;
class TEdit;
class TExpander;
class TLayout;
class TTabControl;
class TTMSFMXGrid;

class TForm_BoatDataViewer : public TForm_Master {
 public:
  explicit TForm_BoatDataViewer(TFmxObject* owner = nullptr);

  TButton* Button_Close;
  TExpander* Expander_Viewer;
  /// The row of the track's fields, above the tabs.
  TLayout* Layout_Track;
  TTabControl* TabControl_Data;
  TTMSFMXGrid* TMSFMXGrid_Data;
  TEdit* Edit_Class;
  TEdit* Edit_Helm;
  TEdit* Edit_Region;
  TEdit* Edit_TimeFrom;
  TEdit* Edit_TimeTo;
  TEdit* Edit_Count;

  /// Headers, the tabs of the filtered tracks, and the chosen track's data (or none).
  void FormShow(TObject* sender);
  /// Unless the UI lock is held, the data of the track at index of the filtered list.
  void FormSetData(int32_t index);
  void TabControl_DataChange(TObject* sender);
  void Button_CloseClick(TObject* sender);

 private:
  void ClearData();
  /// Empties the headers of the extra values: a track's names stood over another track's
  /// columns, or over an empty grid, once that track was no longer shown.
  void ClearValueNames();
};
