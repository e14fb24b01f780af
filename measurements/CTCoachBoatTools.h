#pragma once
// The tools under the coach-boat package: searches and means over a boat's time-ordered wind,
// the wind-angle sector test of the current filter, and the rewriting of one stored current
// line.
#include <cstdint>
#include <mutex>
#include <string>

#include "core/CTTypes.h"
#include "data/CTDataFile.h"

class TToolFactory;

/// Begins what is said of a change of a stored current that was not written.
inline constexpr const char* MessageChangeNotSaved = "Change not saved: ";

/// The mean of a run of wind records.
struct TWindMean {
  TMinutes Position;  ///< longitude and latitude averaged separately
  float SpeedKn = 0;  ///< magnitude of the mean wind vector
  float DirDeg = 0;  ///< direction of the mean wind vector, 0..360
};

class TCoachBoatTools {
 public:
  explicit TCoachBoatTools(TToolFactory& toolFactory);
  TCoachBoatTools(const TCoachBoatTools&) = delete;
  TCoachBoatTools& operator=(const TCoachBoatTools&) = delete;

  /// Of the two records of the time-ordered list that bracket dateTime, the nearer one (the
  /// later one on a tie); -1 when dateTime lies outside the list. A list of one record answers
  /// 0 for its own time.
  static int32_t GetNearestWind(const TListMeasuredWind& list, TDateTime dateTime);
  /// The mean of records first..last (both included, first <= last < list length): the mean
  /// position and the wind from the mean of the wind vectors.
  static TWindMean GetMeanWind(const TListMeasuredWind& list, int32_t first, int32_t last);
  /// The mean's wind as a vector: knots and radians.
  static TPolar GetWindPolar(const TWindMean& mean);
  /// Whether a measurement's wind-angle sector windFrom..windTo lies inside the chosen sector
  /// from..to; all in whole degrees, either sector may run through north (from > to).
  static bool GetInWindAngle(uint32_t from, uint32_t to, uint32_t windFrom, uint32_t windTo);
  /// Current vector of a measurement: speed in knots and direction in degrees turned into east
  /// (X) and north (Y) components.
  static TCartesian GetCurrentCartesian(const TMeasured& measured);

  /// In the measurement's file (sFileName), the line of its key (time and position), or else
  /// the deleted line of that key, is marked deleted (deleteLine) or replaced by the record's
  /// packed text (a deleted line keeps its mark). Only that line changes. Empty when written;
  /// else, the file left as it is, MessageChangeNotSaved with the file's name and why: it is
  /// gone, holds no such line, or cannot be read or written.
  std::string SetCurrentLine(const TMeasured& measured, bool deleteLine);

  TDataFile DataFile;
  TToolFactory& ToolFactory;

 private:
  /// Serialises the rewrites through DataFile.
  std::mutex DataFileLock;
};
