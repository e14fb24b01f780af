#include "exchange/CTTrackParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>

#include "core/CTConstants.h"
#include "data/CTFileTools.h"
#include "data/CTToolFactory.h"
#include "exchange/CTImportJob.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/Exceptions.h"
#include "tests/data/CTTestDocuments.h"
#include "tests/exchange/CTExchangeTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace exchangetest;

namespace trackparsertest {

constexpr const char* kParserImportFolder = ImportFolder::Tracks;
constexpr double kSecondsPerDay = 86400.0;
constexpr double kPositionTolArcMin = 1e-3;  // 32-bit minutes of arc near 3300: about 2 m
constexpr double kTimeTolS = 1e-3;
// Days from 30 December 1899 to 1 January 1970.
constexpr double kUnixEpochDays = 25569.0;

// A data folder tree with its tools and a parser.
struct TParserRig {
  datatest::TTestDocuments Documents;
  TToolFactory Tools{nullptr, nullptr};
  TProgressBar Bar;
  TTrackParser Parser{&Bar, Tools};

  std::string Folder() const { return Tools.FileTools->GetRootPath(kParserImportFolder); }
  std::string Write(const std::string& name, const std::string& text) const {
    const std::string path = Folder() + name;
    testsupport::WriteAll(path, text);
    return path;
  }
  TListTrack Read(const std::string& name) {
    TListTrack tracks;
    const bool vcc = name.ends_with(".vcc");
    const bool found = vcc ? Parser.ParseVcc(Folder(), name, tracks)
                           : Parser.ParseGpx(kParserImportFolder, name, tracks);
    EXPECT_EQ(found, !tracks.empty());
    return tracks;
  }
};

// Whole seconds of the day of a UTC date-time (fractions cut, as the parser keeps hh:mm:ss).
double SecondOfDay(TDateTime utc) {
  return std::floor((utc - std::trunc(utc)) * kSecondsPerDay + 1e-6);
}

// Whole seconds of a UTC date-time from the start of day: a later day's run on past 86400.
double SecondFrom(TDate day, TDateTime utc) {
  return (std::trunc(utc) - day) * kSecondsPerDay + SecondOfDay(utc);
}

void ExpectTrack(const TListTrack& tracks, const std::vector<TFix>& expected, bool withBoatData,
                 bool isUTC = true) {
  ASSERT_EQ(tracks.size(), 1u);
  const TTrack& track = tracks.front();
  ASSERT_EQ(track.ListPoints.size(), expected.size());
  EXPECT_EQ(track.Date, std::trunc(expected.front().Utc));
  EXPECT_EQ(track.IsUTC, isUTC);
  EXPECT_TRUE(track.Select);
  EXPECT_EQ(track.BoatNo, 0);
  EXPECT_EQ(track.IndexColor, -1);
  EXPECT_EQ(track.TimeBeg, track.ListPoints.front().Time);
  EXPECT_EQ(track.TimeEnd, track.ListPoints.back().Time);
  EXPECT_EQ(track.TimeBegSec, SecondOfDay(expected.front().Utc));
  EXPECT_EQ(track.TimeEndSec, SecondOfDay(expected.back().Utc));
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "point " << i);
    const TTrackPoint& p = track.ListPoints[i];
    EXPECT_NEAR(p.Time * kSecondsPerDay, SecondFrom(track.Date, expected[i].Utc), kTimeTolS);
    EXPECT_NEAR(p.Minutes.Lat, expected[i].LatDeg * 60.0, kPositionTolArcMin);
    EXPECT_NEAR(p.Minutes.Lon, expected[i].LonDeg * 60.0, kPositionTolArcMin);
    // What the file does not give is not available: a GPX point has no speed or heading, and
    // neither format gives wind, heel, rudder, current or extra values.
    EXPECT_NEAR(p.HDG, withBoatData ? expected[i].HdgDeg : NoValue, 1e-4);
    EXPECT_NEAR(p.SOW, withBoatData ? expected[i].SpeedKn : NoValue, 1e-5);
    for (float TTrackPoint::*value : TrackPointValues) {
      if (value == &TTrackPoint::SOW || value == &TTrackPoint::HDG) continue;
      EXPECT_EQ(p.*value, NoValue);
    }
    for (const float extra : p.XVAL) EXPECT_EQ(extra, NoValue);
  }
}

// ---- The table of fixtures -------------------------------------------------------------------

struct TParseCase {
  const char* Name;
  std::string FileName;
  std::function<std::string()> Text;
  std::vector<TFix> Expected;
};

const std::vector<TFix> kTwelve = Fixes(12);
// Six fixes across midnight UTC: three on 1 June, three on 2 June; all are read, the later
// day's times running on from the first day.
const std::vector<TFix> kMidnight = Fixes(6, EncodeDate(2026, 6, 1) + EncodeTime(23, 59, 30, 0));

std::vector<TParseCase> GpxCases() {
  const std::vector<TFix> firstHalf(kTwelve.begin(), kTwelve.begin() + 6);
  const std::vector<TFix> secondHalf(kTwelve.begin() + 6, kTwelve.end());
  return {
      {"element per line", "split.gpx", [] { return Gpx({kTwelve}, TGpxLayout::ElementPerLine); },
       kTwelve},
      {"one single line", "oneline.gpx", [] { return Gpx({kTwelve}, TGpxLayout::OneLine); },
       kTwelve},
      {"track point per line", "pointline.gpx",
       [] { return Gpx({kTwelve}, TGpxLayout::PointPerLine); }, kTwelve},
      {"two days: all points kept", "twodays.gpx",
       [] { return Gpx({kMidnight}, TGpxLayout::ElementPerLine); }, kMidnight},
      {"two trk: one track of both", "twotrk.gpx",
       [=] {
         return Gpx({firstHalf, secondHalf}, TGpxLayout::ElementPerLine);
       },
       kTwelve},
      {"times at -07:00 become UTC", "offset.gpx",
       [] { return Gpx({kTwelve}, TGpxLayout::ElementPerLine, -7, "-07:00"); }, kTwelve},
      {"one-line file at +05:00", "offsetline.gpx",
       [] { return Gpx({kTwelve}, TGpxLayout::OneLine, 5, "+05:00"); }, kTwelve},
      {"fractions of a second dropped", "fraction.gpx",
       [] { return Gpx({kTwelve}, TGpxLayout::PointPerLine, 0, ".750Z"); }, kTwelve},
      {"a single point", "single.gpx", [] { return Gpx({Fixes(1)}, TGpxLayout::ElementPerLine); },
       Fixes(1)},
  };
}

std::vector<TParseCase> VccCases() {
  return {
      {"trackpoints as written", "plain.vcc", [] { return Vcc(kTwelve); }, kTwelve},
      {"trackpoint tag in capitals", "capitals.vcc", [] { return Vcc(kTwelve, "TRACKPOINT"); },
       kTwelve},
      {"unreadable latitude on the tenth point", "badlat.vcc",
       [] {
         return Vcc(kTwelve, "Trackpoint", 0, "Z", [](size_t i) {
           return i == 9 ? std::string("abc") : Degrees(kTwelve[i].LatDeg);
         });
       },
       std::vector<TFix>(kTwelve.begin(), kTwelve.begin() + 9)},
      {"times at -07:00 stored seven hours later, in UTC", "offset.vcc",
       [] { return Vcc(kTwelve, "Trackpoint", -7, "-07:00"); }, kTwelve},
      {"two days: all points kept", "twodays.vcc", [] { return Vcc(kMidnight); }, kMidnight},
      {"a single point", "single.vcc", [] { return Vcc(Fixes(1)); }, Fixes(1)},
  };
}

// A file of many lines stays as it was; one of a single line is written again with a line feed
// behind every closing tag but the last (only line feeds added), and then stays as it is.
TEST(CTTrackParser, GpxFixturesReadToTheirPointsAndOnlyAOneLineFileIsBrokenIntoLines) {
  TParserRig rig;
  for (const TParseCase& c : GpxCases()) {
    SCOPED_TRACE(c.Name);
    const std::string text = c.Text();
    const std::string path = rig.Write(c.FileName, text);
    ExpectTrack(rig.Read(c.FileName), c.Expected, false);
    const std::string after = testsupport::ReadAll(path);
    if (text.find('\n') != std::string::npos) {
      EXPECT_EQ(after, text) << "the user's file was changed";
      continue;
    }
    std::string unbroken = after;
    std::erase(unbroken, '\n');
    EXPECT_EQ(unbroken, text);
    std::istringstream lines(after);
    for (std::string line; std::getline(lines, line);) {
      EXPECT_TRUE(line.ends_with(">") && line.find("</") != std::string::npos) << line;
    }
    EXPECT_TRUE(after.ends_with("</trk>\n</gpx>")) << after;
    ExpectTrack(rig.Read(c.FileName), c.Expected, false);
    EXPECT_EQ(testsupport::ReadAll(path), after) << "a file broken into lines was written again";
  }
}

// The file as a one-line file is written again: a line feed behind each closing tag, none behind
// the last one (its own line end does not count), none for a file of more lines.
TEST(CTTrackParser, AOneLineGpxFileGetsALineFeedBehindEveryClosingTagButTheLast) {
  const std::string point = "<trkpt lat=\"54.5\" lon=\"-10.25\"><time>2026-06-01T10:00:00Z</time>";
  const std::string one = "<gpx><trk><trkseg>" + point + "</trkpt></trkseg></trk></gpx>";
  const std::string broken = "<gpx><trk><trkseg>" + point + "\n</trkpt>\n</trkseg>\n</trk>\n</gpx>";
  // UTF-16 little-endian with its byte order mark; a name of U+2F3C, whose bytes are "</".
  std::string utf16 = "\xFF\xFE";
  for (const char c : "<gpx><name>\x3C\x2F</name>" + one.substr(5)) {
    utf16 += c;
    utf16 += '\0';
  }
  utf16.replace(utf16.find("\x3C\0\x2F\0"), 4, "\x3C\x2F");
  struct TCase {
    const char* Name;
    std::string Text;
    std::string Written;
  };
  const TCase cases[] = {
      {"no line end", one, broken},
      {"UTF-16", utf16, utf16},
      {"its line end", one + "\n", broken + "\n"},
      {"its CR LF", one + "\r\n", broken + "\r\n"},
      {"a closing tag cut short", one + "</gp", broken + "\n</gp"},
      {"two lines", one + "\n\n", one + "\n\n"},
      {"a line end inside", "<gpx>\n" + one.substr(5), "<gpx>\n" + one.substr(5)},
      {"CR line ends", "<gpx>\r" + one.substr(5) + "\r", "<gpx>\r" + one.substr(5) + "\r"},
      {"no closing tag", "<gpx/>", "<gpx/>"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TParserRig rig;
    const std::string path = rig.Write("f.gpx", c.Text);
    rig.Read("f.gpx");
    EXPECT_EQ(testsupport::ReadAll(path), c.Written);
    EXPECT_EQ(rig.Bar.Max(), 25.0f);
  }
}

TEST(CTTrackParser, VccFixturesReadToTheirPointsWithSpeedAndHeading) {
  TParserRig rig;
  for (const TParseCase& c : VccCases()) {
    SCOPED_TRACE(c.Name);
    const std::string text = c.Text();
    const std::string path = rig.Write(c.FileName, text);
    ExpectTrack(rig.Read(c.FileName), c.Expected, true);
    EXPECT_EQ(testsupport::ReadAll(path), text);
  }
}

TEST(CTTrackParser, OneLineAndSplitGpxGiveTheSameTrack) {
  TParserRig rig;
  rig.Write("a.gpx", Gpx({kTwelve}, TGpxLayout::ElementPerLine));
  rig.Write("b.gpx", Gpx({kTwelve}, TGpxLayout::OneLine));
  rig.Write("c.gpx", Gpx({kTwelve}, TGpxLayout::PointPerLine));
  const TListTrack split = rig.Read("a.gpx");
  EXPECT_EQ(rig.Read("b.gpx"), split);
  EXPECT_EQ(rig.Read("c.gpx"), split);
}

TEST(CTTrackParser, VccMissingSpeedOrHeadingIsNoValueAndTheLocalMarkerIsKept) {
  TParserRig rig;
  rig.Write(
      "lt.vcc",
      "<VelocitekControlCenter>\n<Trackpoints>\n"
      "<Trackpoint dateTime=\"2026-06-01T10:00:00LT\" latitude=\"54.5\" longitude=\"-10.25\" />\n"
      "</Trackpoints>\n</VelocitekControlCenter>\n");
  const TListTrack tracks = rig.Read("lt.vcc");
  ASSERT_EQ(tracks.size(), 1u);
  EXPECT_FALSE(tracks[0].IsUTC);
  EXPECT_EQ(tracks[0].ListPoints[0].SOW, NoValue);
  EXPECT_EQ(tracks[0].ListPoints[0].HDG, NoValue);
}

// A line that holds a whole point behind other tags is read once, and the walk goes on.
TEST(CTTrackParser, AWholePointBehindOtherTagsOnOneLineIsReadOnce) {
  TParserRig rig;
  std::string text = "<gpx>\n<trk><trkseg>\n";
  for (const TFix& fix : kTwelve) {
    text += "<extensions/><trkpt lat=\"" + Degrees(fix.LatDeg) + "\" lon=\"" + Degrees(fix.LonDeg) +
            "\"><time>" + IsoTime(fix.Utc) + "</time></trkpt>\n";
  }
  rig.Write("behind.gpx", text + "</trkseg></trk></gpx>\n");
  ExpectTrack(rig.Read("behind.gpx"), kTwelve, false);
}

// A point before 1991 (among them the times of a clock never set, the zero of a calendar) or
// after 2099 lies outside the years the program shows: it is left out and named, in both
// formats, and no track of its day is made (one of 1990 or 2150 was stored and never shown); the
// first second of 1991 is a time, its day and time of day kept.
TEST(CTTrackParser, PointsOutsideTheShownYearsAreLeftOut) {
  using namespace std::chrono;
  struct TClockCase {
    const char* Stamp;
    bool Kept;
  };
  const TClockCase cases[] = {
      {"1899-12-29T06:00:00Z", false},      {"1850-07-01T18:30:00Z", false},
      {"1899-12-30T00:00:00Z", false},      {"1970-01-01T00:00:00Z", false},
      {"1990-06-15T12:00:00Z", false},      {"1990-12-31T23:59:59Z", false},
      {"1991-01-01T00:30:00+01:00", false}, {"2100-01-01T00:00:00Z", false},
      {"2150-06-15T12:00:00Z", false},      {"1991-01-01T00:00:01Z", true},
  };
  for (const bool vcc : {false, true}) {
    for (const TClockCase& c : cases) {
      SCOPED_TRACE(testing::Message() << c.Stamp << (vcc ? " vcc" : " gpx"));
      TParserRig rig;
      const std::string stamp = c.Stamp;
      if (vcc) {
        rig.Write("old.vcc",
                  "<?xml version=\"1.0\"?>\n<VelocitekControlCenter>\n<Trackpoints>\n"
                  "<Trackpoint dateTime=\"" +
                      stamp +
                      "\" latitude=\"54.5\" longitude=\"-10.25\" />\n"
                      "</Trackpoints>\n</VelocitekControlCenter>\n");
      } else {
        rig.Write("old.gpx", "<gpx>\n<trk><trkseg>\n<trkpt lat=\"54.5\" lon=\"-10.25\"><time>" +
                                 stamp + "</time></trkpt>\n</trkseg></trk>\n</gpx>\n");
      }
      const TListTrack tracks = rig.Read(vcc ? "old.vcc" : "old.gpx");
      if (!vcc) {
        EXPECT_EQ(rig.Parser.LeftOutNote(),
                  c.Kept ? ""
                         : "old.gpx: 1 of 1 points left out: 1 dated outside the years 1991 "
                           "to 2099 (line 3)");
      }
      if (!c.Kept) {
        EXPECT_TRUE(tracks.empty());
        continue;
      }
      ASSERT_EQ(tracks.size(), 1u);
      ASSERT_EQ(tracks[0].ListPoints.size(), 1u);
      EXPECT_EQ(tracks[0].Date,
                (sys_days(1991y / January / 1) - sys_days(1899y / December / 30)).count());
      EXPECT_NEAR(tracks[0].ListPoints[0].Time * kSecondsPerDay, 1.0, 1e-6);
    }
  }
}

struct TNoTrackCase {
  const char* Name;
  const char* FileName;
  const char* Text;  // nullptr: no file
};

TEST(CTTrackParser, FilesWithoutATrackGiveNone) {
  const TNoTrackCase cases[] = {
      {"missing gpx", "missing.gpx", nullptr},
      {"no gpx element", "nogpx.gpx", "<xml>\n<trkpt lat=\"1\" lon=\"2\">\n</xml>\n"},
      {"gpx without points", "empty.gpx", "<gpx>\n<trk>\n<trkseg>\n</trkseg>\n</trk>\n</gpx>\n"},
      {"point without closing tag", "open.gpx",
       "<gpx>\n<trk>\n<trkseg>\n<trkpt lat=\"1\" lon=\"2\">\n<time>2026-06-01T10:00:00Z</time>\n"},
      {"missing vcc", "missing.vcc", nullptr},
      {"root not in its case", "lower.vcc",
       "<velocitekControlCenter>\n<Trackpoints>\n<Trackpoint dateTime=\"2026-06-01T10:00:00Z\" "
       "latitude=\"54\" longitude=\"10\" />\n</Trackpoints>\n"},
      {"no Trackpoints", "nopoints.vcc", "<VelocitekControlCenter>\n</VelocitekControlCenter>\n"},
      {"unreadable first time", "badtime.vcc",
       "<VelocitekControlCenter>\n<Trackpoints>\n<Trackpoint dateTime=\"soon\" latitude=\"54\" "
       "longitude=\"10\" />\n</Trackpoints>\n"},
  };
  TParserRig rig;
  for (const TNoTrackCase& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.Text != nullptr) rig.Write(c.FileName, c.Text);
    EXPECT_TRUE(rig.Read(c.FileName).empty());
  }
}

// A point whose position or time cannot be read exactly is left out and named by its line, as
// an untimed one is: it is no point at midnight or on the zero meridian, and the good points
// around it stay. Every file has "<gpx>" and "<trk><trkseg>" on lines 1 and 2, a good point at
// 10:00:00 UTC on line 3, the point of the case on line 4 and a good one at 10:02:00 on line 5
// (whose line the cut cases break off).
TEST(CTTrackParser, GpxPointsWithBrokenValuesAreLeftOutAndNamedByLine) {
  struct TCase {
    const char* Name;
    std::string Point;  // line 4
    std::string Note;  // behind "f.gpx: "
    std::vector<int> KeptMinutes = {0, 2};  // of the points kept, after 10:00 UTC
    const char* LastLine =
        "<trkpt lat=\"54.52\" lon=\"10.02\"><time>2026-06-01T10:02:00Z</time>"
        "</trkpt>\n</trkseg></trk></gpx>\n";
  };
  const auto point = [](const std::string& lat, const std::string& lon, const std::string& time) {
    return "<trkpt lat=\"" + lat + "\" lon=\"" + lon + "\"><time>" + time + "</time></trkpt>";
  };
  const std::string kTime = "2026-06-01T10:01:00Z";
  const std::string kPosition = "1 of 3 points left out: 1 with an unreadable lat or lon (line 4)";
  const std::string kTimeNote = "1 of 3 points left out: 1 with an unreadable time (line 4)";
  const TCase cases[] = {
      {"the tester's point", "<trkpt lat=\"55.16x\" lon=\"\"><time>2024-06-15T13:0</time></trkpt>",
       kPosition},
      {"a letter behind the latitude", point("55.16x", "10.01", kTime), kPosition},
      {"an empty longitude", point("54.51", "", kTime), kPosition},
      {"no longitude", "<trkpt lat=\"54.51\"><time>" + kTime + "</time></trkpt>", kPosition},
      {"latitude 91", point("91", "10.01", kTime), kPosition},
      {"latitude -90.5", point("-90.5", "10.01", kTime), kPosition},
      {"longitude 181", point("54.51", "181", kTime), kPosition},
      {"longitude -180.01", point("54.51", "-180.01", kTime), kPosition},
      {"NaN", point("NaN", "10.01", kTime), kPosition},
      {"nan", point("54.51", "nan", kTime), kPosition},
      {"inf", point("inf", "10.01", kTime), kPosition},
      {"-Infinity", point("54.51", "-Infinity", kTime), kPosition},
      {"beyond a double", point("1e400", "10.01", kTime), kPosition},
      {"a comma for the point", point("54,51", "10.01", kTime), kPosition},
      {"hexadecimal", point("0x36", "10.01", kTime), kPosition},
      {"a time cut after the minutes' first digit", point("54.51", "10.01", "2026-06-01T10:0"),
       kTimeNote},
      {"a time without seconds", point("54.51", "10.01", "2026-06-01T10:01"), kTimeNote},
      {"a date only", point("54.51", "10.01", "2026-06-01"), kTimeNote},
      {"junk behind the zone", point("54.51", "10.01", "2026-06-01T10:01:00Zjunk"), kTimeNote},
      {"junk behind the seconds", point("54.51", "10.01", "2026-06-01T10:01:00 x"), kTimeNote},
      {"a point and no fraction", point("54.51", "10.01", "2026-06-01T10:01:00.Z"), kTimeNote},
      {"month 13", point("54.51", "10.01", "2026-13-01T10:01:00Z"), kTimeNote},
      {"second 60", point("54.51", "10.01", "2026-06-01T10:01:60Z"), kTimeNote},
      {"a zone of 25 hours", point("54.51", "10.01", "2026-06-01T10:01:00+25:00"), kTimeNote},
      {"a zone without minutes", point("54.51", "10.01", "2026-06-01T10:01:00+02"), kTimeNote},
      {"letters for the hour", point("54.51", "10.01", "2026-06-01Txx:01:00Z"), kTimeNote},
      {"an empty time", point("54.51", "10.01", ""), kTimeNote},
      {"both broken: counted once, by its position", point("x", "10.01", "soon"), kPosition},
      {"the file cut inside the last point's time",
       point("54.51", "10.01", kTime),
       "1 of 3 points left out: 1 without their closing tag (line 5)",
       {0, 1},
       "<trkpt lat=\"54.52\" lon=\"10.02\"><time>2026-06-01T10:0"},
      {"the file cut inside the last point's tag",
       point("54.51", "10.01", kTime),
       "1 of 3 points left out: 1 without their closing tag (line 5)",
       {0, 1},
       "<trkpt lat=\"54.52\" lo"},
      {"the edges of the globe are on it", point("-90", "180", kTime), "", {0, 1, 2}},
      {"a sign, an exponent, blanks and a fraction with a zone",
       point(" +5.451e1 ", "-1.001E1", "2026-06-01T12:01:00.999+02:00"),
       "",
       {0, 1, 2}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TParserRig rig;
    rig.Write("f.gpx",
              "<gpx>\n<trk><trkseg>\n"
              "<trkpt lat=\"54.5\" lon=\"10\"><time>2026-06-01T10:00:00Z</time></trkpt>\n" +
                  c.Point + "\n" + c.LastLine);
    const TListTrack tracks = rig.Read("f.gpx");
    EXPECT_EQ(rig.Parser.LeftOutNote(), c.Note.empty() ? "" : "f.gpx: " + c.Note);
    ASSERT_EQ(tracks.size(), 1u);
    const TListTrackPoint& kept = tracks[0].ListPoints;
    ASSERT_EQ(kept.size(), c.KeptMinutes.size());
    for (size_t i = 0; i < kept.size(); ++i) {
      EXPECT_NEAR(kept[i].Time * kSecondsPerDay, 10 * 3600 + 60 * c.KeptMinutes[i], kTimeTolS);
    }
    // The first point as written: 54.5 N 10 E.
    EXPECT_EQ(kept[0].Minutes.Lat, 54.5f * 60.0f);
    EXPECT_EQ(kept[0].Minutes.Lon, 600.0f);
  }
}

// Points a track cannot hold are left out, never moved: a point without a time element of its own
// does not take the next point's time (once it did, and that point was not read), and a point
// without a closing tag is not read; points of later UTC days are kept, their times running on. Each is counted and named by its file line. Every file
// has "<gpx>" and "<trk><trkseg>" on lines 1 and 2 and point k (from 0) on line 3 + k.
TEST(CTTrackParser, GpxPointsLeftOutAreCountedAndNamedByLine) {
  struct TPoint {
    const char* Time;  // nullptr: no time element
    const char* Close = "</trkpt>";
  };
  struct TCase {
    const char* Name;
    std::vector<TPoint> Points;
    std::vector<int> KeptMinutes;  // minutes from the first day's midnight, in order
    std::string Note;
  };
  const TCase cases[] = {
      {"across UTC midnight",
       {{"2026-06-01T23:58:00Z"},
        {"2026-06-01T23:59:00Z"},
        {"2026-06-02T00:00:00Z"},
        {"2026-06-02T00:01:00Z"},
        {"2026-06-03T00:02:00Z"}},
       {23 * 60 + 58, 23 * 60 + 59, 24 * 60, 24 * 60 + 1, 48 * 60 + 2},
       ""},
      {"untimed in the middle",
       {{"2026-06-01T10:00:00Z"}, {"2026-06-01T10:01:00Z"}, {nullptr}, {"2026-06-01T10:03:00Z"}},
       {600, 601, 603},
       "f.gpx: 1 of 4 points left out: 1 without a time of their own (line 5)"},
      {"untimed at the end",
       {{"2026-06-01T10:00:00Z"}, {"2026-06-01T10:01:00Z"}, {nullptr}, {nullptr}},
       {600, 601},
       "f.gpx: 2 of 4 points left out: 2 without a time of their own (lines 5-6)"},
      {"untimed first: the first timed point gives the day",
       {{nullptr}, {"2026-06-02T00:01:00Z"}},
       {1},
       "f.gpx: 1 of 2 points left out: 1 without a time of their own (line 3)"},
      {"only untimed",
       {{nullptr}, {nullptr}},
       {},
       "f.gpx: 2 of 2 points left out: 2 without a time of their own (lines 3-4)"},
      {"a point closed in its own tag",
       {{"2026-06-01T10:00:00Z"}, {nullptr, ""}, {"2026-06-01T10:02:00Z"}},
       {600, 602},
       "f.gpx: 1 of 3 points left out: 1 without a time of their own (line 4)"},
      {"a point without its closing tag",
       {{"2026-06-01T10:00:00Z", ""}, {"2026-06-01T10:01:00Z"}},
       {601},
       "f.gpx: 1 of 2 points left out: 1 without their closing tag (line 3)"},
      {"scattered lines",
       {{nullptr},
        {"2026-06-01T10:01:00Z"},
        {nullptr},
        {"2026-06-01T10:03:00Z"},
        {nullptr},
        {"2026-06-01T10:05:00Z"},
        {nullptr},
        {"2026-06-01T10:07:00Z"},
        {nullptr}},
       {601, 603, 605, 607},
       "f.gpx: 5 of 9 points left out: 5 without a time of their own (lines 3, 5, 7 and 2 "
       "more)"},
      {"everything kept", {{"2026-06-01T10:00:00Z"}}, {600}, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TParserRig rig;
    std::string text = "<gpx>\n<trk><trkseg>\n";
    for (size_t k = 0; k < c.Points.size(); ++k) {
      const TPoint& p = c.Points[k];
      const std::string at = "lat=\"54." + std::to_string(k) + "\" lon=\"10\"";
      text += p.Close[0] == '\0' && p.Time == nullptr
                  ? "<trkpt " + at + "/>\n"
                  : "<trkpt " + at + ">" +
                        (p.Time != nullptr ? std::string("<time>") + p.Time + "</time>" : "") +
                        p.Close + "\n";
    }
    rig.Write("f.gpx", text + "</trkseg></trk></gpx>\n");
    const TListTrack tracks = rig.Read("f.gpx");
    EXPECT_EQ(rig.Parser.LeftOutNote(), c.Note);
    ASSERT_EQ(tracks.size(), c.KeptMinutes.empty() ? 0u : 1u);
    if (tracks.empty()) continue;
    ASSERT_EQ(tracks[0].ListPoints.size(), c.KeptMinutes.size());
    for (size_t i = 0; i < c.KeptMinutes.size(); ++i) {
      EXPECT_NEAR(tracks[0].ListPoints[i].Time * 24 * 60, c.KeptMinutes[i], 1e-6);  // minutes
    }
  }
}

// ---- One document in many layouts ----------------------------------------------------------------

// A point of the laid-out document: lat and lon as written, its time (nullptr: none), and
// whether it closes in its own tag.
struct TLaidOutPoint {
  const char* Lat;
  const char* Lon;
  const char* Time;
  bool SelfClosed = false;
};

// Ten points of 1 June 2026: five good ones (10:00:00, :10, :20, :40 and :50 UTC) among an
// untimed self-closed point before a timed one, the broken point a tester met, a time with junk
// behind it and an untimed point with an ele; and a point of the next day, kept.
const std::vector<TLaidOutPoint> kLaidOutPoints = {
    {"54.5", "10.0", "2026-06-01T10:00:00Z"},
    {"54.501", "10.001", nullptr, true},
    {"54.502", "10.002", "2026-06-01T10:00:10Z"},
    {"55.16x", "", "2024-06-15T13:0"},
    {"54.504", "10.004", "2026-06-01T10:00:20Z"},
    {"54.505", "10.005", "2026-06-01T10:00:30Zjunk"},
    {"54.506", "10.006", nullptr},
    {"54.507", "10.007", "2026-06-01T12:00:40+02:00"},
    {"54.508", "10.008", "2026-06-02T00:00:05Z"},
    {"54.509", "10.009", "2026-06-01T10:00:50.75Z"},
};

// How a layout writes the document: what stands between its elements, between its points (and
// before the first), between a point's own elements, around a time's text and before each
// attribute (a blank, a tab or a line break); the quote; lon before lat.
struct TLayoutCase {
  const char* Name;
  std::string Between, PointBreak, Inner, AroundText, BeforeAttribute = " ";
  char Quote = '"';
  bool LonFirst = false;
};

const TLayoutCase kLayouts[] = {
    {"one point a line", "\n", "\n", "", ""},
    {"one element a line", "\n", "\n", "\n  ", ""},
    {"all on one line", "", "", "", ""},
    {"tags split over lines", "\n", "\n", "\n", "\n", "\n    "},
    {"CR LF", "\r\n", "\r\n", "", ""},
    {"CR LF, tags split over lines", "\r\n", "\r\n", "\r\n", "\r\n", "\r\n    "},
    {"CR alone", "\r", "\r", "\r", ""},
    {"lon before lat", "\n", "\n", "", "", " ", '"', true},
    {"single quotes", "\n", "\n", "", "", " ", '\''},
    {"points behind trkseg on one line", "\n", "", "", ""},
    {"tabs and blanks", "\n\t", "\n\t\t", " ", " ", "\t"},
};

std::string LaidOut(const TLayoutCase& l) {
  const auto attribute = [&](const std::string& name, const std::string& value) {
    return l.BeforeAttribute + name + "=" + l.Quote + value + l.Quote;
  };
  std::string text = "<?xml version=\"1.0\"?>" + l.Between + "<gpx version=\"1.1\"" +
                     attribute("creator", "test") + ">" + l.Between + "<trk>" + l.Between +
                     "<trkseg>";
  for (const TLaidOutPoint& p : kLaidOutPoints) {
    text += l.PointBreak + "<trkpt" +
            (l.LonFirst ? attribute("lon", p.Lon) + attribute("lat", p.Lat)
                        : attribute("lat", p.Lat) + attribute("lon", p.Lon));
    if (p.SelfClosed) {
      text += "/>";
      continue;
    }
    text += ">" + l.Inner + "<ele>1.5</ele>";
    if (p.Time != nullptr) {
      text += l.Inner + "<time>" + l.AroundText + p.Time + l.AroundText + "</time>";
    }
    text += l.Inner + "</trkpt>";
  }
  return text + l.Between + "</trkseg>" + l.Between + "</trk>" + l.Between + "</gpx>" + l.Between;
}

// The file line (from 1) of point k of the text: the line breaks before its "<trkpt", a CR LF
// counted once.
size_t LineOfPoint(const std::string& text, size_t k) {
  size_t at = text.find("<trkpt");
  for (size_t i = 0; i < k; ++i) at = text.find("<trkpt", at + 1);
  size_t line = 1;
  for (size_t i = 0; i < at; ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && text[i + 1] != '\n')) ++line;
  }
  return line;
}

// A file reads the same however its points are spread over lines: the same points and the same
// points left out, each named by the line its "<trkpt" stands on.
TEST(CTTrackParser, OneGpxDocumentReadsTheSameInEveryLayout) {
  const int keptSeconds[] = {0, 10, 20, 40, 14 * 3600 + 5, 50};  // after 10:00:00 UTC
  const size_t keptPoints[] = {0, 2, 4, 7, 8, 9};
  std::optional<TListTrack> first;
  for (const TLayoutCase& layout : kLayouts) {
    SCOPED_TRACE(layout.Name);
    TParserRig rig;
    const std::string text = LaidOut(layout);
    rig.Write("f.gpx", text);
    const TListTrack tracks = rig.Read("f.gpx");
    // A one-line file is named by the lines it is written again with.
    const std::string read = testsupport::ReadAll(rig.Folder() + "f.gpx");
    ASSERT_EQ(tracks.size(), 1u);
    const TListTrackPoint& points = tracks[0].ListPoints;
    ASSERT_EQ(points.size(), std::size(keptPoints));
    for (size_t i = 0; i < points.size(); ++i) {
      const TLaidOutPoint& written = kLaidOutPoints[keptPoints[i]];
      EXPECT_NEAR(points[i].Time * kSecondsPerDay, 10 * 3600 + keptSeconds[i], kTimeTolS);
      EXPECT_EQ(points[i].Minutes.Lat, static_cast<float>(std::stod(written.Lat) * 60.0));
      EXPECT_EQ(points[i].Minutes.Lon, static_cast<float>(std::stod(written.Lon) * 60.0));
    }
    const auto line = [&](size_t k) { return std::to_string(LineOfPoint(read, k)); };
    const std::string untimed =
        line(1) == line(6) ? "line " + line(1) : "lines " + line(1) + ", " + line(6);
    EXPECT_EQ(rig.Parser.LeftOutNote(),
              "f.gpx: 4 of 10 points left out: 2 without a time of their own (" + untimed +
                  "); 1 with an unreadable lat or lon (line " + line(3) +
                  "); 1 with an unreadable time (line " + line(5) + ")");
    if (!first) first = tracks;
    EXPECT_EQ(tracks, *first);
  }
}

// The file is read as XML: a comment or a character-data section holding a point is no point,
// "<trk" is not "<trkseg", a trkseg counts only inside a trk, a time in a character-data section
// or with an entity is read, a name in Windows-1252 without a declared encoding does not stop the
// reading, and a file that stops being XML is read up to there, saying so. Each file has a good
// point at 10:00:00 UTC on line 3 and the case's text on line 4.
TEST(CTTrackParser, GpxIsReadAsXml) {
  struct TXmlCase {
    const char* Name;
    std::string Head;  // lines 1 and 2
    std::string Line4;
    std::vector<int> KeptSeconds;  // after 10:00:00 UTC
    std::string Note;  // behind "f.gpx: "
    std::string Tail = "</trkseg></trk></gpx>\n";
  };
  const std::string kHead = "<gpx>\n<trk><trkseg>\n";
  const std::string kPoint =
      "<trkpt lat=\"54.51\" lon=\"10.01\"><time>2026-06-01T10:00:01Z</time></trkpt>";
  const TXmlCase cases[] = {
      {"a point in a comment", kHead, "<!-- " + kPoint + " -->", {0}, ""},
      {"a point in character data", kHead, "<name><![CDATA[" + kPoint + "]]></name>", {0}, ""},
      {"a time in character data",
       kHead,
       "<trkpt lat=\"54.51\" lon=\"10.01\"><time><![CDATA[2026-06-01T10:00:01Z]]></time></trkpt>",
       {0, 1},
       ""},
      {"a time with a character reference",
       kHead,
       "<trkpt lat=\"54.51\" lon=\"10.01\"><time>2026-06-01T10:00:01&#x5A;</time></trkpt>",
       {0, 1},
       ""},
      {"a name in Windows-1252",
       "<gpx><name>Kieler F\xf6rde</name>\n<trk><trkseg>\n",
       kPoint,
       {0, 1},
       ""},
      {"a trkseg outside a trk", "<gpx>\n<trkseg><trk/>\n", kPoint, {}, "", "</trkseg></gpx>\n"},
      {"a trksegment is no trkseg",
       "<gpx>\n<trk><trksegment>\n",
       kPoint,
       {},
       "",
       "</trksegment></trk></gpx>\n"},
      {"the rest no XML",
       kHead,
       kPoint + "<a></b>" + kPoint,
       {0, 1},
       "the rest is no XML: mismatched tag (line 4)"},
  };
  for (const TXmlCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TParserRig rig;
    rig.Write("f.gpx", c.Head +
                           "<trkpt lat=\"54.5\" lon=\"10\"><time>2026-06-01T10:00:00Z</time>"
                           "</trkpt>\n" +
                           c.Line4 + "\n" + c.Tail);
    const TListTrack tracks = rig.Read("f.gpx");
    EXPECT_EQ(rig.Parser.LeftOutNote(), c.Note.empty() ? "" : "f.gpx: " + c.Note);
    ASSERT_EQ(tracks.size(), c.KeptSeconds.empty() ? 0u : 1u);
    if (tracks.empty()) continue;
    ASSERT_EQ(tracks[0].ListPoints.size(), c.KeptSeconds.size());
    for (size_t i = 0; i < c.KeptSeconds.size(); ++i) {
      EXPECT_NEAR(tracks[0].ListPoints[i].Time * kSecondsPerDay, 10 * 3600 + c.KeptSeconds[i],
                  kTimeTolS);
    }
  }
}

// The reader takes any stream and tells its progress over the bytes, up to all of them.
TEST(CTTrackParser, TheReaderReadsAStreamAndTellsItsProgress) {
  std::istringstream in(Gpx({kTwelve}, TGpxLayout::ElementPerLine));
  const uint64_t size = in.str().size();
  uint64_t last = 0, total = 0;
  const TTrackFileRead read =
      ReadTrackFile(TTrackFileFormat::Gpx, in, "s.gpx", [&](uint64_t done, uint64_t all) {
        EXPECT_GE(done, last);
        last = done;
        total = all;
      });
  ExpectTrack(read.Tracks, kTwelve, false);
  EXPECT_EQ(read.LeftOutNote(), "");
  EXPECT_EQ(last, size);
  EXPECT_EQ(total, size);
}

TEST(CTTrackParser, ANameLeadingOutOfTheFolderIsRefused) {
  TParserRig rig;
  TListTrack tracks;
  EXPECT_THROW(rig.Parser.ParseGpx(kParserImportFolder, "../GybelineDefault.ini", tracks),
               EArgumentException);
  EXPECT_THROW(rig.Parser.ParseVcc(rig.Folder(), "a/b.vcc", tracks), EArgumentException);
  EXPECT_THROW(rig.Parser.ParseGpx(kParserImportFolder, "", tracks), EArgumentException);
}

TEST(CTTrackParser, ProgressBarEndsAtMostAtItsMaximum) {
  TParserRig rig;
  rig.Write("oneline.gpx", Gpx({Fixes(300)}, TGpxLayout::OneLine));
  rig.Read("oneline.gpx");
  EXPECT_EQ(rig.Bar.Max(), 25.0f);
  EXPECT_GT(rig.Bar.Value(), 0.0f);
  EXPECT_LE(rig.Bar.Value(), 26.0f);
}

// ---- Independent readers of the same files ---------------------------------------------------

struct TOraclePoint {
  double UnixS, LatDeg, LonDeg;
};

std::vector<TOraclePoint> ReadOracle(const std::string& output) {
  std::vector<TOraclePoint> points;
  std::istringstream lines(output);
  TOraclePoint p;
  while (lines >> p.UnixS >> p.LatDeg >> p.LonDeg) points.push_back(p);
  return points;
}

// python3's XML reader: every element named trkpt (GPX) or trackpoint in any case (VCC), times
// to UTC with fromisoformat, the points of every day; a VCC walk stops at its first unreadable
// point.
std::optional<std::string> Python(const std::string& path) {
  static const char* kScript =
      "import sys, xml.etree.ElementTree as ET, datetime as D\n"
      "def utc(t):\n"
      "  d = D.datetime.fromisoformat(t)\n"
      "  d = d if d.tzinfo else d.replace(tzinfo=D.timezone.utc)\n"
      "  return int(d.timestamp())\n"
      "pts = []\n"
      "for e in ET.parse(sys.argv[1]).iter():\n"
      "  tag = e.tag.split('}')[-1]\n"
      "  if tag == 'trkpt':\n"
      "    t = [c.text for c in e if c.tag.split('}')[-1] == 'time'][0]\n"
      "    pts.append((utc(t), float(e.get('lat')), float(e.get('lon'))))\n"
      "  elif tag.lower() == 'trackpoint':\n"
      "    a = {k.lower(): v for k, v in e.attrib.items()}\n"
      "    try: pts.append((utc(a['datetime']), float(a['latitude']), float(a['longitude'])))\n"
      "    except ValueError: break\n"
      "for p in pts: print(p[0], repr(p[1]), repr(p[2]))\n";
  const std::string scriptPath = path + ".py";
  testsupport::WriteAll(scriptPath, kScript);
  return testsupport::RunTool("python3 '" + scriptPath + "' '" + path + "'");
}

// gpsbabel's GPX reader, times in UTC, as "seconds lat lon".
std::optional<std::string> Gpsbabel(const std::string& path) {
  const std::optional<std::string> csv =
      testsupport::RunTool("gpsbabel -t -i gpx -f '" + path + "' -o unicsv,utc=0 -F -");
  if (!csv) return std::nullopt;
  std::istringstream lines(*csv);
  std::string line, out;
  std::getline(lines, line);  // No,Latitude,Longitude,Altitude,Date,Time
  while (std::getline(lines, line)) {
    std::vector<std::string> f;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, ',');) f.push_back(cell);
    if (f.size() < 6) continue;
    const TDateTime day = EncodeDate(std::stoi(f[4].substr(0, 4)), std::stoi(f[4].substr(5, 2)),
                                     std::stoi(f[4].substr(8, 2)));
    const double seconds = std::stoi(f[5].substr(0, 2)) * 3600 + std::stoi(f[5].substr(3, 2)) * 60 +
                           std::stoi(f[5].substr(6, 2));
    out += std::to_string(static_cast<int64_t>((day - kUnixEpochDays) * kSecondsPerDay + seconds)) +
           " " + f[1] + " " + f[2] + "\n";
  }
  return out;
}

void ExpectSamePoints(const TTrack& track, const std::vector<TOraclePoint>& expected) {
  ASSERT_EQ(track.ListPoints.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "point " << i);
    const TTrackPoint& p = track.ListPoints[i];
    const double unixS = (track.Date + p.Time - kUnixEpochDays) * kSecondsPerDay;
    EXPECT_NEAR(unixS, expected[i].UnixS, kTimeTolS);
    EXPECT_NEAR(p.Minutes.Lat, expected[i].LatDeg * 60.0, kPositionTolArcMin);
    EXPECT_NEAR(p.Minutes.Lon, expected[i].LonDeg * 60.0, kPositionTolArcMin);
  }
}

TEST(CTTrackParser, Python3AndGpsbabelReadTheSameGpxFixturesToTheSamePoints) {
  TParserRig rig;
  for (const TParseCase& c : GpxCases()) {
    SCOPED_TRACE(c.Name);
    const std::string path = rig.Write(c.FileName, c.Text());
    const TListTrack tracks = rig.Read(c.FileName);
    ASSERT_EQ(tracks.size(), 1u);
    const std::optional<std::string> python = Python(path);
    ASSERT_TRUE(python.has_value()) << "python3 could not read " << path;
    ExpectSamePoints(tracks[0], ReadOracle(*python));
    const std::optional<std::string> babel = Gpsbabel(path);
    ASSERT_TRUE(babel.has_value()) << "gpsbabel could not read " << path;
    ExpectSamePoints(tracks[0], ReadOracle(*babel));
  }
}

// How many points gpsbabel reads of a GPX file, by UTC date ("" for a point without a time).
std::map<std::string, size_t> GpsbabelPointsByDay(const std::string& path) {
  std::map<std::string, size_t> days;
  const std::optional<std::string> csv =
      testsupport::RunTool("gpsbabel -t -i gpx -f '" + path + "' -o unicsv,utc=0 -F -");
  if (!csv) return days;
  std::istringstream lines(*csv);
  std::string line;
  std::getline(lines, line);
  const auto cellsOf = [](const std::string& row) {
    std::vector<std::string> cells;
    std::istringstream in(row + ",");
    for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
    return cells;
  };
  const std::vector<std::string> header = cellsOf(line);
  const auto date =
      static_cast<size_t>(std::find(header.begin(), header.end(), "Date") - header.begin());
  while (std::getline(lines, line)) {
    const std::vector<std::string> cells = cellsOf(line);
    ++days[date < cells.size() ? cells[date] : ""];
  }
  return days;
}

// A device's track across UTC midnight with untimed points in it: the parser keeps the points
// gpsbabel reads with a time, of both days, and its note counts the untimed ones as gpsbabel does.
TEST(CTTrackParser, ATrackAcrossMidnightKeepsThePointsGpsbabelReadsOfBothDays) {
  TParserRig rig;
  const std::vector<TFix> fixes =
      Fixes(1200, EncodeDate(2026, 6, 1) + EncodeTime(22, 30, 0, 0), 9);  // to 01:29:51
  std::string text = Gpx({fixes}, TGpxLayout::PointPerLine);
  // Three points lose their time: one early, two among the next day's.
  for (const size_t k : {100u, 900u, 1100u}) {
    const std::string time = "<time>" + IsoTime(fixes[k].Utc) + "</time>";
    text.erase(text.find(time), time.size());
  }
  const std::string path = rig.Write("night.gpx", text);
  const std::map<std::string, size_t> babel = GpsbabelPointsByDay(path);
  ASSERT_EQ(babel.size(), 3u) << "two days and the untimed points";
  const size_t firstDay = babel.at("2026/06/01"), secondDay = babel.at("2026/06/02");
  ASSERT_EQ(babel.at(""), 3u);
  const TListTrack tracks = rig.Read("night.gpx");
  ASSERT_EQ(tracks.size(), 1u);
  EXPECT_EQ(tracks[0].ListPoints.size(), firstDay + secondDay);
  EXPECT_EQ(std::count_if(tracks[0].ListPoints.begin(), tracks[0].ListPoints.end(),
                          [](const TTrackPoint& p) { return p.Time >= 1.0; }),
            static_cast<std::ptrdiff_t>(secondDay));
  EXPECT_EQ(rig.Parser.LeftOutNote(),
            "night.gpx: 3 of 1200 points left out: 3 without a time of their own (lines 107, "
            "907, 1107)");
}

TEST(CTTrackParser, Python3ReadsTheSameVccFixturesToTheSamePoints) {
  TParserRig rig;
  for (const TParseCase& c : VccCases()) {
    SCOPED_TRACE(c.Name);
    const std::string path = rig.Write(c.FileName, c.Text());
    const TListTrack tracks = rig.Read(c.FileName);
    ASSERT_EQ(tracks.size(), 1u);
    const std::optional<std::string> python = Python(path);
    ASSERT_TRUE(python.has_value());
    ExpectSamePoints(tracks[0], ReadOracle(*python));
  }
}

}  // namespace trackparsertest
