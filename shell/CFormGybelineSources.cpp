/*
 * Turns clicks and changed boxes into settings in the shared DataFactory and, where more has to
 * follow, into jobs started with StartJobIfSet. One handler can serve several controls: it looks
 * up the sender's Name in a table or compares it with a literal, so the names on the form and here
 * must agree. The handlers of the boxes and radio buttons return while the UI lock is held, and a
 * setting kept per boat goes to the entry of IndexBoat. Routing presses check RoutingBusy instead
 * and may first switch to another boat. The state icons work the other way round: each paint reads
 * the stored state again.
 */
#include "shell/CFormGybeline.h"

// This file holds the data-source controls of the left column (wind, current, polars, course,
// course areas, boundaries and their copy and dialog buttons), the routing settings, the chart's
// display switches and the state icons.

#include <functional>
#include <optional>
#include <string>

#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsComboBox.h"
#include "data/CTFormToolsLabels.h"
#include "data/CTFormToolsLayouts.h"
#include "data/CTToolFactory.h"
#include "dialogs/CFormEditPolarsHiR.h"
#include "dialogs/CFormMasterPolars.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/Exceptions.h"
#include "routing/CTPackageFactory.h"
#include "routing/CTRoutingFactory.h"
#include "routing/CTRoutingMath.h"
#include "shell/CTFormBundleTools.h"
#include "shell/CTStateIcons.h"
#include "sources/CTPackageCourse.h"
#include "sources/CTPackageMaps.h"

namespace {

/// Change of the current-arrow scale per click.
constexpr float kScaleCurrentStep = 0.25f;

// The name is only a view, so it must point to text that outlives the table, as the string
// literals below do.
struct TCopyButton {
  std::string_view Name;
  TMainJob Job;
};
// A job may stand in several rows: both HIR buttons start CopyPolarsHIR, so the job is not told
// which of them was clicked. Each name may stand only once, since the search stops at the first
// match.
const TCopyButton kCopyButtons[] = {
    {"SpeedButton_CopyPolarsORC", TMainJob::CopyPolarsORC},
    {"SpeedButton_CopyPolarsHIRP", TMainJob::CopyPolarsHIR},
    {"SpeedButton_CopyPolarsHIRS", TMainJob::CopyPolarsHIR},
    {"SpeedButton_CopyCourse", TMainJob::CopyMarks},
    {"SpeedButton_CopyTrueWind", TMainJob::CopyWind},
    {"SpeedButton_CopyGRIBWind", TMainJob::CopyGRIBWind},
    {"SpeedButton_CopyCoachboatWind", TMainJob::CopyCoachboatWind},
    {"SpeedButton_CopyPatternWind", TMainJob::CopyPattern},
    {"SpeedButton_CopyModelCurrent", TMainJob::CopyModelCurrent},
    {"SpeedButton_CopyGRIBCurrent", TMainJob::CopyGRIBCurrent},
    {"SpeedButton_CopySimulatorCurrent", TMainJob::CopySimulatorCurrent}};

/// The wind radio buttons in IndexWind order, the current ones in IndexCurrent order.
constexpr std::string_view kWindButtons[] = {"RadioButton_NoneWind", "RadioButton_TrueWind",
                                             "RadioButton_GRIBWind", "RadioButton_SimulatorWind",
                                             "RadioButton_PatternWind"};
// The position is the number handed to CurrentSourceOf: "RadioButton_GRIBCurrent" gives 2. A row
// inserted or moved here would make the buttons after it choose another source.
constexpr std::string_view kCurrentButtons[] = {
    "RadioButton_NoneCurrent",      "RadioButton_ModelCurrent", "RadioButton_GRIBCurrent",
    "RadioButton_SimulatorCurrent", "RadioButton_TrackCurrent", "RadioButton_SynthCurrent"};

// The array is taken by reference so that N is deduced and the loop follows the length of the
// list. A name that is not in it gives -1, which the callers pass on unchecked; they leave when
// the conversion yields no source.
template <size_t N>
int32_t PositionOf(const std::string_view (&names)[N], std::string_view name) {
  for (size_t i = 0; i < N; ++i) {
    if (names[i] == name) return static_cast<int32_t>(i);
  }
  return -1;
}

// Takes the set chosen in its box (load); a file that is refused changes nothing: the main
// window's message line says why, and the box shows the applied set again. Whether it was taken.
template <class TSet>
bool ChosenSetTaken(TFormTools& tools, TDataFactory& data, const TSet& applied, int32_t box,
                    const std::function<void()>& load) {
  // The text is copied out because the exception ends with its handler, and both kinds of refusal
  // share the steps below. An exception of another type passes through to the caller, with no
  // message set and the box left as it is.
  std::string refusal;
  try {
    load();
    return true;
  } catch (const EConvertError& error) {
    refusal = error.what();
  } catch (const EInOutError& error) {
    refusal = error.what();
  }
  tools.SetMessage(&data.UIControls, UIControlsIndex::Edit_Routing, refusal, TMessageKind::Refusal);
  // The applied set is a reference, read only now, after the failed load. Its name is still the
  // old one only if load throws before it changes the set.
  SetComboBoxItemIndexAndNone(tools, &data.UIControls, box, applied.AName);
  return false;
}

}  // namespace

std::optional<TMainJob> CopyButtonJob(std::string_view name) {
  for (const TCopyButton& b : kCopyButtons) {
    if (b.Name == name) return b.Job;
  }
  return std::nullopt;
}

std::optional<TDialogKind> DialogOfButton(std::string_view name) {
  for (const TDialogButton& b : kDialogButtons) {
    if (b.Name == name) return b.Dialog;
  }
  return std::nullopt;
}

// Each active flag is set from a comparison with the chosen kind, so the source used before goes
// off in the same pass. With GRIB chosen, only the GRIB cube ends up active; with None, all four
// flags are false.
void TForm_Gybeline::RadioButton_WindClick(TObject* sender) {
  if (GetLockUI()) return;
  const std::optional<TWindSource> kind =
      WindSourceOf(PositionOf(kWindButtons, dynamic_cast<TFmxObject*>(sender)->Name()));
  if (!kind) return;
  const size_t b = static_cast<size_t>(DataFactory->IndexBoat);
  TInterfaceRouting& routing = DataFactory->InterfaceRouting;
  routing.IndexWind[b] = SourceCode(*kind);
  routing.TrueWindCube[b]->SetIsActive(kind == TWindSource::TrueWind);
  routing.GRIBWindCube[b]->SetIsActive(kind == TWindSource::GRIB);
  DataFactory->InterfaceCoachBoat.ListWindField.Items(static_cast<int32_t>(b)).IsActive =
      kind == TWindSource::CoachBoats;
  routing.PatternWindCube[b]->SetIsActive(kind == TWindSource::Pattern);
  // Without wind the boat also leaves the routing runs, and SetValidBoatRouting then passes over
  // it. Choosing a source again does not set the flag back here; RoutingDataChange sets it from
  // the boat's check box.
  if (kind == TWindSource::None) routing.RunRouting[b] = false;
  // Started last, so that the job finds the index and the flags already changed.
  StartJobIfSet(TMainJob::ChangeWind);
}

// There are six buttons but only four active flags. For a choice outside those four, such as no
// current, all flags go false and IndexCurrent alone holds the choice. Unlike the wind, no choice
// here touches RunRouting.
void TForm_Gybeline::RadioButton_CurrentClick(TObject* sender) {
  if (GetLockUI()) return;
  const std::optional<TCurrentSource> kind =
      CurrentSourceOf(PositionOf(kCurrentButtons, dynamic_cast<TFmxObject*>(sender)->Name()));
  if (!kind) return;
  const size_t b = static_cast<size_t>(DataFactory->IndexBoat);
  TInterfaceRouting& routing = DataFactory->InterfaceRouting;
  routing.IndexCurrent[b] = SourceCode(*kind);
  routing.ModelCurrentCube[b]->SetIsActive(kind == TCurrentSource::TidalModel);
  routing.GRIBCurrentCube[b]->SetIsActive(kind == TCurrentSource::GRIB);
  DataFactory->InterfaceCoachBoat.ListCurrentField.Items(static_cast<int32_t>(b)).IsActive =
      kind == TCurrentSource::CoachBoats;
  routing.SynthCurrentCube[b]->SetIsActive(kind == TCurrentSource::Synthetic);
  StartJobIfSet(TMainJob::ChangeCurrent);
}

void TForm_Gybeline::ComboBox_PolarsORCChange(TObject*) {
  if (GetLockUI()) return;
  StartJobIfSet(TMainJob::LoadSinglePolarORC);
}

void TForm_Gybeline::ComboBox_PolarsHiRPChange(TObject*) {
  if (GetLockUI()) return;
  StartJobIfSet(TMainJob::LoadSinglePolarHIR);
}

void TForm_Gybeline::ComboBox_CourseChange(TObject* sender) {
  if (GetLockUI()) return;
  DataFactory->InterfaceCourse.CourseType =
      GetComboBoxItemIndex(*ToolFactory->FormTools, dynamic_cast<TComboBox*>(sender));
  // EndMarksEdit filters the tracks again only while this flag is on, so after a change of course
  // an edit of the marks starts no such job until the filter is chosen again.
  DataFactory->InterfaceTracks.FilterStartBox = false;
  StartJobIfSet(TMainJob::ChangeCourse);
}

// The file is loaded here, before any job, so that a refusal can put the box back and end the
// change. The job starts only when the load threw nothing.
void TForm_Gybeline::ComboBox_CourseAreasChange(TObject*) {
  if (GetLockUI()) return;
  TDataFactory& d = *DataFactory;
  if (!ChosenSetTaken(*ToolFactory->FormTools, d, d.InterfaceCourse.ListCourseArea,
                      UIControlsIndex::ComboBox_CourseAreas,
                      [&] { PackageFactory->PackageCourse->LoadListCourseArea(d); }))
    return;
  StartJobIfSet(TMainJob::ApplyListCourseArea);
}

// Works as for the course areas. The applied list is the one that SaveBoundaries writes when an
// edit on the chart ends.
void TForm_Gybeline::ComboBox_BoundariesChange(TObject*) {
  if (GetLockUI()) return;
  TDataFactory& d = *DataFactory;
  if (!ChosenSetTaken(*ToolFactory->FormTools, d, d.InterfaceMap.MapListBoundary,
                      UIControlsIndex::ComboBox_Boundaries,
                      [&] { PackageFactory->PackageCourse->LoadListBoundary(d); }))
    return;
  StartJobIfSet(TMainJob::ApplyBoundaries);
}

void TForm_Gybeline::Button_LinkCourseToWindClick(TObject*) {
  if (GetLockUI()) return;
  StartJobIfSet(TMainJob::LinkCourseToWind);
}

void TForm_Gybeline::SpeedButton_CopyClick(TObject* sender) {
  if (const auto job = CopyButtonJob(dynamic_cast<TFmxObject*>(sender)->Name())) {
    StartJobIfSet(*job);
  }
}

void TForm_Gybeline::SpeedButton_DialogMouseUp(TObject* sender) {
  const std::optional<TDialogKind> dialog =
      DialogOfButton(dynamic_cast<TFmxObject*>(sender)->Name());
  if (dialog) ShowDialog(*dialog);
}

// CourseType, set from the course box, indexes the dialog table directly, so the table must keep
// the order of the box's items. A type below 0 or past the end opens nothing.
void TForm_Gybeline::SpeedButton_CoursesMouseUp(TObject*) {
  const int32_t type = DataFactory->InterfaceCourse.CourseType;
  if (type < 0 || type >= static_cast<int32_t>(std::size(kCourseDialogs))) return;
  ShowDialog(kCourseDialogs[type]);
}

// Any sender other than "SpeedButton_HiRP" counts as starboard. The side must be set before
// ShowModal, which returns only once the dialog is closed.
void TForm_Gybeline::SpeedButton_HiRMouseUp(TObject* sender) {
  auto* editor = Dialog<TDialogKind::EditPolarsHiR>();
  if (editor == nullptr) return;
  const bool port = dynamic_cast<TFmxObject*>(sender)->Name() == "SpeedButton_HiRP";
  editor->FormSetTackSide(port ? TackPort : TackStarboard);
  editor->ShowModal();
}

void TForm_Gybeline::SpeedButton_MasterPolarsMouseUp(TObject*) {
  auto* master = Dialog<TDialogKind::MasterPolars>();
  if (master == nullptr) return;
  master->SetPosition(Width(), Height());
  master->ShowModal();
}

// Every box is read again whichever one changed, so the sender does not matter. The three methods
// go to the shown boat alone, the run flags to all boats. No job is started.
void TForm_Gybeline::RoutingDataChange(TObject*) {
  if (GetLockUI()) return;
  TFormTools& tools = *ToolFactory->FormTools;
  TInterfaceRouting& routing = DataFactory->InterfaceRouting;
  const size_t b = static_cast<size_t>(DataFactory->IndexBoat);
  const TControlRegistry* controls = &DataFactory->UIControls;
  routing.IndexMethodBeat[b] =
      GetComboBoxItemIndex(tools, controls, UIControlsIndex::ComboBox_MethodBeat);
  routing.IndexMethodRun[b] =
      GetComboBoxItemIndex(tools, controls, UIControlsIndex::ComboBox_MethodRun);
  routing.IndexMethodReach[b] =
      GetComboBoxItemIndex(tools, controls, UIControlsIndex::ComboBox_MethodReach);
  // The position is the boat's index: the box of boat 3 sets RunRouting[2]. The list must hold at
  // least BoatCount entries, or the loop below would read past its end.
  const int32_t boxes[] = {
      UIControlsIndex::CheckBox_RoutingBoat1, UIControlsIndex::CheckBox_RoutingBoat2,
      UIControlsIndex::CheckBox_RoutingBoat3, UIControlsIndex::CheckBox_RoutingBoat4};
  for (size_t boat = 0; boat < BoatCount; ++boat) {
    routing.RunRouting[boat] = GetCheckBoxChecked(tools, controls, boxes[boat]);
  }
}

void TForm_Gybeline::ComboBox_MethodSmallBoatsChange(TObject* sender) {
  if (GetLockUI()) return;
  DataFactory->InterfaceRouting.IndexTimeStepBoats =
      GetComboBoxItemIndex(*ToolFactory->FormTools, dynamic_cast<TComboBox*>(sender));
  // Comes after the store because the new index reaches it only through DataFactory.
  PackageFactory->PackageMaps->SetListBoatRoutingAtTime(*DataFactory);
  StartJobIfSet(TMainJob::FormData);
}

// One value for all boats, unlike the beat, run and reach methods, which are kept per boat. The
// handler itself starts no routing run.
void TForm_Gybeline::ComboBox_MethodAccuracyChange(TObject* sender) {
  if (GetLockUI()) return;
  DataFactory->InterfaceRouting.IndexMethodAccuracy =
      GetComboBoxItemIndex(*ToolFactory->FormTools, dynamic_cast<TComboBox*>(sender));
  StartJobIfSet(TMainJob::FormData);
}

void TForm_Gybeline::ComboBox_MethodWindShiftChange(TObject* sender) {
  if (GetLockUI()) return;
  DataFactory->InterfaceRouting.IndexMethodWindShift =
      GetComboBoxItemIndex(*ToolFactory->FormTools, dynamic_cast<TComboBox*>(sender));
  StartJobIfSet(TMainJob::FormData);
}

// The five switches belong to the shown boat, so another boat keeps its own. They are all read on
// any change, and the display is then synced directly, without a job.
void TForm_Gybeline::CheckBox_DrawMapSettingsChange(TObject*) {
  if (GetLockUI()) return;
  TFormTools& tools = *ToolFactory->FormTools;
  TInterfaceRouting& routing = DataFactory->InterfaceRouting;
  const size_t b = static_cast<size_t>(DataFactory->IndexBoat);
  const TControlRegistry* controls = &DataFactory->UIControls;
  routing.DrawLaylines[b] =
      GetCheckBoxChecked(tools, controls, UIControlsIndex::CheckBox_DrawLaylines);
  routing.DrawSmallBoats[b] =
      GetCheckBoxChecked(tools, controls, UIControlsIndex::CheckBox_DrawSmallBoats);
  routing.DrawFinalTack[b] =
      GetCheckBoxChecked(tools, controls, UIControlsIndex::CheckBox_DrawFinaltack);
  routing.DrawAllLegs[b] =
      GetCheckBoxChecked(tools, controls, UIControlsIndex::CheckBox_DrawAllLegs);
  routing.DrawRouting[b] =
      GetCheckBoxChecked(tools, controls, UIControlsIndex::CheckBox_DrawRouting);
  PackageFactory->PackageMaps->SyncAllOnDisplay(*DataFactory);
}

void TForm_Gybeline::ComboBox_BoatSizeChange(TObject* sender) {
  if (GetLockUI()) return;
  auto* combo = dynamic_cast<TComboBox*>(sender);
  TInterfaceMap& map = DataFactory->InterfaceMap;
  // The reference picks the field that the single assignment below writes: the routing size for
  // "ComboBox_BoatSizeRouting", the tracks size for any other sender. Saving and scaling must come
  // after that assignment.
  int32_t& size =
      combo->Name() == "ComboBox_BoatSizeRouting" ? map.MapBoatSizeRouting : map.MapBoatSizeTracks;
  size = GetComboBoxItemIndex(*ToolFactory->FormTools, combo);
  ToolFactory->FileTools->SaveSettingsMap(*DataFactory);
  PackageFactory->PackageMaps->SetScaleMap(map);
  StartJobIfSet(TMainJob::FormData);
}

void TForm_Gybeline::SpeedButton_ScaleCurrentClick(TObject* sender) {
  if (DataFactory == nullptr) return;
  const bool up = dynamic_cast<TFmxObject*>(sender)->Name() == "SpeedButton_ScaleCurrentUp";
  TPackageMaps& maps = *PackageFactory->PackageMaps;
  // The step is handed over as a signed change, 0.25 or -0.25, not as a new scale.
  maps.SetScaleCurrent(up ? kScaleCurrentStep : -kScaleCurrentStep, DataFactory->InterfaceMap);
  maps.SyncAllOnDisplay(*DataFactory);
}

// ---- Routing runs ------------------------------------------------------------------------------

/// "Single leg" routes the shown leg, "All legs" every leg.
void TForm_Gybeline::Button_RoutingClick(TObject* sender) {
  if (DataFactory == nullptr || DataFactory->InterfaceRouting.RoutingBusy.load()) return;
  const bool all = dynamic_cast<TFmxObject*>(sender)->Name() == "Button_RoutingAll";
  const int32_t legs = all ? RoutingLegsAll : RoutingLegsShown;
  PackageFactory->PackageMaps->GestureOff(*DataFactory);
  // The routing factory takes RoutingBusy itself when the run starts, so a second press
  // meanwhile starts nothing.
  const TProc run = [this, legs] {
    // This may run later, after a change of boat, so it checks the factory again and holds its own
    // copy of the leg choice.
    if (RoutingFactory != nullptr) RoutingFactory->RunRouting(legs);
  };
  // True means that the run was handed to the ChangeBoat job; calling it here too would ask for it
  // twice.
  if (!SetValidBoatRouting(run)) run();
}

// Tells whether the follow-up was handed to a job. With boat 0 shown and only boats 2 and 3
// marked, IndexBoat becomes 2 and the result is true. It is false when the shown boat is marked,
// or when none is: the boat then stays and the caller goes on itself.
bool TForm_Gybeline::SetValidBoatRouting(TProc then) {
  const TInterfaceRouting& routing = DataFactory->InterfaceRouting;
  if (routing.RunRouting[static_cast<size_t>(DataFactory->IndexBoat)]) return false;
  for (size_t boat = 0; boat < BoatCount; ++boat) {
    if (!routing.RunRouting[boat]) continue;
    // Set before the job starts, because the job is not told the boat.
    DataFactory->IndexBoat = static_cast<int32_t>(boat);
    StartJobIfSet(TMainJob::ChangeBoat, std::move(then));
    return true;
  }
  return false;
}

void TForm_Gybeline::Button_RoutingClrClick(TObject*) {
  if (DataFactory == nullptr || DataFactory->InterfaceRouting.RoutingBusy.load()) return;
  TPackageMaps& maps = *PackageFactory->PackageMaps;
  maps.GestureOff(*DataFactory);
  RoutingFactory->ResetRouting();
  FormBundleTools->SetJumbos();
  const TDataFactory& d = *DataFactory;
  // The times are read after ResetRouting, so the label shows what the reset left, not the cleared
  // run.
  SetLabelTimeThreadSafe(*ToolFactory->FormTools, &DataFactory->UIControls,
                         UIControlsIndex::Label_TimeOnLeg, d.InterfaceTime.DateTimeGMT,
                         d.InterfaceTracks.DateTimeGMT, d.InterfaceRouting.DateTimeGMT,
                         d.InterfaceRouting.FinishTimeGMT);
  Control<TControl>("Image_Routing")->Repaint();
  maps.QueueAllOnDisplay(*DataFactory);
}

// ---- State icons -------------------------------------------------------------------------------

int TForm_Gybeline::StateIcon(std::string_view image) const {
  // -1 stands for no icon: DrawIcon draws nothing for a negative index.
  if (DataFactory == nullptr) return -1;
  const TDataFactory& d = *DataFactory;
  const size_t b = static_cast<size_t>(d.IndexBoat);
  const TInterfaceRouting& r = d.InterfaceRouting;
  // Both conditions must hold for an icon. An active GRIB wind gets the warning when its time is
  // out of range and nothing when it is in range. For the pattern wind and the synthetic current
  // the second condition is a good state, shown with kIconOn.
  const auto warnWhen = [](bool shown, bool warn, int icon) { return shown && warn ? icon : -1; };
  if (image == "Image_GRIBWind") {
    return warnWhen(r.GRIBWindCube[b]->GetIsActive(), !r.GRIBWindCube[b]->GetTimeInRange(),
                    kIconWarning);
  }
  if (image == "Image_CoachboatWind") {
    const TSimulatorField& field =
        d.InterfaceCoachBoat.ListWindField.Items(static_cast<int32_t>(b));
    return warnWhen(field.IsActive, !field.TimeInRange, kIconWarning);
  }
  if (image == "Image_PatternWind") {
    return warnWhen(r.PatternWindCube[b]->GetIsActive(), r.PatternWindValid[b], kIconOn);
  }
  if (image == "Image_ModelCurrent") {
    const TCube2D& model = *r.ModelCurrentCube[b];
    // An active tidal model is warned about for either of two reasons: the tides are not loaded,
    // or the time is out of the model's range.
    return warnWhen(model.GetIsActive(), !d.InterfaceTides.TidesLoaded || !model.GetTimeInRange(),
                    kIconWarning);
  }
  if (image == "Image_GRIBCurrent") {
    return warnWhen(r.GRIBCurrentCube[b]->GetIsApplied(), !r.GRIBCurrentCube[b]->GetTimeInRange(),
                    kIconWarning);
  }
  if (image == "Image_SynthCurrent") {
    return warnWhen(r.SynthCurrentCube[b]->GetIsActive(), r.SynthCurrentCube[b]->GetTimeInRange(),
                    kIconOn);
  }
  // Once there is data this image is never blank: a missing route shows the warning.
  if (image == "Image_Routing") return r.RoutingExists.load() ? kIconOn : kIconWarning;
  if (image == "Image_WindSync") {
    return d.InterfaceMeasured.MeasuredWindRealtime.load() ? kIconOn : -1;
  }
  return -1;
}

// Painting before the data exists draws nothing, since StateIcon then gives -1.
void TForm_Gybeline::Image_StatePaint(TObject* sender, TCanvas* canvas, const TRectF& rect) {
  DrawIcon(canvas, rect, StateIcon(dynamic_cast<TFmxObject*>(sender)->Name()));
}
