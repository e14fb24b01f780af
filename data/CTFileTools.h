#pragma once
// The data folder tree under the documents folder and the names of every file in it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/CTStringTools.h"
#include "core/CTTypes.h"
#include "data/CTDataFactory.h"
#include "data/CTDataFile.h"
#include "data/CTSettingsFields.h"
#include "data/CTInterfaceCourse.h"
#include "platform/rtl/Classes.h"

class TComboBox;
class TListBox;

/// Why a measured-current line gives no record: cut short before its direction ends, running on
/// past the record's end (a field written past its width), the first of its date-time, position,
/// speed and direction that is blank (missing) or no number in the packed form (unreadable), or a
/// speed below 0 or a direction outside 0 to 360 degrees; None when it gives one.
enum class TCurrentLineFault {
  None,
  CutShort,
  TooLong,
  SpeedOutOfRange,
  DirectionOutOfRange,
  MissingDateTime,
  UnreadableDateTime,
  MissingPosition,
  UnreadablePosition,
  MissingNumber,
  UnreadableNumber
};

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
  std::string GetIniFileName() const;  ///< root + "GybelineDefault.ini"
  std::string GetLightFileName() const;  ///< root + "GybelineLight.ini"
  std::string GetPrinterFileName() const;  ///< root + "Printer.ini"
  std::string GetPrintManagerFileName() const;  ///< root + "PrintManager.ini"
  std::string GetGarminFileName() const;  ///< root + "Garmin.ini"
  std::string GetBoatDataParmFileName() const;  ///< root + "Boatdata.ini"
  std::string GetSkerrowFileName() const;  ///< root + "Media/Skerrow.txt"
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
  // The loaders never raise on bad text: a malformed line takes its default and the lines behind
  // it are read (behind a cut or a missing line the rest of the section takes its defaults), and
  // the problem goes to the result, in the file's order, and to DebugOutput. The writers read the
  // state only; they take it non-const because one field table serves both directions.

  /// Removes the temporary files that writes stopped before their rename left in the data
  /// folder tree (`RemoveStaleTemporaryFiles` of the root); gives their paths.
  std::vector<std::string> RemoveStaleTemporaryFiles() const;

  /// Where the settings loaders report problems, one line each; nothing when unset.
  TSettingsDebugOutput DebugOutput;
  /// One of the settings writers.
  using TSettingsWriter = void (TFileTools::*)(TDataFactory& dataFactory);
  /// Runs save. A file it cannot write (a full disk, a read-only data folder) does not raise:
  /// "Settings not saved: " and why go to DebugOutput and are given back, the state stays as it
  /// is and the next write tries again. Empty when the file was written.
  std::string SaveSettingsOrReport(TSettingsWriter save, TDataFactory& dataFactory);
  /// Rewrites the eight sections of "GybelineDefault.ini" in place (other sections stay).
  /// Nothing when the file cannot be read or created; a failed save raises.
  void SaveSettings(TDataFactory& dataFactory);
  /// Rewrites "DATE" only, with year, month, day, hour and minute of the shown GMT time.
  void SaveSettingsDateTime(TDataFactory& dataFactory);
  /// Reads "GybelineDefault.ini" into the state and creates the four hot folders.
  TSettingsLoadResult LoadSettings(TDataFactory& dataFactory);
  /// LoadSettings, all but the shown time: DateTimeGMT and what stands in for a damaged "DATE"
  /// stay as they are, while a damaged "DATE" is still named in the result.
  TSettingsLoadResult LoadSettingsKeepingShownTime(TDataFactory& dataFactory);
  /// Reads only the "GRIB" section of "GybelineDefault.ini", the GRIB memory budget, which the
  /// program needs before it makes its GRIB readers. A missing section or line gives 0 (the
  /// reader's own budget); so do a malformed or negative value, which are reported.
  TSettingsLoadResult LoadSettingsGRIB(TDataFactory& dataFactory);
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
  /// The print manager's choices, "PrintManager.ini": its section is rewritten in place (the
  /// whole file where it cannot be read), but a section the last load kept for a damaged line
  /// keeps its stored lines until the user changes one (a refused choice: until the user chooses
  /// one in its box, TakePrintManagerChoice).
  void SaveSettingsPrintManager(TDataFactory& dataFactory);
  /// Reads them back; IndexSingleLeg is then limited to the course's last leg.
  TSettingsLoadResult LoadSettingsPrintManager(TDataFactory& dataFactory);
  /// The choices as the print manager shows them after a load stand in for a damaged file's
  /// section (TSettingsFile::RenewStandIns): Close without a change keeps the stored lines.
  void KeepPrintManagerAsShown(TInterfacePrinter shown);
  /// The user chose the value of field (a line of "COMMON", or of the print manager's
  /// "SETTINGS") in its box: the next save writes it, even where the stored line was refused
  /// and the value chosen is the one that stood in for it.
  void TakeSettingsChoice(std::string_view field);
  void TakePrintManagerChoice(std::string_view field);
  /// Where line sectionLine (from 1) of section stands in the settings file fileName, for a
  /// problem its loader's callers find after the load: said in the file's order with the load's
  /// own. Behind every line when the file has no such section.
  TSettingsPlace SettingsPlace(const std::string& fileName, const std::string& section,
                               int32_t sectionLine);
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
  /// The chart settings as the chart package lays them out after a load (the view it opens,
  /// the course's marks placed by its parameters) stand in for the kept sections of the chart's
  /// settings file (TSettingsFile::RenewStandIns): a save without a change of the user's keeps
  /// what the file holds. isZoomStandIn: the chart opens at another zoom than the stored one
  /// (home for the 0 stored for home or for a zoom it cannot show); the stored zoom's line then
  /// stays as it stands until the user changes the zoom.
  void KeepChartAsShown(TDataFactory& dataFactory, bool isZoomStandIn);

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
  /// The next unsigned 16-bit integer, or 0.
  static uint16_t ReadWord(TStream& fileStream);
  /// Four ReadFloat into P1.Lon, P1.Lat, P2.Lon, P2.Lat of area; its other fields stay.
  static void ReadDataArea(TStream& fileStream, TMapArea& area);
  /// As ReadString, with every character byte passed back through ScrambleByte.
  static std::string ReadStringCrypt(TStream& fileStream);
  /// Six words (year, month, day, hour, minute, second) as a date-time with zero milliseconds;
  /// EConvertError when they form no valid date and time (six zero words on a truncated file).
  static TDateTime ReadDateTime(TStream& fileStream);

  // The writers lay fields out exactly as the readers above take them and raise EWriteError when
  // the stream cannot take the bytes.

  static void WriteWord(TStream& fileStream, uint16_t value);
  static void WriteInt32(TStream& fileStream, int32_t value);
  /// The value times 1000 rounded to the nearest Int32, exact halves to the even neighbour
  /// (0.0625 stores 62); values beyond the Int32 range store its nearest end, NaN stores 0.
  static void WriteFloat(TStream& fileStream, float value);
  /// WriteFloat of Lon, then of Lat.
  static void WriteMinutes(TStream& fileStream, const TMinutes& minutes);
  /// A length byte n and the first n Windows-1252 bytes of text (characters the code page lacks
  /// become "?"); a text of more than 255 characters is cut to 255, so the fields behind it stay
  /// where the readers look for them.
  static void WriteString(TStream& fileStream, const std::string& text);
  /// As WriteString, with every character byte (not the length) passed through ScrambleByte.
  static void WriteStringCrypt(TStream& fileStream, const std::string& text);
  /// Year, month, day, hour, minute and second as six words; the milliseconds are dropped.
  static void WriteDateTime(TStream& fileStream, TDateTime value);
  /// The byte scramble of the scrambled strings; it is its own inverse.
  static uint8_t ScrambleByte(uint8_t value);

  /// The length of a course record in the older, narrower layout.
  static constexpr size_t OldCourseRecordLength = 54;
  /// The three records of a stored course as a refusal of one of their fields names them
  /// (`PackedFieldError`): the course record, the way points and the mark positions.
  static constexpr std::string_view CourseRecord = "the course record";
  static constexpr std::string_view WayPointsRecord = "the way points";
  static constexpr std::string_view MarkPositionsRecord = "the mark positions";
  /// The 59-character course record of the course parameters.
  std::string PackCourseData(const TInterfaceCourse& interfaceCourse) const;
  /// Reads a course record (a text of exactly 54 characters in the older, narrower layout) into
  /// the course parameters and holds them to their bounds; unreadable or missing fields read as
  /// 0 before the bounds. CourseType is not in the record: the caller sets it first. Throws
  /// the `PackedFieldError` of the first field in a form packing never writes ("2e222", "abcde",
  /// a switch neither "1" nor "0"), changing nothing.
  void UnpackCourseData(TInterfaceCourse& interfaceCourse, const std::string& value) const;
  /// The 69-character measured-current record (hide mark "0"; the owner key as it stands).
  /// Throws EConvertError for a NaN value or a date-time outside the years 1..9999.
  std::string PackCurrentData(const TMeasured& measured) const;
  /// Reads a measured-current line, optionally behind the deletion mark "X", into measured (the
  /// members the record does not hold keep their values). Any fault but None leaves measured
  /// unchanged, and the caller drops the line: never a current of 0 kts towards north at 0 N 0 E
  /// for fields it cannot read. A number in a form packing never writes ("9e99 ") in the time to
  /// high water is UnreadableNumber; a blank or unreadable wind field reads as 0, a line that
  /// ends before its wind fields gives wind speeds -1 and angles 0.
  TCurrentLineFault UnpackCurrentLine(const std::string& value, TMeasured& measured) const;
  /// UnpackCurrentLine gives None.
  bool UnpackCurrentData(const std::string& value, TMeasured& measured) const;

  // ---- File operations, file-name migration, watch owners and boat-data set-ups ------------
  // Folder arguments named path are folders below the root (GetRootPath); folder and hotfolder
  // are full folder paths. Extensions come without their dot and select "*." + ext, letter case
  // ignored. Every name joined into a path must pass IsValidPathName, else EArgumentException.

  /// Whether the file (full path) exists; a link is followed.
  bool GetExistsFile(const std::string& fileName) const;
  /// False when the name holds "(" or ")": the cloud tools skip and delete such cloud files.
  bool GetCloudFilenameValid(const std::string& fileName) const;
  /// Deletes the file (full path) when it exists; EInOutError when that fails.
  void GetDeleteFile(const std::string& fileName) const;
  /// Deletes GetFileName(path, fileName) when it exists (nothing for an empty name).
  void GetDeleteFile(const std::string& path, const std::string& fileName) const;
  /// The same: nothing for an empty name or a missing file.
  void DeleteFile(const std::string& path, const std::string& fileName) const;
  /// Deletes the file fileName of the folder (a full path) when it exists; nothing when either
  /// is empty.
  void DeleteFileInPath(const std::string& folder, const std::string& fileName) const;
  /// Deletes every file of the folder (a full path) with the extension. A missing folder holds
  /// nothing to delete.
  void DeleteFiles(const std::string& folder, const std::string& ext) const;
  /// The local clean-up after a cloud listing: deletes each file of listFileNameLocal in path
  /// that listFileNameCloud does not hold (in "Maps" with its chart settings file ".mst") and
  /// drops it from listFileNameLocal. Does nothing unless cloudListLoaded: a cloud listing that
  /// failed must not empty the local folder. All names are checked before the first deletion.
  void DeleteFiles(const std::string& path, const TStringList& listFileNameCloud,
                   TStringList& listFileNameLocal, bool cloudListLoaded) const;
  /// Deletes each file of listFileNameLocal whose name with "X" in front (a deletion mark of the
  /// cloud) is in listFileNameCloud, and drops it from listFileNameLocal.
  void DeleteXFiles(const std::string& path, const TStringList& listFileNameCloud,
                    TStringList& listFileNameLocal) const;
  /// Renames the file of path when all names are non-empty and differ (letter case counts), the
  /// old file exists and the new one does not; otherwise does nothing. EInOutError when the
  /// rename fails (the old file then stays).
  void RenameFile(const std::string& path, const std::string& fileNameOld,
                  const std::string& fileNameNew) const;
  /// Copies the file (full paths), replacing destFileName; EInOutError when that fails (the
  /// destination then is unchanged).
  void GetCopyFile(const std::string& sourceFileName, const std::string& destFileName) const;
  /// Size in bytes; EFOpenError when the file cannot be opened, 0 when its size cannot be read.
  int64_t GetFileSize(const std::string& fileName) const;

  /// Replaces listFileName by the names of path's files with the extension. False when the
  /// listing failed (the folder is missing or unreadable), also true for an empty folder.
  bool GetListFile(const std::string& path, TStringList& listFileName, const std::string& ext);
  /// Full paths of path's files with the extension; EInOutError when the folder is missing.
  TListString GetListFile(const std::string& path, const std::string& ext) const;
  /// Replaces stringList by the names of path's files with the extension; EInOutError when the
  /// folder is missing.
  void GetListExtFile(const std::string& path, const std::string& ext, TStringList& stringList);
  /// The same names split: those beginning with "X" into listX, the others into list.
  void GetListExtXFile(const std::string& path, const std::string& ext, TStringList& list,
                       TStringList& listX);
  /// Full paths of the folder's files with the extension; empty for an empty folder argument;
  /// EInOutError when the folder is missing.
  TListString GetListFilesInPath(const std::string& folder, const std::string& ext) const;
  /// Names of the folder's files with the extension, without those beginning with "X".
  TListString GetListFileNamesInPath(const std::string& folder, const std::string& ext) const;
  /// Refills the list box (UI thread) with the names of path's files, through ListFile; the
  /// names found are shown also when the listing raises. A nil list box only lists.
  void GetListFile(const std::string& path, TListBox* listBox, const std::string& ext);
  /// The same for the entries of a combo box.
  void GetListFile(const std::string& path, TComboBox* comboBox, const std::string& ext);
  /// Refills the list box (UI thread) and ListFile with the names of the hot folder's files.
  void GetListFilesInHotfolder(const std::string& hotfolder, TListBox* listBox,
                               const std::string& ext);
  /// Replaces listFileDate by the distinct dates ("dd.mm.yyyy") of the region's files, named
  /// region + "yyyyMmmdd" + ...; aDate is not used.
  void GetListFileDate(const std::string& path, const std::string& region, const std::string& aDate,
                       TStringList& listFileDate, const std::string& ext);
  /// The data sets of a region ("NOREGION": all) with their owner keys: listFile gets each kept
  /// name without its extension (region and owner key stay in it), listOwner its last 11
  /// characters; names whose last 11 characters are no whole number of zero or more are left
  /// out. Both lists end with equal length.
  void GetListFiles(const std::string& path, const std::string& region, TStringList& listFile,
                    TStringList& listOwner, const std::string& ext);
  /// Full paths of the sub-folders of the folder (a full path) whose names match pattern;
  /// EInOutError when the folder is missing.
  TListString GetListFolder(const std::string& folder, const std::string& pattern) const;
  /// listDownLoad[i]: cloud file i is missing locally or has another size locally. True when
  /// any is. EArgumentException when a size list is shorter than its name list.
  bool GetUpdateFile(TListBoolean& listDownLoad, const TStringList& listFileNameCloud,
                     const TListInt64& listFileSizeCloud, const TStringList& listFileName,
                     const TListInt64& listFileSize) const;

  /// Creates or replaces the file with the bytes; EFOpenError or EWriteError when that fails,
  /// and the old file then stays.
  void SaveFileInBuffer(const std::string& fileName, const std::vector<uint8_t>& buffer) const;
  /// buffer := the file's bytes; EFOpenError when it cannot be opened, an empty buffer when a
  /// read fails.
  void LoadFileInBuffer(const std::string& fileName, std::vector<uint8_t>& buffer) const;

  /// Whether a file name without extension was made before owner keys: 11 characters or fewer,
  /// or its last 11 characters no number (text reading as -1 counts as no number).
  bool GetFileNameIsOld(const std::string& fileName) const;
  /// Renames path's old files with the extension to name + accountID, then deletes the cloud
  /// copies of that extension in "Cloud" so that they are fetched again under the new names.
  /// An empty accountID changes nothing.
  void MigrateFileNames(const std::string& path, const std::string& ext,
                        const std::string& accountID);
  /// Copies path's files of extOld to names with accountID and extNew ("Boat_v01.pol" and
  /// "Boat.pol" give "Boat" + accountID + ".ORC"; names with accountID or a "_" elsewhere are
  /// skipped), then deletes each old file whose copy exists with the same bytes; every other
  /// old file stays. An empty accountID changes nothing.
  void UpgradeFileNames(const std::string& path, const std::string& extOld,
                        const std::string& extNew, const std::string& accountID);
  /// AccountID of the system state := the user's own owner key (entry OwnerIndex of the
  /// reference account's OwnerKey), DefaultOwnerKey when there is none or it cannot name a
  /// file; then migrates the "msr" files of "Measurements".
  void SetAccountID(TDataFactory& dataFactory);

  /// Writes the entry into section "Token-" + aRow of "Garmin.ini"; the other sections stay.
  void SaveSyncGarmin(int32_t aRow, const TSyncGarmin& syncGarmin);
  /// Replaces "Garmin.ini" by the entries, entry i as row i + 1; no file for an empty list.
  void SaveListSyncGarmin(const TListSyncGarmin& listSyncGarmin);
  /// One entry per section of "Garmin.ini" in file order (missing keys give empty texts).
  void LoadListSyncGarmin(TListSyncGarmin& listSyncGarmin);
  /// Stores the column names, column indices and unit indices of a boat-data CSV header in
  /// "Boatdata.ini", in the section named by the MD5 digest of header.DelimitedText().
  void SaveBoatDataParm(const TStringList& header, const TListString& listName,
                        const TListInteger& listHeader, const TListInteger& listUnit);
  /// Ten empty names and ten zeros in each index list; replaced by the stored set-up of header
  /// when its section holds all three keys non-empty and readable. True when it was taken;
  /// false for no set-up or a malformed one (the defaults then stay).
  bool LoadBoatDataParm(const TStringList& header, TListString& listName, TListInteger& listHeader,
                        TListInteger& listUnit);

  std::string RootPath;  ///< documents folder + "Gybeline/"
  TDataFile DataFile;  ///< used by all settings operations
  bool doMigration = false;  ///< "DataWind" was missing at creation: measurement files to rename
  TStringList ListFile;  ///< scratch of the list operations

 private:
  TStringTools StringTools;
  /// The damaged sections of the main, feature-switch and chart settings files that their
  /// saves keep as stored while the user changes nothing there.
  TKeptSections KeptSections;
};
