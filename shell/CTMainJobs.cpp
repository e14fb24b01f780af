/*
 * Turns a job kind into a thread through a table of starter functions: StartMainJob indexes
 * kStarters by the enum's value, and the starter found there creates the job's class. The starters
 * hide the differing constructor arguments behind one signature. The lookup neither searches nor
 * checks the range, so it depends on the table following the order of TMainJob, which is verified
 * at compile time. A new job needs its enum value and a row at the same position.
 */
#include "shell/CTMainJobs.h"

#include <cassert>
#include <cstddef>
#include <utility>

#include "shell/CTThreadApplyBoundaries.h"
#include "shell/CTThreadApplyListCourseArea.h"
#include "shell/CTThreadChangeBoat.h"
#include "shell/CTThreadChangeCourse.h"
#include "shell/CTThreadChangeCurrent.h"
#include "shell/CTThreadChangeJumbos.h"
#include "shell/CTThreadChangeStrip.h"
#include "shell/CTThreadChangeTime.h"
#include "shell/CTThreadChangeWind.h"
#include "shell/CTThreadChangeXJumbos.h"
#include "shell/CTThreadCopyCoachboatWind.h"
#include "shell/CTThreadCopyGRIBCurrent.h"
#include "shell/CTThreadCopyGRIBWind.h"
#include "shell/CTThreadCopyMarks.h"
#include "shell/CTThreadCopyModelCurrent.h"
#include "shell/CTThreadCopyPattern.h"
#include "shell/CTThreadCopyPolarsHIR.h"
#include "shell/CTThreadCopyPolarsORC.h"
#include "shell/CTThreadCopySimulatorCurrent.h"
#include "shell/CTThreadCopyWind.h"
#include "shell/CTThreadFormData.h"
#include "shell/CTThreadLegDn.h"
#include "shell/CTThreadLegUp.h"
#include "shell/CTThreadLinkCourseToWind.h"
#include "shell/CTThreadLoadSinglePolarHIR.h"
#include "shell/CTThreadLoadSinglePolarORC.h"
#include "shell/CTThreadManageFilterTracks.h"
#include "shell/CTThreadManageSetTimeTracks.h"

namespace {

using TStarter = void (*)(TToolFactory&, TPackageFactory&, TDataFactory&, TRoutingFactory&,
                          TProc afterEnd);

// For jobs made from the four factories alone. The unnamed TProc is there only to fit TStarter;
// whatever is passed in it is dropped.
template <class TJob>
void Start(TToolFactory& t, TPackageFactory& p, TDataFactory& d, TRoutingFactory& r, TProc) {
  TThread::Create<TJob>(t, p, d, r);
}

// The one starter that hands the follow-up on to its job, which is why ChangeBoat cannot use the
// Start template.
void StartChangeBoat(TToolFactory& t, TPackageFactory& p, TDataFactory& d, TRoutingFactory& r,
                     TProc afterEnd) {
  TThread::Create<TThreadChangeBoat>(t, p, d, r, std::move(afterEnd));
}

// Started from here, the track jobs change no dialog controls: the chart starts the filter job
// without any, and the track manager starts the time job with its own list itself.
template <class TJob>
void StartWithoutDialog(TToolFactory& t, TPackageFactory& p, TDataFactory& d, TRoutingFactory& r,
                        TProc) {
  TThread::Create<TJob>(nullptr, t, p, d, r);
}

// Job plays no part in the lookup; it lets EveryJobInOrder compare each row with its position.
struct TJobStarter {
  TMainJob Job;
  TStarter Start;
};

// In the order of TMainJob, so that a job's starter is found by its value.
constexpr TJobStarter kStarters[] = {
    {TMainJob::ChangeBoat, StartChangeBoat},
    {TMainJob::ChangeTime, Start<TThreadChangeTime>},
    {TMainJob::ChangeCourse, Start<TThreadChangeCourse>},
    {TMainJob::ApplyBoundaries, Start<TThreadApplyBoundaries>},
    {TMainJob::LinkCourseToWind, Start<TThreadLinkCourseToWind>},
    {TMainJob::LoadSinglePolarORC, Start<TThreadLoadSinglePolarORC>},
    {TMainJob::LoadSinglePolarHIR, Start<TThreadLoadSinglePolarHIR>},
    {TMainJob::CopyPolarsORC, Start<TThreadCopyPolarsORC>},
    {TMainJob::CopyPolarsHIR, Start<TThreadCopyPolarsHIR>},
    {TMainJob::ChangeWind, Start<TThreadChangeWind>},
    {TMainJob::CopyWind, Start<TThreadCopyWind>},
    {TMainJob::CopyGRIBWind, Start<TThreadCopyGRIBWind>},
    {TMainJob::CopyPattern, Start<TThreadCopyPattern>},
    {TMainJob::ChangeCurrent, Start<TThreadChangeCurrent>},
    {TMainJob::CopyModelCurrent, Start<TThreadCopyModelCurrent>},
    {TMainJob::CopyGRIBCurrent, Start<TThreadCopyGRIBCurrent>},
    {TMainJob::CopyMarks, Start<TThreadCopyMarks>},
    {TMainJob::ApplyListCourseArea, Start<TThreadApplyListCourseArea>},
    {TMainJob::LegUp, Start<TThreadLegUp>},
    {TMainJob::LegDn, Start<TThreadLegDn>},
    {TMainJob::ChangeStrip, Start<TThreadChangeStrip>},
    {TMainJob::CopyCoachboatWind, Start<TThreadCopyCoachboatWind>},
    {TMainJob::CopySimulatorCurrent, Start<TThreadCopySimulatorCurrent>},
    {TMainJob::ChangeJumbos, Start<TThreadChangeJumbos>},
    {TMainJob::ChangeXJumbos, Start<TThreadChangeXJumbos>},
    {TMainJob::FormData, Start<TThreadFormData>},
    {TMainJob::ManageFilterTracks, StartWithoutDialog<TThreadManageFilterTracks>},
    {TMainJob::ManageSetTimeTracks, StartWithoutDialog<TThreadManageSetTimeTracks>}};

// ChangeBoat must stand at 0, ChangeTime at 1, and so on to ManageSetTimeTracks at 27. The loop
// finds swapped, repeated or skipped rows but cannot see rows missing at the end; the last
// comparison does, as it demands 27 + 1 = 28 rows.
constexpr bool EveryJobInOrder() {
  size_t position = 0;
  for (const TJobStarter& starter : kStarters) {
    if (static_cast<size_t>(starter.Job) != position++) return false;
  }
  return position == static_cast<size_t>(TMainJob::ManageSetTimeTracks) + 1;
}
// Without this check a misplaced row would still compile and start the wrong job.
static_assert(EveryJobInOrder(), "one starter per job, in the order of TMainJob");

}  // namespace

void StartMainJob(TMainJob job, TToolFactory& t, TPackageFactory& p, TDataFactory& d,
                  TRoutingFactory& r, TProc afterEnd) {
  // The other starters would silently discard a follow-up, so a caller that passes one with
  // another job is stopped here in builds with assertions on.
  assert((!afterEnd || job == TMainJob::ChangeBoat) && "only the boat change runs a follow-up");
  // job must be one of the enumerators, since its value is used directly as the index.
  kStarters[static_cast<size_t>(job)].Start(t, p, d, r, std::move(afterEnd));
}
