// Operations of the toolbox on grids (operations, getters and presentations of data lists):
// each follows its execution mode.
#include "data/CTFormToolsGrid.h"
#include "data/CTFormToolsGridViews.h"
#include "tests/data/CTFormToolsConcurrentTestSupport.h"

namespace formtoolstest {
namespace {

// Each entry holds a name, the expected mode, the operation, the control it acts on and a check of
// the result. The lambdas capture nothing, so whatever an operation and its check share has to
// pass through the control set. The check must fail on a set that is prepared but not yet operated
// on; otherwise an operation that never ran would look as if it had. Where the starting state
// already satisfies the check, the operation first changes the grid. Overloads get an entry each
// because their modes can differ.
const TOperationCase kGridOperations[] = {
    // Grid operations. The grid starts with 5 columns, 10 rows and every cell empty.
    {"ClrGridDataThreadSafe(registry)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) {
       // Cells start empty, so without this text the check would hold even if nothing were
       // cleared. Cell (1, 1) is the first one past the fixed column and row, which the registry
       // form keeps.
       s.Grid.SetCells(1, 1, "x");
       ClrGridDataThreadSafe(t, &s.Grids, 0);
     },
     GridOf, [](TControlSet& s) { return s.Grid.Cells(1, 1).empty(); }},
    {"ClrGridDataThreadSafe(grid, col, row)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) {
       s.Grid.SetCells(1, 1, "x");
       // Column and row name the first cell to clear, and that cell is included: (1, 1) itself
       // must end up empty.
       ClrGridDataThreadSafe(t, &s.Grid, 1, 1);
     },
     GridOf, [](TControlSet& s) { return s.Grid.Cells(1, 1).empty(); }},
    {"ClrGridDataThreadSafe(registry, col, row)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) {
       s.Grid.SetCells(1, 1, "x");
       // The first number is the position in the registry; the starting column and row follow it.
       ClrGridDataThreadSafe(t, &s.Grids, 0, 1, 1);
     },
     GridOf, [](TControlSet& s) { return s.Grid.Cells(1, 1).empty(); }},
    {"AddGridRow", TExecutionMode::W, [](TFormTools& t, TControlSet& s) { AddGridRow(t, &s.Grid); },
     GridOf, [](TControlSet& s) { return s.Grid.RowCount() == 11; }},
    {"SetGridSelectionMode", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { SetGridSelectionMode(t, &s.Grid, true); }, GridOf,
     [](TControlSet& s) { return s.Grid.SelectionMode() == TGridSelectionMode::smSingleRow; }},
    {"SetGridColReadOnly", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { SetGridColReadOnly(t, &s.Grids, 0, 2, true); }, GridOf,
     [](TControlSet& s) { return s.Grid.ColumnReadOnly(2); }},
    {"SetGridCellAsStringThreadSafe(registry)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) {
       // After the registry position come column 3 and row 2, the same order as Cells(3, 2). This
       // form's mode differs from that of the form given the grid directly.
       SetGridCellAsStringThreadSafe(t, &s.Grids, 0, 3, 2, "x");
     },
     GridOf, [](TControlSet& s) { return s.Grid.Cells(3, 2) == "x"; }},
    {"SetGridCellAsStringThreadSafe(grid)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { SetGridCellAsStringThreadSafe(t, &s.Grid, 3, 2, "x"); },
     GridOf, [](TControlSet& s) { return s.Grid.Cells(3, 2) == "x"; }},
    {"SetGridCellAsBooleanThreadSafe", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) {
       // The check compares with the grid's own text for a ticked box, so it doesn't depend on how
       // that text is set.
       SetGridCellAsBooleanThreadSafe(t, &s.Grids, 0, 3, 2, true);
     },
     GridOf, [](TControlSet& s) { return s.Grid.Cells(3, 2) == s.Grid.CheckTrue(); }},
    {"SetGridCellAsListIntegerThreadSafe", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) {
       // This list dies when the lambda returns, so the pointer passed on is good only until then.
       // The cell must keep the list's order, "4,2", not sort it.
       const TListInteger numbers{4, 2};
       SetGridCellAsListIntegerThreadSafe(t, &s.Grids, 0, 3, 2, &numbers);
     },
     GridOf, [](TControlSet& s) { return s.Grid.Cells(3, 2) == "4,2"; }},
    {"SetGridCellAsDateTimeThreadSafe", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) {
       // Half a day is noon, hence "12:00".
       SetGridCellAsDateTimeThreadSafe(t, &s.Grids, 0, 3, 2, "hh:nn", 0.5);
     },
     GridOf, [](TControlSet& s) { return s.Grid.Cells(3, 2) == "12:00"; }},
    {"SetGridBeginUpdateThreadSafe", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { SetGridBeginUpdateThreadSafe(t, &s.Grids, 0); }, GridOf,
     [](TControlSet& s) {
       // The state has to be read before EndUpdate, which would otherwise wipe out what is being
       // checked. The check then closes the update itself, because the operation leaves it open.
       const bool updating = s.Grid.IsUpdating();
       s.Grid.EndUpdate();
       return updating;
     }},
    {"SetGridEndUpdateThreadSafe", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) {
       // Opened directly on the grid so that the operation has something to close; without it the
       // grid would not be updating in the first place and the check would prove nothing.
       s.Grid.BeginUpdate();
       SetGridEndUpdateThreadSafe(t, &s.Grids, 0);
     },
     GridOf, [](TControlSet& s) { return !s.Grid.IsUpdating(); }},
    {"SetGridRowCountThreadSafe", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { SetGridRowCountThreadSafe(t, &s.Grids, 0, 3); }, GridOf,
     [](TControlSet& s) { return s.Grid.RowCount() == 3; }},
    {"SetGridRowCount", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetGridRowCount(t, &s.Grid, 3); }, GridOf,
     [](TControlSet& s) { return s.Grid.RowCount() == 3; }},
    {"SetGridColCount", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetGridColCount(t, &s.Grid, 3); }, GridOf,
     [](TControlSet& s) { return s.Grid.ColumnCount() == 3; }},
    {"SetGridRowColorThreadSafe", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) {
       // Row colouring leaves the first two columns alone and sets the font colour, so the check
       // reads FontColors in column 4.
       SetGridRowColorThreadSafe(t, &s.Grids, 0, 2, 0xFF0000FF);
     },
     GridOf, [](TControlSet& s) { return s.Grid.FontColors(4, 2) == 0xFF0000FF; }},
    {"SetGridCellColorThreadSafe", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) {
       // A cell's colour goes to Colors, not to the FontColors that row colouring changes; here
       // column 4 comes before row 2.
       SetGridCellColorThreadSafe(t, &s.Grids, 0, 4, 2, 0xFF0000FF);
     },
     GridOf, [](TControlSet& s) { return s.Grid.Colors(4, 2) == 0xFF0000FF; }},
    {"SetGridEditingEnabled", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { SetGridEditingEnabled(t, &s.Grid, false); }, GridOf,
     [](TControlSet& s) { return !s.Grid.Options().Editing.Enabled; }},
    // Getters read on the caller's thread; the case writes what it read into the edit there.
    {"GetGridRowCount(grid)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { ReadInto(s, GetGridRowCount(t, &s.Grid) == 10); }, EditOf,
     ReadBack},
    {"GetGridRowCount(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { ReadInto(s, GetGridRowCount(t, &s.Grids, 0) == 10); },
     EditOf, ReadBack},
    {"GetGridTopRow", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { ReadInto(s, GetGridTopRow(t, &s.Grids, 0) == 1); }, EditOf,
     ReadBack},
    {"GetGridRowSelected(grid)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { ReadInto(s, GetGridRowSelected(t, &s.Grid) == 1); },
     EditOf, ReadBack},
    {"GetGridRowSelected(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { ReadInto(s, GetGridRowSelected(t, &s.Grids, 0) == 1); },
     EditOf, ReadBack},
    {"GetGridIndex", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       // GetGridIndex is given a row only and reads the last column, which is column 4 in a grid
       // of 5. The cell has to hold a whole number before the call.
       s.Grid.SetCells(4, 3, "17");
       // What goes into the edit is the outcome of the comparison, not the number, so one ReadBack
       // can serve all the getters.
       ReadInto(s, GetGridIndex(t, &s.Grids, 0, 3) == 17);
     },
     EditOf, ReadBack},
    {"GetGridCellAsString(grid)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.Grid.SetCells(4, 3, "v");
       // The getter takes row 3 before column 4, the reverse of SetCells above. Swapped arguments
       // would read an empty cell and the comparison would fail.
       ReadInto(s, GetGridCellAsString(t, &s.Grid, 3, 4) == "v");
     },
     EditOf, ReadBack},
    {"GetGridCellAsString(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.Grid.SetCells(4, 3, "v");
       // The registry position comes first, then row and column in the getters' order.
       ReadInto(s, GetGridCellAsString(t, &s.Grids, 0, 3, 4) == "v");
     },
     EditOf, ReadBack},
    // Grid presentations. Empty lists leave the title row only.
    {"SetGridAsTrackThreadSafe", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { SetGridAsTrackThreadSafe(t, &s.Grids, 0, "R", 0, 0); },
     GridOf, [](TControlSet& s) { return s.Grid.Cells(1, 0) == "R"; }},
    {"SetGridAsListMeasuredThreadSafe", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) {
       SetGridAsListMeasuredThreadSafe(t, 2, &s.Grids, 0, 0, 0, {}, {});
     },
     GridOf, TitleRowOnly},
    {"SetGridImportWind", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { SetGridImportWind(t, &s.Grids, 0, {}, {}); }, GridOf,
     TitleRowOnly},
    {"SetGridImportCurrent", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { SetGridImportCurrent(t, &s.Grids, 0, {}, {}); }, GridOf,
     TitleRowOnly},
    {"SetGridAsListWind", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { SetGridAsListWind(t, &s.Grids, 0, {}); }, GridOf,
     TitleRowOnly},
    {"SetGridListFilterCoachBoat", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) {
       // The list is a local that ends with the lambda, so the call must not hold on to a
       // reference to it for later use. The same goes for the lists in the next two entries.
       const TListCoachBoat boats;
       SetGridListFilterCoachBoat(t, &s.Grids, 0, boats);
     },
     GridOf, TitleRowOnly},
    {"SetGridListFilterWind", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) {
       TListCoachBoat boats;
       SetGridListFilterWind(t, &s.Grids, 0, boats);
     },
     GridOf, TitleRowOnly},
    {"SetGridListFilterCurrent", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) {
       TListCoachBoat boats;
       SetGridListFilterCurrent(t, &s.Grids, 0, 10, 1, 1, 0, 0, 0, boats);
     },
     GridOf, TitleRowOnly},
    {"SetGridAsListTrackThreadSafe", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { SetGridAsListTrackThreadSafe(t, &s.Grids, 0, 8, {}); },
     GridOf, TitleRowOnly},
    {"SetGridAsListTrackPoint", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { SetGridAsListTrackPoint(t, &s.Grids, 0, {}); }, GridOf,
     TitleRowOnly},
    {"SetGridAsListTrackPointX", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { SetGridAsListTrackPointX(t, &s.Grids, 0, TTrack()); },
     GridOf, TitleRowOnly},
    {"SetGridAsListBoatViewer", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { SetGridAsListBoatViewer(t, &s.Grid, TTrack()); }, GridOf,
     TitleRowOnly},
    {"SetGridAsListLeaderBoard", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) {
       // A leader board has no title row: its first boat is already in row 0, with the boat's name
       // in column 1.
       SetGridAsListLeaderBoard(t, &s.Grids, 0, {{1, 0, 0.0f, "GER 1", "Ann"}});
     },
     GridOf, [](TControlSet& s) { return s.Grid.Cells(1, 0) == "GER 1"; }},
    {"SetGridAsListSyncGarmin", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) {
       // The grid starts with 5 columns, so it is widened before the list is shown. The one entry
       // then appears in row 1, not in row 0 as on the leader board.
       s.Grid.SetColumnCount(7);
       SetGridAsListSyncGarmin(t, &s.Grid, {{"Ann", "GER 1", "J70"}});
     },
     GridOf, [](TControlSet& s) { return s.Grid.Cells(0, 1) == "Ann"; }},
    {"SetGridHeader", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { SetGridHeader(t, &s.Grids, 0, 3, {"T"}); }, GridOf,
     [](TControlSet& s) { return s.Grid.Cells(3, 0) == "T"; }},
};

TEST(CTFormToolsConcurrent, GridsFollowTheirModes) {
  // A new grid operation needs only an entry in the table to be covered here.
  ExpectEveryOperationFollowsItsMode(kGridOperations);
}

}  // namespace
}  // namespace formtoolstest
