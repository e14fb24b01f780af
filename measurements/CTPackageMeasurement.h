#pragma once
// The measurement package: turns what the readers deliver into stored measurements. Measured
// wind is finalised into the local time of its chart region and stored in day files of
// "DataWind"; measured current is finalised into UTC, given its time to high water and stored
// as text lines in one file per chart region and account in "Measurements". Both are kept with
// true directions. It also follows the live sensors for the sensor dialogs.
//
// Threads: every operation that uses the package's readers or its line store holds the
// package's own lock, so a sensor job started by a timer while the previous one still runs
// waits for it instead of sharing the readers. The high waters of the tide state are read under
// the state hub's SharedStateLock, as the tide package writes them: taken inside the package's
// lock (the hub's lock order) and only to copy them, never while a file is written.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/CTTypes.h"
#include "data/CTControlRegistry.h"
#include "data/CTDataFactory.h"
#include "data/CTDataFile.h"
#include "measurements/CTDataReader.h"
#include "measurements/CTDrogueReader.h"
#include "measurements/CTNMEAReader.h"
#include "measurements/CTRivuletReader.h"

class TToolFactory;

class TPackageMeasurement {
 public:
  /// Folder and extension of the current-measurement files.
  static constexpr const char* CurrentFolder = "Measurements";
  static constexpr const char* CurrentFileExtension = "msr";
  /// Folder of the measured-wind day files (extension TDataReader::FileExtension).
  static constexpr const char* WindFolder = "DataWind";
  /// Characters at the start of a packed current line that identify the measurement: the packed
  /// date-time (14) and position (10 + 10).
  static constexpr int32_t CurrentKeyLength = 34;
  /// Mark in front of a current line whose measurement was deleted.
  static constexpr const char* DeletedMark = "X";
  /// Region of a finalised measurement that lies in no region (the buoy and laid-out paths give
  /// -1 instead; both mean no region).
  static constexpr int32_t NoRegion = 255;
  static constexpr int32_t NoRegionBuoy = -1;
  /// Messages of the wind hot file.
  static constexpr const char* MessageDataComplete = "Data complete";
  /// Before the note on skipped lines when none of the new lines gave a measurement.
  static constexpr const char* MessageNoData = "No data read";
  static constexpr const char* MessageOutOfMapArea = "Error: Data out of map area";
  static constexpr const char* MessageHotfileRecorded = "Error: Hotfile recorded ";
  static constexpr const char* MessageDateNotFound = "Error: Date not found in hotfile";
  /// After MessageNoData when the hot file itself gave nothing to read: none chosen, or the
  /// chosen name followed by why.
  static constexpr const char* MessageNoHotFile = "no hot file chosen";
  static constexpr const char* MessageHotFileMissing = " is missing";
  static constexpr const char* MessageHotFileFolder = " is a folder, not a file";
  static constexpr const char* MessageHotFileEmpty = " is empty";
  /// After the buoy's hot file name when its lines gave no measurement.
  static constexpr const char* MessageNoBuoyMeasurement = ": no current measurement";

  /// The wind-file reader, the two buoy readers, the NMEA reader (no progress bar) and the
  /// line store.
  explicit TPackageMeasurement(TToolFactory& toolFactory);
  TPackageMeasurement(const TPackageMeasurement&) = delete;
  TPackageMeasurement& operator=(const TPackageMeasurement&) = delete;

  // ---- Regions and finalising ------------------------------------------------------------

  /// Index of the first region of the list whose rectangle P1..P2 holds the position, borders
  /// included (charts come before open-water areas, so a chart wins); none when no region does.
  static std::optional<int32_t> GetRegion(const TListRegions& regions, const TMinutes& position);
  /// Wind of an import: Region := the region's index (NoRegion when none, nothing else changes);
  /// with Flags bit 0 the time turns from GMT to the region's local time, with bit 1 the
  /// region's deviation is added to the direction (wrapped into 0..360). The flags stay. A record
  /// whose local time lies outside the years the program shows (TDateTools::GetDateTimeValid) is
  /// removed, as its day could never be shown; the indices (in the list as given) of those
  /// removed are returned.
  std::vector<size_t> SetFinalizeListMeasuredWind(TListMeasuredWind& list,
                                                  const TInterfaceMap& map) const;
  /// Wind of the hot file against the shown chart and day: records of other local days and
  /// records outside mapArea are removed; bit 0 converts to local time with timeZone before the
  /// day test, bit 1 adds deviation. message := MessageOutOfMapArea for the first record of the
  /// day outside the area; when no record lies on the day, MessageHotfileRecorded and the date
  /// of the last record (before its conversion) in the short date format, or
  /// MessageDateNotFound when that date is not positive. Otherwise message is emptied.
  void SetFinalizeListMeasuredWind(TListMeasuredWind& list, std::string& message,
                                   TDateTime dateTime, const TMapArea& mapArea, uint8_t timeZone,
                                   float deviation) const;
  /// Current of a keyword-header CSV import: Region as for wind; inside a region a local time
  /// (IsUTC false) turns into GMT, a magnetic direction gets the deviation, a "from" direction
  /// is turned by 180, and 360 becomes 0. The switches stay. A record whose local time lies
  /// outside the years the program shows is removed as for wind, and its index returned.
  std::vector<size_t> SetFinalizeListMeasuredCurrent(TListMeasured& list,
                                                     const TInterfaceMap& map) const;
  /// Current of the buoys and of laid-out files: as SetFinalizeListMeasuredCurrent without the
  /// "from" and the 360 steps, and Region := NoRegionBuoy when no region holds the position.
  void DEP_SetRegionsInListMeasured(TListMeasured& list, const TInterfaceMap& map) const;
  /// Owner of every record := AccountID.
  static void DEP_SetOwnerInListMeasured(TListMeasured& list, const TInterfaceSystem& system);
  /// The region of the track's first point; -1 when the track has no points or none holds it.
  static int32_t GetRegionInTrack(const TTrack& track, const TInterfaceMap& map);

  // ---- Time to high water -------------------------------------------------------------------

  /// Signed whole minutes from the nearest high water (GMT) to dateTimeGMT: negative before it,
  /// positive after it or at it; the high water the chart's title gives for that moment
  /// (TPackageTides::NearestKnownHW), NoValue where it is not known.
  static float GetTimeToHW(const TTidesListAll& tidesListAll, TDateTime dateTimeGMT);
  /// TimeToHW of the record from TidesListAll of the tide state.
  void GetCurrentTimeToHW(TMeasured& record, TDataFactory& dataFactory) const;
  /// The same for every record of the list.
  void SetTimeToHWInListMeasured(TListMeasured& list, TDataFactory& dataFactory) const;
  /// Fills the unknown times to high water of every current file: each file is first cleaned of
  /// lines that are no measurement lines, then a line whose time becomes known is rewritten;
  /// a file is written back only when a line changed, and MeasuredCurrentChanged is then set.
  void RecalcTimeToHW(TDataFactory& dataFactory);

  // ---- Storing ------------------------------------------------------------------------------

  /// Bare name of the region's current file: name + AccountID + ".msr", or the older name + ".msr"
  /// when only that one exists. EArgumentException for a name that cannot be a file name.
  std::string GetFileNameMeasuredCurrents(const std::string& regionName,
                                          const TInterfaceSystem& system) const;
  /// Stores the records with a region into their region files, regions in list order and
  /// records in their order: a record replaces the stored line of the same key (time and
  /// position; deleted lines do not match), else it is appended and changed := true. Each file
  /// is written back whole. EReadError when a region file exists but cannot be read (it is then
  /// left as it is); EFOpenError or EWriteError when it cannot be written.
  void SaveListCurrentInRegionFiles(const TListMeasured& list, std::atomic<bool>& changed,
                                    TDataFactory& dataFactory);
  /// Bare name of a wind day file (TDataReader::GetFileNameDayInFolder in "DataWind").
  std::string GetFileNameMeasuredWind(const std::string& prefix, TDateTime dateTime,
                                      const TInterfaceSystem& system) const;
  /// Stores finalised wind by region and day: each day's records are merged with the day file
  /// (new records first, no duplicates) and written back. Records with no region are dropped.
  void SaveListWind(const TListMeasuredWind& list, TDataFactory& dataFactory);
  /// Stores the whole list into the day file of the shown chart (its file name without
  /// extension) and the shown local day; the list then holds the file's other records too.
  void SaveListWindNoRegion(TListMeasuredWind& list, TDataFactory& dataFactory);

  // ---- Live sensors -------------------------------------------------------------------------

  /// Reads the finished files of the chosen buoy's hot folder (all but its hot file) and
  /// stores their measurements. Nothing without a chosen buoy.
  void ReadHotFolderCurrent(TDataFactory& dataFactory);
  /// Reads the chosen buoy's hot file whole, shows its measurements in the grid at gridPosition
  /// of controls and stores them; a stored measurement only replaces its line, so reading the
  /// same file again adds nothing. Without a buoy or data the grid is cut to its header row.
  /// The message edit at MessagePosition, where the list has one, says MessageDataComplete, or
  /// MessageNoData and why: the hot file's fault (HotFileFault) or no measurement in its lines.
  void ReadHotFileCurrent(const TObjectList* controls, int32_t gridPosition,
                          TDataFactory& dataFactory);
  /// Reads the lines the chosen wind log gained since the last call (MeasuredWindLine), keeps
  /// those of the shown day and chart, shows them in the grid at gridPosition and merges them
  /// into the day file of the shown chart. The message edit at position 1 shows
  /// MessageDataComplete, or the error of the finalising; lines of the log that were skipped
  /// follow as the reader's note ("No data read: 40 lines skipped (40 with a wrong check sum)").
  /// A read that gave nothing because of the hot file itself says so (HotFileFault).
  void ReadHotFileWind(const TObjectList* controls, int32_t gridPosition,
                       TDataFactory& dataFactory);
  /// MessageNoData and why file in folder gives no line to read ("No data read: Drogue.WCT is
  /// missing"): MessageNoHotFile when no file is named, else the name followed by
  /// MessageHotFileMissing, MessageHotFileFolder or MessageHotFileEmpty; empty when it is a file
  /// with something in it. Both sensor dialogs say it in these words.
  static std::string HotFileFault(const std::string& folder, const std::string& file);
  /// True when no realtime synchronisation and no sensor is on.
  static bool GetRealtimeMeasurementsOff(const TInterfaceMeasured& measured);

  /// Position of the message edit in a sensor dialog's control list.
  static constexpr int32_t MessagePosition = 1;

  TToolFactory& ToolFactory;
  TDataFile DataFile;
  std::unique_ptr<TDataReader> DataReader;
  std::unique_ptr<TRivuletReader> RivuletReader;
  std::unique_ptr<TDrogueReader> DrogueReader;
  std::unique_ptr<TNMEAReader> NMEAReader;

 private:
  /// Full name of a current file in "Measurements".
  std::string CurrentFileName(const std::string& bareName) const;
  /// SaveListCurrentInRegionFiles and SaveListWindNoRegion with the package lock held, for the
  /// sensor reads that hold it already.
  void SaveCurrentLocked(const TListMeasured& list, std::atomic<bool>& changed,
                         TDataFactory& dataFactory);
  void SaveWindNoRegionLocked(TListMeasuredWind& list, TDataFactory& dataFactory);
  /// Stores one region's records into its file (the package lock held).
  bool SaveRegionFile(const std::string& fileName, const TListMeasured& list,
                      const TListInteger& indices);
  /// Merges the day list into its file and writes it back (the package lock held).
  void FlushWindDay(const std::string& fileName, TListMeasuredWind& list,
                    TListCardinal& checkSums) const;
  /// Stores the parts of one day's records, in the order they came, into its file as merging
  /// each part into the file and writing it back in turn would (TDataReader::JoinParts), reading
  /// and writing the file once (the package lock held).
  void StoreWindDay(const std::string& fileName, const std::vector<TListMeasuredWind>& parts) const;
  /// Reads the chosen buoy's file or folder; true when it delivered measurements.
  bool ReadBuoyFile(const TInterfaceMeasured& measured, TListMeasured& list);
  bool ReadBuoyFolder(const TInterfaceMeasured& measured, TListMeasured& list);
  /// Finalises, gives times to high water and stores what a buoy delivered (the package lock
  /// held).
  void StoreBuoyMeasurements(TListMeasured& list, TDataFactory& dataFactory);
  /// Fills the grid at gridPosition with header row only.
  void CutGrid(const TObjectList* controls, int32_t gridPosition) const;
  /// The lines of the chosen buoy's hot file that its last read left out; none without a buoy.
  const std::vector<int64_t>& BuoySkippedFileLines(const TInterfaceMeasured& measured) const;
  /// Shows message in the edit at MessagePosition of controls, when the list has one there.
  void ShowHotFileMessage(const TObjectList* controls, const std::string& message) const;

  /// Taken once per public operation; the private helpers expect it held and never take it.
  std::mutex Lock;
};
