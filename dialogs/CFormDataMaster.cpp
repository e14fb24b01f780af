/*
 * Runs the shared part of a data set editor: it lists the stored sets, follows the name and owner
 * being edited, and wraps the subclass's Custom steps for load, save, apply and delete. The name
 * and owner are settled first, handed on through CustomSetKey, and only then does the step run,
 * since the steps take no arguments. IsEdited decides whether New and Close ask about saving, and
 * saveRefused_ carries a refusal out of a step that returns nothing. A subclass must set the
 * region before the list, because MasterSetList filters and trims names by ARegion.
 */
#include "dialogs/CFormDataMaster.h"

#include <algorithm>

#include "cloud/CTPackageCloud.h"
#include "core/CTStringTools.h"
#include "data/CTDataFactory.h"
#include "data/CTDataSetName.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsEdit.h"
#include "data/CTFormToolsLabels.h"
#include "data/CTFormToolsProgress.h"
#include "data/CTToolFactory.h"
#include "dialogs/CTCloudExchange.h"
#include "dialogs/CTCloudRequests.h"
#include "dialogs/CTDialogRows.h"
#include "measurements/CTPackageMeasurement.h"
#include "platform/fmx/Dialogs.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"
#include "shell/CTDialogControls.h"
#include "shell/CTShellSteps.h"

namespace {

constexpr const char* kEmptyName = "Error: Empty name";
// The owner number of a list item: the first digits of the owner key.
constexpr size_t kOwnerNumberDigits = 9;

// No is the default button, and whatever answer is not Yes counts as no, so a delete or a save
// needs a deliberate choice.
bool AskYes(const std::string& question) {
  return MessageDlg(question, TMsgDlgType::mtConfirmation,
                    TMsgDlgButtons{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, 0,
                    TMsgDlgBtn::mbNo) == mrYes;
}

// The set name of a listed file: without the region in front and the owner key at the end.
std::string SetNameOfFile(const std::string& file, const std::string& region) {
  // The owner key is cut by length, and the min keeps a file name shorter than a key from wrapping
  // below zero: it becomes empty instead. The region is then dropped only where it stands in
  // front, so with region "BAY" the file "BAYRACE1" plus key gives "RACE1".
  std::string name = file.substr(0, file.size() - std::min(file.size(), kOwnerKeyLength));
  if (region != TForm_DataMaster::kNoRegion && name.rfind(region, 0) == 0) {
    name.erase(0, region.size());
  }
  return name;
}

// A key "123456789012" gives 123456789, and an empty key gives 0. A key that is not empty must
// begin with a digit, or stoll throws.
int64_t OwnerNumber(const std::string& ownerKey) {
  const std::string digits = ownerKey.substr(0, kOwnerNumberDigits);
  return digits.empty() ? 0 : std::stoll(digits);
}

}  // namespace

// C++ builds the members in the order the header declares them, whatever the order written here. A
// parent must therefore be declared above the controls placed in it: Expander_Data before
// Layout_Options, and that before its four buttons.
TForm_DataMaster::TForm_DataMaster(TFmxObject* owner)
    : TForm_Master(owner),
      Expander_Data(NewDialogControl<TExpander>(*this, *this, "Expander_Data", TAlignLayout::Left,
                                                "Available")),
      ListBox_List(
          NewDialogControl<TListBox>(*this, *Expander_Data, "ListBox_List", TAlignLayout::Client)),
      Edit_Name(NewDialogControl<TEdit>(*this, *Expander_Data, "Edit_Name", TAlignLayout::Bottom)),
      Label_Owner(
          NewDialogControl<TLabel>(*this, *Expander_Data, "Label_Owner", TAlignLayout::Bottom)),
      Layout_Options(
          NewDialogControl<TLayout>(*this, *Expander_Data, "Layout_Options", TAlignLayout::Bottom)),
      Button_Save(NewDialogControl<TButton>(*this, *Layout_Options, "Button_Save",
                                            TAlignLayout::Left, "Save")),
      Button_New(NewDialogControl<TButton>(*this, *Layout_Options, "Button_New", TAlignLayout::Left,
                                           "New")),
      Button_Delete(NewDialogControl<TButton>(*this, *Layout_Options, "Button_Delete",
                                              TAlignLayout::Left, "Delete")),
      Button_Apply(NewDialogControl<TButton>(*this, *Layout_Options, "Button_Apply",
                                             TAlignLayout::Left, "Apply")),
      Expander_Cloud(NewDialogControl<TExpander>(*this, *this, "Expander_Cloud",
                                                 TAlignLayout::Bottom, "Cloud storage")),
      Edit_Sync(NewDialogControl<TEdit>(*this, *Expander_Cloud, "Edit_Sync", TAlignLayout::Top)),
      Button_Sync(NewDialogControl<TButton>(*this, *Expander_Cloud, "Button_Sync",
                                            TAlignLayout::Top, "Synchronize")),
      Edit_Message(NewDialogControl<TEdit>(*this, *this, "Edit_Message", TAlignLayout::Bottom)),
      Button_Close(
          NewDialogControl<TButton>(*this, *this, "Button_Close", TAlignLayout::Bottom, "Close")),
      Layout_Custom(
          NewDialogControl<TLayout>(*this, *this, "Layout_Custom", TAlignLayout::Client)) {
  SetClientWidth(900);
  SetClientHeight(560);
  Expander_Data->SetWidth(260);
  Expander_Cloud->SetHeight(DialogExpanderHeight(2));  // the sync line and its button
  Layout_Options->SetHeight(kDialogRowHeight);
  for (TControl* row : std::initializer_list<TControl*>{Edit_Name, Label_Owner, Button_Close,
                                                        Edit_Message, Edit_Sync, Button_Sync}) {
    row->SetHeight(kDialogRowHeight);
  }
  Edit_Name->SetMaxLength(40);
  Edit_Message->SetReadOnly(true);
  Edit_Sync->SetReadOnly(true);
  // Four buttons share the 260 wide panel, 65 each; MasterSetHideApply widens the remaining three
  // to a third.
  for (TButton* button : {Button_Save, Button_New, Button_Delete, Button_Apply}) {
    button->SetWidth(Expander_Data->Width() / 4);
  }
  OnShow = [this](TObject* s) { FormShow(s); };
  ListBox_List->OnClick = [this](TObject* s) { ListBox_ListClick(s); };
  Edit_Name->OnKeyDown = [this](TObject* s, uint16_t& k, char16_t& c, TShiftState sh) {
    FormKeyDownFileName(s, k, c, sh);
  };
  Edit_Name->OnChangeTracking = [this](TObject* s) { Edit_NameChangeTracking(s); };
  Button_Save->OnClick = [this](TObject* s) { Button_SaveClick(s); };
  Button_New->OnClick = [this](TObject* s) { Button_NewClick(s); };
  Button_Delete->OnClick = [this](TObject* s) { Button_DeleteClick(s); };
  Button_Apply->OnClick = [this](TObject* s) { Button_ApplyClick(s); };
  Button_Close->OnClick = [this](TObject* s) { Button_CloseClick(s); };
  Button_Sync->OnClick = [this](TObject* s) { Button_SyncClick(s); };
}

TForm_DataMaster::~TForm_DataMaster() = default;

// ---- Set-up ------------------------------------------------------------------------------------

void TForm_DataMaster::MasterSetHeader(const std::string& header) {
  // AHeader keeps the word as given, for the delete question and the sync log. Only the caption
  // gets a capital, so "polar" gives "Polar editor"; an empty header has no first letter to
  // replace and is left alone.
  AHeader = header;
  std::string caption = header;
  if (!caption.empty()) caption[0] = UpperCase(caption.substr(0, 1))[0];
  SetCaption(caption + " editor");
  Expander_Cloud->SetText("Cloud storage " + header);
  Expander_Data->SetText("Available " + header);
}

void TForm_DataMaster::MasterSetRegion(const std::string& region) { ARegion = region; }

void TForm_DataMaster::MasterSetList(const std::string& path, const std::string& ext) {
  TStrings files;
  TStrings owners;
  ToolFactory->FileTools->GetListFiles(path, ARegion, files, owners, ext);
  // The lists and the list box change together, so that row i and owner i stay in step. The lambda
  // holds path, files and owners by reference, so Run must have finished it before this method
  // returns.
  ToolFactory->FormTools->Run(TExecutionMode::K, [&] {
    APath = path;
    AExt = ext;
    AListFiles = files;
    AListOwnerKey = owners;
    ListBox_List->Clear();
    for (int i = 0; i < files.Count(); ++i) {
      // The row text no longer holds the owner, so the tag carries the owner number, from which
      // ListBox_ListClick finds the full key through GetOwnerKey.
      ListBox_List->Add(SetNameOfFile(files[i], ARegion))->SetTag(OwnerNumber(owners[i]));
    }
  });
}

void TForm_DataMaster::MasterSetHideApply() {
  Button_Apply->SetVisible(false);
  for (TButton* button : {Button_Save, Button_New, Button_Delete}) {
    button->SetWidth(Layout_Options->Width() / 3);
  }
}

void TForm_DataMaster::MasterSetInitialData(const std::string& name, const std::string& ownerKey) {
  AOwnerKey = ownerKey;
  ShowName(name, ownerKey);
  // The key must be set before the load, as CustomLoad has no other way to learn which set is
  // meant.
  CustomSetKey(ARegion, name, ownerKey);
  CustomLoad();
}

// ---- Owners -----------------------------------------------------------------------------------

std::string TForm_DataMaster::UserOwnerKey() const {
  const TInterfaceCloud& team = DataFactory->InterfaceCloudMain;
  const auto index = static_cast<size_t>(team.OwnerIndex);
  // The sign is tested apart because a negative index turns into a huge size_t. With three keys, 0
  // to 2 give a key and any other index gives an empty one.
  return team.OwnerIndex >= 0 && index < team.OwnerKey.size() ? team.OwnerKey[index] : "";
}

std::string TForm_DataMaster::OwnerName(const std::string& ownerKey) const {
  const TInterfaceCloud& team = DataFactory->InterfaceCloudMain;
  return ToolFactory->StringTools->ParseKeyValue(ownerKey, team.OwnerKey, team.OwnerValue);
}

std::string TForm_DataMaster::GetOwnerKey(int64_t tag) const {
  const std::string prefix = std::to_string(tag);
  for (int i = 0; i < AListOwnerKey.Count(); ++i) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // tag 123456789 takes the first key that begins with those digits.
    if (AListOwnerKey[i].rfind(prefix, 0) == 0) return AListOwnerKey[i];
  }
  return {};
}

void TForm_DataMaster::SetDefaultOwner() {
  AOwnerKey = UserOwnerKey();
  SetLabel(*ToolFactory->FormTools, Label_Owner, OwnerName(AOwnerKey));
}

// The program's own change of the name edit is no typing: it leaves the owner alone.
void TForm_DataMaster::ShowName(const std::string& name, const std::string& ownerKey) {
  TFormTools& tools = *ToolFactory->FormTools;
  tools.Run(TExecutionMode::P, [&] {
    // A caller may already hold the lock. Unlocking regardless would end it early and let the
    // caller's further changes pass for the user's.
    const bool locked = GetLockUI();
    tools.LockUI();
    Edit_Name->SetText(name);
    // The owner is blank only when name and key are both empty. FormReset passes an empty name
    // with the user's key, so a new set shows its future owner.
    Label_Owner->SetText(ownerKey.empty() && name.empty() ? "" : OwnerName(ownerKey));
    if (!locked) tools.UnlockUI();
  });
}

void TForm_DataMaster::FormReset() {
  IsEdited = false;
  CustomReset();
  AName.clear();
  // A new set starts as the user's own, whoever owned the set shown before.
  AOwnerKey = UserOwnerKey();
  ShowName("", AOwnerKey);
  Edit_Name->SetFocus();
  ListBox_List->SetItemIndex(-1);
}

void TForm_DataMaster::RefuseLoad(const std::string& reason) {
  ToolFactory->FormTools->SetMessage(Edit_Message, reason, TMessageKind::Refusal);
  FormReset();
}

// A name of blanks alone names nothing: it was stored as a file of blanks and listed as an empty
// row.
bool TForm_DataMaster::NameAccepted(const std::string& name) {
  // Trim serves the test alone: an accepted name keeps its outer blanks. Both rejections go
  // through RefuseSave, which is how SaveOrApply learns of them.
  if (Trim(name).empty()) {
    RefuseSave(kEmptyName, TMessageKind::Notice);
    return false;
  }
  if (!IsValidPathName(name)) {
    RefuseSave(GetDataSetSavedText(TDataSetSaved::InvalidName, ""), TMessageKind::Notice);
    return false;
  }
  return true;
}

bool TForm_DataMaster::Written(TDataSetSaved saved, std::string_view fileKind) {
  const std::string reason = GetDataSetSavedText(saved, fileKind);
  if (reason.empty()) return true;
  RefuseSave(reason);
  return false;
}

void TForm_DataMaster::RefuseSave(const std::string& reason, TMessageKind kind) {
  // The flag is only raised here and is cleared at the start of the next SaveOrApply, so a single
  // refusal anywhere in a step makes the whole attempt count as refused.
  saveRefused_ = true;
  ToolFactory->FormTools->SetMessage(Edit_Message, reason, kind);
}

bool TForm_DataMaster::TeamExchangeRunning() const {
  return ExchangeRunning(PackageCloud, DataFactory->InterfaceCloudUser);
}

// ---- Handlers ---------------------------------------------------------------------------------

void TForm_DataMaster::FormShow(TObject*) {
  IsEdited = false;
  ShellSteps().GestureOff(*PackageFactory, *DataFactory);
  // When the dialog is shown again during an exchange, the sync line keeps its text.
  if (!TeamExchangeRunning()) Edit_Sync->SetText("");
}

void TForm_DataMaster::ListBox_ListClick(TObject*) {
  const TListBoxItem* item = ListBox_List->Selected();
  // With no row selected only the shown name and owner are blanked; AName, AOwnerKey and the
  // working copy stay.
  if (item == nullptr) {
    ShowName("", "");
    return;
  }
  AName = item->Text();
  AOwnerKey = GetOwnerKey(item->Tag());
  ShowName(AName, AOwnerKey);
  CustomSetKey(ARegion, AName, AOwnerKey);
  CustomLoad();
}

void TForm_DataMaster::Edit_NameChangeTracking(TObject*) {
  TFormTools& tools = *ToolFactory->FormTools;
  if (GetLockUI()) return;
  const std::string upper = UpperCase(Edit_Name->Text());
  // Text can also arrive without key presses, by pasting, so capitals are enforced here too:
  // "Race1" becomes "RACE1". Writing only on a difference ends the chain if the change raises this
  // event again.
  if (upper != Edit_Name->Text()) SetEdit(tools, Edit_Name, upper);
  // A typed name makes the set the user's own, so saving a colleague's set under a new name stores
  // it with the user's key.
  SetDefaultOwner();
}

// Shared by Save and Apply; step points to a virtual method, so the subclass's override runs. The
// list is read again after the step so that a newly written file appears in it, and the display is
// refreshed last.
bool TForm_DataMaster::SaveOrApply(void (TForm_DataMaster::*step)()) {
  saveRefused_ = false;
  AName = Edit_Name->Text();
  if (NameAccepted(AName)) {
    CustomSetKey(ARegion, AName, AOwnerKey);
    (this->*step)();
    MasterSetList(APath, AExt);
    ShellSteps().SyncAllOnDisplay(*PackageFactory, *DataFactory);
  }
  // A refused attempt keeps the edit: Close and New ask again rather than drop what was not
  // stored.
  if (!saveRefused_) IsEdited = false;
  return !saveRefused_;
}

bool TForm_DataMaster::Button_SaveClick(TObject*) {
  // A set without edits counts as saved and no file is written.
  return !IsEdited || SaveOrApply(&TForm_DataMaster::CustomSave);
}

// Unlike Save, this runs without edits too, so a set just picked from the list can be applied. The
// result is dropped because the message line already shows a refusal.
void TForm_DataMaster::Button_ApplyClick(TObject*) { SaveOrApply(&TForm_DataMaster::CustomApply); }

// A refused Save keeps the edits it was asked to keep: the reset waits for the next New.
void TForm_DataMaster::Button_NewClick(TObject* sender) {
  // Answering No skips the save, and the reset then drops the edits.
  if (IsEdited && AskYes("Save before new?") && !Button_SaveClick(sender)) return;
  FormReset();
}

void TForm_DataMaster::Button_DeleteClick(TObject*) {
  const std::string name = Edit_Name->Text();
  // An empty name ends quietly, while one of blanks or bad characters gets a message. The set is
  // found by the text in the edit and AOwnerKey, not by the selected row.
  if (name.empty() || !NameAccepted(name)) return;
  if (!AskYes("Delete " + AHeader + "?")) return;
  AName = name;
  CustomSetKey(ARegion, AName, AOwnerKey);
  CustomDelete();
  FormReset();
}

// A refused Save keeps the dialog open with its reason and the edits.
void TForm_DataMaster::Button_CloseClick(TObject* sender) {
  if (IsEdited && AskYes("Save before close?") && !Button_SaveClick(sender)) return;
  Close();
}

void TForm_DataMaster::Button_SyncClick(TObject*) {
  if (!TPackageMeasurement::GetRealtimeMeasurementsOff(DataFactory->InterfaceMeasured)) {
    ToolFactory->FormTools->SetMessageRealtimeOn(Edit_Sync);
    return;
  }
  PackageCloud->WriteLogCloud("Sync " + AHeader);
  // This record is shared through DataFactory, so the controls this dialog lacks are set to null;
  // otherwise those of an earlier request could remain in it.
  TInterfaceCloud& request = DataFactory->InterfaceCloudUser;
  request.ButtonSync = Button_Sync;
  request.ButtonAction = nullptr;
  request.ButtonClose = Button_Close;
  request.EditSync = Edit_Sync;
  request.ListBox = ListBox_List;
  request.ProgressBar = nullptr;
  request.FolderCloud = APath;
  request.FolderLocal = APath;
  request.FileExt = AExt;
  request.FileRegion = ARegion;
  request.FileOwner = UserOwnerKey();
  // The region is compared as text, not by pointer, and data that belongs to no chart gets the
  // other owner method.
  request.OwnerMethod = ARegion == std::string_view(kNoRegion) ? 2 : 1;
  PackageCloud->SyncOwnerFiles(request);
  PostProcessingCloud();
}

// The list is read again only once the exchange has ended.
void TForm_DataMaster::PostProcessingCloud() {
  // The work holds this, so the dialog must still exist when it runs. MasterSetList moves to the
  // UI thread by itself, whereas the display refresh has to be sent there.
  postProcessing_ = AfterCloudExchange(*PackageCloud, [this] {
    MasterSetList(APath, AExt);
    CustomPostProcessingCloud();
    ToolFactory->FormTools->Run(TExecutionMode::U, [this] {
      ShellSteps().SyncAllOnDisplay(*PackageFactory, *DataFactory);
    });
  });
}

// ---- Shared handlers of the subclasses' edits -------------------------------------------------

void TForm_DataMaster::FormKeyDownNumber(TObject*, uint16_t&, char16_t& keyChar, TShiftState) {
  // The key handlers mark the edit without looking at the lock, since they answer key presses;
  // FormChange has to look, because the program's own changes can raise it as well.
  IsEdited = true;
  SetFormatPureNumber(*ToolFactory->FormTools, keyChar);
}

void TForm_DataMaster::FormKeyDownFileName(TObject*, uint16_t&, char16_t& keyChar, TShiftState) {
  IsEdited = true;
  SetFormatPureFileNameUpper(*ToolFactory->FormTools, keyChar);
}

void TForm_DataMaster::FormKeyDownLatitude(TObject*, uint16_t&, char16_t& keyChar, TShiftState) {
  IsEdited = true;
  SetFormatLatitude(*ToolFactory->FormTools, keyChar);
}

void TForm_DataMaster::FormKeyDownLongitude(TObject*, uint16_t&, char16_t& keyChar, TShiftState) {
  IsEdited = true;
  SetFormatLongitude(*ToolFactory->FormTools, keyChar);
}

void TForm_DataMaster::FormChange(TObject*) {
  if (!GetLockUI()) IsEdited = true;
}

// The control arrives as sender, so one handler can serve all edits of a subclass.
void TForm_DataMaster::FormEnterClick(TObject* sender) {
  if (!GetLockUI()) SetEditActive(*ToolFactory->FormTools, sender);
}

void TForm_DataMaster::FormExitClick(TObject* sender) {
  if (!GetLockUI()) SetEditInactive(*ToolFactory->FormTools, sender);
}
