// The boat data viewer: a tab per filtered track, the sample rows with blanks for the no-value
// marker, the extra columns named by the track, the edits, and the chosen tab across showings.
#include "exchange/CFormBoatDataViewer.h"

#include <gtest/gtest.h>

#include "core/CTConstants.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/fmx/TabControl.h"
#include "platform/grid/Grid.h"
#include "platform/rtl/DateUtils.h"
#include "tests/exchange/CTImportDialogRig.h"

namespace {

// A keyword-imported track: boat values, no extra values (all 99999, no names).
TTrack ViewerKeywordTrack() {
  TTrack track;
  track.SailNo = "GER 7";
  track.Polar = "J70";
  track.Helm = "Anna";
  track.FileNameParm = "/x/Havnholm2026Jun01.trk";
  track.TimeBeg = EncodeTime(10, 0, 0, 0);
  track.TimeEnd = EncodeTime(10, 0, 10, 0);
  for (int i = 0; i < 2; ++i) {
    TTrackPoint point;
    point.Time = EncodeTime(10, 0, 10 * i, 0);
    point.SOW = 6.5f;
    point.HDG = 7.0f;
    point.TWA = 42.0f;
    point.AWA = -30.0f;
    point.HEEL = 12.5f;
    point.RUD = NoValue;
    point.TWS = 14.0f;
    point.TWD = 270.0f;
    point.TCS = 0.5f;
    point.TCD = 90.0f;
    point.XVAL.fill(NoValue);
    track.ListPoints.push_back(point);
  }
  return track;
}

// An extended-import track: only extra values, named, the boat values all 99999.
TTrack ViewerExtendedTrack() {
  TTrack track;
  track.FileNameParm = "/x/Elsewhere.trk";
  track.ListNames = {"Load", "Trim"};
  track.ListDigits = {1, 0};
  TTrackPoint point;
  point.Time = EncodeTime(11, 0, 0, 0);
  for (float* value : {&point.SOW, &point.HDG, &point.TWA, &point.AWA, &point.HEEL, &point.RUD,
                       &point.TWS, &point.TWD, &point.TCS, &point.TCD}) {
    *value = NoValue;
  }
  point.XVAL.fill(NoValue);
  point.XVAL[0] = 12.34f;
  point.XVAL[1] = 3.0f;
  track.ListPoints.push_back(point);
  return track;
}

// The cells of a row with their blanks taken off (the angle columns pad a missing value with
// blanks to their width).
std::vector<std::string> ViewerRow(const TTMSFMXGrid& grid, int row, int from, int to) {
  std::vector<std::string> cells;
  for (int col = from; col <= to; ++col) {
    std::string text = grid.Cells(col, row);
    std::erase(text, ' ');
    cells.push_back(text);
  }
  return cells;
}

TEST(CFormBoatDataViewer, ShowsEachFilteredTrackOnItsTab) {
  exchangetest::TDialogRig rig;
  rig.Data.InterfaceTracks.FilterListTrack = {ViewerKeywordTrack(), ViewerExtendedTrack()};
  auto dialog = rig.Dialog<TForm_BoatDataViewer>();
  dialog->Show();
  EXPECT_EQ(dialog->Caption(), "Boat data viewer");
  ASSERT_EQ(dialog->TabControl_Data->TabCount(), 2);
  EXPECT_EQ(dialog->TabControl_Data->Tabs(0)->Text(), "GER 7");
  EXPECT_EQ(dialog->TabControl_Data->Tabs(1)->Text(), "no sailno");
  const TTMSFMXGrid& grid = *dialog->TMSFMXGrid_Data;
  EXPECT_EQ(grid.Cells(0, 0), "Time");
  EXPECT_EQ(grid.Cells(10, 0), "CURRD");
  EXPECT_EQ(grid.RowCount(), 3);
  EXPECT_EQ(grid.Cells(0, 2), "10:00:10");
  EXPECT_EQ(ViewerRow(grid, 1, 11, 20), std::vector<std::string>(10, ""));
  // The rudder holds the no-value marker.
  EXPECT_EQ(ViewerRow(grid, 1, 6, 6), std::vector<std::string>{""});
  EXPECT_EQ(grid.Cells(2, 1), "007");
  EXPECT_EQ(dialog->Edit_Region->Text(), "Havnholm");
  EXPECT_EQ(dialog->Edit_Class->Text(), "J70");
  EXPECT_EQ(dialog->Edit_Helm->Text(), "Anna");
  EXPECT_EQ(dialog->Edit_TimeFrom->Text(), "10:00:00");
  EXPECT_EQ(dialog->Edit_TimeTo->Text(), "10:00:10");
  EXPECT_EQ(dialog->Edit_Count->Text(), "2");

  dialog->TabControl_Data->SetTabIndex(1);
  EXPECT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(grid.Cells(11, 0), "Load");
  EXPECT_EQ(grid.Cells(12, 0), "Trim");
  EXPECT_EQ(grid.Cells(11, 1), "12.3");
  EXPECT_EQ(grid.Cells(12, 1), "3");
  EXPECT_EQ(ViewerRow(grid, 1, 1, 10), std::vector<std::string>(10, ""));
  EXPECT_EQ(dialog->Edit_Region->Text(), "");

  // Back on a track without value names: the other track's names head no column of it.
  dialog->TabControl_Data->SetTabIndex(0);
  EXPECT_EQ(ViewerRow(grid, 0, 11, 20), std::vector<std::string>(10, ""));
}

TEST(CFormBoatDataViewer, AShowingKeepsTheChosenTabWhileItExists) {
  exchangetest::TDialogRig rig;
  rig.Data.InterfaceTracks.FilterListTrack = {ViewerKeywordTrack(), ViewerExtendedTrack()};
  auto dialog = rig.Dialog<TForm_BoatDataViewer>();
  dialog->Show();
  dialog->TabControl_Data->SetTabIndex(1);
  dialog->Close();
  dialog->Show();
  EXPECT_EQ(dialog->TabControl_Data->TabIndex(), 1);
  EXPECT_EQ(dialog->Edit_Count->Text(), "1");

  dialog->Close();
  rig.Data.InterfaceTracks.FilterListTrack.pop_back();
  dialog->Show();
  EXPECT_EQ(dialog->TabControl_Data->TabIndex(), -1);
  EXPECT_EQ(dialog->TMSFMXGrid_Data->RowCount(), 1);
  // The header row alone, without the value names of the track no longer shown.
  EXPECT_EQ(ViewerRow(*dialog->TMSFMXGrid_Data, 0, 11, 20), std::vector<std::string>(10, ""));
  EXPECT_EQ(dialog->Edit_Count->Text(), "");

  dialog->Close();
  rig.Data.InterfaceTracks.FilterListTrack.clear();
  dialog->Show();
  EXPECT_EQ(dialog->TabControl_Data->TabCount(), 0);
  EXPECT_EQ(dialog->Edit_Helm->Text(), "");
}

}  // namespace
