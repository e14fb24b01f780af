#include "shell/CTMainJobs.h"

#include <cassert>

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

template <class TJob>
void Start(TToolFactory& t, TPackageFactory& p, TDataFactory& d, TRoutingFactory& r) {
  TThread::Create<TJob>(t, p, d, r);
}

}  // namespace

void StartMainJob(TMainJob job, TToolFactory& t, TPackageFactory& p, TDataFactory& d,
                  TRoutingFactory& r, TProc afterEnd) {
  assert((!afterEnd || job == TMainJob::ChangeBoat) && "only the boat change runs a follow-up");
  switch (job) {
    case TMainJob::ChangeBoat:
      TThread::Create<TThreadChangeBoat>(t, p, d, r, std::move(afterEnd));
      return;
    case TMainJob::ChangeTime:
      return Start<TThreadChangeTime>(t, p, d, r);
    case TMainJob::ChangeCourse:
      return Start<TThreadChangeCourse>(t, p, d, r);
    case TMainJob::ApplyBoundaries:
      return Start<TThreadApplyBoundaries>(t, p, d, r);
    case TMainJob::LinkCourseToWind:
      return Start<TThreadLinkCourseToWind>(t, p, d, r);
    case TMainJob::LoadSinglePolarORC:
      return Start<TThreadLoadSinglePolarORC>(t, p, d, r);
    case TMainJob::LoadSinglePolarHIR:
      return Start<TThreadLoadSinglePolarHIR>(t, p, d, r);
    case TMainJob::CopyPolarsORC:
      return Start<TThreadCopyPolarsORC>(t, p, d, r);
    case TMainJob::CopyPolarsHIR:
      return Start<TThreadCopyPolarsHIR>(t, p, d, r);
    case TMainJob::ChangeWind:
      return Start<TThreadChangeWind>(t, p, d, r);
    case TMainJob::CopyWind:
      return Start<TThreadCopyWind>(t, p, d, r);
    case TMainJob::CopyGRIBWind:
      return Start<TThreadCopyGRIBWind>(t, p, d, r);
    case TMainJob::CopyPattern:
      return Start<TThreadCopyPattern>(t, p, d, r);
    case TMainJob::ChangeCurrent:
      return Start<TThreadChangeCurrent>(t, p, d, r);
    case TMainJob::CopyModelCurrent:
      return Start<TThreadCopyModelCurrent>(t, p, d, r);
    case TMainJob::CopyGRIBCurrent:
      return Start<TThreadCopyGRIBCurrent>(t, p, d, r);
    case TMainJob::CopyMarks:
      return Start<TThreadCopyMarks>(t, p, d, r);
    case TMainJob::ApplyListCourseArea:
      return Start<TThreadApplyListCourseArea>(t, p, d, r);
    case TMainJob::LegUp:
      return Start<TThreadLegUp>(t, p, d, r);
    case TMainJob::LegDn:
      return Start<TThreadLegDn>(t, p, d, r);
    case TMainJob::ChangeStrip:
      return Start<TThreadChangeStrip>(t, p, d, r);
    case TMainJob::CopyCoachboatWind:
      return Start<TThreadCopyCoachboatWind>(t, p, d, r);
    case TMainJob::CopySimulatorCurrent:
      return Start<TThreadCopySimulatorCurrent>(t, p, d, r);
    case TMainJob::ChangeJumbos:
      return Start<TThreadChangeJumbos>(t, p, d, r);
    case TMainJob::ChangeXJumbos:
      return Start<TThreadChangeXJumbos>(t, p, d, r);
    case TMainJob::ManageFilterTracks:
      // Started from the chart, the track filter job has no dialog controls to change.
      TThread::Create<TThreadManageFilterTracks>(nullptr, t, p, d, r);
      return;
    case TMainJob::ManageSetTimeTracks:
      // The track manager starts it with its own controls; from here it changes none.
      TThread::Create<TThreadManageSetTimeTracks>(nullptr, t, p, d, r);
      return;
    case TMainJob::FormData:
      return Start<TThreadFormData>(t, p, d, r);
  }
}
