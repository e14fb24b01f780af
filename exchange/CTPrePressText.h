#pragma once
// The text of one routing sheet, row group by row group: header and logo, routing polar, start
// time, wind, the boat's polar figures, current, course leg, start-line bias, routing results
// and the calibration of the current field with the day's tides. It reads the program state of
// the print time (the printed boat `IndexBoat` of the routing state, the sheet's leg `IndexLeg`)
// and changes nothing but its own line list.
//
// A figure of a leg whose result does not hold it prints as "not computed", by the leg's own
// rules (TRoutingLeg) that the results panel and window follow too; the start is the one figure
// every result holds, routed or not, and prints unless a leg before could not be sailed. A row
// of a figure the leg's kind has not is left out: a reach's losses, a run's and a reach's
// topmark approach.
// Without any result of the leg the shown time and the boat's set wind stand in.
//
// UI thread only, within a print run.
#include <cstdint>
#include <optional>
#include <string>

#include "core/CTTypes.h"
#include "exchange/CTPrePressTextTools.h"
#include "routing/CTLegLack.h"

class TCube2D;
class TDataFactory;
class TPolars;
class TRoutingLeg;
class TStringTools;
class TToolFactory;

/// What the print run knows of a sheet beyond the program state: what the routing lacked for
/// the sheet's leg, and why the tide table of the sheet's day gives no tides (the chart title's
/// words), both empty when nothing is missing; why the boat was not routed at all (the window's
/// words), and the wind at the leg's start where that stopped the boat though it had wind.
struct TSheetNotes {
  TLegLack Lack = TLegLack::None;
  std::string TidesMissing;
  std::string Refusal{};
  std::optional<TPolar> StartWind{};
};

class TPrePressText : public TPrePressTextTools {
 public:
  /// The resource name of the sheet's logo.
  static constexpr const char* kLogoName = "Logo";

  /// Every group in sheet order, after Reset; the wind, current and tides groups say what the
  /// notes name as missing, in the window's words.
  void PressSheet(TToolFactory& toolFactory, const TDataFactory& dataFactory,
                  const TSheetNotes& notes = {});

  // Row groups, in sheet order.
  void PressHeader(const TDataFactory& dataFactory);
  /// The routing polar's name; under it, why the boat had none to sail by (notes' Refusal), or
  /// else where the sheet's legs met a wind outside the polar's range (TRouting's words).
  void PressClass(TToolFactory& toolFactory, const TDataFactory& dataFactory,
                  const TSheetNotes& notes = {});
  void PressStartTimes(const TDataFactory& dataFactory);
  /// The leg's wind; for a leg not routed, the notes' StartWind where they give one.
  void PressWind(TToolFactory& toolFactory, const TDataFactory& dataFactory,
                 const TSheetNotes& notes = {});
  void PressBoatDataBeatRun(TToolFactory& toolFactory, const TDataFactory& dataFactory);
  void PressBoatData(TToolFactory& toolFactory, const TDataFactory& dataFactory);
  void PressCurrent(TToolFactory& toolFactory, const TDataFactory& dataFactory,
                    TLegLack lack = TLegLack::None);
  void PressCourse(TToolFactory& toolFactory, const TDataFactory& dataFactory);
  void PressBiasStartLine(TToolFactory& toolFactory, const TDataFactory& dataFactory);
  void PressResultsBeatRun(TToolFactory& toolFactory, const TDataFactory& dataFactory);
  void PressResults(TToolFactory& toolFactory, const TDataFactory& dataFactory);
  /// tidesMissing, when not empty, follows the day's tide lines: why they are not the day's.
  void PressCalibrationCurrent(TToolFactory& toolFactory, const TDataFactory& dataFactory,
                               const std::string& tidesMissing = {});

  // Polar rows: the printed boat's port-tack and starboard-tack routing polars asked with the
  // leg's centre wind; both sides with " P" and " S" when both polars are active.
  void PressBeatSpeed(const TRoutingLeg* leg, TToolFactory& toolFactory,
                      const TDataFactory& dataFactory);
  void PressRunSpeed(const TRoutingLeg* leg, TToolFactory& toolFactory,
                     const TDataFactory& dataFactory);
  void PressTackAngle(const TRoutingLeg* leg, TToolFactory& toolFactory,
                      const TDataFactory& dataFactory);
  void PressGybeAngle(const TRoutingLeg* leg, TToolFactory& toolFactory,
                      const TDataFactory& dataFactory);
  void PressTackTimeLosses(const TRoutingLeg* leg, TToolFactory& toolFactory,
                           const TDataFactory& dataFactory);

 private:
  using TPolarFigure = float (*)(const TPolar& wind, const TPolars& polars);
  using TFigureText = std::string (*)(const TStringTools& tools, float value);

  /// A polar row of figure shown by text; without a valid result "not computed".
  void PressPolarFigure(const std::string& label, const TRoutingLeg* leg, TPolarFigure figure,
                        TFigureText text, TToolFactory& toolFactory,
                        const TDataFactory& dataFactory);
  /// On the current row: a wind or current vector's speed text and direction, or "not
  /// computed" where the leg's result does not hold it.
  void PressVector(const TPolar& vector, bool computed, const std::string& speed,
                   const TStringTools& tools);
  /// One row of label and the two sides' texts (starboard only with twoSides).
  void PressPolarRow(const std::string& label, bool twoSides, const std::string& port,
                     const std::string& starboard);
  /// Under a wind or current row, for a leg the boat lacked it for: the window's words ("No
  /// wind", "No current") and, where the boat's GRIB file's times are why, the end of them the
  /// leg's start lies beyond (NoDataReason), as the routing's message gives it.
  void PressNoData(TLegLack lack, TToolFactory& toolFactory, const TDataFactory& dataFactory);
  /// "Topmark approach" and the leg's final-tack course on the current row.
  void PressTopmarkApproach(const TRoutingLeg* leg, const TStringTools& tools);
};
