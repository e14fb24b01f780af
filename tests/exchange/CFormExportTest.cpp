// The "Export currents" and "Export wind" dialogs: what they list and show, the chosen file
// exported under its own name, the region's time zone for wind, and the message line.
#include "exchange/CFormExport.h"

#include <gtest/gtest.h>

#include "measurements/CTDataReader.h"
#include "measurements/CTPackageMeasurement.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/DateUtils.h"
#include "tests/exchange/CTImportDialogRig.h"

namespace {

using exchangetest::TDialogRig;

// 13:00 on 15 January 2023 (day 44941) in the chart region, whose zone is UTC+9: 04:00 GMT.
const TDateTime kFormExportLocal = EncodeDate(2023, 1, 15) + EncodeTime(13, 0, 0, 0);

// Clicks the entry of the list that reads name.
void FormExportChoose(TForm_Export& dialog, const std::string& name) {
  const std::vector<std::string> items = dialog.ListBox_ListFiles->Items();
  for (size_t i = 0; i < items.size(); ++i) {
    // Clicks the first match only; a second entry of the same name would not be reached.
    if (items[i] == name) return dialog.ListBox_ListFiles->ClickItem(static_cast<int>(i));
  }
  // Marks the test as failed but does not stop it: the caller goes on with nothing chosen.
  ADD_FAILURE() << name << " is not listed";
}

TEST(CFormExport, TheCurrentDialogExportsTheChosenFile) {
  TDialogRig rig;
  TMeasured measured;
  // The time is already UTC, so it is exported unshifted: noon on 15 March 2023 is day 45000 plus
  // 0.5.
  measured.IsUTC = true;
  measured.Owner = exchangetest::kAccount;
  measured.DateTime = EncodeDate(2023, 3, 15) + EncodeTime(12, 0, 0, 0);
  // Longitude comes first and both are in minutes of arc: 3270 is 54.5 degrees north. The exported
  // line puts the latitude first.
  measured.Position = {-605.25f, 3270.0f};
  measured.Speed = 1.25f;
  // Rounds to 360 in the whole-degree column and is not wrapped to 0.
  measured.Dir = 359.6f;
  // Written before the dialog is shown, because the list is expected to hold the file right after
  // Show.
  rig.Write(TPackageMeasurement::CurrentFolder, "A.msr",
            rig.Tools.FileTools->PackCurrentData(measured) + "\n");
  auto dialog = rig.Dialog<TForm_ExportCurrent>();
  dialog->Show();
  EXPECT_EQ(dialog->Caption(), "Export currents");
  EXPECT_EQ(dialog->ComboBox_Format->Items(), std::vector<std::string>{"csv"});
  EXPECT_EQ(dialog->ListBox_ListFiles->Items(), std::vector<std::string>{"A.msr"});
  FormExportChoose(*dialog, "A.msr");
  EXPECT_EQ(dialog->Edit_FileName->Text(), "A.msr");

  dialog->Button_Export->Click();
  EXPECT_EQ(dialog->Edit_Message->Text(), "Export ready");
  EXPECT_EQ(testsupport::ReadAll(rig.Folder(ExportFolder) + "A_currents.csv"),
            "UTC,Lat,Lon,Kts,Deg true\n45000.500000,3270.000000,-605.250000,1.25,360\n");
}

TEST(CFormExport, TheWindDialogTurnsTheRegionsLocalTimeToGMT) {
  TDialogRig rig;
  TMeasuredWind record;
  record.Region = 0;
  // Local time this time: 13:00 less 9 hours is 04:00 GMT, or 4/24 of a day, hence the .166667
  // behind day 44941 in the exported line.
  record.DateTime = kFormExportLocal;
  record.Position = {-630.0f, 3270.0f};
  record.Speed = 12.3f;
  record.Dir = 245.4f;
  // The checksums go in a list of their own, one for each record and in the same order.
  TDataReader(rig.Tools).SaveListMeasuredWind(rig.Folder(TPackageMeasurement::WindFolder) + "B.mwd",
                                              {record}, {TDataReader::GetCheckSum(record)});
  auto dialog = rig.Dialog<TForm_ExportWind>();
  dialog->Show();
  EXPECT_EQ(dialog->Caption(), "Export wind");
  EXPECT_EQ(dialog->ListBox_ListFiles->Items(), std::vector<std::string>{"B.mwd"});
  FormExportChoose(*dialog, "B.mwd");
  dialog->Button_Export->Click();
  EXPECT_EQ(dialog->Edit_Message->Text(), "Export ready");
  EXPECT_EQ(testsupport::ReadAll(rig.Folder(ExportFolder) + "B_wind.csv"),
            "UTC,Lat,Lon,TWS,TWD\n44941.166667,3270.000000,-630.000000,12.3,245\n");
}

TEST(CFormExport, TheMessageLineTellsWhyNothingWasExported) {
  TDialogRig rig;
  auto dialog = rig.Dialog<TForm_ExportCurrent>();
  dialog->Show();
  // Pressed with no file chosen and the folder empty.
  dialog->Button_Export->Click();
  // No file stored at all: not the name is at fault.
  EXPECT_EQ(dialog->Edit_Message->Text(), "Nothing to export: no file in \"Measurements\"");
  auto wind = rig.Dialog<TForm_ExportWind>();
  wind->Show();
  wind->Button_Export->Click();
  EXPECT_EQ(wind->Edit_Message->Text(), "Nothing to export: no file in \"DataWind\"");
  // With a name typed in, the message turns to the missing file, although the folder is still as
  // empty as before.
  dialog->Edit_FileName->SetText("Typed.msr");
  dialog->Button_Export->Click();
  EXPECT_EQ(dialog->Edit_Message->Text(), "file not found");
  // The refused exports left nothing behind, neither a file of the typed name nor an export.
  EXPECT_TRUE(rig.Files(TPackageMeasurement::CurrentFolder).empty());
  EXPECT_TRUE(rig.Files(ExportFolder).empty());
}

}  // namespace
