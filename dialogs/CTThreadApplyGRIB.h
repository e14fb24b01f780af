#pragma once
// Applies a GRIB file of a GRIB source dialog to the shown boat: the file read, checked against
// the loaded chart, built onto the chart grid and interpolated at the shown time, which may first
// move to the file's first field (not outside the valid years: that link is refused, the field
// applied as without it). A file that is missing, damaged, holds the other kind or belongs to
// another chart is refused with a message and changes nothing: the boat keeps what was applied
// before.
#include <string>

#include "dialogs/CTCurrentJob.h"

class TCube2D;
class TProgressBar;
struct TGRIBSource;

class TThreadApplyGRIB : public TCurrentJob {
 public:
  static constexpr const char* kInvalidFileName = "Invalid GRIB filename";
  static constexpr const char* kLoadingError = "GRIB loading error";
  static constexpr const char* kOutOfTime = "No GRIB data at the shown time: GMT ";
  /// Follows the refusal of the link to the file's time.
  static constexpr const char* kAppliedUnlinked =
      "; the file is applied without moving the shown time";

  /// fileName and linkDateTime: the dialog's file edit and its "Set date and time to GRIB file
  /// time" box, read on the UI thread; uiCustom: the dialog's list.
  TThreadApplyGRIB(const TGRIBSource& source, std::string fileName, bool linkDateTime,
                   TControlRegistry* uiCustom, TToolFactory& toolFactory,
                   TPackageFactory& packageFactory, TDataFactory& dataFactory,
                   TRoutingFactory& routingFactory);

 protected:
  void Execute() override;
  /// The preview's "GRIB data" row with the file applied now, after a refusal the field applied
  /// before in the rows above it; the grid choice, the map settings; controls enabled.
  void CustomOnTerminate() override;

  /// Before the read, on the cube read into and on the boat's data cube that takes it.
  virtual void BeforeRead(TCube2D&) {}
  /// The boat's data cube onto the chart grid; false when it cannot be built.
  virtual bool BuildCube(TProgressBar* progress) = 0;
  /// The boat's source set to this GRIB field, or (applied false) to the fallback, rebuilt.
  virtual void SetSource(bool applied) = 0;

  const TGRIBSource& Source;
  const std::string FileName;
  const bool LinkDateTime;
  TCube2D& DataCube() const;
  TCube2D& Cube() const;

 private:
  /// Reads the file into read; the message of a refusal, else empty.
  std::string ReadFile(TCube2D& read);
  /// The first and last time of the built field as applied: a current shifted in time stands
  /// for its fields that much later, as the strip and the chart show it.
  struct TAppliedTimes {
    TDateTime First;
    TDateTime Last;
  };
  static TAppliedTimes AppliedTimes(const TCube2D& data);
  /// With LinkDateTime, moves the shown time to the first field as applied when it lies outside
  /// the field's applied times. False when that field lies outside the valid years: the shown
  /// time stays and the message line says why, and that the file is applied all the same.
  bool LinkTimeToFile(const TCube2D& data);
  void ApplyGRIB();
  /// The warning of an applied field whose times do not hold the shown time: the field's times
  /// as applied, in GMT, follow kOutOfTime.
  static std::string OutOfTimeText(const TCube2D& data);
  /// Says, until the next apply, that the applied field holds no wind or current now.
  void WarnOutOfTime(const TCube2D& data);
  void FallBack();
  /// After a refusal: the preview's rows show the field that stays applied, not what could be
  /// read of the refused file; empty when none is.
  void ShowAppliedPreview();

  /// Set by Execute when the file is refused; read by the end handler once Execute has ended.
  bool Refused = false;
};
