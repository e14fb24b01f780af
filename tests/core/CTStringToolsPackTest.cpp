/*
 * Checks the fixed-width text fields that records are made of. A pack call turns a value into a
 * set number of characters, and the matching unpack call takes that many from the front of the
 * caller's string, so successive calls walk through a record in the order it was written. No
 * character separates the numeric fields, which is why a value too large is held to its width. The
 * tests go from single fields, through damaged input and lists, to two whole records whose lengths
 * and remainders are checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/CTConstants.h"
#include "core/CTStringTools.h"
#include "platform/rtl/DateUtils.h"

namespace {

// A plain fixture without the separator parameter: the packed texts expected here hold scaled
// whole numbers and no decimal character.
class CTStringToolsPack : public testing::Test {
 protected:
  TStringTools tools;
};

// One numeric field kind: its Pack and Unpack operations and the unit the value is read back in.
struct TFieldOps {
  // Only used to name the failing field in the test trace.
  const char* Name;
  std::string (TStringTools::*Pack)(float) const;
  // Takes the line by reference because reading a field also removes it.
  float (TStringTools::*Unpack)(std::string&) const;
};

// Four characters padded with zeros; the long form below has five. These objects are named because
// the tables store their addresses.
const TFieldOps kNumber{"Number", &TStringTools::PackNumber, &TStringTools::UnpackNumber};
const TFieldOps kNumberLong{"NumberLong", &TStringTools::PackNumberLong,
                            &TStringTools::UnpackNumberLong};
// Five characters padded with blanks, so a negative number has blanks before its sign.
const TFieldOps kMinute{"Minute", &TStringTools::PackMinute, &TStringTools::UnpackMinute};
const TFieldOps kDir{"Dir", &TStringTools::PackDir, &TStringTools::UnpackDir};
// Three characters holding hundredths without a sign: 1.234 is written as 123 and read as 1.23.
const TFieldOps kSpeedCurrent{"SpeedCurrent", &TStringTools::PackSpeedCurrent,
                              &TStringTools::UnpackSpeedCurrent};
// Four characters holding hundredths. A speed above 30 is written as 0, and the limit looks at the
// signed value: -40 passes it, loses its sign and is written as 4000.
const TFieldOps kSpeedWind{"SpeedWind", &TStringTools::PackSpeedWind,
                           &TStringTools::UnpackSpeedWind};

// The "not available" marker as a five-character field writes it.
constexpr const char* kNotAvailableText = "99999";

// Text written and value read back, worked out by hand from width, pad, scale and rounding.
struct TFieldCase {
  const TFieldOps* Ops;
  float Value;
  const char* Text;
  // Differs from Value wherever rounding, a dropped sign or the width limit loses something.
  float ReadBack;
};
// A minus sign uses up one place, so the limits are not symmetric: four characters hold 9999 but
// only -999. The limit applies after scaling and rounding, as 9.995 shows: about 999.5 hundredths
// round to 1000, which is then held to 999.
const TFieldCase kFieldCases[] = {
    {&kNumber, 12.5f, "0013", 13.0f},
    {&kNumber, -5.0f, "-005", -5.0f},  // sign first, so it reads back
    {&kNumber, -2.5f, "-003", -3.0f},  // halves away from zero
    {&kNumber, -0.4f, "0000", 0.0f},  // rounds to zero: no sign
    {&kNumber, 12345.0f, "9999", 9999.0f},  // too wide: held to the width
    {&kNumber, -5000.0f, "-999", -999.0f},
    {&kNumberLong, 250.4f, "00250", 250.0f},
    {&kNumberLong, -5.0f, "-0005", -5.0f},
    {&kNumberLong, 1234567.0f, "99999", 99999.0f},
    {&kMinute, NoValue, kNotAvailableText, NoValue},  // "not available" fits exactly
    {&kMinute, -30.0f, "  -30", -30.0f},
    {&kMinute, 123456.0f, "99999", 99999.0f},
    {&kMinute, -12345.0f, "-9999", -9999.0f},
    {&kDir, -271.6f, "272", 272.0f},  // sign dropped
    {&kDir, 7.0f, "  7", 7.0f},
    {&kDir, 1000.0f, "999", 999.0f},
    {&kSpeedCurrent, 1.234f, "123", 1.23f},
    {&kSpeedCurrent, -1.5f, "150", 1.5f},
    {&kSpeedCurrent, 9.995f, "999", 9.99f},  // 1000 would shift every later field
    {&kSpeedWind, 12.4f, "1240", 12.4f},
    {&kSpeedWind, 31.0f, "   0", 0.0f},
    {&kSpeedWind, 30.0f, "3000", 30.0f},
    {&kSpeedWind, 30.01f, "   0", 0.0f},
    {&kSpeedWind, -40.0f, "4000", 40.0f},
    {&kSpeedWind, -100.0f, "9999", 99.99f}};

TEST_F(CTStringToolsPack, EveryNumericFieldWritesItsWidthAndReadsBack) {
  for (const auto& c : kFieldCases) {
    SCOPED_TRACE(std::string(c.Ops->Name) + " " + std::to_string(c.Value));
    // The outer parentheses are needed, since a call binds tighter than the member pointer
    // operator.
    const std::string text = (tools.*c.Ops->Pack)(c.Value);
    EXPECT_EQ(text, c.Text);
    // The tail shows that exactly the width was removed: one character too many or too few would
    // change it.
    std::string line = text + "rest";
    EXPECT_FLOAT_EQ((tools.*c.Ops->Unpack)(line), c.ReadBack);
    EXPECT_EQ(line, "rest");
  }
}

TEST_F(CTStringToolsPack, ShortAndUnreadableFields) {
  for (const TFieldOps* ops :
       {&kNumber, &kNumberLong, &kMinute, &kDir, &kSpeedCurrent, &kSpeedWind}) {
    SCOPED_TRACE(ops->Name);
    // Two characters are fewer than the narrowest field has, so each kind must return 0 and leave
    // the line as it was.
    std::string shortLine = "12";
    EXPECT_FLOAT_EQ((tools.*ops->Unpack)(shortLine), 0.0f);
    EXPECT_EQ(shortLine, "12");
    // Five x fill the widest field. Narrower ones leave some of them behind, so only the end of
    // the line can be checked for all kinds.
    std::string unreadable = "xxxxxrest";
    EXPECT_FLOAT_EQ((tools.*ops->Unpack)(unreadable), 0.0f);
    EXPECT_TRUE(unreadable.ends_with("rest"));
    // NaN and infinity have no digits to write, and holding infinity to the width would turn it
    // into a believable number, so packing throws.
    EXPECT_THROW((tools.*ops->Pack)(std::numeric_limits<float>::quiet_NaN()), EConvertError);
    EXPECT_THROW((tools.*ops->Pack)(-std::numeric_limits<float>::infinity()), EConvertError);
  }
  std::string oldNegative = "00-5rest";  // written by older versions; unreadable, so 0
  EXPECT_FLOAT_EQ(tools.UnpackNumber(oldNegative), 0.0f);
  EXPECT_EQ(oldNegative, "rest");
}

// A number in a form packing never writes would be read as another value than the one written,
// up to infinity, which no later save can write again: the field is refused, nothing consumed,
// and the caller drops the record. What packing writes, and blanks, still read.
TEST_F(CTStringToolsPack, NumbersInAFormPackingNeverWritesAreRefused) {
  struct TRefused {
    const TFieldOps* Ops;
    std::string Field;
  };
  // Each text fills its field exactly, with a blank added where needed. An exponent or a decimal
  // point is enough for refusal, even for a modest number such as 1.5.
  const TRefused refused[] = {{&kNumberLong, "2e222"}, {&kNumberLong, "9e99 "}, {&kMinute, "9e99 "},
                              {&kMinute, "1e-3 "},     {&kNumber, "9e99"},      {&kDir, "1e9"},
                              {&kSpeedCurrent, "2e2"}, {&kSpeedWind, " 1.5"}};
  for (const TRefused& c : refused) {
    SCOPED_TRACE(std::string(c.Ops->Name) + " '" + c.Field + "'");
    // The line must stay whole after the throw. This differs from letters such as xxxxx, which are
    // consumed and read as 0.
    std::string line = c.Field + "rest";
    EXPECT_THROW((tools.*c.Ops->Unpack)(line), EConvertError);
    EXPECT_EQ(line, c.Field + "rest");
  }
  // Two fields of ten characters. The first is refused, so the valid second one must not be
  // consumed either.
  const std::string position = "  9e99    " + std::string("      1000") + "rest";
  std::string line = position;
  EXPECT_THROW(tools.UnpackMinutes(line), EConvertError);
  EXPECT_EQ(line, position);

  // Blanks are accepted on both sides of the number: the second field is the five characters from
  // the blanks before -7 to the one after it.
  std::string written = "-0012  -7 rest";
  EXPECT_FLOAT_EQ(tools.UnpackNumberLong(written), -12.0f);
  EXPECT_FLOAT_EQ(tools.UnpackMinute(written), -7.0f);
  EXPECT_EQ(written, "rest");
  std::string blank = "     rest";
  EXPECT_FLOAT_EQ(tools.UnpackMinute(blank), 0.0f);
  EXPECT_EQ(blank, "rest");
}

TEST_F(CTStringToolsPack, Integers) {
  struct TCase {
    int32_t Value;
    const char* Text;
  };
  // Three characters hold -99 to 999, so 1234 and -123 are cut to those limits instead of moving
  // the field that follows.
  const TCase cases[] = {{7, "  7"}, {-5, " -5"}, {999, "999"}, {1234, "999"}, {-123, "-99"}};
  for (const auto& c : cases) {
    EXPECT_EQ(tools.PackInteger(c.Value), c.Text) << c.Value;
    std::string line = tools.PackInteger(c.Value) + "  8";
    const int32_t first = tools.UnpackInteger(line);
    EXPECT_EQ(tools.UnpackInteger(line), 8) << "the following field stays in place";
    EXPECT_EQ(first, std::clamp(c.Value, -99, 999));
  }
  // The second argument is returned only when the line is too short for the field, and it is 0 if
  // left out. Letters or blanks give 0 instead, and their three characters are consumed.
  std::string shortLine = "12";
  EXPECT_EQ(tools.UnpackInteger(shortLine, -1), -1);
  EXPECT_EQ(shortLine, "12");
  EXPECT_EQ(tools.UnpackInteger(shortLine), 0);
  std::string unreadable = "abcrest";
  EXPECT_EQ(tools.UnpackInteger(unreadable, -1), 0);
  EXPECT_EQ(unreadable, "rest");
  std::string blanks = "   rest";
  EXPECT_EQ(tools.UnpackInteger(blanks, -1), 0);
  EXPECT_EQ(tools.PackListInteger({7, -5, 1234}), "  7 -5999");
}

TEST_F(CTStringToolsPack, PositionsBoolsAndFlags) {
  // Longitude comes first, then latitude, each in thousandths of a minute and ten characters wide:
  // 452.5 becomes 452500. Rounding applies here as well, since 12.3456 gives 12346.
  EXPECT_EQ(tools.PackMinutes(TMinutes{452.5f, 3287.25f}), "    452500   3287250");
  EXPECT_EQ(tools.PackMinutes(TMinutes{-10800.0f, -5400.0f}), " -10800000  -5400000");
  EXPECT_EQ(tools.PackMinutes(TMinutes{12.3456f, 0.0f}), "     12346         0");
  std::string line = tools.PackMinutes(TMinutes{-10800.0f, 3287.25f}) + "x";
  const TMinutes back = tools.UnpackMinutes(line);
  EXPECT_FLOAT_EQ(back.Lon, -10800.0f);
  EXPECT_FLOAT_EQ(back.Lat, 3287.25f);
  EXPECT_EQ(line, "x");
  // One character short of the 20 a position needs: the result is the default position and nothing
  // is consumed.
  std::string shortLine(19, '1');
  EXPECT_EQ(tools.UnpackMinutes(shortLine), TMinutes{});
  EXPECT_EQ(shortLine.size(), 19u);
  // The two halves are read on their own: the unreadable latitude becomes 0 while the longitude is
  // kept.
  std::string halfBroken = "    452500   abcdefg";
  const TMinutes half = tools.UnpackMinutes(halfBroken);
  EXPECT_FLOAT_EQ(half.Lon, 452.5f);
  EXPECT_FLOAT_EQ(half.Lat, 0.0f);
  EXPECT_EQ(tools.PackBool(true), "1");
  EXPECT_EQ(tools.PackBool(false), "0");
  // One character is consumed whatever it is, and of the characters tried only 1 reads as true:
  // the x gives false and is removed too.
  std::string bools = "0xyz";
  EXPECT_FALSE(tools.UnpackBool(bools));
  EXPECT_EQ(bools, "xyz");
  EXPECT_FALSE(tools.UnpackBool(bools));
  EXPECT_EQ(bools, "yz");
  std::string empty;
  EXPECT_FALSE(tools.UnpackBool(empty));
  std::string one = "1";
  EXPECT_TRUE(tools.UnpackBool(one));
  EXPECT_EQ(one, "");
  // A flag is an optional mark. It is removed only on a match, so a caller can ask for it and go
  // on reading the same line if it is absent.
  std::string flagged = "D12";
  EXPECT_TRUE(tools.UnpackFlag(flagged, 'D'));
  EXPECT_EQ(flagged, "12");
  EXPECT_FALSE(tools.UnpackFlag(flagged, 'D'));
  EXPECT_EQ(flagged, "12");
  EXPECT_FALSE(tools.UnpackFlag(empty, 'D'));
}

TEST_F(CTStringToolsPack, DatesAndTimes) {
  const TDateTime moment = EncodeDateTime(2019, 3, 5, 14, 7, 9, 0);
  EXPECT_EQ(tools.PackDateTime(moment), "20190305140709");
  EXPECT_EQ(tools.PackDate(moment), "20190305");
  EXPECT_EQ(tools.PackTime(moment), "140709");
  // Years are padded to four digits, and the 999 milliseconds are cut off, not rounded up to the
  // next second.
  EXPECT_EQ(tools.PackDateTime(EncodeDateTime(5, 1, 2, 3, 4, 5, 999)), "00050102030405");
  EXPECT_THROW(tools.PackDateTime(std::numeric_limits<double>::quiet_NaN()), EConvertError);
  // A billion days lies millions of years ahead, far beyond a four-digit year.
  EXPECT_THROW(tools.PackDateTime(1e9), EConvertError);

  std::string line = "20190305140709xyz";
  EXPECT_EQ(tools.UnpackDateTime(line), moment);
  EXPECT_EQ(line, "xyz");
  // A damaged field gives no date-time (never "now"), so the caller can drop the record.
  struct TDamaged {
    const char* Text;
    const char* Rest;
  };
  // What is left depends on the damage: a field that is too short or has letters stays in the
  // line, while 14 digits that form no real date or time are consumed.
  const TDamaged damaged[] = {{"2019030514070", "2019030514070"},  // too short: kept
                              {"2019xx05140709rest", "2019xx05140709rest"},  // no integer: kept
                              {"20191305140709rest", "rest"},  // month 13: consumed
                              {"20190229140709rest", "rest"},  // 29 February 2019
                              {"20190305250000rest", "rest"}};  // hour 25
  for (const auto& d : damaged) {
    std::string text = d.Text;
    EXPECT_EQ(tools.UnpackDateTime(text), std::nullopt) << d.Text;
    EXPECT_EQ(text, d.Rest) << d.Text;
  }
}

TEST_F(CTStringToolsPack, PositionLists) {
  TListTextItem items(2);
  items[0].Position = TMinutes{452.5f, 3287.25f};
  // The latitude is one millionth of a minute, the smallest step this list format keeps, and so
  // packs as -1.
  items[1].Position = TMinutes{-10800.0f, -0.000001f};
  items[1].Name = "Mark";
  const std::string pack = tools.PackListMinutes(items);
  // Lists use twelve characters per number and millionths of a minute, finer than the thousandths
  // of PackMinutes. -10800 becomes -10800000000, which fills its field without a blank and is too
  // large for 32 bits.
  EXPECT_EQ(pack, "   452500000  3287250000-10800000000          -1");
  // The count limits how many items are written, 24 characters each. One beyond the list means the
  // whole list, and a negative one means none.
  EXPECT_EQ(tools.PackListMinutes(1, items), pack.substr(0, 24));
  EXPECT_EQ(tools.PackListMinutes(5, items), pack);
  EXPECT_EQ(tools.PackListMinutes(-1, items), "");

  TListTextItem back(2);
  // Unpacking sets only positions, so a name already in the caller's list has to survive.
  back[1].Name = "Kept";
  tools.UnpackListMinutes(pack + "12345", back, "the marks");  // a shorter tail is ignored
  EXPECT_FLOAT_EQ(back[0].Position.Lon, 452.5f);
  EXPECT_FLOAT_EQ(back[0].Position.Lat, 3287.25f);
  EXPECT_FLOAT_EQ(back[1].Position.Lon, -10800.0f);
  EXPECT_NEAR(back[1].Position.Lat, -0.000001, 1e-9);
  EXPECT_EQ(back[1].Name, "Kept");

  TListTextItem shorter(1);  // fields beyond the caller's list are not written anywhere
  tools.UnpackListMinutes(pack, shorter, "the marks");
  ASSERT_EQ(shorter.size(), 1u);
  EXPECT_FLOAT_EQ(shorter[0].Position.Lon, 452.5f);

  // 36 characters are three fields, a longitude without its latitude. The call throws, but the
  // longitude has already been stored, so after an error the list may be partly filled.
  TListTextItem odd(2);
  EXPECT_THROW(tools.UnpackListMinutes(pack.substr(0, 36), odd, "the marks"), EConvertError);
  EXPECT_FLOAT_EQ(odd[1].Position.Lon, -10800.0f);
  // A try block is used because the message text is checked as well. It counts fields from 1 and
  // quotes the field with its blanks.
  try {
    tools.UnpackListMinutes(pack.substr(0, 12) + "   45x500000", odd, "the marks");
    // Without this line the test would pass if nothing were thrown.
    ADD_FAILURE() << "no error";
  } catch (const EConvertError& error) {
    EXPECT_STREQ(error.what(), "field 2 of the marks ('   45x500000') is no number");
  }
}

TEST_F(CTStringToolsPack, IntegerAndStringLists) {
  // Three characters per number, padded with zeros, where PackListInteger above pads with blanks.
  // The limits are the same: 1000 becomes 999.
  EXPECT_EQ(tools.SetPack3ListInteger({7, 12, 130}), "007012130");
  EXPECT_EQ(tools.SetPack3ListInteger({}), "");
  EXPECT_EQ(tools.SetPack3ListInteger({-5, 1000}), "-05999");
  EXPECT_EQ(tools.GetPack3ListInteger("007012130", "the list"), (TListInteger{7, 12, 130}));
  // A tail shorter than three characters is ignored, so the final 01 is no number of its own.
  EXPECT_EQ(tools.GetPack3ListInteger("00701", "the list"), (TListInteger{7}));
  EXPECT_EQ(tools.GetPack3ListInteger("-05 7 ", "the list"), (TListInteger{-5, 7}));
  // A field with a letter throws here, whereas UnpackInteger reads such a field as 0.
  EXPECT_THROW(tools.GetPack3ListInteger("0a7", "the list"), EConvertError);
  // Each item is followed by a semicolon, the last one included, which is how the empty string in
  // the middle survives.
  EXPECT_EQ(tools.PackListString({"a", "", "b"}), "a;;b;");
  EXPECT_EQ(tools.UnpackListString("a;;b;"), (TListString{"a", "", "b"}));
  EXPECT_EQ(tools.PackListString({""}), ";");
  // A single empty string and an empty list both read back as no items.
  EXPECT_EQ(tools.UnpackListString(";"), TListString{});
  EXPECT_EQ(tools.PackListString({}), "");
  EXPECT_EQ(tools.UnpackListString(""), TListString{});
}

// A measured-current line as the record packer lays it out: date-time 14, position 20, time to
// high water 5, speed 3, direction 3, hide mark 1, four wind-range fields of 3, owner key 11.
TEST_F(CTStringToolsPack, WholeCurrentRecordOf69Characters) {
  const std::string line =
      tools.PackDateTime(EncodeDateTime(2019, 3, 5, 14, 7, 9, 0)) +
      tools.PackMinutes(TMinutes{452.5f, 3287.25f}) + tools.PackMinute(-95.0f) +
      tools.PackSpeedCurrent(1.234f) + tools.PackDir(271.6f) + "0" + tools.PackInteger(10) +
      tools.PackInteger(15) + tools.PackInteger(-5) + tools.PackInteger(90) + "12345678901";
  EXPECT_EQ(line,
            "20190305140709    452500   3287250  -95123272"
            "0 10 15 -5 9012345678901");
  // 14 + 20 + 5 + 3 + 3 + 1 + 4 x 3 + 11 = 69. If a packer changed its width, each field after it
  // would be read from the wrong place.
  ASSERT_EQ(line.size(), 69u);

  // A mark placed before the record must be taken off first, or the date-time would start one
  // character too early.
  std::string rest = "X" + line;
  EXPECT_TRUE(tools.UnpackFlag(rest, 'X'));
  EXPECT_EQ(tools.UnpackDateTime(rest), EncodeDateTime(2019, 3, 5, 14, 7, 9, 0));
  const TMinutes position = tools.UnpackMinutes(rest);
  EXPECT_FLOAT_EQ(position.Lon, 452.5f);
  EXPECT_FLOAT_EQ(position.Lat, 3287.25f);
  EXPECT_FLOAT_EQ(tools.UnpackMinute(rest), -95.0f);
  // The record keeps hundredths of the speed and whole degrees, so 1.234 and 271.6 come back as
  // 1.23 and 272.
  EXPECT_FLOAT_EQ(tools.UnpackSpeedCurrent(rest), 1.23f);
  EXPECT_FLOAT_EQ(tools.UnpackDir(rest), 272.0f);
  EXPECT_FALSE(tools.UnpackBool(rest));
  EXPECT_EQ(tools.UnpackInteger(rest, -1), 10);
  EXPECT_EQ(tools.UnpackInteger(rest, -1), 15);
  // The second argument would matter only for a line that ends early. Here the field is present,
  // so its own -5 is returned.
  EXPECT_EQ(tools.UnpackInteger(rest, 0), -5);
  EXPECT_EQ(tools.UnpackInteger(rest, 0), 90);
  // The key has no unpack call: it is whatever remains once the fields before it are gone.
  EXPECT_EQ(rest, "12345678901");
}

// The course record: the course parameters in their fixed order, 59 characters.
TEST_F(CTStringToolsPack, WholeCourseRecordOf59Characters) {
  const std::string line =
      tools.PackBool(true) + tools.PackBool(false) + tools.PackNumberLong(1200.0f) +
      tools.PackNumberLong(0.0f) + tools.PackNumberLong(300.0f) + tools.PackInteger(2) +
      tools.PackInteger(1) + tools.PackBool(true) + tools.PackNumberLong(50.0f) +
      tools.PackNumberLong(60.0f) + tools.PackNumberLong(150.0f) + tools.PackNumberLong(150.0f) +
      tools.PackNumber(45.0f) + tools.PackNumber(-10.0f) + tools.PackNumber(80.0f) +
      tools.PackInteger(10);
  EXPECT_EQ(line,
            "10012000000000300  2  1100050000600015000150"
            "0045-0100080 10");
  // Three flags, seven long numbers of 5, three integers of 3 and three short numbers of 4: 3 + 35
  // + 9 + 12 = 59.
  ASSERT_EQ(line.size(), 59u);

  std::string rest = line;
  EXPECT_TRUE(tools.UnpackBool(rest));
  EXPECT_FALSE(tools.UnpackBool(rest));
  EXPECT_FLOAT_EQ(tools.UnpackNumberLong(rest), 1200.0f);
  EXPECT_FLOAT_EQ(tools.UnpackNumberLong(rest), 0.0f);
  EXPECT_FLOAT_EQ(tools.UnpackNumberLong(rest), 300.0f);
  EXPECT_EQ(tools.UnpackInteger(rest), 2);
  EXPECT_EQ(tools.UnpackInteger(rest), 1);
  EXPECT_TRUE(tools.UnpackBool(rest));
  EXPECT_FLOAT_EQ(tools.UnpackNumberLong(rest), 50.0f);
  EXPECT_FLOAT_EQ(tools.UnpackNumberLong(rest), 60.0f);
  EXPECT_FLOAT_EQ(tools.UnpackNumberLong(rest), 150.0f);
  EXPECT_FLOAT_EQ(tools.UnpackNumberLong(rest), 150.0f);
  EXPECT_FLOAT_EQ(tools.UnpackNumber(rest), 45.0f);
  EXPECT_FLOAT_EQ(tools.UnpackNumber(rest), -10.0f);
  EXPECT_FLOAT_EQ(tools.UnpackNumber(rest), 80.0f);
  EXPECT_EQ(tools.UnpackInteger(rest), 10);
  // An empty remainder shows that the reads took exactly what the packers wrote.
  EXPECT_EQ(rest, "");
}

}  // namespace
