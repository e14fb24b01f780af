#include "shell/CFormGybeline.h"

// This file holds the handlers of the shown time, the shown boat, the shown leg and the tide
// list's time base.

#include "core/CTConstants.h"
#include "core/CTDateTools.h"
#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsLabels.h"
#include "data/CTFormToolsLayouts.h"
#include "data/CTFormToolsListView.h"
#include "data/CTShownTimeYears.h"
#include "data/CTToolFactory.h"
#include "platform/fmx/DateTimeCtrls.h"
#include "platform/fmx/ListView.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/DateUtils.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTShownDayData.h"
#include "sources/CTPackageTides.h"
#include "sources/CTPackageTime.h"

// Before a chart gives the shown time its zone the time is unset, and the edits show nothing: a
// shift or an "OK" would make the zero date (30.12.1899) the shown and stored time.
static bool IsShownTimeSet(const TInterfaceTime& time) { return IsSetDateTime(time.DateTimeLOC); }

void TForm_Gybeline::Button_TimeClick(TObject* sender) {
  if (GetLockUI() || !IsShownTimeSet(DataFactory->InterfaceTime)) return;
  const auto button = FindTimeShiftButton(dynamic_cast<TFmxObject*>(sender)->Name());
  if (!button) return;
  TPackageTime& time = *PackageFactory->PackageTime;
  const TShownMoment before = ShownMoment(DataFactory->InterfaceTime);
  if (button->Minutes != 0) time.SetChangeTimeMin(*DataFactory, button->Minutes);
  if (button->Seconds != 0) time.SetChangeTimeSec(*DataFactory, button->Seconds);
  if (RefuseShownTime(before)) return;
  StartTimeChange(before.LOC);
}

void TForm_Gybeline::DateLocalChange(TObject* sender) {
  if (GetLockUI()) return;
  TFormTools& tools = *ToolFactory->FormTools;
  TInterfaceTime& time = DataFactory->InterfaceTime;
  const bool fromNow = sender == Control<TObject>("Button_TimeNow");
  if (!fromNow && !IsShownTimeSet(time)) return;
  TDateTools& dates = *ToolFactory->DateTools;
  const TShownMoment before = ShownMoment(time);
  if (fromNow) {
    // The computer's clock runs in the computer's zone, not the chart's: the chart's local time
    // comes from the clock's UTC.
    time.DateTimeGMT = NowUTC();
    time.DateTimeLOC = dates.GMTToLocal(time.TimeZone, time.DateTimeGMT);
  } else {
    const TDateTime withDate =
        GetDateEdit(tools, Control<TDateEdit>("DateEdit_DateLocal"), time.DateTimeLOC);
    const TDateTime local = GetTimeEdit(tools, Control<TTimeEdit>("TimeEdit_TimeLocal"), withDate);
    time.DateTimeGMT = dates.LocalToGMT(time.TimeZone, local);
    // A time of the hour the clocks skip in spring is shown as the hour after it.
    time.DateTimeLOC = dates.GMTToLocal(time.TimeZone, time.DateTimeGMT);
  }
  if (RefuseShownTime(before)) return;
  TInterfaceTracks& tracks = DataFactory->InterfaceTracks;
  tracks.FilterValid = false;
  tracks.JumboLft.IsApplied = false;
  tracks.JumboRgt.IsApplied = false;
  // The date and "Now" may move the day; a typed time keeps it.
  StartTimeChange(before.LOC);
}

void TForm_Gybeline::Button_TimeRoutingClick(TObject*) {
  if (GetLockUI()) return;
  const TInterfaceRouting& routing = DataFactory->InterfaceRouting;
  if (!routing.RoutingExists.load()) return;
  TInterfaceTime& time = DataFactory->InterfaceTime;
  const TShownMoment before = ShownMoment(time);
  time.DateTimeGMT = routing.DateTimeGMT;
  time.DateTimeLOC = ToolFactory->DateTools->GMTToLocal(time.TimeZone, time.DateTimeGMT);
  if (RefuseShownTime(before)) return;
  DataFactory->InterfaceTracks.FilterValid = false;
  StartTimeChange(before.LOC);
}

void TForm_Gybeline::Button_TimeTrackClick(TObject*) {
  if (GetLockUI()) return;
  const TInterfaceTracks& tracks = DataFactory->InterfaceTracks;
  if (!tracks.FilterStartBox || !(tracks.DateTimeGMT > 0)) return;
  TInterfaceTime& time = DataFactory->InterfaceTime;
  const TShownMoment before = ShownMoment(time);
  time.DateTimeGMT = tracks.DateTimeGMT;
  time.DateTimeLOC = ToolFactory->DateTools->GMTToLocal(time.TimeZone, time.DateTimeGMT);
  if (RefuseShownTime(before)) return;
  StartTimeChange(before.LOC);
}

bool TForm_Gybeline::RefuseShownTime(const TShownMoment& before) {
  TFormTools& tools = *ToolFactory->FormTools;
  if (!RefuseShownTimeOutsideYears(tools, *DataFactory, before, Control<TEdit>("Edit_Routing"))) {
    return false;
  }
  // The edits hold what was typed: they show the kept time again, under the UI lock, so that
  // change does not come back here as one of the user's.
  SetDateTimeEdits(tools, Control<TDateEdit>("DateEdit_DateLocal"),
                   Control<TTimeEdit>("TimeEdit_TimeLocal"), before.LOC);
  return true;
}

void TForm_Gybeline::StartTimeChange(TDateTime before) {
  FollowShownDay(*PackageFactory, *DataFactory, before);
  StartJobIfSet(TMainJob::ChangeTime);
}

void TForm_Gybeline::SpeedButton_BoatClick(TObject*) {
  if (GetLockUI()) return;
  const TListInteger boats = {
      UIControlsIndex::SpeedButton_Boat1, UIControlsIndex::SpeedButton_Boat2,
      UIControlsIndex::SpeedButton_Boat3, UIControlsIndex::SpeedButton_Boat4};
  const int32_t pressed =
      GetSpeedButtonGroupPressed(*ToolFactory->FormTools, &DataFactory->UIControls, boats);
  DataFactory->IndexBoat = pressed;
  StartJobIfSet(TMainJob::ChangeBoat);
}

void TForm_Gybeline::SpeedButton_LegUpClick(TObject*) { StartJobIfSet(TMainJob::LegUp); }
void TForm_Gybeline::SpeedButton_LegDnClick(TObject*) { StartJobIfSet(TMainJob::LegDn); }

// Both tide buttons: the base, the shown days' tides again in it, then the list.
static void ShowTides(TDataFactory& data, TPackageTides& tides, TFormTools& tools,
                      int32_t timeBase) {
  tides.SetTimeBase(data, timeBase);
  SetListViewTides(tools, &data.UIControls, UIControlsIndex::ListView_Tides,
                   data.InterfaceTides.TidesList);
}

void TForm_Gybeline::RadioButton_TidesGMTClick(TObject*) {
  if (GetLockUI()) return;
  ShowTides(*DataFactory, *PackageFactory->PackageTides, *ToolFactory->FormTools, 0);
}

void TForm_Gybeline::RadioButton_TidesLocalTimeClick(TObject*) {
  if (GetLockUI()) return;
  ShowTides(*DataFactory, *PackageFactory->PackageTides, *ToolFactory->FormTools, 1);
}
