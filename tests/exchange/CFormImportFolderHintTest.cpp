// An import dialog whose folder holds no file of its kind names the folder in its message line,
// and says nothing of it once the folder holds one.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "exchange/CFormImportBoatDataCsv.h"
#include "exchange/CFormImportCurrent.h"
#include "exchange/CFormImportCurrentCsv.h"
#include "exchange/CFormImportTracksCsv.h"
#include "exchange/CFormImportTracksGPX.h"
#include "exchange/CFormImportWindcsv.h"
#include "exchange/CTImportJob.h"
#include "platform/rtl/SysUtils.h"
#include "tests/exchange/CTImportDialogRig.h"

using namespace exchangetest;

namespace importfolderhinttest {

// Runs one scenario over a table of import dialogs: each row supplies a factory, a folder and an
// extension, and the test shows the dialog twice, before and after a matching file is written.
// Each row gets a new rig, so its folder starts without the files of earlier rows.
struct THintCase {
  const char* Dialog;
  std::function<std::unique_ptr<TForm_Import>(TDialogRig&)> Make;
  const char* Folder;
  // Written without its dot, as it serves both the message ("No csv files in ...") and the file
  // name ("log.csv").
  const char* Ext;
};

template <class T>
std::unique_ptr<TForm_Import> Made(TDialogRig& rig) {
  return rig.Dialog<T>();
}

// This dialog serves several formats, so its provider is set before the first Show lists files.
std::unique_ptr<TForm_Import> GpxDialog(TDialogRig& rig) {
  auto dialog = rig.Dialog<TForm_ImportTracksGPX>();
  dialog->SetProvider("gpx");
  return dialog;
}

const THintCase kHintCases[] = {
    {"tracks csv", Made<TForm_ImportTracksCsv>, ImportFolder::Tracks, "csv"},
    {"tracks gpx", GpxDialog, ImportFolder::Tracks, "gpx"},
    {"current csv", Made<TForm_ImportCurrentCsv>, ImportFolder::Current, "csv"},
    {"current flat file", Made<TForm_ImportCurrent>, ImportFolder::Current, "txt"},
    {"wind csv", Made<TForm_ImportWindcsv>, ImportFolder::Wind, "csv"},
    {"wind nmea", Made<TForm_ImportWindNMEA>, ImportFolder::Wind, "nmea"},
    {"boat data csv", Made<TForm_ImportBoatDataCsv>, ImportFolder::BoatData, "csv"}};

TEST(CFormImportFolderHint, AnEmptyListNamesItsFolderInTheMessageLine) {
  for (const THintCase& c : kHintCases) {
    SCOPED_TRACE(c.Dialog);
    TDialogRig rig;
    auto dialog = c.Make(rig);
    dialog->Show();
    EXPECT_EQ(dialog->Edit_Message->Text(), std::string("No ") + c.Ext + " files in " +
                                                ExcludeTrailingPathDelimiter(rig.Folder(c.Folder)));
    // The same dialog is shown again, so the second Show must list the folder anew and clear the
    // message the first one left.
    dialog->Close();
    rig.Write(c.Folder, std::string("log.") + c.Ext, "\n");
    dialog->Show();
    EXPECT_EQ(dialog->ListBox_ListFiles->Count(), 1);
    EXPECT_EQ(dialog->Edit_Message->Text(), "");
    dialog->Close();
  }
}

}  // namespace importfolderhinttest
