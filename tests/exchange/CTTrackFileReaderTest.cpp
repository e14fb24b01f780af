#include "exchange/CTTrackFileReader.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/CTConstants.h"
#include "platform/rtl/DateUtils.h"
#include "tests/support/FormatSettingsGuard.h"

namespace trackfilereadertest {

constexpr double kDayS = 86400.0;

TTrackFileRead ReadText(TTrackFileFormat format, const std::string& text) {
  std::istringstream in(text);
  return ReadTrackFile(format, in, format == TTrackFileFormat::Gpx ? "f.gpx" : "f.vcc");
}

size_t PointsOf(const TTrackFileRead& read) {
  return read.Tracks.empty() ? 0 : read.Tracks[0].ListPoints.size();
}

// A point on a line of its own at minute of 1 June 2026 10:00 UTC, its element names behind
// prefix ("g:").
std::string Point(int minute, const std::string& prefix = "") {
  return "<" + prefix + "trkpt lat=\"54.5\" lon=\"10\"><" + prefix + "time>2026-06-01T10:0" +
         std::to_string(minute) + ":00Z</" + prefix + "time></" + prefix + "trkpt>\n";
}

// The usual frame: "<gpx>" (line 1), "<trk><trkseg>" (line 2), the body from line 3 on.
std::string Framed(const std::string& body) {
  return "<gpx>\n<trk><trkseg>\n" + body + "</trkseg></trk></gpx>\n";
}

// Each point kept is given with the file line of its opening tag, so that the import can name the
// points it leaves out as the reader names its own; whether a file is of its format is told apart
// from whether it gave a track.
TEST(CTTrackFileReader, EachPointKeptComesWithItsFileLine) {
  struct TCase {
    const char* Name;
    TTrackFileFormat Format;
    std::string Text;
    std::vector<int64_t> Lines;
    bool IsOfFormat;
  };
  const std::string vccPoint =
      "<Trackpoint dateTime=\"2026-06-01T10:00:00Z\" latitude=\"54.5\" longitude=\"10\" />\n";
  const TCase cases[] = {
      {"GPX, a point left out between",
       TTrackFileFormat::Gpx,
       Framed(Point(0) + "<trkpt lat=\"54.5\"></trkpt>\n" + Point(2) + Point(3)),
       {3, 5, 6},
       true},
      {"GPX, a point over three lines",
       TTrackFileFormat::Gpx,
       Framed("<trkpt lat=\"54.5\" lon=\"10\">\n<time>2026-06-01T10:00:00Z</time>\n</trkpt>\n" +
              Point(1)),
       {3, 6},
       true},
      {"GPX without a point", TTrackFileFormat::Gpx, "<gpx>\n</gpx>\n", {}, true},
      {"no GPX", TTrackFileFormat::Gpx, "<kml>\n</kml>\n", {}, false},
      {"VCC",
       TTrackFileFormat::Vcc,
       "<VelocitekControlCenter>\n<Trackpoints>\n" + vccPoint + vccPoint +
           "</Trackpoints>\n</VelocitekControlCenter>\n",
       {3, 4},
       true},
      {"no VCC", TTrackFileFormat::Vcc, Framed(Point(0)), {}, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TTrackFileRead read = ReadText(c.Format, c.Text);
    EXPECT_EQ(read.PointLines, c.Lines);
    EXPECT_EQ(PointsOf(read), c.Lines.size());
    EXPECT_EQ(read.IsOfFormat, c.IsOfFormat);
  }
}

// A point the import leaves out is named among the reader's own: under a reason named already,
// in its line order, or under a reason of its own behind them; the count of points stays.
TEST(CTTrackFileReader, APointLeftOutLaterIsNamedAmongThoseOfTheRead) {
  TTrackFileRead read =
      ReadText(TTrackFileFormat::Gpx,
               Framed(Point(0) +
                      "<trkpt lat=\"54.5\" lon=\"10\"><time>1990-06-01T10:00:00Z</time></trkpt>\n" +
                      Point(2) + "<trkpt lat=\"54.5\"></trkpt>\n" + Point(4)));
  ASSERT_EQ(read.PointLines, (std::vector<int64_t>{3, 5, 7}));
  read.LeftOut.Add(OutsideShownYears(), 7);
  read.LeftOut.Add(OutsideShownYears(), 3);
  read.LeftOut.Add("elsewhere", 5);
  EXPECT_EQ(read.LeftOutNote(),
            "f.gpx: 5 of 5 points left out: 3 dated outside the years 1991 to 2099 (lines 3-4, "
            "7); 1 with an unreadable lat or lon (line 6); 1 elsewhere (line 5)");
}

// Old track files declare the encodings of their time: each is read (the names in them are no
// points, but a byte no character of what the parser takes stops the reading).
TEST(CTTrackFileReader, TheEncodingsOldFilesDeclareAreRead) {
  struct TCase {
    const char* Encoding;
    const char* Name;  // bytes in that encoding
  };
  const TCase cases[] = {
      {"windows-1252", "Kieler F\xf6rde \x80 \x81 \x9f"},
      {"Windows-1252", "F\xf6rde"},
      {"cp1252", "F\xf6rde \x80"},
      {"CP1252", "F\xf6rde"},
      {"ISO-8859-1", "F\xf6rde \xa4"},
      {"iso8859-1", "F\xf6rde"},
      {"latin1", "F\xf6rde"},
      {"ISO-8859-15", "F\xf6rde \xa4 \xbe"},
      {"iso_8859-15", "F\xf6rde"},
      {"UTF8", "F\xc3\xb6rde \xe2\x82\xac \xf0\x9f\x8c\x8a"},
      {"utf_8", "F\xc3\xb6rde"},
      {"UTF-8", "F\xc3\xb6rde \xf0\x9f\x8c\x8a"},
      {"utf-8", "F\xc3\xb6rde"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Encoding);
    const TTrackFileRead read = ReadText(
        TTrackFileFormat::Gpx, "<?xml version=\"1.0\" encoding=\"" + std::string(c.Encoding) +
                                   "\"?>\n<gpx><name>" + c.Name + "</name>\n<trk><trkseg>\n" +
                                   Point(0) + Point(1) + "</trkseg></trk></gpx>\n");
    EXPECT_EQ(read.LeftOutNote(), "");
    EXPECT_EQ(PointsOf(read), 2u);
  }
  const TTrackFileRead unknown = ReadText(
      TTrackFileFormat::Gpx, "<?xml version=\"1.0\" encoding=\"KOI8-Q\"?>\n" + Framed(Point(0)));
  EXPECT_EQ(unknown.LeftOutNote(), "f.gpx: the rest is no XML: unknown encoding (line 1)");
  EXPECT_EQ(PointsOf(unknown), 0u);
}

// Elements are GPX by their namespace, whatever prefix names it; those of another namespace are
// none, and a prefix a file never declares is dropped.
TEST(CTTrackFileReader, ElementsAreReadByTheirNamespace) {
  struct TCase {
    const char* Name;
    std::string Text;
    size_t Points;
    std::string Note;
  };
  const std::string kGpx11 = "http://www.topografix.com/GPX/1/1";
  const std::string prefixed = Point(0, "g:") + Point(1, "g:");
  const TCase cases[] = {
      {"prefixed GPX 1.1",
       "<g:gpx xmlns:g=\"" + kGpx11 + "\">\n<g:trk><g:trkseg>\n" + prefixed +
           "</g:trkseg></g:trk></g:gpx>\n",
       2, ""},
      {"prefixed GPX 1.0",
       "<g:gpx version=\"1.0\" xmlns:g=\"http://www.topografix.com/GPX/1/0\">\n<g:trk><g:trkseg>\n" +
           prefixed + "</g:trkseg></g:trk></g:gpx>\n",
       2, ""},
      {"default namespace, an extension in another",
       "<gpx xmlns=\"" + kGpx11 + "\" xmlns:x=\"urn:ext\">\n<trk><trkseg>\n" +
           "<trkpt lat=\"54.5\" lon=\"10\"><x:time>2026-06-01T10:00:00Z</x:time></trkpt>\n" +
           Point(1) + "</trkseg></trk></gpx>\n",
       1, "f.gpx: 1 of 2 points left out: 1 without a time of their own (line 3)"},
      {"another namespace's time inside another element of it",
       "<gpx xmlns=\"" + kGpx11 + "\" xmlns:x=\"urn:ext\">\n<trk><trkseg>\n" +
           "<trkpt lat=\"54.5\" lon=\"10\"><x:ext><x:time>2026-06-01T10:00:00Z</x:time></x:ext>"
           "</trkpt>\n" +
           Point(1) + "</trkseg></trk></gpx>\n",
       1, "f.gpx: 1 of 2 points left out: 1 without a time of their own (line 3)"},
      {"a prefix with two colons never declared",
       "<g:gpx>\n<g:trk><g:trkseg>\n<a:b:trkpt lat=\"54.5\" lon=\"10\"><a:b:time>"
       "2026-06-01T10:00:00Z</a:b:time></a:b:trkpt>\n" +
           Point(1, "g:") + "</g:trkseg></g:trk></g:gpx>\n",
       2, ""},
      {"everything in another namespace",
       "<o:gpx xmlns:o=\"urn:other\">\n<o:trk><o:trkseg>\n" + Point(0, "o:") +
           "</o:trkseg></o:trk></o:gpx>\n",
       0, ""},
      {"a prefix never declared",
       "<g:gpx>\n<g:trk><g:trkseg>\n" + prefixed + "</g:trkseg></g:trk></g:gpx>\n", 2, ""},
      {"an extension's prefix never declared",
       Framed("<trkpt lat=\"54.5\" lon=\"10\"><extensions><h:hr>120</h:hr></extensions>"
              "<time>2026-06-01T10:00:00Z</time></trkpt>\n" +
              Point(1)),
       2, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TTrackFileRead read = ReadText(TTrackFileFormat::Gpx, c.Text);
    EXPECT_EQ(read.LeftOutNote(), c.Note);
    EXPECT_EQ(PointsOf(read), c.Points);
  }
}

// The blanks and line breaks around a time are no part of it, however many; a blank inside it,
// or a word behind it, makes it none.
TEST(CTTrackFileReader, ATimeIsReadWithoutTheBlanksAroundIt) {
  struct TCase {
    const char* Name;
    std::string Time;
    bool Read;
  };
  const std::string kTime = "2026-06-01T10:01:00";
  const TCase cases[] = {
      {"indented on a line of its own",
       "\n" + std::string(80, ' ') + kTime + "Z\n" + std::string(40, ' '), true},
      {"tabs and CR LF", "\r\n\t\t" + kTime + "Z\r\n\t", true},
      {"in a character-data section with blanks", "<![CDATA[  " + kTime + "Z  ]]>", true},
      {"64 bytes", kTime + "." + std::string(43, '0') + "Z", true},
      {"65 bytes", kTime + "." + std::string(44, '0') + "Z", false},
      {"a word behind it", "  " + kTime + "Z  x  ", false},
      {"a blank inside it", "2026-06-01 T10:01:00Z", false},
      {"only blanks", std::string(100, ' '), false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TTrackFileRead read = ReadText(
        TTrackFileFormat::Gpx,
        Framed(Point(0) + "<trkpt lat=\"54.5\" lon=\"10\"><time>" + c.Time + "</time></trkpt>\n"));
    ASSERT_EQ(PointsOf(read), c.Read ? 2u : 1u);
    if (c.Read) {
      EXPECT_EQ(read.LeftOutNote(), "");
      EXPECT_NEAR(read.Tracks[0].ListPoints[1].Time * kDayS, 10 * 3600 + 60, 1e-3);
    } else {
      EXPECT_EQ(read.LeftOutNote(),
                "f.gpx: 1 of 2 points left out: 1 with an unreadable time (line 4)");
    }
  }
}

// Every form of time the reader takes gives the time of day, in days from the track's day, of
// its UTC seconds, bit for bit, whatever the program's decimal separator: one date after another,
// back to an earlier one, a date that is none between two of the same, zones that move the day.
TEST(CTTrackFileReader, EveryFormOfTimeGivesItsUtcSecondsBitForBit) {
  struct TCase {
    const char* Time;
    int64_t UtcS;  // from 1 June 2026 00:00 UTC; -1: left out as unreadable
  };
  constexpr int64_t kH = 3600;
  const TCase cases[] = {
      {"2026-06-01T10:00:00Z", 10 * kH},
      {"2026-06-01T10:00:01", 10 * kH + 1},
      {"2026-06-01T10:00:02.5Z", 10 * kH + 2},
      {"2026-06-01T10:00:03.999999999+00:00", 10 * kH + 3},
      {"2026-06-01T12:00:04+02:00", 10 * kH + 4},
      {"2026-06-01T07:30:05-02:30", 10 * kH + 5},
      {"2026-06-02T01:00:06+02:00", 23 * kH + 6},
      {"2026-05-31T23:59:07-10:00", 9 * kH + 59 * 60 + 7},
      {"2026-06-02T10:00:08Z", 34 * kH + 8},
      {"2026-06-01T10:00:09Z", 10 * kH + 9},
      {"2026-06-01T24:00:00Z", -1},
      {"2026-06-31T10:00:00Z", -1},
      {"2026-06-31T10:00:01Z", -1},
      {"2026-06-01T10:00:10.Z", -1},
      {"2026-06-01T10:00:11+2:00", -1},
      {"2026-06-01T10:00:12ZZ", -1},
      {"2026-06-01X10:00:13Z", -1},
      {"2026-6-01T10:00:14Z", -1},
      {"2026-06-01T10:00:15Z", 10 * kH + 15},
      {"2027-01-01T00:00:16Z", (214 * 24) * kH + 16},
  };
  std::string body;
  std::vector<int64_t> kept;
  size_t unreadable = 0;
  for (const TCase& c : cases) {
    body += "<trkpt lat=\"54.5\" lon=\"10\"><time>" + std::string(c.Time) + "</time></trkpt>\n";
    if (c.UtcS < 0) {
      ++unreadable;
    } else {
      kept.push_back(c.UtcS);
    }
  }
  testsupport::UnderEachDecimalSeparator([&] {
    const TTrackFileRead read = ReadText(TTrackFileFormat::Gpx, Framed(body));
    ASSERT_EQ(PointsOf(read), kept.size());
    EXPECT_NE(read.LeftOutNote().find(std::to_string(unreadable) + " with an unreadable time"),
              std::string::npos)
        << read.LeftOutNote();
    EXPECT_EQ(read.Tracks[0].Date, EncodeDate(2026, 6, 1));
    for (size_t i = 0; i < kept.size(); ++i) {
      SCOPED_TRACE(i);
      const int64_t day = kept[i] / 86400;
      const double expected = static_cast<double>(kept[i] - day * 86400) / kDayS + day;
      EXPECT_EQ(std::bit_cast<uint64_t>(read.Tracks[0].ListPoints[i].Time),
                std::bit_cast<uint64_t>(expected));
    }
  });
}

// Points left out are named by their lines, each line once.
TEST(CTTrackFileReader, PointsLeftOutNameEachLineOnce) {
  const std::string untimed = "<trkpt lat=\"54.5\" lon=\"10\"/>";
  const struct {
    const char* Name;
    std::string Body;  // from line 3 on
    std::string Note;
  } cases[] = {
      {"two on one line", Point(0) + untimed + untimed + "\n",
       "f.gpx: 2 of 3 points left out: 2 without a time of their own (line 4)"},
      {"more lines than shown",
       untimed + "\n\n" + untimed + "\n\n" + untimed + "\n\n" + untimed + untimed + "\n\n" +
           untimed + "\n" + Point(0),
       "f.gpx: 6 of 7 points left out: 6 without a time of their own (lines 3, 5, 7 and 2 more)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(ReadText(TTrackFileFormat::Gpx, Framed(c.Body)).LeftOutNote(), c.Note);
  }
}

// A point is kept only at a UTC date-time of the years the program shows: one outside them was
// stored as a track day that could never be shown. It is left out by its date, and named.
TEST(CTTrackFileReader, PointsOutsideTheShownYearsAreLeftOut) {
  struct TCase {
    const char* Time;
    bool Kept;
  };
  const TCase cases[] = {
      {"0001-01-01T10:00:00Z", false}, {"1990-06-15T12:00:00Z", false},
      {"1990-12-31T23:59:59Z", false}, {"1991-01-01T00:30:00+01:00", false},
      {"1991-01-01T00:00:00Z", true},  {"2099-12-31T23:59:59Z", true},
      {"2100-01-01T00:00:00Z", false}, {"2099-12-31T23:30:00-01:00", false},
      {"2150-06-15T12:00:00Z", false}, {"9999-12-31T23:59:59Z", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Time);
    const std::string point =
        "<trkpt lat=\"54.5\" lon=\"10\"><time>" + std::string(c.Time) + "</time></trkpt>\n";
    const TTrackFileRead gpx = ReadText(TTrackFileFormat::Gpx, Framed(Point(0) + point));
    EXPECT_EQ(PointsOf(gpx), c.Kept ? 2u : 1u);
    EXPECT_EQ(
        gpx.LeftOutNote(),
        c.Kept ? ""
               : "f.gpx: 1 of 2 points left out: 1 dated outside the years 1991 to 2099 (line 4)");
    const auto vccPoint = [](const std::string& time) {
      return "<Trackpoint dateTime=\"" + time + "\" latitude=\"54.5\" longitude=\"-10.25\" />\n";
    };
    const TTrackFileRead vcc =
        ReadText(TTrackFileFormat::Vcc, "<VelocitekControlCenter>\n<Trackpoints>\n" +
                                            vccPoint("2026-06-01T10:00:00Z") + vccPoint(c.Time) +
                                            vccPoint("2026-06-01T10:02:00Z") +
                                            "</Trackpoints>\n</VelocitekControlCenter>\n");
    EXPECT_EQ(PointsOf(vcc), c.Kept ? 3u : 1u) << "a VCC walk ends at its first unreadable point";
  }
}

// A VCC walk ends at its first trackpoint it cannot read; the points from there on are left out
// and the note names the line and why (it named nothing: a latitude of 91 or "55.1x" was even
// stored). The trackpoints stand on lines 3, 4 and 5.
TEST(CTTrackFileReader, AVccWalkNamesWhereItStopped) {
  const auto vccPoint = [](const std::string& time, const std::string& lat) {
    return "<Trackpoint dateTime=\"" + time + "\" latitude=\"" + lat +
           "\" longitude=\"10.25\" />\n";
  };
  const std::string first = vccPoint("2026-06-01T10:00:00Z", "54.5");
  const std::string last = vccPoint("2026-06-01T10:02:00Z", "54.5");
  struct TCase {
    const char* Name;
    std::string Second;  // the trackpoint of line 4, or what the file ends with there
    bool Cut;
    size_t Points;
    std::string Note;
  };
  const TCase cases[] = {
      {"a sound one", vccPoint("2026-06-01T10:01:00Z", "54.6"), false, 3, ""},
      {"a latitude of 91", vccPoint("2026-06-01T10:01:00Z", "91"), false, 1,
       "f.vcc: the points from line 4 on left out: the trackpoint there has an unreadable lat or lon"},
      {"a latitude with a letter", vccPoint("2026-06-01T10:01:00Z", "54.6x"), false, 1,
       "f.vcc: the points from line 4 on left out: the trackpoint there has an unreadable lat or lon"},
      {"24:00:00", vccPoint("2026-06-01T24:00:00Z", "54.6"), false, 1,
       "f.vcc: the points from line 4 on left out: the trackpoint there has an unreadable time"},
      {"a clock never set", vccPoint("1899-12-30T10:01:00Z", "54.6"), false, 1,
       "f.vcc: the points from line 4 on left out: the trackpoint there is dated outside the "
       "years 1991 to 2099"},
      {"cut inside it", "<Trackpoint dateTime=\"2026-06-01T10:01:00Z\" latit", true, 1,
       "f.vcc: the points from line 4 on left out: the file is cut inside the trackpoint there"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string body = "<VelocitekControlCenter>\n<Trackpoints>\n" + first + c.Second;
    const TTrackFileRead read =
        ReadText(TTrackFileFormat::Vcc,
                 c.Cut ? body : body + last + "</Trackpoints>\n</VelocitekControlCenter>\n");
    EXPECT_EQ(PointsOf(read), c.Points);
    EXPECT_EQ(read.LeftOutNote(), c.Note);
  }
}

// What the parser would hold at once is bounded: past a bound the rest of the file is not read,
// the points before it are kept and the note names the line.
TEST(CTTrackFileReader, AFilePastTheParsersBoundsIsReadUpToThere) {
  struct TCase {
    const char* Name;
    std::string Text;
    std::string Note;  // behind "f.gpx: "
  };
  const std::string kNested = "elements nested more than 256 deep (line 4)";
  const std::string kMarkup = "a tag or comment over 1024 KiB (line 4)";
  const std::string kLong(2 * 1024 * 1024, '5');
  std::string entities;
  for (int i = 0; i < 4000; ++i)
    entities += "<!ENTITY e" + std::to_string(10000 + i) + " \"xx\">\n";
  std::string nested;
  for (int i = 0; i < 300; ++i) nested += "<x>";
  std::string references;
  for (int i = 0; i < 3000; ++i) references += "&e;";
  const TCase cases[] = {
      {"deep nesting", Framed(Point(0) + nested + "\n" + Point(1)), kNested},
      {"a long attribute",
       Framed(Point(0) + "<trkpt lat=\"" + kLong + "\" lon=\"1\"/>\n" + Point(1)), kMarkup},
      {"a long name", Framed(Point(0) + "<" + std::string(kLong.size(), 'n') + "/>\n" + Point(1)),
       kMarkup},
      {"a long comment", Framed(Point(0) + "<!--" + kLong + "-->\n" + Point(1)), kMarkup},
      {"a large document type declaration",
       "<!DOCTYPE gpx [\n" + entities + "]>\n" + Framed(Point(0)),
       "a document type declaration over 64 KiB (line 2981)"},
      {"entities expanding in attributes",
       "<!DOCTYPE gpx [<!ENTITY e \"" + std::string(1000, 'x') + "\">]>\n" +
           "<gpx>\n<trk><trkseg>\n" + Point(0) + "<extensions a=\"" + references + "\"/>\n" +
           Point(1) + "</trkseg></trk></gpx>\n",
       "entities expanding to more than 2 times the bytes around them (line 5)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TTrackFileRead read = ReadText(TTrackFileFormat::Gpx, c.Text);
    EXPECT_TRUE(read.LeftOutNote().starts_with("f.gpx: the rest is not read: " + c.Note))
        << read.LeftOutNote();
    EXPECT_LE(PointsOf(read), 1u);
  }
}

// Coordinates as writers of every kind write them (few and many decimals, whole degrees, more
// digits than a double holds, a sign, an exponent, blanks) give the float of the C library's
// reading, bit for bit, whatever the program's decimal separator; so many that a reading that
// rounds twice shows.
TEST(CTTrackFileReader, CoordinatesAreTheCLibrarysReadingBitForBit) {
  std::mt19937 random(75);
  std::uniform_real_distribution<double> degrees(-90.0, 90.0);
  std::vector<std::string> texts = {"0",
                                    "-0",
                                    "90",
                                    "-90.0",
                                    "54.5",
                                    " 5.4e1",
                                    "+54",
                                    "5.45E+1",
                                    "54.50000000000000000000000001",
                                    "10.123456789012345678901234567890",
                                    "-0.000",
                                    "0.000000000000001",
                                    "89.9999999999999",
                                    "89.99999999999999",
                                    "-17.976931348623157",
                                    "000000000000054.5",
                                    "0000000000000054.5",
                                    "45.000000000000000000001"};
  for (int i = 0; i < 4000; ++i) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", 1 + i % 17, degrees(random));
    texts.push_back(text);
  }
  std::string body;
  for (const std::string& text : texts) {
    body += "<trkpt lat=\"" + text + "\" lon=\"" + text +
            "\"><time>2026-06-01T10:00:00Z</time></trkpt>\n";
  }
  testsupport::UnderEachDecimalSeparator([&] {
    const TTrackFileRead read = ReadText(TTrackFileFormat::Gpx, Framed(body));
    ASSERT_EQ(PointsOf(read), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
      SCOPED_TRACE(texts[i]);
      const auto expected =
          static_cast<float>(std::strtod(texts[i].c_str(), nullptr) * ArcMinutesPerDegree);
      EXPECT_EQ(std::bit_cast<uint32_t>(read.Tracks[0].ListPoints[i].Minutes.Lat),
                std::bit_cast<uint32_t>(expected));
    }
  });
}

}  // namespace trackfilereadertest
