#pragma once
// The jobs of the keyword-header boat-data import: a column proposed for each of the fourteen
// values of the keyword table, and the log read into a track of the boat's instrument values
// whose true wind, on import, is stored as measured wind of the chosen coach boat.
#include "exchange/CTImportBoatData.h"
#include "measurements/CTNMEAReaderConst.h"

/// Positions of the keyword dialog's own controls.
namespace BoatDataCsvControl {
enum : int32_t { DirTo = BoatDataControl::LocalTime + 1, DirMag, FirstColumn };
/// "Boat data", behind the fourteen column combos.
inline constexpr int32_t Expander = FirstColumn + static_cast<int32_t>(CsvKeywordRows);
}  // namespace BoatDataCsvControl

class TThreadLoadBoatDataCsv : public TLoadBoatData {
 public:
  TThreadLoadBoatDataCsv(TControlRegistry* customUI, TToolFactory& toolFactory,
                         TPackageFactory& packageFactory, TDataFactory& dataFactory,
                         TRoutingFactory& routingFactory);

 protected:
  /// Every value's column, "Local time" from the date-time keyword, "Dir to" and "Dir magn"
  /// from the current-direction keyword.
  void ProposeColumns(const TStringList& header) override;
};

class TThreadImportBoatDataCsv : public TImportBoatData {
 public:
  /// Also takes the current-direction switches (UI thread).
  TThreadImportBoatDataCsv(TControlRegistry* customUI, bool preView, TToolFactory& toolFactory,
                           TPackageFactory& packageFactory, TDataFactory& dataFactory,
                           TRoutingFactory& routingFactory);

 protected:
  bool MakeTrack(const TNMEAReader& reader, TTrack& track) const override;
  /// The stored track's identity, names and extra values.
  void TakeOverStored(TTrackReader& reader, TTrack& track) const override;
  /// The track with true current directions "to", and its true wind as measured wind (points
  /// without wind speed or direction give none).
  void Store(TTrackReader& reader, const TTrack& track, int32_t region) override;
  void ShowPoints(const TTrack& track) const override;
  bool StoresWind() const override { return true; }

 private:
  bool isCurrFrom_;
  bool isCurrMag_;
};
