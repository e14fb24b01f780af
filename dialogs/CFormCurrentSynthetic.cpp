/*
 * Builds and runs the dialog for synthetic currents: choose a file, load it, look at its three
 * fields, then apply or clear it for the shown boat. Loading fills the boat's data cube and
 * picture streams through the current package, and FormSetData copies that state into the
 * controls; FormGetData takes the choices back just before an apply. Apply and clear run as jobs
 * and need the chart "SailingArea.map". With another chart, Apply first runs a chart load whose
 * end starts the apply job.
 */
#include "dialogs/CFormCurrentSynthetic.h"

#include <string>
#include <utility>

#include "cloud/CTPackageCloud.h"
#include "core/CTConstants.h"
#include "core/CTDateTools.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsComboBox.h"
#include "data/CTFormToolsControls.h"
#include "data/CTFormToolsEdit.h"
#include "data/CTFormToolsLabels.h"
#include "data/CTFormToolsLayouts.h"
#include "data/CTToolFactory.h"
#include "dialogs/CTCloudExchange.h"
#include "dialogs/CTCloudRequests.h"
#include "dialogs/CTDialogRows.h"
#include "dialogs/CTThreadApplySynthCurrent.h"
#include "dialogs/CTThreadClearSynthCurrent.h"
#include "dialogs/CTThreadLoadMapDesktop.h"
#include "platform/fmx/Graphics.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/Objects.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IOUtils.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTShellSteps.h"
#include "sources/CTMapReader.h"
#include "sources/CTMapReaderTools.h"
#include "sources/CTPackageCurrent.h"

namespace {

// The listing in FormShow and the download in Button_SyncClick share this folder and extension, so
// that downloaded files turn up in the list.
constexpr const char* kFolder = "SynthCurrent";
constexpr const char* kExt = "syn";
constexpr const char* kNotFound = "SailingArea.map not found";
constexpr const char* kPreviewTitle = "Preview currents";
// Sets the number of preview panes and the length of the loops over them; the table of picture
// streams in FormSetData has to name as many.
constexpr int32_t kFieldCount = 3;
constexpr float kPreviewHeight = 190;
constexpr double kSecondsPerMinute = 60;

// The title of a preview whose field lies at local.
std::string PreviewTitleAt(TDateTime local) {
  // In this format "nn" stands for minutes, as "mm" can mean the month. A field at five past two
  // in the afternoon gives "Preview currents at 14:05".
  return std::string(kPreviewTitle) + " at " + FormatDateTime("hh:nn", local);
}

// The chart load that a synthetic apply needs first; at its end the apply job follows, so that
// the new chart's reset of every current comes before the synthetic current is applied.
class TChartLoadThenApply : public TThreadLoadMapDesktop {
 public:
  // Token and callback are moved into the thread object, the other arguments go on to the ordinary
  // chart load.
  TChartLoadThenApply(std::shared_ptr<const void> token, TProc afterEnd, TControlRegistry* ui,
                      TToolFactory& t, TPackageFactory& p, TDataFactory& d, TRoutingFactory& r)
      : TThreadLoadMapDesktop(ui, t, p, d, r),
        token_(std::move(token)),
        afterEnd_(std::move(afterEnd)) {}

 protected:
  // The base ending runs first, so the chart load has finished its own work before the apply job
  // is started.
  void CustomOnTerminate() override {
    TThreadLoadMapDesktop::CustomOnTerminate();
    // A load that ended with an exception starts no apply.
    if (!FatalException()) afterEnd_();
  }

 private:
  // Not read here; holding it is its purpose. It is released with the thread object, and
  // Button_ApplyClick asks ChartLoad whether a load still runs.
  std::shared_ptr<const void> token_;
  TProc afterEnd_;
};

}  // namespace

// The order matters: CustomUI copies the button pointers and WireHandlers writes through the
// control pointers, so BuildControls has to come before both.
TForm_CurrentSynthetic::TForm_CurrentSynthetic(TFmxObject* owner) : TForm_Master(owner) {
  SetCaption("Synthetic Currents");
  SetClientWidth(900);
  // The three previews stacked above the message line and the close button.
  SetClientHeight(static_cast<int>(kFieldCount * kPreviewHeight + 2 * kDialogRowHeight));
  BuildControls();
  // The position in this list is how a control is addressed, so the order of the three buttons
  // must be kept.
  CustomUI = {Button_Apply, Button_Clear, Button_Close};
  WireHandlers();
}

// The left column takes 380 of the 900 units of width and the previews fill the remaining 520.
// Within the column the cloud group lies at the top and the handling group at the bottom, and the
// file list gets the height between them.
void TForm_CurrentSynthetic::BuildControls() {
  auto* left = NewDialogControl<TLayout>(*this, *this, "Layout_Left", TAlignLayout::Left);
  left->SetWidth(380);
  Edit_Message = NewRowControl<TEdit>(*this, *this, "Edit_Message");
  Edit_Message->SetAlign(TAlignLayout::Bottom);
  Edit_Message->SetReadOnly(true);
  Button_Close = NewRowControl<TButton>(*this, *this, "Button_Close", "Close");
  Button_Close->SetAlign(TAlignLayout::Bottom);
  auto* previews = NewDialogControl<TLayout>(*this, *this, "Layout_Previews", TAlignLayout::Client);
  Expander_Cloud = NewDialogControl<TExpander>(*this, *left, "Expander_Cloud", TAlignLayout::Top,
                                               "Cloud storage synthetic currents");
  Edit_Sync = NewRowControl<TEdit>(*this, *Expander_Cloud, "Edit_Sync");
  Edit_Sync->SetReadOnly(true);
  Button_Sync = NewRowControl<TButton>(*this, *Expander_Cloud, "Button_Sync", "Synchronize");
  Expander_Handle = NewDialogControl<TExpander>(*this, *left, "Expander_Handle",
                                                TAlignLayout::Bottom, "Handle synthetic currents");
  CheckBox_NumericCurrents = NewRowControl<TCheckBox>(
      *this, *Expander_Handle, "CheckBox_NumericCurrents", "Show numeric currents");
  ComboBox_TimePattern = NewCaptionedControl<TComboBox>(
      *this, *Expander_Handle, "ComboBox_TimePattern", "Time between fields");
  ComboBox_SpeedChange = NewCaptionedControl<TComboBox>(
      *this, *Expander_Handle, "ComboBox_SpeedChange", "Currents speed change");
  ComboBox_AngleChange = NewCaptionedControl<TComboBox>(
      *this, *Expander_Handle, "ComboBox_AngleChange", "Currents angle change");
  ComboBox_Grid =
      NewCaptionedControl<TComboBox>(*this, *Expander_Handle, "ComboBox_Grid", "Currents grid [m]");
  Button_Apply = NewRowControl<TButton>(*this, *Expander_Handle, "Button_Apply", "Apply currents");
  Button_Clear = NewRowControl<TButton>(*this, *Expander_Handle, "Button_Clear", "Clear currents");
  Expander_Files = NewDialogControl<TExpander>(*this, *left, "Expander_Files", TAlignLayout::Client,
                                               "Available synthetic currents");
  Edit_Load = NewRowControl<TEdit>(*this, *Expander_Files, "Edit_Load");
  Edit_Load->SetAlign(TAlignLayout::Bottom);
  Button_Load = NewRowControl<TButton>(*this, *Expander_Files, "Button_Load", "Load");
  Button_Load->SetAlign(TAlignLayout::Bottom);
  ListBox_List =
      NewDialogControl<TListBox>(*this, *Expander_Files, "ListBox_List", TAlignLayout::Client);
  Expander_Cloud->SetHeight(TExpander::HeaderHeight + 2 * kDialogRowHeight);
  // Seven rows: the check box, four combos and two buttons. A further row needs a higher count
  // here, or it does not fit into the group.
  Expander_Handle->SetHeight(TExpander::HeaderHeight + 7 * kDialogRowHeight);
  BuildPreviews(*previews);
}

// Control names count from 1 while the arrays count from 0: k = 0 makes "Expander_Preview1", in
// line with SynthCurrentPreview1 in the routing data.
void TForm_CurrentSynthetic::BuildPreviews(TLayout& previews) {
  for (int32_t k = 0; k < kFieldCount; ++k) {
    const std::string n = std::to_string(k + 1);
    Expander_Preview[k] = NewDialogControl<TExpander>(*this, previews, "Expander_Preview" + n,
                                                      TAlignLayout::Top, kPreviewTitle);
    Expander_Preview[k]->SetHeight(kPreviewHeight);
    Label_Preview[k] = NewRowControl<TLabel>(*this, *Expander_Preview[k], "Label_Preview" + n);
    Label_Preview[k]->SetAlign(TAlignLayout::Bottom);
    Image_Preview[k] = NewDialogControl<TImage>(*this, *Expander_Preview[k], "Image_Preview" + n,
                                                TAlignLayout::Client);
  }
}

// A double click in the list runs the same handler as the Load button. That handler reads
// Edit_Load and not the list, so it relies on ListBox_ListClick having copied the selected name.
void TForm_CurrentSynthetic::WireHandlers() {
  OnShow = [this](TObject* s) { FormShow(s); };
  ComboBox_TimePattern->OnChange = [this](TObject* s) { ComboBox_TimePatternChange(s); };
  ListBox_List->OnClick = [this](TObject* s) { ListBox_ListClick(s); };
  ListBox_List->OnDblClick = [this](TObject* s) { Button_LoadClick(s); };
  Button_Load->OnClick = [this](TObject* s) { Button_LoadClick(s); };
  Button_Sync->OnClick = [this](TObject* s) { Button_SyncClick(s); };
  Button_Apply->OnClick = [this](TObject* s) { Button_ApplyClick(s); };
  Button_Clear->OnClick = [this](TObject* s) { Button_ClearClick(s); };
  Button_Close->OnClick = [this](TObject* s) { Button_CloseClick(s); };
}

// Decides by the chart file name in the map settings; applying and clearing both depend on it.
bool TForm_CurrentSynthetic::IsSailingArea() const {
  return DataFactory->InterfaceMap.MapFileName == kSailingArea;
}

// Leaves the dialog as it is under the UI lock. The list is read anew at each showing, so files
// added to the folder since then appear.
void TForm_CurrentSynthetic::FormShow(TObject*) {
  if (GetLockUI()) return;
  TFormTools& tools = *ToolFactory->FormTools;
  ShellSteps().GestureOff(*PackageFactory, *DataFactory);
  SetFormCaption(tools, this, "Synthetic currents", DataFactory->IndexBoat,
                 DataFactory->InterfaceLight.MultiBoat);
  const bool teamExchange = ExchangeRunning(PackageCloud, DataFactory->InterfaceCloudUser);
  // While a team exchange runs, the text of the sync line is kept.
  if (!teamExchange) ClrEdit(tools, Edit_Sync);
  ClrEdit(tools, Edit_Message);
  ToolFactory->FileTools->GetListFile(kFolder, ListBox_List, kExt);
  FormSetData();
}

// Times count in days, so the offset goes from minutes to seconds to a part of a day. With a first
// time of 12:00 and a step of 30, field 2 lies 60 minutes or 3600 s later, which is 1/24 day, and
// the titles read 12:00, 12:30 and 13:00.
void TForm_CurrentSynthetic::SetPreviewTitles(TDateTime firstLocal, int64_t stepMinutes) {
  for (int32_t k = 0; k < kFieldCount; ++k) {
    const double offsetS = static_cast<double>(k * stepMinutes) * kSecondsPerMinute;
    SetExpanderText(*ToolFactory->FormTools, Expander_Preview[k],
                    PreviewTitleAt(firstLocal + offsetS / SecsPerDay));
  }
}

// Copies the shown boat's state into the controls. It runs at showing and after a load, also a
// refused one, so that the panes agree with what the data cube holds.
void TForm_CurrentSynthetic::FormSetData() {
  TFormTools& tools = *ToolFactory->FormTools;
  TInterfaceRouting& routing = DataFactory->InterfaceRouting;
  const size_t b = static_cast<size_t>(DataFactory->IndexBoat);
  SetEdit(tools, Edit_Load, routing.SynthCurrentFileName[b]);
  SetComboBoxItems(tools, ComboBox_Grid, ToListString(GridSpacingNames),
                   routing.SynthCurrentGrid[b]);
  SetComboBoxItems(tools, ComboBox_TimePattern, ToListString(SynthStepNames),
                   routing.SynthCurrentTimePattern[b]);
  SetComboBoxItems(tools, ComboBox_SpeedChange, ToListString(SpeedScaleNames),
                   routing.SynthCurrentScaleSpeed[b]);
  SetComboBoxItems(tools, ComboBox_AngleChange, ToListString(SynthAngleNames),
                   routing.SynthCurrentScaleAngle[b]);
  const TCube2D& data = *routing.SynthCurrentDataCube[b];
  // Without loaded data the cube has no times or captions to ask for: the titles lose their time
  // and the labels and pictures are emptied, so nothing of an earlier file stays.
  if (!data.GetIsLoaded()) {
    for (int32_t k = 0; k < kFieldCount; ++k) {
      SetExpanderText(tools, Expander_Preview[k], kPreviewTitle);
      SetLabel(tools, Label_Preview[k], "");
      ClrImage(tools, Image_Preview[k], TAlphaColors::White);
    }
    return;
  }
  // The streams are three separate fields of the routing data; the table makes them reachable by
  // field number, and the boat's entry is picked inside the loop.
  const TListBoatOwnedMemoryStream* previews[kFieldCount] = {
      &routing.SynthCurrentPreview1, &routing.SynthCurrentPreview2, &routing.SynthCurrentPreview3};
  const uint8_t zone = DataFactory->InterfaceTime.TimeZone;
  for (int32_t k = 0; k < kFieldCount; ++k) {
    // Field times are held in GMT and shown in the zone set for the program.
    const TDateTime local = ToolFactory->DateTools->GMTToLocal(zone, data.GetTimeField(k));
    SetExpanderText(tools, Expander_Preview[k], PreviewTitleAt(local));
    SetLabel(tools, Label_Preview[k], data.GetText(0, k));
    ShowPreviewPicture(k, (*previews[k])[b].get());
  }
}

// A file may carry no picture for a field (a stream of 0 bytes) or one this program cannot
// read: that field shows none, and its caption and time stay. The picture is read from its
// start at every showing, so that reopening the dialog shows it again.
void TForm_CurrentSynthetic::ShowPreviewPicture(int32_t k, TMemoryStream* picture) {
  TFormTools& tools = *ToolFactory->FormTools;
  ClrImage(tools, Image_Preview[k], TAlphaColors::White);
  // A missing stream is treated like an empty one: the pane stays white.
  if (picture == nullptr || picture->Size() == 0) return;
  picture->SetPosition(0);
  try {
    SetImage(tools, Image_Preview[k], *picture);
  } catch (const EBitmapLoadingFailed&) {
    // A failed load leaves the white of above.
  }
}

// The counterpart of FormSetData, for the shown boat. The numeric tick goes into the data cube
// itself, the four combo choices into the routing settings.
void TForm_CurrentSynthetic::FormGetData() {
  TFormTools& tools = *ToolFactory->FormTools;
  TInterfaceRouting& routing = DataFactory->InterfaceRouting;
  const size_t b = static_cast<size_t>(DataFactory->IndexBoat);
  routing.SynthCurrentGrid[b] = GetComboBoxItemIndex(tools, ComboBox_Grid);
  routing.SynthCurrentDataCube[b]->SetNumericData(CheckBox_NumericCurrents->IsChecked());
  routing.SynthCurrentTimePattern[b] = GetComboBoxItemIndex(tools, ComboBox_TimePattern);
  routing.SynthCurrentScaleSpeed[b] = GetComboBoxItemIndex(tools, ComboBox_SpeedChange);
  routing.SynthCurrentScaleAngle[b] = GetComboBoxItemIndex(tools, ComboBox_AngleChange);
}

// Changes just the three titles, counted from the current local time; the choice itself reaches
// the settings in FormGetData, at the next apply.
void TForm_CurrentSynthetic::ComboBox_TimePatternChange(TObject*) {
  if (GetLockUI()) return;
  const int32_t index = ComboBox_TimePattern->ItemIndex();
  // The index is used directly on the table of steps, so no selection (-1) and a position beyond
  // its end are turned away first.
  if (index < 0 || index >= static_cast<int32_t>(SynthStepMinutes.size())) return;
  SetPreviewTitles(DataFactory->InterfaceTime.DateTimeLOC, SynthStepMinutes[index]);
}

// A click beside the entries selects nothing and leaves the name as it is. Choosing a name loads
// nothing yet.
void TForm_CurrentSynthetic::ListBox_ListClick(TObject*) {
  if (GetLockUI() || ListBox_List->Selected() == nullptr) return;
  SetEdit(*ToolFactory->FormTools, Edit_Load, ListBox_List->Selected()->Text());
}

// Only a plain file name of the folder is read; a damaged file is reported and leaves nothing
// loaded.
void TForm_CurrentSynthetic::Button_LoadClick(TObject*) {
  if (GetLockUI()) return;
  const std::string name = Edit_Load->Text();
  // Stored before the load because FormSetData writes Edit_Load back from this field; a refused
  // name thus stays visible beside its message.
  DataFactory->InterfaceRouting.SynthCurrentFileName[DataFactory->IndexBoat] = name;
  // What was said of the file before is no word on this one.
  ClrEdit(*ToolFactory->FormTools, Edit_Message);
  try {
    // The field times are set after the load, from the data just read. If the load throws
    // EReadError that step is skipped and the error text goes to the message line; another kind of
    // exception leaves the method.
    PackageFactory->PackageCurrent->LoadSynthCurrent(name, *DataFactory);
    PackageFactory->PackageCurrent->SetSynthCurrentTimeField(
        DataFactory->IndexBoat, DataFactory->InterfaceRouting, DataFactory->InterfaceTime);
  } catch (const EReadError& e) {
    ToolFactory->FormTools->SetMessage(Edit_Message, e.what(), TMessageKind::Refusal);
  }
  FormSetData();
}

void TForm_CurrentSynthetic::Button_SyncClick(TObject*) {
  if (GetLockUI()) return;
  DownloadReferenceFolder(*PackageCloud, DataFactory->InterfaceCloudMain,
                          {Button_Sync, nullptr, Button_Close, Edit_Sync, ListBox_List}, kFolder,
                          kExt);
}

// Checks the chart again, because this also runs as the callback at the end of a chart load, when
// the map settings may have changed since the click.
void TForm_CurrentSynthetic::StartApply() {
  if (!IsSailingArea()) return;
  TThread::Create<TThreadApplySynthCurrent>(&CustomUI, *ToolFactory, *PackageFactory, *DataFactory,
                                            *RoutingFactory);
}

// Synthetic currents belong to "SailingArea.map": when another chart is shown, that chart is
// loaded first and the apply follows at the end of its load.
void TForm_CurrentSynthetic::Button_ApplyClick(TObject*) {
  // The second condition keeps a further click from starting another chart load while one is under
  // way.
  if (GetLockUI() || ChartLoad.Running()) return;
  // The choices are taken over only when the boat has loaded data, since FormGetData also writes
  // into that data cube.
  if (DataFactory->InterfaceRouting.SynthCurrentDataCube[DataFactory->IndexBoat]->GetIsLoaded()) {
    FormGetData();
  }
  TFormTools& tools = *ToolFactory->FormTools;
  ClrEdit(tools, Edit_Message);
  if (IsSailingArea()) {
    StartApply();
    return;
  }
  // Looked for before the map settings are touched, so a missing file leaves the chosen chart and
  // the saved settings as they were.
  if (!FileExists(ToolFactory->FileTools->GetFileName(TMapReader::kMapFolder, kSailingArea))) {
    tools.SetMessage(Edit_Message, kNotFound, TMessageKind::Refusal);
    return;
  }
  // Name and settings are set before the thread is created, so the load finds the new chart name,
  // and so does the check in StartApply afterwards.
  DataFactory->InterfaceMap.MapFileName = kSailingArea;
  ShellSteps().SaveSettings(*ToolFactory, *DataFactory);
  TThread::Create<TChartLoadThenApply>(
      ChartLoad.NewToken(), [this] { StartApply(); }, &CustomUI, *ToolFactory, *PackageFactory,
      *DataFactory, *RoutingFactory);
}

// The file name and the pictures are emptied at once, whatever chart is shown; the job that clears
// the current starts only with "SailingArea.map".
void TForm_CurrentSynthetic::Button_ClearClick(TObject*) {
  if (GetLockUI()) return;
  TFormTools& tools = *ToolFactory->FormTools;
  ClrEdit(tools, Edit_Load);
  for (TImage* image : Image_Preview) ClrImage(tools, image, TAlphaColors::White);
  if (!IsSailingArea()) return;
  TThread::Create<TThreadClearSynthCurrent>(&CustomUI, *ToolFactory, *PackageFactory, *DataFactory,
                                            *RoutingFactory);
}

void TForm_CurrentSynthetic::Button_CloseClick(TObject*) { Close(); }
