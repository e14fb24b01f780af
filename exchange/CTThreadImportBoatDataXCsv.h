#pragma once
// The jobs of the extended-header boat-data import: columns proposed for date-time, time and
// position, the ten rows of extra values restored as they were last set for the same header
// line, and the log read into a track of the boat's extra values.
#include "exchange/CTImportBoatData.h"

/// Positions of the extended dialog's own controls: four base column combos, then per row of
/// extra values the column combos, the name edits and the unit combos, then "Boat data".
namespace BoatDataXCsvControl {
inline constexpr int32_t BaseColumns = 4;
inline constexpr int32_t Rows = static_cast<int32_t>(TrackExtraValues);
inline constexpr int32_t FirstBase = BoatDataControl::LocalTime + 1;
inline constexpr int32_t FirstColumn = FirstBase + BaseColumns;
inline constexpr int32_t FirstName = FirstColumn + Rows;
inline constexpr int32_t FirstUnit = FirstName + Rows;
inline constexpr int32_t Expander = FirstUnit + Rows;
/// The first column of the preview grid that holds an extra value.
inline constexpr int32_t FirstGridColumn = 3;
}  // namespace BoatDataXCsvControl

class TThreadLoadBoatDataXCsv : public TLoadBoatData {
 public:
  TThreadLoadBoatDataXCsv(TControlRegistry* customUI, TToolFactory& toolFactory,
                          TPackageFactory& packageFactory, TDataFactory& dataFactory,
                          TRoutingFactory& routingFactory);

 protected:
  /// Date-time, time and position columns, "Local time", and the rows of this header line.
  void ProposeColumns(const TStringList& header) override;
};

class TThreadImportBoatDataXCsv : public TImportBoatData {
 public:
  /// Also takes the rows' names, units and column entries (UI thread).
  TThreadImportBoatDataXCsv(TControlRegistry* customUI, bool preView, TToolFactory& toolFactory,
                            TPackageFactory& packageFactory, TDataFactory& dataFactory,
                            TRoutingFactory& routingFactory);

 protected:
  /// The track with the rows' names, units and columns and the digits of its values.
  bool MakeTrack(const TNMEAReader& reader, TTrack& track) const override;
  /// The stored track's identity and standard values.
  void TakeOverStored(TTrackReader& reader, TTrack& track) const override;
  void Store(TTrackReader& reader, const TTrack& track, int32_t region) override;
  void ShowPoints(const TTrack& track) const override;
  /// The extended instrument panels show the new rows.
  void AfterRefresh() override { PrepareXJumbos(); }

 private:
  TListString names_;
  TListInteger units_;
  TListInteger items_;
};
