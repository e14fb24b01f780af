#pragma once
// The coach-boat package: loads the wind and current measurements of the shown chart and day
// into the coach boats, filters them for display, builds the current vectors the measured
// current fields are made from, places each boat with its averaged wind at a time in one of
// three slots (0 the shown time, 1 the routing, 2 the wind strip chart), and deletes or edits
// single stored current measurements.
//
// Threads: the chart draws the coach boats under the state hub's SharedStateLock, and jobs, the
// player, the routing and the strip charts call in from their own threads. Every operation
// holds that lock while it reads or changes the coach boats and the filter state, and only
// then: the measurement files are read before it is taken.
#include <cstdint>
#include <string>

#include "core/CTTypes.h"
#include "data/CTDataFactory.h"
#include "measurements/CTCoachBoatTools.h"

class TPackageCoachBoat : public TCoachBoatTools {
 public:
  /// Slots of GetCoachBoatsAtTime.
  static constexpr int32_t SlotShownTime = 0;
  static constexpr int32_t SlotRouting = 1;
  static constexpr int32_t SlotStripChart = 2;
  /// Characters behind the chart name in a wind file name: the day (9) and the owner key (11);
  /// files of the older name carry the day only.
  static constexpr size_t WindNameDayLength = 9;
  static constexpr size_t WindNameLength = 20;
  /// Characters behind the chart name in a current file name: the owner key.
  static constexpr size_t CurrentNameLength = 11;

  using TCoachBoatTools::TCoachBoatTools;

  /// Rebuilds the list: one boat per owner key text (as a number) with the name of the same
  /// position; one boat "My Data" of owner key 0 when there are none. EConvertError, the list
  /// unchanged, for a key text that is no number.
  static void LoadListCoachBoat(TListCoachBoat& list, const TListString& ownerKeys,
                                const TListString& names);
  /// LoadListMeasuredWind, then LoadListMeasuredCurrent.
  void LoadAllDataCoachBoats(TDataFactory& dataFactory);
  /// Loads the wind of the shown chart and local day into the boats (without duplicates, in
  /// time order; records of unknown owners dropped), sets IsLoadedWind and the display window,
  /// then filters, places the boats at the shown time (slot 0) and sets the time range. Only the
  /// day's own files are read, and of them only the records on the day: a boat's wind begins and
  /// ends with its records of the day. ListWindLeftOut names what the day's files left out.
  void LoadListMeasuredWind(TDataFactory& dataFactory);
  /// Loads the stored currents of the shown chart into the boats (deleted lines, lines that do
  /// not read, owners that are no number and unknown owners left out), then filters them. The
  /// lines that do not read are named by SkippedCurrentLines.
  void LoadListMeasuredCurrent(TDataFactory& dataFactory);
  /// What the last LoadListMeasuredCurrent left out of each file, by file, line and why
  /// ("Havn00000000000.msr: 1 line skipped: ..."); empty when it read every line.
  std::string SkippedCurrentLines(TDataFactory& dataFactory) const;
  /// Every boat's filtered wind: the time window of the display, then the block averaging.
  void SetFilterWind(TDataFactory& dataFactory);
  /// Every boat's current index lists and the two current-vector lists of the display filters.
  void SetFilterCurrent(TDataFactory& dataFactory);
  /// For slot and every boat: IsActive when dateTime lies within its wind; then the wind and
  /// position averaged over the averaging span around dateTime (they keep their values when
  /// the boat is hidden or has no wind there).
  void GetCoachBoatsAtTime(int32_t slot, TDataFactory& dataFactory, TDateTime dateTime);
  /// The same for boats of a copy the caller owns (a routing's snapshot), with the averaging
  /// span (days) of AveragingSpan; no lock taken.
  static void PlaceCoachBoats(int32_t slot, TListCoachBoat& boats, TDateTime span,
                              TDateTime dateTime);
  /// The averaging span of the coach boats' wind, days.
  static TDateTime AveragingSpan(const TInterfaceCoachBoat& coach);
  /// TimeFirst and TimeLast of the list: the earliest and the latest valid wind time of the
  /// boats not hidden; 0 when none.
  void GetCoachBoatsTimeRangeWind(TDataFactory& dataFactory);
  /// Whether a boat measured wind at dateTime (TListCoachBoat::HasWindAt): a time between two
  /// boats' spans has none, though it lies between TimeFirst and TimeLast.
  bool GetTimeInRange(TDataFactory& dataFactory, TDateTime dateTime);
  /// Marks the selected current of the selected boat deleted, in its file and then in memory
  /// (mode 0: a position in ListCurrentIndices, 1: in ListCurrentDeleteIndices). Nothing for a
  /// selection that names no measurement. Empty, or why the file did not take it (the
  /// SetCurrentLine message), memory unchanged.
  std::string SetDeleteSelectedCurrent(int32_t mode, TDataFactory& dataFactory);
  /// Gives the selected current of the selected boat the edited speed and direction, in its file
  /// and then in memory (either NoValue keeps the stored one); the selection then holds both as
  /// stored. Nothing for a selection that names no measurement. Empty, or why the file did not
  /// take them, memory unchanged.
  std::string SetEditSelectedCurrent(TDataFactory& dataFactory);

 private:
  /// The merged wind of the shown chart for the shown day, sorted by time, with what its files
  /// left out (read without the lock).
  struct TWindDay {
    TListMeasuredWind Records;
    TListString LeftOut;
  };
  TWindDay ReadWindFiles(const TDataFactory& dataFactory) const;
  /// The stored currents of the shown chart with their owner keys, and what the files' lines
  /// that do not read are named by (read without the lock).
  struct TOwnedCurrent {
    uint64_t OwnerKey = 0;
    TMeasured Measured;
  };
  struct TCurrentFiles {
    std::vector<TOwnedCurrent> Currents;
    std::string Skipped;
  };
  TCurrentFiles ReadCurrentFiles(const TInterfaceMap& map) const;
  /// The selected measurement of the selected boat (mode as SetDeleteSelectedCurrent); nullptr
  /// when the selection names none. The lock is held.
  static TMeasured* GetSelectedCurrent(int32_t mode, TDataFactory& dataFactory);
  static void SetDisplayWindow(TInterfaceCoachBoat& coach);
  static void FilterWindByTime(TListMeasuredWind& list, const TInterfaceCoachBoat& coach,
                               TDateTime shownDate);
  static void AverageWind(TListMeasuredWind& list, int32_t spanS);
  bool KeepCurrent(const TMeasured& measured, const TDataFactory& dataFactory) const;

  /// SkippedCurrentLines; under the state hub's SharedStateLock.
  std::string SkippedCurrent;
};
