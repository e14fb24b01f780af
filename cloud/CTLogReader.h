#pragma once
// The cloud log: one file per chart region in "Log", one record per cloud action and per quit.
#include <mutex>
#include <string>

#include "platform/rtl/Classes.h"
#include "sources/CTMapReaderTools.h"

class TToolFactory;

/// Writes and reads the cloud log "<region>Cloud.log" in the data folder "Log". A record is the
/// local date-time of writing (six 16-bit words) followed by the scrambled text (a length byte and
/// at most 255 bytes); records are appended, with no header. Any thread may write.
class TLogReader : public TMapReaderTools {
 public:
  /// The file name after the region.
  static constexpr const char* kLogFileSuffix = "Cloud.log";

  explicit TLogReader(TToolFactory& toolFactory) : TMapReaderTools(toolFactory) {}

  /// Appends one record with the clock's local time and text to the region's log, creating the
  /// file when missing, behind the last whole record: the bytes of a record cut off by an
  /// interrupted write are dropped, so that the new record can be read. Throws
  /// EArgumentException when region cannot name a file, EInOutError when the file cannot be
  /// read or written (it then stays as it was).
  void WriteLogCloud(const std::string& region, const std::string& text);
  /// list := the region's records, newest first: "dd.mm.yyyy  hh:nn:ss   " and the text, or an
  /// empty separator line for an empty text (none at the very top). A missing file gives an
  /// empty list; a record cut off at the end of the file (a write that was interrupted) ends the
  /// reading, and the records before it are shown; a whole record whose date is no date is left
  /// out and the reading goes on behind it. Throws EArgumentException when region cannot name a
  /// file, EInOutError when the file cannot be read; nothing else.
  void ReadLogCloud(const std::string& region, TStringList& list);

 private:
  std::string LogFileName(const std::string& region) const;

  std::mutex writeMutex_;  // two writers must not append over each other
};
