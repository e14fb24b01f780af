#pragma once
// The chart, package and routing steps that a print run takes, behind one port. Each step
// forwards to the package that owns it (or to the shell's job steps where those have it); a test
// installs a subclass that records the steps in the order they come, and may fail one.
#include <cstdint>

#include "platform/rtl/Types.h"
#include "shell/CTStepsSeam.h"

class TDataFactory;
class TInterfaceCourse;
class TInterfaceMap;
class TPackageFactory;
class TRoutingFactory;
class TToolFactory;

/// The steps in force are PrintSteps(); the defaults run the real packages. UI thread only.
class TPrintSteps {
 public:
  virtual ~TPrintSteps() = default;

  // --- The course.
  virtual void SetPreViewCourseMarksBeatRun(TPackageFactory& packages, TDataFactory& data);
  virtual void GetCourseBySettings(TPackageFactory& packages, TDataFactory& data);
  virtual void GetCourseTracks(TPackageFactory& packages, TDataFactory& data);
  virtual void LoadSettingsCourse(TToolFactory& tools, TDataFactory& data);
  virtual void SetRoutingAll(TPackageFactory& packages, TInterfaceCourse& course);
  virtual void SetRoutingLeg(TPackageFactory& packages, int32_t indexLeg, TInterfaceCourse& course);
  virtual void SetDrawLeg(TPackageFactory& packages, int32_t indexLeg, TInterfaceCourse& course);

  // --- The chart object: its screen, its printer picture and its drawing.
  virtual void CopyBitmapToStoredScreen(TPackageFactory& packages);
  virtual void InitScreenSize(TPackageFactory& packages, TInterfaceMap& map, float width,
                              float height);
  virtual void InitPrinterScreen(TPackageFactory& packages);
  virtual void ZoomCourse(TPackageFactory& packages, TDataFactory& data);
  virtual void GetDeviceProjection(TPackageFactory& packages, TDataFactory& data);
  virtual void DrawAllOnOffScreen(TPackageFactory& packages, TDataFactory& data);
  virtual void CopyOffScreenToPrinterScreen(TPackageFactory& packages);
  virtual void SyncAllOnDisplay(TPackageFactory& packages, TDataFactory& data);

  // --- Tides and fields at the shown time.
  virtual void LoadTidesFromFile(TPackageFactory& packages, TDataFactory& data);
  virtual void GetTidesBar(TPackageFactory& packages, TDataFactory& data);
  /// The time to high water of another moment than the shown one (a later leg's start).
  virtual void SetTimeToHW(TPackageFactory& packages, TDataFactory& data, TDateTime timeGMT);
  virtual void IntpAllCubes(TPackageFactory& packages, TDataFactory& data);

  // --- The routing.
  /// The routes the window shows kept for the print and the screen's routing after it.
  virtual void KeepRoutes(TRoutingFactory& routing);
  virtual void ResetRouting(TRoutingFactory& routing);
  /// The printed boat routed on this thread; false when a routing run held the routing.
  virtual bool RunRoutingPrinter(TRoutingFactory& routing);
  /// A screen routing run on the legs as marked.
  virtual void RunRoutingThread(TRoutingFactory& routing);
};

/// The steps in force: the installed ones, else the real packages.
inline TPrintSteps& PrintSteps() { return TStepsSeam<TPrintSteps>::InForce(); }
/// Installs steps (not owned; nullptr restores the real packages).
inline void SetPrintSteps(TPrintSteps* steps) { TStepsSeam<TPrintSteps>::Install(steps); }
