/*
 * Lets the user pick a chart file, load it in a background job, and mirror the chart folder from
 * the cloud. A click in the list copies the file name into Edit_Load, and the load job takes its
 * name from that field, not from the list. The settings are written through ShowMapSettings, which
 * addresses its controls by their position in CustomUI. A sync fills the shared InterfaceCloudMain
 * request, starts the exchange and leaves the reading of regions and list to a step that runs
 * after it.
 */
#include "dialogs/CFormMaps.h"

#include "cloud/CTPackageCloud.h"
#include "core/CTStringTools.h"
#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsEdit.h"
#include "data/CTToolFactory.h"
#include "dialogs/CTCloudRequests.h"
#include "dialogs/CTDialogRows.h"
#include "dialogs/CTThreadLoadMaps.h"
#include "dialogs/CTTimeZoneTexts.h"
#include "platform/fmx/ListBox.h"
#include "platform/rtl/SysUtils.h"
#include "shell/CTMainJobTools.h"
#include "shell/CTShellSteps.h"

namespace {

constexpr const char* kCaption = "Maps";

// Read-only, because these values are worked out from the loaded chart and its time zone and are
// not typed here.
TEdit* NewSettingEdit(TFmxObject& form, TExpander& parent, const std::string& name,
                      const std::string& caption) {
  TEdit* edit = NewCaptionedControl<TEdit>(form, parent, name, caption);
  edit->SetReadOnly(true);
  return edit;
}

}  // namespace

// The expanders are passed as parents to the rows inside them, so each must be created before its
// rows. Members are initialised in the order the header declares them, whatever the order of this
// list, so the two orders have to stay the same.
TForm_Maps::TForm_Maps(TFmxObject* owner)
    : TForm_Master(owner),
      Expander_Cloud(NewTopExpander(*this, "Expander_Cloud", "Cloud storage maps", 85)),
      Edit_Sync(NewRowControl<TEdit>(*this, *Expander_Cloud, "Edit_Sync")),
      Button_Sync(NewRowControl<TButton>(*this, *Expander_Cloud, "Button_Sync", "Synchronize")),
      Expander_List(NewTopExpander(*this, "Expander_List", "Available maps", 230)),
      ListBox_List(
          NewDialogControl<TListBox>(*this, *Expander_List, "ListBox_List", TAlignLayout::Client)),
      Edit_Load(NewRowControl<TEdit>(*this, *this, "Edit_Load")),
      Button_Load(NewRowControl<TButton>(*this, *this, "Button_Load", "Load")),
      Expander_Settings(NewTopExpander(*this, "Expander_Settings", "Map settings", 145)),
      Edit_TimeZone(NewSettingEdit(*this, *Expander_Settings, "Edit_TimeZone", "Timezone")),
      Edit_StandardTime(
          NewSettingEdit(*this, *Expander_Settings, "Edit_StandardTime", "Standard time")),
      Edit_CurrentTime(
          NewSettingEdit(*this, *Expander_Settings, "Edit_CurrentTime", "Current time")),
      Edit_Deviation(
          NewSettingEdit(*this, *Expander_Settings, "Edit_Deviation", "Magnetic declination")),
      Edit_Message(NewRowControl<TEdit>(*this, *this, "Edit_Message")),
      Button_Close(NewRowControl<TButton>(*this, *this, "Button_Close", "Close")) {
  SetCaption(kCaption);
  SetClientWidth(480);
  SetClientHeight(600);
  Edit_Sync->SetReadOnly(true);
  Edit_Message->SetReadOnly(true);
  // The order must match TCustom, since the controls are found by index: Edit_Deviation is at 3,
  // Edit_Load at 4 and Edit_Message at 5. A control inserted in the middle would send texts to the
  // wrong field.
  CustomUI = {Edit_TimeZone,  Edit_StandardTime, Edit_CurrentTime,
              Edit_Deviation, Edit_Load,         Edit_Message};
  OnShow = [this](TObject* s) { FormShow(s); };
  ListBox_List->OnClick = [this](TObject* s) { ListBox_ListClick(s); };
  // The click handler runs first so that Edit_Load holds the chosen file before the load reads it.
  ListBox_List->OnDblClick = [this](TObject* s) {
    ListBox_ListClick(s);
    Button_LoadClick(s);
  };
  Button_Load->OnClick = [this](TObject* s) { Button_LoadClick(s); };
  Button_Sync->OnClick = [this](TObject* s) { Button_SyncClick(s); };
  Button_Close->OnClick = [this](TObject* s) { Button_CloseClick(s); };
}

// Static, with all its data passed in, so that it can be used with a control list and without the
// form. The zone texts are worked out for the moment in time.DateTimeGMT, so the same zone can
// give another current time in summer than in winter.
void TForm_Maps::ShowMapSettings(const TControlRegistry* list, TToolFactory& toolFactory,
                                 const TInterfaceTime& time, const TInterfaceMap& map) {
  TFormTools& tools = *toolFactory.FormTools;
  const TTimeZoneTexts zone =
      TimeZoneTextsAt(*toolFactory.DateTools, time.TimeZone, time.DateTimeGMT);
  SetEdit(tools, list, TimeZone, zone.Name);
  SetEdit(tools, list, StandardTime, zone.StandardTime);
  SetEdit(tools, list, CurrentTime, zone.CurrentTime);
  SetEdit(tools, list, Deviation, toolFactory.StringTools->FormatDeviation(map.MapDeviation));
}

void TForm_Maps::SetFormData() {
  TFormTools& tools = *ToolFactory->FormTools;
  const std::string& chart = DataFactory->InterfaceMap.MapFileName;
  // An open-water area has no chart file to show here, so its name is kept out of Edit_Load too.
  if (IsOpenWaters(DataFactory->InterfaceMap)) {
    for (TEdit* edit :
         {Edit_Load, Edit_TimeZone, Edit_StandardTime, Edit_CurrentTime, Edit_Deviation}) {
      ClrEdit(tools, edit);
    }
    return;
  }
  SetEdit(tools, Edit_Load, chart);
  ShowMapSettings(&CustomUI, *ToolFactory, DataFactory->InterfaceTime, DataFactory->InterfaceMap);
}

void TForm_Maps::RefillList() {
  // The folder is read into ListMapName first, and the list box is then filled from that member
  // inside Run, which keeps the control work in one step.
  ToolFactory->FileTools->GetListFile(kFolder, ListMapName, kExt);
  ToolFactory->FormTools->Run(TExecutionMode::K, [this] {
    ListBox_List->Clear();
    for (int i = 0; i < ListMapName.Count(); ++i) ListBox_List->Add(ListMapName[i]);
  });
}

void TForm_Maps::FormShow(TObject*) {
  ShellSteps().GestureOff(*PackageFactory, *DataFactory);
  // While an exchange is busy, its text in Edit_Sync and the list are left as they are; the step
  // after the exchange refills the list.
  if (!PackageCloud->GetCloudBusy(DataFactory->InterfaceCloudMain, false)) {
    ClrEdit(*ToolFactory->FormTools, Edit_Sync);
    RefillList();
  }
  SetFormData();
}

void TForm_Maps::ListBox_ListClick(TObject*) {
  const TListBoxItem* item = ListBox_List->Selected();
  if (item != nullptr) SetEdit(*ToolFactory->FormTools, Edit_Load, item->Text());
}

void TForm_Maps::Button_LoadClick(TObject*) {
  // No second load is started while the user interface is locked. The job gets the text of
  // Edit_Load and the address of CustomUI, so the form has to outlive the job's use of that list.
  if (GetLockUI()) return;
  TThread::Create<TThreadLoadMaps>(Edit_Load->Text(), &CustomUI, *ToolFactory, *PackageFactory,
                                   *DataFactory, *RoutingFactory);
}

// The post-processing waits for the end of the exchange, also of one that was refused, then
// reads the charts' regions and the list again.
void TForm_Maps::Button_SyncClick(TObject*) {
  TInterfaceCloud& request = DataFactory->InterfaceCloudMain;
  // Remote and local folder are the same, so the mirror works directly on the folder that
  // RefillList reads.
  SetCloudRequest(request, {Button_Sync, nullptr, Button_Close, Edit_Sync, ListBox_List},
                  {kFolder, kFolder, kExt, TCloudFileMode::Mirror, {}});
  PackageCloud->SyncCloudFolderDn(request);
  AfterCloudExchange(*PackageCloud, [this] {
    ShellSteps().LoadRegions(*PackageFactory, DataFactory->InterfaceMap);
    RefillList();
  });
}

void TForm_Maps::Button_CloseClick(TObject*) { Close(); }
