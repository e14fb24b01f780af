/*
 * Builds the results grid as plain strings, one column per boat and one row per figure. GetCells
 * starts from the labelled empty grid, writes each boat's polar name, and lets SetLegColumn fill
 * the remaining rows where the boat has a result for the leg. Labels, figure texts and the row
 * constants used for colouring are tied together only by position, so they must be changed
 * together.
 */
#include "exchange/CTRoutingResults.h"

#include "core/CTConstants.h"
#include "core/CTMathTools.h"
#include "core/CTStringTools.h"
#include "data/CTInterfaceMap.h"
#include "data/CTInterfaceRouting.h"
#include "data/CTInterfaceSystem.h"
#include "data/CTListBoatRoutingLeg.h"
#include "platform/rtl/ListIndex.h"
#include "platform/rtl/UITypes.h"

namespace {

// The index is the grid row: entry 4 must stay "Best course" to match RowBestCourse, and entries 5
// and 6 the layline losses. Entry 0 is empty because row 0 holds the boat headers.
constexpr TTextTable<TRoutingResults::RowCount> kResultLabels = {"",
                                                                 "Polars",
                                                                 "Course",
                                                                 "Start",
                                                                 "Best course",
                                                                 "Losses layline left",
                                                                 "Losses layline right",
                                                                 "Top approach",
                                                                 "VMG average",
                                                                 "VMG lowest",
                                                                 "VMG highest",
                                                                 "Wind start",
                                                                 "Wind center",
                                                                 "Wind finish",
                                                                 "Currents start",
                                                                 "Currents center",
                                                                 "Currents finish",
                                                                 "Currents windshift start",
                                                                 "Currents windshift center",
                                                                 "Currents windshift finish"};

// The course-type name; a type outside the known ones reads as not computed.
std::string CourseTypeName(int32_t typeOfCourse) {
  // Types start at -1, so the shift by one makes them table indexes: type -1 reads entry 0 and
  // type 0 reads entry 1. A type past the table's end also falls back to entry 0.
  const int32_t index = typeOfCourse + 1;
  return std::string(CourseTypeNames[HasIndex(CourseTypeNames, index) ? index : 0]);
}

}  // namespace

TRoutingResults::TCells TRoutingResults::GetEmptyCells() {
  TCells cells{};
  for (int32_t row = 0; row < RowCount; ++row) cells[row][0] = std::string(kResultLabels[row]);
  for (int32_t col = 1; col < ColCount; ++col) cells[0][col] = "Boat " + std::to_string(col);
  return cells;
}

TRoutingResults::TCells TRoutingResults::GetCells(int32_t nLeg, const TInterfaceRouting& routing,
                                                  const TInterfaceSystem& system,
                                                  const TInterfaceMap& map,
                                                  const TStringTools& tools) {
  TCells cells = GetEmptyCells();
  for (int32_t boat = 0; boat < static_cast<int32_t>(BoatCount); ++boat) {
    // Boats count from 0 while column 0 holds the labels, so boat 0 goes to column 1, headed "Boat
    // 1".
    const int32_t col = boat + 1;
    cells[RowPolars][col] = GetPolarName(boat, routing);
    const TRoutingLeg* leg = routing.ListBoatRoutingLeg.GetRoutingLeg(boat, nLeg);
    // A boat with no result for the leg keeps its polar name and has empty cells below it, unlike
    // a boat with an invalid result, whose figures still go through the text helpers.
    if (leg != nullptr) SetLegColumn(cells.data(), col, *leg, system, map, tools);
  }
  return cells;
}

std::string TRoutingResults::GetPolarName(int32_t boat, const TInterfaceRouting& routing) {
  // The list order is the preference, as the first hit ends the search: a boat with both an ORC
  // and a HIRS polar active shows the ORC name.
  for (const TListPolars* list :
       {&routing.ListPolarsORC, &routing.ListPolarsHIRP, &routing.ListPolarsHIRS}) {
    if (const TPolars* polars = list->SailedItem(boat)) return polars->AName;
  }
  return "";
}

TAlphaColor TRoutingResults::GetCellColor(int32_t col, int32_t row) {
  // Tested before the rows, so that the labels of the coloured rows stay black.
  if (col < 1) return TAlphaColors::Black;
  if (row == RowBestCourse) return TAlphaColors::Red;
  if (row == RowLayLineLeft || row == RowLayLineRight) return TAlphaColors::Blue;
  return TAlphaColors::Black;
}

// Expects rows to point at the first of RowCount rows; it writes rows 2 to 19 of the one column
// and leaves the header and polar name alone.
void TRoutingResults::SetLegColumn(std::array<std::string, ColCount>* rows, int32_t col,
                                   const TRoutingLeg& leg, const TInterfaceSystem& system,
                                   const TInterfaceMap& map, const TStringTools& tools) {
  const bool valid = leg.Valid;
  const auto wind = [&](const TPolar& polar) {
    return tools.ToVektor(polar, leg.VectorComputed(polar));
  };
  // Only the current is converted here to the angle and magnetic settings, using the map's
  // deviation; the wind goes to the text helper as stored. Whether the vector was computed is
  // asked of the stored value, not of the converted one.
  const auto current = [&](const TPolar& polar) {
    const TPolar shown = TMathTools::GetPolarNumericAsRad(polar, system.IndexDefAngle,
                                                          system.IndexMagnetic, map.MapDeviation);
    return tools.ToVektor(shown, system.IndexUnit, leg.VectorComputed(polar));
  };
  // The position decides the row, so a new figure needs its label at the matching place in
  // kResultLabels. Laylines and the final tack have checks of their own because a valid leg need
  // not have them, a reach for instance.
  const std::string texts[] = {CourseTypeName(leg.TypeOfCourse),
                               tools.ToTimes(leg.StartTimeLOC, valid),
                               tools.ToTimes(leg.TimeBestCourse, valid),
                               tools.ToTimesLayline(leg.TimeLayLineLeft, leg.LaylinesComputed()),
                               tools.ToTimesLayline(leg.TimeLayLineRight, leg.LaylinesComputed()),
                               tools.ToAngleDeg(leg.FinalTackCourse, leg.FinalTackComputed()),
                               tools.ToSpeed(leg.VMGAvg, valid),
                               tools.ToSpeed(leg.VMGMin, valid),
                               tools.ToSpeed(leg.VMGMax, valid),
                               wind(leg.WindStart),
                               wind(leg.WindCenter),
                               wind(leg.WindFinish),
                               current(leg.CurrentStart),
                               current(leg.CurrentCenter),
                               current(leg.CurrentFinish),
                               tools.ToWindshift(leg.CurrentWindShiftStart, valid),
                               tools.ToWindshift(leg.CurrentWindShiftCenter, valid),
                               tools.ToWindshift(leg.CurrentWindShiftFinish, valid)};
  int32_t row = RowPolars + 1;
  // Text 0 goes to row 2, text 2 to row 4 (RowBestCourse) and text 17 to row 19, the last one. No
  // bound is checked here, so the number of texts must stay at RowCount - 2.
  for (const std::string& text : texts) rows[row++][col] = text;
}
