#pragma once
// The data folder tree under the documents folder and the names of every file in it.
#include <cstdint>
#include <string>

#include "core/CTStringTools.h"
#include "data/CTDataFactory.h"
#include "data/CTDataFile.h"
#include "data/CTSettingsFields.h"
#include "data/CTInterfaceCourse.h"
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
  /// The print snapshot "Printer.ini", written from scratch: shown time, chart view, course and
  /// the display switches and routing results of the four boats.
  void SaveSettingsPrinter(TDataFactory& dataFactory);
  /// Restores the snapshot; each boat's results are replaced only by a whole routing section.
  TSettingsLoadResult LoadSettingsPrinter(TDataFactory& dataFactory);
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
  /// The course parameters, mark numbers and mark positions from the layout section of the
  /// current CourseType; nothing changes when the file has no such section.
  TSettingsLoadResult LoadSettingsCourse(TDataFactory& dataFactory);

  // ---- Binary stream readers and record packers ------------------------------------------------
  // The stream readers take little-endian values and never run past the end of the data: a value
  // that is not completely there reads as 0 (or its stated fallback) and the position stays. A
  // failing stream (bytes that the size promises but cannot be read) raises EReadError.

  /// The next byte, or 0.
  static uint8_t ReadByte(TStream& fileStream);
  /// The alignment of the next byte (0 Center, 1 Leading, 2 Trailing); Trailing for any other
  /// byte (consumed) and when no byte is left.
  static TTextAlign ReadAlign(TStream& fileStream);
  /// The next signed 32-bit integer, or 0.
  static int32_t ReadInt32(TStream& fileStream);
  /// The next Int32 divided by 1000, or 0.
  static float ReadFloat(TStream& fileStream);
  /// Two ReadFloat: X, then Y.
  static TPointF ReadPointF(TStream& fileStream);
  /// Two ReadFloat: Lon, then Lat (minutes of arc).
  static TMinutes ReadMinutes(TStream& fileStream);
  /// A length byte n, then n Windows-1252 bytes as UTF-8; bytes beyond the end read as 0 bytes.
  static std::string ReadString(TStream& fileStream);
  /// Replaces stream by the next block (an Int32 length n, then n bytes), position 0. A length of
  /// 0 or less, or longer than what is left, leaves stream empty with only the length consumed.
  static void ReadStream(TMemoryStream& stream, TStream& fileStream);

  /// The 59-character course record of the course parameters.
  std::string PackCourseData(const TInterfaceCourse& interfaceCourse) const;
  /// Reads a course record (a text of exactly 54 characters in the older, narrower layout) into
  /// the course parameters and holds them to their bounds; unreadable or missing fields read as
  /// 0 before the bounds. CourseType is not in the record: the caller sets it first.
  void UnpackCourseData(TInterfaceCourse& interfaceCourse, const std::string& value) const;
  /// The 69-character measured-current record (hide mark "0"; the owner key as it stands).
  /// Throws EConvertError for a NaN value or a date-time outside the years 1..9999.
  std::string PackCurrentData(const TMeasured& measured) const;
  /// Reads a measured-current line, optionally behind the deletion mark "X", into measured (the
  /// members the record does not hold keep their values). False, measured unchanged, when the
  /// line has no valid date-time: the caller drops it. Unreadable fields read as 0, a line that
  /// ends early gives wind speeds -1 and angles 0.
  bool UnpackCurrentData(const std::string& value, TMeasured& measured) const;

  std::string RootPath;     ///< documents folder + "Gybeline/"
  TDataFile DataFile;       ///< used by all settings operations
  bool doMigration = false; ///< "DataWind" was missing at creation: measurement files to rename
  TStringList ListFile;     ///< scratch of the list operations

 private:
  TStringTools StringTools;
};
