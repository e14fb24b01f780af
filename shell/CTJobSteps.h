#pragma once
// The course, chart, field and polar steps that the main window's jobs take beyond the shell's
// common steps, behind one port. Each step forwards to the package or tool that owns it; a test
// installs a subclass that records the steps in the order they come.
#include <cstdint>

#include "core/CTTypes.h"
#include "data/CTDataSetName.h"
#include "shell/CTStepsSeam.h"

class TDataFactory;
class TInterfaceCourse;
class TInterfaceMap;
class TPackageFactory;
class TPolars;
class TRoutingFactory;
class TToolFactory;

/// The steps in force are JobSteps(); the defaults run the real packages.
class TJobSteps {
 public:
  virtual ~TJobSteps() = default;

  // --- Wind and current fields.
  virtual void IntpAllCubes(TPackageFactory& packages, TDataFactory& data);
  virtual void IntpWind(TPackageFactory& packages, TDataFactory& data, int32_t boat);
  virtual void CopyTrueWindCube(TPackageFactory& packages, TDataFactory& data);
  virtual void BuildPatternWindCube(TPackageFactory& packages, TDataFactory& data, int32_t boat);

  // --- The course and its marks on the chart.
  virtual void ResetCourseData(TPackageFactory& packages, TDataFactory& data);
  virtual void GetCourseBySettings(TPackageFactory& packages, TDataFactory& data);
  virtual void SetPreViewCourseMarks(TPackageFactory& packages, TDataFactory& data);
  virtual void GetCourseTracks(TPackageFactory& packages, TDataFactory& data);
  virtual void CheckCourseOpenWaters(TPackageFactory& packages, TDataFactory& data);
  virtual void SetListBoatRoutingAtTime(TPackageFactory& packages, TDataFactory& data);
  virtual void SetLinkCourseToWind(TPackageFactory& packages, TDataFactory& data);
  virtual void SetDrawLeg(TPackageFactory& packages, int32_t indexLeg, TInterfaceCourse& course);
  virtual void SetMouseRightClick(TPackageFactory& packages, bool value);
  /// Remembers and puts back the position of course mark index.
  virtual void StorePosition(TPackageFactory& packages, const TInterfaceMap& map, int32_t index);
  virtual void RestorePosition(TPackageFactory& packages, TInterfaceMap& map, int32_t index);
  /// Moves mark index to position as a drag would; whether the move was taken.
  virtual bool GetSettingsByMarkPositions(TPackageFactory& packages, TDataFactory& data,
                                          int32_t index, const TMinutes& position);
  /// The active boundaries and course areas into their files; what became of the set.
  virtual TDataSetSaved SaveListBoundary(TPackageFactory& packages, const TInterfaceMap& map);
  virtual TDataSetSaved SaveListCourseArea(TPackageFactory& packages,
                                           const TInterfaceCourse& course);
  /// The strip charts' time line moved to the shown time.
  virtual void DrawGraphLineX(TPackageFactory& packages, TDataFactory& data);

  // --- The routing.
  virtual void ResetRouting(TRoutingFactory& routing);
  virtual void SetRoutingInTime(TRoutingFactory& routing);
  virtual void RunBowlineRouting(TRoutingFactory& routing);

  // --- Polars and settings files.
  /// Reads the file of list entry index into polars, which takes its name and owner. A file
  /// that gives no table leaves polars as it was and says why in the main window's routing
  /// message line; false then.
  virtual bool LoadPolarsEntry(TPackageFactory& packages, TDataFactory& data, int32_t index,
                               bool orc, TPolars& polars);
  virtual void LoadSettingsCourse(TToolFactory& tools, TDataFactory& data);
  virtual void SaveSettingsCourse(TToolFactory& tools, TDataFactory& data);
  virtual void SaveSettingsMap(TToolFactory& tools, TDataFactory& data);
};

/// The steps in force: the installed ones, else the real packages. Any thread may call it.
inline TJobSteps& JobSteps() { return TStepsSeam<TJobSteps>::InForce(); }
/// Installs steps (not owned; nullptr restores the real packages).
inline void SetJobSteps(TJobSteps* steps) { TStepsSeam<TJobSteps>::Install(steps); }
