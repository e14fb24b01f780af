#pragma once
// The one shared state object of the program: one state object per functional area, the
// registries through which worker code addresses the main window's controls, the shown boat
// and leg, and the roll-back points of the course and the shown date-time.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/CTControlRegistry.h"
#include "data/CTInterfaceAnalytics.h"
#include "data/CTInterfaceCloud.h"
#include "data/CTInterfaceCoachBoat.h"
#include "data/CTInterfaceCourse.h"
#include "data/CTInterfaceGPS.h"
#include "data/CTInterfaceGraph.h"
#include "data/CTInterfaceLight.h"
#include "data/CTInterfaceMap.h"
#include "data/CTInterfaceMeasured.h"
#include "data/CTInterfacePrinter.h"
#include "data/CTInterfaceRouting.h"
#include "data/CTInterfaceSystem.h"
#include "data/CTInterfaceTides.h"
#include "data/CTInterfaceTime.h"
#include "data/CTInterfaceTracks.h"
#include "data/CTInterfaceWind.h"
#include "data/CTRegistryIndexes.h"
#include "platform/rtl/Threads.h"
#include "platform/rtl/Types.h"

/// The state hub. One instance for the whole run, made by the main window.
class TDataFactory {
 public:
  /// Empty registries, boat and leg 0, no message, the state objects with their defaults and
  /// the snapshots at zero. host is only stored.
  explicit TDataFactory(int32_t host);
  TDataFactory(const TDataFactory&) = delete;
  TDataFactory& operator=(const TDataFactory&) = delete;

  /// Snapshot of the 13 course parameters of `InterfaceCourse` (`StoreCourse`).
  float StoreCourseLength = 0.0f;
  float StoreCourseParallel = 0.0f;
  float StoreCourseOuterLength = 0.0f;
  int32_t StoreCourseInnerLoops = 0;
  int32_t StoreCourseOuterLoops = 0;
  bool StoreCourseFinishWindward = false;
  float StoreCourseStartDistance = 0.0f;
  float StoreCourseFinishDistance = 0.0f;
  float StoreCourseStartLength = 0.0f;
  float StoreCourseFinishLength = 0.0f;
  float StoreCourseAngle = 0.0f;
  float StoreCourseOuterAngle1 = 0.0f;
  float StoreCourseOuterAngle4 = 0.0f;
  /// Snapshot of the shown local and GMT date-time (`StoreDateTime`).
  TDateTime StoreDateTimeLOC = 0.0;
  TDateTime StoreDateTimeGMT = 0.0;
  /// Host kind given to the constructor; the main window passes 0.
  int32_t Host;
  /// The seven control registries (positions in data/CTRegistryIndexes.h).
  TControlRegistry UIExpander;
  TControlRegistry UILayout;
  TControlRegistry UIControls;
  TControlRegistry UIMobile;
  TControlRegistry UITimeShift;
  TControlRegistry UIJumbos;
  TControlRegistry UIXJumbos;
  /// Shown boat, 0..3 for "Boat 1".."Boat 4".
  int32_t IndexBoat = 0;
  /// Shown leg of the course.
  int32_t IndexLeg = 0;
  /// A message left by course code for the course dialogs.
  std::string AMessage;
  TInterfaceLight InterfaceLight;
  TInterfaceSystem InterfaceSystem;
  /// Request blocks of team-data and of reference-data exchanges.
  TInterfaceCloud InterfaceCloudUser{1, "", "", "clouduser.ini"};
  TInterfaceCloud InterfaceCloudMain{0, "", "", "cloudmain.ini"};
  TInterfaceMap InterfaceMap;
  TInterfaceGPS InterfaceGPS;
  TInterfaceCourse InterfaceCourse;
  TInterfaceTime InterfaceTime;
  TInterfaceTides InterfaceTides;
  TInterfaceMeasured InterfaceMeasured;
  TInterfaceRouting InterfaceRouting;
  TInterfacePrinter InterfacePrinter;
  TInterfaceAnalytics InterfaceAnalytics;
  /// The eight strip-chart graphs.
  TInterfaceGraph InterfaceStripWindSpeed;
  TInterfaceGraph InterfaceStripWindDir;
  TInterfaceGraph InterfaceStripCurrentsSpeed;
  TInterfaceGraph InterfaceStripCurrentsDir;
  TInterfaceGraph InterfaceStripJumbosLft;
  TInterfaceGraph InterfaceStripJumbosRgt;
  TInterfaceGraph InterfaceStripXJumbosLft;
  TInterfaceGraph InterfaceStripXJumbosRgt;
  TInterfaceTracks InterfaceTracks;
  TInterfaceCoachBoat InterfaceCoachBoat;
  TInterfaceWind InterfaceWind;

  // --- State shared with worker threads.
  /// Guards the routing results of `InterfaceRouting` and the tracks of `InterfaceTracks`,
  /// which workers write while the chart draws them on the UI thread. A worker holds it while
  /// it writes and lends it to the UI thread during its hand-overs (Synchronize); the chart's
  /// data and routing redraws take it.
  ///
  /// Lock order: a package's own lock (the measurement package's `Lock`, the tracks'
  /// `ReaderLock`, the coach-boat tools' `DataFileLock`) is taken first and this one inside it,
  /// never the other way round: a thread that holds this lock takes no package lock. Only locks
  /// that guard one small cache and call out to nothing (the chart's water index, a cube's
  /// progress) may be taken under it. No file is written while it is held: copy what is to be
  /// written under it, release it, then write.
  TSharedStateLock SharedStateLock;

  /// Append control to the named registry and return its position there.
  int32_t AddUIExpander(TObject* control);
  int32_t AddUILayout(TObject* control);
  int32_t AddUIControls(TObject* control);
  int32_t AddUIMobile(TObject* control);
  int32_t AddUIJumbos(TObject* control);
  /// Append control to the named registry; it is addressed by its fixed position.
  void AddUIXJumbos(TObject* control);
  void AddUITimeShift(TObject* control);
  /// The one registration step of the start-up set-up: appends control to registry, which
  /// must land at entry.Index of its registration order; `EListError` naming the control
  /// when the registration order and the fixed positions disagree (nothing is appended then).
  static void Register(TControlRegistry& registry, const TRegistryEntry& entry, TObject* control);

  /// Copies the 13 course parameters of `InterfaceCourse` into the snapshot.
  void StoreCourse();
  /// Copies the 13 snapshot values back; course type, hide switches, bias, waypoints and legs
  /// stay.
  void RestoreCourse();
  /// Copies the shown local and GMT date-time into the snapshot.
  void StoreDateTime();
  /// Copies the snapshot back into the shown date-time.
  void RestoreDateTime();
};
