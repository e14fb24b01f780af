#include "dialogs/CFormGRIBSource.h"

#include "cloud/CTPackageCloud.h"
#include "core/CTConstants.h"
#include "core/CTDateTools.h"
#include "core/CTStringTools.h"
#include "data/CTCube2D.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "dialogs/CTCloudRequests.h"
#include "dialogs/CTDialogRows.h"
#include "dialogs/CTPreviewGrid.h"
#include "dialogs/CTThreadApplyGRIB.h"
#include "dialogs/CTThreadPreviewGRIB.h"
#include "measurements/CTPackageMeasurement.h"
#include "platform/fmx/ListBox.h"
#include "platform/grid/Grid.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"
#include "shell/CTJobSteps.h"
#include "shell/CTShellSteps.h"

namespace {

constexpr const char* kDateTimePattern = "dd.mm.yyyy hh:nn";
constexpr const char* kRowLabels[] = {
    "Region",   "Parameter", "Region Lon",     "Region Lat",   "Resolution Lon", "Resolution Lat",
    "GMT from", "GMT to",    "Localtime from", "Localtime to", "Time pattern",   "GRIB data"};
constexpr int32_t kRowCount = 12;
constexpr float kFileListHeight = 100;
constexpr float kColumnWidth = 420;

// An expander's height for count rows below its header.
constexpr float Rows(int count) { return TExpander::HeaderHeight + count * kDialogRowHeight; }

}  // namespace

TForm_GRIBSource::TForm_GRIBSource(const TGRIBSource& source, TFmxObject* owner)
    : TForm_Master(owner),
      Source(source),
      Expander_Cloud(NewTopExpander(*this, "Expander_Cloud", "Cloud storage GRIB", Rows(2))),
      Edit_Sync(NewRowControl<TEdit>(*this, *Expander_Cloud, "Edit_Sync")),
      Button_Sync(NewRowControl<TButton>(*this, *Expander_Cloud, "Button_Sync", "Synchronize")),
      Expander_Files(NewTopExpander(*this, "Expander_Files", "Available GRIB files",
                                    kFileListHeight + Rows(5))),
      ListBox_List(
          NewDialogControl<TListBox>(*this, *Expander_Files, "ListBox_List", TAlignLayout::Top)),
      Edit_Load(NewCaptionedControl<TEdit>(*this, *Expander_Files, "Edit_Load", "File")),
      ProgressBar_Load(NewRowControl<TProgressBar>(*this, *Expander_Files, "ProgressBar_Load")),
      Button_Preview(
          NewRowControl<TButton>(*this, *Expander_Files, "Button_Preview", "Preview GRIB")),
      Button_ClearPreview(
          NewRowControl<TButton>(*this, *Expander_Files, "Button_ClearPreview", "Clear preview")),
      Button_Upload(NewRowControl<TButton>(*this, *Expander_Files, "Button_Upload", "Upload GRIB")),
      Expander_Preview(NewDialogControl<TExpander>(*this, *this, "Expander_Preview",
                                                   TAlignLayout::Client, "Preview GRIB data")),
      TMSFMXGrid_PreView(NewDialogControl<TTMSFMXGrid>(*this, *Expander_Preview,
                                                       "TMSFMXGrid_PreView", TAlignLayout::Client)),
      Expander_Handle(NewTopExpander(*this, "Expander_Handle", "Handle GRIB data", Rows(5))),
      CheckBox_LinkDateTime(NewRowControl<TCheckBox>(
          *this, *Expander_Handle, "CheckBox_LinkDateTime", "Set date and time to GRIB file time")),
      ProgressBar_Apply(NewRowControl<TProgressBar>(*this, *Expander_Handle, "ProgressBar_Apply")),
      ComboBox_Grid(NewCaptionedControl<TComboBox>(*this, *Expander_Handle, "ComboBox_Grid",
                                                   source.GridCaption)),
      Button_Apply(
          NewRowControl<TButton>(*this, *Expander_Handle, "Button_Apply", source.ApplyCaption)),
      Button_Clear(
          NewRowControl<TButton>(*this, *Expander_Handle, "Button_Clear", source.ClearCaption)),
      Edit_Message(NewRowControl<TEdit>(*this, *this, "Edit_Message")),
      Button_Close(NewRowControl<TButton>(*this, *this, "Button_Close", "Close")) {
  SetCaption(source.Caption);
  // The groups in a column at the left, the preview beside them, the message and Close below:
  // one column of all four would not fit a 900-pixel screen.
  auto* column = NewDialogControl<TLayout>(*this, *this, "Layout_Groups", TAlignLayout::Left);
  column->SetWidth(kColumnWidth);
  for (TExpander* group : {Expander_Cloud, Expander_Files, Expander_Handle})
    group->SetParent(column);
  Edit_Message->SetAlign(TAlignLayout::Bottom);
  Button_Close->SetAlign(TAlignLayout::Bottom);
  SetClientWidth(static_cast<int>(2 * kColumnWidth));
  SetClientHeight(
      static_cast<int>(Rows(2) + kFileListHeight + Rows(5) + Rows(5) + 2 * kDialogRowHeight));
  ListBox_List->SetHeight(kFileListHeight);
  Edit_Sync->SetReadOnly(true);
  Edit_Message->SetReadOnly(true);
  SetPreviewColumns(*TMSFMXGrid_PreView, kRowCount, 120, 290);
  CustomUI = {Button_Preview,    Button_ClearPreview,   Button_Apply,     Button_Clear,
              Button_Close,      ComboBox_Grid,         ProgressBar_Load, Edit_Load,
              ProgressBar_Apply, CheckBox_LinkDateTime, Edit_Message,     TMSFMXGrid_PreView};
  WireHandlers();
}

void TForm_GRIBSource::WireHandlers() {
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
void TForm_GRIBSource::FormSetPreview() {
  TFormTools& tools = *ToolFactory->FormTools;
  const TStringTools& text = *ToolFactory->StringTools;
  const TCube2D& data = DataCube();
  TTMSFMXGrid* grid = TMSFMXGrid_PreView;
  tools.ClrGridDataThreadSafe(grid, kPreviewValueColumn, 0);
  if (data.GetIsLoaded()) {
    const TMapArea area = data.GetDataArea();
    const int32_t parameter = data.GetParameter();
    const TPointF spacing = data.GetGridDim();
    const int32_t fields = data.GetTimeFieldCount();
    const TDateTime first = fields > 0 ? data.GetTimeFirstField() : 0;
    const TDateTime last = fields > 0 ? data.GetTimeLastField() : 0;
    TDateTools& dates = *ToolFactory->DateTools;
    const std::string values[] = {
        data.GetRegionShort(),
        parameter == 1 || parameter == 2
            ? std::string(FieldKindNames[static_cast<size_t>(parameter)])
            : std::string(),
        text.FormatLongitude(area.P1, area.P2),
        text.FormatLatitude(area.P1, area.P2),
        text.FormatMeter(spacing.X * MetersPerSeaMile),
        text.FormatMeter(spacing.Y * MetersPerSeaMile),
        FormatDateTime(kDateTimePattern, first),
        FormatDateTime(kDateTimePattern, last),
        FormatDateTime(kDateTimePattern, dates.GMTToLocal(data.GetTimeZone(), first)),
        FormatDateTime(kDateTimePattern, dates.GMTToLocal(data.GetTimeZone(), last)),
        text.FormatMinute(static_cast<float>(data.GetFieldTimePattern()))};
    for (int32_t row = 0; row < kAppliedRow; ++row) {
      tools.SetGridCellAsStringThreadSafe(grid, kPreviewValueColumn, row, values[row]);
    }
  }
  ShowPreviewApplied(*ToolFactory, &CustomUI, PreviewGrid, kAppliedRow, Cube().GetIsApplied());
}

void TForm_GRIBSource::FormShow(TObject*) {
  TFormTools& tools = *ToolFactory->FormTools;
  ShellSteps().GestureOff(*PackageFactory, *DataFactory);
  tools.SetFormCaption(this, Source.Caption, DataFactory->IndexBoat,
                       DataFactory->InterfaceLight.MultiBoat);
  tools.ClrProgressBar(ProgressBar_Load);
  tools.ClrProgressBar(ProgressBar_Apply);
  const bool exchanging = PackageCloud->GetCloudBusy(DataFactory->InterfaceCloudUser, false);
  if (!exchanging) tools.ClrEdit(Edit_Sync);
  tools.SetEdit(Edit_Load, FileName());
  tools.SetComboBoxItems(ComboBox_Grid, ToListString(GridSpacingNames), GridIndex());
  SetPreviewLabels(tools, TMSFMXGrid_PreView, kRowLabels);
  FormSetPreview();
  if (!exchanging) ToolFactory->FileTools->GetListFile(Source.Folder, ListBox_List, kExt);
}

void TForm_GRIBSource::ListBox_ListClick(TObject*) {
  if (GetLockUI()) return;
  const TListBoxItem* item = ListBox_List->Selected();
  if (item != nullptr) ToolFactory->FormTools->SetEdit(Edit_Load, item->Text());
}

void TForm_GRIBSource::Button_PreviewClick(TObject*) {
  if (GetLockUI()) return;
  TThread::Create<TThreadPreviewGRIB>(Source, Edit_Load->Text(), &CustomUI, *ToolFactory,
                                      *PackageFactory, *DataFactory, *RoutingFactory);
}

void TForm_GRIBSource::Button_ClearPreviewClick(TObject*) {
  TFormTools& tools = *ToolFactory->FormTools;
  if (GetLockUI()) return;
  if (DataCube().GetIsLoaded()) {
    tools.SetEdit(Edit_Load, FileName());
  } else {
    tools.ClrEdit(Edit_Load);
  }
  FormSetPreview();
}

void TForm_GRIBSource::Button_ApplyClick(TObject*) {
  if (GetLockUI()) return;
  StartApply();
}

void TForm_GRIBSource::Button_ClearClick(TObject*) {
  if (GetLockUI()) return;
  StartClear();
}

void TForm_GRIBSource::ComboBox_GridChange(TObject*) {
  TFormTools& tools = *ToolFactory->FormTools;
  if (GetLockUI()) return;
  const int32_t grid = tools.GetComboBoxItemIndex(ComboBox_Grid);
  if (grid < 0) return;
  GridIndex() = grid;
  JobSteps().SaveSettingsMap(*ToolFactory, *DataFactory);
}

void TForm_GRIBSource::Button_SyncClick(TObject*) {
  if (GetLockUI()) return;
  if (!TPackageMeasurement::GetRealtimeMeasurementsOff(DataFactory->InterfaceMeasured)) {
    ToolFactory->FormTools->SetMessageRealtimeOn(Edit_Sync);
    return;
  }
  PackageCloud->WriteLogCloud(Source.SyncLog);
  TInterfaceCloud& request = DataFactory->InterfaceCloudUser;
  SetCloudRequest(request, {Button_Sync, Button_Upload, Button_Close, Edit_Sync, ListBox_List},
                  {Source.Folder, Source.Folder, kExt, TCloudFileMode::Synchronise, {}});
  PackageCloud->SyncCloudFolderDn(request);
}

// Only a plain file name of the folder is sent: a name with a path could upload another file.
void TForm_GRIBSource::Button_UploadClick(TObject*) {
  TFormTools& tools = *ToolFactory->FormTools;
  if (GetLockUI()) return;
  const std::string name = Trim(Edit_Load->Text());
  if (name.empty()) return;
  if (!IsValidPathName(name)) {
    tools.SetMessage(Edit_Message, TThreadApplyGRIB::kInvalidFileName);
    return;
  }
  TInterfaceCloud& request = DataFactory->InterfaceCloudUser;
  SetCloudRequest(request, {Button_Sync, Button_Upload, Button_Close, Edit_Sync, nullptr},
                  {Source.Folder, Source.Folder, kExt, TCloudFileMode::Upload, name});
  PackageCloud->SyncCloudFile(request);
}

void TForm_GRIBSource::Button_CloseClick(TObject*) { Close(); }

TCube2D& TForm_GRIBSource::DataCube() const { return *(Routing().*Source.DataCube)[Boat()]; }

TCube2D& TForm_GRIBSource::Cube() const { return *(Routing().*Source.Cube)[Boat()]; }

std::string& TForm_GRIBSource::FileName() const { return (Routing().*Source.FileName)[Boat()]; }

int32_t& TForm_GRIBSource::GridIndex() const { return (Routing().*Source.Grid)[Boat()]; }

TInterfaceRouting& TForm_GRIBSource::Routing() const { return DataFactory->InterfaceRouting; }

size_t TForm_GRIBSource::Boat() const { return static_cast<size_t>(DataFactory->IndexBoat); }
