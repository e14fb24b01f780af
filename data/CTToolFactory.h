#pragma once
// The program-wide service object: it owns one of each tool and writes debug lines into the
// main window's debug memo and edit, always on the UI thread.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/CTTypes.h"
#include "platform/rtl/Types.h"

class TCubeTools;
class TDateTools;
class TEdit;
class TFileTools;
class TFormTools;
class TIsochronicGrid;
class TListBox;
class TListCoachBoat;
class TLogging;
class TMathTools;
class TMemo;
class TSortTools;
class TStringList;
class TStringTools;
class TTypeTools;

/// Owns the tools every subsystem shares (one instance of each, used by all threads) and writes
/// debug output. Every debug operation may be called from any thread: it builds its lines on the
/// caller's thread and hands the change of the memo or edit to the UI thread, waiting for it.
/// With no memo (or no edit) the debug operations write nothing.
class TToolFactory {
 public:
  /// Stores memo and edit (either may be nil) and creates the tools in the order Logging,
  /// TypeTools, FormTools, FileTools, MathTools, DateTools, StringTools, SortTools, CubeTools;
  /// the field tools report progress through the UI toolbox. FileTools creates the data folder
  /// tree; EInOutError when it cannot.
  TToolFactory(TMemo* memo, TEdit* edit);
  /// Frees the tools, the trace log last.
  ~TToolFactory();
  TToolFactory(const TToolFactory&) = delete;
  TToolFactory& operator=(const TToolFactory&) = delete;

  /// Reference time of DebugTimeStamp; any thread may stamp and read it.
  std::atomic<TDateTime> TimeStamp{0.0};
  TMemo* MemoDebug;
  TEdit* EditDebug;
  /// Working reference for debug output of the isochrone routing; not owned.
  TIsochronicGrid* IsochronicGrid = nullptr;
  TListMinutes DynamicGridHullBeatLeft;
  TListMinutes DynamicGridHullBeatRight;
  TListMinutes DynamicGridHullRun;
  TMinutes Minutes;
  /// The trace log file is in use.
  bool LogOn = false;

  std::unique_ptr<TLogging> Logging;
  std::unique_ptr<TTypeTools> TypeTools;
  std::unique_ptr<TFormTools> FormTools;
  std::unique_ptr<TFileTools> FileTools;
  std::unique_ptr<TMathTools> MathTools;
  std::unique_ptr<TDateTools> DateTools;
  std::unique_ptr<TStringTools> StringTools;
  std::unique_ptr<TSortTools> SortTools;
  std::unique_ptr<TCubeTools> CubeTools;

  /// Empties the memo (handed to the UI thread like every other change of it).
  void DebugClear();
  /// One line: value.
  void DebugTask(const std::string& value);
  /// text "=" value.
  void DebugString(const std::string& text, const std::string& value);
  void DebugInteger(const std::string& text, int32_t value);
  void DebugInt64(const std::string& text, int64_t value);
  /// text "=TRUE" or text "=FALSE".
  void DebugBoolean(const std::string& text, bool value);
  /// text "=" the value with 16 decimals (18 significant digits at most).
  void DebugSingle(const std::string& text, float value);
  /// text "=" X "   " Y, each in the shortest general form of a 32-bit float.
  void DebugPointF(const std::string& text, const TPointF& value);
  /// text "=" the duration in hours as "hh:mm:ss".
  void DebugHour(const std::string& text, float valueHours);
  /// text "=" the time of day as "hh:nn:ss".
  void DebugTime(const std::string& text, TDateTime value);
  /// The date-time as "dd.mm.yyyy   hh:mm:ss".
  void DebugDateTime(TDateTime dateTime);
  /// text "=" the date-time as above.
  void DebugDateTime(const std::string& text, TDateTime dateTime);
  /// n "  " the date-time "  " the time to high water (minutes) as hours with a sign.
  void DebugDateTime(int32_t n, TDateTime dateTime, float timeToHW);
  /// Two lines: the position as "DDD:MM.mmmW  DDD:MM.mmmN", then as minutes with 3 decimals.
  void DebugMinutes(const TMinutes& minutes);
  /// text "=" the position as "DDD:MM.mmmW  DDD:MM.mmmN".
  void DebugMinutes(const std::string& text, const TMinutes& minutes);
  /// The position in radians converted to minutes, then as DebugMinutes.
  void DebugBogen(const TBogen& bogen);
  /// text "=" the vector's magnitude and direction with 2 and 0 decimals.
  void DebugPolar(const std::string& text, const TPolar& polar);
  /// The time with 16 decimals "  " the wind vector as in DebugPolar.
  void DebugBowline(float time, const TPolar& wind);
  /// indexLine "  " distA "  " distB, the distances with 1 decimal.
  void DebugDynamicGridDist(int32_t indexLine, float distA, float distB);
  /// One line per string.
  void DebugStringList(const TStringList& list);
  void DebugArrayString(const TListString& list);
  void DebugStringDynArray(const TListString& list);
  /// One line per item text of the list box (read on the UI thread); nothing for nil.
  void DebugListBox(const TListBox* listBox);
  /// One line per date-time as "dd.mm.yyyy   hh:mm:ss".
  void DebugListDateTime(const TListDateTime& list);
  /// Empties the memo, then one line per number.
  void DebugListInteger(const TListInteger& list);
  /// Empties the memo, then per measurement its time "  " its owner key.
  void DebugListMeasuredWind(const TListMeasuredWind& list);
  /// Empties the memo, then per coach boat its owner key "  " its name.
  void DebugCoachBoatNames(const TListCoachBoat& list);
  /// Empties the memo, then per vector its date-time line and "Value=" its current.
  void DebugListCVektor(const TListCVektor& list);
  /// The line text; per track "ON  " or "OFF " and the helm, its samples (time, position in
  /// both forms, an empty line) and an empty line.
  void DebugListTrack(const std::string& text, const TListTrack& list);
  /// TimeStamp := now.
  void DebugClearTimeStamp();
  /// text "=" the milliseconds since DebugClearTimeStamp " ms" (also across midnight).
  void DebugTimeStamp(const std::string& text);
  /// The edit shows the value (numbers in the general form of a 32-bit float).
  void DebugEdit(int32_t value);
  void DebugEdit(float value);
  void DebugEdit(const std::string& text, float value);
  void DebugEdit(const std::string& value);
  void DebugEdit(const std::string& text, const TPointF& value);
  void DebugEdit(const std::string& text, bool value);

  /// Starts the trace log: LogOn := true, "Log.txt" in the data root is written empty, then the
  /// item "Date" with the current date-time is added. Runs on the caller's thread.
  void LogClear();
  /// When LogOn: adds "number=value" and writes the trace list to "Log.txt".
  void LogAdd(int32_t number, const std::string& value);
  /// When LogOn: adds "number-text=1" (or "=0") and writes the trace list to "Log.txt".
  void LogAdd(int32_t number, const std::string& text, bool value);

 private:
  /// Appends lines to the memo on the UI thread, after emptying it when clearFirst is set.
  void AddLines(std::vector<std::string> lines, bool clearFirst = false);
  void ShowInEdit(const std::string& text);
  std::string DateTimeText(TDateTime dateTime) const;
  std::vector<std::string> MinutesLines(const TMinutes& minutes) const;
  /// "Log.txt" in the data root.
  std::string LogFileName() const;
};
