#pragma once
// The polar package: the boats' polar tables on disk, and the look-ups the routing makes in a
// table (beat and gybe angles, boat speeds on the beat, the run and at any reaching angle, and
// the time lost in a tack or a gybe).
//
// Units: wind speeds and boat speeds knots, table angles degrees, sailing angles radians,
// look-up times hours.
//
// Threads: the look-ups are pure functions of the table and never change it, so the routing
// thread and the print texts may ask the same table at once; loading and saving change tables
// and run only while no routing runs.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/CTTypes.h"
#include "data/CTDataSetName.h"

class TComboBox;
class TDataFactory;
class TInterfaceRouting;
class TListPolars;
class TPolars;
class TPolarsReader;
class TToolFactory;

/// One per program (made by the package factory); the print texts make their own.
class TPackagePolars {
 public:
  explicit TPackagePolars(TToolFactory* toolFactory);
  ~TPackagePolars();
  TPackagePolars(const TPackagePolars&) = delete;
  TPackagePolars& operator=(const TPackagePolars&) = delete;

  /// Not owned.
  TToolFactory* ToolFactory;
  std::unique_ptr<TPolarsReader> PolarsReader;

  // ----- Files (folder "Polars") ---------------------------------------------------------------
  static constexpr const char* kFolderPolars = "Polars";
  /// Reads the table's file into it (TPolarsReader::LoadPolars); a table without a valid file
  /// name, or whose file is missing, ends cleared. Gives why the file gave no table (the
  /// reader's reason, kept in the table's Refusal), nullopt when it was read or the name names
  /// no file.
  std::optional<std::string> LoadPolars(TPolars& polars);
  /// Writes the table's file when its name and owner key make a file name and it holds a boat
  /// speed; says what became of it.
  TDataSetSaved SavePolars(const TPolars& polars);
  /// Deletes the table's file when its name is valid and the file exists.
  void DeletePolars(const TPolars& polars);
  /// For boats 0 to 3: the ORC, HIR port and HIR starboard tables, in that order. The refusals of
  /// the files refused (each once, as several boats may sail one polar).
  TListString LoadAllPolars(TInterfaceRouting& routing);
  /// The folder's "ORC" files into AListFiles and AListOwnerKey of ListPolarsORC; the combo box
  /// (may be nil) filled from them with the polar the shown boat sails by selected
  /// (TListPolars::SailedName), else entry 0 ("none").
  void LoadListOfPolarsORC(TComboBox* comboBox, TInterfaceRouting& routing, int32_t shownBoat);
  /// The same with the "HIR" files for both HIR lists and their combo boxes.
  void LoadListOfPolarsHIR(TComboBox* comboBoxPort, TComboBox* comboBoxStarboard,
                           TInterfaceRouting& routing, int32_t shownBoat);
  /// The table's name and owner key from entry index of the list; both empty for an index
  /// outside the list.
  void GetPolarsNameAndOwner(int32_t index, TPolars& polars, const TListPolars& list) const;
  /// Renames the older "pol" and "poh" files under the reference account's first owner key,
  /// then gives that key to every boat's active tables that have none (all three kinds, so that
  /// a starboard table is still found under its new file name).
  void SetMigrationPolars(TDataFactory& dataFactory);

  // ----- Choice of table -----------------------------------------------------------------------
  /// The routed boat's ORC table when it sails by it (TListPolars::SailedItem: active and
  /// holding a boat speed), else its HIR table of the tack side (-1 port, 1 starboard), else its
  /// other HIR table; with none to sail by one shared empty table.
  static const TPolars& GetPolarsRouting(int32_t tackSide, const TInterfaceRouting& routing);
  /// The shared empty table: inactive, ORC layout, every value 0.
  static const TPolars& GetEmptyPolars();

  // ----- Look-ups (wind speed s in knots) ------------------------------------------------------
  /// The column band b with WindSpeed[b] <= s <= WindSpeed[b + 1] (the lower one on a tie);
  /// -1 when there is none or the table has no layout.
  static int32_t GetIndexWind(float windSpeed, const TPolars& polars);
  static int32_t GetIndexWind(const TPolar& wind, const TPolars& polars);
  /// Degrees.
  static float GetBeatAngle(const TPolar& wind, const TPolars& polars);
  static float GetBeatAngle(const TCartesian& wind, const TPolars& polars);
  /// Degrees, at most GybeAngleMax.
  static float GetGybeAngle(const TPolar& wind, const TPolars& polars);
  static float GetGybeAngle(const TCartesian& wind, const TPolars& polars);
  /// Knots; below the first data column the beat speed runs linearly from column 0.
  static float GetBeatSpeed(const TPolar& wind, const TPolars& polars);
  static float GetRunSpeed(const TPolar& wind, const TPolars& polars);
  /// Knots within one column at the sailing angle (radians), interpolated between the rows by
  /// ascending angle (the beat row at the beat angle, the run row at the gybe angle).
  static float GetSpeedOfWindOfAngle(int32_t column, const TPolars& polars, float sailingAngle);
  /// Knots at the sailing angle (radians), interpolated between two columns whose edge columns
  /// count as copies of their inner neighbours; the run speed when that is below 1 knot.
  static float GetReachSpeed(const TPolar& wind, const TPolars& polars, float sailingAngle);
  /// Hours, at least one second.
  static float GetTackTime(const TPolar& wind, const TPolars& polars);
  static float GetGybeTime(const TPolar& wind, const TPolars& polars);

 private:
  void LoadListOfPolars(TComboBox* comboBox, TListPolars& list, const std::string& selectedName);
  std::string FullFileName(const TPolars& polars) const;
};
