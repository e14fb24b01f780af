#include "dialogs/CFormCurrentModel.h"

#include "cloud/CTPackageCloud.h"
#include "core/CTConstants.h"
#include "core/CTStringTools.h"
#include "data/CTCube2D.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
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
#include "shell/CTJobSteps.h"
#include "shell/CTShellSteps.h"

namespace {

constexpr int32_t kAppliedRow = 5;
constexpr int32_t kRowCount = 6;
constexpr const char* kRowLabels[] = {"Region",     "Region Lon",   "Region Lat",
                                      "Resolution", "Time pattern", "Model data"};

}  // namespace

TForm_CurrentModel::TForm_CurrentModel(TFmxObject* owner)
    : TForm_Master(owner),
      Expander_Cloud(NewDialogControl<TExpander>(*this, *this, "Expander_Cloud", TAlignLayout::Top,
                                                 "Cloud storage models")),
      Edit_Sync(NewRowControl<TEdit>(*this, *Expander_Cloud, "Edit_Sync")),
      Button_Sync(NewRowControl<TButton>(*this, *Expander_Cloud, "Button_Sync", "Synchronize")),
      Expander_Files(NewDialogControl<TExpander>(*this, *this, "Expander_Files", TAlignLayout::Top,
                                                 "Available models")),
      ListBox_List(
          NewDialogControl<TListBox>(*this, *Expander_Files, "ListBox_List", TAlignLayout::Top)),
      Edit_Load(NewCaptionedControl<TEdit>(*this, *Expander_Files, "Edit_Load", "File")),
      ProgressBar_Load(NewRowControl<TProgressBar>(*this, *Expander_Files, "ProgressBar_Load")),
      Button_Preview(
          NewRowControl<TButton>(*this, *Expander_Files, "Button_Preview", "Preview model file")),
      Button_ClearPreview(
          NewRowControl<TButton>(*this, *Expander_Files, "Button_ClearPreview", "Clear preview")),
      Expander_Preview(NewDialogControl<TExpander>(*this, *this, "Expander_Preview",
                                                   TAlignLayout::Top, "Preview model data")),
      TMSFMXGrid_PreView(NewDialogControl<TTMSFMXGrid>(*this, *Expander_Preview,
                                                       "TMSFMXGrid_PreView", TAlignLayout::Client)),
      Expander_Handle(NewDialogControl<TExpander>(*this, *this, "Expander_Handle",
                                                  TAlignLayout::Top, "Handle model data")),
      ProgressBar_Apply(NewRowControl<TProgressBar>(*this, *Expander_Handle, "ProgressBar_Apply")),
      ComboBox_Grid(NewCaptionedControl<TComboBox>(*this, *Expander_Handle, "ComboBox_Grid",
                                                   "Currents grid [m]")),
      CheckBox_NumericCurrents(NewRowControl<TCheckBox>(
          *this, *Expander_Handle, "CheckBox_NumericCurrents", "Show numeric currents")),
      ComboBox_TimeShift(NewCaptionedControl<TComboBox>(
          *this, *Expander_Handle, "ComboBox_TimeShift", "Currents time shift")),
      ComboBox_SpeedChange(NewCaptionedControl<TComboBox>(
          *this, *Expander_Handle, "ComboBox_SpeedChange", "Currents speed change")),
      Button_Apply(
          NewRowControl<TButton>(*this, *Expander_Handle, "Button_Apply", "Apply currents")),
      Button_Clear(
          NewRowControl<TButton>(*this, *Expander_Handle, "Button_Clear", "Clear currents")),
      Edit_Message(NewRowControl<TEdit>(*this, *this, "Edit_Message")),
      Button_Close(NewRowControl<TButton>(*this, *this, "Button_Close", "Close")) {
  SetCaption("Model Currents");
  SetClientWidth(420);
  Expander_Cloud->SetHeight(TExpander::HeaderHeight + 2 * kDialogRowHeight);
  Expander_Files->SetHeight(TExpander::HeaderHeight + 100 + 4 * kDialogRowHeight);
  Expander_Preview->SetHeight(PreviewExpanderHeight(kRowCount));
  Expander_Handle->SetHeight(TExpander::HeaderHeight + 7 * kDialogRowHeight);
  // As high as its groups and the two rows below them: it fits a 900-pixel screen.
  SetClientHeight(static_cast<int>(Expander_Cloud->Height() + Expander_Files->Height() +
                                   Expander_Preview->Height() + Expander_Handle->Height() +
                                   2 * kDialogRowHeight));
  ListBox_List->SetHeight(100);
  Edit_Sync->SetReadOnly(true);
  Edit_Message->SetReadOnly(true);
  SetPreviewColumns(*TMSFMXGrid_PreView, kRowCount, 120, 290);
  CustomUI = {Button_Preview,     Button_ClearPreview, Button_Apply,       Button_Clear,
              Button_Close,       ComboBox_Grid,       ProgressBar_Load,   Edit_Load,
              ProgressBar_Apply,  Edit_Message,        TMSFMXGrid_PreView, CheckBox_NumericCurrents,
              ComboBox_TimeShift, ComboBox_SpeedChange};
  WireHandlers();
}

void TForm_CurrentModel::WireHandlers() {
  OnShow = [this](TObject* s) { FormShow(s); };
  ListBox_List->OnClick = [this](TObject* s) { ListBox_ListClick(s); };
  Button_Preview->OnClick = [this](TObject* s) { Button_PreviewClick(s); };
  Button_ClearPreview->OnClick = [this](TObject* s) { Button_ClearPreviewClick(s); };
  Button_Apply->OnClick = [this](TObject* s) { Button_ApplyClick(s); };
  Button_Clear->OnClick = [this](TObject* s) { Button_ClearClick(s); };
  ComboBox_Grid->OnChange = [this](TObject* s) { ComboBox_GridChange(s); };
  ComboBox_TimeShift->OnChange = [this](TObject* s) { ComboBox_TimeShiftChange(s); };
  ComboBox_SpeedChange->OnChange = [this](TObject* s) { ComboBox_SpeedChangeChange(s); };
  Button_Sync->OnClick = [this](TObject* s) { Button_SyncClick(s); };
  Button_Close->OnClick = [this](TObject* s) { Button_CloseClick(s); };
}

void TForm_CurrentModel::ShowApplied(const TControlRegistry* list, TToolFactory& toolFactory,
                                     bool applied) {
  ShowPreviewApplied(toolFactory, list, PreviewGrid, kAppliedRow, applied);
}

// The spacing of row 3: a minute of latitude is a sea mile.
void TForm_CurrentModel::FormSetPreview() {
  TFormTools& tools = *ToolFactory->FormTools;
  const TStringTools& text = *ToolFactory->StringTools;
  const TInterfaceRouting& r = DataFactory->InterfaceRouting;
  const auto b = static_cast<size_t>(DataFactory->IndexBoat);
  const TCube2D& data = *r.ModelCurrentDataCube[b];
  tools.ClrGridDataThreadSafe(TMSFMXGrid_PreView, kPreviewValueColumn, 0);
  if (data.GetIsLoaded()) {
    const TMapArea area = data.GetDataArea();
    const std::string values[] = {
        data.GetRegionShort(), text.FormatLongitude(area.P1, area.P2),
        text.FormatLatitude(area.P1, area.P2),
        text.FormatMeter(data.GetGridDim().Y * MetersPerSeaMile),
        text.FormatMinute(static_cast<float>(data.GetFieldTimePattern()))};
    for (int32_t row = 0; row < kAppliedRow; ++row) {
      tools.SetGridCellAsStringThreadSafe(TMSFMXGrid_PreView, kPreviewValueColumn, row,
                                          values[row]);
    }
  }
  ShowApplied(&CustomUI, *ToolFactory, r.ModelCurrentCube[b]->GetIsApplied());
}

void TForm_CurrentModel::FormShow(TObject*) {
  if (GetLockUI()) return;
  TFormTools& tools = *ToolFactory->FormTools;
  ShellSteps().GestureOff(*PackageFactory, *DataFactory);
  tools.SetFormCaption(this, "Model currents", DataFactory->IndexBoat,
                       DataFactory->InterfaceLight.MultiBoat);
  tools.ClrProgressBar(ProgressBar_Load);
  tools.ClrProgressBar(ProgressBar_Apply);
  const bool teamExchange = ExchangeRunning(PackageCloud, DataFactory->InterfaceCloudUser);
  if (!teamExchange) tools.ClrEdit(Edit_Sync);
  const TInterfaceRouting& r = DataFactory->InterfaceRouting;
  const auto b = static_cast<size_t>(DataFactory->IndexBoat);
  tools.SetComboBoxItems(ComboBox_TimeShift, ToListString(TimeShiftNames),
                         r.ModelCurrentTimeShift[b]);
  tools.SetComboBoxItems(ComboBox_SpeedChange, ToListString(SpeedScaleNames),
                         r.ModelCurrentSpeedChange[b]);
  tools.SetEdit(Edit_Load, r.ModelCurrentFileName[b]);
  tools.SetComboBoxItems(ComboBox_Grid, ToListString(GridSpacingNames), r.ModelCurrentGrid[b]);
  SetPreviewLabels(tools, TMSFMXGrid_PreView, kRowLabels);
  FormSetPreview();
  if (!teamExchange) ToolFactory->FileTools->GetListFile(kFolder, ListBox_List, kExt);
}

void TForm_CurrentModel::ListBox_ListClick(TObject*) {
  if (GetLockUI()) return;
  const TListBoxItem* item = ListBox_List->Selected();
  if (item != nullptr) ToolFactory->FormTools->SetEdit(Edit_Load, item->Text());
}

void TForm_CurrentModel::Button_PreviewClick(TObject*) {
  if (GetLockUI()) return;
  TThread::Create<TThreadPreviewModelCurrent>(Edit_Load->Text(), &CustomUI, *ToolFactory,
                                              *PackageFactory, *DataFactory, *RoutingFactory);
}

void TForm_CurrentModel::Button_ClearPreviewClick(TObject*) {
  TFormTools& tools = *ToolFactory->FormTools;
  if (GetLockUI()) return;
  const auto b = static_cast<size_t>(DataFactory->IndexBoat);
  const TInterfaceRouting& r = DataFactory->InterfaceRouting;
  if (r.ModelCurrentDataCube[b]->GetIsLoaded()) {
    tools.SetEdit(Edit_Load, r.ModelCurrentFileName[b]);
  } else {
    tools.ClrEdit(Edit_Load);
  }
  FormSetPreview();
}

void TForm_CurrentModel::Button_ApplyClick(TObject*) {
  if (GetLockUI()) return;
  TThread::Create<TThreadApplyModelCurrent>(
      Edit_Load->Text(), CheckBox_NumericCurrents->IsChecked(), &CustomUI, *ToolFactory,
      *PackageFactory, *DataFactory, *RoutingFactory);
}

void TForm_CurrentModel::Button_ClearClick(TObject*) {
  if (GetLockUI()) return;
  TThread::Create<TThreadClearModelCurrent>(&CustomUI, *ToolFactory, *PackageFactory, *DataFactory,
                                            *RoutingFactory);
}

void TForm_CurrentModel::ComboBox_GridChange(TObject*) {
  if (GetLockUI() || ComboBox_Grid->ItemIndex() < 0) return;
  DataFactory->InterfaceRouting.ModelCurrentGrid[DataFactory->IndexBoat] =
      ComboBox_Grid->ItemIndex();
  JobSteps().SaveSettingsMap(*ToolFactory, *DataFactory);
}

// The time shift and the speed change are written with the next settings save.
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

void TForm_CurrentModel::Button_SyncClick(TObject*) {
  if (GetLockUI()) return;
  DownloadReferenceFolder(*PackageCloud, DataFactory->InterfaceCloudMain,
                          {Button_Sync, nullptr, Button_Close, Edit_Sync, ListBox_List}, kFolder,
                          kExt);
}

void TForm_CurrentModel::Button_CloseClick(TObject*) { Close(); }
