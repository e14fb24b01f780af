// The routing results table: from stored leg results to the cell texts of every row, the
// course-kind rules of the layline and approach rows, the current as displayed, each boat's own
// polar, the colours and the leg arrows' bounds.
#include "exchange/CTRoutingResults.h"

#include <gtest/gtest.h>

#include "core/CTConstants.h"
#include "core/CTStringTools.h"
#include "data/CTInterfaceMap.h"
#include "data/CTInterfaceRouting.h"
#include "data/CTInterfaceSystem.h"
#include "data/CTListBoatRoutingLeg.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/UITypes.h"

namespace {

TPolar ResultsVector(double knots, double degrees) {
  return {knots, degrees / DegPerRad<long double>};
}

// A routed leg with every figure set; kind is its course type.
TRoutingLeg ResultsLeg(int32_t kind) {
  TRoutingLeg leg;
  leg.Valid = true;
  leg.TypeOfCourse = kind;
  leg.StartTimeLOC = EncodeDate(2026, 6, 1) + EncodeTime(10, 30, 15, 0);
  leg.TimeBestCourse = 1.5f;
  leg.TimeLayLineLeft = -1.0f;
  leg.TimeLayLineRight = 0.25f;
  leg.FinalTackCourse = 123.4f;
  leg.VMGAvg = 5.3f;
  leg.VMGMin = 4.0f;
  leg.VMGMax = 6.6f;
  leg.WindStart = ResultsVector(12.0, 270.0);
  leg.WindCenter = ResultsVector(0.0, 270.0);
  leg.WindFinish = ResultsVector(8.5, 90.0);
  leg.CurrentStart = ResultsVector(1.2, 45.0);
  leg.CurrentCenter = ResultsVector(0.0, 45.0);
  leg.CurrentFinish = ResultsVector(0.8, 300.0);
  leg.CurrentWindShiftStart = 3.4f;
  leg.CurrentWindShiftCenter = -2.0f;
  leg.CurrentWindShiftFinish = 0.0f;
  return leg;
}

struct TResultsRig {
  TInterfaceRouting Routing;
  TInterfaceSystem System;
  TInterfaceMap Map{0};
  TStringTools Tools;

  // Gives boat two legs, the second one leg.
  void Route(int32_t boat, const TRoutingLeg& leg) {
    Routing.ListBoatRoutingLeg.AddRoutingLegs(boat, 2);
    *Routing.ListBoatRoutingLeg.GetRoutingLeg(boat, 1) = leg;
  }
  TRoutingResults::TCells Cells(int32_t nLeg) const {
    return TRoutingResults::GetCells(nLeg, Routing, System, Map, Tools);
  }
};

std::vector<std::string> ResultsColumn(const TRoutingResults::TCells& cells, int32_t col,
                                       int32_t firstRow = 2) {
  std::vector<std::string> texts;
  for (int32_t row = firstRow; row < TRoutingResults::RowCount; ++row) {
    texts.push_back(cells[row][col]);
  }
  return texts;
}

const std::vector<std::string> kResultsNoFigures(TRoutingResults::RowCount - 2, "");

TEST(RoutingResults, WithoutARunTheHeadersAndLabelsStandAndTheFiguresAreEmpty) {
  TResultsRig rig;
  const TRoutingResults::TCells cells = rig.Cells(0);
  EXPECT_EQ(cells[0][1], "Boat 1");
  EXPECT_EQ(cells[0][4], "Boat 4");
  EXPECT_EQ(cells[1][0], "Polars");
  EXPECT_EQ(cells[4][0], "Best course");
  EXPECT_EQ(cells[19][0], "Currents windshift finish");
  for (int32_t col = 1; col < TRoutingResults::ColCount; ++col) {
    EXPECT_EQ(ResultsColumn(cells, col), kResultsNoFigures) << col;
  }
}

TEST(RoutingResults, ABeatLegFillsEveryRow) {
  TResultsRig rig;
  rig.Route(0, ResultsLeg(LegCode(TLegKind::Beat)));
  const TRoutingResults::TCells cells = rig.Cells(1);
  EXPECT_EQ(
      ResultsColumn(cells, 1),
      (std::vector<std::string>{
          "Beat", "10:30:15 h:m:s", "01:30:00 h:m:s", "Layline ashore", "00:15:00 h:m:s", "123 deg",
          "5.3 kts", "4.0 kts", "6.6 kts", "12.0 kts   270 deg", "not computed", "8.5 kts   90 deg",
          "1.2 kts   45 deg", "not computed", "0.8 kts   300 deg", "+3 deg", "-2 deg", "0 deg"}));
  EXPECT_EQ(ResultsColumn(cells, 2), kResultsNoFigures);
  // Leg 0 of the same boat holds no valid result.
  EXPECT_EQ(rig.Cells(0)[3][1], "not computed");
}

TEST(RoutingResults, TheCourseKindDecidesTheLaylineAndApproachRows) {
  struct TCase {
    int32_t Kind;
    std::string Course, LeftLoss, RightLoss, Approach;
  };
  const TCase cases[] = {
      {LegCode(TLegKind::Reach), "Reach", "not computed", "not computed", "not computed"},
      {LegCode(TLegKind::Run), "Run", "Layline ashore", "00:15:00 h:m:s", "not computed"},
      {LegCode(TLegKind::Beat), "Beat", "Layline ashore", "00:15:00 h:m:s", "123 deg"},
      {LegNotComputed, "not computed", "not computed", "not computed", "not computed"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Course);
    TResultsRig rig;
    rig.Route(2, ResultsLeg(c.Kind));
    const TRoutingResults::TCells cells = rig.Cells(1);
    EXPECT_EQ(cells[2][3], c.Course);
    EXPECT_EQ(cells[5][3], c.LeftLoss);
    EXPECT_EQ(cells[6][3], c.RightLoss);
    EXPECT_EQ(cells[7][3], c.Approach);
  }
}

TEST(RoutingResults, AnInvalidResultReadsNotComputed) {
  TResultsRig rig;
  TRoutingLeg leg = ResultsLeg(LegCode(TLegKind::Beat));
  leg.Valid = false;
  rig.Route(3, leg);
  const std::vector<std::string> column = ResultsColumn(rig.Cells(1), 4, 3);
  EXPECT_EQ(column, std::vector<std::string>(column.size(), "not computed"));
}

TEST(RoutingResults, CurrentsAreShownInTheDisplayConventionAndUnit) {
  TResultsRig rig;
  rig.System.IndexDefAngle = 1;  // where the current comes from
  rig.System.IndexMagnetic = 1;
  rig.System.IndexUnit = 2;  // m/sec
  rig.Map.MapDeviation = 5.0f;
  rig.Route(0, ResultsLeg(LegCode(TLegKind::Beat)));
  const TRoutingResults::TCells cells = rig.Cells(1);
  // 1.2 kts = 0.617 m/sec; 45 deg turned to 225, less 5 deg of deviation.
  EXPECT_EQ(cells[14][1], "0.62 m/sec   220 deg");
  // The wind keeps its own convention.
  EXPECT_EQ(cells[11][1], "12.0 kts   270 deg");
}

// A refused polar file leaves its table active and named but without a boat speed (so that the
// chart's settings keep naming it): the boat has no polar, and the row names none.
TEST(RoutingResults, ThePolarsRowNamesEachBoatsOwnPolarToSailBy) {
  TResultsRig rig;
  enum class TTable { None, Refused, Sailed };
  const auto set = [&](TListPolars& list, int32_t boat, const std::string& name, TTable table) {
    TPolars& polars = list.Items(boat);
    polars.Clear();
    polars.AName = name;
    polars.IsActive = table != TTable::None;
    if (table == TTable::Sailed) polars.Velocity[0][1] = 4.8f;
  };
  set(rig.Routing.ListPolarsORC, 0, "Orc0", TTable::Sailed);
  set(rig.Routing.ListPolarsHIRP, 0, "Port0", TTable::Sailed);
  set(rig.Routing.ListPolarsORC, 1, "Orc1", TTable::Refused);
  set(rig.Routing.ListPolarsHIRP, 1, "Port1", TTable::Sailed);
  set(rig.Routing.ListPolarsHIRS, 1, "Starboard1", TTable::Sailed);
  set(rig.Routing.ListPolarsHIRS, 2, "Starboard2", TTable::Sailed);
  set(rig.Routing.ListPolarsORC, 3, "Orc3", TTable::Refused);
  set(rig.Routing.ListPolarsHIRP, 3, "Port3", TTable::None);
  rig.Routing.IndexBoat = 2;  // the routed boat does not decide the others' names
  const TRoutingResults::TCells cells = rig.Cells(0);
  EXPECT_EQ(cells[1][1], "Orc0");
  EXPECT_EQ(cells[1][2], "Port1");
  EXPECT_EQ(cells[1][3], "Starboard2");
  EXPECT_EQ(cells[1][4], "");
}

TEST(RoutingResults, TimeRowsAreColouredAndTheLegArrowsStopAtTheEnds) {
  EXPECT_EQ(TRoutingResults::GetCellColor(1, 4), TAlphaColors::Red);
  EXPECT_EQ(TRoutingResults::GetCellColor(4, 5), TAlphaColors::Blue);
  EXPECT_EQ(TRoutingResults::GetCellColor(2, 6), TAlphaColors::Blue);
  EXPECT_EQ(TRoutingResults::GetCellColor(0, 4), TAlphaColors::Black);
  EXPECT_EQ(TRoutingResults::GetCellColor(1, 7), TAlphaColors::Black);
  EXPECT_FALSE(TRoutingResults::CanLegDown(0));
  EXPECT_TRUE(TRoutingResults::CanLegDown(2));
  EXPECT_TRUE(TRoutingResults::CanLegUp(1, 3));
  EXPECT_FALSE(TRoutingResults::CanLegUp(2, 3));
  EXPECT_FALSE(TRoutingResults::CanLegUp(0, 0));
}

}  // namespace
