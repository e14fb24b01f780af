/*
 * Runs a whole routing on a worker thread and puts its outcome on screen. Preparation goes boat by
 * boat because it writes state shared by the boats; after that the boats are independent and
 * threads pick them up as they become free. Within a boat the legs form a chain, each starting at
 * the finish time of the one before, so they cannot be reordered or split. Results pass from a
 * private leg to the shared list under SharedStateLock, while messages stay with each boat's run
 * until Execute merges them. The views that depend on time are worked out once all boats are done,
 * and DoOnTerminate then unlocks the window again.
 */
#include "routing/CTThreadRouting.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <mutex>
#include <thread>

#include <sched.h>

#include "core/CTConstants.h"
#include "core/CTDateTools.h"
#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsControls.h"
#include "data/CTFormToolsLabels.h"
#include "data/CTFormToolsListView.h"
#include "data/CTFormToolsProgress.h"
#include "data/CTRegistryIndexes.h"
#include "data/CTSourceKinds.h"
#include "data/CTToolFactory.h"
#include "measurements/CTPackageStripCharts.h"
#include "measurements/CTPackageTracks.h"
#include "platform/rtl/ListIndex.h"
#include "platform/rtl/Tasks.h"
#include "routing/CTBowlineRouting.h"
#include "routing/CTKeptRoutes.h"
#include "routing/CTPackageFactory.h"
#include "routing/CTRoutedBoat.h"
#include "routing/CTRouting.h"
#include "sources/CTPackageMaps.h"
#include "sources/CTPackageTides.h"

namespace {

constexpr float kProgressPerLeg = 35.0f;
constexpr float kProgressPerLegModelCurrent = 10.0f;
constexpr float kProgressFixed = 3.0f;

// Execute disables these expanders and DoOnTerminate enables them from the same list, so an index
// added here is covered at both ends.
const TListInteger kJumboExpanders = {UIExpanderIndex::Expander_Jumbos,
                                      UIExpanderIndex::Expander_XJumbos};

std::string BoatNumber(int32_t boat) { return std::to_string(boat + 1); }

// The cores this process may run on: more routing threads than these would only take turns on
// them, each evicting the others' grids from the caches.
int32_t UsableCores() {
  cpu_set_t cores;
  // The affinity mask counts the cores granted to the process, not those of the machine: a process
  // pinned to 2 of 16 cores gets 2. The call returns 0 on success; on failure the machine's count
  // is used instead.
  if (sched_getaffinity(0, sizeof cores, &cores) == 0) return std::max(1, CPU_COUNT(&cores));
  // hardware_concurrency may return 0 when the count is unknown, hence the lower bound of 1.
  return static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
}

float WindShiftLimit(int32_t index) {
  // The size is made signed so that a negative index clamps to the first entry and one past the
  // end to the last, instead of reading outside the table.
  const int32_t last = static_cast<int32_t>(WindShiftDegrees.size()) - 1;
  return WindShiftDegrees[static_cast<size_t>(std::clamp(index, 0, last))];
}

}  // namespace

// Zero or fewer threads means the smaller of BoatCount and the usable cores, so threads_ is at
// least 1 for a nonzero BoatCount. askedLast_ is fixed here, so choosing another leg during the
// run does not change which legs may leave a message; for all legs it is the largest int32, which
// no index exceeds.
TThreadRouting::TThreadRouting(TToolFactory& toolFactory, TPackageFactory& packageFactory,
                               TDataFactory& dataFactory, TRoutingBusyClaim busy,
                               TRoutingHandOver handOver, int32_t threads,
                               std::shared_ptr<const TKeptRoutes> kept)
    : Routing(std::make_unique<TRouting>(toolFactory, packageFactory, dataFactory)),
      ToolFactory(toolFactory),
      DataFactory(dataFactory),
      PackageFactory(packageFactory),
      BowlineRouting(std::make_unique<TBowlineRouting>(toolFactory, packageFactory, dataFactory)),
      busy_(std::move(busy)),
      handOver_(std::move(handOver)),
      threads_(threads > 0 ? threads : std::min(static_cast<int32_t>(BoatCount), UsableCores())),
      askedLast_(dataFactory.InterfaceRouting.RoutingLegs == RoutingLegsAll
                     ? std::numeric_limits<int32_t>::max()
                     : dataFactory.IndexLeg),
      kept_(std::move(kept)) {
  OnTerminate = [this](TObject* sender) { DoOnTerminate(sender); };
  SetFreeOnTerminate(true);
}

// Defined here because the header only forward-declares TRouting and TBowlineRouting, and
// unique_ptr needs their complete types to delete them.
TThreadRouting::~TThreadRouting() = default;

float TThreadRouting::GetProgressMax(int32_t legs, bool modelCurrent) {
  // Two legs give 2 * 35 + 3 = 73, or 2 * 45 + 3 = 93 with tidal-model current.
  const float perLeg = kProgressPerLeg + (modelCurrent ? kProgressPerLegModelCurrent : 0.0f);
  return perLeg * static_cast<float>(legs) + kProgressFixed;
}

void TThreadRouting::SetEditRouting(const std::string& text) {
  ToolFactory.FormTools->SetMessage(&DataFactory.UIControls, UIControlsIndex::Edit_Routing, text);
}

void TThreadRouting::Execute() {
  TFormTools& form = *ToolFactory.FormTools;
  TInterfaceRouting& routing = DataFactory.InterfaceRouting;
  form.SetEnabledThreadSafe(&DataFactory.UIExpander, &kJumboExpanders, false);
  SetListViewResultsThreadSafe(form, &DataFactory.UIControls, UIControlsIndex::ListView_Routing,
                               DataFactory);
  PackageFactory.PackageMaps->QueueAllOnDisplay(DataFactory);
  // Stays locked past the end of Execute, also on the early return; DoOnTerminate unlocks it after
  // the charts are refreshed.
  form.SetLockGesture(true);

  // The message starts as the failure and one selected boat is enough to clear it. With none
  // selected, the run list stays empty, nothing is routed and this text reaches the user.
  routing.ErrorMessage = "No boat selected";
  for (const bool run : routing.RunRouting)
    if (run) routing.ErrorMessage.clear();
  {
    std::lock_guard lock(DataFactory.SharedStateLock);
    // RouteLeg only ever raises this value, so starting from the shown time it ends as the latest
    // finish of all boats: finishes at 13:00 and 14:00 leave 14:00, in whichever order they come.
    routing.FinishTimeGMT = DataFactory.InterfaceTime.DateTimeGMT;
  }
  // No boat sails a course without a leg: nothing routed is no routing done.
  std::vector<TBoatRun> runs;
  if (DataFactory.InterfaceCourse.CourseListLegs.empty()) {
    routing.ErrorMessage = NoCourseLeg;
  } else {
    runs = PrepareBoats();
  }
  // Returns only after every task has ended, so the loop below reads the boats' messages without a
  // lock.
  RouteBoats(runs);
  for (const TBoatRun& run : runs) {
    run.Message.MergeInto(routing.ErrorMessage);
    if (run.Route) routing.RoutingExists = true;
  }
  // Every leg taken from the window's routes: the message stays the one they were shown with.
  if (kept_ && routedOnGrid_ == 0) routing.ErrorMessage = kept_->Message();
  // The program quits: what follows only shows the routes.
  if (Terminated()) return;
  Routing->GetTimeRouting(DataFactory);
  PackageFactory.PackageMaps->SetBoatRoutingAtTime(DataFactory);
  PackageFactory.PackageTracks->SetBoatTracksAtTime(DataFactory);
  // The run holds RoutingBusy: its own bowline runs whatever the display switch says.
  BowlineRouting->SailTwins();
  RepaintImage(form, &DataFactory.UIControls, UIControlsIndex::Image_Routing);
}

std::vector<TThreadRouting::TBoatRun> TThreadRouting::PrepareBoats() {
  const TInterfaceRouting& routing = DataFactory.InterfaceRouting;
  std::vector<TBoatRun> runs;
  for (int32_t boat = 0; boat < static_cast<int32_t>(BoatCount); ++boat) {
    if (!routing.RunRouting[static_cast<size_t>(boat)]) continue;
    // This reference holds for the current turn only, since the next emplace_back may move the
    // elements. The list has an entry for selected boats alone: with boats 0 and 2 selected,
    // runs[1].Boat is 2.
    TBoatRun& run = runs.emplace_back();
    run.Boat = boat;
    if (!TRouting::GetWindAvailable(DataFactory, boat)) {
      run.Message = {WithReason(NoDataMessage(TLegLack::Wind, boat),
                                NoDataReason(TLegLack::Wind, boat, routing.DateTimeGMT, {})),
                     true};
      continue;
    }
    run.Route = true;
    // A failure in one boat's preparation is caught here so that the loop still reaches the boats
    // after it.
    try {
      PrepareBoat(run);
    } catch (...) {
      SetEditRouting("Routing error " + BoatNumber(boat));
    }
  }
  return runs;
}

void TThreadRouting::PrepareBoat(TBoatRun& run) {
  TFormTools& form = *ToolFactory.FormTools;
  TInterfaceRouting& routing = DataFactory.InterfaceRouting;
  const int32_t boat = run.Boat;
  const size_t b = static_cast<size_t>(boat);
  // IndexBoat is a single value for all boats, so this method must not run for two boats at once.
  routing.IndexBoat = boat;
  SetEditRouting("Prepare routing boat " + BoatNumber(boat));
  int32_t legs = 0;
  for (const TCourseLeg& leg : DataFactory.InterfaceCourse.CourseListLegs) legs += leg.Routing;
  const bool modelCurrent = CurrentSourceOf(routing.IndexCurrent[b]) == TCurrentSource::TidalModel;
  TProgressBar* bar = routing.ProgressBar[b];
  SetProgressBarMax(form, bar, GetProgressMax(legs, modelCurrent));
  StepProgressBar(form, bar);
  StepProgressBar(form, bar);
  run.HasPolar = TRouting::HasPolarToSail(routing, boat);
  // Route stays true without a polar: RouteLegs still publishes every leg of the boat, marked as
  // not computed.
  if (!run.HasPolar) run.Message = {TRouting::NoPolarMessage(routing, boat), true};
  PackageFactory.PackageTracks->SetBoatTracksAtTime(DataFactory);
  if (modelCurrent)
    PackageFactory.PackageTides->GetModelCurrent(bar, DataFactory.InterfaceTime.DateTimeGMT,
                                                 DataFactory,
                                                 routing.ModelCurrentDataCube[b].get());
  StepProgressBar(form, bar);
  // The boat's slots must exist before RouteBoats starts, because PublishLeg drops a leg that has
  // no slot. There is one for each course leg, also for those not marked for routing.
  std::lock_guard lock(DataFactory.SharedStateLock);
  routing.ListBoatRoutingLeg.AddRoutingLegs(boat,
                                            Count(DataFactory.InterfaceCourse.CourseListLegs));
}

void TThreadRouting::RouteBoats(std::vector<TBoatRun>& runs) {
  // Each increment hands one index to exactly one thread, so no two threads touch the same run and
  // a thread with quick boats simply takes more of them.
  std::atomic<size_t> next{0};
  // Each thread has engines of its own, made and freed by it: the grids' storage never outlives
  // the run, and the thread's next boat routes in the storage its last boat filled (new
  // storage costs a page fault a page).
  const auto work = [this, &runs, &next] {
    TRouting engines(ToolFactory, PackageFactory, DataFactory);
    // Lets a long grid calculation end early when the program quits; RouteLegs catches the
    // resulting ERoutingStopped.
    engines.SetStop([this] { return Terminated(); });
    for (size_t i = next++; i < runs.size(); i = next++) {
      TBoatRun& run = runs[i];
      if (!run.Route) continue;
      // RouteLegs gets run as const, so what it says of the boat reaches run.Message through this
      // object, which must stay alive until the call returns.
      const TRoutedBoat routed(run.Boat, run.Message);
      RouteLegs(engines, run);
    }
  };
  const size_t routed = static_cast<size_t>(
      std::count_if(runs.begin(), runs.end(), [](const TBoatRun& run) { return run.Route; }));
  // The run's own thread works too, so one is taken off: 3 boats and 8 threads give 2 helpers, 1
  // boat gives none. Subtracting min(routed, 1) keeps the unsigned result at 0 when there is no
  // boat.
  const size_t helpers =
      std::min(routed, static_cast<size_t>(threads_)) - std::min<size_t>(routed, 1);
  std::vector<ITask> tasks;
  for (size_t t = 0; t < helpers; ++t) tasks.push_back(TTask::Run(work));
  work();
  // The tasks hold references to next and runs, so leaving before they end would leave them with
  // dangling references.
  TTask::WaitForAll(tasks);
}

void TThreadRouting::RouteLegs(TRouting& engines, const TBoatRun& run) {
  const int32_t boat = run.Boat;
  TInterfaceRouting& routing = DataFactory.InterfaceRouting;
  SetEditRouting(DataFactory.InterfaceLight.MultiBoat ? "Run routing boat " + BoatNumber(boat)
                                                      : "Run routing");
  const TCourseListLegs& courseLegs = DataFactory.InterfaceCourse.CourseListLegs;
  TRoutingLeg previous;
  try {
    // Without a polar no layline can be laid: every leg would come out a reach.
    bool sails = run.HasPolar;
    std::optional<std::string> pastPolar;
    for (int32_t i = 0; i < Count(courseLegs); ++i) {
      TRoutingLeg leg;
      const TRoutingLeg* before = i == 0 ? nullptr : &previous;
      if (sails) {
        // Once this turns false it stays false: the remaining legs take the other branch and are
        // published as not computed, so old results cannot remain in their slots.
        sails = RouteLeg(engines, boat, i, courseLegs[static_cast<size_t>(i)], before, leg);
        // Only the first notice is kept, and only for legs the user asked for.
        if (!pastPolar && i <= askedLast_)
          pastPolar = TRouting::PolarRangeMessage(routing, leg, *ToolFactory.StringTools);
      } else {
        TDateTools dateTools;
        StartLeg(before, DataFactory.InterfaceTime, dateTools, leg);
        TRouting::SetNoWind(leg);
        PublishLeg(DataFactory, boat, i, leg);
      }
      // The next leg reads its start time from previous through before, so the move has to come
      // after the last use of this turn's before.
      previous = std::move(leg);
    }
    // The results stand: the notice only where nothing else is said of the boat.
    if (pastPolar) TRoutedBoat::FillMessage(routing, pastPolar->c_str());
  } catch (const ERoutingStopped&) {
    // The program quits: the legs routed so far stay.
  } catch (...) {
    SetEditRouting("Routing error " + BoatNumber(boat));
  }
  // Stands outside the try, so the bar also fills when the boat was stopped or failed part way.
  FillProgressBar(*ToolFactory.FormTools, routing.ProgressBar[static_cast<size_t>(boat)]);
}

// The result tells whether the boat sails on, not whether this leg was routed: an unmarked leg and
// one refused for its wind shift are both published and return true.
bool TThreadRouting::RouteLeg(TRouting& engines, int32_t boat, int32_t index,
                              const TCourseLeg& courseLeg, const TRoutingLeg* previous,
                              TRoutingLeg& leg) {
  TInterfaceRouting& routing = DataFactory.InterfaceRouting;
  const TInterfaceTime& time = DataFactory.InterfaceTime;
  TDateTools dateTools;
  StartLeg(previous, time, dateTools, leg);
  if (courseLeg.Routing) {
    // A shown leg is valid: it passed the wind-shift and wind tests when it was routed.
    const TRoutingLeg* shown =
        kept_ ? kept_->Find(boat, index, courseLeg, leg.StartTimeGMT, DataFactory) : nullptr;
    if (shown) leg = *shown;
    // At this point the finish still equals the start, so this tests the data at the start time
    // and spares a grid calculation that could not succeed.
    if (!shown && !SailsInWind(engines, boat, index, courseLeg, leg)) return false;
    const bool routed = shown || RouteOnGrid(engines, courseLeg, leg);
    // Repeated because the finish time is known only after routing. It comes before routed is
    // looked at, so missing data takes precedence over the wind-shift message.
    if (!shown && !SailsInWind(engines, boat, index, courseLeg, leg)) return false;
    if (routed) {
      PublishLeg(DataFactory, boat, index, leg);
      if (boat == DataFactory.IndexBoat && index == DataFactory.IndexLeg)
        SetListViewResultsThreadSafe(*ToolFactory.FormTools, &DataFactory.UIControls,
                                     UIControlsIndex::ListView_Routing, DataFactory);
      {
        // Comparing and storing must be one step: otherwise a boat finishing at 13:00 could
        // overwrite the 14:00 another thread stored in between.
        std::lock_guard lock(DataFactory.SharedStateLock);
        if (leg.FinishTimeGMT > routing.FinishTimeGMT) routing.FinishTimeGMT = leg.FinishTimeGMT;
      }
      routing.RoutingInTime[static_cast<size_t>(boat)] = true;
      {
        // The chain of every boat's legs is rebuilt while other boats publish theirs.
        std::lock_guard lock(DataFactory.SharedStateLock);
        PackageFactory.PackageMaps->SetListBoatRoutingAtTime(DataFactory);
      }
      QueueChartRedraw();
      return true;
    }
    TRoutedBoat::ReplaceMessage(routing, "Error: Wind shifts>45 deg");
  }
  PublishLeg(DataFactory, boat, index, leg);
  return true;
}

void TThreadRouting::QueueChartRedraw() {
  // exchange returns the former value, so only the thread that turns the flag from false to true
  // posts a redraw.
  if (chartRedrawQueued_.exchange(true)) return;
  TThread::Queue(nullptr, [this] {
    // Cleared before drawing, so a leg published while the chart is being drawn posts a new
    // redraw; cleared afterwards, that leg could stay undrawn.
    chartRedrawQueued_ = false;
    PackageFactory.PackageMaps->QueueRoutingOnDisplay(DataFactory);
  });
}

bool TThreadRouting::SailsInWind(const TRouting& engines, int32_t boat, int32_t index,
                                 const TCourseLeg& courseLeg, TRoutingLeg& leg) {
  const TLegLack lack = engines.LackOver(courseLeg, leg, DataFactory.InterfaceRouting);
  if (lack == TLegLack::None) return true;
  TRouting::SetNoWind(leg);
  SayNoData(lack, boat, index, courseLeg, leg.StartTimeGMT);
  PublishLeg(DataFactory, boat, index, leg);
  return false;
}

// The simple beat and run routes its run along with a single beat: a run the data does not
// cover is left "not computed" without a word beside the beat's complete result. A leg before
// the shown one stops the boat short of it, so it is said.
void TThreadRouting::SayNoData(TLegLack lack, int32_t boat, int32_t index,
                               const TCourseLeg& courseLeg, TDateTime startGMT) {
  // With the shown leg at index 1, a lack at index 0 or 1 is reported and one at index 2 is not.
  if (index > askedLast_) return;
  const TCourseListLegs& courseLegs = DataFactory.InterfaceCourse.CourseListLegs;
  const auto firstRouted = std::ranges::find_if(courseLegs, &TCourseLeg::Routing);
  std::string text = NoDataMessage(lack, boat);
  // The leg number appears only after the first marked leg. If that is index 1, a lack there names
  // no leg, while one at index 2 adds " leg 3".
  if (index > std::distance(courseLegs.begin(), firstRouted))
    text += " leg " + std::to_string(index + 1);
  const TBogen marks[] = {courseLeg.TrackStartBogen, courseLeg.TrackFinishBogen};
  TRoutedBoat::ReplaceMessage(DataFactory.InterfaceRouting,
                              WithReason(text, NoDataReason(lack, boat, startGMT, marks)));
}

std::string TThreadRouting::NoDataMessage(TLegLack lack, int32_t boat) const {
  // The leading colons pick the free function; the member of the same name would hide it.
  return ::NoDataMessage(lack, boat, DataFactory.InterfaceLight.MultiBoat);
}

std::optional<std::string> TThreadRouting::NoDataReason(TLegLack lack, int32_t boat,
                                                        TDateTime startGMT,
                                                        std::span<const TBogen> marks) const {
  // The boats' threads each convert with tools of their own.
  TDateTools dateTools;
  return ::NoDataReason(lack, DataFactory.InterfaceRouting, boat, startGMT, marks, dateTools);
}

bool TThreadRouting::RouteOnGrid(TRouting& engines, const TCourseLeg& courseLeg, TRoutingLeg& leg) {
  TInterfaceRouting& routing = DataFactory.InterfaceRouting;
  // Counts every leg given to the grid, even one refused below; Execute takes a count of 0 as the
  // sign that nothing was newly calculated.
  ++routedOnGrid_;
  const TRouting::TLegFields fields(engines, routing);
  engines.GetTypeOfCourse(DataFactory.InterfaceCourse.CourseType, courseLeg, leg, routing);
  engines.GetGridRouting(courseLeg, leg, DataFactory.InterfaceMap, routing);
  engines.GetBestCourse(courseLeg, leg, routing);
  // The test needs the best course and comes before the laylines, so a refused leg gets neither
  // laylines nor a final tack.
  if (!engines.GetWindValid(WindShiftLimit(routing.IndexMethodWindShift), leg)) return false;
  engines.GetLaylines(leg, DataFactory.InterfaceMap);
  engines.GetFinalTack(leg);
  return true;
}

void TThreadRouting::StartLeg(const TRoutingLeg* previous, const TInterfaceTime& time,
                              TDateTools& dateTools, TRoutingLeg& leg) {
  leg.Valid = false;
  leg.FinalTackCourse = -1.0f;
  leg.StartTimeGMT = previous == nullptr ? time.DateTimeGMT : previous->FinishTimeGMT;
  leg.StartTimeLOC = dateTools.GMTToLocal(time.TimeZone, leg.StartTimeGMT);
  // A leg that is not routed thus takes no time: if it starts at 10:00, the next one starts at
  // 10:00 too.
  leg.FinishTimeGMT = leg.StartTimeGMT;
}

void TThreadRouting::PublishLeg(TDataFactory& dataFactory, int32_t boat, int32_t index,
                                const TRoutingLeg& leg) {
  std::lock_guard lock(dataFactory.SharedStateLock);
  // The pointer is good only while the lock is held, as a reset may empty the list at other times.
  TRoutingLeg* slot = dataFactory.InterfaceRouting.ListBoatRoutingLeg.GetRoutingLeg(boat, index);
  if (slot == nullptr) return;
  *slot = leg;
  const TCourseListLegs& legs = dataFactory.InterfaceCourse.CourseListLegs;
  // Must follow the copy of the whole leg, which would otherwise overwrite RoutedLeg.
  if (index >= 0 && index < Count(legs)) slot->RoutedLeg = legs[static_cast<size_t>(index)];
}

void TThreadRouting::DoOnTerminate(TObject*) {
  TFormTools& form = *ToolFactory.FormTools;
  TInterfaceRouting& routing = DataFactory.InterfaceRouting;
  // The run's flag and the panels' expanders come back whatever the steps before do.
  struct TRelease {
    TThreadRouting& Run;
    // Runs after the last statement of the handler or when one throws, so RoutingBusy stays
    // claimed while the panels and charts are still being refreshed.
    ~TRelease() {
      Run.busy_.Release();
      Run.ToolFactory.FormTools->SetEnabledThreadSafe(&Run.DataFactory.UIExpander, &kJumboExpanders,
                                                      true);
    }
  } release{*this};
  form.SetMessage(&DataFactory.UIControls, UIControlsIndex::Edit_Routing, routing.ErrorMessage);
  for (TProgressBar* bar : routing.ProgressBar) EndProgressBar(form, bar);
  // Calling an empty std::function would throw, and a run may be made without a hand-over.
  if (handOver_) handOver_();
  PackageFactory.PackageStripCharts->RunAndDrawGraphJumbos(DataFactory);
  PackageFactory.PackageMaps->SyncAllOnDisplay(DataFactory);
  form.SetLockGesture(false);
  SetLabelTimeThreadSafe(form, &DataFactory.UIControls, UIControlsIndex::Label_TimeOnLeg,
                         DataFactory.InterfaceTime.DateTimeGMT,
                         DataFactory.InterfaceTracks.DateTimeGMT, routing.DateTimeGMT,
                         routing.FinishTimeGMT);
}
