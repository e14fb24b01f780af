// The main window's menu entries open the export, results and boat-data dialogs: each entry
// shows its own dialog once, modally.
#include <gtest/gtest.h>

#include "exchange/CFormBoatDataViewer.h"
#include "exchange/CFormExport.h"
#include "exchange/CFormImportBoatDataCsv.h"
#include "exchange/CFormImportBoatDataXCsv.h"
#include "exchange/CFormResults.h"
#include "tests/shell/CTMainWindowRig.h"

TEST(CFormGybelineExchangeMenus, EachEntryShowsItsDialog) {
  shelltest::TMainWindowRig rig;
  TForm_ExportCurrent exportCurrent(&rig.Window);
  TForm_ExportWind exportWind(&rig.Window);
  TForm_Results results(&rig.Window);
  TForm_BoatDataViewer viewer(&rig.Window);
  TForm_ImportBoatDataCsv importCsv(&rig.Window);
  TForm_ImportBoatDataXCsv importXCsv(&rig.Window);
  const struct {
    const char* Item;
    const char* ClassName;
    TForm_Master& Dialog;
  } cases[] = {
      {"MenuItem_CurrentExport", "TForm_ExportCurrent", exportCurrent},
      {"MenuItem_WindExport", "TForm_ExportWind", exportWind},
      {"MenuItem_ResultsRouting", "TForm_Results", results},
      {"MenuItem_BoatDataViewer", "TForm_BoatDataViewer", viewer},
      {"MenuItem_ImportBoatDataCsv", "TForm_ImportBoatDataCsv", importCsv},
      {"MenuItem_ImportBoatDataXCsv", "TForm_ImportBoatDataXCsv", importXCsv},
  };
  for (const auto& c : cases) rig.Register(c.ClassName, c.Dialog);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Item);
    EXPECT_EQ(rig.ShownByMenu(c.Item), std::vector<TForm*>{&c.Dialog});
  }
}
