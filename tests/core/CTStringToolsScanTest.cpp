/*
 * Checks the scanning half of TStringTools: splitting and joining delimited text, consuming a line
 * piece by piece, reading import columns by format number, and scrambling owner keys. The split
 * functions work on a scratch list inside the tools object, which the next split replaces, or on a
 * list the caller passes in. The import readers return true when they could read the text, and the
 * tests preset the outputs to show what a failed call leaves behind. The last test writes NMEA
 * sentences, lets gpsbabel read them and compares its positions with those of ParseAnyPosition.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "core/CTStringTools.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateUtils.h"
#include "tests/core/CTStringToolsTestSupport.h"
#include "tests/support/TestSupport.h"

using stringtoolstest::TBothSeparators;

namespace {

class CTStringToolsScan : public TBothSeparators {
 protected:
  // Copies the scratch list of the tools object, so a test can compare the complete list,
  // including its length and empty items, in one step.
  std::vector<std::string> Items() const {
    std::vector<std::string> items;
    for (int32_t i = 0; i < tools.GetDelimitedStringCount(); ++i) {
      items.push_back(tools.GetDelimitedString(i));
    }
    return items;
  }
  TStringTools tools;
};
INSTANTIATE_FOR_BOTH_SEPARATORS(CTStringToolsScan);

using TItems = std::vector<std::string>;

TEST_P(CTStringToolsScan, SplittingRule) {
  struct TCase {
    const char* Text;
    char Delimiter;
    TItems Items;
  };
  // A delimiter ends an item, so the last one opens no further empty item: "a;;" has two items,
  // not three, and ";" alone has none. With a blank as delimiter, runs of blanks count as one.
  // With others, blanks belong to the item. Quotes protect a delimiter inside an item, and a
  // doubled quote stands for one.
  const TCase cases[] = {{"a;;b;", ';', {"a", "", "b"}},
                         {"  a   b ", ' ', {"a", "b"}},
                         {"a; b ;c", ';', {"a", " b ", "c"}},
                         {"\"a;b\";c", ';', {"a;b", "c"}},
                         {"\"say \"\"hi\"\"\";x", ';', {"say \"hi\"", "x"}},
                         {"", ';', {}},
                         {";", ';', {}},
                         {"a;;", ';', {"a", ""}},
                         {"x,y,z", ',', {"x", "y", "z"}}};
  for (const auto& c : cases) {
    tools.SetDelimitedStringList(c.Text, c.Delimiter);
    EXPECT_EQ(Items(), c.Items) << c.Text;
  }
}

TEST_P(CTStringToolsScan, ScratchListAccess) {
  tools.SetDelimitedStringList("a;b;c", ';');
  EXPECT_EQ(tools.GetDelimitedStringCount(), 3);
  // Reading outside the list gives an empty text, so a caller can't tell a missing item from an
  // empty one without the count.
  EXPECT_EQ(tools.GetDelimitedString(3), "");
  EXPECT_EQ(tools.GetDelimitedString(-1), "");
  // Deleting closes the gap, and an index outside the list is ignored.
  tools.DelDelimitedStringList(1);
  tools.DelDelimitedStringList(7);
  EXPECT_EQ(Items(), (TItems{"a", "c"}));
  EXPECT_EQ(tools.GetDelimitedText(), "a;c");
  // When the list is joined again, items holding a delimiter or a quote are put in quotes and
  // inner quotes are doubled, so the text can be split again into the same items.
  tools.SetDelimitedStringList("x;\"p;q\";y\"z", ';');
  EXPECT_EQ(tools.GetDelimitedText(), "x;\"p;q\";\"y\"\"z\"");
  // This overload takes the text and its delimiter along with the index. The comma at the end of
  // "x,y,z," adds no item, so index 3 is empty.
  EXPECT_EQ(tools.GetDelimitedString(1, "x,y,z,", ','), "y");
  EXPECT_EQ(tools.GetDelimitedString(3, "x,y,z,", ','), "");

  TStringList own;
  tools.SetDelimitedStringList("keep;me", ';');
  tools.GetDelimitedStringList("1|2|3|", '|', own);
  EXPECT_EQ(own.Count(), 3);
  EXPECT_EQ(own[2], "3");
  EXPECT_EQ(Items(), (TItems{"keep", "me"}));  // the scratch list is untouched
}

TEST_P(CTStringToolsScan, IntegerLists) {
  EXPECT_EQ(tools.GetDelimitedListInteger("3;7;12", ';'), (TListInteger{3, 7, 12}));
  // One delimiter at the end is harmless, by the splitting rule above.
  EXPECT_EQ(tools.GetDelimitedListInteger("3;7;12;", ';'), (TListInteger{3, 7, 12}));
  EXPECT_EQ(tools.GetDelimitedListInteger("", ';'), TListInteger{});
  EXPECT_THROW(tools.GetDelimitedListInteger("5,x", ','), EConvertError);
  // The way back writes no delimiter at the end, and an empty list gives an empty text.
  EXPECT_EQ(tools.SetDelimitedListInteger({3, 7, 12}, ';'), "3;7;12");
  EXPECT_EQ(tools.SetDelimitedListInteger({}, ';'), "");
  EXPECT_EQ(tools.SetDelimitedListInteger({-4}, ';'), "-4");
  // Takes the number at the index out of the parsed list. An index outside the list returns all
  // numbers.
  EXPECT_EQ(tools.DelDelimitedListInteger(1, "3;7;12", ';'), (TListInteger{3, 12}));
  EXPECT_EQ(tools.DelDelimitedListInteger(5, "3;7;12", ';'), (TListInteger{3, 7, 12}));
  EXPECT_EQ(tools.DelDelimitedListInteger(-1, "3;7;12", ';'), (TListInteger{3, 7, 12}));
  // The whole text is converted, so a bad number throws even when another one is to be deleted.
  EXPECT_THROW(tools.DelDelimitedListInteger(0, "3;a", ';'), EConvertError);
}

TEST_P(CTStringToolsScan, TextItemPositionLists) {
  TListTextItem items(3);
  items[0].Position = TMinutes{452.5f, -3287.25f};
  items[1].Position = TMinutes{1.0f, 2.0f};
  // Each position is written as two numbers with six decimals; the last argument is how many items
  // to write.
  const std::string text = tools.SetDelimitedListTextItem(items, '|', 2);
  EXPECT_EQ(text, L("452.500000|-3287.250000|1.000000|2.000000"));
  EXPECT_EQ(tools.SetDelimitedListTextItem(items, '|', 0), "");
  // A count above the list size stops at the three items. The third adds "|0.000000" twice, which
  // is 2 * 9 = 18 characters.
  EXPECT_EQ(tools.SetDelimitedListTextItem(items, '|', 9).size(), text.size() + 18);

  // The caller sizes the list beforehand; reading fills in positions and leaves the other fields,
  // such as Name, alone.
  TListTextItem back(2);
  back[0].Name = "Kept";
  tools.GetDelimitedListTextItem(text, '|', back);
  // Numbers are taken in pairs, Lon before Lat.
  EXPECT_FLOAT_EQ(back[0].Position.Lon, 452.5f);
  EXPECT_FLOAT_EQ(back[0].Position.Lat, -3287.25f);
  EXPECT_FLOAT_EQ(back[1].Position.Lat, 2.0f);
  EXPECT_EQ(back[0].Name, "Kept");
  TListTextItem shorter(1);  // numbers beyond the caller's list are ignored
  tools.GetDelimitedListTextItem(text, '|', shorter);
  EXPECT_EQ(shorter.size(), 1u);
  // With an odd count the last pair is incomplete and the call throws, but the numbers before that
  // are already stored: 3.5 has reached the Lon of the second item. After an exception the list is
  // partly changed.
  EXPECT_THROW(tools.GetDelimitedListTextItem(L("1.5|2.5|3.5"), '|', back), EConvertError);
  EXPECT_FLOAT_EQ(back[1].Position.Lon, 3.5f);
  EXPECT_THROW(tools.GetDelimitedListTextItem("x|1", '|', back), EConvertError);
}

TEST_P(CTStringToolsScan, StringListHelpers) {
  TStringList list;
  // Replaces the content of the list, as the call with no items further down shows.
  tools.ParseStringList({"alpha", "beta", "alphabet"}, list);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_TRUE(tools.GetIndexValid(2, list));
  EXPECT_FALSE(tools.GetIndexValid(3, list));
  EXPECT_FALSE(tools.GetIndexValid(-1, list));
  // Finds the first line that starts with the text, with case respected: "alph" fits both "alpha"
  // and "alphabet", and index 0 is returned.
  EXPECT_EQ(tools.GetLineIndex("alph", list), 0);
  EXPECT_EQ(tools.GetLineIndex("bet", list), 1);
  EXPECT_EQ(tools.GetLineIndex("Beta", list), -1);
  tools.ParseStringList({}, list);
  EXPECT_EQ(list.Count(), 0);
}

TEST_P(CTStringToolsScan, TextUtilities) {
  // Despite the name, the character is removed everywhere, not just at the ends.
  EXPECT_EQ(tools.TrimAny(" a b  c "), "abc");
  EXPECT_EQ(tools.TrimAny("a;b;;c", ';'), "abc");
  EXPECT_EQ(tools.CountOfChar("a;b;;c", ';'), 3);
  // Blanks and delimiters together still count as empty, so a row of empty cells is recognised.
  EXPECT_TRUE(tools.GetIsEmpty(";;;", ';'));
  EXPECT_TRUE(tools.GetIsEmpty(" ; ; ", ';'));
  EXPECT_TRUE(tools.GetIsEmpty("", ';'));
  EXPECT_FALSE(tools.GetIsEmpty(" ; a", ';'));
  // The rest of the text is put in lower case, so capitals in later words are lost.
  EXPECT_EQ(tools.ToUpperFirst("gOLD fLEET"), "Gold fleet");
  EXPECT_EQ(tools.ToUpperFirst(""), "");
}

TEST_P(CTStringToolsScan, BuoyLineScanners) {
  // The scanner takes the line by reference and cuts off what it has read. The underscore that
  // ends "12.5" stays at the front and is skipped by the next call, and an empty line keeps giving
  // an empty text.
  std::string line = "  12.5_abc";
  EXPECT_EQ(tools.GetNextString(line), "12.5");
  EXPECT_EQ(line, "_abc");
  EXPECT_EQ(tools.GetNextString(line), "abc");
  EXPECT_EQ(line, "");
  EXPECT_EQ(tools.GetNextString(line), "");
  std::string tabs = "\t@7@\t8";
  EXPECT_EQ(tools.GetNextString(tabs), "7");
  EXPECT_EQ(tools.GetNextString(tabs), "8");
  struct TCase {
    const char* Line;
    long double Value;
  };
  // -1 stands for no number. A negative number such as "-5" gives -1 as well, so these columns can
  // carry only values from 0 up.
  const TCase cases[] = {{"3.25 kn", 3.25L}, {"N/A", -1.0L}, {"3,25", 3.25L},
                         {"-5", -1.0L},      {".5x", 0.5L},  {"", -1.0L}};
  for (const auto& c : cases) {
    // Gives the scanner a string of its own to work on, since the table holds literals.
    std::string text = c.Line;
    EXPECT_DOUBLE_EQ(static_cast<double>(tools.GetNextExtended(text)), static_cast<double>(c.Value))
        << c.Line;
  }
}

TEST_P(CTStringToolsScan, ImportDates) {
  struct TCase {
    const char* Text;
    int Format;
    bool Read;
    int Year, Month, Day;
  };
  uint16_t thisYear = 0, month = 0, day = 0;
  // Format 4 has no year in its text and takes the current one, so the expected value must come
  // from the clock.
  DecodeDate(Date(), thisYear, month, day);
  // The format number fixes the layout. A text of the wrong shape is refused before anything is
  // written, but once parts are read they are stored even if one of them fails, and the bad one
  // becomes 99. So the outputs may be used only after a true result.
  const TCase cases[] = {
      {"05.03.2019", 0, true, 2019, 3, 5},
      {"5.3.2019", 0, false, 1, 1, 1},  // wrong length: parts untouched
      {"05.03.19", 1, true, 2019, 3, 5},  // two-digit years in the 2000s
      {"2019.03.05", 2, true, 2019, 3, 5},
      {"19.03.05", 3, true, 2019, 3, 5},
      {"05. Mar", 4, true, thisYear, 3, 5},
      {"5. March", 4, true, thisYear, 3, 5},
      {"xx.03.2019", 0, false, 2019, 3, 99},
      {"05. Foo", 4, false, thisYear, 99, 5},
      {"05.Mar", 4, false, thisYear, 99, 5}};  // the name must stand two behind the "."
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    // 1 is the preset that must remain when the length is wrong.
    int32_t y = 1, m = 1, d = 1;
    EXPECT_EQ(tools.GetDate(c.Text, c.Format, y, m, d), c.Read);
    EXPECT_EQ(y, c.Year);
    EXPECT_EQ(m, c.Month);
    EXPECT_EQ(d, c.Day);
  }
}

TEST_P(CTStringToolsScan, ImportTimes) {
  struct TCase {
    const char* Text;
    int Format;
    bool Read;
    int Hour, Minute, Second;
  };
  // Formats 0 and 1 are HH:MM and HH:MM:SS, format 2 also allows a fraction behind a point, and
  // format 3 is HHMMSS without colons. A fraction is cut off, not rounded: 14:07:09.500 stays at 9
  // seconds.
  const TCase cases[] = {{"14:07", 0, true, 14, 7, 33},  // second left as it was
                         {"14:07:09", 1, true, 14, 7, 9},      {"14:07:09", 2, true, 14, 7, 9},
                         {"14:07:09.500", 2, true, 14, 7, 9},  {"140709", 3, true, 14, 7, 9},
                         {"140709.25", 3, true, 14, 7, 9},     {"14:07:09.5", 1, false, 1, 2, 33},
                         {"14:07:09x500", 2, false, 1, 2, 33}, {"1407", 3, false, 1, 2, 33}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    int32_t h = 1, m = 2, s = 33;
    EXPECT_EQ(tools.GetTime(c.Text, c.Format, h, m, s), c.Read);
    EXPECT_EQ(h, c.Hour);
    EXPECT_EQ(m, c.Minute);
    EXPECT_EQ(s, c.Second);
  }
  int32_t h = 0, m = 0, s = 0;
  // A text of the right shape with a letter in place of a digit throws instead of returning false,
  // so callers have to handle both.
  EXPECT_THROW(tools.GetTime("ab:07", 0, h, m, s), EConvertError);
  EXPECT_THROW(tools.GetTime("14:07:09.5x", 2, h, m, s), EConvertError);
}

TEST_P(CTStringToolsScan, ImportPositionsSpeedsDirectionsAndWind) {
  float position = 1.0f;
  // Formats 0 to 4 in turn: degrees, minutes and seconds; degrees and minutes; decimal degrees;
  // degrees and minutes written together; and degrees and minutes with three digits for the
  // degrees.
  EXPECT_TRUE(tools.GetPosition("N54 12 30.5", 0, position));
  EXPECT_NEAR(position, 54 * 60 + 12 + 30.5 / 60, 1e-3);
  EXPECT_FALSE(tools.GetPosition("N54 12 3", 0, position));
  EXPECT_TRUE(tools.GetPosition("54 12.500 S", 1, position));
  EXPECT_NEAR(position, -3252.5, 1e-3);
  EXPECT_TRUE(tools.GetPosition("54.208333N", 2, position));
  EXPECT_NEAR(position, 3252.5, 1e-3);
  EXPECT_TRUE(tools.GetPosition("5412.5000N", 3, position));
  EXPECT_NEAR(position, 3252.5, 1e-3);
  EXPECT_TRUE(tools.GetPosition("054 12.500 W", 4, position));
  EXPECT_NEAR(position, -3252.5, 1e-3);
  // Format 4 wants three digits for the degrees and three decimals; the position keeps its last
  // good value, which the loop below also depends on.
  EXPECT_FALSE(tools.GetPosition("54 12.5 W", 4, position));
  EXPECT_NEAR(position, -3252.5, 1e-3);
  // Minutes or seconds of 60 and more give no position, in every format that has them.
  for (const auto& [text, format] :
       std::initializer_list<std::pair<const char*, int>>{{"N54 72 30.5", 0},
                                                          {"N54 12 75.0", 0},
                                                          {"54 72.500 S", 1},
                                                          {"5472.5000N", 3},
                                                          {"054 60.000 W", 4}}) {
    EXPECT_FALSE(tools.GetPosition(text, format, position)) << text;
    EXPECT_NEAR(position, -3252.5, 1e-3) << text;
  }

  float speed = -1.0f;
  // Format 1 is metres per minute: 1852 m in a minute is one nautical mile, so 60 in an hour.
  // Format 2 is metres per second, multiplied by 3600 / 1852, and format 0 is taken as it is.
  EXPECT_TRUE(tools.GetSpeed("1852", 1, speed));
  EXPECT_FLOAT_EQ(speed, 60.0f);
  EXPECT_TRUE(tools.GetSpeed("1,0", 2, speed));
  EXPECT_FLOAT_EQ(speed, 3600.0f / 1852.0f);
  EXPECT_TRUE(tools.GetSpeed("2.5", 0, speed));
  EXPECT_FLOAT_EQ(speed, 2.5f);
  EXPECT_FALSE(tools.GetSpeed("1.2.3", 0, speed));
  EXPECT_FLOAT_EQ(speed, 2.5f);

  struct TDir {
    const char* Text;
    int Format;
    float Dir;
  };
  // Both ends of a turn are directions; one past them is none in either format, turned or not.
  const TDir dirs[] = {{"200", 1, 20.0f}, {"180", 1, 0.0f}, {"360", 0, 0.0f},   {"360", 1, 180.0f},
                       {"0", 1, 180.0f},  {"90", 0, 90.0f}, {"270,5", 1, 90.5f}};
  for (const auto& d : dirs) {
    float dir = -1.0f;
    EXPECT_TRUE(tools.GetDir(d.Text, d.Format, dir)) << d.Text;
    EXPECT_FLOAT_EQ(dir, d.Dir) << d.Text;
  }
  // Values outside 0 to 360 are refused, not wrapped: 540 would otherwise turn into a believable
  // 180. The check applies before the half turn, so -10 fails in format 1 as well.
  for (const char* text : {"1.2.3", "-10", "404", "725", "-725", "540", "360,5", "-0,5"}) {
    for (int format : {0, 1}) {
      float dir = 7.0f;
      EXPECT_FALSE(tools.GetDir(text, format, dir)) << text << " format " << format;
      EXPECT_FLOAT_EQ(dir, 7.0f) << text;
    }
  }

  struct TWind {
    const char* Text;
    int Format;
    bool Read;
    int From, To;
  };
  // A range that was not measured is NoWindRange (-1), never a calm of 0.
  const TWind winds[] = {
      {"x", 0, true, -1, -1},      {" 12 ", 1, true, 12, 12}, {"n/a", 1, true, -1, -1},
      {"", 1, true, -1, -1},       {"0", 1, true, 0, 0},      {"10 to 15", 2, true, 10, 15},
      {"10..15", 2, true, 10, 15}, {"10-15", 2, false, 7, 7}, {"to 15", 2, false, 7, 7},
      {"a to 15", 2, false, 7, 7}, {"-", 1, true, -1, -1},    {"1.2x", 1, false, 7, 7},
      {"12.5", 1, false, 7, 7}};
  for (const auto& w : winds) {
    int32_t from = 7, to = 7;
    EXPECT_EQ(tools.GetWind(w.Text, w.Format, from, to), w.Read) << w.Text;
    EXPECT_EQ(from, w.From) << w.Text;
    EXPECT_EQ(to, w.To) << w.Text;
  }
}

TEST_P(CTStringToolsScan, OwnerKeyScrambler) {
  // Each digit is swapped for a partner, for example 0 with 7, which is why eleven zeros become
  // eleven sevens.
  EXPECT_EQ(tools.CryptStringShort("01234567890"), "74951380627");
  EXPECT_EQ(tools.CryptStringShort("00000000000"), "77777777777");
  for (const char* key : {"01234567890", "98765432109", "00000000000", "31415926535"}) {
    // Scrambling is its own inverse, so the same call also restores the key.
    EXPECT_EQ(tools.CryptStringShort(tools.CryptStringShort(key)), key);
  }
  // A key of the wrong length gives an empty text, but one of eleven characters with a letter in
  // it throws.
  EXPECT_EQ(tools.CryptStringShort("0123456789"), "");
  EXPECT_EQ(tools.CryptStringShort(""), "");
  EXPECT_THROW(tools.CryptStringShort("0123456789a"), EConvertError);
}

// ---- Oracle: gpsbabel reads the same NMEA positions as our parsers ------------------------------

std::string WithChecksum(const std::string& body) {
  // The NMEA checksum is the exclusive or of the characters between "$" and "*", written as two
  // hexadecimal digits. The body must therefore be passed without either mark.
  unsigned char sum = 0;
  for (char c : body) sum ^= static_cast<unsigned char>(c);
  char tail[8];
  std::snprintf(tail, sizeof tail, "*%02X", sum);
  return "$" + body + tail;
}

// NMEA latitude "DDMM.mmmm" or longitude "DDDMM.mmmm" with its hemisphere letter.
struct TNmeaCoordinate {
  std::string Field;
  std::string Hemisphere;
};

TNmeaCoordinate NmeaCoordinate(double degrees, bool isLat) {
  // The sign moves to the hemisphere letter, so the digits are made from the magnitude. For -89.5
  // as a latitude the whole part is 89 and the rest 0.5 * 60 = 30, which gives "8930.0000" and
  // "S".
  const double magnitude = std::fabs(degrees);
  const int whole = static_cast<int>(magnitude);
  const double minutes = (magnitude - whole) * 60.0;
  char field[32];
  // The width of 7 includes the point and four decimals, so minutes below 10 get a leading zero
  // and the field keeps its fixed layout.
  std::snprintf(field, sizeof field, isLat ? "%02d%07.4f" : "%03d%07.4f", whole, minutes);
  const char* hemisphere = isLat ? (degrees < 0 ? "S" : "N") : (degrees < 0 ? "W" : "E");
  return {field, hemisphere};
}

TEST_P(CTStringToolsScan, NmeaPositionsMatchGpsbabel) {
  testsupport::TTempDir dir;
  std::ostringstream gga, gll;
  std::vector<std::pair<TNmeaCoordinate, TNmeaCoordinate>> fixes;
  // The steps take the fixes from -89.5 to about 86.5 degrees of latitude and from -179.7 to about
  // 173.6 of longitude, so all four hemisphere letters occur and no fix leaves the valid range.
  for (int i = 0; i < 60; ++i) {
    const double lat = -89.5 + i * 2.9837;
    const double lon = -179.7 + i * 5.98761;
    const TNmeaCoordinate la = NmeaCoordinate(lat, true), lo = NmeaCoordinate(lon, false);
    fixes.emplace_back(la, lo);
    char time[32];
    // Gives the fixes times one second apart, from 12:00:00 to 12:00:59.
    std::snprintf(time, sizeof time, "12%02d%02d.00", i / 60, i % 60);
    gga << WithChecksum(std::string("GPGGA,") + time + "," + la.Field + "," + la.Hemisphere + "," +
                        lo.Field + "," + lo.Hemisphere + ",1,08,0.9,10.0,M,0.0,M,,")
        << "\r\n";
    gll << WithChecksum("GPGLL," + la.Field + "," + la.Hemisphere + "," + lo.Field + "," +
                        lo.Hemisphere + "," + time + ",A")
        << "\r\n";
  }
  for (const std::string& kind : {std::string("gga"), std::string("gll")}) {
    SCOPED_TRACE(kind);
    const std::string file = dir.File(kind + ".nmea");
    testsupport::WriteAll(file, kind == "gga" ? gga.str() : gll.str());
    // These sentences hold a time but no date, so the date is passed as an option. The output goes
    // to standard output as comma-separated text.
    const auto csv =
        testsupport::RunTool("gpsbabel -t -i nmea,date=20190305 -f " + file + " -o unicsv -F -");
    ASSERT_TRUE(csv.has_value());
    std::istringstream rows(*csv);
    std::string row;
    std::getline(rows, row);  // header: No,Latitude,Longitude,...
    size_t index = 0;
    // Rows are matched to fixes by their order, and the second condition keeps the index inside
    // the list.
    while (std::getline(rows, row) && index < fixes.size()) {
      double latDeg = 0.0, lonDeg = 0.0;
      // The row number is read but not stored, so two values are the full count.
      ASSERT_EQ(std::sscanf(row.c_str(), "%*d,%lf,%lf", &latDeg, &lonDeg), 2) << row;
      float lat = 0.0f, lon = 0.0f;
      const auto& [la, lo] = fixes[index];
      // False means that the position was read. A failure ends the test here, as comparing an
      // unset position would only mislead.
      ASSERT_FALSE(tools.ParseAnyPosition(la.Field + la.Hemisphere, lat));
      ASSERT_FALSE(tools.ParseAnyPosition(lo.Field + lo.Hemisphere, lon));
      // gpsbabel prints six decimals of a degree (0.00006 minutes); floats hold 0.0005 minutes.
      EXPECT_NEAR(lat, latDeg * 60.0, 1e-3) << la.Field << la.Hemisphere;
      EXPECT_NEAR(lon, lonDeg * 60.0, 1e-3) << lo.Field << lo.Hemisphere;
      ++index;
    }
    // Catches output with too few rows, which the loop alone would accept without a comparison for
    // the missing fixes.
    EXPECT_EQ(index, fixes.size());
  }
}

}  // namespace
