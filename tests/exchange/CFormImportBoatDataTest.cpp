// The two boat-data import dialogs driven as a user drives them: load a log's header (columns
// proposed), preview (nothing stored), import (one stored track, and for the keyword import the
// true wind as measured wind), the extended import's rows remembered per header line in
// "Boatdata.ini", and the two imports of one log merged into one track.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/CTConstants.h"
#include "core/CTDateTools.h"
#include "exchange/CFormBoatDataViewer.h"
#include "exchange/CFormImportBoatDataCsv.h"
#include "exchange/CFormImportBoatDataXCsv.h"
#include "exchange/CTImportJob.h"
#include "measurements/CTTrackReader.h"
#include "platform/fmx/FormRenderer.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/GridPainter.h"
#include "platform/rtl/IniFiles.h"
#include "tests/exchange/CTImportDialogRig.h"

using namespace exchangetest;

namespace importboatdatatest {

constexpr const char* kBoatDataFolder = ImportFolder::BoatData;
constexpr const char* kTrackFolder = "DataTracks";
constexpr const char* kWindFolder = "DataWind";

// A keyword log in ";" with decimal commas in its values (a position's "," separates degrees
// and minutes): a line without latitude (dropped), one without heading (kept), a line of text
// and one cut short after its latitude (dropped); three points at 10:00:00, :10 and :20 UTC.
const std::string kKeywordLog =
    "UTC;LAT;LON;BSP;HDG;TWA;AWA;HEEL;RUDDER;TWS;TWD\n"
    "2026-06-01T10:00:00Z;54.5;-10.25;6,5;100;42;-30;-12,5;2;14;270\n"
    "2026-06-01T10:00:05Z;;-10.25;6,5;100;42;-30;12;2;14;270\n"
    "2026-06-01T10:00:10Z;54.501;-10.251;6,6;;43;-31;11;1;15;271\n"
    "no data here\n"
    "2026-06-01T10:00:15Z;54.5\n"
    "2026-06-01T10:00:20Z;54.502;-10.252;6,7;102;44;-32;10;0;16;272\n";

// The same log's extra values, with the header line as the extended import sees it.
const std::string kExtendedHeader = "UTC,LAT,LON,Load,Trim";
const std::string kExtendedLog = kExtendedHeader +
                                 "\n"
                                 "2026-06-01T10:00:00Z,54.5,-10.25,7.5,250\n"
                                 "2026-06-01T10:00:10Z,54.501,-10.251,,240\n"
                                 "2026-06-01T10:00:20Z,54.502,-10.252,-3.25,230\n";

struct TBoatDataRig : TDialogRig {
  TBoatDataRig() {
    Write(kBoatDataFolder, "keyword.csv", kKeywordLog);
    Write(kBoatDataFolder, "extended.csv", kExtendedLog);
  }
  /// What an import stored, as files: the names of the track and wind files and the bytes of the
  /// first point file.
  std::vector<std::string> StoredFiles() {
    std::vector<std::string> state = Files(kTrackFolder);
    const std::vector<std::string> wind = Files(kWindFolder);
    state.insert(state.end(), wind.begin(), wind.end());
    state.push_back(testsupport::ReadAll(Folder(kTrackFolder) + Files(kTrackFolder, "*.trd")[0]));
    return state;
  }
  TListTrack Stored() {
    TTrackReader reader(Tools);
    TListTrack tracks;
    reader.LoadListTrack(tracks);
    for (TTrack& track : tracks) {
      reader.CopyTrackParameterX(track);
      reader.LoadTrackData(track);
    }
    return tracks;
  }
};

// Shows the dialog and loads the log's header.
template <class TDialog>
std::unique_ptr<TDialog> Loaded(TBoatDataRig& rig, const std::string& log) {
  auto dialog = rig.Dialog<TDialog>();
  dialog->Show();
  Choose(*dialog, log);
  Press(dialog->Button_Load);
  return dialog;
}

// A key released in the edit after typing text.
void TypeName(TEdit& edit, const std::string& text) {
  edit.SetText("");
  edit.TypeText(text);
  uint16_t key = 0;
  char16_t keyChar = 0;
  edit.KeyUp(key, keyChar);
}

// ---- Keyword header -----------------------------------------------------------------------------

TEST(CFormImportBoatDataCsv, LoadingAHeaderProposesAColumnPerValue) {
  struct TCase {
    const char* Header;
    std::vector<int> Items;  // chosen entry of the 14 column combos
    bool LocalTime, DirTo, DirMag;
  };
  const TCase cases[] = {
      {"UTC;LAT;LON;BSP;HDG;TWA;AWA;HEEL;RUDDER;TWS;TWD",
       {1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 0},
       false,
       false,
       false},
      // "SPEED" comes before "BSP" in its row; a blank in front of a keyword is no match.
      {"utc,lat,lon,bsp,speed, HDG",
       {1, 0, 2, 3, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       false,
       false,
       false},
      // Quoted cells lose their quotes; the local date-time and the magnetic current keywords.
      {"\"THEDATETIME\",\"LAT\",LONGITUDE,MCUR_RATE,MCUR_DIR",
       {1, 0, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 4, 5},
       true,
       false,
       true},
      {"TIME,HHMMSS,LATITUDE,LON,CURRENTDIRECTION",
       {1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5},
       false,
       false,
       false},
  };
  TBoatDataRig rig;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Header);
    rig.Write(kBoatDataFolder, "header.csv", std::string(c.Header) + "\n");
    auto dialog = Loaded<TForm_ImportBoatDataCsv>(rig, "header.csv");
    std::vector<int> items;
    for (TComboBox* combo : dialog->ComboBox_Parm) items.push_back(combo->ItemIndex());
    EXPECT_EQ(items, c.Items);
    EXPECT_EQ(dialog->ComboBox_Parm[0]->Items()[0], "check parameter");
    EXPECT_EQ(dialog->CheckBox_LOC->IsChecked(), c.LocalTime);
    EXPECT_EQ(dialog->CheckBox_DIRTO->IsChecked(), c.DirTo);
    EXPECT_EQ(dialog->CheckBox_DIRMAG->IsChecked(), c.DirMag);
    EXPECT_TRUE(dialog->Button_PreView->Enabled());
    EXPECT_TRUE(dialog->Button_Load->Enabled());
    EXPECT_TRUE(dialog->Button_Close->Enabled());
  }
}

TEST(CFormImportBoatDataCsv, PreviewStoresNothingAndImportStoresTheTrackAndItsWind) {
  TBoatDataRig rig;
  auto dialog = rig.Dialog<TForm_ImportBoatDataCsv>();
  dialog->Show();
  EXPECT_EQ(dialog->Caption(), "Import boat data - csv header");
  EXPECT_EQ(dialog->ListBox_ListFiles->Items(),
            (std::vector<std::string>{"extended.csv", "keyword.csv"}));
  EXPECT_FALSE(dialog->Button_PreView->Enabled());
  EXPECT_FALSE(dialog->Button_Import->Enabled());
  Choose(*dialog, "keyword.csv");
  Press(dialog->Button_Load);
  dialog->Edit_SailNo->SetText("GER 7");
  dialog->ComboBox_Owner->ChooseItem(0);

  Press(dialog->Button_PreView);
  const TTMSFMXGrid& grid = *dialog->Grid;
  EXPECT_EQ(grid.Cells(0, 0), "Time");
  EXPECT_EQ(grid.Cells(12, 0), "CURRD");
  // 10:00 UTC is 19:00 in the region's zone; the line without latitude is gone.
  EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"19:00:00", "19:00:10", "19:00:20"}));
  std::string heading = grid.Cells(4, 2);
  std::erase(heading, ' ');
  EXPECT_EQ(heading, "") << "a line without heading is kept with none";
  EXPECT_EQ(dialog->Expander_Data->Text(), "Boat data - Havnholm - 01.06.2026");
  EXPECT_TRUE(rig.Files(kTrackFolder).empty());
  EXPECT_TRUE(rig.Files(kWindFolder).empty());
  EXPECT_FALSE(rig.Steps.Trace.Has("LoadFilteredListTracks"));

  Press(dialog->Button_Import);
  // The lines without latitude, of text and cut short are not lost without a word.
  EXPECT_EQ(dialog->Edit_Message->Text(),
            "3 lines skipped: 1 with an unreadable date or time (line 5); 2 with a latitude or "
            "longitude missing (lines 3, 6)");
  EXPECT_TRUE(rig.Steps.Trace.Has("LoadFilteredListTracks"));
  EXPECT_TRUE(rig.Steps.Trace.Has("SetBoatRoutingAtTime"));
  EXPECT_TRUE(rig.Data.InterfaceCoachBoat.DisplayWindBarbs);
  EXPECT_FALSE(rig.Files(kWindFolder).empty());
  const TListTrack stored = rig.Stored();
  ASSERT_EQ(stored.size(), 1u);
  const TTrack& track = stored[0];
  EXPECT_EQ(track.SailNo, "GER 7");
  ASSERT_EQ(track.ListPoints.size(), 3u);
  EXPECT_FLOAT_EQ(track.ListPoints[0].Minutes.Lat, 54.5f * 60.0f);
  EXPECT_FLOAT_EQ(track.ListPoints[0].SOW, 6.5f);
  EXPECT_FLOAT_EQ(track.ListPoints[0].HEEL, 12.5f);
  EXPECT_EQ(track.ListPoints[1].HDG, NoValue);
  // No current columns: the current stays "not available", not turned by 180 degrees.
  EXPECT_EQ(track.ListPoints[2].TCD, NoValue);
  EXPECT_EQ(track.ListPoints[2].XVAL[0], NoValue);

  // What the viewer shows of it: blanks under the extra columns.
  rig.Data.InterfaceTracks.FilterListTrack = stored;
  auto viewer = rig.Dialog<TForm_BoatDataViewer>();
  viewer->Show();
  EXPECT_EQ(viewer->TabControl_Data->Tabs(0)->Text(), "GER 7");
  EXPECT_EQ(viewer->Edit_Count->Text(), "3");
  EXPECT_EQ(viewer->TMSFMXGrid_Data->Cells(1, 1), dialog->Grid->Cells(3, 1));
  EXPECT_EQ(viewer->TMSFMXGrid_Data->Cells(11, 1), "");

  // The same log again replaces the stored track's files.
  const std::vector<std::string> files = rig.Files(kTrackFolder);
  Press(dialog->Button_Import);
  EXPECT_EQ(rig.Files(kTrackFolder), files);
  EXPECT_EQ(rig.Stored().size(), 1u);
}

TEST(CFormImportBoatDataCsv, RefusalsAndLogsWithoutDataStoreNothing) {
  TBoatDataRig rig;
  rig.Write(kBoatDataFolder, "header.csv", "UTC;LAT;LON;TWS;TWD\n");
  rig.Write(kBoatDataFolder, "empty.csv", "");
  rig.Write(kBoatDataFolder, "oneline.csv",
            "UTC;LAT;LON;TWS;TWD 2026-06-01T10:00:00Z;54.5;-10.25;12;200 "
            "2026-06-01T10:00:01Z;54.5;-10.25;12;200");
  auto dialog = Loaded<TForm_ImportBoatDataCsv>(rig, "keyword.csv");
  Press(dialog->Button_Import);
  const std::vector<std::string> stored = rig.StoredFiles();

  struct TCase {
    const char* Typed;
    std::string Message;
  };
  const TCase cases[] = {
      {"", ImportMessage::FileNameEmpty},
      {"none.csv", std::string(ImportMessage::FileNotFound) + "none.csv"},
      {"header.csv", "header.csv: the file has no data line below its header"},
      {"empty.csv", "empty.csv: the file has no line"},
      {"oneline.csv", "oneline.csv: the file has no data line below its header"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Typed);
    dialog->Edit_FileName->SetText(c.Typed);
    Press(dialog->Button_Import);
    EXPECT_EQ(dialog->Edit_Message->Text(), c.Message);
    EXPECT_EQ(dialog->Grid->RowCount(), 1);
    EXPECT_TRUE(dialog->Button_Import->Enabled());
  }
  // A log whose latitude column is not chosen gives no line.
  dialog->Edit_FileName->SetText("keyword.csv");
  dialog->ComboBox_Parm[2]->ChooseItem(0);
  Press(dialog->Button_Import);
  EXPECT_EQ(dialog->Grid->RowCount(), 1);
  // An owner key that is no number is refused before anything is read.
  dialog->ComboBox_Parm[2]->ChooseItem(2);
  rig.Data.InterfaceSystem.AccountID = "abc";
  dialog->ComboBox_Owner->SetItemIndex(-1);
  Press(dialog->Button_Import);
  EXPECT_EQ(dialog->Edit_Message->Text(),
            std::string(ImportMessage::OwnerNotNumber) + "abc" + ImportMessage::OwnerKeyHint);

  EXPECT_EQ(rig.Files(kTrackFolder).size(), 2u);
  EXPECT_EQ(rig.StoredFiles(), stored);

  // Loading an empty name leaves the columns as they were.
  dialog->Edit_FileName->SetText("");
  Press(dialog->Button_Load);
  EXPECT_EQ(dialog->Edit_Message->Text(), ImportMessage::FileNameEmpty);
  EXPECT_EQ(dialog->ComboBox_Parm[0]->ItemIndex(), 1);
}

// "Load data" names a file without data as its preview and import do. One without any line gives
// no header: refused, the columns of the last header kept and none taken from it; one of a
// header alone still gives its columns. Neither stores anything nor loses what was stored.
TEST(CFormImportBoatDataCsv, LoadingAFileWithoutDataSaysSoAsItsPreviewDoes) {
  TBoatDataRig rig;
  rig.Write(kBoatDataFolder, "empty.csv", "");
  rig.Write(kBoatDataFolder, "blank.csv", " \n\t\r\n\n");
  rig.Write(kBoatDataFolder, "header.csv", "UTC;LAT;LON;TWS;TWD\n");
  rig.Write(kBoatDataFolder, "spaced.csv", "\n \nUTC;LAT;LON;TWS;TWD\n\n");
  auto dialog = Loaded<TForm_ImportBoatDataCsv>(rig, "keyword.csv");
  Press(dialog->Button_Import);
  const std::vector<std::string> stored = rig.StoredFiles();

  struct TCase {
    const char* File;
    std::string Message;
    bool HeaderTaken;
  };
  const TCase cases[] = {
      {"empty.csv", "empty.csv: the file has no line", false},
      {"blank.csv", "blank.csv: the file has no line", false},
      {"header.csv", "header.csv: the file has no data line below its header", true},
      {"spaced.csv", "spaced.csv: the file has no data line below its header", true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.File);
    dialog->Edit_FileName->SetText("keyword.csv");
    Press(dialog->Button_Load);
    dialog->ComboBox_Parm[3]->ChooseItem(0);
    dialog->Edit_FileName->SetText(c.File);
    Press(dialog->Button_Load);
    EXPECT_EQ(dialog->Edit_Message->Text(), c.Message);
    EXPECT_TRUE(dialog->Button_Load->Enabled());
    EXPECT_TRUE(dialog->Button_Close->Enabled());
    EXPECT_EQ(rig.Data.InterfaceTracks.Header.Count(), c.HeaderTaken ? 5 : 0);
    // The longitude's column: proposed from the file's header, or left as chosen before.
    EXPECT_EQ(dialog->ComboBox_Parm[3]->ItemIndex(), c.HeaderTaken ? 3 : 0);
    Press(dialog->Button_PreView);
    EXPECT_EQ(dialog->Edit_Message->Text(), c.Message);
  }
  EXPECT_EQ(rig.StoredFiles(), stored);
}

TEST(CFormImportBoatDataCsv, ATrackInNoRegionIsStoredInTheChartsZoneAndSaysSo) {
  TBoatDataRig rig;
  rig.Write(kBoatDataFolder, "far.csv",
            "UTC,LAT,LON,TWS,TWD\n2026-06-01T10:00:00Z,14.5,-10.25,12,90\n");
  auto dialog = Loaded<TForm_ImportBoatDataCsv>(rig, "far.csv");
  Press(dialog->Button_Import);
  EXPECT_EQ(dialog->Edit_Message->Text(), ImportMessage::NoRegion);
  EXPECT_EQ(dialog->Expander_Data->Text(), "Boat data - unknown - 01.06.2026");
  const TListTrack stored = rig.Stored();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].TimeBegSec, 7u * 3600u);  // UTC-3, the loaded chart's zone
  EXPECT_TRUE(rig.Files(kWindFolder).empty());
}

// A log across local midnight (the region's zone lies 9 hours east of UTC) is shown whole and
// stored as a track of each local day, every row in one of them.
TEST(CFormImportBoatDataCsv, ALogAcrossLocalMidnightImportsAllItsRows) {
  TBoatDataRig rig;
  rig.Write(kBoatDataFolder, "midnight.csv",
            "UTC,LAT,LON,TWS,TWD\n"
            "2026-06-01T14:59:40Z,54.5,-10.25,12,90\n"
            "2026-06-01T14:59:50Z,54.501,-10.251,12,90\n"
            "2026-06-01T15:00:00Z,54.502,-10.252,12,90\n"
            "2026-06-01T15:00:10Z,54.503,-10.253,12,90\n");
  auto dialog = Loaded<TForm_ImportBoatDataCsv>(rig, "midnight.csv");
  dialog->ComboBox_Owner->ChooseItem(0);
  Press(dialog->Button_PreView);
  EXPECT_EQ(Column(*dialog->Grid, 0),
            (std::vector<std::string>{"23:59:40", "23:59:50", "00:00:00", "00:00:10"}));
  Press(dialog->Button_Import);
  EXPECT_EQ(dialog->Edit_Message->Text(), "");
  const TListTrack stored = rig.Stored();
  ASSERT_EQ(stored.size(), 2u);
  size_t rows = 0;
  for (const TTrack& track : stored) rows += track.ListPoints.size();
  EXPECT_EQ(rows, 4u);
}

// A log in UTC within the years is stored by local day: a row whose local day lies outside them
// (the region's zone lies 9 hours east of UTC, the chart's 3 hours west) was stored as a track
// of a day that could never be chosen. It is left out and named by its line, as a row refused by
// its UTC year is; the other rows are stored.
TEST(CFormImportBoatDataCsv, ARowOfALocalDayOutsideTheShownYearsIsNotStored) {
  struct TCase {
    const char* Why;
    const char* Row;
    const char* Message;
    int32_t Stored;
  };
  const TCase cases[] = {
      {"east, last second of 2099 local", "31.12.2099 14:59:59,54.5,-10.25,12,90", "", 2},
      {"east, 2100 local", "31.12.2099 15:00:00,54.5,-10.25,12,90",
       "1 line skipped: 1 dated outside the years 1991 to 2099 (line 3)", 1},
      {"west, first second of 1991 local", "01.01.1991 03:00:00,14.5,-10.25,12,90",
       ImportMessage::NoRegion, 2},
      {"west, 1990 local", "01.01.1991 02:59:59,14.5,-10.25,12,90",
       "Track in no chart region: chart's time zone used, no wind stored; 1 line skipped: 1 dated "
       "outside the years 1991 to 2099 (line 3)",
       1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Why);
    TBoatDataRig rig;
    // The log's first row lies in the region of its edge row, on a day well inside the years.
    const std::string first = std::string(c.Row).find("14.5") == std::string::npos
                                  ? "2026-06-01T10:00:00Z,54.5,-10.25,12,90"
                                  : "2026-06-01T10:00:00Z,14.5,-10.25,12,90";
    rig.Write(kBoatDataFolder, "edge.csv", "UTC,LAT,LON,TWS,TWD\n" + first + "\n" + c.Row + "\n");
    auto dialog = Loaded<TForm_ImportBoatDataCsv>(rig, "edge.csv");
    dialog->ComboBox_Owner->ChooseItem(0);
    Press(dialog->Button_Import);
    EXPECT_EQ(dialog->Edit_Message->Text(), c.Message);
    const TListTrack stored = rig.Stored();
    EXPECT_EQ(static_cast<int32_t>(stored.size()), c.Stored);
    for (const TTrack& track : stored) {
      EXPECT_TRUE(TDateTools::GetDateTimeValid(track.Date)) << DateToStr(track.Date);
    }
  }
}

// ---- Extended header ----------------------------------------------------------------------------

// The md5sum of the text, through the tool.
std::string Md5Sum(TBoatDataRig& rig, const std::string& text) {
  const std::string path = rig.Folder("") + "md5.txt";
  testsupport::WriteAll(path, text);
  const std::optional<std::string> out = testsupport::RunTool("md5sum " + path);
  return out ? out->substr(0, 32) : "";
}

TEST(CFormImportBoatDataXCsv, RowsAreStoredUnderTheHeadersDigestAndComeBackForTheSameHeader) {
  TBoatDataRig rig;
  auto dialog = Loaded<TForm_ImportBoatDataXCsv>(rig, "extended.csv");
  EXPECT_EQ(dialog->Caption(), "Import boat data - csv extended header ");
  EXPECT_EQ(dialog->ComboBox_UTC->ItemIndex(), 1);
  EXPECT_EQ(dialog->ComboBox_Lon->ItemIndex(), 3);
  EXPECT_EQ(dialog->ComboBox_Column[0]->Items(),
            (std::vector<std::string>{"", "UTC", "LAT", "LON", "LOAD", "TRIM"}));
  EXPECT_EQ(dialog->ComboBox_Unit[0]->Items()[1], "deg");
  const std::string ini = rig.Tools.FileTools->GetBoatDataParmFileName();
  EXPECT_FALSE(FileExists(ini)) << "loading stores nothing";

  dialog->ComboBox_Column[2]->ChooseItem(4);
  TypeName(*dialog->Edit_Name[2], "Load");
  dialog->ComboBox_Unit[2]->ChooseItem(1);
  EXPECT_EQ(dialog->Grid->Cells(5, 0), "Load");
  TStringList sections;
  TIniFile(ini).ReadSections(sections);
  ASSERT_EQ(sections.Count(), 1);
  EXPECT_EQ(sections[0], Md5Sum(rig, "UTC,LAT,LON,LOAD,TRIM"));
  EXPECT_EQ(TIniFile(ini).ReadString(sections[0], "Unit", ""), "000000001000000000000000000000");

  // A row set back to no column loses its name and unit.
  dialog->ComboBox_Column[4]->ChooseItem(5);
  TypeName(*dialog->Edit_Name[4], "Trim");
  dialog->ComboBox_Column[4]->ChooseItem(0);
  EXPECT_EQ(dialog->Edit_Name[4]->Text(), "");

  // Another showing, a header that differs only in letter case: the rows come back.
  rig.Write(kBoatDataFolder, "lower.csv", "utc,lat,lon,load,trim\n");
  dialog->Close();
  auto again = Loaded<TForm_ImportBoatDataXCsv>(rig, "lower.csv");
  EXPECT_EQ(again->ComboBox_Column[2]->ItemIndex(), 4);
  EXPECT_EQ(again->Edit_Name[2]->Text(), "Load");
  EXPECT_EQ(again->ComboBox_Unit[2]->ItemIndex(), 1);
  EXPECT_EQ(again->Edit_Name[4]->Text(), "");
  EXPECT_EQ(again->Grid->Cells(5, 0), "Load");
  TIniFile(ini).ReadSections(sections);
  EXPECT_EQ(sections.Count(), 1);

  // One character more: empty rows.
  rig.Write(kBoatDataFolder, "other.csv", "UTC,LAT,LON,LOADS,TRIM\n");
  auto other = Loaded<TForm_ImportBoatDataXCsv>(rig, "other.csv");
  EXPECT_EQ(other->ComboBox_Column[2]->ItemIndex(), 0);
  EXPECT_EQ(other->Edit_Name[2]->Text(), "");

  // A name that is no file: said so, and no header to store rows under.
  other->Edit_FileName->SetText("none.csv");
  Press(other->Button_Load);
  EXPECT_EQ(other->Edit_Message->Text(), std::string(ImportMessage::FileNotFound) + "none.csv");
  other->ComboBox_Column[3]->ChooseItem(5);
  TIniFile(ini).ReadSections(sections);
  EXPECT_EQ(sections.Count(), 1);
}

// An empty log loaded after one with a header: said so, the rows stored for that header kept, and
// a row changed afterwards stored under no header.
TEST(CFormImportBoatDataXCsv, LoadingAnEmptyLogKeepsTheStoredRowsAndStoresNone) {
  TBoatDataRig rig;
  rig.Write(kBoatDataFolder, "empty.csv", "");
  auto dialog = Loaded<TForm_ImportBoatDataXCsv>(rig, "extended.csv");
  dialog->ComboBox_Column[2]->ChooseItem(4);
  TypeName(*dialog->Edit_Name[2], "Load");
  const std::string ini = rig.Tools.FileTools->GetBoatDataParmFileName();
  const std::string stored = testsupport::ReadAll(ini);

  dialog->Edit_FileName->SetText("empty.csv");
  Press(dialog->Button_Load);
  EXPECT_EQ(dialog->Edit_Message->Text(), "empty.csv: the file has no line");
  dialog->ComboBox_Column[3]->ChooseItem(5);
  TypeName(*dialog->Edit_Name[3], "Trim");
  EXPECT_EQ(testsupport::ReadAll(ini), stored);
  EXPECT_EQ(Loaded<TForm_ImportBoatDataXCsv>(rig, "extended.csv")->Edit_Name[2]->Text(), "Load");
}

TEST(CFormImportBoatDataXCsv, AKeywordAndAnExtendedImportOfOneLogMergeIntoOneTrack) {
  TBoatDataRig rig;
  auto keyword = Loaded<TForm_ImportBoatDataCsv>(rig, "keyword.csv");
  keyword->Edit_SailNo->SetText("GER 7");
  Press(keyword->Button_Import);

  auto dialog = Loaded<TForm_ImportBoatDataXCsv>(rig, "extended.csv");
  dialog->ComboBox_Column[0]->ChooseItem(4);
  TypeName(*dialog->Edit_Name[0], "Load");
  dialog->ComboBox_Column[1]->ChooseItem(5);
  TypeName(*dialog->Edit_Name[1], "Trim");
  dialog->ComboBox_Unit[1]->ChooseItem(1);
  Press(dialog->Button_PreView);
  EXPECT_EQ(dialog->Edit_SailNo->Text(), "GER 7") << "the stored track's sail number";
  EXPECT_EQ(dialog->Grid->Cells(3, 1), "7.50");
  EXPECT_EQ(dialog->Grid->Cells(3, 2), "");
  EXPECT_EQ(dialog->Grid->Cells(4, 1), "250");
  Press(dialog->Button_Import);
  EXPECT_TRUE(rig.Steps.Trace.Has("LoadFilteredListTracks"));
  // Both dialogs draw: the parameter rows left of the preview grid.
  RegisterGridPainter();
  for (TForm_ImportBoatData* form : {static_cast<TForm_ImportBoatData*>(keyword.get()),
                                     static_cast<TForm_ImportBoatData*>(dialog.get())}) {
    const std::string picture = rig.Folder("") + "dialog.png";
    form->Realign();
    SaveFormPicture(*form, picture);
    EXPECT_TRUE(FileExists(picture));
    EXPECT_LT(form->Layout_Parameter->AbsoluteRect().Right, form->Grid->AbsoluteRect().Left + 1);
    EXPECT_GT(form->Grid->Width(), 300);
  }

  TListTrack stored = rig.Stored();
  ASSERT_EQ(stored.size(), 1u);
  const TTrack& track = stored[0];
  EXPECT_EQ(track.SailNo, "GER 7");
  EXPECT_EQ(track.ListNames[0], "Load");
  EXPECT_EQ(track.ListUnits[1], 1);
  EXPECT_EQ(track.ListHeader[0], 4);
  EXPECT_EQ(track.ListHeader[2], 0);
  // The column with an empty line keeps the digits of its values.
  EXPECT_EQ(track.ListDigits[0], 2);
  EXPECT_EQ(track.ListDigits[1], 0);
  EXPECT_EQ(track.ListDigits[2], 0);
  ASSERT_EQ(track.ListPoints.size(), 3u);
  EXPECT_FLOAT_EQ(track.ListPoints[0].SOW, 6.5f);
  EXPECT_FLOAT_EQ(track.ListPoints[2].XVAL[0], -3.25f);

  // The keyword import again keeps the extra values.
  Press(keyword->Button_Import);
  stored = rig.Stored();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_FLOAT_EQ(stored[0].ListPoints[0].XVAL[1], 250.0f);
  EXPECT_EQ(stored[0].ListNames[1], "Trim");

  // The viewer names the extra columns and leaves the empty line's cell blank.
  rig.Data.InterfaceTracks.FilterListTrack = stored;
  auto viewer = rig.Dialog<TForm_BoatDataViewer>();
  viewer->Show();
  EXPECT_EQ(viewer->TMSFMXGrid_Data->Cells(11, 0), "Load");
  EXPECT_EQ(viewer->TMSFMXGrid_Data->Cells(12, 2), "240");
  EXPECT_EQ(viewer->TMSFMXGrid_Data->Cells(11, 2), "");
}

// The files of "DataTracks" by name, with their bytes.
std::map<std::string, std::string> TrackFiles(TBoatDataRig& rig) {
  std::map<std::string, std::string> files;
  for (const std::string& name : rig.Files(kTrackFolder))
    files[name] = testsupport::ReadAll(rig.Folder(kTrackFolder) + name);
  return files;
}

// The names whose bytes differ between two snapshots of "DataTracks" (or that only one holds).
std::set<std::string> Changed(const std::map<std::string, std::string>& before,
                              const std::map<std::string, std::string>& after) {
  std::set<std::string> changed;
  for (const auto& [name, bytes] : after) {
    const auto found = before.find(name);
    if (found == before.end() || found->second != bytes) changed.insert(name);
  }
  for (const auto& [name, bytes] : before)
    if (!after.contains(name)) changed.insert(name);
  return changed;
}

// A log of the race window 10:00:00 to 10:00:20 UTC of boat 0 or 1 (boat 1 half a minute of
// arc north of boat 0: about 900 m), with its speeds through the water, or its load as extra
// column.
std::string BoatLog(int boat, bool keyword) {
  std::string log = keyword ? "UTC,LAT,LON,BSP,TWS,TWD\n" : kExtendedHeader + "\n";
  for (int k = 0; k < 3; ++k) {
    char line[128];
    std::snprintf(line, sizeof line, "2026-06-01T10:00:%02dZ,%.4f,-10.25,", 10 * k,
                  54.5 + 0.0083 * boat + 0.001 * k);
    log += line + (keyword ? std::to_string(5 + boat) + "." + std::to_string(k) + ",14,270"
                           : std::to_string(100 * (boat + 1) + k) + ",0");
    log += "\n";
  }
  return log;
}

// The boat whose speeds through the water (keyword log) or loads (extended log) the track holds;
// -1 when it holds neither boat's.
int BoatOfValues(const TTrack& track, bool keyword) {
  for (int boat = 0; boat < 2; ++boat) {
    bool all = track.ListPoints.size() == 3;
    for (size_t k = 0; all && k < track.ListPoints.size(); ++k) {
      const TTrackPoint& point = track.ListPoints[k];
      const double value = keyword ? point.SOW : point.XVAL[0];
      const double written = keyword ? 5 + boat + 0.1 * k : 100 * (boat + 1) + k;
      all = std::fabs(value - written) < 1e-4;
    }
    if (all) return boat;
  }
  return -1;
}

// Two boats' logs of one race window: the extended import stores a track of each; then each
// boat's keyword log merges into its own track (its loads kept beside its speeds) and leaves the
// other boat's files as they were, byte for byte.
TEST(CFormImportBoatDataCsv, TwoBoatsOfOneRaceWindowEachMergeIntoTheirOwnTrack) {
  TBoatDataRig rig;
  for (int boat = 0; boat < 2; ++boat) {
    rig.Write(kBoatDataFolder, "x" + std::to_string(boat) + ".csv", BoatLog(boat, false));
    rig.Write(kBoatDataFolder, "k" + std::to_string(boat) + ".csv", BoatLog(boat, true));
  }
  auto extended = rig.Dialog<TForm_ImportBoatDataXCsv>();
  extended->Show();
  std::map<std::string, int> boatOfFile;  // point file name: boat
  for (int boat = 0; boat < 2; ++boat) {
    const auto before = TrackFiles(rig);
    Choose(*extended, "x" + std::to_string(boat) + ".csv");
    Press(extended->Button_Load);
    extended->ComboBox_Column[0]->ChooseItem(4);
    Press(extended->Button_Import);
    const std::set<std::string> added = Changed(before, TrackFiles(rig));
    ASSERT_EQ(added.size(), 2u) << "boat " << boat << "'s track is not stored beside the other";
    for (const std::string& name : added)
      if (name.ends_with(".trd")) boatOfFile[name] = boat;
  }
  ASSERT_EQ(boatOfFile.size(), 2u);

  auto keyword = rig.Dialog<TForm_ImportBoatDataCsv>();
  keyword->Show();
  for (int boat : {1, 0}) {
    SCOPED_TRACE(testing::Message() << "boat " << boat << "'s keyword log");
    const auto before = TrackFiles(rig);
    Choose(*keyword, "k" + std::to_string(boat) + ".csv");
    Press(keyword->Button_Load);
    keyword->ComboBox_Owner->ChooseItem(0);
    Press(keyword->Button_Import);
    EXPECT_EQ(keyword->Edit_Message->Text(), "");
    const std::set<std::string> changed = Changed(before, TrackFiles(rig));
    for (const std::string& name : changed) {
      const auto owner = boatOfFile.find(name.substr(0, name.size() - 4) + ".trd");
      ASSERT_NE(owner, boatOfFile.end()) << name << " is a new file";
      EXPECT_EQ(owner->second, boat) << name << " is the other boat's";
    }
    EXPECT_FALSE(changed.empty()) << "the log was stored nowhere";
  }

  const TListTrack stored = rig.Stored();
  ASSERT_EQ(stored.size(), 2u);
  for (const TTrack& track : stored) {
    const int boat = boatOfFile.at(ExtractFileName(track.FileNameData));
    EXPECT_EQ(BoatOfValues(track, true), boat) << track.FileNameData;
    EXPECT_EQ(BoatOfValues(track, false), boat) << track.FileNameData;
  }
}

// A log of the same day and times whose points are not a stored track's (another sampling, or
// another boat) is a track of its own: the stored track keeps every value, byte for byte.
TEST(CFormImportBoatDataXCsv, ALogOfOtherPointsIsATrackOfItsOwn) {
  TBoatDataRig rig;
  auto keyword = Loaded<TForm_ImportBoatDataCsv>(rig, "keyword.csv");
  Press(keyword->Button_Import);
  const auto before = TrackFiles(rig);
  rig.Write(kBoatDataFolder, "denser.csv",
            kExtendedHeader +
                "\n2026-06-01T10:00:00Z,54.5,-10.25,1,1\n2026-06-01T10:00:05Z,54.5,-10.25,2,2\n"
                "2026-06-01T10:00:10Z,54.5,-10.25,3,3\n2026-06-01T10:00:20Z,54.5,-10.25,4,4\n");
  auto dialog = Loaded<TForm_ImportBoatDataXCsv>(rig, "denser.csv");
  dialog->ComboBox_Column[0]->ChooseItem(4);
  rig.Data.InterfaceSystem.AccountID = "abc";  // stores no wind: needs no owner key
  Press(dialog->Button_Import);
  EXPECT_EQ(dialog->Edit_Message->Text(), "");
  const auto after = TrackFiles(rig);
  EXPECT_EQ(after.size(), 4u);
  EXPECT_EQ(Changed(before, after).size(), 2u) << "only the new track's two files are written";
  const TListTrack stored = rig.Stored();
  ASSERT_EQ(stored.size(), 2u);
  for (const TTrack& track : stored) {
    const bool denser = track.ListPoints.size() == 4;
    // Nothing taken from the other track: the denser log has no speeds, the stored one no loads.
    EXPECT_EQ(track.ListPoints[1].SOW, denser ? NoValue : 6.6f);
    EXPECT_EQ(track.ListPoints[1].XVAL[0], denser ? 2.0f : NoValue);
  }
}

}  // namespace importboatdatatest
