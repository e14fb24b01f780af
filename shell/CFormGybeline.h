#pragma once
// The main window: three columns of panels around the chart, the strip charts and the time bar,
// built from the control tables of shell/CTMainWindowTree.h. Its handlers change the state
// objects and hand every recomputation to a job; the dialogs are reached by their kind, each
// registered by CreateGybelineForms.
#include <array>
#include <atomic>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fmx/Forms.h"
#include "platform/fmx/Menus.h"
#include "platform/fmx/Objects.h"
#include "platform/rtl/Tasks.h"
#include "platform/rtl/Timers.h"
#include "shell/CTMainJobs.h"
#include "shell/CTMainWindowTables.h"
#include "shell/CTMainWindowTree.h"

struct TGridCellLayout;
struct TShownMoment;

class TCanvas;
class TDataFactory;
class TFormBundleTools;
class TTaskLoadMapDesktop;
class TFormSetupGybeline;
class TInterfaceTime;
class TForm_Gybeline;
class TPackageCloud;
class TPackageFactory;
class TPackageLight;
class TRoutingFactory;
class TToolFactory;

/// The job a copy button starts; nullopt for another control.
std::optional<TMainJob> CopyButtonJob(std::string_view name);
/// The dialog a dialog button shows; nullopt for another control.
std::optional<TDialogKind> DialogOfButton(std::string_view name);

/// Creates the program's forms in their fixed order, the main window first (it becomes the main
/// form), and gives the main window every dialog; throws EArgumentException naming a dialog left
/// out. The main program and the tests of the whole window both build it here.
TForm_Gybeline& CreateGybelineForms(TApplication& application);

/// The player step's label: step n (1..10) shows "nx".
std::string PlayerStepLabel(int32_t step);

/// The main window `TForm_Gybeline`, caption "Gybeline - v2019.45.9".
class TForm_Gybeline : public TForm {
 public:
  explicit TForm_Gybeline(TFmxObject* owner = nullptr);
  ~TForm_Gybeline() override;

  // ---- Owned objects (made in FormCreate, freed in FormDestroy) ----------------------------
  /// The five start-up tasks of FormShow.
  std::array<ITask, 5> Tasks;
  std::unique_ptr<TFormBundleTools> FormBundleTools;
  std::unique_ptr<TFormSetupGybeline> FormSetupGybeline;
  std::unique_ptr<TToolFactory> ToolFactory;
  std::unique_ptr<TPackageFactory> PackageFactory;
  std::unique_ptr<TDataFactory> DataFactory;
  std::unique_ptr<TRoutingFactory> RoutingFactory;
  std::unique_ptr<TPackageLight> PackageLight;
  std::unique_ptr<TPackageCloud> PackageCloud;
  std::unique_ptr<TTaskLoadMapDesktop> TaskLoadMapDesktop;

  TMainMenu MainMenu;
  TImageList ImageList16x16;
  TTimer Timer_Player;

  /// The window's control of that name as its class; nullptr when there is none.
  template <class T>
  T* Control(std::string_view name) const {
    const auto found = controls_.find(std::string(name));
    return found == controls_.end() ? nullptr : dynamic_cast<T*>(found->second);
  }
  /// Every control by name (the registration's look-up).
  const TNamedControls& Controls() const { return controls_; }
  /// The handler names of the control table that this window does not bind (yet).
  const std::vector<std::string>& UnboundHandlers() const { return unbound_; }

  // ---- Dialogs and jobs -----------------------------------------------------------------------
  /// Makes form the dialog of its kind (the main program's form variables). Only a form of the
  /// kind's own class compiles: any other class, a base or a derived one included, does not.
  template <TDialogKind Kind, class TDialog>
  requires std::same_as<TDialog, TDialogClass<Kind>>
  void SetDialog(TDialog* form) { dialogs_[DialogIndex(Kind)] = form; }
  /// The dialog of that kind as the kind's own class; nullptr when the program has none.
  template <TDialogKind Kind>
  TDialogClass<Kind>* Dialog() const {
    // SetDialog takes for a kind a form of the kind's own class and nothing else.
    return static_cast<TDialogClass<Kind>*>(dialogs_[DialogIndex(Kind)]);
  }
  /// The dialog of that kind; nullptr when the program has none.
  TForm* Dialog(TDialogKind kind) const;
  /// Shows the dialog modally; false (and nothing shown) when the program has no such dialog.
  bool ShowDialog(TDialogKind kind);
  /// Throws EArgumentException naming the first dialog kind that has no form: the program
  /// registers every one, so a dialog it forgot is found at start-up, not at a click.
  void CheckDialogs() const;
  /// Starts a job of the main window; the creator never waits for it. afterEnd (boat change
  /// only) runs on the UI thread once the job has ended.
  std::function<void(TMainJob, TProc afterEnd)> StartJob;

  // ---- Life cycle -----------------------------------------------------------------------------
  void FormCreate(TObject* sender);
  /// Unlocks the UI, lays the window out and fills the controls that start with fixed contents.
  void FormShow(TObject* sender);
  void FormClose(TObject* sender, TCloseAction& action);
  /// Stops the timers, ends every task and thread (TApplication::EndWork), then frees the owned
  /// objects.
  void FormDestroy(TObject* sender);
  /// Whether the start-up has ended: the last start-up task is over.
  bool StartUpEnded() const;

  // ---- Layout, panels and strip charts --------------------------------------------------------
  void FormAdjustLayoutLft();
  void FormAdjustLayoutRgt();
  void FormAdjustLabelData();
  void FormAdjustStripCharts();
  void Expander_ExpandedChanging(TObject* sender);
  void VertScrollBox_BoatsCalcContentBounds(TObject* sender);
  void VertScrollBox_RgtCalcContentBounds(TObject* sender);
  void Expander_MapResize(TObject* sender);
  /// Keeps the current-scale buttons in the chart's bottom-left corner beside the legend of the
  /// current arrows.
  void PlaceScaleCurrentButtons();
  void Expander_StripChartResize(TObject* sender);
  void Expander_TimeShiftResize(TObject* sender);
  void Layout_TimeMMinResize(TObject* sender);
  /// The time-shift buttons in one row, the minus buttons left of the time on the leg and the
  /// plus buttons right of it; where their captions do not fit that row, in two rows, the minus
  /// buttons and the time on the leg above the plus buttons (the time bar grows by a row).
  void AlignTimeShiftButtons();
  void SpeedButton_OpenAllClick(TObject* sender);
  void SpeedButton_CloseAllClick(TObject* sender);
  void SpeedButton_DefaultClick(TObject* sender);
  void CheckBox_StripChartChange(TObject* sender);
  void ComboBox_StripPositionChange(TObject* sender);
  void SpeedButton_StripIntervalClick(TObject* sender);
  void Button_StripTimeFromClick(TObject* sender);
  void Button_StripTimeToClick(TObject* sender);
  void Image_StripPaint(TObject* sender, TCanvas* canvas, const TRectF& rect);
  void ComboBox_BoatJumboChange(TObject* sender);
  void ComboBox_XBoatChange(TObject* sender);
  /// Centres the text of every leader-board cell outside the sail-number and helm columns.
  void TMSFMXGrid_LeaderBoardGetCellLayout(TObject* sender, int ACol, int ARow,
                                           TGridCellLayout& layout);

  // ---- Time, boat and leg ---------------------------------------------------------------------
  void Button_TimeClick(TObject* sender);
  void DateLocalChange(TObject* sender);
  void Button_TimeRoutingClick(TObject* sender);
  void Button_TimeTrackClick(TObject* sender);
  void SpeedButton_BoatClick(TObject* sender);
  void SpeedButton_LegUpClick(TObject* sender);
  void SpeedButton_LegDnClick(TObject* sender);
  void RadioButton_TidesGMTClick(TObject* sender);
  void RadioButton_TidesLocalTimeClick(TObject* sender);

  // ---- Menus, chart mouse and zoom ------------------------------------------------------------
  void MenuItemClick(TObject* sender);
  void MenuItem_QuitClick(TObject* sender);
  /// Quitting asked from outside the window (a logout, a signal): quits as "Quit Program" does,
  /// once that item can be chosen; false while it cannot yet (the start-up runs, or a job holds
  /// the menus). True at once when the quit has already begun: the program quits once.
  bool QuitFromOutside();
  /// The writes the quit or the window's close could not make (the quit's entry in the cloud
  /// log, the settings files), each as it was said on standard error: the window is gone before
  /// anyone could read its message line. Empty when every write was made.
  const std::vector<std::string>& QuitWriteFailures() const { return quitWriteFailures_; }
  void Image_MapMouseDown(TObject* sender, TMouseButton button, TShiftState shift, float x,
                          float y);
  void Image_MapMouseUp(TObject* sender, TMouseButton button, TShiftState shift, float x, float y);
  void Image_MapMouseMove(TObject* sender, TShiftState shift, float x, float y);
  void Image_MapMouseLeave(TObject* sender);
  void Image_MapDblClick(TObject* sender);
  void Image_MapPaint(TObject* sender, TCanvas* canvas, const TRectF& rect);
  void Image_MapResize(TObject* sender);
  void Button_ZoomClick(TObject* sender);
  void Button_TestClick(TObject* sender);

  // ---- Data sources, routing settings and display switches ---------------------------------
  void RadioButton_WindClick(TObject* sender);
  void RadioButton_CurrentClick(TObject* sender);
  void ComboBox_PolarsORCChange(TObject* sender);
  void ComboBox_PolarsHiRPChange(TObject* sender);
  void ComboBox_CourseChange(TObject* sender);
  void ComboBox_CourseAreasChange(TObject* sender);
  void ComboBox_BoundariesChange(TObject* sender);
  void Button_LinkCourseToWindClick(TObject* sender);
  void SpeedButton_CopyClick(TObject* sender);
  void SpeedButton_DialogMouseUp(TObject* sender);
  void SpeedButton_CoursesMouseUp(TObject* sender);
  /// The HIR polar editor of the port ("SpeedButton_HiRP") or starboard tack.
  void SpeedButton_HiRMouseUp(TObject* sender);
  /// The master polars, centred over this window.
  void SpeedButton_MasterPolarsMouseUp(TObject* sender);
  void RoutingDataChange(TObject* sender);
  void ComboBox_MethodSmallBoatsChange(TObject* sender);
  void ComboBox_MethodAccuracyChange(TObject* sender);
  void ComboBox_MethodWindShiftChange(TObject* sender);
  void CheckBox_DrawMapSettingsChange(TObject* sender);
  void ComboBox_BoatSizeChange(TObject* sender);
  void SpeedButton_ScaleCurrentClick(TObject* sender);
  /// "Single leg" and "All legs": nothing while a routing runs; else the chart edit ends, a
  /// boat to be routed is shown, and the run starts (after the boat change, when there is one).
  void Button_RoutingClick(TObject* sender);
  void Button_RoutingClrClick(TObject* sender);
  /// When the shown boat is not to be routed, shows the first that is and starts the boat
  /// change with then to run at its end; false (then not run) when no change was needed.
  bool SetValidBoatRouting(TProc then);
  /// The picture a state icon shows (ImageList16x16), -1 for none.
  int StateIcon(std::string_view image) const;
  void Image_StatePaint(TObject* sender, TCanvas* canvas, const TRectF& rect);

  // ---- Player ---------------------------------------------------------------------------------
  void SpeedButton_PlayClick(TObject* sender);
  void SpeedButton_PauseClick(TObject* sender);
  void SpeedButton_StepUpClick(TObject* sender);
  void SpeedButton_StepDnClick(TObject* sender);
  void CheckBox_SkerrowChange(TObject* sender);
  void Image_PlayerPaint(TObject* sender, TCanvas* canvas, const TRectF& rect);
  /// The player's tick: skipped while a job or routing runs or the previous tick's player
  /// thread still runs; else the shown time moves on and a player thread starts.
  void Timer_PlayerTimer(TObject* sender);
  /// Whether the player thread of the last tick still runs.
  bool PlayerRunning() const { return playerRunning_.load(); }

 private:
  void BindHandler(TFmxObject& control, const TControlRow& row);
  /// Whether the UI lock (or the application lock) holds; true before the tool factory exists.
  bool GetLockUI() const;
  void StartJobIfSet(TMainJob job, TProc afterEnd = {});
  /// After the shown time moved from `before`: that day's data when the local day changed, then
  /// the time-change job.
  void StartTimeChange(TDateTime before);
  /// A shown time set outside the valid years goes back to before, the edits show it, and the
  /// routing's message line says why; true then.
  bool RefuseShownTime(const TShownMoment& before);
  /// The work of the five start-up tasks.
  void ConnectDialogs();
  /// Gives every dialog the window's shared objects, in the start-up's order (UI thread).
  void ConnectDialogForms();
  void DownloadReferenceData();
  void LoadMapDesktop();
  void ShowStripCharts();
  /// On the UI thread: the chart takes the chart image's size when it differs from the one it
  /// was projected for: a window fitted to the screen while the start-up loads the chart resizes
  /// the image before the chart may follow it, and the chart would stay drawn for the window's
  /// designed size.
  void FitChartToImage();
  void LoadStartUpData();
  /// Writes the missing cloud accounts' note into the cloud log and the master polars button's
  /// hint (nothing when both token files are there).
  void ReportMissingCloudAccounts();
  /// The end of a marks edit on the chart: start box, boundary, track filter, coach-boat fields.
  void EndMarksEdit();
  /// Writes the chart's boundary set into its file; a set not written says why.
  void SaveBoundaries();
  /// Writes "Quit Gybeline" into the cloud log; a write that fails is reported, not raised.
  void LogQuit();
  /// Says problem on standard error and keeps it for QuitWriteFailures.
  void ReportQuitWriteFailure(const std::string& problem);
  /// Frees the owned objects in the shutdown order, or with free false gives them up without
  /// freeing them (a shutdown whose waits ran out).
  void EndOwnedObjects(bool free);
  void ApplyPreset(bool TPanelPreset::*column);
  void StripTimeClick(TObject* sender, bool fromRow);
  /// The box "Media player", the player's timer and its icon as the media player is followed.
  void ShowFollowing();
  /// The shown GMT set to the media player's clock when it is a set date-time; false, with the
  /// following ended and the message line saying why, when the clock file holds no clock.
  bool FollowMediaPlayerClock(TInterfaceTime& time);
  /// Draws picture index of ImageList16x16 over rect; nothing for -1 or a missing picture.
  void DrawIcon(TCanvas* canvas, const TRectF& rect, int index) const;

  TNamedControls controls_;
  std::array<TForm*, kDialogCount> dialogs_{};
  std::vector<std::string> unbound_;
  bool destroying_ = false;
  bool quitStarted_ = false;
  std::vector<std::string> quitWriteFailures_;
  std::atomic<bool> playerRunning_{false};
};
