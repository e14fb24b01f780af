#pragma once
// The bookkeeping of a print run: the screen state saved before and restored after it, the
// print times of the run, which legs are routed and which leg goes on which sheet, and when a
// new page is due.
//
// The print times are counted in whole minutes from the first one, so a series always reaches
// its last time however the interval adds up; a series whose end lies before its start has no
// print time at all.
//
// UI thread only, within a print run.
#include <cstdint>
#include <string>

#include "data/CTShownTimeYears.h"
#include "platform/rtl/Types.h"

class TDataFactory;
class TPackageFactory;
class TProgressBar;
class TRoutingFactory;
class TToolFactory;

class TPrePressControl {
 public:
  /// Minutes between print times per interval choice step (choices 0..3: 15 to 60 minutes), and
  /// the step of a single print time.
  static constexpr int64_t kIntervalStepMinutes = 15;
  /// Progress steps per routed leg and per print time.
  static constexpr int32_t kProgressPerLeg = 40;
  static constexpr int32_t kProgressPerTime = 4;

  /// First and last print time (time of day).
  TTime TimeBegin = 0.0;
  TTime TimeEnd = 0.0;
  /// Minutes between print times.
  int64_t TimeInterval = 0;
  /// The print time being printed.
  TTime TimePrint = 0.0;
  /// First and last leg index that gets a sheet.
  int32_t LegSheetBegin = 0;
  int32_t LegSheetEnd = 0;

  /// Saves the screen state to "Printer.ini" and puts the shared state into print mode: the
  /// chart on the printer, the printer's boat routed, the print times set, the beat-and-run
  /// course laid out in that mode, the course marks shown as chosen, the progress maximum set.
  void SetPeparePrinting(TProgressBar* progressBar, TToolFactory& toolFactory,
                         TDataFactory& dataFactory, TPackageFactory& packageFactory);
  /// The chart back on the screen, the screen state read back from "Printer.ini", the chart's
  /// screen, tides, fields, course and routing legs rebuilt, the chart redrawn and a screen
  /// routing started.
  void SetLeavePrinting(TProgressBar* progressBar, TToolFactory& toolFactory,
                        TPackageFactory& packageFactory, TDataFactory& dataFactory,
                        TRoutingFactory& routingFactory);
  /// Whether the screen state is saved and not yet restored: the shared state is the print
  /// state, at least in part.
  bool ScreenSaved() const { return screenSaved_; }
  /// TimeBegin, TimeEnd and TimeInterval from the print manager's time mode.
  void SetPrintTimes(const TDataFactory& dataFactory);

  /// While the print time has not passed the last one.
  bool GetTimePrintValid() const;
  void SetNextTimePrint();
  /// Whether a later print time follows this one.
  bool GetNewPageOfSeries() const;
  /// The refusal of a print date at one of whose print times (SetPrintTimes) the local time or
  /// its GMT lies outside the valid years, as the shown time's (MomentRefusal); empty when none
  /// does. Asked before the run, which would make the shown time each print time.
  std::string PrintDateRefusal(TToolFactory& toolFactory, const TDataFactory& dataFactory) const;
  /// The shown time becomes the print date at the print time.
  void SetStartTimeRouting(TToolFactory& toolFactory, TDataFactory& dataFactory) const;
  /// Drops every routing result and marks the legs the printer routes.
  void SetLegsRouting(TDataFactory& dataFactory, TRoutingFactory& routingFactory) const;
  /// The first sheet's leg (IndexLeg) and the last leg with a sheet.
  void GetLegSheets(TDataFactory& dataFactory);
  /// Marks the legs drawn on the sheet of IndexLeg.
  void SetLegsOnSheet(TDataFactory& dataFactory) const;
  /// Whether another sheet of this print time follows.
  bool GetNewPageOfLegs(const TDataFactory& dataFactory) const;
  /// Moves to the next sheet's leg; true when the sheets of this print time are done.
  bool GetLegEnd(TDataFactory& dataFactory) const;
  /// Number of print times of the run (0 for an end before the start).
  int64_t GetCountTimes() const;
  /// Number of routed legs per print time.
  static int32_t GetCountLegs(const TDataFactory& dataFactory);

 private:
  /// Whole minutes from the first to the last print time; -1 when the last lies before the first.
  int64_t SpanMinutes() const;
  /// The print time minutes after TimeBegin.
  TTime TimeAfterBegin(int64_t minutes) const;
  void SetTimePrintMinutes(int64_t minutes);
  /// The print date at time (of day) and its GMT in the shown zone.
  static TShownMoment PrintMoment(TToolFactory& toolFactory, const TDataFactory& dataFactory,
                                  TTime time);

  /// The print time as whole minutes after TimeBegin.
  int64_t minutesPrint_ = 0;
  bool screenSaved_ = false;
  /// The chart's screen size before the run, for a program without a chart image.
  float screenWidth_ = 0;
  float screenHeight_ = 0;
};
