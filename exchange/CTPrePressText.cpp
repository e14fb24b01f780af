#include "exchange/CTPrePressText.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/CTConstants.h"
#include "core/CTDateTools.h"
#include "core/CTMathTools.h"
#include "core/CTStringTools.h"
#include "data/CTDataFactory.h"
#include "data/CTListBoatRoutingLeg.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/ListIndex.h"
#include "platform/rtl/SysUtils.h"
#include "routing/CTPackagePolars.h"
#include "routing/CTRouting.h"
#include "sources/CTPackageTides.h"

namespace {

// Columns: title, row labels, first (port) value, second (starboard) value, right-hand label or
// file name, right-hand value.
constexpr int32_t kColTitle = 20;
constexpr int32_t kColLabel = 42;
constexpr int32_t kColValue = 402;
constexpr int32_t kColValue2 = 652;
constexpr int32_t kColRight = 1142;
constexpr int32_t kColRightValue = 1502;
// Row steps: before a group's first row, before a following row, before a close row, none.
constexpr int32_t kStepGroup = 80;
constexpr int32_t kStepRow = 50;
constexpr int32_t kStepClose = 40;
constexpr int32_t kSameRow = 0;
constexpr int32_t kStepTitle = 40;

constexpr TTextTable<3> kBestLabels = {"Best Reach", "Best Run", "Best Beat"};
// The best course of a leg of no kind (not routed), as the results window names it.
constexpr const char* kBestCourseLabel = "Best course";
const std::string kNotComputedText(NotComputedText);
constexpr TTextTable<3> kCalibrationLabels = {"", "Model field calibration",
                                              "GRIB field calibration"};

// The sheet's label of a wind source; none for a code no source has. The coach boats' measured
// wind prints under the simulator's name, as the sheet calls it.
std::string WindLabel(std::optional<TWindSource> source) {
  if (!source) return {};
  switch (*source) {
    case TWindSource::TrueWind:
      return "True Wind (C)";
    case TWindSource::GRIB:
      return "Wind GRIB (C)";
    case TWindSource::CoachBoats:
      return "Wind Simulator (C)";
    case TWindSource::Pattern:
      return "Wind Pattern (C)";
    case TWindSource::None:
      break;
  }
  return {};
}

// The same for a current source; the coach boats' measured current prints as the simulator's.
std::string CurrentLabel(std::optional<TCurrentSource> source) {
  if (!source) return {};
  switch (*source) {
    case TCurrentSource::TidalModel:
      return "Currents Model (C)";
    case TCurrentSource::GRIB:
      return "Currents GRIB (C)";
    case TCurrentSource::CoachBoats:
      return "Currents Sim (C)";
    case TCurrentSource::Synthetic:
      return "Currents Synth (C)";
    case TCurrentSource::None:
    case TCurrentSource::Tracks:
      break;
  }
  return {};
}

template <size_t N>
std::string TextAt(const TTextTable<N>& table, int64_t index) {
  return HasIndex(table, index) ? std::string(table[static_cast<size_t>(index)]) : std::string();
}

bool IsValid(const TRoutingLeg* leg) { return leg != nullptr && leg->Valid; }

int32_t PrintedBoat(const TDataFactory& dataFactory) {
  return dataFactory.InterfaceRouting.IndexBoat;
}

const TRoutingLeg* LegResult(const TDataFactory& dataFactory, int32_t leg) {
  return dataFactory.InterfaceRouting.ListBoatRoutingLeg.GetRoutingLeg(PrintedBoat(dataFactory),
                                                                       leg);
}

const TRoutingLeg* SheetResult(const TDataFactory& dataFactory) {
  return LegResult(dataFactory, dataFactory.IndexLeg);
}

// A leg starts where the leg before it finished: after a leg the routing could not sail (no wind,
// no polar) no later leg's start is known, though each holds the failed leg's start.
bool SheetStartKnown(const TDataFactory& dataFactory) {
  for (int32_t leg = 0; leg < dataFactory.IndexLeg; ++leg) {
    const TRoutingLeg* result = LegResult(dataFactory, leg);
    if (result != nullptr && result->TypeOfCourse == LegNotComputed) return false;
  }
  return true;
}

template <class TList>
auto BoatValue(const TList& list, const TDataFactory& dataFactory) {
  return ItemAt(list, PrintedBoat(dataFactory));
}

// The tide lines of the day the sheet starts on, in the time base of the tide list; none when
// the list does not give that day. The list holds the shown day of its time base and the days
// before and after it, those it has tides or a mark for: the sheet's day is found by its date, as
// a leg may start on another day than the shown one and a day without tides is left out.
const TListString* SheetDayTides(const TDataFactory& dataFactory) {
  // The list holds the tides the tables give also where the sheet's moment lacks its own (a
  // table cut or missing after them): those are printed, with the list's mark of the rest.
  const TInterfaceTides& tides = dataFactory.InterfaceTides;
  const bool local = tides.TidesTimeBase == TInterfaceTides::TimeBaseLocal;
  const TRoutingLeg* leg = SheetResult(dataFactory);
  const TInterfaceTime& time = dataFactory.InterfaceTime;
  TDateTime start = local ? time.DateTimeLOC : time.DateTimeGMT;
  if (leg != nullptr) start = local ? leg->StartTimeLOC : leg->StartTimeGMT;
  const std::string day = FormatDateTime("dd.mm.yyyy", start);
  const auto found = std::ranges::find(tides.TidesList, day, &TDayTides::Day);
  return found != tides.TidesList.end() ? &found->Tides : nullptr;
}

// Where the sheet's legs (the beat and the run, or its own) met a wind outside the polar's range,
// in the window's words.
std::optional<std::string> PolarRangeNote(const TStringTools& tools,
                                          const TDataFactory& dataFactory) {
  const bool beatRun = dataFactory.InterfacePrinter.PrintBeatRun;
  const TRoutingLeg* legs[] = {beatRun ? LegResult(dataFactory, 0) : SheetResult(dataFactory),
                               beatRun ? LegResult(dataFactory, 1) : nullptr};
  for (const TRoutingLeg* leg : legs) {
    if (leg == nullptr) continue;
    if (auto note = TRouting::PolarRangeMessage(dataFactory.InterfaceRouting, *leg, tools))
      return note;
  }
  return std::nullopt;
}

}  // namespace

void TPrePressText::PressSheet(TToolFactory& toolFactory, const TDataFactory& dataFactory,
                               const TSheetNotes& notes) {
  PressHeader(dataFactory);
  PressClass(toolFactory, dataFactory, notes);
  PressStartTimes(dataFactory);
  PressWind(toolFactory, dataFactory, notes);
  PressBoatDataBeatRun(toolFactory, dataFactory);
  PressBoatData(toolFactory, dataFactory);
  PressCurrent(toolFactory, dataFactory, notes.Lack);
  PressCourse(toolFactory, dataFactory);
  PressBiasStartLine(toolFactory, dataFactory);
  PressResultsBeatRun(toolFactory, dataFactory);
  PressResults(toolFactory, dataFactory);
  PressCalibrationCurrent(toolFactory, dataFactory, notes.TidesMissing);
}

void TPrePressText::PressHeader(const TDataFactory& dataFactory) {
  PressLogo(kLogoName);
  PressString(kStepTitle, TPrintFont::Title, TPrintColor::Blue, kColTitle,
              "Gybeline - " + dataFactory.InterfaceMap.GetChartName());
  uint16_t year, month, day;
  DecodeDate(Now(), year, month, day);
  PressString(kStepGroup, TPrintFont::Small, TPrintColor::Black, kColLabel,
              "Routing sheet printed by Gybeline \xC2\xA9 " + std::to_string(year));
}

void TPrePressText::PressClass(TToolFactory& toolFactory, const TDataFactory& dataFactory,
                               const TSheetNotes& notes) {
  if (!dataFactory.InterfacePrinter.PrintRouting) return;
  const TPolars& polars = TPackagePolars::GetPolarsRouting(TackPort, dataFactory.InterfaceRouting);
  PressString(kStepGroup, TPrintFont::Heading, TPrintColor::Black, kColLabel, "Polars");
  PressString(kSameRow, TPrintFont::Heading, TPrintColor::Black, kColValue, polars.AName);
  // Under the row, as "No wind" stands under the wind's: its words reach past the logo's edge.
  const std::optional<std::string> note =
      notes.Refusal.empty() ? PolarRangeNote(*toolFactory.StringTools, dataFactory) : notes.Refusal;
  if (note) PressString(kStepRow, TPrintFont::Detail, TPrintColor::Black, kColLabel, *note);
}

void TPrePressText::PressStartTimes(const TDataFactory& dataFactory) {
  // A leg the routing could not sail still starts at the time the sheet is printed for (or the
  // leg before it ends): in a series past a forecast's end that time tells the sheets apart.
  const TRoutingLeg* leg = SheetResult(dataFactory);
  const TDateTime start =
      leg != nullptr ? leg->StartTimeLOC : dataFactory.InterfaceTime.DateTimeLOC;
  const bool known = SheetStartKnown(dataFactory);
  PressString(kStepGroup, TPrintFont::Heading, TPrintColor::Black, kColLabel, "Start Time");
  PressString(kSameRow, TPrintFont::Heading, TPrintColor::Black, kColValue,
              known ? DateToStr(start) : kNotComputedText);
  PressString(kSameRow, TPrintFont::Heading, TPrintColor::Red, kColValue2,
              known ? FormatDateTime("hh:nn:ss", start) : std::string());
  // As the chart's title: the time to high water, or why the tide table gives no tides; nothing
  // for a start whose nearest high water the table does not reach, or without a table. Without
  // loaded tides the text is the refusal, and without a high water near it is a note on the
  // table's bytes alone: under a "Time" caption either read as a time.
  const TInterfaceTides& tides = dataFactory.InterfaceTides;
  if (!known || tides.TidesTimeToHWText.empty()) return;  // no time to high water of no start
  const bool isTimeToHW = tides.TidesLoaded && tides.TidesNextHW != 0.0;
  PressString(kSameRow, TPrintFont::Heading, TPrintColor::Black, kColRight,
              isTimeToHW ? "Time " + tides.TidesTimeToHWText : tides.TidesTimeToHWText);
}

void TPrePressText::PressWind(TToolFactory& toolFactory, const TDataFactory& dataFactory,
                              const TSheetNotes& notes) {
  const TInterfaceRouting& routing = dataFactory.InterfaceRouting;
  const TStringTools& tools = *toolFactory.StringTools;
  const TRoutingLeg* leg = SheetResult(dataFactory);
  // A boat stopped for want of a polar, or of a current, had wind all the same: its leg's start
  // gives it.
  const bool atStart = leg != nullptr && !leg->Valid && notes.StartWind.has_value();
  TPolar wind = leg != nullptr ? leg->WindCenter : BoatValue(routing.TrueWind, dataFactory);
  if (atStart) wind = *notes.StartWind;
  const bool computed = atStart || leg == nullptr || leg->VectorComputed(wind);
  const std::optional<TWindSource> source = WindSourceOf(BoatValue(routing.IndexWind, dataFactory));
  std::string right;
  if (source == TWindSource::GRIB) right = BoatValue(routing.GRIBWindFileName, dataFactory);
  if (source == TWindSource::Pattern)
    right = BoatValue(routing.PatternWindTemporalName, dataFactory);
  PressString(kStepGroup, TPrintFont::Heading, TPrintColor::Black, kColLabel, WindLabel(source));
  if (source != TWindSource::None)
    PressVector(wind, computed, tools.ToSpeed(static_cast<float>(wind.Betrag), 1), tools);
  PressString(kSameRow, TPrintFont::Heading, TPrintColor::Black, kColRight, right);
  if (notes.Lack == TLegLack::Wind) PressNoData(notes.Lack, toolFactory, dataFactory);
}

void TPrePressText::PressNoData(TLegLack lack, TToolFactory& toolFactory,
                                const TDataFactory& dataFactory) {
  PressString(kStepRow, TPrintFont::Detail, TPrintColor::Black, kColLabel, NoDataText(lack));
  const TRoutingLeg* leg = SheetResult(dataFactory);
  const TCourseListLegs& legs = dataFactory.InterfaceCourse.CourseListLegs;
  if (leg == nullptr || !HasIndex(legs, dataFactory.IndexLeg)) return;
  const TCourseLeg& course = legs[static_cast<size_t>(dataFactory.IndexLeg)];
  const TBogen marks[] = {course.TrackStartBogen, course.TrackFinishBogen};
  const std::optional<std::string> why =
      NoDataReason(lack, dataFactory.InterfaceRouting, PrintedBoat(dataFactory), leg->StartTimeGMT,
                   marks, *toolFactory.DateTools);
  if (why) PressString(kSameRow, TPrintFont::Detail, TPrintColor::Black, kColValue, *why);
}

void TPrePressText::PressVector(const TPolar& vector, bool computed, const std::string& speed,
                                const TStringTools& tools) {
  PressString(kSameRow, TPrintFont::Heading, TPrintColor::Black, kColValue,
              computed ? speed : kNotComputedText);
  PressString(kSameRow, TPrintFont::Heading, TPrintColor::Black, kColValue2,
              computed ? tools.ToAngle(vector.Winkel) : std::string());
}

void TPrePressText::PressPolarRow(const std::string& label, bool twoSides, const std::string& port,
                                  const std::string& starboard) {
  PressString(kStepRow, TPrintFont::Detail, TPrintColor::Black, kColLabel, label);
  PressString(kSameRow, TPrintFont::Detail, TPrintColor::Black, kColValue,
              twoSides ? port + " P" : port);
  if (twoSides) {
    PressString(kSameRow, TPrintFont::Detail, TPrintColor::Black, kColValue2, starboard + " S");
  }
}

namespace {

std::string SpeedText(const TStringTools& tools, float value) { return tools.ToSpeed(value, 1); }
std::string AngleText(const TStringTools& tools, float value) { return tools.ToAngleDeg(value); }
// The polar's tack time is in hours; whole seconds tell a tack's loss.
std::string SecondsText(const TStringTools& tools, float value) {
  return tools.ToSecond(value, true);
}

}  // namespace

void TPrePressText::PressPolarFigure(const std::string& label, const TRoutingLeg* leg,
                                     TPolarFigure figure, TFigureText text,
                                     TToolFactory& toolFactory, const TDataFactory& dataFactory) {
  const TStringTools& tools = *toolFactory.StringTools;
  if (!IsValid(leg)) {
    PressPolarRow(label, false, tools.ToSpeed(0.0f, false), "");
    return;
  }
  const TInterfaceRouting& routing = dataFactory.InterfaceRouting;
  const TPolars& port = TPackagePolars::GetPolarsRouting(TackPort, routing);
  const TPolars& starboard = TPackagePolars::GetPolarsRouting(TackStarboard, routing);
  PressPolarRow(label, port.IsActive && starboard.IsActive,
                text(tools, figure(leg->WindCenter, port)),
                text(tools, figure(leg->WindCenter, starboard)));
}

void TPrePressText::PressBeatSpeed(const TRoutingLeg* leg, TToolFactory& toolFactory,
                                   const TDataFactory& dataFactory) {
  PressPolarFigure(
      "Beat speed", leg,
      [](const TPolar& w, const TPolars& p) { return TPackagePolars::GetBeatSpeed(w, p); },
      SpeedText, toolFactory, dataFactory);
}

void TPrePressText::PressRunSpeed(const TRoutingLeg* leg, TToolFactory& toolFactory,
                                  const TDataFactory& dataFactory) {
  PressPolarFigure(
      "Run speed", leg,
      [](const TPolar& w, const TPolars& p) { return TPackagePolars::GetRunSpeed(w, p); },
      SpeedText, toolFactory, dataFactory);
}

void TPrePressText::PressTackAngle(const TRoutingLeg* leg, TToolFactory& toolFactory,
                                   const TDataFactory& dataFactory) {
  PressPolarFigure(
      "Tack angle", leg,
      [](const TPolar& w, const TPolars& p) { return TPackagePolars::GetBeatAngle(w, p); },
      AngleText, toolFactory, dataFactory);
}

void TPrePressText::PressGybeAngle(const TRoutingLeg* leg, TToolFactory& toolFactory,
                                   const TDataFactory& dataFactory) {
  PressPolarFigure(
      "Gybe angle", leg,
      [](const TPolar& w, const TPolars& p) { return TPackagePolars::GetGybeAngle(w, p); },
      AngleText, toolFactory, dataFactory);
}

void TPrePressText::PressTackTimeLosses(const TRoutingLeg* leg, TToolFactory& toolFactory,
                                        const TDataFactory& dataFactory) {
  PressPolarFigure(
      "Tack time losses", leg,
      [](const TPolar& w, const TPolars& p) { return TPackagePolars::GetTackTime(w, p); },
      SecondsText, toolFactory, dataFactory);
}

void TPrePressText::PressTopmarkApproach(const TRoutingLeg* leg, const TStringTools& tools) {
  PressString(kSameRow, TPrintFont::Detail, TPrintColor::Black, kColRight, "Topmark approach");
  const bool computed = leg != nullptr && leg->FinalTackComputed();
  PressString(kSameRow, TPrintFont::Detail, TPrintColor::Black, kColRightValue,
              tools.ToAngleDeg(computed ? leg->FinalTackCourse : 0.0f, computed));
}

void TPrePressText::PressBoatDataBeatRun(TToolFactory& toolFactory,
                                         const TDataFactory& dataFactory) {
  const TInterfacePrinter& printer = dataFactory.InterfacePrinter;
  if (!printer.PrintRouting || !printer.PrintBeatRun) return;
  const TRoutingLeg* beat = LegResult(dataFactory, 0);
  const TRoutingLeg* run = LegResult(dataFactory, 1);
  PressBeatSpeed(beat, toolFactory, dataFactory);
  PressRunSpeed(run, toolFactory, dataFactory);
  PressTackAngle(beat, toolFactory, dataFactory);
  PressGybeAngle(run, toolFactory, dataFactory);
  PressTackTimeLosses(beat, toolFactory, dataFactory);
  PressTopmarkApproach(beat, *toolFactory.StringTools);
}

void TPrePressText::PressBoatData(TToolFactory& toolFactory, const TDataFactory& dataFactory) {
  const TInterfacePrinter& printer = dataFactory.InterfacePrinter;
  const TRoutingLeg* leg = SheetResult(dataFactory);
  if (!printer.PrintRouting || printer.PrintBeatRun || leg == nullptr) return;
  const std::optional<TLegKind> kind = LegKindOf(leg->TypeOfCourse);
  if (!kind) {
    // A leg not routed has no polar figures; its approach says so as the window's does.
    PressRow(kStepRow);
    PressTopmarkApproach(leg, *toolFactory.StringTools);
    return;
  }
  switch (*kind) {
    case TLegKind::Beat:
      PressBeatSpeed(leg, toolFactory, dataFactory);
      PressTackAngle(leg, toolFactory, dataFactory);
      PressTackTimeLosses(leg, toolFactory, dataFactory);
      PressTopmarkApproach(leg, *toolFactory.StringTools);
      return;
    // Only a beat ends in a final tack to its mark: a run or a reach has no topmark approach.
    case TLegKind::Run:
      PressRunSpeed(leg, toolFactory, dataFactory);
      PressGybeAngle(leg, toolFactory, dataFactory);
      return;
    case TLegKind::Reach:
      PressString(kStepRow, TPrintFont::Detail, TPrintColor::Black, kColLabel, "Reach speed");
      PressString(kSameRow, TPrintFont::Detail, TPrintColor::Black, kColValue,
                  toolFactory.StringTools->ToSpeed(leg->MeanBoatSpeedOnWater, IsValid(leg)));
      return;
  }
}

void TPrePressText::PressCurrent(TToolFactory& toolFactory, const TDataFactory& dataFactory,
                                 TLegLack lack) {
  const TInterfaceRouting& routing = dataFactory.InterfaceRouting;
  const TRoutingLeg* leg = SheetResult(dataFactory);
  const std::optional<TCurrentSource> source =
      CurrentSourceOf(BoatValue(routing.IndexCurrent, dataFactory));
  if (source == TCurrentSource::None || leg == nullptr) return;
  const TStringTools& tools = *toolFactory.StringTools;
  std::string right;
  if (source == TCurrentSource::TidalModel)
    right = BoatValue(routing.ModelCurrentFileName, dataFactory);
  if (source == TCurrentSource::GRIB) right = BoatValue(routing.GRIBCurrentFileName, dataFactory);
  if (source == TCurrentSource::Synthetic)
    right = BoatValue(routing.SynthCurrentFileName, dataFactory);
  const TPolar& current = leg->CurrentCenter;
  // Read beside the results panel: its unit, and its direction convention and reference, where a
  // current "deg from" reads as the opposite of where it flows.
  const TInterfaceSystem& system = dataFactory.InterfaceSystem;
  const TPolar shown = TMathTools::GetPolarNumericAsRad(
      current, system.IndexDefAngle, system.IndexMagnetic, dataFactory.InterfaceMap.MapDeviation);
  PressString(kStepGroup, TPrintFont::Heading, TPrintColor::Black, kColLabel, CurrentLabel(source));
  PressVector(shown, leg->VectorComputed(current),
              tools.ToSpeedAsUnits(static_cast<float>(current.Betrag), system.IndexUnit), tools);
  PressString(kSameRow, TPrintFont::Heading, TPrintColor::Black, kColRight, right);
  PressString(kStepRow, TPrintFont::Detail, TPrintColor::Black, kColLabel, "Currents wind shift");
  PressString(kSameRow, TPrintFont::Detail, TPrintColor::Black, kColValue,
              tools.ToWindshift(leg->CurrentWindShiftCenter, IsValid(leg)));
  if (lack == TLegLack::Current) PressNoData(lack, toolFactory, dataFactory);
}

void TPrePressText::PressCourse(TToolFactory& toolFactory, const TDataFactory& dataFactory) {
  if (!dataFactory.InterfacePrinter.PrintMarks) return;
  const int32_t index = dataFactory.IndexLeg;
  PressString(kStepGroup, TPrintFont::Heading, TPrintColor::Black, kColLabel,
              "Leg " + std::to_string(index + 1));
  const TCourseListLegs& legs = dataFactory.InterfaceCourse.CourseListLegs;
  if (!HasIndex(legs, index)) return;
  const TCourseLeg& leg = legs[static_cast<size_t>(index)];
  const TStringTools& tools = *toolFactory.StringTools;
  PressString(kSameRow, TPrintFont::Detail, TPrintColor::Black, kColValue,
              tools.ToDist(leg.TrackDistance, 0));
  PressString(kSameRow, TPrintFont::Detail, TPrintColor::Black, kColValue2,
              leg.HasLength() ? tools.ToAngleDeg(leg.TrackAngle) : kNotComputedText);
}

void TPrePressText::PressBiasStartLine(TToolFactory& toolFactory, const TDataFactory& dataFactory) {
  const TInterfaceCourse& course = dataFactory.InterfaceCourse;
  if (!dataFactory.InterfacePrinter.PrintRouting || dataFactory.IndexLeg > 0 ||
      course.CourseHideStartLine) {
    return;
  }
  PressString(kSameRow, TPrintFont::Detail, TPrintColor::Black, kColRight, "Bias startline");
  PressString(kSameRow, TPrintFont::Detail, TPrintColor::Black, kColRightValue,
              toolFactory.StringTools->ToBias(course.CourseIndexBias));
}

void TPrePressText::PressResultsBeatRun(TToolFactory& toolFactory,
                                        const TDataFactory& dataFactory) {
  const TInterfacePrinter& printer = dataFactory.InterfacePrinter;
  if (!printer.PrintRouting || !printer.PrintBeatRun) return;
  const TStringTools& tools = *toolFactory.StringTools;
  const TRoutingLeg* beat = LegResult(dataFactory, 0);
  const TRoutingLeg* run = LegResult(dataFactory, 1);
  const TRoutingLeg empty;
  const TRoutingLeg& b = beat != nullptr ? *beat : empty;
  const TRoutingLeg& r = run != nullptr ? *run : empty;
  PressString(kStepGroup, TPrintFont::Heading, TPrintColor::Black, kColLabel, "Best Beat");
  PressString(kSameRow, TPrintFont::Heading, TPrintColor::Red, kColValue,
              tools.ToTimes(b.TimeBestCourse, IsValid(beat)));
  PressString(kSameRow, TPrintFont::Heading, TPrintColor::Black, kColRight, "Best Run");
  PressString(kSameRow, TPrintFont::Heading, TPrintColor::Red, kColRightValue,
              tools.ToTimes(r.TimeBestCourse, IsValid(run)));
  const auto losses = [&](int32_t step, const std::string& label, float beatLoss, float runLoss) {
    PressString(step, TPrintFont::Detail, TPrintColor::Black, kColLabel, label);
    PressString(kSameRow, TPrintFont::Detail, TPrintColor::Black, kColValue,
                tools.ToTimesLayline(beatLoss, b.LaylinesComputed()));
    PressString(kSameRow, TPrintFont::Detail, TPrintColor::Black, kColRight, label);
    PressString(kSameRow, TPrintFont::Detail, TPrintColor::Black, kColRightValue,
                tools.ToTimesLayline(runLoss, r.LaylinesComputed()));
  };
  losses(kStepRow, "Losses left side", b.TimeLayLineLeft, r.TimeLayLineLeft);
  losses(kStepClose, "Losses right side", b.TimeLayLineRight, r.TimeLayLineRight);
}

void TPrePressText::PressResults(TToolFactory& toolFactory, const TDataFactory& dataFactory) {
  const TInterfacePrinter& printer = dataFactory.InterfacePrinter;
  const TRoutingLeg* leg = SheetResult(dataFactory);
  if (!printer.PrintRouting || printer.PrintBeatRun || leg == nullptr) return;
  const TStringTools& tools = *toolFactory.StringTools;
  const bool valid = IsValid(leg);
  const std::string best = TextAt(kBestLabels, leg->TypeOfCourse);
  PressString(kStepGroup, TPrintFont::Heading, TPrintColor::Black, kColLabel,
              best.empty() ? kBestCourseLabel : best);
  PressString(kSameRow, TPrintFont::Heading, TPrintColor::Red, kColValue,
              tools.ToTimes(leg->TimeBestCourse, valid));
  // A reach is sailed without laylines: it has no losses rows. A leg of no kind (not routed)
  // may have had them; its rows say they are not computed, as the results window's do.
  if (LegKindOf(leg->TypeOfCourse) == TLegKind::Reach) return;
  PressString(kStepRow, TPrintFont::Detail, TPrintColor::Black, kColLabel, "Losses left side");
  PressString(kSameRow, TPrintFont::Detail, TPrintColor::Black, kColValue,
              tools.ToTimesLayline(leg->TimeLayLineLeft, leg->LaylinesComputed()));
  PressString(kStepClose, TPrintFont::Detail, TPrintColor::Black, kColLabel, "Losses right side");
  PressString(kSameRow, TPrintFont::Detail, TPrintColor::Black, kColValue,
              tools.ToTimesLayline(leg->TimeLayLineRight, leg->LaylinesComputed()));
}

void TPrePressText::PressCalibrationCurrent(TToolFactory&, const TDataFactory& dataFactory,
                                            const std::string& tidesMissing) {
  const TInterfaceRouting& routing = dataFactory.InterfaceRouting;
  const int32_t code = BoatValue(routing.IndexCurrent, dataFactory);
  const std::optional<TCurrentSource> source = CurrentSourceOf(code);
  const bool calibrated = source == TCurrentSource::TidalModel || source == TCurrentSource::GRIB;
  const TListString* dayTides = SheetDayTides(dataFactory);
  TListString lines = dayTides != nullptr ? *dayTides : TListString();
  // The sheet has a row for each of a day's four tides: a day's marks follow its tides, so that
  // a mark above them (the day's start missing) does not push its last tide off the sheet.
  std::ranges::stable_partition(lines,
                                [](const std::string& line) { return !IsTideDayMark(line); });
  // A day the list does not show, or whose marks leave the missing table unnamed, gets the
  // title's reason; once.
  if (!tidesMissing.empty() && std::ranges::count(lines, tidesMissing) == 0) {
    lines.push_back(tidesMissing);
  }
  const bool withTides = dayTides != nullptr || !tidesMissing.empty();
  const auto tideLine = [&](size_t index) {
    return index < lines.size() ? lines[index] : std::string();
  };
  int32_t timeShift = -1;
  int32_t speedChange = -1;
  if (source == TCurrentSource::TidalModel) {
    timeShift = BoatValue(routing.ModelCurrentTimeShift, dataFactory);
    speedChange = BoatValue(routing.ModelCurrentSpeedChange, dataFactory);
  }
  if (source == TCurrentSource::GRIB) {
    timeShift = BoatValue(routing.GRIBCurrentTimeShift, dataFactory);
    speedChange = BoatValue(routing.GRIBCurrentSpeedChange, dataFactory);
  }
  PressString(kStepGroup, TPrintFont::Heading, TPrintColor::Black, kColLabel,
              TextAt(kCalibrationLabels, code));
  PressString(kSameRow, TPrintFont::Heading, TPrintColor::Black, kColRight,
              withTides ? "Tides " + dataFactory.InterfaceMap.GetChartName() : std::string());
  PressString(kStepRow, TPrintFont::Detail, TPrintColor::Black, kColLabel,
              calibrated ? "Time shift" : "");
  PressString(kSameRow, TPrintFont::Detail, TPrintColor::Black, kColValue,
              TextAt(TimeShiftNames, timeShift));
  PressString(kSameRow, TPrintFont::Detail, TPrintColor::Black, kColRight, tideLine(0));
  PressString(kStepClose, TPrintFont::Detail, TPrintColor::Black, kColLabel,
              calibrated ? "Speed change" : "");
  PressString(kSameRow, TPrintFont::Detail, TPrintColor::Black, kColValue,
              TextAt(SpeedScaleNames, speedChange));
  PressString(kSameRow, TPrintFont::Detail, TPrintColor::Black, kColRight, tideLine(1));
  PressString(kStepClose, TPrintFont::Detail, TPrintColor::Black, kColRight, tideLine(2));
  PressString(kStepClose, TPrintFont::Detail, TPrintColor::Black, kColRight, tideLine(3));
}
