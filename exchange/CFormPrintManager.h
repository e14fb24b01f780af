#pragma once
// "Print manager": what to print (the print date, one time or a series of times, beat and run,
// all legs or one leg, the boat, routing and course marks) and the printing of the routing
// sheets. The choices live in the print manager state and in "PrintManager.ini".
#include <cstdint>
#include <memory>
#include <string_view>

#include "data/CTInterfacePrinter.h"
#include "platform/rtl/Types.h"
#include "shell/CFormMaster.h"

class TCheckBox;
class TComboBox;
class TCornerButton;
class TDateEdit;
class TEdit;
class TExpander;
class TLabel;
class TPostPress;
class TPrintDialog;
class TProgressBar;
class TRadioButton;
class TSpeedButton;
class TTimeEdit;
class TButton;

class TForm_PrintManager : public TForm_Master {
 public:
  static constexpr int kClientWidth = 320;

  explicit TForm_PrintManager(TFmxObject* owner = nullptr);
  ~TForm_PrintManager() override;

  std::unique_ptr<TPostPress> PostPress;

  TButton* Button_Close;
  TPrintDialog* PrintDialog;
  TExpander* Expander_PrintDate;
  TDateEdit* DateEdit_PrintDate;
  TSpeedButton* SpeedButton_CopyDate;
  TExpander* Expander_PrintTime;
  TRadioButton* RadioButton_SingleTime;
  TTimeEdit* TimeEdit_SingleTime;
  TSpeedButton* SpeedButton_CopySingleTime;
  TRadioButton* RadioButton_TimeSeries;
  TTimeEdit* TimeEdit_TimeSeriesFrom;
  TSpeedButton* SpeedButton_CopyStartTime;
  TTimeEdit* TimeEdit_TimeSeriesTo;
  TComboBox* ComboBox_TimeInterval;
  TExpander* Expander_PrintLegs;
  TRadioButton* RadioButton_PrintBeatRun;
  TRadioButton* RadioButton_PrintAllLegs;
  TRadioButton* RadioButton_PrintSingleLeg;
  TSpeedButton* SpeedButton_LegDn;
  TLabel* Label_Leg;
  TSpeedButton* SpeedButton_LegUp;
  TExpander* Expander_Print;
  TProgressBar* ProgressBar_Print;
  TCornerButton* CornerButton_Print;
  TEdit* Edit_Message;
  TExpander* Expander_PrintBoat;
  TSpeedButton* SpeedButton_BoatDn;
  TLabel* Label_Boat;
  TSpeedButton* SpeedButton_BoatUp;
  TExpander* Expander_PrintRouting;
  TCheckBox* CheckBox_PrintRouting;
  TCheckBox* CheckBox_PrintMarks;

  /// Shows the boat group only with several boats, the window as high as its shown groups, and
  /// fills the controls from the stored choices.
  void FormShow(TObject* sender);
  /// The stored choices into the controls, then the rules for a boat without wind.
  void SetFormData();
  /// A printed boat without a wind source prints one leg, the first, without routing; the leg
  /// choices and the routing box are enabled only with wind, beat and run only on a course that
  /// offers it.
  void SetFormDataWindNone();
  /// The controls into the choices, which are saved when the user changed or chose one.
  void GetFormData();
  /// The controls into printer (the boat and the leg are not controls').
  void TakeControls(TInterfacePrinter& printer) const;

  void RadioButton_PrintLegsChange(TObject* sender);
  void SpeedButton_CopyDateClick(TObject* sender);
  void SpeedButton_CopySingleTimeClick(TObject* sender);
  void SpeedButton_CopyStartTimeClick(TObject* sender);
  void SpeedButton_BoatDnClick(TObject* sender);
  void SpeedButton_BoatUpClick(TObject* sender);
  void SpeedButton_LegDnClick(TObject* sender);
  void SpeedButton_LegUpClick(TObject* sender);
  /// Saves the choices, asks the print dialog and prints the sheets under the job lock, which
  /// is released however the run ends; a failed run is reported in the message edit and a
  /// message box, and the dialog stays open. A print into the default file (the dialog named
  /// none) names that file in the message edit and leaves the dialog open; any other closes it.
  void CornerButton_PrintClick(TObject* sender);
  void Button_CloseClick(TObject* sender);

 private:
  /// The printer's file: the one the print dialog named, else the default: the one printed
  /// last, or at first "RoutingSheets.pdf" in the data root. True when the default was taken.
  bool TakePrintFile();
  /// The print date and print time groups.
  void BuildDateAndTimeGroups();
  /// The legs, print, boat and options groups.
  void BuildLegAndPrintGroups();
  void WireHandlers();
  /// Course types whose course offers no beat-and-run sheet: waypoints and the special ones.
  bool CourseWithoutBeatRun() const;
  bool BoatHasWind() const;
  /// Runs fill with the UI lock held, so that the leg radio buttons do not store meanwhile.
  template <class TFill>
  void FillLocked(TFill fill);
  /// Stores the controls, lets copy take a part of the shown local time into the choices,
  /// stores them and shows them.
  void CopyFromShownTime(void (*copy)(TInterfacePrinter& printer, TDateTime shown));
  void ShowBoat();
  void ShowLeg();
  /// The user chose the value of field (a line of the file) in its box or by its arrows: the
  /// next save stores it, even the value that stood in for a refused stored line.
  void TakeChoice(std::string_view field);

  /// The choices as the dialog last showed or stored them: the controls store only what differs,
  /// so that closing on a file it could not read whole leaves the file as it is.
  TInterfacePrinter Stored;
  /// Whether the user chose a value since then, which is saved even when it is the one shown.
  bool IsChoiceTaken = false;
};
