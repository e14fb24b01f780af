#include "dialogs/CFormGRIBWind.h"

#include "cloud/CTPackageCloud.h"
#include "core/CTConstants.h"
#include "core/CTDateTools.h"
#include "core/CTStringTools.h"
#include "data/CTCube2D.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "dialogs/CTDialogRows.h"
#include "dialogs/CTThreadApplyGRIBWind.h"
#include "dialogs/CTThreadClearGRIBWind.h"
#include "dialogs/CTThreadPreviewGRIBWind.h"
#include "measurements/CTPackageMeasurement.h"
#include "platform/fmx/ListBox.h"
#include "platform/grid/Grid.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"
#include "shell/CTJobSteps.h"
#include "shell/CTShellSteps.h"

namespace {

constexpr const char* kCaption = "GRIB wind";
constexpr const char* kDateTimePattern = "dd.mm.yyyy hh:nn";
constexpr const char* kApplied = "Applied";
constexpr const char* kNotApplied = "Not applied";
constexpr int32_t kValueColumn = 1;
constexpr int32_t kAppliedRow = 11;
constexpr const char* kRowLabels[] = {
    "Region",         "Parameter",      "Region Lon", "Region Lat",
    "Resolution Lon", "Resolution Lat", "GMT from",   "GMT to",
    "Localtime from", "Localtime to",   "Time pattern", "GRIB data"};
constexpr int32_t kRowCount = 12;
constexpr float kExpanderGap = 4;
// Cloud file modes: download of a folder without deletion markers, upload of one file.
constexpr int32_t kFileModeFolderDown = -1;
constexpr int32_t kFileModeUpload = 3;

TExpander* NewExpander(TFmxObject& form, const std::string& name, const std::string& text,
                       float height) {
  auto* expander = NewDialogControl<TExpander>(form, form, name, TAlignLayout::Top, text);
  expander->SetHeight(height);
  expander->SetMargins({0, 0, 0, kExpanderGap});
  return expander;
}

}  // namespace

TForm_GRIBWind::TForm_GRIBWind(TFmxObject* owner)
    : TForm_Master(owner),
      Expander_Cloud(NewExpander(*this, "Expander_Cloud", "Cloud storage GRIB", 85)),
      Edit_Sync(NewRowControl<TEdit>(*this, *Expander_Cloud, "Edit_Sync")),
      Button_Sync(NewRowControl<TButton>(*this, *Expander_Cloud, "Button_Sync", "Synchronize")),
      Expander_Files(NewExpander(*this, "Expander_Files", "Available GRIB files", 290)),
      ListBox_List(NewDialogControl<TListBox>(*this, *Expander_Files, "ListBox_List",
                                              TAlignLayout::Top)),
      Edit_Load(NewCaptionedControl<TEdit>(*this, *Expander_Files, "Edit_Load", "File")),
      ProgressBar_Load(NewRowControl<TProgressBar>(*this, *Expander_Files, "ProgressBar_Load")),
      Button_Preview(
          NewRowControl<TButton>(*this, *Expander_Files, "Button_Preview", "Preview GRIB")),
      Button_ClearPreview(NewRowControl<TButton>(*this, *Expander_Files, "Button_ClearPreview",
                                                 "Clear preview")),
      Button_Upload(
          NewRowControl<TButton>(*this, *Expander_Files, "Button_Upload", "Upload GRIB")),
      Expander_Preview(NewExpander(*this, "Expander_Preview", "Preview GRIB data", 320)),
      TMSFMXGrid_PreView(NewDialogControl<TTMSFMXGrid>(*this, *Expander_Preview,
                                                       "TMSFMXGrid_PreView", TAlignLayout::Client)),
      Expander_Handle(NewExpander(*this, "Expander_Handle", "Handle GRIB data", 170)),
      CheckBox_LinkDateTime(NewRowControl<TCheckBox>(*this, *Expander_Handle,
                                                     "CheckBox_LinkDateTime",
                                                     "Set date and time to GRIB file time")),
      ProgressBar_Apply(
          NewRowControl<TProgressBar>(*this, *Expander_Handle, "ProgressBar_Apply")),
      ComboBox_Grid(
          NewCaptionedControl<TComboBox>(*this, *Expander_Handle, "ComboBox_Grid", "Wind grid [m]")),
      Button_Apply(NewRowControl<TButton>(*this, *Expander_Handle, "Button_Apply", "Apply wind")),
      Button_Clear(NewRowControl<TButton>(*this, *Expander_Handle, "Button_Clear", "Clear wind")),
      Edit_Message(NewRowControl<TEdit>(*this, *this, "Edit_Message")),
      Button_Close(NewRowControl<TButton>(*this, *this, "Button_Close", "Close")) {
  SetCaption(kCaption);
  SetClientWidth(420);
  SetClientHeight(950);
  ListBox_List->SetHeight(100);
  Edit_Sync->SetReadOnly(true);
  Edit_Message->SetReadOnly(true);
  TMSFMXGrid_PreView->SetColumnCount(2);
  TMSFMXGrid_PreView->SetRowCount(kRowCount);
  TMSFMXGrid_PreView->SetColumnWidths(0, 120);
  TMSFMXGrid_PreView->SetColumnWidths(1, 290);
  CustomUI = {Button_Preview,     Button_ClearPreview, Button_Apply,      Button_Clear,
              Button_Close,       ComboBox_Grid,       ProgressBar_Load,  Edit_Load,
              ProgressBar_Apply,  CheckBox_LinkDateTime, Edit_Message,    TMSFMXGrid_PreView,
              Button_Upload};
  OnShow = [this](TObject* s) { FormShow(s); };
  ListBox_List->OnClick = [this](TObject* s) { ListBox_ListClick(s); };
  Button_Preview->OnClick = [this](TObject* s) { Button_PreviewClick(s); };
  Button_ClearPreview->OnClick = [this](TObject* s) { Button_ClearPreviewClick(s); };
  Button_Apply->OnClick = [this](TObject* s) { Button_ApplyClick(s); };
  Button_Clear->OnClick = [this](TObject* s) { Button_ClearClick(s); };
  ComboBox_Grid->OnChange = [this](TObject* s) { ComboBox_GridChange(s); };
  Button_Sync->OnClick = [this](TObject* s) { Button_SyncClick(s); };
  Button_Upload->OnClick = [this](TObject* s) { Button_UploadClick(s); };
  Button_Close->OnClick = [this](TObject* s) { Button_CloseClick(s); };
}

// Field spacing of the rows 4 and 5: a minute of latitude is a sea mile.
void TForm_GRIBWind::FormSetPreview() {
  TFormTools& tools = *ToolFactory->FormTools;
  const TStringTools& text = *ToolFactory->StringTools;
  const TInterfaceRouting& r = DataFactory->InterfaceRouting;
  const auto b = static_cast<size_t>(DataFactory->IndexBoat);
  const TCube2D& data = *r.GRIBWindDataCube[b];
  TTMSFMXGrid* grid = TMSFMXGrid_PreView;
  tools.ClrGridDataThreadSafe(grid, kValueColumn, 0);
  if (data.GetIsLoaded()) {
    const TMapArea area = data.GetDataArea();
    const int32_t parameter = data.GetParameter();
    const TPointF spacing = data.GetGridDim();
    const int32_t fields = data.GetTimeFieldCount();
    const TDateTime first = fields > 0 ? data.GetTimeFirstField() : 0;
    const TDateTime last = fields > 0 ? data.GetTimeLastField() : 0;
    const float patternMin =
        fields > 1 ? static_cast<float>((data.GetTimeField(1) - data.GetTimeField(0)) * 1440) : 0;
    TDateTools& dates = *ToolFactory->DateTools;
    const std::string values[] = {
        data.GetRegionShort(),
        parameter == 1 || parameter == 2 ? std::string(FieldKindNames[static_cast<size_t>(parameter)])
                                         : std::string(),
        text.FormatLongitude(area.P1, area.P2),
        text.FormatLatitude(area.P1, area.P2),
        text.FormatMeter(spacing.X * MetersPerSeaMile),
        text.FormatMeter(spacing.Y * MetersPerSeaMile),
        FormatDateTime(kDateTimePattern, first),
        FormatDateTime(kDateTimePattern, last),
        FormatDateTime(kDateTimePattern, dates.GMTToLocal(data.GetTimeZone(), first)),
        FormatDateTime(kDateTimePattern, dates.GMTToLocal(data.GetTimeZone(), last)),
        text.FormatMinute(patternMin)};
    for (int32_t row = 0; row < kAppliedRow; ++row) {
      tools.SetGridCellAsStringThreadSafe(grid, kValueColumn, row, values[row]);
    }
  }
  tools.SetGridCellAsStringThreadSafe(grid, kValueColumn, kAppliedRow,
                                      r.GRIBWindCube[b]->GetIsApplied() ? kApplied : kNotApplied);
}

void TForm_GRIBWind::FormShow(TObject*) {
  TFormTools& tools = *ToolFactory->FormTools;
  ShellSteps().GestureOff(*PackageFactory, *DataFactory);
  tools.SetFormCaption(this, kCaption, DataFactory->IndexBoat,
                       DataFactory->InterfaceLight.MultiBoat);
  tools.ClrProgressBar(ProgressBar_Load);
  tools.ClrProgressBar(ProgressBar_Apply);
  const bool exchanging = PackageCloud->GetCloudBusy(DataFactory->InterfaceCloudUser, false);
  if (!exchanging) tools.ClrEdit(Edit_Sync);
  const auto b = static_cast<size_t>(DataFactory->IndexBoat);
  const TInterfaceRouting& r = DataFactory->InterfaceRouting;
  tools.SetEdit(Edit_Load, r.GRIBWindFileName[b]);
  tools.SetComboBoxItems(ComboBox_Grid, ToListString(GridSpacingNames), r.GRIBWindGrid[b]);
  for (int32_t row = 0; row < kRowCount; ++row) {
    tools.SetGridCellAsStringThreadSafe(TMSFMXGrid_PreView, 0, row, kRowLabels[row]);
  }
  FormSetPreview();
  if (!exchanging) ToolFactory->FileTools->GetListFile(kFolder, ListBox_List, kExt);
}

void TForm_GRIBWind::ListBox_ListClick(TObject*) {
  if (ToolFactory->FormTools->GetLockUI()) return;
  const TListBoxItem* item = ListBox_List->Selected();
  if (item != nullptr) ToolFactory->FormTools->SetEdit(Edit_Load, item->Text());
}

void TForm_GRIBWind::Button_PreviewClick(TObject*) {
  if (ToolFactory->FormTools->GetLockUI()) return;
  TThread::Create<TThreadPreviewGRIBWind>(Edit_Load->Text(), &CustomUI, *ToolFactory,
                                          *PackageFactory, *DataFactory, *RoutingFactory);
}

void TForm_GRIBWind::Button_ClearPreviewClick(TObject*) {
  TFormTools& tools = *ToolFactory->FormTools;
  if (tools.GetLockUI()) return;
  const auto b = static_cast<size_t>(DataFactory->IndexBoat);
  const TInterfaceRouting& r = DataFactory->InterfaceRouting;
  if (r.GRIBWindDataCube[b]->GetIsLoaded()) {
    tools.SetEdit(Edit_Load, r.GRIBWindFileName[b]);
  } else {
    tools.ClrEdit(Edit_Load);
  }
  FormSetPreview();
}

void TForm_GRIBWind::Button_ApplyClick(TObject*) {
  if (ToolFactory->FormTools->GetLockUI()) return;
  TThread::Create<TThreadApplyGRIBWind>(Edit_Load->Text(), CheckBox_LinkDateTime->IsChecked(),
                                        &CustomUI, *ToolFactory, *PackageFactory, *DataFactory,
                                        *RoutingFactory);
}

void TForm_GRIBWind::Button_ClearClick(TObject*) {
  if (ToolFactory->FormTools->GetLockUI()) return;
  TThread::Create<TThreadClearGRIBWind>(&CustomUI, *ToolFactory, *PackageFactory, *DataFactory,
                                        *RoutingFactory);
}

void TForm_GRIBWind::ComboBox_GridChange(TObject*) {
  TFormTools& tools = *ToolFactory->FormTools;
  if (tools.GetLockUI()) return;
  const int32_t grid = tools.GetComboBoxItemIndex(ComboBox_Grid);
  if (grid < 0) return;
  DataFactory->InterfaceRouting.GRIBWindGrid[static_cast<size_t>(DataFactory->IndexBoat)] = grid;
  JobSteps().SaveSettingsMap(*ToolFactory, *DataFactory);
}

void TForm_GRIBWind::Button_SyncClick(TObject*) {
  if (ToolFactory->FormTools->GetLockUI()) return;
  if (!TPackageMeasurement::GetRealtimeMeasurementsOff(DataFactory->InterfaceMeasured)) {
    ToolFactory->FormTools->SetMessageRealtimeOn(Edit_Sync);
    return;
  }
  PackageCloud->WriteLogCloud("Sync GRIB wind");
  TInterfaceCloud& request = DataFactory->InterfaceCloudUser;
  request.ButtonSync = Button_Sync;
  request.ButtonAction = Button_Upload;
  request.ButtonClose = Button_Close;
  request.EditSync = Edit_Sync;
  request.ListBox = ListBox_List;
  request.ProgressBar = nullptr;
  request.FolderCloud = kFolder;
  request.FolderLocal = kFolder;
  request.FileExt = kExt;
  request.FileMode = kFileModeFolderDown;
  PackageCloud->SyncCloudFolderDn(request);
}

// Only a plain file name of the folder is sent: a name with a path could upload another file.
void TForm_GRIBWind::Button_UploadClick(TObject*) {
  TFormTools& tools = *ToolFactory->FormTools;
  if (tools.GetLockUI()) return;
  const std::string name = Trim(Edit_Load->Text());
  if (name.empty()) return;
  if (!IsValidPathName(name)) {
    tools.SetMessage(Edit_Message, TThreadApplyGRIBWind::kInvalidFileName);
    return;
  }
  TInterfaceCloud& request = DataFactory->InterfaceCloudUser;
  request.ButtonSync = Button_Sync;
  request.ButtonAction = Button_Upload;
  request.ButtonClose = Button_Close;
  request.EditSync = Edit_Sync;
  request.ListBox = nullptr;
  request.ProgressBar = nullptr;
  request.FolderCloud = kFolder;
  request.FolderLocal = kFolder;
  request.FileCloud = name;
  request.FileExt = kExt;
  request.FileMode = kFileModeUpload;
  PackageCloud->SyncCloudFile(request);
}

void TForm_GRIBWind::Button_CloseClick(TObject*) { Close(); }
