/*
 * Checks how tracks are kept on disk and read back: a text parameter file (.txt) with one value
 * per line, and a binary point file (.trd) with one 96-byte record per sample. A typical test
 * takes a track from the folder fixture, stores it or writes a damaged file by hand, then loads it
 * through the same reader and compares. Listing goes by the parameter files and fills no samples;
 * these come from a separate LoadTrackData call, which needs only FileNameData. Copying between
 * tracks, the turning of current directions and the migration of the older .trf files are covered
 * too.
 */
#include "measurements/CTTrackReader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"
#include "tests/measurements/CTTrackFixture.h"
#include "tests/support/TestSupport.h"

using namespace trackstest;

namespace {

class TrackReaderTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture object for each test, so this member is set up anew every time.
  // Inside one test the files stay, so loops over cases either use a name per case or overwrite
  // the same file on purpose.
  TTrackFolder folder;

  std::vector<std::string> FileLines(const std::string& fileName) {
    TStringList lines;
    lines.LoadFromFile(fileName);
    std::vector<std::string> result;
    for (int i = 0; i < lines.Count(); ++i) result.push_back(lines[i]);
    return result;
  }
  // Each line gets its own line end, the last one too, so a trailing empty string is still a line
  // of the file.
  void WriteLines(const std::string& fileName, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    testsupport::WriteAll(fileName, text);
  }
  // Reads a track back the way the program finds it, through the list of region "Bay" and the
  // fixture's day. It also expects that listing to report no problem, so it cannot be used while a
  // malformed file of that day lies in the folder. If the track is not listed, the test fails and
  // an empty track is returned, so the caller's checks still run.
  TTrack Loaded(const std::string& base) {
    TListTrack tracks;
    EXPECT_TRUE(folder.Reader.LoadListTrack(tracks, "Bay", kDay).empty());
    for (const TTrack& track : tracks)
      if (track.FileNameParm == folder.File(base + ".txt")) return track;
    ADD_FAILURE() << base << " not listed";
    return {};
  }
};

// The file as the track manager and the cloud see it, line by line.
TEST_F(TrackReaderTest, ParameterFileHoldsTheTwentyTwoLines) {
  TTrack track = folder.Track("Bay2019Mar0500012345", At(9, 5, 7));
  track.TimeEnd = At(17, 45, 59);
  track.IndexColor = 3;
  track.BoatNo = 12;
  track.ListNames = {"Depth", "Baro", "", "", "", "", "", "", "", "Load"};
  // 999 and, below, -99 are the widest values a packed field of three characters can hold. They
  // fill it without a leading blank, which shows that the fields are split by position and not by
  // spaces.
  track.ListUnits = {3, 0, 0, 0, 0, 0, 0, 0, 0, 999};
  track.ListDigits = {1, 2, 0, 0, 0, 0, 0, 0, 0, -99};
  track.ListHeader = {4, 5, 0, 0, 0, 0, 0, 0, 0, 13};
  // Nine single values, ten names and three packed lists make up the 22 lines. The selection is
  // written as -1 for true, and the times use dots between their parts.
  const std::vector<std::string> expected = {"-1",
                                             "05.03.2019",
                                             "09.05.07",
                                             "17.45.59",
                                             "GER 1",
                                             "J70",
                                             "Anna",
                                             "3",
                                             "12",
                                             "Depth",
                                             "Baro",
                                             "",
                                             "",
                                             "",
                                             "",
                                             "",
                                             "",
                                             "",
                                             "Load",
                                             "  3  0  0  0  0  0  0  0  0999",
                                             "  1  2  0  0  0  0  0  0  0-99",
                                             "  4  5  0  0  0  0  0  0  0 13"};
  // The file is the same whatever the separators of the locale are.
  TFormatSettings comma;
  comma.DecimalSeparator = ',';
  comma.DateSeparator = '/';
  comma.TimeSeparator = '.';
  // FormatSettings is global to the program, so the original is kept here and put back after the
  // loop; otherwise later tests would run with the comma settings.
  const TFormatSettings saved = FormatSettings;
  for (const TFormatSettings& settings : {saved, comma}) {
    FormatSettings = settings;
    folder.Reader.SaveTrackParameter(track);
    EXPECT_EQ(FileLines(track.FileNameParm), expected);
    // 17:45:59 is 17 * 3600 + 45 * 60 + 59 = 63959 seconds. Reading is checked under the same
    // settings as writing, because the parser must not follow the locale either.
    EXPECT_EQ(Loaded("Bay2019Mar0500012345").TimeEndSec, 63959u);
  }
  FormatSettings = saved;
}

// What is written and what must come back differ when a list does not have ten entries: shorter
// lists are padded with empty names or zeros, longer ones are cut.
struct TParameterCase {
  const char* Name;
  TListString Names;
  TListInteger Units;
  TListString NamesRead;
  TListInteger UnitsRead;
};
const TListString kTen = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
const TListInteger kZeros(10, 0);
const TParameterCase kParameterCases[] = {
    {"TenNames", kTen, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}, kTen, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
    {"NineNamesArePadded",
     {"a", "b", "c", "d", "e", "f", "g", "h", "i"},
     {2},
     {"a", "b", "c", "d", "e", "f", "g", "h", "i", ""},
     {2, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"ElevenNamesAreCut",
     {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"},
     {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 7},
     kTen,
     TListInteger(10, 1)},
    {"NoNames", {}, {}, TListString(10), kZeros},
};

// The values differ from those of the file layout test on purpose: selection off, a negative boat
// number and the last second of the day. Digits and headers are never set, so they must come back
// as ten zeros.
TEST_F(TrackReaderTest, ParameterFileRoundTrip) {
  for (const TParameterCase& c : kParameterCases) {
    SCOPED_TRACE(c.Name);
    const std::string base = std::string("Bay2019Mar05") + c.Name;
    TTrack track = folder.Track(base, At(23, 59, 59));
    track.Select = false;
    track.Date = kDay;
    track.BoatNo = -4;
    track.IndexColor = 6;
    track.ListNames = c.Names;
    track.ListUnits = c.Units;
    folder.Reader.SaveTrackParameter(track);
    const TTrack read = Loaded(base);
    EXPECT_EQ(read.Select, false);
    EXPECT_EQ(read.Date, kDay);
    // The file holds whole seconds as text, so the day fraction is computed again when read and
    // may differ in its last bits. The second count beside it is a whole number and must match
    // exactly.
    EXPECT_NEAR(read.TimeBeg, At(23, 59, 59), 1e-3 / kSecondsPerDay);  // 1 ms
    EXPECT_EQ(read.TimeBegSec, 86399u);
    EXPECT_EQ(read.SailNo, "GER 1");
    EXPECT_EQ(read.Polar, "J70");
    EXPECT_EQ(read.Helm, "Anna");
    EXPECT_EQ(read.IndexColor, 6);
    EXPECT_EQ(read.BoatNo, -4);
    EXPECT_EQ(read.ListNames, c.NamesRead);
    EXPECT_EQ(read.ListUnits, c.UnitsRead);
    EXPECT_EQ(read.ListDigits, kZeros);
    EXPECT_EQ(read.ListHeader, kZeros);
    // The parameter file has no line for the point file's name; it comes from the parameter file's
    // own name with the other extension.
    EXPECT_EQ(read.FileNameData, folder.File(base + ".trd"));
    EXPECT_TRUE(read.ListPoints.empty());
  }
}

// A packed value wider than its field would shift every field behind it when read back.
TEST_F(TrackReaderTest, ValuesThatWouldShiftAFieldOrLineAreRefusedBeforeWriting) {
  // A good file is stored first under the name that the spoiled tracks reuse. Comparing its bytes
  // afterwards shows that the check runs before the file is replaced or cut, not only that an
  // error is thrown.
  TTrack stored = folder.Track("Bay2019Mar05Kept");
  folder.Reader.SaveTrackParameter(stored);
  const std::string before = testsupport::ReadAll(stored.FileNameParm);
  struct TBadCase {
    const char* Name;
    void (*Spoil)(TTrack&);
  };
  // 1000 and -100 both need four characters, one more than a packed field has. A line break inside
  // a text would push all later lines down by one, so a lone return is refused like a line feed.
  const TBadCase cases[] = {
      {"UnitOf1000", [](TTrack& t) { t.ListUnits = {1000}; }},
      {"DigitsOfMinus100",
       [](TTrack& t) {
         t.ListDigits = {0, -100};
       }},
      {"HeaderOf1234", [](TTrack& t) { t.ListHeader = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1234}; }},
      {"HelmWithLineBreak", [](TTrack& t) { t.Helm = "Anna\nBen"; }},
      {"NameWithReturn", [](TTrack& t) { t.ListNames = {"Depth\r"}; }},
  };
  for (const TBadCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTrack track = stored;
    c.Spoil(track);
    EXPECT_THROW(folder.Reader.SaveTrackParameter(track), EConvertError);
    EXPECT_EQ(testsupport::ReadAll(stored.FileNameParm), before);
  }
}

TEST_F(TrackReaderTest, IdentityRewriteChangesOnlyLinesFourToSix) {
  TTrack track = folder.Track("Bay2019Mar05Identity");
  track.ListNames = {"Depth"};
  folder.Reader.SaveTrackParameter(track);
  // The expectation starts from the file as stored, so any change outside the three identity lines
  // shows up. Indices count from 0: sail number at 4, polar at 5, helm at 6.
  std::vector<std::string> expected = FileLines(track.FileNameParm);
  expected[4] = "SWE 9";
  expected[5] = "Melges 24";
  // An empty text is written like any other and clears the helm; it does not mean "keep the old
  // one".
  expected[6] = "";
  folder.Reader.SaveTrackParameter(track, "SWE 9", "Melges 24", "");
  EXPECT_EQ(FileLines(track.FileNameParm), expected);
}

TEST_F(TrackReaderTest, IdentityRewriteLeavesShortFilesAndInvalidNamesAlone) {
  const std::string shortFile = folder.File("Bay2019Mar05Short.txt");
  // Eight lines, one fewer than the nine single values of a parameter file. The identity lines are
  // present, yet the rewrite must leave the file alone and not change a file it cannot take as
  // complete.
  WriteLines(shortFile, {"-1", "05.03.2019", "10.00.00", "11.00.00", "A", "B", "C", "0"});
  TTrack track;
  track.FileNameParm = shortFile;
  folder.Reader.SaveTrackParameter(track, "X", "Y", "Z");
  EXPECT_EQ(FileLines(shortFile).at(4), "A");
  // The path is put together by hand from the root folder instead of through File. The rewrite
  // must pass over such a name quietly: no exception and no new file.
  track.FileNameParm = folder.Tools.FileTools->GetRootPath(TrackFolder) + "bad..name.txt";
  EXPECT_NO_THROW(folder.Reader.SaveTrackParameter(track, "X", "Y", "Z"));
  EXPECT_FALSE(FileExists(track.FileNameParm));
}

TEST_F(TrackReaderTest, PointFileRoundTripAndTrailingBytes) {
  TTrack track = folder.Track("Bay2019Mar05Points", At(10, 0, 0), 3);
  // The marker for a missing value and the last extra value are set apart from the rest, so a
  // field that is skipped or stored at the wrong offset breaks the comparison.
  track.ListPoints[1].HEEL = NoValue;
  track.ListPoints[2].XVAL[9] = -1.25f;
  folder.Reader.SaveTrackData(track);
  // A record is 8 bytes of time, 8 of position, ten values of 4 bytes and ten extra values of 4
  // bytes: 8 + 8 + 40 + 40 = 96.
  EXPECT_EQ(FileSize(track.FileNameData), 3 * 96);
  TTrack read;
  read.FileNameData = track.FileNameData;
  folder.Reader.LoadTrackData(read);
  EXPECT_EQ(read.ListPoints, track.ListPoints);

  // 200 bytes: two whole samples, the last 8 bytes ignored.
  std::string bytes = testsupport::ReadAll(track.FileNameData).substr(0, 200);
  testsupport::WriteAll(track.FileNameData, bytes);
  // The track still holds the three samples of the first load, so a size of two also proves that
  // loading replaces the list and does not append to it.
  folder.Reader.LoadTrackData(read);
  ASSERT_EQ(read.ListPoints.size(), 2u);
  EXPECT_EQ(read.ListPoints[1], track.ListPoints[1]);
}

// A stored record whose time or values no reader can use is refused where it is read, naming
// the file and the record: the samples loaded before stay, and the copy into a loaded track
// (which looks samples up by time) neither throws a range error nor takes half the values.
TEST_F(TrackReaderTest, RecordsWithImpossibleValuesAreRefusedWhereRead) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const float nanF = std::numeric_limits<float>::quiet_NaN();
  const float infF = std::numeric_limits<float>::infinity();
  // Damage is a std::function because some of the cases capture the NaN and infinity values above,
  // which a plain function pointer could not hold.
  struct TRecordCase {
    const char* Why;
    std::function<void(TTrackPoint&)> Damage;
    const char* Fault;
  };
  // A time is a fraction of a day, so a usable one lies between 0 and 1. Extra values are counted
  // from 1 in the message: XVAL[3] is named as extra value 4.
  const TRecordCase cases[] = {
      {"time NaN", [&](TTrackPoint& p) { p.Time = nan; }, "time NAN is no time of day"},
      {"time infinite", [&](TTrackPoint& p) { p.Time = inf; }, "time INF is no time of day"},
      {"time 1e60", [](TTrackPoint& p) { p.Time = 1e60; }, "time 1E60 is no time of day"},
      {"time before the day", [](TTrackPoint& p) { p.Time = -0.5; }, "time -0.5 is no time of day"},
      {"latitude infinite", [&](TTrackPoint& p) { p.Minutes.Lat = infF; }, "Lat is no number"},
      {"speed NaN", [&](TTrackPoint& p) { p.SOW = nanF; }, "SOW is no number"},
      {"current direction NaN", [&](TTrackPoint& p) { p.TCD = nanF; }, "TCD is no number"},
      {"extra value -infinite", [&](TTrackPoint& p) { p.XVAL[3] = -infF; },
       "extra value 4 is no number"},
  };
  for (const TRecordCase& c : cases) {
    SCOPED_TRACE(c.Why);
    TTrack stored = folder.Track("Bay2019Mar05Damaged", At(10, 0, 0), 3);
    // Index 1 is record 2 in the message. Saving does not check the values, which is what lets the
    // test put the damage on disk through the normal writer.
    c.Damage(stored.ListPoints[1]);
    folder.Reader.SaveTrackData(stored);
    // The track in memory has four samples from 12:00 while the file has three from 10:00, so
    // samples taken from the file cannot pass for the old ones.
    TTrack read = folder.Track("Bay2019Mar05Damaged", At(12, 0, 0), 4);
    const TTrack before = read;
    try {
      folder.Reader.LoadTrackData(read);
      ADD_FAILURE() << "no error";
    } catch (const EFileDamaged& error) {
      EXPECT_EQ(std::string(error.what()),
                std::string("Bay2019Mar05Damaged.trd is damaged: record 2: ") + c.Fault);
    }
    EXPECT_EQ(read.ListPoints, before.ListPoints);
    // Both copies must report the damage even though the sample counts differ, a case that would
    // otherwise end quietly with nothing copied.
    EXPECT_THROW(folder.Reader.CopyTrackData(read), EFileDamaged);
    EXPECT_THROW(folder.Reader.CopyTrackDataX(read), EFileDamaged);
    EXPECT_EQ(read.ListPoints, before.ListPoints);
  }
  // The edges of the day and the no-value marker are values.
  TTrack stored = folder.Track("Bay2019Mar05Edges", At(10, 0, 0), 3);
  // Both ends of the range are allowed: 0.0 is the start of the day and 1.0 its end. The no-value
  // marker must pass too, since it stands in sound files wherever a value was not measured.
  stored.ListPoints[0].Time = 0.0;
  stored.ListPoints[2].Time = 1.0;
  stored.ListPoints[1].TWS = NoValue;
  folder.Reader.SaveTrackData(stored);
  TTrack read;
  read.FileNameData = stored.FileNameData;
  folder.Reader.LoadTrackData(read);
  EXPECT_EQ(read.ListPoints, stored.ListPoints);
}

// A point file written out of time order (a logger handing its fixes on late) holds sound
// samples: they are read in time order, two of one time in the file's order, and the file stays
// as it was.
TEST_F(TrackReaderTest, SamplesOutOfTimeOrderAreReadInTimeOrder) {
  TTrack stored = folder.Track("Bay2019Mar05Disordered", At(12, 0, 0), 5);
  const int minutes[] = {2, 4, 3, 5, 3};
  for (size_t i = 0; i < std::size(minutes); ++i) {
    stored.ListPoints[i].Time = At(12, minutes[i], 0);
    // Each record gets its own speed, so the two samples of 12:03 can be told apart: 4.3 for
    // record 3 and 4.5 for record 5. Without that, a sort that swaps equal times would go
    // unnoticed.
    stored.ListPoints[i].SOW = 4.1f + 0.1f * static_cast<float>(i);
  }
  folder.Reader.SaveTrackData(stored);
  const std::string written = testsupport::ReadAll(stored.FileNameData);
  TTrack read;
  read.FileNameData = stored.FileNameData;
  folder.Reader.LoadTrackData(read);
  // 12:02, then the two of 12:03 as the file holds them (records 3 and 5), 12:04, 12:05.
  const size_t fileRecords[] = {0, 2, 4, 1, 3};
  ASSERT_EQ(read.ListPoints.size(), std::size(fileRecords));
  for (size_t i = 0; i < std::size(fileRecords); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(read.ListPoints[i], stored.ListPoints[fileRecords[i]]);
  }
  // Sorting happens in memory only. Loading must not write the sorted order back.
  EXPECT_EQ(testsupport::ReadAll(stored.FileNameData), written);
}

TEST_F(TrackReaderTest, MissingPointFileLeavesTheSamples) {
  TTrack track = folder.Track("Bay2019Mar05NoPoints", At(10, 0, 0), 4);
  // No point file was stored for this track. Loading must return without an error and keep the
  // four samples, so a caller cannot tell from an exception that the file is absent.
  folder.Reader.LoadTrackData(track);
  EXPECT_EQ(track.ListPoints.size(), 4u);
}

// Names are region, day "yyyyMmmdd" and 11 digits: the filter is region and day as a prefix.
TEST_F(TrackReaderTest, DayFilterTakesRegionAndDayAsPrefix) {
  struct TNameCase {
    const char* Base;
    bool Listed;
  };
  const TNameCase cases[] = {
      {"Bay2019Mar0500012345678", true},
      {"Bay2019Mar0599999999999", true},
      {"Bay2019Mar0600012345678", false},  // another day
      {"BayNorth2019Mar0500012345678", false},  // another region beginning with the same name
      {"OldBay2019Mar0500012345678", false},  // holds the region name, does not begin with it
      {"bay2019Mar0500012345678", false},  // letter case counts
      {"Bay2019Mar05", true},
  };
  // All files are stored in the same folder before the one listing, so the filter has to separate
  // them by name alone; each of them holds the same date inside.
  for (const TNameCase& c : cases) folder.Reader.SaveTrackParameter(folder.Track(c.Base));
  TListTrack tracks;
  EXPECT_TRUE(folder.Reader.LoadListTrack(tracks, "Bay", kDay).empty());
  std::vector<std::string> listed;
  for (const TTrack& track : tracks) listed.push_back(ExtractFileName(track.FileNameParm));
  // The bare name comes first because the dot of ".txt" sorts before the digit 0.
  std::vector<std::string> expected;  // in name order
  for (const char* base :
       {"Bay2019Mar05.txt", "Bay2019Mar0500012345678.txt", "Bay2019Mar0599999999999.txt"})
    expected.push_back(base);
  EXPECT_EQ(listed, expected);
}

TEST_F(TrackReaderTest, MalformedParameterFileIsSkippedAndReported) {
  folder.Reader.SaveTrackParameter(folder.Track("Bay2019Mar05Good"));
  WriteLines(folder.File("Bay2019Mar05BadSelect.txt"),
             {"yes", "05.03.2019", "10.00.00", "11.00.00", "", "", "", "0", "0"});
  WriteLines(folder.File("Bay2019Mar05BadColour.txt"),
             {"0", "05.03.2019", "10.00.00", "11.00.00", "", "", "", "red", "0"});
  WriteLines(folder.File("Bay2019Mar05BadDate.txt"), {"0", "5 March", "10.00.00"});
  TListTrack tracks;
  const TListString problems = folder.Reader.LoadListTrack(tracks, "Bay", kDay);
  ASSERT_EQ(tracks.size(), 1u);
  EXPECT_EQ(ExtractFileName(tracks[0].FileNameParm), "Bay2019Mar05Good.txt");
  // Problems come in name order, not in the order the files were written: BadColour, BadDate,
  // BadSelect. Line numbers in them count from 1.
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_NE(problems[0].find("Bay2019Mar05BadColour.txt: line 8"), std::string::npos)
      << problems[0];
  EXPECT_NE(problems[1].find("Bay2019Mar05BadDate.txt: line 2"), std::string::npos) << problems[1];
  EXPECT_NE(problems[2].find("Bay2019Mar05BadSelect.txt: line 1"), std::string::npos)
      << problems[2];

  // The list of all tracks reads neither the selection nor colour and boat number.
  TListTrack all;
  // Only the bad date is a problem here, because this list needs the date but skips the other two
  // broken lines. Those two tracks are therefore listed beside the good one, which makes three.
  EXPECT_EQ(folder.Reader.LoadListTrack(all).size(), 1u);
  EXPECT_EQ(all.size(), 3u);
}

TEST_F(TrackReaderTest, ShortParameterFileReadsEmptyNamesAndZeros) {
  // Nine lines are enough for a track: the names and packed lists may be absent and read as ten
  // empty names and ten zeros.
  WriteLines(folder.File("Bay2019Mar05Short.txt"),
             {"-1", "05.03.2019", "10.00.00", "11.00.00", "GER 7", "", "", "2", "5"});
  const TTrack read = Loaded("Bay2019Mar05Short");
  EXPECT_EQ(read.SailNo, "GER 7");
  EXPECT_EQ(read.ListNames, TListString(10));
  EXPECT_EQ(read.ListUnits, kZeros);
  EXPECT_EQ(read.ListHeader, kZeros);
  // 11 * 3600 = 39600, from the fourth line.
  EXPECT_EQ(read.TimeEndSec, 39600u);
}

TEST_F(TrackReaderTest, AllTracksListHoldsOnlyTimesNamesAndLists) {
  TTrack track = folder.Track("Bay2019Mar05All");
  track.ListNames = {"Depth"};
  track.ListHeader = {3};
  folder.Reader.SaveTrackParameter(track);
  TListTrack all;
  folder.Reader.LoadListTrack(all);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].Date, kDay);
  EXPECT_EQ(all[0].TimeBegSec, 36000u);
  // The stored file has the selection on, a sail number and a polar. The empty values here show
  // that those lines were not read, not that they were empty in the file.
  EXPECT_FALSE(all[0].Select);
  EXPECT_EQ(all[0].SailNo, "");
  EXPECT_EQ(all[0].Polar, "");
  EXPECT_EQ(all[0].ListNames[0], "Depth");
  EXPECT_EQ(all[0].ListHeader[0], 3);
}

TEST_F(TrackReaderTest, CopyParametersKeepTheUsersEntries) {
  TTrack stored = folder.Track("Bay2019Mar05Copy");
  // Sail number and helm are both stored empty because the copy treats them differently: an empty
  // sail number leaves the track's own in place, while an empty helm replaces it.
  stored.SailNo = "";
  stored.Polar = "Folkboat";
  stored.Helm = "";
  stored.ListNames = {"Depth", "Baro"};
  stored.ListUnits = {3};
  stored.ListDigits = {1, 2};
  stored.ListHeader = {5, 6};
  folder.Reader.SaveTrackParameter(stored);

  TTrack imported;
  imported.FileNameParm = stored.FileNameParm;
  imported.SailNo = "DEN 3";
  imported.Helm = "Imported";
  folder.Reader.CopyTrackParameter(imported);
  EXPECT_EQ(imported.SailNo, "DEN 3");  // an empty line 4 keeps the track's own
  EXPECT_EQ(imported.Polar, "Folkboat");
  EXPECT_EQ(imported.Helm, "");
  // The plain copy takes the identity only. The names, units, digits and headers arrive with
  // CopyTrackParameterX below, padded to ten entries.
  EXPECT_TRUE(imported.ListNames.empty());

  folder.Reader.CopyTrackParameterX(imported);
  EXPECT_EQ(imported.ListNames.size(), 10u);
  EXPECT_EQ(imported.ListNames[1], "Baro");
  EXPECT_EQ(imported.ListUnits[0], 3);
  EXPECT_EQ(imported.ListDigits[1], 2);
  EXPECT_EQ(imported.ListHeader[1], 6);
}

TEST_F(TrackReaderTest, CopyValuesSampleBySampleOnlyWhenTheCountsMatch) {
  TTrack stored = folder.Track("Bay2019Mar05Values", At(10, 0, 0), 3);
  for (TTrackPoint& p : stored.ListPoints) {
    p.RUD = -3.0f;
    p.TCD = 270.0f;
    p.XVAL[4] = 42.0f;
  }
  folder.Reader.SaveTrackData(stored);
  // This track starts an hour later than the stored one but also has three samples. Samples are
  // paired by index, so the values are taken although no time matches.
  TTrack track = folder.Track("Bay2019Mar05Values", At(11, 0, 0), 3);
  // A position that differs from the file's makes it visible if the copy overwrites it.
  track.ListPoints[0].Minutes = {1.0f, 2.0f};
  const TTrack before = track;
  folder.Reader.CopyTrackData(track);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(track.ListPoints[i].RUD, -3.0f);
    EXPECT_EQ(track.ListPoints[i].TCD, 270.0f);
    EXPECT_EQ(track.ListPoints[i].Time, before.ListPoints[i].Time);
    EXPECT_EQ(track.ListPoints[i].Minutes, before.ListPoints[i].Minutes);
    // Extra values are left to CopyTrackDataX, so they must be unchanged after the first copy.
    EXPECT_EQ(track.ListPoints[i].XVAL, before.ListPoints[i].XVAL);
  }
  folder.Reader.CopyTrackDataX(track);
  EXPECT_EQ(track.ListPoints[2].XVAL[4], 42.0f);

  // Four or two samples against three stored ones: the file holds another track, nothing is
  // taken, and no sample is written past the track's last (the sanitizer sees a copy that runs
  // on over the stored count).
  for (const int32_t samples : {4, 2, 0}) {
    SCOPED_TRACE(samples);
    TTrack other = folder.Track("Bay2019Mar05Values", At(10, 0, 0), samples);
    // Drops spare capacity, so that a write behind the last sample leaves the allocated block
    // instead of landing in unused room where nothing would notice it.
    other.ListPoints.shrink_to_fit();
    const TTrack otherBefore = other;
    folder.Reader.CopyTrackData(other);
    folder.Reader.CopyTrackDataX(other);
    EXPECT_EQ(other.ListPoints, otherBefore.ListPoints);
  }
}

TEST_F(TrackReaderTest, CopyTrackLeavesBoatColourAndCurrents) {
  TTrack source = folder.Track("Bay2019Mar05Source", At(10, 0, 0), 2);
  source.Source = "GPX";
  // These fields are moved away from their defaults, so that a field the copy forgets makes the
  // comparison of whole tracks fail.
  source.IsUTC = source.IsMAGTWD = source.IsCURRFROM = source.IsCURRMAG = true;
  source.TimeStart = At(10, 5, 0);
  source.TimeBegSec = 36000;
  source.ListNames = {"Depth"};
  source.ListUnits = {3};
  source.IndexColor = 5;
  source.Boat.Valid = true;
  source.IndicesCurrent = {1};
  TTrack target;
  target.IndexColor = 2;
  target.IndicesCurrent = {7, 8};
  target.PolarCurrent = {TPolar{1.0L, 2.0L}};
  // Nine samples against the source's two: the list must be replaced, not filled up or merged.
  target.ListPoints = Samples(9, At(8, 0, 0));
  const TTrack before = target;
  folder.Reader.CopyTrack(source, target);
  // The expectation is the source with the target's own boat, colour and current data put back. A
  // new field of TTrack that the copy should leave alone has to be added here as well.
  TTrack expected = source;
  expected.Boat = before.Boat;
  expected.IndexColor = before.IndexColor;
  expected.IndicesCurrent = before.IndicesCurrent;
  expected.PolarCurrent = before.PolarCurrent;
  EXPECT_EQ(target, expected);
}

TEST_F(TrackReaderTest, PrepareCurrentDirections) {
  struct TDirectionCase {
    bool IsMag, IsFrom;
    float Deviation, Tcd, Expected;
  };
  // The deviation is added only to magnetic directions, and 180 only when the direction is not yet
  // a "from" one; the sum is then brought into 0 to below 360. With 355 and a deviation of 10 this
  // gives 365 + 180 = 545, and 545 - 360 = 185.
  const TDirectionCase cases[] = {
      {false, true, 3.0f, 360.0f, 0.0f},  // only 360 changes
      {false, true, 3.0f, 123.0f, 123.0f},
      {false, false, 0.0f, 90.0f, 270.0f},  // "from" 90 flows to 270
      {false, false, 0.0f, 180.0f, 0.0f},  // 360 written as 0
      {true, true, -5.0f, 2.0f, 357.0f},  // magnetic 2, deviation 5 west
      {true, false, 10.0f, 355.0f, 185.0f},
      {true, false, 10.0f, NoValue, NoValue},  // no direction stays none
  };
  for (const TDirectionCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.IsMag << c.IsFrom << ' ' << c.Tcd);
    TTrack track;
    track.IsCURRMAG = c.IsMag;
    track.IsCURRFROM = c.IsFrom;
    track.ListPoints = Samples(1, 0.0);
    track.ListPoints[0].TCD = c.Tcd;
    folder.Reader.PrepareTrackData(track, c.Deviation);
    EXPECT_FLOAT_EQ(track.ListPoints[0].TCD, c.Expected);
    // The flag keeps its value after the samples were converted, so it cannot tell whether a track
    // has been prepared already.
    EXPECT_EQ(track.IsCURRMAG, c.IsMag);
  }
}

// Older 48-byte samples: time, position, then eight values without heel and rudder.
static std::string OldFile(const TListTrackPointDEP& samples) {
  std::string bytes;
  for (const TTrackPointDEP& sample : samples) {
    std::array<uint8_t, TrackPointDEPBytes> record{};
    WriteTrackPointDEP(sample, record);
    // The length is passed along because the records contain zero bytes, at which a plain C string
    // would end.
    bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
  }
  return bytes;
}

TEST_F(TrackReaderTest, MigrationConvertsOldPointFilesOnce) {
  const TTrack old = folder.Track("Bay2019Mar05Old");
  // Only the parameter file is written. A listed track without its .trd is what the migration
  // works on.
  folder.Reader.SaveTrackParameter(old);
  TTrackPointDEP sample;
  sample.Time = At(10, 0, 1);
  sample.Minutes = {600.5f, 3240.25f};
  sample.SOW = 5.5f;
  sample.HDG = 181.0f;
  sample.TWA = -44.0f;
  sample.AWA = -30.0f;
  sample.TWS = 14.0f;
  sample.TWD = 225.0f;
  sample.TCS = 0.75f;
  sample.TCD = 45.0f;
  // Two records of 48 bytes and 4 stray bytes, 100 in all. The rest that does not fill a record
  // must be ignored without being reported as a problem.
  testsupport::WriteAll(folder.File("Bay2019Mar05Old.trf"), OldFile({sample, sample}) + "tail");
  testsupport::WriteAll(folder.File("Bay2019Mar05Old.trk"), "old");
  testsupport::WriteAll(folder.File("Bay2019Mar05Old.tbd"), "old");
  folder.Reader.SaveTrackParameter(folder.Track("Bay2019Mar05Bare"));
  TTrack current = folder.Track("Bay2019Mar05Current", At(10, 0, 0), 2);
  folder.Store(current);
  // This text is no valid old file. If the migration opened it in spite of the existing point
  // file, the track would be converted again or the file deleted.
  testsupport::WriteAll(folder.File("Bay2019Mar05Current.trf"), "stays");

  EXPECT_TRUE(folder.Reader.TrackMigration().empty());

  TTrack migrated;
  migrated.FileNameData = old.FileNameData;
  folder.Reader.LoadTrackData(migrated);
  ASSERT_EQ(migrated.ListPoints.size(), 2u);
  const TTrackPoint& p = migrated.ListPoints[1];
  EXPECT_EQ(p.Time, sample.Time);
  EXPECT_EQ(p.Minutes, sample.Minutes);
  EXPECT_EQ(p.SOW, 5.5f);
  EXPECT_EQ(p.HDG, 181.0f);
  EXPECT_EQ(p.TWA, -44.0f);
  EXPECT_EQ(p.AWA, -30.0f);
  EXPECT_EQ(p.TWS, 14.0f);
  EXPECT_EQ(p.TWD, 225.0f);
  EXPECT_EQ(p.TCS, 0.75f);
  EXPECT_EQ(p.TCD, 45.0f);
  // The old record has no heel and rudder, so they are marked as missing, not set to an upright
  // boat with a centred rudder. The extra values become 0.
  EXPECT_EQ(p.HEEL, NoValue);
  EXPECT_EQ(p.RUD, NoValue);
  EXPECT_EQ(p.XVAL, (std::array<float, 10>{}));
  for (const char* gone : {"Old.trf", "Old.trk", "Old.tbd"})
    EXPECT_FALSE(FileExists(folder.File(std::string("Bay2019Mar05") + gone))) << gone;
  // Without an old file an empty point file marks the track as done.
  EXPECT_EQ(FileSize(folder.File("Bay2019Mar05Bare.trd")), 0);
  // A track that has its point file is not touched.
  EXPECT_EQ(testsupport::ReadAll(folder.File("Bay2019Mar05Current.trf")), "stays");
  EXPECT_EQ(FileSize(current.FileNameData), 2 * 96);
}

// The program stopped between the two writes of a new track (the second one never renamed into
// place): no parameter file may be listed whose point file does not hold its samples.
TEST_F(TrackReaderTest, AStopBetweenTheTwoWritesOfATrackListsNoTrackWithoutItsPoints) {
  // Static, so the hook can use it without capturing; it is set to 0 again below in case the test
  // runs more than once in one process.
  static std::atomic<int> renames;
  renames = 0;
  // The hook runs before a finished file is renamed to its final name. Letting the first rename
  // pass and throwing at the second leaves exactly one of the two files in place.
  SetBeforeRenameHook([](const std::string&) {
    if (++renames == 2) throw EWriteError("killed");
  });
  const TTrack track = folder.Track("Bay2019Mar05Stopped", At(10, 0, 0), 3);
  EXPECT_THROW(folder.Reader.SaveTrack(track), EWriteError);
  // The hook would stay active for all later writes of the process, so it is removed before
  // anything else is saved.
  SetBeforeRenameHook(nullptr);
  TListTrack listed;
  EXPECT_TRUE(folder.Reader.LoadListTrack(listed).empty());
  EXPECT_TRUE(listed.empty()) << "a parameter file was written before its points";
  // Nothing is written when the parameters cannot be: the points stay as they were.
  TTrack refused = folder.Track("Bay2019Mar05Refused", At(11, 0, 0), 2);
  // 1000 does not fit a packed field, so the parameters are refused. Since the points are written
  // first, the parameters must be checked before either file is touched.
  refused.ListUnits = {1000};
  EXPECT_THROW(folder.Reader.SaveTrack(refused), EConvertError);
  EXPECT_FALSE(FileExists(refused.FileNameData));
  EXPECT_FALSE(FileExists(refused.FileNameParm));
  // Uninterrupted, both files are there and the track lists with its samples.
  folder.Reader.SaveTrack(track);
  TTrack stored = Loaded("Bay2019Mar05Stopped");
  folder.Reader.LoadTrackData(stored);
  EXPECT_EQ(stored.ListPoints.size(), 3u);
}

// An older sample the point file reader refuses would make it refuse the whole migrated file:
// such samples are left out, the old file stays and the problem names it and the first one.
TEST_F(TrackReaderTest, MigrationLeavesOutTheSamplesThePointFileReaderRefuses) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* Name;
    std::function<void(TTrackPointDEP&)> Damage;
    const char* Fault;
  } cases[] = {
      {"time", [](TTrackPointDEP& s) { s.Time = 6.4e25; }, "is no time of day"},
      {"time", [](TTrackPointDEP& s) { s.Time = -0.5; }, "is no time of day"},
      {"latitude", [](TTrackPointDEP& s) { s.Minutes.Lat = INFINITY; }, "Lat is no number"},
      {"wind", [nan](TTrackPointDEP& s) { s.TWS = nan; }, "TWS is no number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + " " + c.Fault);
    const TTrack old = folder.Track("Bay2019Mar05Old");
    folder.Reader.SaveTrackParameter(old);
    // The previous case left a point file under the same name. With it in place the track would
    // count as migrated and the damaged samples would never be read.
    DeleteFile(old.FileNameData);
    TListTrackPointDEP samples(3);
    for (size_t i = 0; i < samples.size(); ++i) samples[i].Time = At(10, 0, int(i));
    c.Damage(samples[1]);
    testsupport::WriteAll(folder.File("Bay2019Mar05Old.trf"), OldFile(samples));

    const TListString problems = folder.Reader.TrackMigration();

    ASSERT_EQ(problems.size(), 1u);
    // rfind with position 0 matches at the start of the text only, so this checks the beginning of
    // the message. The fault itself follows and is looked for separately.
    EXPECT_EQ(problems[0].rfind("Bay2019Mar05Old.trf: 1 of 3 samples left out (the first, "
                                "record 2: ",
                                0),
              0u)
        << problems[0];
    EXPECT_NE(problems[0].find(c.Fault), std::string::npos) << problems[0];
    TTrack migrated;
    migrated.FileNameData = old.FileNameData;
    folder.Reader.LoadTrackData(migrated);
    ASSERT_EQ(migrated.ListPoints.size(), 2u);
    // Records 1 and 3 remain, in their order; the damaged one leaves no gap and no placeholder.
    EXPECT_EQ(migrated.ListPoints[0].Time, At(10, 0, 0));
    EXPECT_EQ(migrated.ListPoints[1].Time, At(10, 0, 2));
    EXPECT_TRUE(FileExists(folder.File("Bay2019Mar05Old.trf")));
  }
}

}  // namespace
