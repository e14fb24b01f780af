#pragma once
// The data folder tree under the documents folder and the names of every file in it.
#include <string>

#include "core/CTStringTools.h"
#include "data/CTDataFactory.h"
#include "data/CTDataFile.h"
#include "data/CTSettingsFields.h"
#include "platform/rtl/Classes.h"

/// Owns the folder tree "Gybeline" in the documents folder: creates its sub-folders and builds
/// the full name of every file the program keeps there. Constructible on its own.
class TFileTools {
 public:
  /// Fixes the root, notes whether "DataWind" was missing (doMigration) and creates the sub-folders
  /// in their fixed order. Throws EInOutError when a folder cannot be made.
  TFileTools();
  TFileTools(const TFileTools&) = delete;
  TFileTools& operator=(const TFileTools&) = delete;

  /// The sub-folders, in the order they are created.
  static const char* const kFolders[22];

  /// The root folder, ending in "/".
  std::string GetRootPath() const;
  /// The root when path is empty, else root + path + "/" (one delimiter).
  std::string GetRootPath(const std::string& path) const;
  /// GetRootPath(path) + fileName.
  std::string GetFileName(const std::string& path, const std::string& fileName) const;
  /// root + fileName.
  std::string GetFileName(const std::string& fileName) const;
  /// root + "Cloud/" + fileName.
  std::string GetFileNameCloud(const std::string& fileName) const;
  std::string GetIniFileName() const;          ///< root + "GybelineDefault.ini"
  std::string GetLightFileName() const;        ///< root + "GybelineLight.ini"
  std::string GetPrinterFileName() const;      ///< root + "Printer.ini"
  std::string GetPrintManagerFileName() const; ///< root + "PrintManager.ini"
  std::string GetGarminFileName() const;       ///< root + "Garmin.ini"
  std::string GetBoatDataParmFileName() const; ///< root + "Boatdata.ini"
  std::string GetSkerrowFileName() const;      ///< root + "Media/Skerrow.txt"
  /// "Maps" when the chart file name ends in ".map" (any letter case), else "Openwaters".
  std::string GetMapPath(const TDataFactory& dataFactory) const;
  /// "map" under the same test, else "mop".
  std::string GetMapExt(const TDataFactory& dataFactory) const;
  /// GetRootPath(path) + mapName without its extension + ".mst".
  std::string GetFileNameMapSettings(const std::string& path, const std::string& mapName) const;
  /// Whether the chart's folder holds a file of its name with its extension (letter case
  /// ignored). Lists the folder into ListFile.
  bool GetMapExists(const TDataFactory& dataFactory);

  // ---- Settings files: main, feature switches, print snapshot, print manager, chart ----------
  // The loaders never raise on bad text: a malformed line makes the rest of its section take its
  // defaults, and the problem goes to the result and to DebugOutput. The writers read the state
  // only; they take it non-const because one field table serves both directions.

  /// Where the settings loaders report problems, one line each; nothing when unset.
  TSettingsDebugOutput DebugOutput;
  /// Rewrites the seven sections of "GybelineDefault.ini" in place (other sections stay).
  /// Nothing when the file cannot be read or created; a failed save raises.
  void SaveSettings(TDataFactory& dataFactory);
  /// Rewrites "DATE" only, with year, month, day, hour and minute of the shown GMT time.
  void SaveSettingsDateTime(TDataFactory& dataFactory);
  /// Reads "GybelineDefault.ini" into the state and creates the four hot folders.
  TSettingsLoadResult LoadSettings(TDataFactory& dataFactory);
  /// The chart file name kept in "COMMON", or "NOFILE" when there is no such section.
  std::string LoadSettingsMapName();
  /// The 14 feature switches, "GybelineLight.ini".
  void SaveLight(TDataFactory& dataFactory);
  TSettingsLoadResult LoadLight(TDataFactory& dataFactory);
  /// The print manager's choices, "PrintManager.ini" (written from scratch).
  void SaveSettingsPrintManager(TDataFactory& dataFactory);
  /// Reads them back; IndexSingleLeg is then limited to the course's last leg.
  TSettingsLoadResult LoadSettingsPrintManager(TDataFactory& dataFactory);
  /// The settings file beside the chosen chart (GetFileNameMapSettings). Without a chosen chart
  /// (MapFileName empty or without a name before its extension) all five do nothing.
  /// Rewrites "MAP", "ROUTING", "COURSEAREA", "SETTINGS", "POLARSORC" and "POLARSHIR" in place.
  void SaveSettingsMap(TDataFactory& dataFactory);
  /// Reads the area settings into the state (missing sections set or keep their fields).
  TSettingsLoadResult LoadSettingsMap(TDataFactory& dataFactory);
  /// Rewrites "COURSE" and the layout section of the current course type.
  void SaveSettingsCourse(TDataFactory& dataFactory);
  /// CourseType from "COURSE"; 1 when the section is missing or holds no layout 0..6.
  TSettingsLoadResult LoadSettingsCourseType(TDataFactory& dataFactory);

  std::string RootPath;     ///< documents folder + "Gybeline/"
  TDataFile DataFile;       ///< used by all settings operations
  bool doMigration = false; ///< "DataWind" was missing at creation: measurement files to rename
  TStringList ListFile;     ///< scratch of the list operations

 private:
  TStringTools StringTools;
};
