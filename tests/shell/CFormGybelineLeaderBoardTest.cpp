// The leader board as the main window draws it: the place and the gap behind the leader centred
// in their cells, the sail number and the helm read from the cell's left edge.
#include "shell/CFormGybeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsGridViews.h"
#include "data/CTRegistryIndexes.h"
#include "data/CTToolFactory.h"
#include "platform/fmx/FormRenderer.h"
#include "platform/fmx/Layouts.h"
#include "platform/grid/Grid.h"
#include "tests/data/CTTestDocuments.h"
#include "tests/sample/CTSampleData.h"

namespace {

constexpr TAlphaColor kBoardFill = 0xFFFFFFE0;  // light enough that only the text is dark

struct TLeaderInk {
  float Left = 0, Right = 0;
};

// The horizontal extent of the text's dark pixels inside a cell, its grid lines left out.
std::optional<TLeaderInk> LeaderInkIn(const TBitmap& picture, const TRectF& cell) {
  std::optional<TLeaderInk> ink;
  for (int y = static_cast<int>(cell.Top) + 3; y < static_cast<int>(cell.Bottom) - 3; ++y) {
    for (int x = static_cast<int>(cell.Left) + 2; x < static_cast<int>(cell.Right) - 2; ++x) {
      if (((picture.GetPixel(x, y) >> 8) & 0xFF) >= 0x60) continue;
      const float fx = static_cast<float>(x);
      if (!ink) ink = TLeaderInk{fx, fx};
      ink->Left = std::min(ink->Left, fx);
      ink->Right = std::max(ink->Right, fx);
    }
  }
  return ink;
}

}  // namespace

TEST(CFormGybelineLeaderBoard, PlaceAndGapAreCentredSailNumberAndHelmReadFromTheLeft) {
  TModalScript::Clear();
  datatest::TTestDocuments documents;
  sample::CopyInto(documents.Root());
  TForm_Gybeline form;
  form.AfterConstruction();
  form.ToolFactory->FormTools->UnlockUI();
  form.StartJob = [](TMainJob, TProc) {};
  // The user closes the routing results, which brings the leader board up into the window.
  form.Control<TExpander>("Expander_RoutingResults")->SetIsExpanded(false);
  const TListLeaderBoard board = {{0, kBoardFill, 100.0f, "GER 7", "Anna"},
                                  {0, kBoardFill, 212.4f, "DEN 12", "Bo"}};
  SetGridAsListLeaderBoard(*form.ToolFactory->FormTools, &form.DataFactory->UIControls,
                           UIControlsIndex::TMSFMXGrid_LeaderBoard, board);
  form.Realign();
  TBitmap picture;
  RenderForm(form, picture);

  auto* grid = form.Control<TTMSFMXGrid>("TMSFMXGrid_LeaderBoard");
  const TRectF area = grid->AbsoluteRect();
  ASSERT_LT(area.Top + 3 * TTMSFMXGrid::RowHeight, static_cast<float>(picture.Height()));
  // Row 1, "2 | DEN 12 | Bo | 112 m": the board has no title row.
  const struct {
    int Col;
    bool Centred;
  } cells[] = {{0, true}, {1, false}, {2, false}, {3, true}};
  float left = area.Left + 1;
  for (const auto& c : cells) {
    SCOPED_TRACE(c.Col);
    const float width = grid->ColumnWidths(c.Col);
    const TRectF cell{left, area.Top + 1 + TTMSFMXGrid::RowHeight, left + width,
                      area.Top + 1 + 2 * TTMSFMXGrid::RowHeight};
    left += width;
    const std::optional<TLeaderInk> ink = LeaderInkIn(picture, cell);
    ASSERT_TRUE(ink.has_value());
    const float before = ink->Left - cell.Left;
    const float after = cell.Right - ink->Right;
    if (c.Centred) {
      EXPECT_NEAR(before, after, 3.0f);  // pixels
    } else {
      EXPECT_LT(before, 8.0f);
      EXPECT_GT(after, before + 10.0f);
    }
  }
  TModalScript::Clear();
}
