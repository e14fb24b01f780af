#include "dialogs/CFormCurrentModel.h"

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

constexpr int32_t kAppliedRow = 5;
constexpr int32_t kRowCount = 6;
constexpr const char* kRowLabels[] = {"Region",     "Region Lon",   "Region Lat",
                                      "Resolution", "Time pattern", "Model data"};

const TSourceFiles kModelFiles = {
    {&TInterfaceRouting::ModelCurrentDataCube, &TInterfaceRouting::ModelCurrentCube,
     &TInterfaceRouting::ModelCurrentFileName, &TInterfaceRouting::ModelCurrentGrid},
    "Model currents",
    TForm_CurrentModel::kFolder,
    TForm_CurrentModel::kExt,
    "Cloud storage models",
    "Available models",
    "Preview model file",
    4,
    kRowLabels,
    TForm_CurrentModel::PreviewGrid};

}  // namespace

TForm_CurrentModel::TForm_CurrentModel(TFmxObject* owner) : TForm_SourceFiles(kModelFiles, owner) {
  BuildPreviewAndHandle();
  SetCaption("Model Currents");
  SetClientWidth(420);
  // As high as its groups and the two rows below them: it fits a 900-pixel screen.
  SetClientHeight(static_cast<int>(Expander_Cloud->Height() + Expander_Files->Height() +
                                   Expander_Preview->Height() + Expander_Handle->Height() +
                                   2 * kDialogRowHeight));
  Edit_Message->SetReadOnly(true);
  SetPreviewColumns(*TMSFMXGrid_PreView, kRowCount, 120, 290);
  CustomUI = {Button_Preview,     Button_ClearPreview, Button_Apply,       Button_Clear,
              Button_Close,       ComboBox_Grid,       ProgressBar_Load,   Edit_Load,
              ProgressBar_Apply,  Edit_Message,        TMSFMXGrid_PreView, CheckBox_NumericCurrents,
              ComboBox_TimeShift, ComboBox_SpeedChange};
  WireHandlers();
  ComboBox_TimeShift->OnChange = [this](TObject* s) { ComboBox_TimeShiftChange(s); };
  ComboBox_SpeedChange->OnChange = [this](TObject* s) { ComboBox_SpeedChangeChange(s); };
}

void TForm_CurrentModel::BuildPreviewAndHandle() {
  Expander_Preview = NewTopExpander(*this, "Expander_Preview", "Preview model data",
                                    PreviewExpanderHeight(kRowCount));
  TMSFMXGrid_PreView = NewDialogControl<TTMSFMXGrid>(*this, *Expander_Preview, "TMSFMXGrid_PreView",
                                                     TAlignLayout::Client);
  Expander_Handle =
      NewTopExpander(*this, "Expander_Handle", "Handle model data", DialogExpanderHeight(7));
  ProgressBar_Apply = NewRowControl<TProgressBar>(*this, *Expander_Handle, "ProgressBar_Apply");
  ComboBox_Grid =
      NewCaptionedControl<TComboBox>(*this, *Expander_Handle, "ComboBox_Grid", "Currents grid [m]");
  CheckBox_NumericCurrents = NewRowControl<TCheckBox>(
      *this, *Expander_Handle, "CheckBox_NumericCurrents", "Show numeric currents");
  ComboBox_TimeShift = NewCaptionedControl<TComboBox>(*this, *Expander_Handle, "ComboBox_TimeShift",
                                                      "Currents time shift");
  ComboBox_SpeedChange = NewCaptionedControl<TComboBox>(
      *this, *Expander_Handle, "ComboBox_SpeedChange", "Currents speed change");
  Button_Apply = NewRowControl<TButton>(*this, *Expander_Handle, "Button_Apply", "Apply currents");
  Button_Clear = NewRowControl<TButton>(*this, *Expander_Handle, "Button_Clear", "Clear currents");
  Edit_Message = NewRowControl<TEdit>(*this, *this, "Edit_Message");
  Button_Close = NewRowControl<TButton>(*this, *this, "Button_Close", "Close");
}

void TForm_CurrentModel::ShowApplied(const TControlRegistry* list, TToolFactory& toolFactory,
                                     const TInterfaceRouting& routing, size_t boat) {
  TFormTools& tools = *toolFactory.FormTools;
  const TCube2D& data = *routing.ModelCurrentDataCube[boat];
  ClrGridDataThreadSafe(tools, list, PreviewGrid, kPreviewValueColumn, 0);
  if (data.GetIsLoaded())
    SetPreviewValues(tools, list, PreviewGrid, PreviewValuesOf(toolFactory, data));
  SetGridCellAsStringThreadSafe(
      tools, list, PreviewGrid, kPreviewValueColumn, kAppliedRow,
      AppliedFileText(*toolFactory.StringTools, routing.ModelCurrentCube[boat]->GetIsApplied(),
                      routing.ModelCurrentFileName[boat]));
}

std::vector<std::string> TForm_CurrentModel::PreviewValues(const TCube2D& data) const {
  return PreviewValuesOf(*ToolFactory, data);
}

// The spacing of row 3: a minute of latitude is a sea mile. The atlas's fields have no times of
// their own (they follow high water): row 4 is the atlas's own pattern, as its preview shows it.
std::vector<std::string> TForm_CurrentModel::PreviewValuesOf(TToolFactory& toolFactory,
                                                             const TCube2D& data) {
  const TStringTools& text = *toolFactory.StringTools;
  const TMapArea area = data.GetDataArea();
  return {data.GetRegionShort(), text.FormatLongitude(area.P1, area.P2),
          text.FormatLatitude(area.P1, area.P2),
          text.FormatMeter(data.GetGridDim().Y * MetersPerSeaMile),
          text.FormatMinute(static_cast<float>(data.GetTimePattern()))};
}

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

void TForm_CurrentModel::StartPreview() {
  TThread::Create<TThreadPreviewModelCurrent>(Edit_Load->Text(), &CustomUI, *ToolFactory,
                                              *PackageFactory, *DataFactory, *RoutingFactory);
}

void TForm_CurrentModel::StartApply() {
  TThread::Create<TThreadApplyModelCurrent>(
      Edit_Load->Text(), CheckBox_NumericCurrents->IsChecked(), &CustomUI, *ToolFactory,
      *PackageFactory, *DataFactory, *RoutingFactory);
}

void TForm_CurrentModel::StartClear() {
  TThread::Create<TThreadClearModelCurrent>(&CustomUI, *ToolFactory, *PackageFactory, *DataFactory,
                                            *RoutingFactory);
}

void TForm_CurrentModel::StartSync() {
  DownloadReferenceFolder(*PackageCloud, DataFactory->InterfaceCloudMain,
                          {Button_Sync, nullptr, Button_Close, Edit_Sync, ListBox_List}, kFolder,
                          kExt);
}

void TForm_CurrentModel::ComboBox_TimeShiftChange(TObject*) {
  if (GetLockUI() || ComboBox_TimeShift->ItemIndex() < 0) return;
  DataFactory->InterfaceRouting.ModelCurrentTimeShift[DataFactory->IndexBoat] =
      ComboBox_TimeShift->ItemIndex();
}

void TForm_CurrentModel::ComboBox_SpeedChangeChange(TObject*) {
  if (GetLockUI() || ComboBox_SpeedChange->ItemIndex() < 0) return;
  DataFactory->InterfaceRouting.ModelCurrentSpeedChange[DataFactory->IndexBoat] =
      ComboBox_SpeedChange->ItemIndex();
}
