#pragma once
// "Open waters": an area of open sea given by two corners, a time zone, a tide table and a
// magnetic deviation, stored in folder "Openwaters" and used in place of a sea chart; edited,
// saved, loaded, deleted, exchanged with the team account and applied as the chart.
#include <string>

#include "core/CTTypes.h"
#include "data/CTCloudFileMode.h"
#include "data/CTFormToolsEdit.h"
#include "shell/CFormMaster.h"

class TButton;
class TInterfaceCloud;
class TLayout;
class TComboBox;
class TEdit;
class TListBox;

class TForm_OpenWaters : public TForm_Master {
 public:
  static constexpr const char* kFolder = "Openwaters";
  static constexpr const char* kCloudFolder = "Cloud";
  static constexpr const char* kExt = "mop";

  explicit TForm_OpenWaters(TFmxObject* owner = nullptr);

  /// The area being edited.
  TOpenWaters OpenWaters;

  /// Corner editors: hemisphere, degrees, minutes and thousandths of each coordinate, named
  /// Edit_LatDegTR ... Edit_LonSignBL.
  TLayout* Layout_Area;
  TPositionEdits EditsTR{};
  TPositionEdits EditsBL{};
  TButton* Button_Apply;
  TButton* Button_Clear;
  TComboBox* ComboBox_TimeZone;
  TEdit* Edit_StandardTime;
  TEdit* Edit_CurrentTime;
  TComboBox* ComboBox_TideTable;
  TEdit* Edit_Deviation;
  TLayout* Layout_Files;
  TEdit* Edit_Sync;
  TButton* Button_Sync;
  TListBox* ListBox_ListCloud;
  TButton* Button_LoadCloud;
  TButton* Button_DeleteCloud;
  TListBox* ListBox_ListLocal;
  TEdit* Edit_Name;
  TButton* Button_Delete;
  TButton* Button_LoadLocal;
  TButton* Button_SaveLocal;
  TButton* Button_UploadCloud;
  TEdit* Edit_Message;
  TButton* Button_Close;

  /// Empty name, tide table "none", not loaded, corners 0/0, zone 0, deviation 0.
  void ClearOpenWaters();
  /// The record into the controls: P1 bottom-left, P2 top-right, zone, tide table, deviation.
  void SetFormData();
  /// The corners from the editors, ordered so that P1 is the south-west and P2 the north-east
  /// corner, and the deviation.
  void GetFormData();
  /// Why the editors hold no area, or "": the first corner part or the deviation whose text is
  /// no value ("bottom left latitude minutes "75" is not a whole number from 0 to 59",
  /// "deviation "" is not a number of degrees from -180 to 180"), or corners on the two sides of
  /// the date line ("the area crosses the date line").
  std::string WhyNoArea();
  /// The area named in Edit_Name read and shown; false when it was not, with "Error loading",
  /// the name and why in the message line and the editors as they were.
  bool LoadArea();
  /// The area checked (every field a value, 1 to 10 minutes of arc each way) and written under
  /// the name in Edit_Name; false with a message when the name, a field or the size is refused.
  /// A field that is no value leaves every editor as typed.
  bool SaveArea();

  void FormShow(TObject* sender);
  void ComboBox_TimeZoneChange(TObject* sender);
  void ComboBox_TideTableChange(TObject* sender);
  void ListBox_ListLocalClick(TObject* sender);
  void Button_LoadLocalClick(TObject* sender);
  void Button_SaveLocalClick(TObject* sender);
  void Button_DeleteClick(TObject* sender);
  void Button_ClearClick(TObject* sender);
  void Button_ApplyClick(TObject* sender);
  void Button_SyncClick(TObject* sender);
  void Button_LoadCloudClick(TObject* sender);
  void Button_UploadCloudClick(TObject* sender);
  void Button_DeleteCloudClick(TObject* sender);
  void Button_CloseClick(TObject* sender);

 private:
  void WireHandlers();
  /// The zone's standard and current time texts of the record's zone.
  void SetZoneTexts();
  /// The zone or tide table just chosen taken into the record with the editors' area, which is
  /// shown ordered; editors that hold no area stay as typed.
  void TakeParameterChange();
  /// The name in Edit_Name without extension, in upper case unless it is the chosen local
  /// entry's, when it may name a file; else empty.
  std::string NameOfEdit();
  /// What follows "Error loading" when the area named in Edit_Name was not read: the name and
  /// why (none typed, no file name, no such file, a damaged file).
  std::string WhyNotLoaded() const;
  /// The chosen entry of a list; empty when none is chosen or it is no plain file name.
  static std::string ChosenFile(const TListBox* list);
  /// Both lists from their folders, and the chart regions from all charts and areas.
  void RefillLocalList();
  void RefillCloudList();
  /// The team account's request for one file of this dialog.
  TInterfaceCloud& FileRequest(TButton* button, const std::string& localFolder,
                               const std::string& file, TCloudFileMode fileMode);
  TPositionEdits NewCorner(TLayout& parent, const std::string& suffix, const std::string& caption);
};
