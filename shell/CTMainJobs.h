#pragma once
// The jobs the main window's handlers start, by kind, and the one place that makes them.
#include <cstdint>

#include "platform/rtl/System.h"

class TDataFactory;
class TPackageFactory;
class TRoutingFactory;
class TToolFactory;

/// The main window's jobs (one job class each). ManageSetTimeTracks stays the last: the table of
/// the jobs' starters is checked against it.
enum class TMainJob {
  ChangeBoat,
  ChangeTime,
  ChangeCourse,
  ApplyBoundaries,
  LinkCourseToWind,
  LoadSinglePolarORC,
  LoadSinglePolarHIR,
  CopyPolarsORC,
  CopyPolarsHIR,
  ChangeWind,
  CopyWind,
  CopyGRIBWind,
  CopyPattern,
  ChangeCurrent,
  CopyModelCurrent,
  CopyGRIBCurrent,
  CopyMarks,
  ApplyListCourseArea,
  LegUp,
  LegDn,
  ChangeStrip,
  CopyCoachboatWind,
  CopySimulatorCurrent,
  ChangeJumbos,
  ChangeXJumbos,
  FormData,
  ManageFilterTracks,
  ManageSetTimeTracks
};

/// Makes the job of that kind with the four factories and starts it; the job frees itself after
/// its end handler, and the caller never waits for it. UI thread only (jobs take their inputs
/// from the controls when made). afterEnd, for the boat change only, runs on the UI thread after
/// that job's end handler.
void StartMainJob(TMainJob job, TToolFactory& toolFactory, TPackageFactory& packageFactory,
                  TDataFactory& dataFactory, TRoutingFactory& routingFactory, TProc afterEnd = {});
