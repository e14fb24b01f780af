// The three track import dialogs driven as a user drives them: show, choose a file, preview
// (nothing stored, the user's file unchanged but for a one-line GPX broken into lines), import (one stored track per boat), import again
// (the same files, replaced).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "exchange/CFormImportTracksCsv.h"
#include "exchange/CFormImportTracksGPX.h"
#include "exchange/CTImportJob.h"
#include "exchange/CTImportTracks.h"
#include "exchange/CTThreadImportTracksCsv.h"
#include "exchange/CTThreadImportTracksGpx.h"
#include "measurements/CTTrackReader.h"
#include "tests/exchange/CTExchangeTestSupport.h"
#include "tests/exchange/CTImportDialogRig.h"

using namespace exchangetest;

namespace importtrackstest {

constexpr const char* kTracksImportFolder = ImportFolder::Tracks;
constexpr const char* kTrackFolder = "DataTracks";

// The value cell of a track preview row.
std::string Value(const TForm_Import& dialog, int row) { return dialog.Grid->Cells(1, row); }

TListTrack StoredTracks(TDialogRig& rig) {
  TTrackReader reader(rig.Tools);
  TListTrack tracks;
  reader.LoadListTrack(tracks);
  return tracks;
}

TEST(CFormImportTracksGPX, PreviewStoresNothingAndImportingTwiceKeepsOneTrack) {
  TDialogRig rig;
  const std::string gpx = Gpx({Fixes(12)}, TGpxLayout::OneLine);
  const std::string path = rig.Write(kTracksImportFolder, "race.gpx", gpx);
  rig.Write(kTracksImportFolder, "other.vcc", Vcc(Fixes(3)));
  auto dialog = rig.Dialog<TForm_ImportTracksGPX>();
  dialog->SetProvider("gpx");
  dialog->Show();
  EXPECT_EQ(dialog->Caption(), "Import tracks - gpx");
  EXPECT_EQ(dialog->ListBox_ListFiles->Items(), std::vector<std::string>{"race.gpx"});
  EXPECT_EQ(Value(*dialog, TracksGpxRow::Folder), "\\Documents\\Gybeline\\ImportTracks");
  Choose(*dialog, "race.gpx");
  EXPECT_EQ(dialog->Edit_FileName->Text(), "race.gpx");

  Press(dialog->Button_PreView);
  EXPECT_EQ(Value(*dialog, TracksGpxRow::Source), "Simple gpx files");
  EXPECT_EQ(Value(*dialog, TracksGpxRow::Region), "Havnholm");
  EXPECT_EQ(Value(*dialog, TracksGpxRow::Date), "01.06.2026");
  EXPECT_EQ(Value(*dialog, TracksGpxRow::Boat), "0");
  EXPECT_EQ(Value(*dialog, TracksGpxRow::Class), "");
  EXPECT_EQ(Value(*dialog, TracksGpxRow::Helm), "");
  EXPECT_EQ(Value(*dialog, TracksGpxRow::Count), "12");
  EXPECT_TRUE(rig.Files(kTrackFolder).empty());
  // The preview too breaks the one-line file into lines, adding only line feeds.
  const std::string broken = testsupport::ReadAll(path);
  EXPECT_NE(broken.find('\n'), std::string::npos);
  std::string unbroken = broken;
  std::erase(unbroken, '\n');
  EXPECT_EQ(unbroken, gpx);
  EXPECT_TRUE(dialog->Button_Import->Enabled());
  // The end handler refreshed the chart; a preview places no boats.
  EXPECT_TRUE(rig.Steps.Trace.Has("SyncAllOnDisplay"));
  EXPECT_FALSE(rig.Steps.Trace.Has("SetBoatRoutingAtTime"));
  EXPECT_FALSE(rig.Steps.Trace.Has("SetBoatTracksAtTime"));

  Press(dialog->Button_Import);
  EXPECT_TRUE(rig.Steps.Trace.Has("LoadFilteredListTracks"));
  EXPECT_TRUE(rig.Steps.Trace.Has("SetBoatRoutingAtTime"));
  EXPECT_TRUE(rig.Steps.Trace.Has("SetBoatTracksAtTime"));
  const std::vector<std::string> files = rig.Files(kTrackFolder);
  ASSERT_EQ(files.size(), 2u);
  EXPECT_TRUE(files[0].starts_with("Havnholm2026Jun01")) << files[0];
  TListTrack stored = StoredTracks(rig);
  ASSERT_EQ(stored.size(), 1u);
  // 10:00:00 UTC is 19:00:00 in the region's zone (UTC+9).
  EXPECT_EQ(stored[0].TimeBegSec, 19u * 3600u);
  EXPECT_EQ(stored[0].TimeEndSec, 19u * 3600u + 110u);
  TTrackReader reader(rig.Tools);
  reader.SaveTrackParameter(stored[0], "GER 1", "J70", "Anna");

  Press(dialog->Button_Import);
  EXPECT_EQ(rig.Files(kTrackFolder), files);
  stored = StoredTracks(rig);
  ASSERT_EQ(stored.size(), 1u);
  reader.CopyTrackParameter(stored[0]);
  EXPECT_EQ(stored[0].SailNo, "GER 1");
  EXPECT_EQ(stored[0].Helm, "Anna");
  EXPECT_EQ(testsupport::ReadAll(path), broken);
  TTrack withPoints = stored[0];
  reader.LoadTrackData(withPoints);
  EXPECT_EQ(withPoints.ListPoints.size(), 12u);
}

std::string TwoBoatLog();

// ---- What a stored point holds of its file --------------------------------------------------

// A point's stored speed and heading with their tolerances: 0 for a value of the file or kNone
// (not available), which are stored exactly.
constexpr float kNone = 99999.0f;
struct TStoredWay {
  float SpeedKn, SpeedTolKn, HdgDeg, HdgTolDeg;
};
// A speed and heading the file gives, or neither.
TStoredWay Given(float speedKn, float hdgDeg) { return {speedKn, 0, hdgDeg, 0}; }
// The way to the next point, due south: speeds to 1 % (positions are 4-byte minutes of arc).
TStoredWay South(float speedKn) { return {speedKn, 0.01f * speedKn, 180, 0.5f}; }

// A file of a track sailing due south, 0.001 degree of latitude every 10 s, and what the import
// stores of each point. The way between two points is 0.06 minute of arc of a meridian, 0.06
// sea mile in 10 s: 21.6 knots on course 180 (a minute of arc of a great circle is a sea mile).
struct TStoreCase {
  const char* Name;
  std::string FileName;
  std::string Text;
  std::vector<TStoredWay> Stored;
};

std::vector<TStoreCase> StoreCases() {
  const auto utc = [](int s) { return "2026-06-01T10:00:" + std::to_string(10 + s) + "Z"; };
  const auto lat = [](int k) { return Degrees(54.5 - 0.001 * k); };
  std::string gpx = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\">\n<trk>\n<trkseg>\n";
  for (int k = 0; k < 4; ++k) {
    gpx += "<trkpt lat=\"" + lat(k) + "\" lon=\"-10.5\">\n<time>" + utc(10 * k) +
           "</time>\n</trkpt>\n";
  }
  gpx += "</trkseg>\n</trk>\n</gpx>\n";
  // Point 0 gives its speed and heading, point 1 a boat at rest heading north (a measured 0),
  // point 2 neither, point 3 (the last) a speed only.
  const char* const values[] = {"heading=\"170\" speed=\"6.5\"", "heading=\"0\" speed=\"0\"", "",
                                "speed=\"7.25\""};
  std::string vcc =
      "<?xml version=\"1.0\"?>\n<VelocitekControlCenter>\n<CapturedTrack>\n"
      "<Trackpoints>\n";
  for (int k = 0; k < 4; ++k) {
    vcc += "<Trackpoint dateTime=\"" + utc(10 * k) + "\" " + values[k] + " latitude=\"" + lat(k) +
           "\" longitude=\"-10.5\" />\n";
  }
  vcc += "</Trackpoints>\n</CapturedTrack>\n</VelocitekControlCenter>\n";
  // Five samples 10 s apart: five points, each at its sample's time and place.
  std::string csv = "Boat No,DateTime,Lat,Lon\n";
  for (int k = 0; k < 5; ++k) csv += "1," + utc(10 * k) + "," + lat(k) + ",-10.5\n";
  return {
      {"gpx: only times and places",
       "south.gpx",
       gpx,
       {South(21.6f), South(21.6f), South(21.6f), Given(kNone, kNone)}},
      {"vcc: what each point gives, the rest from the way",
       "south.vcc",
       vcc,
       {Given(6.5f, 170), Given(0, 0), South(21.6f), Given(7.25f, kNone)}},
      {"csv: only times and places",
       "south.csv",
       csv,
       {South(21.6f), South(21.6f), South(21.6f), South(21.6f), Given(kNone, kNone)}},
  };
}

void ImportTrackFile(TDialogRig& rig, const std::string& name) {
  if (name.ends_with(".csv")) {
    auto dialog = rig.Dialog<TForm_ImportTracksCsv>();
    dialog->Show();
    Choose(*dialog, name);
    Press(dialog->Button_Import);
    return;
  }
  auto dialog = rig.Dialog<TForm_ImportTracksGPX>();
  dialog->SetProvider(name.substr(name.rfind('.') + 1));
  dialog->Show();
  Choose(*dialog, name);
  Press(dialog->Button_Import);
}

// Each importer stores the values its file gives exactly and "not available" for every other;
// only the speed and heading that the file lacks are filled from the way to the next point, and
// the last point, which has no way ahead, keeps them not available.
TEST(CFormImportTracks, StoredPointsHoldTheFileValuesAndNoValueForTheRest) {
  for (const TStoreCase& c : StoreCases()) {
    SCOPED_TRACE(c.Name);
    TDialogRig rig;
    rig.Write(kTracksImportFolder, c.FileName, c.Text);
    ImportTrackFile(rig, c.FileName);
    TListTrack stored = StoredTracks(rig);
    ASSERT_EQ(stored.size(), 1u);
    TTrackReader(rig.Tools).LoadTrackData(stored[0]);
    ASSERT_EQ(stored[0].ListPoints.size(), c.Stored.size());
    for (size_t i = 0; i < c.Stored.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "point " << i);
      const TTrackPoint& p = stored[0].ListPoints[i];
      const TStoredWay& way = c.Stored[i];
      EXPECT_NEAR(p.SOW, way.SpeedKn, way.SpeedTolKn);
      EXPECT_NEAR(p.HDG, way.HdgDeg, way.HdgTolDeg);
      for (float TTrackPoint::*value :
           {&TTrackPoint::TWA, &TTrackPoint::AWA, &TTrackPoint::HEEL, &TTrackPoint::RUD,
            &TTrackPoint::TWS, &TTrackPoint::TWD, &TTrackPoint::TCS, &TTrackPoint::TCD}) {
        EXPECT_EQ(p.*value, kNone);
      }
      for (const float extra : p.XVAL) EXPECT_EQ(extra, kNone);
    }
  }
}

// The stored tracks with their points, each by its first point's longitude (minutes of arc).
std::map<float, TTrack> StoredByLongitude(TDialogRig& rig) {
  TTrackReader reader(rig.Tools);
  std::map<float, TTrack> byLongitude;
  for (TTrack track : StoredTracks(rig)) {
    reader.LoadTrackData(track);
    EXPECT_FALSE(track.ListPoints.empty()) << track.FileNameData;
    if (!track.ListPoints.empty()) byLongitude[track.ListPoints.front().Minutes.Lon] = track;
  }
  return byLongitude;
}

// Each boat's points as the file wrote them (GPX degrees times 60 minutes of arc).
void ExpectPointsOf(const TTrack& track, const std::vector<TFix>& fixes) {
  ASSERT_EQ(track.ListPoints.size(), fixes.size());
  for (size_t i = 0; i < fixes.size(); ++i) {
    EXPECT_NEAR(track.ListPoints[i].Minutes.Lat, fixes[i].LatDeg * 60.0, 1e-3);  // about 2 m
    EXPECT_NEAR(track.ListPoints[i].Minutes.Lon, fixes[i].LonDeg * 60.0, 1e-3);
  }
}

// Two boats of a fleet whose GPX tracks were cut to the same race window (same day, same begin
// and end): each import keeps its own track, and importing either file again replaces only that
// boat's track, keeping what was typed for it.
TEST(CFormImportTracksGPX, TwoBoatsOfOneRaceWindowAreTwoTracksOverRepeatedImports) {
  TDialogRig rig;
  const std::vector<TFix> boatA = Fixes(12);
  std::vector<TFix> boatB = Fixes(12);
  for (TFix& fix : boatB) fix.LonDeg += 0.01;  // 0.6 minutes of arc east
  rig.Write(kTracksImportFolder, "boatA.gpx", Gpx({boatA}, TGpxLayout::PointPerLine));
  rig.Write(kTracksImportFolder, "boatB.gpx", Gpx({boatB}, TGpxLayout::OneLine));
  auto dialog = rig.Dialog<TForm_ImportTracksGPX>();
  dialog->SetProvider("gpx");
  dialog->Show();
  for (const char* name : {"boatA.gpx", "boatB.gpx"}) {
    Choose(*dialog, name);
    Press(dialog->Button_Import);
  }
  const std::vector<std::string> files = rig.Files(kTrackFolder);
  ASSERT_EQ(files.size(), 4u);
  std::map<float, TTrack> stored = StoredByLongitude(rig);
  ASSERT_EQ(stored.size(), 2u);
  const TTrack& storedB = stored.rbegin()->second;  // the eastern one
  TTrackReader(rig.Tools).SaveTrackParameter(storedB, "DEN 2", "J70", "Bo");
  for (const char* name : {"boatB.gpx", "boatA.gpx"}) {
    Choose(*dialog, name);
    Press(dialog->Button_Import);
  }
  EXPECT_EQ(rig.Files(kTrackFolder), files);
  stored = StoredByLongitude(rig);
  ASSERT_EQ(stored.size(), 2u);
  ExpectPointsOf(stored.begin()->second, boatA);
  ExpectPointsOf(stored.rbegin()->second, boatB);
  TTrack again = stored.rbegin()->second;
  TTrackReader(rig.Tools).CopyTrackParameter(again);
  EXPECT_EQ(again.Helm, "Bo");
}

// The previews show what a file holds, and nothing typed into them would be imported (the Boat
// and Helm a user typed once showed and were then dropped): no cell of either dialog takes text.
TEST(CFormImportTracksGPX, NoPreviewCellTakesTypedText) {
  TDialogRig rig;
  rig.Write(kTracksImportFolder, "race.gpx", Gpx({Fixes(3)}, TGpxLayout::ElementPerLine));
  rig.Write(kTracksImportFolder, "fleet.csv", TwoBoatLog());
  auto gpx = rig.Dialog<TForm_ImportTracksGPX>();
  gpx->SetProvider("gpx");
  auto csv = rig.Dialog<TForm_ImportTracksCsv>();
  const std::pair<TForm_ImportTracksCsv*, const char*> dialogs[] = {{gpx.get(), "race.gpx"},
                                                                    {csv.get(), "fleet.csv"}};
  for (const auto& [dialog, file] : dialogs) {
    SCOPED_TRACE(file);
    dialog->Show();
    Choose(*dialog, file);
    Press(dialog->Button_PreView);
    for (int row = 0; row < dialog->Grid->RowCount(); ++row) {
      for (int col = 0; col < dialog->Grid->ColumnCount(); ++col) {
        const std::string shown = dialog->Grid->Cells(col, row);
        EXPECT_FALSE(dialog->Grid->EditCell(col, row, "typed")) << col << ", " << row;
        EXPECT_EQ(dialog->Grid->Cells(col, row), shown);
      }
    }
    dialog->Close();
  }
}

TEST(CFormImportTracksGPX, VccProviderListsVccFilesAndATypedGpxNameIsReadAsGpx) {
  TDialogRig rig;
  rig.Write(kTracksImportFolder, "log.vcc", Vcc(Fixes(5)));
  rig.Write(kTracksImportFolder, "race.GPX", Gpx({Fixes(7)}, TGpxLayout::ElementPerLine));
  auto dialog = rig.Dialog<TForm_ImportTracksGPX>();
  dialog->SetProvider("vcc");
  dialog->Show();
  EXPECT_EQ(dialog->Caption(), "Import tracks - vcc");
  EXPECT_EQ(dialog->ListBox_ListFiles->Items(), std::vector<std::string>{"log.vcc"});
  Choose(*dialog, "log.vcc");
  Press(dialog->Button_PreView);
  EXPECT_EQ(Value(*dialog, TracksGpxRow::Source), "Velocitek vcc files");
  EXPECT_EQ(Value(*dialog, TracksGpxRow::Count), "5");

  dialog->Edit_FileName->SetText("race.GPX");
  Press(dialog->Button_PreView);
  EXPECT_EQ(Value(*dialog, TracksGpxRow::Source), "Velocitek vcc files");
  EXPECT_EQ(Value(*dialog, TracksGpxRow::Count), "7");
  EXPECT_TRUE(rig.Files(kTrackFolder).empty());
}

// One dialog serves both formats: the file chosen under one provider is no file of the other's
// list, and "Import data" read it (a VCC file in the GPX dialog). A name of the dialog's own list
// stays for its next showing.
TEST(CFormImportTracksGPX, TheNameBoxHoldsOnlyAFileOfTheShownList) {
  TDialogRig rig;
  rig.Write(kTracksImportFolder, "evening.vcc", Vcc(Fixes(5)));
  rig.Write(kTracksImportFolder, "race.gpx", Gpx({Fixes(3)}, TGpxLayout::OneLine));
  auto dialog = rig.Dialog<TForm_ImportTracksGPX>();
  const struct {
    const char* Provider;
    const char* Chosen;
    const char* Shown;
  } showings[] = {{"vcc", "evening.vcc", ""},
                  {"gpx", nullptr, ""},
                  {"gpx", "race.gpx", ""},
                  {"gpx", nullptr, "race.gpx"},
                  {"vcc", nullptr, ""}};
  for (const auto& s : showings) {
    SCOPED_TRACE(s.Provider);
    dialog->SetProvider(s.Provider);
    dialog->Show();
    EXPECT_EQ(dialog->Edit_FileName->Text(), s.Shown);
    if (s.Chosen != nullptr) Choose(*dialog, s.Chosen);
    dialog->Close();
  }
  // The VCC file chosen last is not what the GPX dialog imports.
  dialog->SetProvider("vcc");
  dialog->Show();
  Choose(*dialog, "evening.vcc");
  dialog->Close();
  dialog->SetProvider("gpx");
  dialog->Show();
  Press(dialog->Button_Import);
  EXPECT_TRUE(rig.Files(kTrackFolder).empty());
}

TEST(CFormImportTracksGPX, NamesThatGiveNoTrackAreReportedInTheMessageLine) {
  struct TCase {
    const char* Typed;
    std::string Message;
    std::string Source;
  };
  const TCase cases[] = {
      {"track", MessageTrackFormatUnknown, "unknown"},
      {"empty.gpx", MessageTrackFormatUnknown, "unknown"},
      {"none.gpx", std::string(ImportMessage::FileNotFound) + "none.gpx", "Simple gpx files"},
      {"../race.gpx", std::string(ImportMessage::InvalidFileName) + "../race.gpx",
       "Simple gpx files"},
  };
  TDialogRig rig;
  rig.Write(kTracksImportFolder, "empty.gpx", "<gpx>\n</gpx>\n");
  testsupport::WriteAll(rig.Folder("") + "race.gpx", Gpx({Fixes(3)}, TGpxLayout::OneLine));
  auto dialog = rig.Dialog<TForm_ImportTracksGPX>();
  dialog->SetProvider("gpx");
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Typed);
    dialog->Show();
    dialog->Edit_FileName->SetText(c.Typed);
    Press(dialog->Button_Import);
    EXPECT_EQ(dialog->Edit_Message->Text(), c.Message);
    EXPECT_EQ(Value(*dialog, TracksGpxRow::Source), c.Source);
    EXPECT_TRUE(dialog->Button_PreView->Enabled());
    EXPECT_TRUE(rig.Files(kTrackFolder).empty());
    dialog->Close();
  }
  EXPECT_FALSE(FileExists(rig.Folder(kTracksImportFolder) + "none.gpx"))
      << "a missing file was made";
}

// A file that gave no track leaves "unknown" as its source; the next file read shows the
// provider's source again.
TEST(CFormImportTracksGPX, EachReadShowsTheProvidersSourceAgain) {
  TDialogRig rig;
  rig.Write(kTracksImportFolder, "empty.gpx", "<gpx>\n</gpx>\n");
  rig.Write(kTracksImportFolder, "race.gpx", Gpx({Fixes(3)}, TGpxLayout::PointPerLine));
  auto dialog = rig.Dialog<TForm_ImportTracksGPX>();
  dialog->SetProvider("gpx");
  dialog->Show();
  for (const auto& [file, source] :
       {std::pair{"empty.gpx", "unknown"}, std::pair{"race.gpx", "Simple gpx files"}}) {
    SCOPED_TRACE(file);
    Choose(*dialog, file);
    Press(dialog->Button_PreView);
    EXPECT_EQ(Value(*dialog, TracksGpxRow::Source), source);
  }
  EXPECT_EQ(Value(*dialog, TracksGpxRow::Count), "3");
}

// Six points a line each, the last without its time.
std::string GpxWithoutItsLastTime() {
  std::string gpx = Gpx({Fixes(6)}, TGpxLayout::PointPerLine);
  const size_t lastTime = gpx.rfind("<time>");
  gpx.erase(lastTime, gpx.find("</time>", lastTime) + 7 - lastTime);
  return gpx;
}

// The message line counts and names the points an import leaves out, and the points kept are
// stored; a file of untimed points only stores nothing and says why.
TEST(CFormImportTracksGPX, PointsLeftOutAreCountedInTheMessageLine) {
  TDialogRig rig;
  rig.Write(kTracksImportFolder, "lasttime.gpx", GpxWithoutItsLastTime());
  rig.Write(kTracksImportFolder, "notime.gpx",
            "<gpx>\n<trk><trkseg>\n<trkpt lat=\"54.5\" lon=\"-10.25\"></trkpt>\n"
            "</trkseg></trk></gpx>\n");
  auto dialog = rig.Dialog<TForm_ImportTracksGPX>();
  dialog->SetProvider("gpx");
  dialog->Show();
  dialog->Edit_FileName->SetText("notime.gpx");
  Press(dialog->Button_Import);
  // The file is a GPX track: the note says why it gave none.
  EXPECT_EQ(dialog->Edit_Message->Text(),
            "notime.gpx: 1 of 1 points left out: 1 without a time of their own (line 3)");
  EXPECT_TRUE(rig.Files(kTrackFolder).empty());
  dialog->Edit_FileName->SetText("lasttime.gpx");
  Press(dialog->Button_Import);
  const std::string message = dialog->Edit_Message->Text();
  EXPECT_EQ(message.rfind("lasttime.gpx: 1 of 6 points left out: 1 without a time of their own "
                          "(line ",
                          0),
            0u)
      << message;
  EXPECT_EQ(Value(*dialog, TracksGpxRow::Count), "5");
  TListTrack stored = StoredTracks(rig);
  ASSERT_EQ(stored.size(), 1u);
  TTrackReader reader(rig.Tools);
  reader.LoadTrackData(stored[0]);
  EXPECT_EQ(stored[0].ListPoints.size(), 5u);
}

// Each preview and import shows its own file's message, or none: the message of a file read
// before must not stand beside another file's track.
TEST(CFormImportTracksGPX, EachReadShowsItsOwnFilesMessageOrNone) {
  TDialogRig rig;
  rig.Write(kTracksImportFolder, "lasttime.gpx", GpxWithoutItsLastTime());
  rig.Write(kTracksImportFolder, "good.gpx", Gpx({Fixes(4)}, TGpxLayout::OneLine));
  auto dialog = rig.Dialog<TForm_ImportTracksGPX>();
  dialog->SetProvider("gpx");
  dialog->Show();
  for (TButton* button : {dialog->Button_PreView, dialog->Button_Import}) {
    Choose(*dialog, "lasttime.gpx");
    Press(dialog->Button_PreView);
    ASSERT_TRUE(dialog->Edit_Message->Text().starts_with("lasttime.gpx: 1 of 6 points left out"))
        << dialog->Edit_Message->Text();
    Choose(*dialog, "good.gpx");
    Press(button);
    EXPECT_EQ(dialog->Edit_Message->Text(), "");
    EXPECT_EQ(Value(*dialog, TracksGpxRow::Count), "4");
  }
  EXPECT_EQ(StoredTracks(rig).size(), 1u);
}

// A VCC file that stops being XML partway keeps its points up to there, and the message line
// says where the rest was lost, as it does for a GPX file.
TEST(CFormImportTracksGPX, AVccFileCutPartwayNamesTheLineWhereItStopped) {
  TDialogRig rig;
  std::string cut = Vcc(Fixes(5));
  size_t fourthPoint = 0;
  for (int k = 0; k < 4; ++k) fourthPoint = cut.find("<Trackpoint ", fourthPoint + 1);
  cut.insert(fourthPoint, "<a></b>\n");  // line 9: the first three points lie above it
  rig.Write(kTracksImportFolder, "cut.vcc", cut);
  auto dialog = rig.Dialog<TForm_ImportTracksGPX>();
  dialog->SetProvider("vcc");
  dialog->Show();
  Choose(*dialog, "cut.vcc");
  Press(dialog->Button_Import);
  EXPECT_EQ(dialog->Edit_Message->Text(), "cut.vcc: the rest is no XML: mismatched tag (line 9)");
  EXPECT_EQ(Value(*dialog, TracksGpxRow::Count), "3");
  ASSERT_EQ(StoredTracks(rig).size(), 1u);
}

TEST(CFormImportTracksGPX, ATrackInNoRegionKeepsTheZoneOfTheLoadedChart) {
  TDialogRig rig;
  std::vector<TFix> fixes = Fixes(4);
  for (TFix& fix : fixes) fix.LatDeg -= 40.0;  // 14.5 degrees north: in no region
  rig.Write(kTracksImportFolder, "far.gpx", Gpx({fixes}, TGpxLayout::ElementPerLine));
  auto dialog = rig.Dialog<TForm_ImportTracksGPX>();
  dialog->SetProvider("gpx");
  dialog->Show();
  Choose(*dialog, "far.gpx");
  Press(dialog->Button_Import);
  EXPECT_EQ(Value(*dialog, TracksGpxRow::Region), "unknown");
  const TListTrack stored = StoredTracks(rig);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_TRUE(rig.Files(kTrackFolder)[0].starts_with("unknown2026Jun01"));
  // 10:00:00 UTC is 07:00:00 at UTC-3.
  EXPECT_EQ(stored[0].TimeBegSec, 7u * 3600u);
}

// A point the file dates within the shown years may lie on a local day outside them: it is named
// by its line as the reader names its own, and no track of such a day is stored. The region's
// zone is UTC+9, the loaded chart's (a track in no region) UTC-3 or UTC-2; two points 10 s apart,
// a line each from line 7 (GPX) or 6 (VCC).
TEST(CFormImportTracksGPX, PointsOnALocalDayOutsideTheShownYearsAreNamedAndNotStored) {
  struct TCase {
    const char* Name;
    const char* File;
    TDateTime FirstUtc;
    bool InRegion;
    std::string Message;
    std::string Date;  // the stored track's day, empty for none
  };
  const TDateTime last = EncodeDate(2099, 12, 31), first = EncodeDate(1991, 1, 1);
  const TCase cases[] = {
      {"into 2100 local", "into.gpx", last + EncodeTime(14, 59, 50, 0), true,
       "into.gpx: 1 of 2 points left out: 1 dated outside the years 1991 to 2099 (line 8)",
       "31.12.2099"},
      {"2100 local only", "late.gpx", last + EncodeTime(15, 0, 0, 0), true,
       "late.gpx: 2 of 2 points left out: 2 dated outside the years 1991 to 2099 (lines 7-8)", ""},
      {"1990 local only, west", "early.gpx", first + EncodeTime(1, 0, 0, 0), false,
       "early.gpx: 2 of 2 points left out: 2 dated outside the years 1991 to 2099 (lines 7-8)", ""},
      {"1991 local, west", "sound.gpx", first + EncodeTime(3, 30, 0, 0), false, "", "01.01.1991"},
      {"into 2100 local, VCC", "into.vcc", last + EncodeTime(14, 59, 50, 0), true,
       "into.vcc: 1 of 2 points left out: 1 dated outside the years 1991 to 2099 (line 7)",
       "31.12.2099"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TDialogRig rig;
    std::vector<TFix> fixes = Fixes(2, c.FirstUtc);
    for (TFix& fix : fixes) fix.LatDeg -= c.InRegion ? 0.0 : 40.0;
    const bool vcc = std::string(c.File).ends_with(".vcc");
    rig.Write(kTracksImportFolder, c.File,
              vcc ? Vcc(fixes) : Gpx({fixes}, TGpxLayout::PointPerLine));
    auto dialog = rig.Dialog<TForm_ImportTracksGPX>();
    dialog->SetProvider(vcc ? "vcc" : "gpx");
    dialog->Show();
    Choose(*dialog, c.File);
    Press(dialog->Button_Import);
    EXPECT_EQ(dialog->Edit_Message->Text(), c.Message);
    EXPECT_EQ(Value(*dialog, TracksGpxRow::Date), c.Date);
    const TListTrack stored = StoredTracks(rig);
    ASSERT_EQ(stored.size(), c.Date.empty() ? 0u : 1u);
    for (const TTrack& track : stored) EXPECT_EQ(DateToStr(track.Date), c.Date);
  }
}

// ---- Keyword-header CSV -------------------------------------------------------------------------

std::string TwoBoatLog() {
  std::string text = "Boat No,DateTime,Lat,Lon\n";
  for (int s = 0; s < 5; ++s) {
    const std::string time = "2026-06-01T10:00:0" + std::to_string(s) + "Z";
    text += "3," + time + ",54.5" + std::to_string(s) + ",-10.25\n";
    text += "7," + time + ",54.6" + std::to_string(s) + ",-10.30\n";
  }
  return text;
}

// A track log headed "DD/MM/YY" is stored on its day; a line whose date cannot be read is left
// out, and the message line names it.
TEST(CFormImportTracksCsv, ALineOfNoDateIsLeftOutAndNamedInTheMessageLine) {
  TDialogRig rig;
  rig.Write(kTracksImportFolder, "dated.csv",
            "DD/MM/YY;Time;Lat;Lon\n01/06/26;10:00:00Z;54.50;-10.25\n"
            "xx.06.2026;10:00:01Z;54.51;-10.25\n01.06.2026;10:00:02Z;54.52;-10.25\n");
  auto dialog = rig.Dialog<TForm_ImportTracksCsv>();
  dialog->Show();
  Choose(*dialog, "dated.csv");
  Press(dialog->Button_Import);
  EXPECT_EQ(dialog->Edit_Message->Text(),
            "1 line skipped: 1 with an unreadable date or time (line 3)");
  EXPECT_EQ(Value(*dialog, 2), "01.06.2026");
  ASSERT_EQ(StoredTracks(rig).size(), 1u);
  EXPECT_TRUE(rig.Files(kTrackFolder)[0].starts_with("Havnholm2026Jun01"));
}

// A log's point on a local day outside the shown years (UTC+9: 2100 from 15:00 UTC on) is named
// by its lines in the reader's words, every line a point joins (boat 1's two samples of 15:00),
// and stored in no track.
TEST(CFormImportTracksCsv, PointsOnALocalDayOutsideTheShownYearsAreNamedAndNotStored) {
  TDialogRig rig;
  rig.Write(kTracksImportFolder, "edge.csv",
            "Boat No,DateTime,Lat,Lon\n1,2099-12-31T14:59:59Z,54.50,-10.25\n"
            "1,2099-12-31T15:00:00Z,54.51,-10.25\n2,2099-12-31T15:00:10Z,54.52,-10.25\n"
            "1,2099-12-31T15:00:00.5Z,54.51,-10.25\n");
  auto dialog = rig.Dialog<TForm_ImportTracksCsv>();
  dialog->Show();
  Choose(*dialog, "edge.csv");
  Press(dialog->Button_Import);
  EXPECT_EQ(dialog->Edit_Message->Text(),
            "3 lines skipped: 3 dated outside the years 1991 to 2099 (lines 3-5)");
  EXPECT_EQ(Value(*dialog, 2), "31.12.2099");
  const TListTrack stored = StoredTracks(rig);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(DateToStr(stored[0].Date), "31.12.2099");
}

TEST(CFormImportTracksCsv, EveryBoatBecomesOneTrackStoredOnceOverTwoImports) {
  TDialogRig rig;
  const std::string log = TwoBoatLog();
  const std::string path = rig.Write(kTracksImportFolder, "fleet.csv", log);
  rig.Write(kTracksImportFolder, "one.csv",
            "Boat No,DateTime,Lat,Lon\n5,2026-06-01T10:00:00Z,54.5,-10.25\n");
  rig.Data.InterfaceTracks.FilterTracksBowLine = true;  // the import runs the bowline routing
  auto dialog = rig.Dialog<TForm_ImportTracksCsv>();
  dialog->Show();
  EXPECT_EQ(dialog->Caption(), "Import tracks - Kelpmark csv");
  EXPECT_EQ(dialog->ListBox_ListFiles->Items(), (std::vector<std::string>{"fleet.csv", "one.csv"}));
  EXPECT_EQ(dialog->Grid->Cells(0, 3), "Boats");
  Choose(*dialog, "fleet.csv");

  Press(dialog->Button_PreView);
  EXPECT_EQ(Value(*dialog, 1), "Havnholm");
  EXPECT_EQ(Value(*dialog, 2), "01.06.2026");
  EXPECT_EQ(Value(*dialog, 3), "3,7");
  EXPECT_TRUE(rig.Files(kTrackFolder).empty());

  EXPECT_FALSE(rig.Steps.Trace.Has("LoadFilteredListTracks"));
  Press(dialog->Button_Import);
  EXPECT_TRUE(rig.Steps.Trace.Has("SetBoatTracksAtTime"));
  EXPECT_FALSE(rig.Steps.Trace.Has("SetBoatRoutingAtTime"));
  const std::vector<std::string> files = rig.Files(kTrackFolder);
  EXPECT_EQ(files.size(), 4u);
  // The two boats share the times of the log (boat 3 sails at 54.5x N 10.25 W, boat 7 at 54.6x N
  // 10.30 W): importing the log again, with either boat first, leaves each boat its own points.
  const std::map<float, TTrack> first = StoredByLongitude(rig);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_NEAR(first.begin()->first, -10.30 * 60.0, 1e-3);
  EXPECT_NEAR(first.rbegin()->first, -10.25 * 60.0, 1e-3);
  std::string boat7First = log.substr(0, log.find('\n') + 1);
  for (size_t at = boat7First.size(); at < log.size();) {
    const size_t boat3End = log.find('\n', at) + 1, boat7End = log.find('\n', boat3End) + 1;
    boat7First += log.substr(boat3End, boat7End - boat3End) + log.substr(at, boat3End - at);
    at = boat7End;
  }
  rig.Write(kTracksImportFolder, "fleet73.csv", boat7First);
  for (const char* name : {"fleet.csv", "fleet73.csv"}) {
    SCOPED_TRACE(name);
    dialog->Edit_FileName->SetText(name);
    Press(dialog->Button_Import);
    EXPECT_EQ(rig.Files(kTrackFolder), files);
    const std::map<float, TTrack> again = StoredByLongitude(rig);
    ASSERT_EQ(again.size(), 2u);
    for (const auto& [lon, track] : first) {
      SCOPED_TRACE(lon);
      ASSERT_EQ(again.count(lon), 1u);
      EXPECT_EQ(again.at(lon).FileNameData, track.FileNameData);
      EXPECT_EQ(again.at(lon).ListPoints, track.ListPoints);
    }
  }
  EXPECT_EQ(testsupport::ReadAll(path), log);

  Choose(*dialog, "one.csv");
  Press(dialog->Button_PreView);
  EXPECT_EQ(Value(*dialog, 3), "");
}

// Two boats of a log that logged the same places at the same times (a coach boat's copy of a
// boat's log, an instrument feeding two numbers) are two tracks: neither import takes the other
// boat's stored track for its own, so imported twice the log still keeps both boats.
TEST(CFormImportTracksCsv, TwoBoatsAtTheSamePlacesAreTwoTracksOverRepeatedImports) {
  TDialogRig rig;
  std::string log = "Boat No,DateTime,Lat,Lon\n";
  for (int s = 0; s < 5; ++s) {
    const std::string line =
        ",2026-06-01T10:00:0" + std::to_string(s) + "Z,54.5" + std::to_string(s) + ",-10.25\n";
    log += "3" + line + "7" + line;
  }
  rig.Write(kTracksImportFolder, "twins.csv", log);
  auto dialog = rig.Dialog<TForm_ImportTracksCsv>();
  dialog->Show();
  for (int import = 1; import <= 2; ++import) {
    SCOPED_TRACE(import);
    Choose(*dialog, "twins.csv");
    Press(dialog->Button_Import);
    EXPECT_EQ(rig.Files(kTrackFolder).size(), 4u);
    TListTrack day;
    TTrackReader(rig.Tools).LoadListTrack(day, "Havnholm", EncodeDate(2026, 6, 1));
    std::vector<int32_t> boats;
    for (const TTrack& track : day) boats.push_back(track.BoatNo);
    std::sort(boats.begin(), boats.end());
    EXPECT_EQ(boats, (std::vector<int32_t>{3, 7}));
  }
}

// A file that gives no track shows its own message and none of the regions, dates and boats of
// the file read before it.
TEST(CFormImportTracksCsv, AReadThatGivesNoTrackShowsNoValuesOfTheReadBefore) {
  struct TNoTrackCase {
    const char* Name;
    const char* Text;
    const char* Said;
  };
  const TNoTrackCase cases[] = {
      {"header.csv", "Boat No,DateTime,Lat,Lon\n",
       "header.csv: the file has no data line below its header"},
      {"unset.csv", "DD/MM/YY,HHMMSS,Lat,Lon\n30.12.1899,100000,54.5,-10.25\n",
       "1 line skipped: 1 with an unreadable date or time (line 2)"},
      {"empty.csv", "", "empty.csv: the file has no line"},
  };
  TDialogRig rig;
  rig.Write(kTracksImportFolder, "fleet.csv", TwoBoatLog());
  for (const TNoTrackCase& c : cases) rig.Write(kTracksImportFolder, c.Name, c.Text);
  auto dialog = rig.Dialog<TForm_ImportTracksCsv>();
  dialog->Show();
  const std::string folder = Value(*dialog, TracksCsvRow::Folder);
  for (const TNoTrackCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Choose(*dialog, "fleet.csv");
    Press(dialog->Button_PreView);
    ASSERT_EQ(Value(*dialog, TracksCsvRow::Boats), "3,7");
    Choose(*dialog, c.Name);
    Press(dialog->Button_PreView);
    EXPECT_EQ(dialog->Edit_Message->Text(), c.Said);
    EXPECT_EQ(Value(*dialog, TracksCsvRow::Folder), folder);
    for (const int row : {TracksCsvRow::Region, TracksCsvRow::Date, TracksCsvRow::Boats}) {
      EXPECT_EQ(Value(*dialog, row), "") << "row " << row;
    }
  }
}

// A boat of a fleet whose samples all lie within one second: they are joined into one point, at
// the time the log gives them and their mean position, as a boat of one sample gives one.
TEST(CFormImportTracksCsv, ABoatWhoseSamplesLieWithinOneSecondIsATrackOfOnePoint) {
  TDialogRig rig;
  rig.Write(kTracksImportFolder, "fleettime.csv",
            "Boat No,DateTime,Lat,Lon\n3,2026-06-01T10:00:00Z,54.5,-10.25\n"
            "7,2026-06-01T10:00:00Z,54.6,-10.3\n7,2026-06-01T10:00:00Z,54.62,-10.3\n");
  auto dialog = rig.Dialog<TForm_ImportTracksCsv>();
  dialog->Show();
  Choose(*dialog, "fleettime.csv");
  Press(dialog->Button_Import);
  EXPECT_EQ(dialog->Edit_Message->Text(), "");
  TListTrack tracks = StoredTracks(rig);
  ASSERT_EQ(tracks.size(), 2u);
  for (TTrack& track : tracks) {
    SCOPED_TRACE(track.BoatNo);
    TTrackReader(rig.Tools).LoadTrackData(track);
    ASSERT_EQ(track.ListPoints.size(), 1u);
    EXPECT_NEAR(track.ListPoints[0].Minutes.Lat, (track.BoatNo == 7 ? 54.61 : 54.5) * 60, 1e-3);
  }
}

// A value cell's text takes each value once where asked, by whole values between commas; a value
// holding commas (a region named so) counts as held only where its pieces follow one another.
TEST(CFormImportTracks, ACellTextTakesAValueOnceByWholeValuesBetweenCommas) {
  struct TCollectCase {
    const char* Name;
    std::vector<std::string> Values;
    bool Once, SkipEmpty;
    std::string Text;
  };
  const TCollectCase cases[] = {
      {"a repeated value", {"a", "b", "a", "b"}, true, false, "a,b"},
      {"a value that is part of another", {"ab", "a", "b"}, true, false, "ab,a,b"},
      {"a piece of a value with a comma", {"a,b", "a", "b"}, true, false, "a,b"},
      {"pieces that follow one another", {"a", "b", "a,b"}, true, false, "a,b"},
      {"pieces apart", {"a", "c", "b", "a,b"}, true, false, "a,c,b,a,b"},
      {"empty values", {"", "x", "", ""}, true, false, "x,"},
      {"empty values skipped", {"", "x", ""}, true, true, "x"},
      {"every value", {"3", "3"}, false, false, "3,3"},
  };
  for (const TCollectCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TCollectedText text;
    for (const std::string& value : c.Values) {
      const std::string before = text.Text();
      const bool changed = text.Collect(value, c.Once, c.SkipEmpty);
      EXPECT_EQ(changed, text.Text() != before) << value;
    }
    EXPECT_EQ(text.Text(), c.Text);
  }
}

}  // namespace importtrackstest
