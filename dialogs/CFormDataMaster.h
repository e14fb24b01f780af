#pragma once
// The template of every editor of a named data set kept as one file per set in a sub-folder of
// the data folder and shared through the team account: the list of stored sets, the name with
// its owner, Save, New, Delete, Apply, the cloud sync and Close. A subclass supplies the header
// word, folder, extension and region, its working copy and the seven Custom steps.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/CTDataSetName.h"
#include "data/CTFormTools.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Tasks.h"
#include "shell/CFormMaster.h"

class TButton;
class TEdit;
class TExpander;
class TLabel;
class TLayout;
class TListBox;

class TForm_DataMaster : public TForm_Master {
 public:
  /// The region of data kinds that belong to no chart.
  static constexpr const char* kNoRegion = "NOREGION";

  explicit TForm_DataMaster(TFmxObject* owner = nullptr);
  ~TForm_DataMaster() override;

  bool IsEdited = false;
  std::string AHeader;
  std::string APath;
  std::string AExt;
  std::string ARegion;
  std::string AName;
  std::string AOwnerKey;
  /// The listed files (set names with region and owner key) and their owner keys, same order.
  TStrings AListFiles;
  TStrings AListOwnerKey;

  TExpander* Expander_Data;
  TListBox* ListBox_List;
  TEdit* Edit_Name;
  TLabel* Label_Owner;
  TLayout* Layout_Options;
  TButton* Button_Save;
  TButton* Button_New;
  TButton* Button_Delete;
  TButton* Button_Apply;
  TExpander* Expander_Cloud;
  TEdit* Edit_Sync;
  TButton* Button_Sync;
  TEdit* Edit_Message;
  TButton* Button_Close;
  /// Where a subclass puts the editor of its data set.
  TLayout* Layout_Custom;

  // ---- Set-up, called by a subclass's FormShow after the template's ---------------------------
  void MasterSetHeader(const std::string& header);
  void MasterSetRegion(const std::string& region);
  /// Lists the sets of folder path with extension ext that belong to ARegion. Any thread: the
  /// lists and the list box change on the UI thread.
  void MasterSetList(const std::string& path, const std::string& ext);
  void MasterSetHideApply();
  /// Shows and loads the set that is active in the program; AName stays.
  void MasterSetInitialData(const std::string& name, const std::string& ownerKey);

  void FormReset();
  /// A set whose file is refused is not shown: reason stands in the message, and the editor is
  /// as after New, so that no other set's items stand under the refused file's name for a save
  /// to write over it.
  void RefuseLoad(const std::string& reason);
  void SetDefaultOwner();
  /// The first listed owner key that begins with the decimal text of tag; empty when none.
  std::string GetOwnerKey(int64_t tag) const;
  /// The user's own owner key and name (from the reference account's team list).
  std::string UserOwnerKey() const;
  std::string OwnerName(const std::string& ownerKey) const;

  // ---- Handlers ---------------------------------------------------------------------------------
  void FormShow(TObject* sender);
  void ListBox_ListClick(TObject* sender);
  void Edit_NameChangeTracking(TObject* sender);
  /// Save, when the set was edited; false when it was refused, the reason in the message line.
  bool Button_SaveClick(TObject* sender);
  void Button_ApplyClick(TObject* sender);
  void Button_NewClick(TObject* sender);
  void Button_DeleteClick(TObject* sender);
  void Button_CloseClick(TObject* sender);
  void Button_SyncClick(TObject* sender);
  void FormKeyDownNumber(TObject* sender, uint16_t& key, char16_t& keyChar, TShiftState shift);
  void FormKeyDownFileName(TObject* sender, uint16_t& key, char16_t& keyChar, TShiftState shift);
  void FormKeyDownLatitude(TObject* sender, uint16_t& key, char16_t& keyChar, TShiftState shift);
  void FormKeyDownLongitude(TObject* sender, uint16_t& key, char16_t& keyChar, TShiftState shift);
  void FormChange(TObject* sender);
  void FormEnterClick(TObject* sender);
  void FormExitClick(TObject* sender);

  /// The task that waits for the end of the cloud exchange and then refreshes; nil before the
  /// first sync.
  ITask PostProcessingTask() const { return postProcessing_; }

 protected:
  virtual void CustomSetKey(const std::string& region, const std::string& name,
                            const std::string& ownerKey) = 0;
  virtual void CustomLoad() = 0;
  virtual void CustomSave() = 0;
  virtual void CustomDelete() = 0;
  virtual void CustomApply() = 0;
  virtual void CustomReset() = 0;
  virtual void CustomPostProcessingCloud() = 0;

  /// The text shown for a set: Save, Apply and Delete refuse a name that cannot become a file
  /// name; false (with the message shown) for such a name.
  bool NameAccepted(const std::string& name);
  /// True when the set's file was written; otherwise the message line says why, in the words
  /// of its kind of file (fileKind: "polar", "boundary", ...).
  bool Written(TDataSetSaved saved, std::string_view fileKind);
  /// Nothing of the set was written: reason stands in the message line, and a Save that
  /// answered "Save before close?" or "Save before new?" leaves the dialog and its edits as
  /// they are, so that the refusal is read and the edits are not lost under it.
  void RefuseSave(const std::string& reason, TMessageKind kind = TMessageKind::Refusal);

 private:
  /// False when the set was refused (RefuseSave).
  bool SaveOrApply(void (TForm_DataMaster::*step)());
  void PostProcessingCloud();
  void ShowName(const std::string& name, const std::string& ownerKey);
  bool TeamExchangeRunning() const;

  ITask postProcessing_;
  /// Set by RefuseSave during the Save or Apply that runs.
  bool saveRefused_ = false;
};
