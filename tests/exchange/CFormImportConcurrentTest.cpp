// Import jobs on their worker threads beside each other and beside the UI thread: a track, a
// current and a wind import started from three dialogs without waiting in between, while the
// UI thread keeps reading the dialogs' grids and the shared state. Run under ThreadSanitizer:
// the jobs share the tools, the packages and the state hub.
#include <gtest/gtest.h>

#include <mutex>

#include "exchange/CFormImportCurrentCsv.h"
#include "exchange/CFormImportTracksGPX.h"
#include "exchange/CFormImportWindcsv.h"
#include "exchange/CTThreadImportTracksGpx.h"
#include "platform/rtl/Dispatcher.h"
#include "tests/exchange/CTExchangeTestSupport.h"
#include "tests/exchange/CTImportDialogRig.h"
#include "tests/support/TestLoad.h"

using namespace exchangetest;

namespace importconcurrenttest {

TEST(CFormImportConcurrent, ThreeImportsAtOnceEachStoreTheirOwnData) {
  TDialogRig rig;
  rig.Write(ImportFolder::Tracks, "race.gpx", Gpx({Fixes(500)}, TGpxLayout::OneLine));
  rig.Write(ImportFolder::Current, "buoy.csv",
            "DATE (LOC);TIME (LOC);CURRENT SPEED (KTS);CURRENT DIRECTION (TO);LATITUDE;LONGITUDE\n"
            "01.06.2026;08:00:05;1.5;20;54.5;-10.25\n"
            "01.06.2026;10:00:10;1.6;30;54.5;-10.26\n");
  rig.Write(ImportFolder::Wind, "wind.csv",
            "DATETIMEUTC,TWS,TWD,LAT,LON\n"
            "01/06/2026 10:00:00,10,180,54.5,-10.25\n"
            "01/06/2026 10:00:10,11,190,54.5,-10.26\n");
  auto tracks = rig.Dialog<TForm_ImportTracksGPX>();
  auto currents = rig.Dialog<TForm_ImportCurrentCsv>();
  auto winds = rig.Dialog<TForm_ImportWindcsv>();
  tracks->SetProvider("gpx");
  tracks->Show();
  currents->Show();
  winds->Show();
  Choose(*tracks, "race.gpx");
  Choose(*currents, "buoy.csv");
  Choose(*winds, "wind.csv");

  tracks->Button_Import->Click();
  currents->Button_Import->Click();
  winds->Button_Import->Click();
  // The UI thread reads what the jobs change through it while they run.
  ASSERT_TRUE(TDispatcher::RunUntil(
      [&] {
        (void)tracks->Grid->Cells(1, TracksGpxRow::Count);
        (void)currents->Edit_CountData->Text();
        {
          std::lock_guard shared(rig.Data.SharedStateLock);
          (void)rig.Data.InterfaceCoachBoat.DisplayWindBarbs;
        }
        return tracks->Button_Import->Enabled() && currents->Button_Import->Enabled() &&
               winds->Button_Import->Enabled();
      },
      60000));
  ASSERT_TRUE(TThread::TerminateAndWaitAll(testsupport::LoadScaledMs(60000)));
  TDispatcher::ProcessMessages();

  // What each job stored. (Their texts in the dialogs are not compared: the toolbox skips a
  // change while another change holds the UI lock, and the modal dialogs never let a user run
  // two imports at once.)
  EXPECT_EQ(rig.Files("DataTracks").size(), 2u);
  EXPECT_EQ(rig.Files("Measurements").size(), 1u);
  EXPECT_EQ(rig.Files("DataWind").size(), 1u);
  EXPECT_TRUE(tracks->Button_Import->Enabled());
  EXPECT_TRUE(currents->Button_Import->Enabled());
  EXPECT_TRUE(winds->Button_Import->Enabled());
  EXPECT_TRUE(rig.Data.InterfaceTime.PlayerEnabled.load());
}

}  // namespace importconcurrenttest
