/*
 * Steers a print run over the shared state that the screen also uses. SetPeparePrinting saves the
 * printer settings and turns that state over to the printer, and SetLeavePrinting rebuilds the
 * screen's view from it. In between, the print time advances as a count of whole minutes from the
 * begin, and the data factory's IndexLeg serves as the counter of the leg sheets. The print times
 * must be set before anything that counts, checks or converts them.
 */
#include "exchange/CTPrePressControl.h"

#include <cmath>

#include "core/CTDateTools.h"
#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsProgress.h"
#include "data/CTShownTimeYears.h"
#include "data/CTToolFactory.h"
#include "exchange/CTPrintSteps.h"
#include "platform/fmx/Controls.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/ListIndex.h"
#include "routing/CTPackageFactory.h"
#include "sources/CTPackageMaps.h"

namespace {

constexpr int64_t kMinutesPerDay = SecsPerDay / 60;
constexpr int64_t kMSecsPerMinute = 60000;
// Legs printed in the beat-and-run mode: the beat and the run.
constexpr int32_t kBeatRunLegs = 2;

int32_t CountCourseLegs(const TDataFactory& dataFactory) {
  return static_cast<int32_t>(dataFactory.InterfaceCourse.CourseListLegs.size());
}

}  // namespace

// A series overrides a single time when both are chosen. A single time has equal begin and end, so
// its span is 0 and it yields exactly one print time. Interval counts from zero: 0 means one step,
// 3 means four steps.
void TPrePressControl::SetPrintTimes(const TDataFactory& dataFactory) {
  const TInterfacePrinter& printer = dataFactory.InterfacePrinter;
  if (printer.PrintSingle) {
    TimeBegin = printer.TimeSingleLOC;
    TimeEnd = printer.TimeSingleLOC;
    TimeInterval = kIntervalStepMinutes;
  }
  if (printer.PrintSeries) {
    TimeBegin = printer.TimeStartLOC;
    TimeEnd = printer.TimeEndLOC;
    TimeInterval = (printer.Interval + 1) * kIntervalStepMinutes;
  }
  // Comes last because TimePrint is derived from the TimeBegin just set.
  SetTimePrintMinutes(0);
}

void TPrePressControl::SetPeparePrinting(TProgressBar* progressBar, TToolFactory& toolFactory,
                                         TDataFactory& dataFactory,
                                         TPackageFactory& packageFactory) {
  toolFactory.FileTools->SaveSettingsPrinter(dataFactory);
  // Set only once the settings are saved, so a failed save does not count as a state to give back.
  screenSaved_ = true;
  const TInterfacePrinter& printer = dataFactory.InterfacePrinter;
  TInterfaceRouting& routing = dataFactory.InterfaceRouting;
  const TPackageMaps& maps = *packageFactory.PackageMaps;
  // Kept as the size to return to when the map's image control cannot be found at the end.
  screenWidth_ = maps.ScreenWidth;
  screenHeight_ = maps.ScreenHeight;
  dataFactory.InterfaceMap.Device = TInterfaceMap::kDevicePrinter;
  routing.IndexBoat = printer.IndexBoat;
  SetPrintTimes(dataFactory);
  TPrintSteps& steps = PrintSteps();
  if (printer.PrintBeatRun) {
    steps.SetPreViewCourseMarksBeatRun(packageFactory, dataFactory);
    steps.GetCourseBySettings(packageFactory, dataFactory);
    steps.GetCourseTracks(packageFactory, dataFactory);
  }
  // IndexBoat already names the printed boat here, so it is that boat's flag which is cleared; an
  // index outside the list leaves the flags alone.
  if ((printer.PrintSingleLeg || printer.PrintAllLegs) &&
      HasIndex(routing.DrawAllLegs, routing.IndexBoat)) {
    routing.DrawAllLegs[static_cast<size_t>(routing.IndexBoat)] = false;
  }
  dataFactory.InterfaceMap.MapDrawBuoys = printer.PrintMarks;
  // Needs the print times set above. With 3 print times and 2 legs the bar gets 3 * (2 *
  // kProgressPerLeg + kProgressPerTime) steps.
  const int64_t progressMax =
      GetCountTimes() * (GetCountLegs(dataFactory) * kProgressPerLeg + kProgressPerTime);
  SetProgressBarMax(*toolFactory.FormTools, progressBar, static_cast<float>(progressMax));
}

void TPrePressControl::SetLeavePrinting(TProgressBar* progressBar, TToolFactory& toolFactory,
                                        TPackageFactory& packageFactory, TDataFactory& dataFactory,
                                        TRoutingFactory& routingFactory) {
  // Cleared first, so that a failure in a later step does not leave the screen marked as still to
  // be restored.
  screenSaved_ = false;
  dataFactory.InterfaceMap.Device = TInterfaceMap::kDeviceScreen;
  toolFactory.FileTools->LoadSettingsPrinter(dataFactory);
  // The control's present size wins over the noted one, since the window may have changed size
  // during the run.
  float width = screenWidth_;
  float height = screenHeight_;
  const TControlRegistry& controls = dataFactory.UIControls;
  if (HasIndex(controls, UIControlsIndex::Image_Map)) {
    if (const auto* image = dynamic_cast<const TControl*>(controls[UIControlsIndex::Image_Map])) {
      width = image->Width();
      height = image->Height();
    }
  }
  TPrintSteps& steps = PrintSteps();
  steps.InitScreenSize(packageFactory, dataFactory.InterfaceMap, width, height);
  steps.GetTidesBar(packageFactory, dataFactory);
  steps.GetDeviceProjection(packageFactory, dataFactory);
  steps.LoadTidesFromFile(packageFactory, dataFactory);
  steps.IntpAllCubes(packageFactory, dataFactory);
  steps.LoadSettingsCourse(toolFactory, dataFactory);
  dataFactory.InterfaceMap.MapDrawBuoys = true;
  // Builds the course from the settings loaded just before; the legs' routing and drawing flags
  // and the tracks are set on it afterwards.
  steps.GetCourseBySettings(packageFactory, dataFactory);
  if (dataFactory.InterfaceRouting.RoutingLegs == 1) {
    steps.SetRoutingAll(packageFactory, dataFactory.InterfaceCourse);
  } else {
    steps.SetRoutingLeg(packageFactory, dataFactory.IndexLeg, dataFactory.InterfaceCourse);
  }
  steps.SetDrawLeg(packageFactory, dataFactory.IndexLeg, dataFactory.InterfaceCourse);
  steps.GetCourseTracks(packageFactory, dataFactory);
  steps.SyncAllOnDisplay(packageFactory, dataFactory);
  ClrProgressBar(*toolFactory.FormTools, progressBar);
  // Started last, when device, tides, course and legs are the screen's again.
  steps.RunRoutingThread(routingFactory);
}

// Rounded to milliseconds first, because a day fraction such as 1/24 may fall just short of 60
// minutes and would be cut to 59. A negative span gives -1 explicitly: an end 30 seconds before
// the begin would otherwise divide to 0 and pass as one print time.
int64_t TPrePressControl::SpanMinutes() const {
  const auto ms = std::llround((TimeEnd - TimeBegin) * static_cast<double>(MSecsPerDay));
  return ms < 0 ? -1 : ms / kMSecsPerMinute;
}

// Reckoned from the begin each time, so rounding errors do not add up over a long series; 90
// minutes add 0.0625 day.
TTime TPrePressControl::TimeAfterBegin(int64_t minutes) const {
  return TimeBegin + static_cast<double>(minutes) / static_cast<double>(kMinutesPerDay);
}

void TPrePressControl::SetTimePrintMinutes(int64_t minutes) {
  minutesPrint_ = minutes;
  TimePrint = TimeAfterBegin(minutes);
}

// Without an interval (no time mode chosen) the run would never end: it has no print time.
bool TPrePressControl::GetTimePrintValid() const {
  // The end itself still counts as a print time; with a span of -1 even minute 0 is invalid.
  return TimeInterval > 0 && minutesPrint_ <= SpanMinutes();
}

void TPrePressControl::SetNextTimePrint() { SetTimePrintMinutes(minutesPrint_ + TimeInterval); }

// Looks ahead without moving the print time. For 10:00 to 11:00 every 30 minutes it is true at
// minute 30 and false at minute 60.
bool TPrePressControl::GetNewPageOfSeries() const {
  return minutesPrint_ + TimeInterval <= SpanMinutes();
}

TShownMoment TPrePressControl::PrintMoment(TToolFactory& toolFactory,
                                           const TDataFactory& dataFactory, TTime time) {
  const TDateTime local = TDateTools::SetDateTime(dataFactory.InterfacePrinter.DateLOC, time);
  return {local, toolFactory.DateTools->LocalToGMT(dataFactory.InterfaceTime.TimeZone, local)};
}

// Each print time becomes the shown time, its GMT too: 01.01.1991 00:30 east of Greenwich is
// still 1990 there. The print times run forward within the day, so the first and the last
// decide.
std::string TPrePressControl::PrintDateRefusal(TToolFactory& toolFactory,
                                               const TDataFactory& dataFactory) const {
  // The last print time can lie before the end: a span of 100 minutes at an interval of 30 gives 4
  // times, the last at minute 90. Expects at least one print time.
  const int64_t lastMinutes = (GetCountTimes() - 1) * TimeInterval;
  for (const TTime time : {TimeBegin, TimeAfterBegin(lastMinutes)}) {
    const std::string refusal =
        MomentRefusal(PrintMoment(toolFactory, dataFactory, time), TShownClock::Local);
    if (!refusal.empty()) return refusal;
  }
  return std::string();
}

void TPrePressControl::SetStartTimeRouting(TToolFactory& toolFactory,
                                           TDataFactory& dataFactory) const {
  const TShownMoment shown = PrintMoment(toolFactory, dataFactory, TimePrint);
  TInterfaceTime& time = dataFactory.InterfaceTime;
  time.DateTimeLOC = shown.LOC;
  time.DateTimeGMT = shown.GMT;
}

// Without PrintRouting only the first leg is routed. With it, the chosen modes add up, and a leg
// that none of them names is switched off.
void TPrePressControl::SetLegsRouting(TDataFactory& dataFactory,
                                      TRoutingFactory& routingFactory) const {
  PrintSteps().ResetRouting(routingFactory);
  const TInterfacePrinter& printer = dataFactory.InterfacePrinter;
  TCourseListLegs& legs = dataFactory.InterfaceCourse.CourseListLegs;
  for (size_t k = 0; k < legs.size(); ++k) {
    const auto leg = static_cast<int32_t>(k);
    bool routed = leg == 0;
    if (printer.PrintRouting) {
      routed = (printer.PrintBeatRun && leg < kBeatRunLegs) ||
               (printer.PrintSingleLeg && leg == printer.IndexSingleLeg) || printer.PrintAllLegs;
    }
    legs[k].Routing = routed;
  }
}

// Sets IndexLeg to the first sheet's leg and LegSheetEnd to the last, inclusive. Beat and run
// share one sheet, so the range ends at leg 0; a valid single leg overrides that with its own
// index at both ends. A course without legs leaves the end at -1.
void TPrePressControl::GetLegSheets(TDataFactory& dataFactory) {
  const TInterfacePrinter& printer = dataFactory.InterfacePrinter;
  const int32_t countLegs = CountCourseLegs(dataFactory);
  dataFactory.IndexLeg = 0;
  LegSheetBegin = 0;
  LegSheetEnd = countLegs - 1;
  if (printer.PrintBeatRun && countLegs > 1) LegSheetEnd = 0;
  if (printer.PrintSingleLeg && printer.IndexSingleLeg >= 0 && printer.IndexSingleLeg < countLegs) {
    dataFactory.IndexLeg = printer.IndexSingleLeg;
    LegSheetEnd = printer.IndexSingleLeg;
  }
}

void TPrePressControl::SetLegsOnSheet(TDataFactory& dataFactory) const {
  const TInterfacePrinter& printer = dataFactory.InterfacePrinter;
  const int32_t sheetLeg = dataFactory.IndexLeg;
  TCourseListLegs& legs = dataFactory.InterfaceCourse.CourseListLegs;
  for (size_t k = 0; k < legs.size(); ++k) {
    const auto leg = static_cast<int32_t>(k);
    // In the beat-and-run mode the sheet of leg 0 shows legs 0 and 1 together; without
    // PrintRouting no leg is drawn.
    legs[k].DrawLeg =
        printer.PrintRouting && (leg == sheetLeg || (printer.PrintBeatRun && leg == sheetLeg + 1));
  }
}

bool TPrePressControl::GetNewPageOfLegs(const TDataFactory& dataFactory) const {
  return dataFactory.IndexLeg < LegSheetEnd;
}

// Moves on to the next leg as well as testing, so it may be called only once per sheet;
// GetNewPageOfLegs asks without moving. For a single leg 2 the index becomes 3, past the end.
bool TPrePressControl::GetLegEnd(TDataFactory& dataFactory) const {
  ++dataFactory.IndexLeg;
  return dataFactory.IndexLeg > LegSheetEnd;
}

int64_t TPrePressControl::GetCountTimes() const {
  const int64_t span = SpanMinutes();
  if (span < 0 || TimeInterval <= 0) return 0;
  // Begin and end both count: 60 minutes at an interval of 30 give 3 print times.
  return span / TimeInterval + 1;
}

// Counts legs for the progress bar, not sheets: beat and run count as 2 though they share a sheet.
// When several modes are set, the later test wins.
int32_t TPrePressControl::GetCountLegs(const TDataFactory& dataFactory) {
  const TInterfacePrinter& printer = dataFactory.InterfacePrinter;
  if (!printer.PrintRouting) return 1;
  int32_t count = 0;
  if (printer.PrintBeatRun) count = kBeatRunLegs;
  if (printer.PrintSingleLeg) count = 1;
  if (printer.PrintAllLegs) count = CountCourseLegs(dataFactory);
  return count;
}
