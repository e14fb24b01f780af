#pragma once
// The data folder tree under the documents folder and the names of every file in it.
#include <string>

#include "core/CTStringTools.h"
#include "data/CTDataFactory.h"
#include "data/CTDataFile.h"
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

  std::string RootPath;     ///< documents folder + "Gybeline/"
  TDataFile DataFile;       ///< used by all settings operations
  bool doMigration = false; ///< "DataWind" was missing at creation: measurement files to rename
  TStringList ListFile;     ///< scratch of the list operations

 private:
  TStringTools StringTools;
};
