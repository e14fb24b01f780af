#pragma once
// What the coach-boat current dialog and the track current dialog share: the handling expander
// with its grid choice and the Apply and Clear buttons, the preview grid of six rows whose last
// row says whether the field is applied, and Close.
#include <string>

#include "data/CTDataFactory.h"
#include "shell/CFormMaster.h"

class TButton;
class TComboBox;
class TExpander;
class TTMSFMXGrid;

class TForm_CurrentField : public TForm_Master {
 public:
  /// Positions of CustomUI that the jobs address.
  enum TCustom : int32_t { Apply = 0, Clear = 1, CloseButton = 2, PreviewGrid = 3 };
  /// The positions a job switches off while it runs.
  static inline const TListInteger BusyControls = {Apply, Clear, CloseButton};

  /// handling: the expander's title; gridCaption: the grid choice's caption.
  TForm_CurrentField(TFmxObject* owner, const std::string& handling,
                     const std::string& gridCaption);

  /// The controls in TCustom order; the list does not own them (the form does).
  TControlRegistry CustomUI;

  TExpander* Expander_Handle;
  TComboBox* ComboBox_Grid;
  TButton* Button_Apply;
  TButton* Button_Clear;
  TExpander* Expander_Preview;
  TTMSFMXGrid* TMSFMXGrid_PreView;
  TButton* Button_Close;

  /// The preview's last row: "Applied" or "Not applied" (any thread).
  static void ShowApplied(const TControlRegistry* list, TToolFactory& toolFactory, bool applied);
  void Button_CloseClick(TObject* sender);

 protected:
  /// The chart edits ended, the caption, and the preview emptied with its six row labels.
  void BeginShow(const std::string& caption);
};
