// The "Routing Results" window: its grid from the stored results, the leg label and the arrows
// stepping within the course.
#include "exchange/CFormResults.h"

#include <gtest/gtest.h>

#include "core/CTConstants.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"
#include "tests/exchange/CTImportDialogRig.h"

namespace {

TEST(CFormResults, ShowsTheFirstLegAndStepsWithinTheCourse) {
  exchangetest::TDialogRig rig;
  rig.Data.InterfaceCourse.CourseListLegs.resize(3);
  TListBoatRoutingLeg& results = rig.Data.InterfaceRouting.ListBoatRoutingLeg;
  // Only boat index 1 gets legs, so its values land in grid column 2 under "Boat 2", while column
  // 1 stays blank.
  results.AddRoutingLegs(1, 3);
  for (int32_t leg = 0; leg < 3; ++leg) {
    results.GetRoutingLeg(1, leg)->Valid = true;
    results.GetRoutingLeg(1, leg)->TypeOfCourse =
        leg == 2 ? LegCode(TLegKind::Beat) : LegCode(TLegKind::Reach);
    // The same -1 on every leg must read differently by leg type: "not computed" on the reaches,
    // "Layline ashore" on the beat at index 2.
    results.GetRoutingLeg(1, leg)->TimeLayLineLeft = -1.0f;
  }
  auto dialog = rig.Dialog<TForm_Results>();
  // A leg left over from earlier use must not survive Show, which starts again at "Leg 1".
  dialog->nLeg = 2;
  dialog->Show();
  const TTMSFMXGrid& grid = *dialog->TMSFMXGrid_Data;
  EXPECT_EQ(dialog->Caption(), "Routing Results");
  EXPECT_EQ(dialog->Label_Leg->Text(), "Leg 1");
  EXPECT_EQ(grid.RowCount(), 20);
  EXPECT_EQ(grid.Cells(2, 0), "Boat 2");
  EXPECT_EQ(grid.Cells(0, 5), "Losses layline left");
  EXPECT_EQ(grid.Cells(2, 2), "Reach");
  EXPECT_EQ(grid.Cells(2, 5), "not computed");
  EXPECT_EQ(grid.Cells(1, 2), "");

  dialog->SpeedButton_LegDn->Click();
  EXPECT_EQ(dialog->Label_Leg->Text(), "Leg 1");
  // From leg 1 the first two clicks reach leg 3; the third must change nothing, as the course has
  // three legs.
  for (int i = 0; i < 3; ++i) dialog->SpeedButton_LegUp->Click();
  EXPECT_EQ(dialog->Label_Leg->Text(), "Leg 3");
  EXPECT_EQ(grid.Cells(2, 2), "Beat");
  EXPECT_EQ(grid.Cells(2, 5), "Layline ashore");
  // Stepping back shows that the cells are refilled for each leg, with no beat text left behind.
  dialog->SpeedButton_LegDn->Click();
  EXPECT_EQ(dialog->Label_Leg->Text(), "Leg 2");
  EXPECT_EQ(grid.Cells(2, 2), "Reach");
}

}  // namespace
