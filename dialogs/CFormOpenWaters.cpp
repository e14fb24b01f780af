/*
 * Edits small sea areas given by two corners, a time zone, a tide table and a magnetic deviation,
 * stores them as files, exchanges them with the team account and applies one as the current map.
 * The record OpenWaters is the shared state: GetFormData takes corners and deviation from the
 * editors, SetFormData writes the record back, and the combo box handlers store their choice in it
 * directly. WhyNoArea tells whether the editors can be read at all, and saving asks it before it
 * takes their values. Files live in two local folders: kCloudFolder mirrors the account, kFolder
 * holds the areas that can be loaded, and Download copies from the first to the second. Applying
 * saves the area first, then switches the map name and starts the load job.
 */
#include "dialogs/CFormOpenWaters.h"

#include <cmath>
#include <optional>
#include <utility>

#include "cloud/CTPackageCloud.h"
#include "core/CTConstants.h"
#include "data/CTDataFactory.h"
#include "data/CTDataSetName.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsComboBox.h"
#include "data/CTFormToolsEdit.h"
#include "data/CTFormToolsProgress.h"
#include "data/CTToolFactory.h"
#include "dialogs/CTCloudRequests.h"
#include "dialogs/CTDialogRows.h"
#include "dialogs/CTThreadLoadMapDesktop.h"
#include "dialogs/CTTimeZoneTexts.h"
#include "measurements/CTPackageMeasurement.h"
#include "platform/fmx/ListBox.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTJobSteps.h"
#include "shell/CTShellSteps.h"
#include "sources/CTPackageMaps.h"

namespace {

constexpr const char* kCaption = "Open waters";
constexpr const char* kNoTideTable = "none";
constexpr const char* kErrorLoading = "Error loading";
constexpr const char* kErrorSaving = "Error saving";
constexpr const char* kErrorDeleting = "Error deleting";
constexpr const char* kErrorUploading = "Error uploading";
constexpr const char* kTooSmall = "Error: Area too small";
constexpr const char* kTooBig = "Error: Area too big";
constexpr const char* kAcrossDateLine = "the area crosses the date line";
/// Half the world's longitudes: corners further apart from west to east than this lie on the
/// two sides of the date line.
constexpr float kHalfWorldArcMin = 180 * 60;
// The largest magnetic deviation taken, degrees east or west.
constexpr float kMostDeviationDegrees = 180;
// Size limits of an area, minutes of arc each way.
constexpr float kMinSpanArcMin = 1;
// Both limits belong to the allowed range: a side of exactly 1 or exactly 10 minutes is accepted.
constexpr float kMaxSpanArcMin = 10;
constexpr float kSignWidth = 30;
constexpr float kNumberWidth = 55;
constexpr float kCoordinateCaptionWidth = 90;

}  // namespace

// NewCorner runs inside the initialiser list, before the later controls exist. It may therefore
// use its parent layout and create controls, but must not touch members declared after the two
// corners; its handlers use the form only once a key is pressed or the focus moves.
TForm_OpenWaters::TForm_OpenWaters(TFmxObject* owner)
    : TForm_Master(owner),
      Layout_Area(NewDialogControl<TLayout>(*this, *this, "Layout_Area", TAlignLayout::Left)),
      EditsTR(NewCorner(*Layout_Area, "TR", "Open waters top right")),
      EditsBL(NewCorner(*Layout_Area, "BL", "Open waters bottom left")),
      Button_Apply(
          NewRowControl<TButton>(*this, *Layout_Area, "Button_Apply", "Apply open waters")),
      Button_Clear(
          NewRowControl<TButton>(*this, *Layout_Area, "Button_Clear", "Clear open waters")),
      ComboBox_TimeZone(
          NewCaptionedControl<TComboBox>(*this, *Layout_Area, "ComboBox_TimeZone", "Timezone")),
      Edit_StandardTime(
          NewCaptionedControl<TEdit>(*this, *Layout_Area, "Edit_StandardTime", "Standard time")),
      Edit_CurrentTime(
          NewCaptionedControl<TEdit>(*this, *Layout_Area, "Edit_CurrentTime", "Current time")),
      ComboBox_TideTable(
          NewCaptionedControl<TComboBox>(*this, *Layout_Area, "ComboBox_TideTable", "Tide table")),
      Edit_Deviation(
          NewCaptionedControl<TEdit>(*this, *Layout_Area, "Edit_Deviation", "Deviation +/- deg")),
      Layout_Files(NewDialogControl<TLayout>(*this, *this, "Layout_Files", TAlignLayout::Client)),
      Edit_Sync(NewRowControl<TEdit>(*this, *Layout_Files, "Edit_Sync")),
      Button_Sync(NewRowControl<TButton>(*this, *Layout_Files, "Button_Sync", "Synchronize")),
      ListBox_ListCloud(NewRowControl<TListBox>(*this, *Layout_Files, "ListBox_ListCloud")),
      Button_LoadCloud(
          NewRowControl<TButton>(*this, *Layout_Files, "Button_LoadCloud", "Download")),
      Button_DeleteCloud(
          NewRowControl<TButton>(*this, *Layout_Files, "Button_DeleteCloud", "Delete")),
      ListBox_ListLocal(NewRowControl<TListBox>(*this, *Layout_Files, "ListBox_ListLocal")),
      Edit_Name(NewRowControl<TEdit>(*this, *Layout_Files, "Edit_Name")),
      Button_Delete(NewRowControl<TButton>(*this, *Layout_Files, "Button_Delete", "Delete")),
      Button_LoadLocal(NewRowControl<TButton>(*this, *Layout_Files, "Button_LoadLocal", "Load")),
      Button_SaveLocal(NewRowControl<TButton>(*this, *Layout_Files, "Button_SaveLocal", "Save")),
      Button_UploadCloud(
          NewRowControl<TButton>(*this, *Layout_Files, "Button_UploadCloud", "Upload")),
      Edit_Message(NewDialogControl<TEdit>(*this, *this, "Edit_Message", TAlignLayout::Bottom)),
      Button_Close(
          NewDialogControl<TButton>(*this, *this, "Button_Close", TAlignLayout::Bottom, "Close")) {
  SetCaption(kCaption);
  SetClientWidth(760);
  SetClientHeight(560);
  Layout_Area->SetWidth(420);
  Layout_Area->SetMargins({0, 0, 8, 0});
  ListBox_ListCloud->SetHeight(120);
  ListBox_ListLocal->SetHeight(120);
  Edit_Message->SetHeight(kDialogRowHeight);
  Button_Close->SetHeight(kDialogRowHeight);
  // The two times follow from the chosen zone, and the other two fields show messages, so none of
  // the four takes input.
  for (TEdit* edit : {Edit_StandardTime, Edit_CurrentTime, Edit_Sync, Edit_Message}) {
    edit->SetReadOnly(true);
  }
  WireHandlers();
  // Resets the record only. The editors receive it in FormShow, after the combo boxes have got
  // their items.
  ClearOpenWaters();
}

void TForm_OpenWaters::WireHandlers() {
  // The character comes by reference, so the filter can change the typed key before the editor
  // takes it. Text set by the program does not pass this way, which is why NameOfEdit converts and
  // checks the name again.
  Edit_Name->OnKeyDown = [this](TObject*, uint16_t&, char16_t& c, TShiftState) {
    SetFormatPureFileNameUpper(*ToolFactory->FormTools, c);
  };
  OnShow = [this](TObject* s) { FormShow(s); };
  ComboBox_TimeZone->OnChange = [this](TObject* s) { ComboBox_TimeZoneChange(s); };
  ComboBox_TideTable->OnChange = [this](TObject* s) { ComboBox_TideTableChange(s); };
  ListBox_ListLocal->OnClick = [this](TObject* s) { ListBox_ListLocalClick(s); };
  // The click handler comes first because LoadArea takes the name from Edit_Name, not from the
  // selected row.
  ListBox_ListLocal->OnDblClick = [this](TObject* s) {
    ListBox_ListLocalClick(s);
    Button_LoadLocalClick(s);
  };
  Button_LoadLocal->OnClick = [this](TObject* s) { Button_LoadLocalClick(s); };
  Button_SaveLocal->OnClick = [this](TObject* s) { Button_SaveLocalClick(s); };
  Button_Delete->OnClick = [this](TObject* s) { Button_DeleteClick(s); };
  Button_Clear->OnClick = [this](TObject* s) { Button_ClearClick(s); };
  Button_Apply->OnClick = [this](TObject* s) { Button_ApplyClick(s); };
  Button_Sync->OnClick = [this](TObject* s) { Button_SyncClick(s); };
  Button_LoadCloud->OnClick = [this](TObject* s) { Button_LoadCloudClick(s); };
  Button_UploadCloud->OnClick = [this](TObject* s) { Button_UploadCloudClick(s); };
  Button_DeleteCloud->OnClick = [this](TObject* s) { Button_DeleteCloudClick(s); };
  Button_Close->OnClick = [this](TObject* s) { Button_CloseClick(s); };
}

// One row per coordinate: its caption, then degrees, minutes, thousandths and hemisphere.
TPositionEdits TForm_OpenWaters::NewCorner(TLayout& parent, const std::string& suffix,
                                           const std::string& caption) {
  NewRowControl<TLabel>(*this, parent, "Label_Corner" + suffix, caption);
  TPositionEdits edits{};
  // The pointers to members let one loop create the editors of both rows and store each in its own
  // field of the result. Control names are put together from the parts: "Edit_" + "Lat" + "Deg" +
  // "TR" gives Edit_LatDegTR. A new part needs an entry in Parts, in parts and in the loop's
  // limit.
  const struct {
    const char* Coordinate;
    const char* Caption;
    TEdit* TPositionEdits::*Parts[4];
    bool Latitude;
  } rows[] = {{"Lat",
               "Latitude",
               {&TPositionEdits::LatDeg, &TPositionEdits::LatMin, &TPositionEdits::LatDMin,
                &TPositionEdits::LatSign},
               true},
              {"Lon",
               "Longitude",
               {&TPositionEdits::LonDeg, &TPositionEdits::LonMin, &TPositionEdits::LonDMin,
                &TPositionEdits::LonSign},
               false}};
  const char* parts[] = {"Deg", "Min", "DMin", "Sign"};
  for (const auto& r : rows) {
    auto* row =
        NewRowControl<TLayout>(*this, parent, std::string("Layout_") + r.Coordinate + suffix);
    NewDialogControl<TLabel>(*this, *row, std::string("Label_") + r.Coordinate + suffix,
                             TAlignLayout::Left, r.Caption)
        ->SetWidth(kCoordinateCaptionWidth);
    for (size_t i = 0; i < 4; ++i) {
      // The fourth part is the hemisphere letter: it gets a narrower field and a letter filter
      // instead of the number filter.
      const bool sign = i == 3;
      auto* edit = NewDialogControl<TEdit>(
          *this, *row, std::string("Edit_") + r.Coordinate + parts[i] + suffix, TAlignLayout::Left);
      edit->SetWidth(sign ? kSignWidth : kNumberWidth);
      // Copied into a local so that the handler captures the value. The table r refers to is gone
      // when the first key is pressed.
      const bool latitude = r.Latitude;
      edit->OnKeyDown = [this, sign, latitude](TObject*, uint16_t&, char16_t& c, TShiftState) {
        TFormTools& tools = *ToolFactory->FormTools;
        if (!sign) return SetFormatPureNumber(tools, c);
        if (latitude) return SetFormatLatitude(tools, c);
        SetFormatLongitude(tools, c);
      };
      edit->OnEnter = [this](TObject* s) { SetEditActive(*ToolFactory->FormTools, s); };
      edit->OnExit = [this](TObject* s) { SetEditInactive(*ToolFactory->FormTools, s); };
      edits.*(r.Parts[i]) = edit;
    }
  }
  // The hemispheres start with a letter, so a user in the north-east has only numbers to type.
  edits.LatSign->SetText("N");
  edits.LonSign->SetText("E");
  return edits;
}

// ---- The record and the controls ------------------------------------------------------------

void TForm_OpenWaters::ClearOpenWaters() {
  // The whole record is replaced, so nothing of an earlier area remains. The tide table gets the
  // text of the entry that FormShow adds to the combo box, so that SetFormData can select it.
  OpenWaters = TOpenWaters{};
  OpenWaters.TideTable = kNoTideTable;
}

// P1 is the bottom left corner and P2 the top right one, as GetFormData orders them. Everything
// shown is overwritten, so typed values that have not been taken into the record are lost here.
void TForm_OpenWaters::SetFormData() {
  TFormTools& tools = *ToolFactory->FormTools;
  SetHMSEdit(tools, EditsBL, OpenWaters.P1);
  SetHMSEdit(tools, EditsTR, OpenWaters.P2);
  SetComboBoxItemIndex(tools, ComboBox_TimeZone, OpenWaters.TimeZone);
  SetComboBoxItemIndex(tools, ComboBox_TideTable, OpenWaters.TideTable);
  SetZoneTexts();
  SetEdit(tools, Edit_Deviation, OpenWaters.Deviation, 1);
}

// Kept apart from SetFormData so that a new zone can be shown without touching the corners. The
// current time is worked out for InterfaceTime.DateTimeGMT.
void TForm_OpenWaters::SetZoneTexts() {
  TFormTools& tools = *ToolFactory->FormTools;
  const TTimeZoneTexts zone = TimeZoneTextsAt(*ToolFactory->DateTools, OpenWaters.TimeZone,
                                              DataFactory->InterfaceTime.DateTimeGMT);
  SetEdit(tools, Edit_StandardTime, zone.StandardTime);
  SetEdit(tools, Edit_CurrentTime, zone.CurrentTime);
}

// Read as the editors would be otherwise, an empty or mistyped field became 0 or its limit (an
// area at the equator, a deviation of 0) and was stored without a word.
std::string TForm_OpenWaters::WhyNoArea() {
  // Returns the first problem found, or an empty text when the editors can be read. The fields
  // come before the date line test, which needs readable longitudes. From 179 E to 179 W, that
  // test works out 10740 - (-10740) = 21480 minutes, more than 10800, and refuses. Corners merely
  // typed in the wrong order differ by far less and pass, since GetFormData swaps them.
  TFormTools& tools = *ToolFactory->FormTools;
  const struct {
    const char* Name;
    const TPositionEdits& Edits;
  } corners[] = {{"bottom left ", EditsBL}, {"top right ", EditsTR}};
  for (const auto& corner : corners) {
    const std::string problem = HMSEditProblem(tools, corner.Edits);
    if (!problem.empty()) return corner.Name + problem;
  }
  // An area across the date line cannot be held: ordered, its corners were swapped into an
  // area round the rest of the world and refused as too big.
  if (GetHMSEdit(tools, EditsBL).Lon - GetHMSEdit(tools, EditsTR).Lon > kHalfWorldArcMin)
    return kAcrossDateLine;
  // No value means that the text is not a number, which is told apart from a typed 0. The limit
  // itself is allowed: -180 passes, 180.5 is refused.
  const std::optional<float> deviation = GetEditNumber(tools, Edit_Deviation);
  if (deviation && std::fabs(*deviation) <= kMostDeviationDegrees) return {};
  return "deviation \"" + GetEdit(tools, Edit_Deviation) + "\" is not a number of degrees from -" +
         FloatToStr(kMostDeviationDegrees) + " to " + FloatToStr(kMostDeviationDegrees);
}

void TForm_OpenWaters::GetFormData() {
  TFormTools& tools = *ToolFactory->FormTools;
  TMinutes bottomLeft = GetHMSEdit(tools, EditsBL);
  TMinutes topRight = GetHMSEdit(tools, EditsTR);
  // Longitude and latitude are ordered separately, so any two opposite corners will do: a top left
  // and a bottom right one also end as P1 south-west and P2 north-east. Longitudes 610 and 605
  // become P1.Lon 605 and P2.Lon 610, which keeps the spans in SaveArea from being negative.
  if (bottomLeft.Lon > topRight.Lon) std::swap(bottomLeft.Lon, topRight.Lon);
  if (bottomLeft.Lat > topRight.Lat) std::swap(bottomLeft.Lat, topRight.Lat);
  OpenWaters.P1 = bottomLeft;
  OpenWaters.P2 = topRight;
  GetEdit(tools, Edit_Deviation, OpenWaters.Deviation);
}

// Area names are stored in upper case, whatever case was typed. An entry chosen from the list
// names its file as stored, also one an earlier version saved under a lower-case name.
std::string TForm_OpenWaters::NameOfEdit() {
  // A typed "bay1" becomes "BAY1", while a selected entry whose text is still unchanged in the
  // edit keeps its case. The extension is cut off in both cases, as callers add kExt themselves.
  // An empty result stands for no usable name, and load, save and delete each refuse it.
  const std::string shown = Trim(Edit_Name->Text());
  const TListBoxItem* chosen = ListBox_ListLocal->Selected();
  const bool listed = chosen != nullptr && chosen->Text() == shown;
  const std::string name = ChangeFileExt(listed ? shown : UpperCase(shown), "");
  return IsValidPathName(name) ? name : std::string();
}

// Unlike NameOfEdit, this returns the row's text unchanged, and the callers use it directly as a
// file name. Empty means that nothing is selected or that the text is not a valid name.
std::string TForm_OpenWaters::ChosenFile(const TListBox* list) {
  const TListBoxItem* item = list->Selected();
  if (item == nullptr || !IsValidPathName(item->Text())) return {};
  return item->Text();
}

void TForm_OpenWaters::RefillLocalList() {
  // Called after an area file has been added, replaced or deleted, so the regions held for the map
  // are read again together with the list.
  ToolFactory->FileTools->GetListFile(kFolder, ListBox_ListLocal, kExt);
  ShellSteps().LoadRegions(*PackageFactory, DataFactory->InterfaceMap);
}

void TForm_OpenWaters::RefillCloudList() {
  ToolFactory->FileTools->GetListFile(kCloudFolder, ListBox_ListCloud, kExt);
}

// A refused load leaves the editors as the user typed them: an area typed but not saved yet is
// no reason to lose it.
bool TForm_OpenWaters::LoadArea() {
  // The reader reports success through Loaded in the record, so the flag is cleared first;
  // otherwise the success of an earlier load would count for this one. With an empty name the
  // reader is not called and the flag stays false.
  OpenWaters.FileName = NameOfEdit();
  OpenWaters.Loaded = false;
  if (!OpenWaters.FileName.empty())
    PackageFactory->PackageMaps->MapReader->LoadOpenWaters(OpenWaters);
  if (!OpenWaters.Loaded) {
    // WhyNotLoaded must run while OpenWaters.FileName still holds the name just tried, because it
    // builds its answer from that name.
    ToolFactory->FormTools->SetMessage(Edit_Message, std::string(kErrorLoading) + WhyNotLoaded(),
                                       TMessageKind::Refusal);
    return false;
  }
  SetFormData();
  return true;
}

std::string TForm_OpenWaters::WhyNotLoaded() const {
  // The cases go from the name to the file: nothing typed, no usable name, no such file, and last
  // a file that exists but was not loaded. Each text brings its own separator, as it is appended
  // to kErrorLoading: an empty field gives "Error loading: no area name given".
  const std::string typed = Trim(Edit_Name->Text());
  if (typed.empty()) return ": no area name given";
  if (OpenWaters.FileName.empty()) return " \"" + typed + "\": no file name";
  const std::string file = OpenWaters.FileName + "." + kExt;
  if (!FileExists(ToolFactory->FileTools->GetFileName(kFolder, file))) {
    return " " + file + ": no area of this name saved";
  }
  // Asked only when the file is known to exist, so that a missing area is not reported as damaged.
  // An empty answer leaves the message without a detail.
  const std::string damage =
      PackageFactory->PackageMaps->MapReader->OpenWatersDamage(OpenWaters.FileName);
  return " " + file + ": the file is damaged" + (damage.empty() ? "" : ": " + damage);
}

// The editors show the corners as they are stored, ordered, also when the size is refused.
bool TForm_OpenWaters::SaveArea() {
  TFormTools& tools = *ToolFactory->FormTools;
  // Name and fields are checked before GetFormData, so a refusal at either point leaves the
  // record's corners and deviation as they were, though FileName has already been replaced.
  OpenWaters.FileName = NameOfEdit();
  if (OpenWaters.FileName.empty()) {
    tools.SetMessage(Edit_Message, kErrorSaving, TMessageKind::Refusal);
    return false;
  }
  const std::string unreadable = WhyNoArea();
  if (!unreadable.empty()) {
    tools.SetMessage(Edit_Message, std::string(kErrorSaving) + ": " + unreadable,
                     TMessageKind::Refusal);
    return false;
  }
  GetFormData();
  // The spans are taken from the ordered record, so neither is negative. Latitudes of 54 degrees
  // 20 minutes and 54 degrees 31 minutes are 3260 and 3271, a span of 11, which is too big. One
  // side out of range is enough to refuse the area.
  const float lonSpan = OpenWaters.P2.Lon - OpenWaters.P1.Lon;
  const float latSpan = OpenWaters.P2.Lat - OpenWaters.P1.Lat;
  const bool tooSmall = lonSpan < kMinSpanArcMin || latSpan < kMinSpanArcMin;
  const bool tooBig = lonSpan > kMaxSpanArcMin || latSpan > kMaxSpanArcMin;
  SetFormData();
  // The size is tested in front of && below, so the writer is not called for a refused area. The
  // same flag keeps the message of a failed write apart from the two size messages.
  const bool sized = !tooSmall && !tooBig;
  // A write that fails (a full disk, a read-only folder) leaves the stored area as it was.
  const bool written =
      sized && WriteDataSet([&] {
                 PackageFactory->PackageMaps->MapReader->SaveOpenWaters(OpenWaters);
               }) == TDataSetSaved::Written;
  if (sized && !written) tools.SetMessage(Edit_Message, kErrorSaving, TMessageKind::Refusal);
  // Both can be true, as for an area 0.5 minutes wide and 12 high; the message for too big is then
  // set last.
  if (tooSmall) tools.SetMessage(Edit_Message, kTooSmall, TMessageKind::Refusal);
  if (tooBig) tools.SetMessage(Edit_Message, kTooBig, TMessageKind::Refusal);
  RefillLocalList();
  return written;
}

// ---- Handlers -------------------------------------------------------------------------------

void TForm_OpenWaters::FormShow(TObject*) {
  TFormTools& tools = *ToolFactory->FormTools;
  ShellSteps().GestureOff(*PackageFactory, *DataFactory);
  // The items must be in place before SetFormData at the end selects the record's zone and tide
  // table among them. The index -1 leaves the zone unselected until then.
  SetComboBoxItems(tools, ComboBox_TimeZone, ToListString(TimeZoneNames), -1);
  ToolFactory->FileTools->GetListFile("Tides", ComboBox_TideTable, "tid");
  // Added after the files have been listed, so that an area without a tide table has an entry to
  // select even if the folder holds no table.
  InsComboBoxItem(tools, ComboBox_TideTable, kNoTideTable);
  SetComboBoxItemIndex(tools, ComboBox_TideTable, 0);
  // This dialog works with InterfaceCloudUser, so the text of an exchange still running on that
  // request is kept.
  if (!PackageCloud->GetCloudBusy(DataFactory->InterfaceCloudUser, false))
    ClrEdit(tools, Edit_Sync);
  RefillCloudList();
  // Reads the list directly instead of through RefillLocalList: showing the dialog changes no area
  // file, so the regions need not be loaded again.
  ToolFactory->FileTools->GetListFile(kFolder, ListBox_ListLocal, kExt);
  ClearOpenWaters();
  SetFormData();
}

void TForm_OpenWaters::TakeParameterChange() {
  // Half-typed corners must survive a change in a combo box. While a field cannot be read, only
  // the zone texts are renewed, and the new choice is already in the record. Once everything is
  // readable, the editors are taken over and shown again in order.
  if (!WhyNoArea().empty()) return SetZoneTexts();
  GetFormData();
  SetFormData();
}

void TForm_OpenWaters::ComboBox_TimeZoneChange(TObject*) {
  TFormTools& tools = *ToolFactory->FormTools;
  // Changes that arrive while the user interface is locked are not taken as a choice of the user,
  // so the record keeps its zone.
  if (GetLockUI()) return;
  OpenWaters.TimeZone = GetComboBoxItemIndex(tools, ComboBox_TimeZone);
  TakeParameterChange();
}

void TForm_OpenWaters::ComboBox_TideTableChange(TObject*) {
  TFormTools& tools = *ToolFactory->FormTools;
  if (GetLockUI()) return;
  // Stored as text, not as an index, so the choice does not depend on the order in which the tide
  // files are listed.
  OpenWaters.TideTable = GetComboBoxItem(tools, ComboBox_TideTable);
  TakeParameterChange();
}

void TForm_OpenWaters::ListBox_ListLocalClick(TObject*) {
  TFormTools& tools = *ToolFactory->FormTools;
  // Emptied first, so that a click which leaves no row selected does not keep the name of an
  // earlier one.
  ClrEdit(tools, Edit_Name);
  const TListBoxItem* item = ListBox_ListLocal->Selected();
  if (item != nullptr) SetEdit(tools, Edit_Name, item->Text());
}

void TForm_OpenWaters::Button_LoadLocalClick(TObject*) { LoadArea(); }

void TForm_OpenWaters::Button_SaveLocalClick(TObject*) { SaveArea(); }

void TForm_OpenWaters::Button_DeleteClick(TObject*) {
  TFormTools& tools = *ToolFactory->FormTools;
  // The name has to be read before the edit is cleared below, since NameOfEdit takes it from
  // there.
  const std::string name = NameOfEdit();
  if (name.empty()) {
    tools.SetMessage(Edit_Message, kErrorDeleting, TMessageKind::Refusal);
    return;
  }
  ClrEdit(tools, Edit_Name);
  ToolFactory->FileTools->DeleteFile(kFolder, name + "." + kExt);
  // The editors are emptied too, so the deleted area does not stay on show as if it were still
  // stored.
  ClearOpenWaters();
  SetFormData();
  RefillLocalList();
}

void TForm_OpenWaters::Button_ClearClick(TObject*) {
  ClearOpenWaters();
  // The selection goes together with the name, so no row looks chosen while the record is empty.
  // The stored files are not touched.
  ListBox_ListLocal->SetItemIndex(-1);
  ClrEdit(*ToolFactory->FormTools, Edit_Name);
  SetFormData();
}

// A refused save stops the apply: the stored file would not hold what the editors show.
void TForm_OpenWaters::Button_ApplyClick(TObject*) {
  if (GetLockUI()) return;
  // A record that was not loaded from a file is loaded first, by the name in the edit, and the
  // stored values then replace those in the editors. If that fails, LoadArea has shown the reason
  // and the current map stays.
  if (!OpenWaters.Loaded && !LoadArea()) return;
  GetFormData();
  // SaveArea takes its file name from this edit. Writing the record's name back keeps a row
  // clicked after the load from sending this area into another area's file.
  SetEdit(*ToolFactory->FormTools, Edit_Name, OpenWaters.FileName);
  const std::string chart = OpenWaters.FileName + "." + kExt;
  if (!SaveArea()) return;
  // The order matters: the map settings are saved while MapFileName still names the former chart,
  // and only then is the name changed.
  JobSteps().ResetRouting(*RoutingFactory);
  JobSteps().SaveSettingsMap(*ToolFactory, *DataFactory);
  DataFactory->InterfaceMap.MapFileName = chart;
  // From here on MapFileName names the new area, so the saved settings, the regions and the load
  // job all work with the same chart.
  ShellSteps().SaveSettings(*ToolFactory, *DataFactory);
  ShellSteps().LoadRegions(*PackageFactory, DataFactory->InterfaceMap);
  TThread::Create<TThreadLoadMapDesktop>(nullptr, *ToolFactory, *PackageFactory, *DataFactory,
                                         *RoutingFactory);
}

// ---- Cloud, all on the team account -----------------------------------------------------------

TInterfaceCloud& TForm_OpenWaters::FileRequest(TButton* button, const std::string& localFolder,
                                               const std::string& file, TCloudFileMode fileMode) {
  // Fills the one shared request and returns a reference to it, so a later call overwrites what an
  // earlier one set. The remote folder is kFolder in each case; the caller chooses the local side.
  TInterfaceCloud& request = DataFactory->InterfaceCloudUser;
  SetCloudRequest(request, {button, nullptr, Button_Close, Edit_Sync, ListBox_ListCloud},
                  {kFolder, localFolder, kExt, fileMode, file});
  return request;
}

void TForm_OpenWaters::Button_SyncClick(TObject*) {
  // A sync is refused while realtime measurements are on, and the notice appears in Edit_Sync,
  // where the progress would otherwise be shown.
  if (!TPackageMeasurement::GetRealtimeMeasurementsOff(DataFactory->InterfaceMeasured)) {
    ToolFactory->FormTools->SetMessageRealtimeOn(Edit_Sync);
    return;
  }
  // Mirrored into kCloudFolder and not into kFolder, so a sync does not touch the areas the user
  // has saved locally.
  PackageCloud->SyncCloudFolderDn(
      FileRequest(Button_Sync, kCloudFolder, {}, TCloudFileMode::Mirror));
  AfterCloudExchange(*PackageCloud, [this] {
    ShellSteps().LoadRegions(*PackageFactory, DataFactory->InterfaceMap);
  });
}

void TForm_OpenWaters::Button_LoadCloudClick(TObject*) {
  // Works without the network: it copies from the mirrored folder, so it offers the state of the
  // last sync. Afterwards the area can be loaded from the local list.
  const std::string file = ChosenFile(ListBox_ListCloud);
  if (file.empty()) return;
  const TFileTools& files = *ToolFactory->FileTools;
  files.GetCopyFile(files.GetFileName(kCloudFolder, file), files.GetFileName(kFolder, file));
  RefillLocalList();
}

void TForm_OpenWaters::Button_UploadCloudClick(TObject*) {
  // The file is the row selected in the local list, not the name in Edit_Name, and it goes up as
  // last saved; changes still in the editors are not included.
  const std::string file = ChosenFile(ListBox_ListLocal);
  if (file.empty()) {
    ToolFactory->FormTools->SetMessage(Edit_Message, kErrorUploading, TMessageKind::Refusal);
    return;
  }
  PackageCloud->SyncCloudFile(
      FileRequest(Button_UploadCloud, kFolder, file, TCloudFileMode::Upload));
}

void TForm_OpenWaters::Button_DeleteCloudClick(TObject*) {
  // Names the file by the selected row of the cloud list and gives kCloudFolder as the local side,
  // so the request does not point at the user's own copy in kFolder.
  const std::string file = ChosenFile(ListBox_ListCloud);
  if (file.empty()) return;
  PackageCloud->SyncCloudFile(
      FileRequest(Button_DeleteCloud, kCloudFolder, file, TCloudFileMode::Delete));
}

void TForm_OpenWaters::Button_CloseClick(TObject*) { Close(); }
