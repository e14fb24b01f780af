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
    TDialogKind Kind;
    TForm_Master& Dialog;
  } cases[] = {
      {"MenuItem_CurrentExport", TDialogKind::ExportCurrent, exportCurrent},
      {"MenuItem_WindExport", TDialogKind::ExportWind, exportWind},
      {"MenuItem_ResultsRouting", TDialogKind::Results, results},
      {"MenuItem_BoatDataViewer", TDialogKind::BoatDataViewer, viewer},
      {"MenuItem_ImportBoatDataCsv", TDialogKind::ImportBoatDataCsv, importCsv},
      {"MenuItem_ImportBoatDataXCsv", TDialogKind::ImportBoatDataXCsv, importXCsv},
  };
  for (const auto& c : cases) rig.Register(c.Kind, c.Dialog);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Item);
    EXPECT_EQ(rig.ShownByMenu(c.Item), std::vector<TForm*>{&c.Dialog});
  }
}
