/*
 * Carries what the GRIB dialogs share: it turns a TGRIBSource into the description the base dialog
 * is built from, adds the upload button and the link box, and starts previews and cloud exchanges.
 * The preview job reaches the controls by their position in CustomUI, so the positions given to
 * AddCustom must stay those of the header's enum. Sync and upload both fill the one shared
 * InterfaceCloudUser request just before they start. PreviewValuesOf turns GRIB data into the
 * texts of the preview rows.
 */
#include "dialogs/CFormGRIBSource.h"

#include <cmath>

#include "cloud/CTPackageCloud.h"
#include "core/CTConstants.h"
#include "core/CTDateTools.h"
#include "core/CTStringTools.h"
#include "data/CTCube2D.h"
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

namespace {

constexpr const char* kDateTimePattern = "dd.mm.yyyy hh:nn";
// The order is that of the values in PreviewValuesOf, which fills rows 0 to 10. The twelfth label,
// "GRIB data", is row 11, the header's kAppliedRow.
constexpr const char* kRowLabels[] = {
    "Region",   "Parameter", "Region Lon",     "Region Lat",   "Resolution Lon", "Resolution Lat",
    "GMT from", "GMT to",    "Localtime from", "Localtime to", "Time pattern",   "GRIB data"};
constexpr float kColumnWidth = 420;
// A refusal names the file's message, where the file ends and what was left out: several lines
// of the dialog's width.
constexpr int32_t kMessageRows = 3;

// A free function that gets the source as a parameter, because it runs for the base class
// initialiser, when the member Source is not yet bound.
TSourceFiles SourceFilesOf(const TGRIBSource& source) {
  return {.Fields = source.Fields,
          .Caption = source.Caption,
          .Folder = source.Folder,
          .Ext = TForm_GRIBSource::kExt,
          .CloudTitle = "Cloud storage GRIB",
          .FilesTitle = "Available GRIB files",
          .PreviewCaption = "Preview GRIB",
          .FileRows = 5,
          .PreviewTitle = "Preview GRIB data",
          .RowLabels = kRowLabels,
          .PreviewGrid = TForm_GRIBSource::PreviewGrid,
          .HandleTitle = "Handle GRIB data",
          .HandleRows = source.HandleRows,
          .GridCaption = source.GridCaption,
          .ApplyCaption = source.ApplyCaption,
          .ClearCaption = source.ClearCaption};
}

}  // namespace

TForm_GRIBSource::TForm_GRIBSource(const TGRIBSource& source, TFmxObject* owner)
    : TForm_SourceFiles(SourceFilesOf(source), owner),
      Source(source),
      Button_Upload(NewRowControl<TButton>(*this, *Expander_Files, "Button_Upload", "Upload GRIB")),
      CheckBox_LinkDateTime(NewRowControl<TCheckBox>(*this, *Expander_Handle,
                                                     "CheckBox_LinkDateTime",
                                                     "Set date and time to GRIB file time")) {
  // The link box heads the handle group.
  Expander_Handle->InsertObject(0, CheckBox_LinkDateTime);
  SetCaption(source.Caption);
  LayOut();
  // The positions are registered once the controls exist, since the list takes their pointers.
  AddCustom({{LinkDateTime, CheckBox_LinkDateTime},
             {Message, Edit_Message},
             {PreviewGrid, TMSFMXGrid_PreView}});
  Button_Upload->OnClick = [this](TObject* s) { Button_UploadClick(s); };
}

// One column of all four groups would not fit a 900-pixel screen: the message and Close go
// below, the message wrapped into lines so that it reads whole.
void TForm_GRIBSource::LayOut() {
  auto* column = NewDialogControl<TLayout>(*this, *this, "Layout_Groups", TAlignLayout::Left);
  column->SetWidth(kColumnWidth);
  // The groups are moved from the dialog into the column, which leaves the space beside it to the
  // preview.
  for (TExpander* group : {Expander_Cloud, Expander_Files, Expander_Handle})
    group->SetParent(column);
  Expander_Preview->SetAlign(TAlignLayout::Client);
  TTextSettings wrapped = Edit_Message->TextSettings();
  wrapped.WordWrap = true;
  Edit_Message->SetTextSettings(wrapped);
  Edit_Message->SetHeight(kMessageRows * kDialogRowHeight);
  Edit_Message->SetAlign(TAlignLayout::Bottom);
  Button_Close->SetAlign(TAlignLayout::Bottom);
  // That is 840: the column takes 420 at the left, and the preview, aligned to Client, gets the
  // rest.
  SetClientWidth(static_cast<int>(2 * kColumnWidth));
  // The height follows the left column plus the message and one row for Close. The preview stands
  // beside the column and adds nothing.
  SetClientHeight(static_cast<int>(Expander_Cloud->Height() + Expander_Files->Height() +
                                   Expander_Handle->Height() + Edit_Message->Height() +
                                   kDialogRowHeight));
}

std::vector<std::string> TForm_GRIBSource::PreviewValues(const TCube2D& data) const {
  return PreviewValuesOf(*ToolFactory, data);
}

// Field spacing of the rows 4 and 5: a minute of latitude is a sea mile; a field stored from north
// to south has a negative latitude step, but its spacing is a distance.
std::vector<std::string> TForm_GRIBSource::PreviewValuesOf(TToolFactory& tools,
                                                           const TCube2D& data) {
  const TStringTools& text = *tools.StringTools;
  const TMapArea area = data.GetDataArea();
  const int32_t parameter = data.GetParameter();
  // The steps are used as minutes of arc. With 1852 m to the sea mile, a latitude step of -0.5 is
  // shown as a spacing of 926 m.
  const TPointF spacing = data.GetGridDim();
  const int32_t fields = data.GetTimeFieldCount();
  // The first and last field are asked for only if there is one; without fields both times are 0.
  const TDateTime first = fields > 0 ? data.GetTimeFirstField() : 0;
  const TDateTime last = fields > 0 ? data.GetTimeLastField() : 0;
  TDateTools& dates = *tools.DateTools;
  // The order must stay that of kRowLabels. Only the parameters 1 and 2 are looked up in
  // FieldKindNames; another value leaves its cell empty instead of indexing the table with it.
  return {data.GetRegionShort(),
          parameter == 1 || parameter == 2
              ? std::string(FieldKindNames[static_cast<size_t>(parameter)])
              : std::string(),
          text.FormatLongitude(area.P1, area.P2),
          text.FormatLatitude(area.P1, area.P2),
          text.FormatMeter(std::fabs(spacing.X) * MetersPerSeaMile),
          text.FormatMeter(std::fabs(spacing.Y) * MetersPerSeaMile),
          FormatDateTime(kDateTimePattern, first),
          FormatDateTime(kDateTimePattern, last),
          FormatDateTime(kDateTimePattern, dates.GMTToLocal(data.GetTimeZone(), first)),
          FormatDateTime(kDateTimePattern, dates.GMTToLocal(data.GetTimeZone(), last)),
          text.FormatMinute(static_cast<float>(data.GetFieldTimePattern()))};
}

void TForm_GRIBSource::FormShow(TObject*) {
  ShowFiles(PackageCloud->GetCloudBusy(DataFactory->InterfaceCloudUser, false));
}

void TForm_GRIBSource::StartPreview() {
  // The file name is read here, at the start. The job keeps working through the pointer to
  // CustomUI, so the dialog has to outlive it.
  TThread::Create<TThreadPreviewGRIB>(Source, Edit_Load->Text(), &CustomUI, *ToolFactory,
                                      *PackageFactory, *DataFactory, *RoutingFactory);
}

void TForm_GRIBSource::StartSync() {
  // Checked before the request is filled: the realtime sync of the currents uses the same
  // InterfaceCloudUser, which a refused sync leaves untouched.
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
  // Blanks around the name are dropped first, so a box with nothing but blanks counts as empty and
  // ends here without a message.
  const std::string name = Trim(Edit_Load->Text());
  if (name.empty()) return;
  if (!IsValidPathName(name)) {
    tools.SetMessage(Edit_Message, TThreadApplyGRIB::kInvalidFileName, TMessageKind::Refusal);
    return;
  }
  TInterfaceCloud& request = DataFactory->InterfaceCloudUser;
  // Unlike the sync, an upload passes no list box, and it names the one file to send.
  SetCloudRequest(request, {Button_Sync, Button_Upload, Button_Close, Edit_Sync, nullptr},
                  {Source.Folder, Source.Folder, kExt, TCloudFileMode::Upload, name});
  PackageCloud->SyncCloudFile(request);
}
