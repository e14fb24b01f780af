#pragma once
// A trace log: an in-memory list of "key=value" lines that a computation fills with its
// intermediate values and can save as a text file.
#include <cstdint>
#include <memory>
#include <string>

#include "core/CTTypes.h"
#include "platform/rtl/Types.h"

class TMathTools;
class TStringList;
class TStringTools;

/// The log of one owner, used from that owner's thread. Numbers are written with the locale's
/// decimal separator; nothing reads the lines back.
class TLogging {
 public:
  TLogging();
  ~TLogging();
  TLogging(const TLogging&) = delete;
  TLogging& operator=(const TLogging&) = delete;

  /// The trace lines in the order added.
  std::unique_ptr<TStringList> List;
  std::unique_ptr<TMathTools> MathTools;
  /// Formats the positions, speeds, angles and times of the lines.
  std::unique_ptr<TStringTools> StringTools;
  /// Scratch text.
  std::string Value;

  /// Empties the list.
  void Clear();
  /// Empties the list and saves it, empty, to fileName.
  void Clear(const std::string& fileName);
  /// The list itself.
  TStringList& GetLog();
  /// Appends the lines of log.
  void AddLog(const TStringList& log);
  /// Replaces the list by the file's lines when the file exists; otherwise leaves it.
  void LoadFromFile(const std::string& fileName);
  /// Writes the list to fileName, one line per item (written beside it, then renamed).
  void SaveToFile(const std::string& fileName) const;

  /// Appends an empty line.
  void AddItem();
  /// Appends value as a line.
  void AddItem(const std::string& value);
  /// Appends value as a line.
  void AddItem(const char* value);
  /// Appends the number with 3 decimals.
  void AddItem(float value);
  /// Appends the lines of value.
  void AddItem(const TStringList& value);
  /// Appends "dd.mm.yyyy  hh:mm".
  void AddItem(TDateTime dateTime);

  /// "key=value" lines; Booleans as "1" and "0".
  void AddItem(const std::string& key, int32_t value);
  void AddItem(const std::string& key, int64_t value);
  void AddItem(const std::string& key, bool value);
  void AddItem(const std::string& key, const std::string& value);
  void AddItem(const std::string& key, const char* value);
  /// "key=" and the lines of value joined by blanks.
  void AddItem(const std::string& key, const TStringList& value);
  /// "key=X   Y" in knots.
  void AddItem(const std::string& key, const TCartesian& value);
  /// "key=magnitude   degrees".
  void AddItem(const std::string& key, const TPolar& value);
  /// "key=" and the position as "DDD:MM.mmmW  DDD:MM.mmmN".
  void AddItem(const std::string& key, const TMinutes& value);
  void AddItem(const std::string& key, const TPoint& value);
  void AddItem(const std::string& key, const TPointF& value);
  /// "key=dd.mm.yyyy  hh:mm".
  void AddItem(const std::string& key, TDateTime dateTime);
  /// Singles go through `AddItemSingle`; a float would otherwise be taken for a date-time.
  void AddItem(const std::string& key, float value) = delete;
  /// "key=value" with 3 decimals.
  void AddItemSingle(const std::string& key, float value);
  /// "key=value1   value2".
  void AddItem(const std::string& key, float value1, float value2);
  void AddItem(const std::string& key, int32_t value1, float value2);
  void AddItem(const std::string& key, const std::string& value1, const std::string& value2);

  /// "key=" and the vector as speed and direction ("12.3 kts   270 deg").
  void AddItemVektor(const std::string& key, const TCartesian& value);
  void AddItemVektor(const std::string& key, const TPolar& value);
  /// "key=" and the vector with its magnitude in sea miles written in metres.
  void AddItemVektorAsVektor(const std::string& key, const TPolar& value);
  /// "key=" and the angle in radians written in degrees.
  void AddItemRad(const std::string& key, long double value);
  /// "key=" and the angle in degrees.
  void AddItemDeg(const std::string& key, float value);
  /// "key=" and the radian position as a geographic text.
  void AddItemPosition(const std::string& key, const TBogen& value);
  /// "key=" and the duration in hours as whole seconds ("5400 sec").
  void AddItemTimeAsSec(const std::string& key, float value);
  /// "(nx,ny) n".
  void AddGridPoint(int32_t nx, int32_t ny, int32_t n);
  /// The current time as "hh:mm:ss.zzz".
  void AddTimeStamp();
  /// Loads "Update.log" of the log folder, appends value and "Start=" with the current date and
  /// time, and saves it.
  void AddTimeStampStart(const std::string& value);
  /// Appends "End=" with the current date and time and saves "Update.log".
  void AddTimeStampEnd();
  /// Appends "number - text" to "Logging.txt" of the log folder; the UI thread does the file work
  /// (handed over and waited for).
  void SetMeasurePoint(int32_t number, const std::string& text);

  /// The log folder: the data root's "Log" folder (documents folder + "Gybeline/Log/").
  static std::string LogFolder();
};
