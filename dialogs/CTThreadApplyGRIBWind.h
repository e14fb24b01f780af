#pragma once
// Applies a GRIB wind file to the shown boat: the file read, checked against the loaded chart,
// built onto the chart grid and interpolated at the shown time, which may first move to the
// file's first field. A file that is missing, unreadable, holds no wind or belongs to another
// chart leaves the boat on its static wind, with a message.
#include <string>

#include "dialogs/CTDialogJob.h"

class TCube2D;

class TThreadApplyGRIBWind : public TDialogJob {
 public:
  static constexpr const char* kInvalidFileName = "Invalid GRIB filename";
  static constexpr const char* kLoadingError = "GRIB loading error";
  static constexpr const char* kNoWind = "No GRIB wind data found";
  static constexpr const char* kInvalidRegion = "Invalid region";

  /// fileName and linkDateTime: the dialog's file edit and its "Set date and time to GRIB file
  /// time" box, read on the UI thread; uiCustom: the GRIB dialog's list.
  TThreadApplyGRIBWind(std::string fileName, bool linkDateTime, TControlRegistry* uiCustom,
                       TToolFactory& toolFactory, TPackageFactory& packageFactory,
                       TDataFactory& dataFactory, TRoutingFactory& routingFactory);

 protected:
  void Execute() override;
  /// The preview's "GRIB data" row, the grid choice, the map settings; controls enabled.
  void CustomOnTerminate() override;

 private:
  const std::string FileName;
  const bool LinkDateTime;

  /// Reads the file into the boat's GRIB data cube; the message of a refusal, else empty.
  std::string ReadFile();
  /// With LinkDateTime, moves the shown time to the first field when it lies outside the file.
  void LinkTimeToFile(const TCube2D& data);
  void ApplyGRIBWind();
  void FallBackToStaticWind();
};
