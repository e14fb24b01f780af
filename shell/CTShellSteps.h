#pragma once
// The package, chart and file steps that the shell's jobs, tasks and dialogs take, behind one
// port. Each step forwards to the package that owns it; a test installs a subclass that records
// the steps in the order they come (and may skip or fail them) in place of the packages.
#include <cstdint>
#include <memory>
#include <string>

#include "data/CTFileTools.h"
#include "platform/rtl/Types.h"
#include "shell/CTStepsSeam.h"

class TComboBox;
class TDataFactory;
class TFormBundleTools;
class TInterfaceCloud;
class TInterfaceCoachBoat;
class TInterfaceMap;
class TInterfaceRouting;
class TInterfaceSystem;
class TInterfaceTime;
class TPackageFactory;
class TRoutingFactory;
class TToolFactory;

/// The steps in force are ShellSteps(); the defaults run the real packages.
class TShellSteps {
 public:
  virtual ~TShellSteps() = default;

  /// A data bundle for a job or a task chain.
  virtual std::unique_ptr<TFormBundleTools> NewFormBundleTools(TToolFactory& toolFactory,
                                                               TPackageFactory& packageFactory,
                                                               TDataFactory& dataFactory);

  // --- The chart (its package completes the chart object).
  virtual void SyncAllOnDisplay(TPackageFactory& packages, TDataFactory& data);
  virtual void QueueAllOnDisplay(TPackageFactory& packages, TDataFactory& data);
  virtual void GestureOff(TPackageFactory& packages, TDataFactory& data);
  virtual void IntpCurrent(TPackageFactory& packages, TDataFactory& data);
  virtual void BuildTrueWindCubeAllBoats(TPackageFactory& packages, TDataFactory& data);
  /// The GRIB wind each boat had at the last quit, applied again (TPackageMaps).
  virtual void ApplyStoredGRIBWind(TPackageFactory& packages, TDataFactory& data);
  /// The GRIB current each boat had at the last quit, applied again (TPackageMaps).
  virtual void ApplyStoredGRIBCurrent(TPackageFactory& packages, TDataFactory& data);
  virtual void IntpWindAllBoats(TPackageFactory& packages, TInterfaceRouting& routing,
                                const TInterfaceTime& time);
  virtual void LoadRegions(TPackageFactory& packages, TInterfaceMap& map);
  virtual void LoadMapFromFile(TPackageFactory& packages, TDataFactory& data);
  virtual void SetBoundary(TPackageFactory& packages, TDataFactory& data);
  virtual void SetStartBox(TPackageFactory& packages, TDataFactory& data);
  virtual void SetBoatRoutingAtTime(TPackageFactory& packages, TDataFactory& data);

  // --- Course, tides, measurements, coach boats, tracks, polars, strip charts.
  virtual void LoadListOfListCourseArea(TPackageFactory& packages, TDataFactory& data);
  virtual void LoadListCourseArea(TPackageFactory& packages, TDataFactory& data);
  virtual void LoadListOfListBoundary(TPackageFactory& packages, TDataFactory& data);
  virtual void LoadListBoundary(TPackageFactory& packages, TDataFactory& data);
  virtual void GetMigrationCourseAreas(TPackageFactory& packages, TDataFactory& data);
  virtual void LoadTidesFromFile(TPackageFactory& packages, TDataFactory& data);
  /// The loaded table's tides at the shown time: the time to high water and the tide bar's level.
  virtual void GetTidesAtShownTime(TPackageFactory& packages, TDataFactory& data);
  virtual void LoadAllTides(TPackageFactory& packages, TDataFactory& data);
  virtual void RecalcTimeToHW(TPackageFactory& packages, TDataFactory& data);
  virtual void SetFilterCurrent(TPackageFactory& packages, TDataFactory& data);
  /// The coach boats of the reference request block's owner keys and names.
  virtual void LoadListCoachBoat(const TInterfaceCloud& reference, TInterfaceCoachBoat& coachBoats);
  virtual void LoadAllDataCoachBoats(TPackageFactory& packages, TDataFactory& data);
  virtual void LoadListMeasuredCurrent(TPackageFactory& packages, TDataFactory& data);
  virtual void GetCoachBoatsAtTime(TPackageFactory& packages, TDataFactory& data, int32_t slot,
                                   TDateTime dateTime);
  virtual void TrackMigration(TPackageFactory& packages);
  virtual void LoadFilteredListTracks(TPackageFactory& packages, TDataFactory& data);
  virtual void SetBoatTracksAtTime(TPackageFactory& packages, TDataFactory& data);
  virtual void SetMigrationPolars(TPackageFactory& packages, TDataFactory& data);
  /// The ORC and the HIR polar lists, each with its main-window combo boxes.
  virtual void LoadListOfPolarsORC(TPackageFactory& packages, TInterfaceRouting& routing,
                                   int32_t shownBoat, TComboBox* comboBox);
  virtual void LoadListOfPolarsHIR(TPackageFactory& packages, TInterfaceRouting& routing,
                                   int32_t shownBoat, TComboBox* comboBoxPort,
                                   TComboBox* comboBoxStarboard);
  /// Every boat's polar tables read; the files refused are named in the routing's message line.
  virtual void LoadAllPolars(TPackageFactory& packages, TDataFactory& data);
  virtual void RunAndDrawGraphAllJumbos(TPackageFactory& packages, TDataFactory& data);
  /// The wind strip alone gathered again and drawn.
  virtual void RunAndDrawGraphWind(TPackageFactory& packages, TDataFactory& data);

  // --- The routing.
  virtual void ResetRouting(TRoutingFactory& routing);
  virtual void RunBowlineRouting(TRoutingFactory& routing);

  // --- Files of the data root.
  virtual void MigrateFileNames(TToolFactory& tools, const std::string& path,
                                const std::string& ext, const std::string& accountID);
  /// The coach-boat list "Coachboats.txt" into the reference request block; its lines that are
  /// no entry are named in the routing line.
  virtual void LoadCoachBoatIDs(TToolFactory& tools, TDataFactory& d);
  /// The user's account key from the coach-boat list just read (the default owner key when
  /// the list names none), with the measurement files renamed to it.
  virtual void SetAccountID(TToolFactory& tools, TDataFactory& data);
  virtual void SaveSettings(TToolFactory& tools, TDataFactory& data);
};

/// Writes a settings file with save; a file that cannot take it (a full disk, a read-only data
/// folder) is said in the routing's message line, not raised: what the job does next follows the
/// settings in memory all the same.
void SaveSettingsOrSay(TFileTools::TSettingsWriter save, TToolFactory& tools, TDataFactory& data);

/// The steps in force: the installed ones, else the real packages. Any thread may call it.
inline TShellSteps& ShellSteps() { return TStepsSeam<TShellSteps>::InForce(); }
/// Installs steps (not owned; nullptr restores the real packages).
inline void SetShellSteps(TShellSteps* steps) { TStepsSeam<TShellSteps>::Install(steps); }
using TScopedShellSteps = TScopedSteps<TShellSteps>;
