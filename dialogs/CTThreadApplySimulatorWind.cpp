/*
 * Turns the coach boats' measurements into the shown boat's wind field, or puts the boat back on
 * its static wind when none are loaded. Execute stores the area choices, may move the shown time,
 * then builds and interpolates the field and places the boats. Moving the time affects far more
 * than this wind, so AdjustTimeToData also saves it and refreshes tides, tracks, coach boats and
 * the other cubes. The end handler shows the field's applied mark.
 */
#include "dialogs/CTThreadApplySimulatorWind.h"

#include "core/CTDateTools.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTShownTimeYears.h"
#include "data/CTToolFactory.h"
#include "dialogs/CFormSimulatorWind.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTJobSteps.h"
#include "shell/CTMainJobTools.h"
#include "shell/CTShellSteps.h"
#include "sources/CTPackageMaps.h"

TThreadApplySimulatorWind::TThreadApplySimulatorWind(TArea area, TControlRegistry* uiCustom,
                                                     TToolFactory& toolFactory,
                                                     TPackageFactory& packageFactory,
                                                     TDataFactory& dataFactory,
                                                     TRoutingFactory& routingFactory)
    : TDialogJob(uiCustom, toolFactory, packageFactory, dataFactory, routingFactory), Area(area) {}

void TThreadApplySimulatorWind::Execute() {
  SetCustomEnabled(TForm_SimulatorWind::JobControls, false);
  BeginFieldChange();
  TInterfaceCoachBoat& coach = DataFactory.InterfaceCoachBoat;
  TSimulatorField& field = coach.ListWindField.Items(Boat);
  if (coach.IsLoadedWind) {
    field.AdjustTime = Area.AdjustTime;
    // A negative index means that nothing is chosen in the list, and the field keeps its earlier
    // value; the same holds for the dimension below.
    if (Area.CenterArea >= 0) field.CenterArea = Area.CenterArea;
    if (Area.DimensionArea >= 0) field.DimensionArea = Area.DimensionArea;
    // The time moves before the build, so that the field is interpolated at the moment that will
    // be shown.
    if (field.AdjustTime) AdjustTimeToData();
    PackageFactory.PackageMaps->BuildSimulatorWindCube(DataFactory);
    PackageFactory.PackageMaps->IntpSimulatorWind(Boat, DataFactory);
    SetIndexWind(TWindSource::CoachBoats);
  } else {
    // Both marks are cleared, so that the end handler does not show a field from an earlier apply
    // as still in use.
    field.IsActive = false;
    field.IsApplied = false;
    SetIndexWind(TWindSource::TrueWind);
  }
  PlaceBoatsAtShownTime();
}

void TThreadApplySimulatorWind::AdjustTimeToData() {
  TInterfaceTime& time = DataFactory.InterfaceTime;
  const TListCoachBoat& boats = DataFactory.InterfaceCoachBoat.ListCoachBoat;
  // Both ends count as inside: with measurements from 10:00 to 11:00, a shown time of 11:00 stays,
  // while 11:01 moves back to the start.
  if (time.DateTimeLOC >= boats.TimeFirst && time.DateTimeLOC <= boats.TimeLast) return;
  // Taken before the time is changed, as the refusal below needs the old moment to return to.
  const TShownMoment before = ShownMoment(time);
  TDateTools dates;  // its scratch state is this thread's own
  time.DateTimeLOC = TDateTools::GetNextMinute(boats.TimeFirst);
  // GMT is derived from the new local time at once, since the cubes are interpolated by GMT and
  // the two must name the same moment.
  time.DateTimeGMT = dates.LocalToGMT(time.TimeZone, time.DateTimeLOC);
  // Measurements that end the valid years, or none dated within them (no first time at all),
  // give no minute the program can show.
  TFormTools& tools = *ToolFactory.FormTools;
  if (RefuseShownTimeOutsideYears(
          tools, DataFactory, before,
          tools.GetEdit(&DataFactory.UIControls, UIControlsIndex::Edit_Routing))) {
    // Skips the saving and refreshing, as the time has not moved; Execute goes on and applies the
    // wind at the old time.
    return;
  }
  ToolFactory.FileTools->SaveSettingsDateTime(DataFactory);
  JobSteps().SetRoutingInTime(RoutingFactory);
  TShellSteps& steps = ShellSteps();
  steps.LoadTidesFromFile(PackageFactory, DataFactory);
  steps.GetCoachBoatsAtTime(PackageFactory, DataFactory, kCoachBoatsShownTime, time.DateTimeLOC);
  steps.LoadFilteredListTracks(PackageFactory, DataFactory);
  steps.SetFilterCurrent(PackageFactory, DataFactory);
  // Comes last, after the tides and the current filter have been brought to the new time.
  JobSteps().IntpAllCubes(PackageFactory, DataFactory);
}

void TThreadApplySimulatorWind::CustomOnTerminate() {
  TForm_SimulatorWind::ShowApplied(
      UICustom, ToolFactory, DataFactory.InterfaceCoachBoat.ListWindField.Items(Boat).IsApplied);
  JobSteps().SaveSettingsMap(ToolFactory, DataFactory);
  SetCustomEnabled(TForm_SimulatorWind::JobControls, true);
}
