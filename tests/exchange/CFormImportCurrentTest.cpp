// The two current import dialogs driven as a user drives them: the measurements land in the
// region file of "Measurements" that the coach-boat loads read, once however often the file is
// imported, and the grid lists them newest first across a month boundary.
#include <gtest/gtest.h>

#include "exchange/CFormImportCurrent.h"
#include "exchange/CFormImportCurrentCsv.h"
#include "exchange/CTImportJob.h"
#include "exchange/CTThreadImportCurrent.h"
#include "measurements/CTPackageMeasurement.h"
#include "platform/rtl/DateUtils.h"
#include "tests/exchange/CTImportDialogRig.h"

using namespace exchangetest;

namespace importcurrenttest {

constexpr const char* kCurrentImportFolder = ImportFolder::Current;
constexpr const char* kCurrentStoreFolder = "Measurements";
// The first test expects this to be the only file in the store folder after two imports, so a
// second file, or one under another name, fails it.
constexpr const char* kRegionFile = "Havnholm12345678901.msr";

// The measurements stored in a region file, as the program reads them back.
std::vector<TMeasured> StoredCurrents(TDialogRig& rig) {
  // Reads the region file line by line through the program's own unpacker, so the result holds one
  // entry per line of the file. A missing file gives an empty list; tests that must prove nothing
  // was written look at the folder itself with rig.Files instead.
  TStringList lines;
  const std::string path = rig.Folder(kCurrentStoreFolder) + kRegionFile;
  if (!FileExists(path)) return {};
  lines.LoadFromFile(path);
  std::vector<TMeasured> stored;
  for (int i = 0; i < lines.Count(); ++i) {
    // A fresh record for each line keeps fields of the previous line out of this one.
    TMeasured m;
    // EXPECT, not ASSERT: gtest's ASSERT macros return void and do not compile in a function that
    // returns a value. A line that fails to unpack is reported with its text and still added, so
    // the size stays the number of lines.
    EXPECT_TRUE(rig.Tools.FileTools->UnpackCurrentData(lines[i], m)) << lines[i];
    stored.push_back(m);
  }
  return stored;
}

// Local times of the region (UTC+9): 08:00 local on 1 June is 23:00 UTC on 31 May. The lines
// are out of order, and the last one lies in no region.
const char* const kCurrentLog =
    "DATE (LOC);TIME (LOC);CURRENT SPEED (KTS);CURRENT DIRECTION (TO);LATITUDE;LONGITUDE\n"
    "01.06.2026;08:00:05;1.5;20;54.5;-10.25\n"
    "01.06.2026;10:00:10;1.6;30;54.5;-10.26\n"
    "01.06.2026;09:30:00;1.7;40;54.5;-10.27\n"
    "01.06.2026;08:30:00;1.8;50;54.5;-10.28\n"
    "01.06.2026;08:40:00;1.9;60;14.5;-10.28\n";

TEST(CFormImportCurrentCsv, PreviewStoresNothingImportLandsOnceInTheRegionFile) {
  TDialogRig rig;
  rig.Write(kCurrentImportFolder, "buoy.csv", kCurrentLog);
  // Cleared first, so that the checks below can tell the preview, which leaves the flag alone,
  // from the import, which sets it.
  rig.Data.InterfaceCoachBoat.DisplayCurrentVektors = false;
  auto dialog = rig.Dialog<TForm_ImportCurrentCsv>();
  dialog->Show();
  EXPECT_EQ(dialog->Caption(), "Import current csv-Header");
  EXPECT_EQ(dialog->Grid->Cells(1, 0), "GMT");
  EXPECT_EQ(dialog->Grid->Cells(4, 0), "  Latitude");
  EXPECT_EQ(dialog->Grid->Cells(5, 0), "  Longitude");
  EXPECT_EQ(dialog->ComboBox_Owner->Items(), std::vector<std::string>{"Coach"});
  // No owner is preselected. The import further down runs in this state, and its records go to the
  // account.
  EXPECT_EQ(dialog->ComboBox_Owner->ItemIndex(), -1);
  Choose(*dialog, "buoy.csv");

  Press(dialog->Button_PreView);
  // The line in no region is counted too: five are read, though only four can be stored.
  EXPECT_EQ(dialog->Edit_CountData->Text(), "5");
  // Newest first by date and time, across the month boundary; the one in no region keeps its
  // local time.
  EXPECT_EQ(Column(*dialog->Grid, 0),
            (std::vector<std::string>{"01.06.2026", "01.06.2026", "01.06.2026", "31.05.2026",
                                      "31.05.2026"}));
  // The shift is nine hours back: 10:00:10 local becomes 01:00:10 on 1 June, 08:30:00 becomes
  // 23:30:00 on 31 May. The unshifted 08:40:00 of 1 June is therefore the latest value and comes
  // first, although its local time in the log is earlier than 10:00:10.
  EXPECT_EQ(Column(*dialog->Grid, 1),
            (std::vector<std::string>{"08:40:00", "01:00:10", "00:30:00", "23:30:00", "23:00:05"}));
  // The blank name belongs to the line at latitude 14.5, the top row after sorting.
  EXPECT_EQ(Column(*dialog->Grid, 6),
            (std::vector<std::string>{"", "Havnholm", "Havnholm", "Havnholm", "Havnholm"}));
  EXPECT_TRUE(rig.Files(kCurrentStoreFolder).empty());
  EXPECT_FALSE(rig.Data.InterfaceCoachBoat.DisplayCurrentVektors);

  Press(dialog->Button_Import);
  EXPECT_TRUE(rig.Data.InterfaceCoachBoat.DisplayCurrentVektors);
  EXPECT_EQ(dialog->Edit_CountData->Text(), "5");
  std::vector<TMeasured> stored = StoredCurrents(rig);
  // ASSERT, because the checks below index into the list and must not run on an empty one.
  ASSERT_EQ(stored.size(), 4u);  // the one in no region is not stored
  EXPECT_EQ(stored[0].Owner, kAccount);
  // The first record is the log line of 08:00:05 local, stored in UTC. Date values count in days,
  // so the tolerance of 1e-6 is about 0.09 seconds and a shift of one second would fail.
  EXPECT_NEAR(stored[0].DateTime, EncodeDate(2026, 5, 31) + EncodeTime(23, 0, 5, 0), 1e-6);
  EXPECT_NEAR(stored[0].Speed, 1.5, 1e-3);

  // The same file again, without choosing it anew: the four records must stay four, not become
  // eight.
  Press(dialog->Button_Import);
  EXPECT_EQ(StoredCurrents(rig).size(), 4u);
  EXPECT_EQ(rig.Files(kCurrentStoreFolder), std::vector<std::string>{kRegionFile});
}

// A current of 31.12.2099 15:00 UTC lies on 01.01.2100 in the region (UTC+9): stored, the current
// manager listed it on a day it cannot show. It is named by its line; the last local second of
// 2099 is stored.
TEST(CFormImportCurrentCsv, ACurrentOfALocalDayOutsideTheYearsIsNamedByItsLineAndNotStored) {
  // Both sides of the limit, one second apart. With nine hours added, 14:59:59 UTC is 23:59:59 on
  // 31.12.2099 and 15:00:00 UTC is midnight of 01.01.2100. The header marks the times as UTC,
  // written without colons.
  TDialogRig rig;
  rig.Write(kCurrentImportFolder, "edge.csv",
            "DD/MM/YY;TIME (UTC, HHMMSS);CURRENT SPEED (KTS);CURRENT DIRECTION (TO);LATITUDE;"
            "LONGITUDE\n"
            "31.12.2099;145959;1.5;20;54.5;-10.25\n"
            "31.12.2099;150000;1.6;30;54.5;-10.25\n");
  auto dialog = rig.Dialog<TForm_ImportCurrentCsv>();
  dialog->Show();
  Choose(*dialog, "edge.csv");
  Press(dialog->Button_Import);
  EXPECT_EQ(dialog->Edit_Message->Text(),
            "1 line skipped: 1 dated outside the years 1991 to 2099 (line 3)");
  // A skipped line is left out of the count, unlike a line in no region, which is read and counted
  // but not stored.
  EXPECT_EQ(dialog->Edit_CountData->Text(), "1");
  const std::vector<TMeasured> stored = StoredCurrents(rig);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_NEAR(stored[0].DateTime, EncodeDate(2099, 12, 31) + EncodeTime(14, 59, 59, 0), 1e-6);
  EXPECT_NEAR(stored[0].Speed, 1.5, 1e-3);
}

// Entry 0 is "Coach", the list's one entry. Choosing it replaces the account as owner on each
// stored record.
TEST(CFormImportCurrentCsv, TheChosenCoachBoatOwnsTheImport) {
  TDialogRig rig;
  rig.Write(kCurrentImportFolder, "buoy.csv", kCurrentLog);
  auto dialog = rig.Dialog<TForm_ImportCurrentCsv>();
  dialog->Show();
  Choose(*dialog, "buoy.csv");
  dialog->ComboBox_Owner->ChooseItem(0);
  Press(dialog->Button_Import);
  const std::vector<TMeasured> stored = StoredCurrents(rig);
  // Without this the loop below would pass on an empty list without checking anything.
  ASSERT_FALSE(stored.empty());
  for (const TMeasured& m : stored) EXPECT_EQ(m.Owner, kCoachBoat);
}

TEST(CFormImportCurrentCsv, RefusalsAndReaderMessagesEndInTheMessageLine) {
  // One refusal per row: Typed goes into the file name field as it is, Import selects the import
  // button over the preview, and Message is the whole text expected, not a part of it.
  struct TCase {
    const char* Why;
    const char* Typed;
    bool Realtime;
    bool Import;
    std::string Message;
    const char* Account;
  };
  // Each row sets up a single cause. The realtime and account rows use the good buoy.csv, so their
  // message cannot come from the file.
  const TCase cases[] = {
      {"realtime sync on", "buoy.csv", true, true, ImportMessage::NoRealtimeImport, kAccount},
      {"missing file", "gone.csv", false, true,
       std::string(ImportMessage::FileNotFound) + "gone.csv", kAccount},
      {"name leading out", "../buoy.csv", false, false,
       std::string(ImportMessage::InvalidFileName) + "../buoy.csv", kAccount},
      {"header without speed", "nospeed.csv", false, true, "Speed not found in header", kAccount},
      {"empty file", "empty.csv", false, false, "empty.csv: the file has no line", kAccount},
      {"header only", "header.csv", false, true,
       "header.csv: the file has no data line below its header", kAccount},
      {"account key no number", "buoy.csv", false, true,
       std::string(ImportMessage::OwnerNotNumber) + "12x" + ImportMessage::OwnerKeyHint, "12x"},
      {"account key empty", "buoy.csv", false, true,
       std::string(ImportMessage::OwnerNotNumber) + "(none)" + ImportMessage::OwnerKeyHint, ""},
  };
  TDialogRig rig;
  rig.Write(kCurrentImportFolder, "buoy.csv", kCurrentLog);
  rig.Write(kCurrentImportFolder, "nospeed.csv",
            "DATE (LOC);TIME (LOC);LATITUDE;LONGITUDE\n01.06.2026;10:00:00;54;-10\n");
  rig.Write(kCurrentImportFolder, "empty.csv", "");
  rig.Write(kCurrentImportFolder, "header.csv",
            "DATE (LOC);TIME (LOC);CURRENT SPEED (KTS);CURRENT DIRECTION (TO);LATITUDE;"
            "LONGITUDE\n");
  // A readable buoy.csv outside the import folder as well, for the row whose typed name leads out
  // of it.
  testsupport::WriteAll(rig.Folder("") + "buoy.csv", kCurrentLog);
  auto dialog = rig.Dialog<TForm_ImportCurrentCsv>();
  // One dialog serves all rows and is shown and closed for each. Realtime and account are set on
  // every pass, so no row inherits them from the one before.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    rig.Data.InterfaceMeasured.MeasuredCurrentRealtime = c.Realtime;
    rig.Data.InterfaceSystem.AccountID = c.Account;
    dialog->Show();
    dialog->Edit_FileName->SetText(c.Typed);
    Press(c.Import ? dialog->Button_Import : dialog->Button_PreView);
    EXPECT_EQ(dialog->Edit_Message->Text(), c.Message);
    EXPECT_TRUE(rig.Files(kCurrentStoreFolder).empty());
    // Asking for a missing file must not create it.
    EXPECT_FALSE(FileExists(rig.Folder(kCurrentImportFolder) + "gone.csv"));
    dialog->Close();
  }
  // The last row left the account empty, so it is restored here. Realtime is on again, which
  // refuses an import, as the first row shows.
  rig.Data.InterfaceMeasured.MeasuredCurrentRealtime = true;
  rig.Data.InterfaceSystem.AccountID = kAccount;
  dialog->Show();
  Choose(*dialog, "buoy.csv");
  Press(dialog->Button_PreView);  // a preview stays possible
  EXPECT_EQ(dialog->Edit_CountData->Text(), "5");
}

// ---- Laid-out files ----------------------------------------------------------------------------

// Separator ",", GMT; date, time, latitude, longitude, speed, direction, wind speed, wind angle
// in columns 1 to 8; "dd.mm.yyyy", "hh:mm:ss", DMM positions, knots, "from", no wind.
void SetLayout(TDataFactory& data) {
  // Entries 3 to 10 hold the column numbers 1 to 8 in the order named above, so entry 3 is the
  // date column. The combos of the dialog use the same indexes.
  data.InterfaceMeasured.MeasuredCurrentDataOrder = {1, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
  data.InterfaceMeasured.MeasuredCurrentDataFormat = {0, 0, 0, 1, 1, 1, 0, 1, 0, 0, 0};
}

const char* const kLaidOut =
    "01.06.2026,10:00:00,54:30.000N,010:15.000W,1.5,190,0,0\n"
    "01.06.2026,1x:00:05,54:30.000N,010:15.000W,1.5,190,0,0\n"
    "01.06.2026,10:00:10,54:30.000N,010:15.500W,1.6,180,0,0\n"
    "01.06.2026,10:00:20,14:30.000N,010:15.500W,1.6,180,0,0\n";

TEST(CFormImportCurrent, LaidOutFileImportsOnceAndAnUnreadableTimeSkipsOnlyItsLine) {
  TDialogRig rig;
  SetLayout(rig.Data);
  rig.Write(kCurrentImportFolder, "flat.txt", kLaidOut);
  auto dialog = rig.Dialog<TForm_ImportCurrent>();
  dialog->Show();
  EXPECT_EQ(dialog->Caption(), "Import currents");
  EXPECT_EQ(dialog->Grid->Cells(2, 0), "kts");
  EXPECT_EQ(dialog->OrderCombos[0]->Text(), ",");
  EXPECT_EQ(dialog->FormatCombos[7]->Text(), "deg floation from");
  Choose(*dialog, "flat.txt");

  Press(dialog->Button_PreView);
  // Four lines less the unreadable one; the line in no region still counts.
  EXPECT_EQ(dialog->Edit_CountData->Text(), "3");
  EXPECT_EQ(dialog->Edit_Message->Text(),
            "1 line skipped: 1 with an unreadable date or time (line 2)");
  // "from" 190 is "to" 10, 180 is 0.
  EXPECT_EQ(Column(*dialog->Grid, 3), (std::vector<std::string>{"000", "000", "010"}));
  // The line in no region is the newest at 10:00:20 and so has the top row.
  EXPECT_EQ(Column(*dialog->Grid, 8), (std::vector<std::string>{"", "Havnholm", "Havnholm"}));
  EXPECT_TRUE(rig.Files(kCurrentStoreFolder).empty());

  Press(dialog->Button_Import);
  // Three lines were read, two of them in the region. The second import must leave it at two.
  EXPECT_EQ(StoredCurrents(rig).size(), 2u);
  Press(dialog->Button_Import);
  EXPECT_EQ(StoredCurrents(rig).size(), 2u);
}

// A file with no line to read says so in the message line, naming the file.
TEST(CFormImportCurrent, AFileWithoutALineSaysSo) {
  TDialogRig rig;
  SetLayout(rig.Data);
  rig.Write(kCurrentImportFolder, "empty.txt", "");
  auto dialog = rig.Dialog<TForm_ImportCurrent>();
  dialog->Show();
  Choose(*dialog, "empty.txt");
  // Preview and import must both end with the same message and a count of zero.
  for (TButton* button : {dialog->Button_PreView, dialog->Button_Import}) {
    Press(button);
    EXPECT_EQ(dialog->Edit_CountData->Text(), "0");
    EXPECT_EQ(dialog->Edit_Message->Text(), "empty.txt: the file has no line");
  }
  EXPECT_TRUE(rig.Files(kCurrentStoreFolder).empty());
}

TEST(CFormImportCurrent, ALayoutComboChangeIsStoredAndOneWithoutSelectionRefusesTheImport) {
  TDialogRig rig;
  SetLayout(rig.Data);
  rig.Write(kCurrentImportFolder, "flat.txt", kLaidOut);
  auto dialog = rig.Dialog<TForm_ImportCurrent>();
  dialog->Show();
  // A change made in the combo goes straight to the shared settings under the same index, and the
  // settings file exists afterwards, before any import is started.
  dialog->OrderCombos[3]->ChooseItem(4);
  EXPECT_EQ(rig.Data.InterfaceMeasured.MeasuredCurrentDataOrder[3], 4);
  EXPECT_TRUE(FileExists(rig.Tools.FileTools->GetIniFileName()));
  // Clearing the selection is stored as -1, which leaves the date without a column and the layout
  // incomplete.
  dialog->OrderCombos[3]->SetItemIndex(-1);
  EXPECT_EQ(rig.Data.InterfaceMeasured.MeasuredCurrentDataOrder[3], -1);
  Choose(*dialog, "flat.txt");
  Press(dialog->Button_Import);
  EXPECT_EQ(dialog->Edit_Message->Text(), MessageLayoutIncomplete);
  EXPECT_TRUE(rig.Files(kCurrentStoreFolder).empty());
  // A refused import has to give the button back, so that the user can complete the layout and try
  // again.
  EXPECT_TRUE(dialog->Button_Import->Enabled());
}

}  // namespace importcurrenttest
