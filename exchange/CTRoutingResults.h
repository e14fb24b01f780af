#pragma once
// The table of the "Routing Results" window: for one leg, a column of figures per boat from the
// stored routing results, the row labels, the colours of the time rows and how far the leg
// arrows may step. Kept apart from the window so that it is plain data to check.
#include <array>
#include <cstdint>
#include <string>

#include "core/CTTypes.h"
#include "platform/rtl/Types.h"

class TInterfaceMap;
class TInterfaceRouting;
class TInterfaceSystem;
class TRoutingLeg;
class TStringTools;

class TRoutingResults {
 public:
  static constexpr int32_t RowCount = 20;
  static constexpr int32_t ColCount = 1 + static_cast<int32_t>(BoatCount);
  static constexpr int32_t RowPolars = 1;
  static constexpr int32_t RowBestCourse = 4;
  static constexpr int32_t RowLayLineLeft = 5;
  static constexpr int32_t RowLayLineRight = 6;

  using TCells = std::array<std::array<std::string, ColCount>, RowCount>;

  /// The grid with the boat headers and the row labels, value cells empty.
  static TCells GetEmptyCells();
  /// The grid for leg nLeg: each boat's own active polar in row 1 and, for a boat with a result
  /// of that leg, its figures in rows 2 to 19.
  static TCells GetCells(int32_t nLeg, const TInterfaceRouting& routing,
                         const TInterfaceSystem& system, const TInterfaceMap& map,
                         const TStringTools& tools);
  /// The name of the boat's polar the routing uses first: its ORC polar when active, else its
  /// port HIR polar, else its starboard one; empty with none active.
  static std::string GetPolarName(int32_t boat, const TInterfaceRouting& routing);
  /// The text colour of a cell: red for the best-course times, blue for the layline losses,
  /// black elsewhere.
  static TAlphaColor GetCellColor(int32_t col, int32_t row);
  /// Whether the left arrow may step back from nLeg, and the right one forward in a course of
  /// countLegs legs.
  static bool CanLegDown(int32_t nLeg) { return nLeg > 0; }
  static bool CanLegUp(int32_t nLeg, int32_t countLegs) { return nLeg < countLegs - 1; }

 private:
  static void SetLegColumn(std::array<std::string, ColCount>* rows, int32_t col,
                           const TRoutingLeg& leg, const TInterfaceSystem& system,
                           const TInterfaceMap& map, const TStringTools& tools);
};
