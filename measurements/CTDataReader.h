#pragma once
// The measured-wind day files of "DataWind": n little-endian 32-bit check sums, one per record,
// followed by the n 40-byte records; merged without duplicates and written back whole.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/CTStringTools.h"
#include "core/CTTypes.h"

class TToolFactory;

/// Reads, merges and writes measured-wind files. A list of measured wind always travels with
/// its parallel list of check sums (same length, same order). Holds no state between calls
/// beyond its own text tools, so one reader serves one thread at a time.
class TDataReader {
 public:
  /// Bytes a record takes in a file: its check sum and the record itself.
  static constexpr std::size_t FileBytesPerRecord = 4 + MeasuredWindBytes;
  /// Extension of the measured-wind files, without its dot.
  static constexpr const char* FileExtension = "mwd";

  explicit TDataReader(TToolFactory& toolFactory);
  TDataReader(const TDataReader&) = delete;
  TDataReader& operator=(const TDataReader&) = delete;

  /// Two Fletcher-16 sums, over the 8 bytes of DateTime (bits 0-15) and over the 8 bytes of
  /// Position, Lon then Lat (bits 16-31); each sum1 in the low byte, sum2 in the high byte.
  /// Equal for two records of the same time and place whatever else they hold.
  static uint32_t GetCheckSum(const TMeasuredWind& record);
  /// checkSums := the check sum of every record of list, in order.
  static void GetListCheckSum(const TListMeasuredWind& list, TListCardinal& checkSums);
  /// True when both records have the same time and position, bit for bit: what makes a file
  /// record a duplicate of a list record (the check sum only narrows the search).
  static bool HasSameKey(const TMeasuredWind& a, const TMeasuredWind& b);

  /// Merges the file's records into list and checkSums: in file order, every record whose speed
  /// and direction are not both 0 and that has no record of the same check sum and key among
  /// those the list held before the call is appended with its stored check sum. A file of n x 44
  /// bytes holds n records. A damaged record (a time of no calendar day, or a position, speed or
  /// direction that is NaN or infinite) is left out and the others still merged, and so is a
  /// record whose time is not on day, where a day is given (a stored 0 reads as 30.12.1899):
  /// the result names each one, "<file name>: record <n from 1> left out: <why>", and is empty
  /// for a sound file. A file whose size is no whole number of records was cut inside one: its
  /// whole records before the cut, where their stored check sums find them (none where they find
  /// none), are merged and the result names it first, "<file name>:
  /// damaged: its <size> bytes end inside a record (44 bytes each); <k> whole records before the
  /// cut read". A missing file with a non-empty list is created empty; a missing file with an
  /// empty list changes nothing. Throws nothing else whatever the bytes: EFOpenError, EReadError
  /// or EWriteError when the file cannot be read or created (the lists are then unchanged);
  /// EArgumentException, the lists unchanged, when they differ in length.
  TListString LoadListMeasured(const std::string& fileName, TListMeasuredWind& list,
                               TListCardinal& checkSums,
                               std::optional<TDate> day = std::nullopt) const;
  /// The day a day file's name holds, "2021Mar04" at its end or before the owner key's 11
  /// digits at its end (folder and extension aside); none when it holds no such day.
  std::optional<TDate> GetFileDay(const std::string& fileName) const;
  /// The notes of LoadListMeasured as one message line, joined by "; "; empty when none.
  static std::string LeftOutText(const TListString& notes);
  /// The records of one day file as storing the parts one after the other leaves them when each
  /// is merged with the file (LoadListMeasured) and written back: the last part, then each
  /// earlier part, latest first, without the records a later part has the time and position of
  /// and without those a merge leaves out of a file (speed and direction 0, or damaged). The file's
  /// own records are not among them: merge it into all the parts' records to find those it adds.
  /// A day whose records come in many parts (a log switching between days) is then read and
  /// written once, not at every part: the same bytes in time linear in the records.
  static void JoinParts(const std::vector<TListMeasuredWind>& parts, TListMeasuredWind& list,
                        TListCardinal& checkSums);
  /// Writes the check sums, then the records, replacing the file (atomically). An empty list
  /// writes nothing and leaves an existing file as it is. EArgumentException when the lists differ
  /// in length; EFOpenError or EWriteError when the file cannot be written (the old one stays).
  void SaveListMeasuredWind(const std::string& fileName, const TListMeasuredWind& list,
                            const TListCardinal& checkSums) const;

  /// Day-file name (no folder): prefix, the day as "2021Mar04", accountID, ".mwd".
  /// EConvertError for a date-time that is no date.
  std::string GetFileNameDay(const std::string& prefix, TDateTime dateTime,
                             const std::string& accountID) const;
  /// The older day-file name without the account key: prefix, "2021Mar04", ".mwd". The month
  /// abbreviations are always the English ones, whatever the user's settings.
  std::string GetFileNameDayOld(const std::string& prefix, TDateTime dateTime) const;
  /// The day-file name to use in folder: the older name when only a file of that name exists
  /// there, else the name with the account key. EArgumentException when a name cannot be joined
  /// into a path (IsValidPathName).
  std::string GetFileNameDayInFolder(const std::string& folder, const std::string& prefix,
                                     TDateTime dateTime, const std::string& accountID) const;

  TToolFactory& ToolFactory;

 private:
  TStringTools StringTools;
};
