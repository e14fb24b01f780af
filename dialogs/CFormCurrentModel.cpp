/*
 * Specialises the shared source-file dialog for tidal-model currents: a table of captions, rows
 * and routing fields configures the base, and the overrides start the jobs that preview, apply,
 * clear and download. The preview texts come from one static function, which serves both the form
 * and ShowApplied, so the two show the same rows. Time shift and speed change are kept per boat in
 * the routing settings, which the combos read at showing and write at a change.
 */
#include "dialogs/CFormCurrentModel.h"

#include <iterator>

#include "cloud/CTPackageCloud.h"
#include "core/CTConstants.h"
#include "core/CTStringTools.h"
#include "data/CTCube2D.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsComboBox.h"
#include "data/CTFormToolsGrid.h"
#include "data/CTToolFactory.h"
#include "dialogs/CTCloudExchange.h"
#include "dialogs/CTCloudRequests.h"
#include "dialogs/CTDialogRows.h"
#include "dialogs/CTPreviewGrid.h"
#include "dialogs/CTThreadApplyModelCurrent.h"
#include "dialogs/CTThreadClearModelCurrent.h"
#include "dialogs/CTThreadPreviewModelCurrent.h"
#include "platform/fmx/ListBox.h"
#include "platform/grid/Grid.h"

namespace {

// The first five labels belong to the values of PreviewValuesOf, in the same order; a row added to
// one needs its counterpart in the other.
constexpr const char* kRowLabels[] = {"Region",     "Region Lon",   "Region Lat",
                                      "Resolution", "Time pattern", "Model data"};
// Six labels give row 5, the one below the five data rows 0 to 4.
constexpr auto kAppliedRow = static_cast<int32_t>(std::size(kRowLabels)) - 1;

// The routing fields are named by member pointers, so the table needs no routing object and no
// boat. Table and labels live as long as the program, so the base dialog may go on referring to
// them.
const TSourceFiles kModelFiles = {.Fields = {.DataCube = &TInterfaceRouting::ModelCurrentDataCube,
                                             .Cube = &TInterfaceRouting::ModelCurrentCube,
                                             .FileName = &TInterfaceRouting::ModelCurrentFileName,
                                             .Grid = &TInterfaceRouting::ModelCurrentGrid},
                                  .Caption = "Model currents",
                                  .Folder = TForm_CurrentModel::kFolder,
                                  .Ext = TForm_CurrentModel::kExt,
                                  .CloudTitle = "Cloud storage models",
                                  .FilesTitle = "Available models",
                                  .PreviewCaption = "Preview model file",
                                  .FileRows = 4,
                                  .PreviewTitle = "Preview model data",
                                  .RowLabels = kRowLabels,
                                  .PreviewGrid = TForm_CurrentModel::PreviewGrid,
                                  .HandleTitle = "Handle model data",
                                  .HandleRows = 7,
                                  .GridCaption = "Currents grid [m]",
                                  .ApplyCaption = "Apply currents",
                                  .ClearCaption = "Clear currents"};

}  // namespace

// The base has already made the expanders, the grid and the buttons when the three own rows are
// created. The combos get their handlers last and their entries only in FormShow.
TForm_CurrentModel::TForm_CurrentModel(TFmxObject* owner)
    : TForm_SourceFiles(kModelFiles, owner),
      CheckBox_NumericCurrents(NewRowControl<TCheckBox>(
          *this, *Expander_Handle, "CheckBox_NumericCurrents", "Show numeric currents")),
      ComboBox_TimeShift(NewCaptionedControl<TComboBox>(
          *this, *Expander_Handle, "ComboBox_TimeShift", "Currents time shift")),
      ComboBox_SpeedChange(NewCaptionedControl<TComboBox>(
          *this, *Expander_Handle, "ComboBox_SpeedChange", "Currents speed change")) {
  // The model's own rows stand above the apply and clear buttons.
  Expander_Handle->AddObject(Button_Apply);
  // Adding a button again moves it to the end of the expander, so Clear has to follow Apply to
  // stay below it.
  Expander_Handle->AddObject(Button_Clear);
  SetCaption("Model Currents");
  SetClientWidth(420);
  // As high as its groups and the two rows below them: it fits a 900-pixel screen.
  SetClientHeight(static_cast<int>(Expander_Cloud->Height() + Expander_Files->Height() +
                                   Expander_Preview->Height() + Expander_Handle->Height() +
                                   2 * kDialogRowHeight));
  // The positions follow those of the base, starting at kOwnPosition. ShowApplied reaches the grid
  // through PreviewGrid, so that pair must name the preview grid.
  AddCustom({{Message, Edit_Message},
             {PreviewGrid, TMSFMXGrid_PreView},
             {NumericCurrents, CheckBox_NumericCurrents},
             {TimeShift, ComboBox_TimeShift},
             {SpeedChange, ComboBox_SpeedChange}});
  ComboBox_TimeShift->OnChange = [this](TObject* s) { ComboBox_TimeShiftChange(s); };
  ComboBox_SpeedChange->OnChange = [this](TObject* s) { ComboBox_SpeedChangeChange(s); };
}

// Works on the registry and not on a form, so a job can call it without knowing the dialog.
// Whether data is read and whether a current is applied are two states held by two cubes: the
// upper rows can be filled while the last one tells that nothing is applied.
void TForm_CurrentModel::ShowApplied(const TControlRegistry* list, TToolFactory& toolFactory,
                                     const TInterfaceRouting& routing, size_t boat) {
  TFormTools& tools = *toolFactory.FormTools;
  const TCube2D& data = *routing.ModelCurrentDataCube[boat];
  // The value column is emptied first; otherwise the rows of an earlier model would stay when no
  // data is loaded now.
  ClrGridDataThreadSafe(tools, list, PreviewGrid, kPreviewValueColumn, 0);
  if (data.GetIsLoaded())
    SetPreviewValues(tools, list, PreviewGrid, PreviewValuesOf(toolFactory, data));
  SetGridCellAsStringThreadSafe(
      tools, list, PreviewGrid, kPreviewValueColumn, kAppliedRow,
      AppliedFileText(*toolFactory.StringTools, routing.ModelCurrentCube[boat]->GetIsApplied(),
                      routing.ModelCurrentFileName[boat]));
}

// Hands over to the static version, which ShowApplied uses too, so that both give the same texts.
std::vector<std::string> TForm_CurrentModel::PreviewValues(const TCube2D& data) const {
  return PreviewValuesOf(*ToolFactory, data);
}

// The spacing of row 3: a minute of latitude is a sea mile. The atlas's fields have no times of
// their own (they follow high water): row 4 is the atlas's own pattern, as its preview shows it.
std::vector<std::string> TForm_CurrentModel::PreviewValuesOf(TToolFactory& toolFactory,
                                                             const TCube2D& data) {
  // The values must stand in the order of kRowLabels. For the resolution, a grid step of 0.5
  // minutes of latitude is half a sea mile of 1852 m, hence 926 m.
  const TStringTools& text = *toolFactory.StringTools;
  const TMapArea area = data.GetDataArea();
  return {data.GetRegionShort(), text.FormatLongitude(area.P1, area.P2),
          text.FormatLatitude(area.P1, area.P2),
          text.FormatMeter(data.GetGridDim().Y * MetersPerSeaMile),
          text.FormatMinute(static_cast<float>(data.GetTimePattern()))};
}

// Under the UI lock the dialog keeps what it shows. Otherwise the base shows the files first, told
// whether an exchange with the team's cloud is running, and then the combos take the entries of
// the shown boat.
void TForm_CurrentModel::FormShow(TObject*) {
  if (GetLockUI()) return;
  ShowFiles(ExchangeRunning(PackageCloud, DataFactory->InterfaceCloudUser));
  TFormTools& tools = *ToolFactory->FormTools;
  const TInterfaceRouting& r = DataFactory->InterfaceRouting;
  const auto b = static_cast<size_t>(DataFactory->IndexBoat);
  SetComboBoxItems(tools, ComboBox_TimeShift, ToListString(TimeShiftNames),
                   r.ModelCurrentTimeShift[b]);
  SetComboBoxItems(tools, ComboBox_SpeedChange, ToListString(SpeedScaleNames),
                   r.ModelCurrentSpeedChange[b]);
}

// The preview goes by the name in Edit_Load, not by the selection in the list.
void TForm_CurrentModel::StartPreview() {
  TThread::Create<TThreadPreviewModelCurrent>(Edit_Load->Text(), &CustomUI, *ToolFactory,
                                              *PackageFactory, *DataFactory, *RoutingFactory);
}

// The numeric tick is read at the start of the job and passed along; it is not taken from the
// settings.
void TForm_CurrentModel::StartApply() {
  TThread::Create<TThreadApplyModelCurrent>(
      Edit_Load->Text(), CheckBox_NumericCurrents->IsChecked(), &CustomUI, *ToolFactory,
      *PackageFactory, *DataFactory, *RoutingFactory);
}

void TForm_CurrentModel::StartClear() {
  TThread::Create<TThreadClearModelCurrent>(&CustomUI, *ToolFactory, *PackageFactory, *DataFactory,
                                            *RoutingFactory);
}

// Folder and extension are the ones given to the base in kModelFiles, so the download and the
// dialog's list concern the same files.
void TForm_CurrentModel::StartSync() {
  DownloadReferenceFolder(*PackageCloud, DataFactory->InterfaceCloudMain,
                          {Button_Sync, nullptr, Button_Close, Edit_Sync, ListBox_List}, kFolder,
                          kExt);
}

// An item index below 0 means no selection and is not stored. For boat 0 and the fourth entry,
// ModelCurrentTimeShift[0] becomes 3.
void TForm_CurrentModel::ComboBox_TimeShiftChange(TObject*) {
  if (GetLockUI() || ComboBox_TimeShift->ItemIndex() < 0) return;
  DataFactory->InterfaceRouting.ModelCurrentTimeShift[DataFactory->IndexBoat] =
      ComboBox_TimeShift->ItemIndex();
}

// Keeps the same two guards as the time shift, for the same reason: the stored number has to be a
// valid position in the combo's list.
void TForm_CurrentModel::ComboBox_SpeedChangeChange(TObject*) {
  if (GetLockUI() || ComboBox_SpeedChange->ItemIndex() < 0) return;
  DataFactory->InterfaceRouting.ModelCurrentSpeedChange[DataFactory->IndexBoat] =
      ComboBox_SpeedChange->ItemIndex();
}
