// The three wind import dialogs driven as a user drives them: the measurements land in the day
// files of "DataWind" that the measured-wind reader reads back, once however often the log is
// imported, and the live hot file's read position is never moved by an import.
#include <gtest/gtest.h>

#include <cstdio>

#include "exchange/CFormImportWindcsv.h"
#include "exchange/CTImportJob.h"
#include "measurements/CTDataReader.h"
#include "platform/fmx/Layouts.h"
#include "platform/rtl/DateUtils.h"
#include "tests/exchange/CTImportDialogRig.h"

using namespace exchangetest;

namespace importwindtest {

constexpr const char* kWindImportFolder = ImportFolder::Wind;
constexpr const char* kWindStoreFolder = "DataWind";
// The number closing the name is not read as the owner of the winds inside: the NMEA test below
// finds winds owned by 55555555555 in this same file. The day is the region's local one, so 10:00
// UTC, 19:00 there, still falls on 1 June.
constexpr const char* kDayFile = "Havnholm2026Jun0112345678901.mwd";

// Goes through the program's own reader, so a test checks what a later load would see and not the
// file's raw text. The sums the reader also fills are dropped. A test whose winds fall on another
// day must pass that day's file name.
TListMeasuredWind StoredWinds(TDialogRig& rig, const std::string& name = kDayFile) {
  TDataReader reader(rig.Tools);
  TListMeasuredWind winds;
  TListCardinal sums;
  reader.LoadListMeasured(rig.Folder(kWindStoreFolder) + name, winds, sums);
  return winds;
}

// Three winds in UTC, 10:00:00 to 10:00:20; the last one in no region.
const char* const kWindLog =
    "DATETIMEUTC,TWS,TWD,LAT,LON\n"
    "01/06/2026 10:00:00,10,180,54.5,-10.25\n"
    "01/06/2026 10:00:10,11,190,54.5,-10.26\n"
    "01/06/2026 10:00:20,12,200,14.5,-10.27\n";

TEST(CFormImportWindcsv, PreviewStoresNothingImportLandsOnceInTheDayFile) {
  TDialogRig rig;
  rig.Write(kWindImportFolder, "wind.csv", kWindLog);
  // An empty file of the other format in the same folder: the list check below holds only if the
  // dialog filters by file type.
  rig.Write(kWindImportFolder, "log.nmea", "");
  // Starts false so that the two buttons can be told apart: the preview must leave it so, the
  // import must turn it on.
  rig.Data.InterfaceCoachBoat.DisplayWindBarbs = false;
  // An arbitrary mark standing for the live read position; it must still be 77 after a preview and
  // two imports.
  rig.Data.InterfaceMeasured.MeasuredWindLine = 77;
  auto dialog = rig.Dialog<TForm_ImportWindcsv>();
  dialog->Show();
  EXPECT_EQ(dialog->Caption(), "Import wind csv-Header");
  EXPECT_EQ(dialog->Grid->Cells(1, 0), "Time");
  EXPECT_EQ(dialog->ListBox_ListFiles->Items(), std::vector<std::string>{"wind.csv"});
  Choose(*dialog, "wind.csv");

  Press(dialog->Button_PreView);
  EXPECT_EQ(dialog->Edit_CountData->Text(), "3");
  // The region's local time (UTC+9); the one in no region keeps its UTC time.
  EXPECT_EQ(Column(*dialog->Grid, 1),
            (std::vector<std::string>{"19:00:10", "19:00:00", "10:00:20"}));
  // The rows run from newest to oldest, so the wind at latitude 14.5 comes last with an empty
  // region although it is the log's second 10-second step.
  EXPECT_EQ(Column(*dialog->Grid, 6), (std::vector<std::string>{"Havnholm", "Havnholm", ""}));
  EXPECT_TRUE(rig.Files(kWindStoreFolder).empty());
  EXPECT_FALSE(rig.Data.InterfaceCoachBoat.DisplayWindBarbs);

  Press(dialog->Button_Import);
  EXPECT_TRUE(rig.Data.InterfaceCoachBoat.DisplayWindBarbs);
  TListMeasuredWind stored = StoredWinds(rig);
  // Three winds were counted but two are stored, because the one without a region has no day file
  // to go to.
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].Owner, 12345678901u);
  // The same log again: the size must stay 2, where plain appending would give 4.
  Press(dialog->Button_Import);
  EXPECT_EQ(StoredWinds(rig).size(), 2u);
  EXPECT_EQ(rig.Files(kWindStoreFolder), std::vector<std::string>{kDayFile});
  EXPECT_EQ(rig.Data.InterfaceMeasured.MeasuredWindLine, 77);
}

TEST(CFormImportWindcsv, RealtimeSyncRefusesTheImportButNotThePreview) {
  TDialogRig rig;
  rig.Write(kWindImportFolder, "wind.csv", kWindLog);
  rig.Data.InterfaceMeasured.MeasuredWindRealtime = true;
  auto dialog = rig.Dialog<TForm_ImportWindcsv>();
  dialog->Show();
  Choose(*dialog, "wind.csv");
  Press(dialog->Button_Import);
  EXPECT_EQ(dialog->Edit_Message->Text(), ImportMessage::NoRealtimeImport);
  EXPECT_TRUE(rig.Files(kWindStoreFolder).empty());
  // Pressed in the same dialog after the refusal, which shows that a refused import leaves the
  // chosen file and the preview usable.
  Press(dialog->Button_PreView);
  EXPECT_EQ(dialog->Edit_CountData->Text(), "3");
}

// An NMEA sentence with its check sum.
std::string Sentence(const std::string& body) {
  // The check sum is the XOR of the characters between "$" and "*", neither of them included. For
  // a body "AB" it is 0x41 ^ 0x42 = 0x03, written as "*03". The XOR of bytes never exceeds 0xFF,
  // so two digits and the closing zero fit in the buffer.
  unsigned sum = 0;
  // The cast keeps a character above 0x7F from being sign-extended where char is signed, which
  // would set the high bits of the sum and print more than two digits.
  for (char c : body) sum ^= static_cast<unsigned char>(c);
  char hex[4];
  std::snprintf(hex, sizeof hex, "%02X", sum);
  return "$" + body + "*" + hex + "\r\n";
}

TEST(CFormImportWindNMEA, TheFirstSentenceIsReadAndTheChosenCoachBoatOwnsTheWind) {
  TDialogRig rig;
  // One cycle: without its first sentence the log would give no measurement.
  rig.Write(kWindImportFolder, "log.nmea",
            Sentence("GPZDA,100000.00,01,06,2026,00,00") +
                Sentence("WIMWD,270.0,T,268.0,M,12.5,N,6.4,M") +
                Sentence("GPGLL,5430.000,N,01015.000,W,100000.00,A,A"));
  rig.Write(kWindImportFolder, "wind.csv", kWindLog);
  rig.Data.InterfaceMeasured.MeasuredWindLine = 5;
  auto dialog = rig.Dialog<TForm_ImportWindNMEA>();
  dialog->Show();
  EXPECT_EQ(dialog->Caption(), "Import wind NMEA-0183");
  EXPECT_EQ(dialog->ListBox_ListFiles->Items(), std::vector<std::string>{"log.nmea"});
  Choose(*dialog, "log.nmea");
  // NMEA sentences name no boat, so the owner comes from this choice, which has to be made before
  // the import. The stored wind must then carry 55555555555 and not the number in the file's name.
  dialog->ComboBox_Owner->ChooseItem(0);
  Press(dialog->Button_Import);
  EXPECT_EQ(dialog->Edit_CountData->Text(), "1");
  const TListMeasuredWind stored = StoredWinds(rig);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].Owner, 55555555555u);
  EXPECT_FLOAT_EQ(stored[0].Speed, 12.5f);
  Press(dialog->Button_Import);
  EXPECT_EQ(StoredWinds(rig).size(), 1u);
  EXPECT_EQ(rig.Data.InterfaceMeasured.MeasuredWindLine, 5);
}

TEST(CFormImportWindNMEA, SentencesWithAWrongCheckSumAreCountedInTheMessage) {
  TDialogRig rig;
  std::string broken = Sentence("WIMWD,270.0,T,268.0,M,12.5,N,6.4,M");
  // The sentence ends in two hex digits, "\r" and "\n", so size() - 3 is the last digit. Swapping
  // it for another valid digit leaves the sentence well formed, and only the sum is wrong.
  broken[broken.size() - 3] = broken[broken.size() - 3] == '0' ? '1' : '0';  // one hex digit
  rig.Write(kWindImportFolder, "log.nmea",
            Sentence("GPZDA,100000.00,01,06,2026,00,00") + broken +
                Sentence("GPGLL,5430.000,N,01015.000,W,100000.00,A,A"));
  auto dialog = rig.Dialog<TForm_ImportWindNMEA>();
  dialog->Show();
  Choose(*dialog, "log.nmea");
  Press(dialog->Button_PreView);
  // With the wind sentence dropped, the date and the position alone make no record.
  EXPECT_EQ(dialog->Edit_CountData->Text(), "0");
  EXPECT_EQ(dialog->Edit_Message->Text(),
            "log.nmea: no wind record: a record needs ZDA (date and time), MWD (true wind) and "
            "GLL or GGA (position); the file has no MWD with a right check sum (it has GLL, "
            "ZDA); 1 line skipped (1 with a wrong check sum; line 2)");
}

// ---- Expedition log folders ---------------------------------------------------------------------

// The region lies nine hours east of UTC: a wind of 31.12.2099 15:00 UTC is of 01.01.2100 there.
// It was stored, without a word, into a day file the wind manager lists but refuses when chosen;
// it is named by its line, and the wind of the last local second of 2099 is stored as it was.
constexpr const char* kLastDayFile = "Havnholm2099Dec3112345678901.mwd";
const char* const kOutsideYearsSaid =
    "1 line skipped: 1 dated outside the years 1991 to 2099 (line %d)";

// The message with a one-digit line number takes 63 characters, well inside the buffer; snprintf
// would cut a longer text short, and the comparison would then fail.
std::string OutsideYearsSaid(int line) {
  char said[96];
  std::snprintf(said, sizeof said, kOutsideYearsSaid, line);
  return said;
}

// Shared by the csv and NMEA tests. The log must hold one wind of 10 knots at 14:59:59 UTC and one
// a second later; refusedLine counts from 1 and includes a header line.
template <typename TDialog>
void ExpectLastLocalSecondOnlyStored(TDialogRig& rig, const std::string& name, int refusedLine) {
  auto dialog = rig.Dialog<TDialog>();
  dialog->Show();
  Choose(*dialog, name);
  Press(dialog->Button_Import);
  EXPECT_EQ(dialog->Edit_Message->Text(), OutsideYearsSaid(refusedLine));
  EXPECT_EQ(dialog->Edit_CountData->Text(), "1");
  // The whole folder is compared, so a day file made for 2100 would fail here.
  EXPECT_EQ(rig.Files(kWindStoreFolder), std::vector<std::string>{kLastDayFile});
  const TListMeasuredWind stored = StoredWinds(rig, kLastDayFile);
  ASSERT_EQ(stored.size(), 1u);
  // Times are in days: 1e-6 is about 0.09 seconds, while one second is about 1.2e-5, so a wind off
  // by a single second is caught.
  EXPECT_NEAR(stored[0].DateTime, EncodeDate(2099, 12, 31) + EncodeTime(23, 59, 59, 0), 1e-6);
  EXPECT_FLOAT_EQ(stored[0].Speed, 10.0f);
}

TEST(CFormImportWindcsv, AWindOfALocalDayOutsideTheYearsIsNamedByItsLineAndNotStored) {
  TDialogRig rig;
  rig.Write(kWindImportFolder, "edge.csv",
            "DATETIMEUTC,TWS,TWD,LAT,LON\n"
            "31/12/2099 14:59:59,10,180,54.5,-10.25\n"
            "31/12/2099 15:00:00,11,190,54.5,-10.25\n");
  ExpectLastLocalSecondOnlyStored<TForm_ImportWindcsv>(rig, "edge.csv", 3);
}

TEST(CFormImportWindNMEA, AWindOfALocalDayOutsideTheYearsIsNamedByItsLineAndNotStored) {
  TDialogRig rig;
  rig.Write(kWindImportFolder, "edge.nmea",
            Sentence("GPZDA,145959.00,31,12,2099,00,00") +
                Sentence("WIMWD,270.0,T,268.0,M,10.0,N,5.1,M") +
                Sentence("GPGLL,5430.000,N,01015.000,W,145959.00,A,A") +
                Sentence("GPZDA,150000.00,31,12,2099,00,00") +
                Sentence("WIMWD,270.0,T,268.0,M,11.0,N,5.7,M") +
                Sentence("GPGLL,5430.000,N,01015.000,W,150000.00,A,A"));
  ExpectLastLocalSecondOnlyStored<TForm_ImportWindNMEA>(rig, "edge.nmea", 6);
}

// Root is initialised after the base rig is built, so Documents is ready, and before the
// constructor body uses it. The two log folders hold differently named files, so a list of files
// shows which folder it came from; "Other" must not be offered as a log folder.
struct TExpeditionRig : TDialogRig {
  std::string Root = Documents.Home.File("Expedition");
  TExpeditionRig() {
    ForceDirectories(Root + "/Log1");
    ForceDirectories(Root + "/Log2");
    ForceDirectories(Root + "/Other");
    testsupport::WriteAll(Root + "/Log1/a.csv", kWindLog);
    testsupport::WriteAll(Root + "/Log2/b.csv", kWindLog);
    Data.InterfaceMeasured.PathExpedition = Root;
    // The closing slash is deliberate here: the combo lists "/Log1" without one and must still
    // preselect it.
    Data.InterfaceMeasured.HotFolderExpedition = Root + "/Log1/";
  }
};

TEST(CFormImportWindExpedition, TheFolderComboChoosesTheLogFolderItsFilesComeFrom) {
  TExpeditionRig rig;
  auto dialog = rig.Dialog<TForm_ImportWindExpedition>();
  dialog->Show();
  EXPECT_EQ(dialog->Caption(), "Import wind csv-Expedition");
  EXPECT_EQ(dialog->ComboBox_Folder->Items(),
            (std::vector<std::string>{rig.Root + "/Log1", rig.Root + "/Log2"}));
  EXPECT_EQ(dialog->ComboBox_Folder->ItemIndex(), 0);
  EXPECT_EQ(dialog->ListBox_ListFiles->Items(), std::vector<std::string>{"a.csv"});
  Choose(*dialog, "a.csv");
  dialog->ComboBox_Folder->ChooseItem(1);
  // The name has to be cleared with the change of folder, since "a.csv" does not exist in "Log2".
  EXPECT_EQ(dialog->Edit_FileName->Text(), "");
  EXPECT_EQ(dialog->ListBox_ListFiles->Items(), std::vector<std::string>{"b.csv"});
  Choose(*dialog, "b.csv");
  Press(dialog->Button_Import);
  EXPECT_EQ(dialog->Edit_CountData->Text(), "3");
  EXPECT_EQ(StoredWinds(rig).size(), 2u);
}

// The hot folder is offered and chosen when it is no log folder of the root, or there is no root:
// the files the list shows are the files imported.
TEST(CFormImportWindExpedition, AHotFolderOutsideTheLogFoldersIsOfferedAndItsFilesImport) {
  for (const bool withRoot : {true, false}) {
    SCOPED_TRACE(withRoot ? "a hot folder beside the log folders" : "no log root");
    // A fresh rig for each pass, so the winds stored in the first cannot satisfy the count in the
    // second.
    TExpeditionRig rig;
    testsupport::WriteAll(rig.Root + "/Other/c.csv", kWindLog);
    rig.Data.InterfaceMeasured.HotFolderExpedition = rig.Root + "/Other";
    if (!withRoot) rig.Data.InterfaceMeasured.PathExpedition.clear();
    auto dialog = rig.Dialog<TForm_ImportWindExpedition>();
    dialog->Show();
    EXPECT_EQ(dialog->ComboBox_Folder->Text(), rig.Root + "/Other");
    // With a root, the two log folders and the hot folder; without one, the hot folder alone.
    EXPECT_EQ(dialog->ComboBox_Folder->Items().size(), withRoot ? 3u : 1u);
    EXPECT_EQ(dialog->ListBox_ListFiles->Items(), std::vector<std::string>{"c.csv"});
    Choose(*dialog, "c.csv");
    Press(dialog->Button_Import);
    EXPECT_EQ(dialog->Edit_CountData->Text(), "3");
    EXPECT_EQ(StoredWinds(rig).size(), 2u);
  }
}

TEST(CFormImportWindExpedition, NoFolderChosenRefusesRatherThanReadingTheRoot) {
  TExpeditionRig rig;
  rig.Data.InterfaceMeasured.HotFolderExpedition.clear();
  auto dialog = rig.Dialog<TForm_ImportWindExpedition>();
  dialog->Show();
  EXPECT_EQ(dialog->ComboBox_Folder->ItemIndex(), -1);
  // The name is typed in because no folder means no list to choose from; with it filled, the
  // refusal can only be about the folder.
  dialog->Edit_FileName->SetText("a.csv");
  Press(dialog->Button_PreView);
  EXPECT_EQ(dialog->Edit_Message->Text(), ImportMessage::NoFolder);
  EXPECT_TRUE(rig.Files(kWindStoreFolder).empty());
}

}  // namespace importwindtest
