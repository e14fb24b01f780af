// The main window's menu entries open the export, results and boat-data dialogs: each entry
// shows its own dialog once, modally.
#include <gtest/gtest.h>

#include "exchange/CFormBoatDataViewer.h"
#include "exchange/CFormExport.h"
#include "exchange/CFormImportBoatDataCsv.h"
#include "exchange/CFormImportBoatDataXCsv.h"
#include "exchange/CFormResults.h"
#include "tests/shell/CTMainWindowRig.h"

// Clicks six menu entries of the main window in turn and checks which forms each one shows. All
// six forms are registered before the first click, so an entry wired to a neighbour's dialog would
// show that one and be caught. ShownByMenu's result is compared by address with a list of exactly
// one form, which also fails when nothing opens or a form shows twice. The table refers to the
// forms through their common base, so one loop serves all the types.
TEST(CFormGybelineExchangeMenus, EachEntryShowsItsDialog) {
  shelltest::TMainWindowRig rig;
  TForm_ExportCurrent exportCurrent(&rig.Window);
  TForm_ExportWind exportWind(&rig.Window);
  TForm_Results results(&rig.Window);
  TForm_BoatDataViewer viewer(&rig.Window);
  TForm_ImportBoatDataCsv importCsv(&rig.Window);
  TForm_ImportBoatDataXCsv importXCsv(&rig.Window);
  rig.Register<TDialogKind::ExportCurrent>(exportCurrent);
  rig.Register<TDialogKind::ExportWind>(exportWind);
  rig.Register<TDialogKind::Results>(results);
  rig.Register<TDialogKind::BoatDataViewer>(viewer);
  rig.Register<TDialogKind::ImportBoatDataCsv>(importCsv);
  rig.Register<TDialogKind::ImportBoatDataXCsv>(importXCsv);
  const struct {
    const char* Item;
    TForm_Master& Dialog;
  } cases[] = {
      {"MenuItem_CurrentExport", exportCurrent}, {"MenuItem_WindExport", exportWind},
      {"MenuItem_ResultsRouting", results},      {"MenuItem_BoatDataViewer", viewer},
      {"MenuItem_ImportBoatDataCsv", importCsv}, {"MenuItem_ImportBoatDataXCsv", importXCsv},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Item);
    EXPECT_EQ(rig.ShownByMenu(c.Item), std::vector<TForm*>{&c.Dialog});
  }
}
