#include "platform/grid/GridPainter.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/fmx/FormRenderer.h"
#include "platform/fmx/Forms.h"

namespace {

constexpr TAlphaColor kFixedFill = 0xFFE8E8E8;  // the grid's fill of fixed cells

// A 3 x 4 grid at (10, 10) with one fixed row and column: columns 68 px wide, rows 24 px high,
// inside a one-pixel outline, so column c starts at x = 11 + 68 c and row r at y = 11 + 24 r.
struct TGridForm {
  TForm Form;
  TTMSFMXGrid* Grid = new TTMSFMXGrid(&Form);
  TGridForm() {
    RegisterGridPainter();
    Form.SetClientWidth(300);
    Form.SetClientHeight(200);
    Grid->SetBounds(10, 10, 260, 150);
    Grid->SetParent(&Form);
    Grid->SetColumnCount(3);
    Grid->SetRowCount(4);
  }
};

bool HasInk(const TBitmap& b, int left, int top, int right, int bottom) {
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      if (((b.GetPixel(x, y) >> 8) & 0xFF) < 0x60) return true;
    }
  }
  return false;
}

}  // namespace

TEST(GridPainter, CellsShowTheirTextsAndColours) {
  TGridForm g;
  g.Grid->SetCells(1, 0, "Speed");
  g.Grid->SetCells(1, 1, "5.2");
  g.Grid->SetColors(2, 2, TAlphaColors::Red);
  g.Grid->AddCheckBox(1, 3, true);
  TBitmap b;
  RenderForm(g.Form, b);
  EXPECT_EQ(b.GetPixel(11 + 68 + 60, 11 + 5), kFixedFill);  // header row, right of "Speed"
  EXPECT_TRUE(HasInk(b, 11 + 68, 11, 11 + 136, 11 + 24));  // "Speed"
  EXPECT_TRUE(HasInk(b, 11 + 68, 11 + 24, 11 + 136, 11 + 48));  // "5.2"
  EXPECT_EQ(b.GetPixel(11 + 136 + 30, 11 + 48 + 10), TAlphaColors::Red);
  EXPECT_EQ(b.GetPixel(11 + 30, 11 + 48 + 10), kFixedFill);  // fixed column
  EXPECT_TRUE(HasInk(b, 11 + 68 + 28, 11 + 72 + 6, 11 + 68 + 40, 11 + 72 + 18));  // the tick
}

TEST(GridPainter, HiddenColumnsGiveTheirPlaceAndTheSelectedRowShows) {
  TGridForm g;
  g.Grid->SetColors(2, 1, TAlphaColors::Blue);
  g.Grid->HideColumn(1);
  g.Grid->SetSelectionMode(TGridSelectionMode::smSingleRow);
  g.Grid->SetSelectedRow(2);
  TBitmap b;
  RenderForm(g.Form, b);
  EXPECT_EQ(b.GetPixel(11 + 68 + 30, 11 + 24 + 10), TAlphaColors::Blue);  // column 2 moved left
  EXPECT_EQ(b.GetPixel(11 + 68 + 30, 11 + 48 + 10), TPlainLook::Selection);
  EXPECT_EQ(b.GetPixel(11 + 136 + 30, 11 + 48 + 10), TPlainLook::Box);  // past the last column
}

TEST(GridPainter, RowsBelowTheTopRowFollowTheFixedOnes) {
  TGridForm g;
  g.Grid->SetRowCount(20);
  g.Grid->SetColors(1, 5, TAlphaColors::Green);
  g.Grid->SetTopRow(5);
  TBitmap b;
  RenderForm(g.Form, b);
  EXPECT_EQ(b.GetPixel(11 + 68 + 30, 11 + 24 + 10),
            TAlphaColors::Green);  // row 5 right under row 0
}

// 20 rows in 150 px: (150 - 2 - 24) / 24 = 5 data rows fit, so the bar stands inside the right
// edge (x 257 to 269) and its thumb is 148 x 5 / 20 = 37 px high, at the top or, with the top row
// at its last place (21 - 5 = 16), at the bottom of the 148 px track.
TEST(GridPainter, AScrollBarShowsWhileRowsDoNotFitAndItsThumbFollowsTheTopRow) {
  TGridForm g;
  TBitmap b;
  RenderForm(g.Form, b);
  EXPECT_EQ(b.GetPixel(263, 30), TPlainLook::Box);  // four rows fit: no bar
  g.Grid->SetRowCount(20);
  RenderForm(g.Form, b);
  EXPECT_EQ(b.GetPixel(263, 30), TPlainLook::Thumb);
  EXPECT_EQ(b.GetPixel(263, 100), TPlainLook::Track);
  g.Grid->SetTopRow(16);
  RenderForm(g.Form, b);
  EXPECT_EQ(b.GetPixel(263, 30), TPlainLook::Track);
  EXPECT_EQ(b.GetPixel(263, 140), TPlainLook::Thumb);
}

TEST(GridPainter, TheFocusedGridShowsItsSelectedCellAndTheOpenEditor) {
  TGridForm g;
  g.Grid->SetSelectedColumn(2);
  g.Grid->SetSelectedRow(2);
  TBitmap b;
  RenderForm(g.Form, b);
  EXPECT_EQ(b.GetPixel(11 + 136 + 30, 11 + 48 + 10), TPlainLook::Box);  // not focused
  g.Grid->SetFocus();
  RenderForm(g.Form, b);
  EXPECT_EQ(b.GetPixel(11 + 136 + 30, 11 + 48 + 10), TPlainLook::Selection);
  ASSERT_TRUE(g.Grid->ShowInplaceEdit(1, 1, "12,5"));
  RenderForm(g.Form, b);
  EXPECT_EQ(b.GetPixel(11 + 68 + 1, 11 + 24 + 12), TPlainLook::Focus);  // the editor's ring
  EXPECT_TRUE(HasInk(b, 11 + 68 + 3, 11 + 24 + 3, 11 + 136 - 3, 11 + 48 - 3));  // "12,5"
}

// The grid of 260 x 150 px shows its title row and five data rows whole and 4 px of the sixth;
// five columns of 68 px end past the scroll bar's left edge (x 257). Texts and ticks of the cut
// row and column stop at the grid's box: its one-pixel outline, at y 159 and x 269, keeps its
// colour along the whole edge.
TEST(GridPainter, CellsTheGridsEdgesCutDrawNothingOverTheEdges) {
  TGridForm g;
  g.Grid->SetColumnCount(5);
  g.Grid->SetRowCount(10);
  for (int col = 1; col < 5; ++col) g.Grid->SetCells(col, 6, "Wg");
  g.Grid->AddCheckBox(1, 6, true);
  g.Grid->SetColumnCheckBox(2, true);
  g.Grid->SetCells(2, 6, g.Grid->CheckTrue());
  g.Grid->SetCells(3, 2, "WWWWWWWWWWWWWWWWWWWW");
  TBitmap b;
  RenderForm(g.Form, b);
  for (int x = 10; x < 270; ++x) EXPECT_EQ(b.GetPixel(x, 159), TPlainLook::Line) << "x " << x;
  for (int y = 10; y < 160; ++y) EXPECT_EQ(b.GetPixel(269, y), TPlainLook::Line) << "y " << y;
}

namespace {

// Pixels of the mark's box (x 133 to 141, y 20 to 26 in the title of column 1) darker than the
// title's fill, in its upper and its lower half.
std::pair<int, int> MarkInk(const TBitmap& b) {
  std::pair<int, int> ink;
  for (int y = 20; y < 26; ++y) {
    for (int x = 133; x < 141; ++x) {
      if (((b.GetPixel(x, y) >> 8) & 0xFF) >= 0xC0) continue;
      (y < 23 ? ink.first : ink.second) += 1;
    }
  }
  return ink;
}

}  // namespace

// The sorted column's title shows a triangle at its right end, pointing up for an ascending
// sort (its wide side below) and down for a descending one; other titles show none.
TEST(GridPainter, TheSortedColumnsTitleShowsTheDirection) {
  TGridForm g;
  g.Grid->SetCells(1, 0, "Kts");
  TBitmap b;
  RenderForm(g.Form, b);
  EXPECT_EQ(MarkInk(b), std::make_pair(0, 0));
  g.Grid->Sort(1, TSortDirection::sdAscending);
  RenderForm(g.Form, b);
  const auto up = MarkInk(b);
  EXPECT_LT(up.first, up.second);
  g.Grid->Sort(1, TSortDirection::sdDescending);
  RenderForm(g.Form, b);
  const auto down = MarkInk(b);
  EXPECT_GT(down.first, down.second);
  g.Grid->Sort(2, TSortDirection::sdDescending);
  RenderForm(g.Form, b);
  EXPECT_EQ(MarkInk(b), std::make_pair(0, 0));
  EXPECT_TRUE(HasInk(b, 11 + 68, 11, 11 + 136, 11 + 24));  // "Kts" still shows
}
