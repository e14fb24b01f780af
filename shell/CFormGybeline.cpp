#include "shell/CFormGybeline.h"

// This file holds the window's construction (controls from the tables, handlers bound by name),
// its dialogs and its life cycle.

#include <array>
#include <utility>

#include "cloud/CTPackageCloud.h"
#include "core/CTConstants.h"
#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsComboBox.h"
#include "data/CTFormToolsControls.h"
#include "data/CTFormToolsLabels.h"
#include "data/CTFormToolsLayouts.h"
#include "data/CTFormToolsListView.h"
#include "data/CTToolFactory.h"
#include "platform/fmx/DateTimeCtrls.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/ListView.h"
#include "platform/fmx/Memo.h"
#include "platform/fmx/Objects.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"
#include "platform/grid/GridPainter.h"
#include "platform/rtl/Dispatcher.h"
#include "platform/rtl/Threads.h"
#include "platform/rtl/Exceptions.h"
#include "routing/CTPackageFactory.h"
#include "routing/CTRoutingFactory.h"
#include "sources/CTPackageMaps.h"
#include "shell/CFormSetupGybeline.h"
#include "shell/CTFormBundleTools.h"
#include "shell/CTPackageLight.h"
#include "shell/CTShellSteps.h"
#include "shell/CTStateIcons.h"
#include "shell/CTSuperTask.h"
#include "shell/CTTaskLoadData.h"
#include "shell/CTTaskLoadMapDesktop.h"

namespace {

using TNotifyHandler = void (TForm_Gybeline::*)(TObject*);
using TPaintHandler = void (TForm_Gybeline::*)(TObject*, TCanvas*, const TRectF&);

// Handler names of the control table and the methods they run. Several names of one family
// (the four strip panels' buttons, the two jumbo combo boxes) share one method that tells the
// sender apart.
const std::pair<std::string_view, TNotifyHandler> kNotifyHandlers[] = {
    {"Expander_ExpandedChanging", &TForm_Gybeline::Expander_ExpandedChanging},
    {"VertScrollBox_BoatsCalcContentBounds", &TForm_Gybeline::VertScrollBox_BoatsCalcContentBounds},
    {"VertScrollBox_RgtCalcContentBounds", &TForm_Gybeline::VertScrollBox_RgtCalcContentBounds},
    {"Expander_MapResize", &TForm_Gybeline::Expander_MapResize},
    {"Expander_TimeShiftResize", &TForm_Gybeline::Expander_TimeShiftResize},
    {"Layout_TimeMMinResize", &TForm_Gybeline::Layout_TimeMMinResize},
    {"SpeedButton_OpenAllClick", &TForm_Gybeline::SpeedButton_OpenAllClick},
    {"SpeedButton_CloseAllClick", &TForm_Gybeline::SpeedButton_CloseAllClick},
    {"SpeedButton_DefaultClick", &TForm_Gybeline::SpeedButton_DefaultClick},
    {"CheckBox_StripChartChange", &TForm_Gybeline::CheckBox_StripChartChange},
    {"ComboBox_StripPositionChange", &TForm_Gybeline::ComboBox_StripPositionChange},
    {"ComboBox_StripFetchChange", &TForm_Gybeline::ComboBox_StripPositionChange},
    {"SpeedButton_StripWindClick", &TForm_Gybeline::SpeedButton_StripIntervalClick},
    {"SpeedButton_StripCurrentsClick", &TForm_Gybeline::SpeedButton_StripIntervalClick},
    {"SpeedButton_StripBoatsClick", &TForm_Gybeline::SpeedButton_StripIntervalClick},
    {"SpeedButton_StripXJumbosClick", &TForm_Gybeline::SpeedButton_StripIntervalClick},
    {"Button_StripWindTimeFromClick", &TForm_Gybeline::Button_StripTimeFromClick},
    {"Button_StripCurrentsTimeFromClick", &TForm_Gybeline::Button_StripTimeFromClick},
    {"Button_StripBoatsTimeFromClick", &TForm_Gybeline::Button_StripTimeFromClick},
    {"Button_StripXJumbosTimeFromClick", &TForm_Gybeline::Button_StripTimeFromClick},
    {"Button_StripWindTimeToClick", &TForm_Gybeline::Button_StripTimeToClick},
    {"Button_StripCurrentsTimeToClick", &TForm_Gybeline::Button_StripTimeToClick},
    {"Button_StripBoatsTimeToClick", &TForm_Gybeline::Button_StripTimeToClick},
    {"Button_StripXJumbosTimeToClick", &TForm_Gybeline::Button_StripTimeToClick},
    {"ComboBox_BoatLftChange", &TForm_Gybeline::ComboBox_BoatJumboChange},
    {"ComboBox_BoatRgtChange", &TForm_Gybeline::ComboBox_BoatJumboChange},
    {"ComboBox_XBoatLChange", &TForm_Gybeline::ComboBox_XBoatChange},
    {"ComboBox_XBoatRChange", &TForm_Gybeline::ComboBox_XBoatChange},
    {"Button_TimeClick", &TForm_Gybeline::Button_TimeClick},
    {"DateLocalChange", &TForm_Gybeline::DateLocalChange},
    {"Button_TimeRoutingClick", &TForm_Gybeline::Button_TimeRoutingClick},
    {"Button_TimeTrackClick", &TForm_Gybeline::Button_TimeTrackClick},
    {"SpeedButton_BoatClick", &TForm_Gybeline::SpeedButton_BoatClick},
    {"SpeedButton_LegUpClick", &TForm_Gybeline::SpeedButton_LegUpClick},
    {"SpeedButton_LegDnClick", &TForm_Gybeline::SpeedButton_LegDnClick},
    {"RadioButton_TidesGMTClick", &TForm_Gybeline::RadioButton_TidesGMTClick},
    {"RadioButton_TidesLocalTimeClick", &TForm_Gybeline::RadioButton_TidesLocalTimeClick},
    {"MenuItemClick", &TForm_Gybeline::MenuItemClick},
    {"Image_MapResize", &TForm_Gybeline::Image_MapResize},
    {"Button_ZoomClick", &TForm_Gybeline::Button_ZoomClick},
    {"Button_TestClick", &TForm_Gybeline::Button_TestClick},
    {"SpeedButton_PlayClick", &TForm_Gybeline::SpeedButton_PlayClick},
    {"SpeedButton_PauseClick", &TForm_Gybeline::SpeedButton_PauseClick},
    {"SpeedButton_StepUpClick", &TForm_Gybeline::SpeedButton_StepUpClick},
    {"SpeedButton_StepDnClick", &TForm_Gybeline::SpeedButton_StepDnClick},
    {"CheckBox_SkerrowChange", &TForm_Gybeline::CheckBox_SkerrowChange},
    {"RadioButton_WindClick", &TForm_Gybeline::RadioButton_WindClick},
    {"RadioButton_CurrentClick", &TForm_Gybeline::RadioButton_CurrentClick},
    {"ComboBox_PolarsORCChange", &TForm_Gybeline::ComboBox_PolarsORCChange},
    {"ComboBox_PolarsHiRPChange", &TForm_Gybeline::ComboBox_PolarsHiRPChange},
    {"ComboBox_CourseChange", &TForm_Gybeline::ComboBox_CourseChange},
    {"ComboBox_CourseAreasChange", &TForm_Gybeline::ComboBox_CourseAreasChange},
    {"ComboBox_BoundariesChange", &TForm_Gybeline::ComboBox_BoundariesChange},
    {"Button_LinkCourseToWindClick", &TForm_Gybeline::Button_LinkCourseToWindClick},
    {"SpeedButton_CopyPolarsORCClick", &TForm_Gybeline::SpeedButton_CopyClick},
    {"SpeedButton_CopyPolarsHIRPClick", &TForm_Gybeline::SpeedButton_CopyClick},
    {"SpeedButton_CopyCourseClick", &TForm_Gybeline::SpeedButton_CopyClick},
    {"SpeedButton_CopyTrueWindClick", &TForm_Gybeline::SpeedButton_CopyClick},
    {"SpeedButton_CopyGRIBWindClick", &TForm_Gybeline::SpeedButton_CopyClick},
    {"SpeedButton_CopyCoachboatWindClick", &TForm_Gybeline::SpeedButton_CopyClick},
    {"SpeedButton_CopyPatternWindClick", &TForm_Gybeline::SpeedButton_CopyClick},
    {"SpeedButton_CopyModelCurrentClick", &TForm_Gybeline::SpeedButton_CopyClick},
    {"SpeedButton_CopyGRIBCurrentClick", &TForm_Gybeline::SpeedButton_CopyClick},
    {"SpeedButton_CopySimulatorCurrentClick", &TForm_Gybeline::SpeedButton_CopyClick},
    {"SpeedButton_PolarsMouseUp", &TForm_Gybeline::SpeedButton_DialogMouseUp},
    {"SpeedButton_CourseAreasMouseUp", &TForm_Gybeline::SpeedButton_DialogMouseUp},
    {"SpeedButton_BoundariesMouseUp", &TForm_Gybeline::SpeedButton_DialogMouseUp},
    {"SpeedButton_TideTablesMouseUp", &TForm_Gybeline::SpeedButton_DialogMouseUp},
    {"SpeedButton_TrueWindMouseUp", &TForm_Gybeline::SpeedButton_DialogMouseUp},
    {"SpeedButton_GRIBWindMouseUp", &TForm_Gybeline::SpeedButton_DialogMouseUp},
    {"SpeedButton_SimulatorWindMouseUp", &TForm_Gybeline::SpeedButton_DialogMouseUp},
    {"SpeedButton_PatternWindMouseUp", &TForm_Gybeline::SpeedButton_DialogMouseUp},
    {"SpeedButton_ModelCurrentMouseUp", &TForm_Gybeline::SpeedButton_DialogMouseUp},
    {"SpeedButton_GRIBCurrentMouseUp", &TForm_Gybeline::SpeedButton_DialogMouseUp},
    {"SpeedButton_SimulatorCurrentMouseUp", &TForm_Gybeline::SpeedButton_DialogMouseUp},
    {"SpeedButton_TrackCurrentMouseUp", &TForm_Gybeline::SpeedButton_DialogMouseUp},
    {"SpeedButton_SynthCurrentMouseUp", &TForm_Gybeline::SpeedButton_DialogMouseUp},
    {"SpeedButton_CoursesMouseUp", &TForm_Gybeline::SpeedButton_CoursesMouseUp},
    {"SpeedButton_HiRPMouseUp", &TForm_Gybeline::SpeedButton_HiRMouseUp},
    {"SpeedButton_HiRSMouseUp", &TForm_Gybeline::SpeedButton_HiRMouseUp},
    {"SpeedButton_MasterPolarsMouseUp", &TForm_Gybeline::SpeedButton_MasterPolarsMouseUp},
    {"RoutingDataChange", &TForm_Gybeline::RoutingDataChange},
    {"ComboBox_MethodSmallBoatsChange", &TForm_Gybeline::ComboBox_MethodSmallBoatsChange},
    {"ComboBox_MethodAccuracyChange", &TForm_Gybeline::ComboBox_MethodAccuracyChange},
    {"ComboBox_MethodWindShiftChange", &TForm_Gybeline::ComboBox_MethodWindShiftChange},
    {"CheckBox_DrawMapSettingsChange", &TForm_Gybeline::CheckBox_DrawMapSettingsChange},
    {"ComboBox_BoatSizeRoutingChange", &TForm_Gybeline::ComboBox_BoatSizeChange},
    {"ComboBox_BoatSizeTracksChange", &TForm_Gybeline::ComboBox_BoatSizeChange},
    {"SpeedButton_ScaleCurrentDnClick", &TForm_Gybeline::SpeedButton_ScaleCurrentClick},
    {"SpeedButton_ScaleCurrentUpClick", &TForm_Gybeline::SpeedButton_ScaleCurrentClick},
    {"Button_RoutingLegClick", &TForm_Gybeline::Button_RoutingClick},
    {"Button_RoutingAllClick", &TForm_Gybeline::Button_RoutingClick},
    {"Button_RoutingClrClick", &TForm_Gybeline::Button_RoutingClrClick},
};

/// The leader board's columns, in pixels: together the width of the right column's panels.
constexpr float kLeaderBoardColumnWidths[] = {36, 72, 86, 56};

const std::pair<std::string_view, TPaintHandler> kPaintHandlers[] = {
    {"Image_StripPaint", &TForm_Gybeline::Image_StripPaint},
    {"Image_PlayerPaint", &TForm_Gybeline::Image_PlayerPaint},
    {"Image_GRIBWindPaint", &TForm_Gybeline::Image_StatePaint},
    {"Image_CoachboatWindPaint", &TForm_Gybeline::Image_StatePaint},
    {"Image_PatternWindPaint", &TForm_Gybeline::Image_StatePaint},
    {"Image_ModelCurrentPaint", &TForm_Gybeline::Image_StatePaint},
    {"Image_GribCurrentPaint", &TForm_Gybeline::Image_StatePaint},
    {"Image_SynthCurrentPaint", &TForm_Gybeline::Image_StatePaint},
    {"Image_RoutingPaint", &TForm_Gybeline::Image_StatePaint},
    {"Image_WindSyncPaint", &TForm_Gybeline::Image_StatePaint},
    {"Image_CurrentSyncPaint", &TForm_Gybeline::Image_StatePaint},
};

template <class THandler, size_t N>
THandler FindHandler(const std::pair<std::string_view, THandler> (&table)[N],
                     std::string_view name) {
  for (const auto& [handlerName, handler] : table) {
    if (handlerName == name) return handler;
  }
  return nullptr;
}

// The change event of the classes that have one.
TNotifyEvent* ChangeEvent(TFmxObject& control) {
  if (auto* c = dynamic_cast<TCheckBox*>(&control)) return &c->OnChange;
  if (auto* c = dynamic_cast<TRadioButton*>(&control)) return &c->OnChange;
  if (auto* c = dynamic_cast<TComboBox*>(&control)) return &c->OnChange;
  if (auto* c = dynamic_cast<TDateEdit*>(&control)) return &c->OnChange;
  if (auto* c = dynamic_cast<TTimeEdit*>(&control)) return &c->OnChange;
  if (auto* c = dynamic_cast<TEdit*>(&control)) return &c->OnChange;
  return nullptr;
}

// The notify-style event of a row; nullptr when the control's class has no such event.
TNotifyEvent* NotifyEvent(TFmxObject& object, TControlEvent event) {
  auto* control = dynamic_cast<TControl*>(&object);
  switch (event) {
    case TControlEvent::OnClick:
      return control ? &control->OnClick : nullptr;
    case TControlEvent::OnChange:
      return ChangeEvent(object);
    case TControlEvent::OnResize:
      return control ? &control->OnResize : nullptr;
    case TControlEvent::OnExpandedChanging: {
      auto* expander = dynamic_cast<TExpander*>(&object);
      return expander ? &expander->OnExpandedChanging : nullptr;
    }
    case TControlEvent::OnCalcContentBounds: {
      auto* box = dynamic_cast<TVertScrollBox*>(&object);
      return box ? &box->OnCalcContentBounds : nullptr;
    }
    case TControlEvent::None:
    case TControlEvent::OnMouseUp:
    case TControlEvent::OnPaint:
      return nullptr;
  }
  return nullptr;
}

}  // namespace

TForm_Gybeline::TForm_Gybeline(TFmxObject* owner) : TForm(owner) {
  SetName("Form_Gybeline");
  SetCaption("Gybeline - v2019.45.9");
  SetClientWidth(1600);
  SetClientHeight(900);
  SetPosition(TFormPosition::ScreenCenter);
  // The leader board and the dialogs' tables are grids: without their painter every window
  // of the program left them blank.
  RegisterGridPainter();
  FillStateIcons(ImageList16x16);
  Timer_Player.SetEnabled(false);
  Timer_Player.SetInterval(1000);
  // The menu bar is the form's child, as a designed form has it: its window shows it.
  MainMenu.SetParent(this);
  controls_ = BuildControlTree(
      *this, MainMenu, MainWindowRows(),
      [this](TFmxObject& control, const TControlRow& row) { BindHandler(control, row); });
  for (const TStripPanel& panel : kStripPanels) {
    Control<TControl>(panel.Expander)->OnResize = [this](TObject* s) {
      if (!destroying_) Expander_StripChartResize(s);
    };
  }
  auto* map = Control<TImage>("Image_Map");
  map->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, float x, float y) {
    Image_MapMouseDown(s, b, sh, x, y);
  };
  map->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, float x, float y) {
    Image_MapMouseUp(s, b, sh, x, y);
  };
  map->OnMouseMove = [this](TObject* s, TShiftState sh, float x, float y) {
    Image_MapMouseMove(s, sh, x, y);
  };
  map->OnMouseLeave = [this](TObject* s) { Image_MapMouseLeave(s); };
  map->OnMouseWheel = [](TObject*, TShiftState, int, bool&) {};
  map->OnDblClick = [this](TObject* s) {
    if (!destroying_) Image_MapDblClick(s);
  };
  map->OnPaint = [this](TObject* s, TCanvas* c, const TRectF& r) { Image_MapPaint(s, c, r); };
  auto* board = Control<TTMSFMXGrid>("TMSFMXGrid_LeaderBoard");
  board->OnGetCellLayout = [this](TObject* s, int col, int row, TGridCellLayout& layout) {
    TMSFMXGrid_LeaderBoardGetCellLayout(s, col, row, layout);
  };
  // Place, sail number, helm and metres behind the leader, side by side in the right column.
  board->SetColumnCount(static_cast<int>(std::size(kLeaderBoardColumnWidths)));
  board->Options().Editing.Enabled = false;  // the places the chart works out, shown only
  for (size_t col = 0; col < std::size(kLeaderBoardColumnWidths); ++col) {
    board->SetColumnWidths(static_cast<int>(col), kLeaderBoardColumnWidths[col]);
  }
  OnCreate = [this](TObject* s) { FormCreate(s); };
  Timer_Player.OnTimer = [this](TObject* s) {
    if (!destroying_) Timer_PlayerTimer(s);
  };
  OnShow = [this](TObject* s) { FormShow(s); };
  OnClose = [this](TObject* s, TCloseAction& action) { FormClose(s, action); };
  OnDestroy = [this](TObject* s) { FormDestroy(s); };
}

TForm_Gybeline::~TForm_Gybeline() {
  // Freeing the controls makes their containers lay out again, which would run handlers on
  // controls already gone: from here on no handler acts.
  destroying_ = true;
  Timer_Player.SetEnabled(false);
  TDispatcher::RemovePosted(this);
  BeforeDestruction();
  DestroyComponents();
}

void TForm_Gybeline::BindHandler(TFmxObject& control, const TControlRow& row) {
  if (row.Event == TControlEvent::OnPaint) {
    if (TPaintHandler handler = FindHandler(kPaintHandlers, row.Handler)) {
      dynamic_cast<TControl&>(control).OnPaint = [this, handler](TObject* s, TCanvas* c,
                                                                 const TRectF& r) {
        if (!destroying_) (this->*handler)(s, c, r);
      };
      return;
    }
    unbound_.push_back(row.Handler);
    return;
  }
  const TNotifyHandler handler = FindHandler(kNotifyHandlers, row.Handler);
  if (handler == nullptr) {
    unbound_.push_back(row.Handler);
    return;
  }
  const auto run = [this, handler](TObject* s) {
    if (!destroying_) (this->*handler)(s);
  };
  if (row.Event == TControlEvent::OnMouseUp) {
    dynamic_cast<TControl&>(control).OnMouseUp = [run](TObject* s, TMouseButton, TShiftState, float,
                                                       float) { run(s); };
    return;
  }
  TNotifyEvent* event = NotifyEvent(control, row.Event);
  if (event == nullptr) {
    throw EArgumentException("Control " + row.Name + " has no event for " + row.Handler);
  }
  *event = run;
}

// ---- Dialogs and jobs ------------------------------------------------------------------------

TForm* TForm_Gybeline::Dialog(TDialogKind kind) const { return dialogs_.at(DialogIndex(kind)); }

void TForm_Gybeline::CheckDialogs() const {
  for (const TDialogName& name : kDialogNames) {
    if (Dialog(name.Kind) == nullptr) {
      throw EArgumentException("The main window has no dialog " + std::string(name.ClassName));
    }
  }
}

bool TForm_Gybeline::ShowDialog(TDialogKind kind) {
  TForm* dialog = Dialog(kind);
  if (dialog == nullptr) return false;
  dialog->ShowModal();
  return true;
}

void TForm_Gybeline::StartJobIfSet(TMainJob job, TProc afterEnd) {
  if (StartJob) StartJob(job, std::move(afterEnd));
}

bool TForm_Gybeline::GetLockUI() const {
  return ToolFactory == nullptr || ToolFactory->FormTools->GetLockUI();
}

// ---- Life cycle --------------------------------------------------------------------------------

void TForm_Gybeline::FormCreate(TObject*) {
  for (const TStripPanel& panel : kStripPanels)
    Control<TControl>(panel.Expander)->SetVisible(false);
  ToolFactory = std::make_unique<TToolFactory>(Control<TMemo>("Memo_Debugging"),
                                               Control<TEdit>("Edit_Debugging"));
  // The routing's line holds the program's messages, to be read and selected: typing in it
  // would replace a message with the user's text.
  Control<TEdit>("Edit_Routing")->SetReadOnly(true);
  // Before anything of this run writes: what a stopped write left behind is of no use.
  for (const std::string& removed : ToolFactory->FileTools->RemoveStaleTemporaryFiles())
    ToolFactory->DebugTask("Removed the unfinished write " + removed);
  DataFactory = std::make_unique<TDataFactory>(0);
  FormSetupGybeline = std::make_unique<TFormSetupGybeline>(*DataFactory);
  const TControlLookup find = [this](std::string_view name) -> TObject* {
    const auto found = controls_.find(std::string(name));
    return found == controls_.end() ? nullptr : found->second;
  };
  FormSetupGybeline->SetUIMobile(find);
  FormSetupGybeline->SetUIExpander(find);
  FormSetupGybeline->SetUILayout(find);
  FormSetupGybeline->SetUIControls(find);
  FormSetupGybeline->SetUIJumbos(find);
  FormSetupGybeline->SetUIXJumbos(find);
  FormSetupGybeline->SetUITimeShift(find);
  // The GRIB readers are made with the packages and take their memory budget then.
  ToolFactory->FileTools->LoadSettingsGRIB(*DataFactory);
  PackageFactory = std::make_unique<TPackageFactory>(*ToolFactory, *DataFactory);
  RoutingFactory = std::make_unique<TRoutingFactory>(*ToolFactory, *PackageFactory, *DataFactory);
  PackageLight = std::make_unique<TPackageLight>(*ToolFactory, *DataFactory);
  PackageCloud = std::make_unique<TPackageCloud>(*ToolFactory, PackageFactory.get(), *DataFactory,
                                                 RoutingFactory.get());
  FormBundleTools = std::make_unique<TFormBundleTools>(*ToolFactory, *PackageFactory, *DataFactory);
  DataFactory->InterfaceMap.MapFileName = "Havnholm.map";
  DataFactory->InterfaceGPS.GPSTrackSource = 0;
  PackageLight->SetupLight();
  TaskLoadMapDesktop =
      std::make_unique<TTaskLoadMapDesktop>(*ToolFactory, *PackageFactory, *DataFactory);
  TFormBundleTools::InstallRoutingHandOver(*RoutingFactory, *ToolFactory, *PackageFactory,
                                           *DataFactory);
  ShowDateEditRefusals(*ToolFactory->FormTools, Control<TDateEdit>("DateEdit_DateLocal"),
                       Control<TEdit>("Edit_Routing"));
  StartJob = [this](TMainJob job, TProc afterEnd) {
    StartMainJob(job, *ToolFactory, *PackageFactory, *DataFactory, *RoutingFactory,
                 std::move(afterEnd));
  };
}

void TForm_Gybeline::FormShow(TObject*) {
  TFormTools& tools = *ToolFactory->FormTools;
  tools.UnlockUI();
  FormAdjustLayoutLft();
  FormAdjustLabelData();
  FormAdjustStripCharts();
  for (size_t boat = 0; boat < BoatColors.size(); ++boat) {
    Control<TRectangle>("Rectangle_ColorBoat" + std::to_string(boat + 1))
        ->SetFillColor(BoatColors[boat]);
  }
  // The results list gets its rows here, each "not computed"; a routing run only writes them.
  ClrListViewResultsThreadSafe(tools, Control<TListView>("ListView_Routing"));
  constexpr int32_t kLegCenter = 2;
  for (const char* name : {"ComboBox_StripWindPosition", "ComboBox_StripCurrentsPosition"}) {
    SetComboBoxItemIndex(tools, Control<TComboBox>(name), kLegCenter);
  }
  for (const TComboFill& fill : kRoutingComboFills) {
    SetComboBoxItems(tools, Control<TComboBox>(fill.Name),
                     TListString(fill.Items.begin(), fill.Items.end()), fill.ItemIndex);
  }
  const TInterfaceTime& time = DataFactory->InterfaceTime;
  SetLabel(tools, Control<TLabel>("Label_StepPlayer"), PlayerStepLabel(time.PlayerStep.load()));
  SetCheckBoxChecked(tools, Control<TCheckBox>("CheckBox_Skerrow"), time.PlayerSkerrow.load());
  TPackageMaps& maps = *PackageFactory->PackageMaps;
  maps.SetOffsetMap(0, 0);
  const auto* map = Control<TControl>("Image_Map");
  maps.InitScreenSize(map->Width(), map->Height(), DataFactory->InterfaceMap);
  // Each task waits for the one before it; a failed one counts as ended, so the next still runs.
  // Cancelled (the program quits), the tasks still to come do nothing.
  const std::function<void()> work[] = {
      [this] { ConnectDialogs(); }, [this] { DownloadReferenceData(); },
      [this] { LoadMapDesktop(); }, [this] { ShowStripCharts(); }, [this] { LoadStartUpData(); }};
  for (size_t i = 0; i < Tasks.size(); ++i) {
    const ITask previous = i == 0 ? nullptr : Tasks[i - 1];
    Tasks[i] = TTask::Create([previous, step = work[i]] {
      if (previous) TTask::WaitForAll({previous});
      RunSteps({step});
    });
    if (i == 0) AlignTimeShiftButtons();
  }
  for (const ITask& task : Tasks) task->Start();
}

bool TForm_Gybeline::StartUpEnded() const { return Tasks.back() && Tasks.back()->HasEnded(); }

// ---- The start-up tasks (on the task pool) ---------------------------------------------------

void TForm_Gybeline::ConnectDialogs() {
  // The dialogs are forms of the UI thread: their references are set there.
  TThread::Synchronize(nullptr, [this] { ConnectDialogForms(); });
  TDataFactory& d = *DataFactory;
  const std::pair<const char*, TInterfaceGraph*> images[] = {
      {"Image_StripWindSpeed", &d.InterfaceStripWindSpeed},
      {"Image_StripWindDir", &d.InterfaceStripWindDir},
      {"Image_StripCurrentsSpeed", &d.InterfaceStripCurrentsSpeed},
      {"Image_StripCurrentsDir", &d.InterfaceStripCurrentsDir},
      {"Image_StripJumbosLft", &d.InterfaceStripJumbosLft},
      {"Image_StripJumbosRgt", &d.InterfaceStripJumbosRgt},
      {"Image_StripXJumbosLft", &d.InterfaceStripXJumbosLft},
      {"Image_StripXJumbosRgt", &d.InterfaceStripXJumbosRgt}};
  for (const auto& [image, graph] : images) graph->Connect(Control<TImage>(image));
}

void TForm_Gybeline::DownloadReferenceData() {
  TTaskLoadData(*ToolFactory, *PackageFactory, *DataFactory).EnableApp(false);
  if (ToolFactory->FileTools->GetMapExists(*DataFactory)) return;
  PackageCloud->StartUpApp(Control<TProgressBar>("ProgressBar_AppStart"), true, true);
  TTask::WaitForAll({PackageCloud->TasksStartUp});
  SetLayoutVisibleThreadSafe(*ToolFactory->FormTools, &DataFactory->UIMobile,
                             UIMobileIndex::Layout_AppStart, false);
}

void TForm_Gybeline::LoadMapDesktop() {
  TaskLoadMapDesktop->Execute();
  TTask::WaitForAll({TaskLoadMapDesktop->Tasks.back()});
}

void TForm_Gybeline::ShowStripCharts() {
  FormBundleTools->SetXJumbosParmList();
  TFormTools& tools = *ToolFactory->FormTools;
  const TInterfaceAnalytics& a = DataFactory->InterfaceAnalytics;
  const TControlRegistry* expanders = &DataFactory->UIExpander;
  SetExpanderVisible(tools, expanders, UIExpanderIndex::Expander_StripChartXJumbos,
                     a.StripXJumbosActive);
  SetExpanderVisible(tools, expanders, UIExpanderIndex::Expander_StripChartJumbos,
                     a.StripJumbosActive);
  SetExpanderVisible(tools, expanders, UIExpanderIndex::Expander_StripChartWind, a.StripWindActive);
  SetExpanderVisible(tools, expanders, UIExpanderIndex::Expander_StripChartCurrents,
                     a.StripCurrentsActive);
}

void TForm_Gybeline::LoadStartUpData() {
  RunSteps({
      [this] { TTaskLoadData(*ToolFactory, *PackageFactory, *DataFactory).Execute(); },
      // The panels were filled before this load built the boats' winds (the static ones and a
      // GRIB wind kept from the last run): they show the winds and their sources as they now are.
      [this] {
        FormBundleTools->SetData();
        FormBundleTools->SetBoatData();
      },
      // The strips are gathered only now: before this load a strip would plot, and title, the
      // static wind in place of the GRIB wind or current kept from the last run.
      [this] { ShellSteps().RunAndDrawGraphAllJumbos(*PackageFactory, *DataFactory); },
      // The panels have their sizes now; the window has had its size on the screen for a while.
      [this] { TThread::Synchronize(nullptr, [this] { FitChartToImage(); }); },
      [this] { ReportMissingCloudAccounts(); },
  });
}

// Once a start, after the chart has named the log's region: without a token file the cloud's
// exchanges can only fail, and the user should learn why before pressing a sync button.
void TForm_Gybeline::ReportMissingCloudAccounts() {
  const std::string note = PackageCloud->MissingAccountsNote();
  if (note.empty()) return;
  try {
    PackageCloud->WriteLogCloud(note);
  } catch (const Exception&) {
    // No log to write into: the button's hint still says it.
  }
  TThread::Synchronize(nullptr, [this, &note] {
    auto* button = Control<TControl>("SpeedButton_MasterPolars");
    button->SetHint(button->Hint() + " - " + note);
  });
}

// A mark or boundary still being dragged ends here as a double click would end it: its course
// settings are what the next start places the marks by.
void TForm_Gybeline::FormClose(TObject*, TCloseAction& action) {
  Timer_Player.SetEnabled(false);
  action = TCloseAction::caFree;
  // Closed before the start-up has loaded the settings, nothing of them was changed: saving
  // would write the defaults over the ones the user saved.
  if (!StartUpEnded()) return;
  // A full disk or a read-only data folder must not keep the program from quitting.
  if (DataFactory->InterfaceMap.MapLoaded) {
    try {
      PackageFactory->PackageMaps->GestureOff(*DataFactory);
    } catch (const EInOutError&) {
      // The edit has ended and its marks are in the course settings, which are saved (or said
      // not to be) below.
    }
  }
  TFileTools& files = *ToolFactory->FileTools;
  for (const TFileTools::TSettingsWriter save :
       {&TFileTools::SaveSettings, &TFileTools::SaveSettingsMap, &TFileTools::SaveSettingsCourse}) {
    const std::string problem = files.SaveSettingsOrReport(save, *DataFactory);
    if (!problem.empty()) ReportQuitWriteFailure(problem);
  }
}

void TForm_Gybeline::FormDestroy(TObject*) {
  if (ToolFactory == nullptr) return;
  ToolFactory->FormTools->LockUI();
  Timer_Player.SetEnabled(false);
  // Nothing may still run on the objects about to go: the start-up tasks, the cloud's tasks,
  // the jobs, the routing and the player threads end first (the tasks' wait bounded).
  if (PackageCloud != nullptr) {
    for (const ITask& task : PackageCloud->TasksDropbox) {
      if (task) task->Cancel();
    }
  }
  if (!TApplication::EndWork()) {
    // A task still runs on these objects past the bound: freeing them would pull them from
    // under it. The program is ending; they are left to the process's end.
    ToolFactory->DebugTask("Shutdown: tasks still running, objects kept");
    EndOwnedObjects(false);
    return;
  }
  EndOwnedObjects(true);
}

// Whatever holds a reference goes before what it refers to; objects kept for a worker still
// running are let go of in the same order.
void TForm_Gybeline::EndOwnedObjects(bool free) {
  const auto end = [free](auto& owned) {
    if (free) {
      owned.reset();
    } else {
      (void)owned.release();
    }
  };
  end(TaskLoadMapDesktop);
  end(PackageCloud);
  end(RoutingFactory);
  end(FormBundleTools);
  end(PackageLight);
  end(PackageFactory);
  end(FormSetupGybeline);
  end(DataFactory);
  end(ToolFactory);
}
