// The boat-data jobs beside the UI thread: a keyword import stores a track and its wind while the
// extended dialog loads a header on its own worker and the UI thread changes that dialog's rows,
// which read the loaded header. Run under ThreadSanitizer.
#include <gtest/gtest.h>

#include "exchange/CFormImportBoatDataCsv.h"
#include "exchange/CFormImportBoatDataXCsv.h"
#include "exchange/CTImportJob.h"
#include "platform/fmx/ListBox.h"
#include "platform/rtl/Dispatcher.h"
#include "tests/exchange/CTImportDialogRig.h"
#include "tests/support/TestLoad.h"

using namespace exchangetest;

namespace importboatdataconcurrenttest {

TEST(CFormImportBoatDataConcurrent, AnImportAndAHeaderLoadRunBesideTheRowChanges) {
  TDialogRig rig;
  std::string log = "UTC,LAT,LON,TWS,TWD,LOAD\n";
  for (int s = 0; s < 60; ++s) {
    log += "2026-06-01T10:00:" + std::string(s < 10 ? "0" : "") + std::to_string(s) +
           "Z,54.5,-10.25,12,180," + std::to_string(s) + "\n";
  }
  rig.Write(ImportFolder::BoatData, "log.csv", log);
  auto keyword = rig.Dialog<TForm_ImportBoatDataCsv>();
  auto extended = rig.Dialog<TForm_ImportBoatDataXCsv>();
  keyword->Show();
  extended->Show();
  Choose(*keyword, "log.csv");
  Choose(*extended, "log.csv");
  Press(keyword->Button_Load);

  keyword->Button_Import->Click();
  extended->Button_Load->Click();
  int changes = 0;
  ASSERT_TRUE(TDispatcher::RunUntil(
      [&] {
        extended->ComboBox_Column[0]->SetItemIndex(++changes % 2);
        return keyword->Button_Import->Enabled() && extended->Button_Load->Enabled();
      },
      60000));
  ASSERT_TRUE(TThread::TerminateAndWaitAll(testsupport::LoadScaledMs(60000)));
  TDispatcher::ProcessMessages();

  EXPECT_EQ(rig.Files("DataTracks").size(), 2u);
  EXPECT_EQ(rig.Files("DataWind").size(), 1u);
  // (The combos' items are not compared: the toolbox skips a change while another change holds
  // the UI lock, and the modal dialogs never let a user run two jobs at once.)
  EXPECT_EQ(rig.Data.InterfaceTracks.Header.Count(), 6);
  EXPECT_TRUE(rig.Data.InterfaceTime.PlayerEnabled.load());
}

}  // namespace importboatdataconcurrenttest
