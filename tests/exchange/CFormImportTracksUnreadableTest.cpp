// An import of a track log the reader cannot read: nothing is stored, yet the end of the import
// is the same as after a good one: the track filter is built again, the bowline boats sail
// again and the dialog's buttons come back.
#include <gtest/gtest.h>

#include "exchange/CFormImportTracksCsv.h"
#include "exchange/CTImportJob.h"
#include "tests/exchange/CTImportDialogRig.h"

using namespace exchangetest;

TEST(CFormImportTracksCsvUnreadable, AnUnreadableLogStillRefreshesTheTracksAndTheButtons) {
  TDialogRig rig;
  rig.Write(ImportFolder::Tracks, "broken.csv", "\x01\x02 no header, no fix\n\xff\xfe");
  rig.Data.InterfaceTracks.FilterTracksBowLine = true;
  rig.Data.InterfaceTime.DateTimeGMT = 46174.5;  // 2026-06-01 12:00
  rig.Data.InterfaceRouting.TrackTimeGMT = 0.0;
  auto dialog = rig.Dialog<TForm_ImportTracksCsv>();
  dialog->Show();
  Choose(*dialog, "broken.csv");
  Press(dialog->Button_Import);
  EXPECT_TRUE(rig.Files("DataTracks").empty());
  EXPECT_TRUE(rig.Steps.Trace.Has("LoadFilteredListTracks"));
  EXPECT_TRUE(rig.Steps.Trace.Has("SetBoatTracksAtTime"));
  // The bowline routing sails from the shown time.
  EXPECT_EQ(rig.Data.InterfaceRouting.TrackTimeGMT, 46174.5);
  EXPECT_TRUE(dialog->Button_Import->Enabled());
  EXPECT_TRUE(dialog->Button_PreView->Enabled());
}
