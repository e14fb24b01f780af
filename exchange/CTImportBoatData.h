#pragma once
// What the jobs of the two boat-data import dialogs share. A load job reads the header line of a
// log of "ImportBoatdata" and proposes a column for each value; an import job reads the log with
// the columns the user confirmed into the boat's track of each local day it covers, shows their
// points and, on import, stores them with the other tracks, taking over what the boat's stored track (the same day, times
// and points) holds that this log does not.
#include <cstdint>
#include <span>
#include <string>

#include "core/CTTypes.h"
#include "exchange/CTImportTracks.h"

class TNMEAReader;
class TStringList;
class TTrackReader;

/// Positions in the control list that both boat-data dialogs share.
namespace BoatDataControl {
enum : int32_t {
  FileName,
  Load,
  PreView,
  Import,
  Close,
  ProgressBar,
  Grid,
  Message,
  SailNo,
  Owner,
  LocalTime
};
}

/// The load job's controls: it disables only "Load data" and "Close".
inline constexpr TImportControls kLoadBoatDataControls{.FileName = BoatDataControl::FileName,
                                                       .Close = BoatDataControl::Close,
                                                       .ProgressBar = BoatDataControl::ProgressBar,
                                                       .Grid = BoatDataControl::Grid,
                                                       .Message = BoatDataControl::Message,
                                                       .Load = BoatDataControl::Load};
/// The import job's controls: all four buttons.
inline constexpr TImportControls kImportBoatDataControls{
    .FileName = BoatDataControl::FileName,
    .PreView = BoatDataControl::PreView,
    .Import = BoatDataControl::Import,
    .Close = BoatDataControl::Close,
    .ProgressBar = BoatDataControl::ProgressBar,
    .Grid = BoatDataControl::Grid,
    .Message = BoatDataControl::Message,
    .Owner = BoatDataControl::Owner,
    .Load = BoatDataControl::Load};

/// The columns of a boat-data log the user chose: per keyword row (date-time, time, latitude,
/// longitude and, for the keyword import, the boat, wind and current values) and per extra value;
/// -1 for no column.
struct TBoatDataColumns {
  TListInteger Fix;
  TListInteger Ext;
};

/// The column a column combo's entry names: entry 0 is "check parameter" or the empty entry.
inline int32_t ColumnOfItem(int32_t itemIndex) { return itemIndex - 1; }
/// The columns the combos at positions first to first + count - 1 name (UI thread).
TListInteger ChosenColumns(TToolFactory& toolFactory, const TControlRegistry* customUI,
                           int32_t first, int32_t count);

/// The common body of the two load jobs.
class TLoadBoatData : public TImportJob {
 public:
  TLoadBoatData(TControlRegistry* customUI, int32_t expander, TToolFactory& toolFactory,
                TPackageFactory& packageFactory, TDataFactory& dataFactory,
                TRoutingFactory& routingFactory);

 protected:
  void Import() override;
  /// Fills the column combos from the header (upper-cased cells) and sets what goes with them.
  virtual void ProposeColumns(const TStringList& header) = 0;
  /// Fills the column combo at position with "check parameter" and the header cells and chooses
  /// the column of keyword row parm; gives the matched keyword's place in its row (the row's
  /// size when none matched).
  int32_t ProposeColumn(const TStringList& header, int32_t parm, int32_t position) const;
  /// Checks the check box at position when the keyword that matched at place keyword of its row
  /// carries the flag (flags by place in the row; no match: not checked).
  void ProposeFlag(int32_t position, std::span<const bool> flags, int32_t keyword) const;

 private:
  int32_t expander_;
};

/// The common body of the two import jobs.
class TImportBoatData : public TImportTracks {
 public:
  /// As TImportJob; also takes the log's sail number, its time base, the columns (UI thread)
  /// and the shown boat.
  TImportBoatData(TControlRegistry* customUI, bool preView, int32_t expander,
                  const TBoatDataColumns& columns, TToolFactory& toolFactory,
                  TPackageFactory& packageFactory, TDataFactory& dataFactory,
                  TRoutingFactory& routingFactory);

 protected:
  void Import() override;
  /// The track of the samples the reader parsed; false when it has no point.
  virtual bool MakeTrack(const TNMEAReader& reader, TTrack& track) const = 0;
  /// Takes over from the boat's stored track (the same points) what this import does not read.
  virtual void TakeOverStored(TTrackReader& reader, TTrack& track) const = 0;
  /// Stores the track (not on a preview); region: its chart region, -1 for none.
  virtual void Store(TTrackReader& reader, const TTrack& track, int32_t region) = 0;
  /// The track's points into the preview grid.
  virtual void ShowPoints(const TTrack& track) const = 0;
  /// After the tracks were refreshed on an import.
  virtual void AfterRefresh() {}
  /// Whether an import stores measured wind, which needs an owner key of digits.
  virtual bool StoresWind() const { return false; }

  /// Whether the log's times are UTC ("Local time" not checked).
  bool IsUTC() const { return isUTC_; }
  /// The shown boat when the job was made.
  int32_t IndexBoat() const { return indexBoat_; }

 private:
  /// The file names and values of the boat's stored track, or new file names.
  void PlaceInStore(TTrackReader& reader, TTrack& track, const std::string& region) const;

  int32_t expander_;
  TBoatDataColumns columns_;
  std::string sailNo_;
  bool isUTC_;
  int32_t indexBoat_;
};
