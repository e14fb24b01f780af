#pragma once
// "Maps": chooses the sea chart of the racing area, shows its time zone and magnetic
// declination, and downloads the chart folder from the reference account.
#include <string>

#include "data/CTControlRegistry.h"
#include "platform/rtl/Classes.h"
#include "shell/CFormMaster.h"
#include "sources/CTMapReader.h"

class TButton;
class TEdit;
class TExpander;
class TInterfaceMap;
class TInterfaceTime;
class TListBox;

class TForm_Maps : public TForm_Master {
 public:
  /// Positions of CustomUI that the load job addresses.
  enum TCustom : int32_t {
    TimeZone = 0,
    StandardTime = 1,
    CurrentTime = 2,
    Deviation = 3,
    Load = 4,
    Message = 5
  };
  static constexpr const char* kFolder = TMapReader::kMapFolder;
  static constexpr const char* kExt = TMapReader::kMapExt;

  explicit TForm_Maps(TFmxObject* owner = nullptr);

  /// The chart files of folder "Maps".
  TStringList ListMapName;
  /// The controls in TCustom order; the list does not own them (the form does).
  TControlRegistry CustomUI;

  TExpander* Expander_Cloud;
  TEdit* Edit_Sync;
  TButton* Button_Sync;
  TExpander* Expander_List;
  TListBox* ListBox_List;
  TEdit* Edit_Load;
  TButton* Button_Load;
  TExpander* Expander_Settings;
  TEdit* Edit_TimeZone;
  TEdit* Edit_StandardTime;
  TEdit* Edit_CurrentTime;
  TEdit* Edit_Deviation;
  TEdit* Edit_Message;
  TButton* Button_Close;

  /// The loaded chart's name and settings; all empty while an open-water area is loaded.
  void SetFormData();
  /// The zone, its offsets and the declination of the loaded chart into positions 0 to 3 of
  /// list (UI thread).
  static void ShowMapSettings(const TControlRegistry* list, TToolFactory& toolFactory,
                              const TInterfaceTime& time, const TInterfaceMap& map);

  void FormShow(TObject* sender);
  void ListBox_ListClick(TObject* sender);
  void Button_LoadClick(TObject* sender);
  void Button_SyncClick(TObject* sender);
  void Button_CloseClick(TObject* sender);

 private:
  /// ListMapName and the list box from the folder.
  void RefillList();
};
