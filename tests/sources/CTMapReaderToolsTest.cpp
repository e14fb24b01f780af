/*
 * Checks how TMapReaderTools lays map fields into a stream and reads them back, and what its
 * readers give when the stream ends too soon. The single fields are rows of kCodecCases: a lambda
 * turns each result into text, so one loop can compare numbers, positions and dates alike.
 * Separate tests cover what a row cannot hold, such as an expected exception. Where the table's
 * readers replace missing data by zeros or a fallback, ReadStringWhole and ReadCount throw
 * EFileDamaged.
 */
#include "sources/CTMapReaderTools.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/DateUtils.h"

namespace {

using TWrite = std::function<void(TStream&)>;
using TRead = std::function<std::string(TStream&)>;

// One field operation. A row with a writer checks the bytes it lays down; a row without one
// starts from Bytes. Then the reader runs from the start and must give Text and stop at
// Position.
struct TCodecCase {
  const char* Label;
  TWrite Write;
  std::string Bytes;
  TRead Read;
  std::string Text;
  // A short field must not be consumed: an int32 with three bytes left gives 0 and Position 0,
  // while minutes with six bytes take the longitude and stop at 4.
  int64_t Position;
};

// Nine significant digits tell any two different floats apart, so comparing the texts is as strict
// as comparing the values.
std::string FloatText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

std::string DateTimeText(TDateTime value) {
  uint16_t y, mo, d, h, mi, s, ms;
  DecodeDateTime(value, y, mo, d, h, mi, s, ms);
  char text[64];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u.%03u", y, mo, d, h, mi, s, ms);
  return text;
}

const char* AlignText(TTextAlign align) {
  switch (align) {
    case TTextAlign::Center:
      return "Center";
    case TTextAlign::Leading:
      return "Leading";
    case TTextAlign::Trailing:
      return "Trailing";
  }
  return "?";
}

using T = TMapReaderTools;
// These readers are copied into kCodecCases when it is initialised, and variables at namespace
// scope in one file are initialised from top to bottom, so they have to stay above the table.
const TRead kInt32 = [](TStream& s) { return std::to_string(T::ReadInt32(s)); };
const TRead kWord = [](TStream& s) { return std::to_string(T::ReadWord(s)); };
const TRead kByte = [](TStream& s) { return std::to_string(T::ReadByte(s)); };
const TRead kFloat = [](TStream& s) { return FloatText(T::ReadFloat(s)); };
const TRead kString = [](TStream& s) { return T::ReadString(s); };
const TRead kAlign = [](TStream& s) { return std::string(AlignText(T::ReadAlign(s))); };
const TRead kDateTime = [](TStream& s) { return DateTimeText(T::ReadDateTime(s)); };
const TRead kMinutes = [](TStream& s) {
  const TMinutes m = T::ReadMinutes(s);
  return FloatText(m.Lon) + " " + FloatText(m.Lat);
};
const TRead kPointF = [](TStream& s) {
  const TPointF p = T::ReadPointF(s);
  return FloatText(p.X) + " " + FloatText(p.Y);
};
// The reader fills an area that exists already, so Name is set before the call: "kept" at the end
// of the text shows that the name was left alone.
const TRead kDataArea = [](TStream& s) {
  TMapArea area;
  area.Name = "kept";
  T::ReadDataArea(s, area);
  return FloatText(area.P1.Lon) + " " + FloatText(area.P1.Lat) + " " + FloatText(area.P2.Lon) +
         " " + FloatText(area.P2.Lat) + " " + area.Name;
};

// The bytes are written by hand from the layout (little-endian, fixed point x 1000).
const std::string k300 = std::string(300, 'x');
// Bytes that contain a zero need the explicit length, since a std::string made from a literal
// alone stops at the first zero. Halves round to the even neighbour: 0.0625 x 1000 = 62.5 is
// stored as 62, 0.1875 x 1000 = 187.5 as 188. Strings take one length byte and one byte per
// character, so the 12 characters of the scrambled text end at position 13.
const std::vector<TCodecCase> kCodecCases = {
    {"int32", nullptr, std::string("\x87\xD6\x12\x00", 4), kInt32, "1234567", 4},
    {"int32 three bytes left", nullptr, "\x01\x02\x03", kInt32, "0", 0},
    {"word", nullptr, "\x34\x12", kWord, "4660", 2},
    {"word one byte left", nullptr, "\x34", kWord, "0", 0},
    {"byte nothing left", nullptr, "", kByte, "0", 0},
    {"float 1234567", nullptr, std::string("\x87\xD6\x12\x00", 4), kFloat, FloatText(1234.567f), 4},
    {"float -500", nullptr, "\x0C\xFE\xFF\xFF", kFloat, "-0.5", 4},
    {"float three bytes left", nullptr, "\x0C\xFE\xFF", kFloat, "0", 0},
    {"minutes with the latitude cut", nullptr, std::string("\xE8\x03\x00\x00\x01\x02", 6), kMinutes,
     "1 0", 4},
    {"point", nullptr, std::string("\x18\xFC\xFF\xFF\xC4\x09\x00\x00", 8), kPointF, "-1 2.5", 8},
    {"data area keeps the name", nullptr,
     std::string("\xE8\x03\x00\x00\xD0\x07\x00\x00\xB8\x0B\x00\x00\xA0\x0F\x00\x00", 16), kDataArea,
     "1 2 3 4 kept", 16},
    {"align 0", nullptr, std::string(1, '\0'), kAlign, "Center", 1},
    {"align 1", nullptr, "\x01", kAlign, "Leading", 1},
    {"align 2", nullptr, "\x02", kAlign, "Trailing", 1},
    {"align 7", nullptr, "\x07", kAlign, "Trailing", 1},
    {"align nothing left", nullptr, "", kAlign, "Trailing", 0},
    {"string cut after two bytes", nullptr,
     "\x05"
     "ab",
     kString, std::string("ab\0\0\0", 5), 3},
    {"string in Windows-1252", nullptr, "\x03\xC4\xB0\x80", kString, "Ä°€", 4},
    {"date-time", nullptr, std::string("\xE5\x07\x03\x00\x04\x00\x05\x00\x06\x00\x07\x00", 12),
     kDateTime, "2021-03-04 05:06:07.000", 12},
    {"write word", [](TStream& s) { T::WriteWord(s, 0xBEEF); }, "\xEF\xBE", kWord, "48879", 2},
    {"write int32", [](TStream& s) { T::WriteInt32(s, -2); }, "\xFE\xFF\xFF\xFF", kInt32, "-2", 4},
    {"write float 0.0625 to the even 62", [](TStream& s) { T::WriteFloat(s, 0.0625f); },
     std::string("\x3E\x00\x00\x00", 4), kInt32, "62", 4},
    {"write float 0.1875 to the even 188", [](TStream& s) { T::WriteFloat(s, 0.1875f); },
     std::string("\xBC\x00\x00\x00", 4), kInt32, "188", 4},
    {"write float -1.5", [](TStream& s) { T::WriteFloat(s, -1.5f); }, "\x24\xFA\xFF\xFF", kFloat,
     "-1.5", 4},
    {"write float beyond the range", [](TStream& s) { T::WriteFloat(s, 1e10f); },
     "\xFF\xFF\xFF\x7F", kInt32, "2147483647", 4},
    {"write minutes",
     [](TStream& s) {
       T::WriteMinutes(s, {-1.0f, 2.5f});
     },
     std::string("\x18\xFC\xFF\xFF\xC4\x09\x00\x00", 8), kMinutes, "-1 2.5", 8},
    {"write string", [](TStream& s) { T::WriteString(s, "Ä°"); }, "\x02\xC4\xB0", kString, "Ä°", 3},
    {"write string of 300 characters keeps the next field in place",
     [](TStream& s) {
       // The length byte holds at most 255, so the text has to be cut there; if all 300 characters
       // were written, the reader would take some of the 45 left over for the next field.
       T::WriteString(s, k300);
       T::WriteInt32(s, 7);
     },
     "\xFF" + std::string(255, 'x') + std::string("\x07\x00\x00\x00", 4),
     [](TStream& s) {
       // The text is read into a variable first because the operands of + have no fixed order of
       // evaluation, and the two reads must follow the order of the stream.
       const std::string text = T::ReadString(s);
       return text + "|" + std::to_string(T::ReadInt32(s));
     },
     std::string(255, 'x') + "|7", 260},
    {"write date-time drops the milliseconds",
     [](TStream& s) { T::WriteDateTime(s, EncodeDateTime(2021, 3, 4, 5, 6, 7, 890)); },
     std::string("\xE5\x07\x03\x00\x04\x00\x05\x00\x06\x00\x07\x00", 12), kDateTime,
     "2021-03-04 05:06:07.000", 12},
    {"scrambled string round trip", [](TStream& s) { T::WriteStringCrypt(s, "Kiel Ä€ 100%"); },
     "",  // the scramble is ours: only the round trip and the length byte are fixed
     [](TStream& s) { return T::ReadStringCrypt(s); }, "Kiel Ä€ 100%", 13},
};

}  // namespace

TEST(CTMapReaderTools, FieldCodecEdgeTable) {
  for (const TCodecCase& c : kCodecCases) {
    SCOPED_TRACE(c.Label);
    TMemoryStream stream;
    if (c.Write) {
      c.Write(stream);
      stream.SetPosition(0);
      const std::string written = stream.ReadBytes(stream.Size());
      if (!c.Bytes.empty()) {
        EXPECT_EQ(written, c.Bytes);
      }
    } else {
      stream.WriteBuffer(c.Bytes.data(), static_cast<int64_t>(c.Bytes.size()));
    }
    // Both branches leave the position behind the last byte, so the reader needs this rewind.
    stream.SetPosition(0);
    EXPECT_EQ(c.Read(stream), c.Text);
    EXPECT_EQ(stream.Position(), c.Position);
  }
}

TEST(CTMapReaderTools, ScrambledStringKeepsItsLengthAndHidesItsBytes) {
  TMemoryStream stream;
  TMapReaderTools::WriteStringCrypt(stream, "Kiel");
  stream.SetPosition(0);
  const std::string bytes = stream.ReadBytes(stream.Size());
  ASSERT_EQ(bytes.size(), 5u);
  EXPECT_EQ(bytes[0], '\x04');
  EXPECT_NE(bytes.substr(1), "Kiel");
}

// Just the year is in the stream. A missing word reads as 0, so month and day are 0, which is no
// date; unlike the short fields of the table this gives an exception.
TEST(CTMapReaderTools, DateTimeOfZeroWordsIsAConversionError) {
  TMemoryStream stream;
  stream.WriteValue<uint16_t>(2021);
  stream.SetPosition(0);
  EXPECT_THROW(TMapReaderTools::ReadDateTime(stream), EConvertError);
}

TEST(CTMapReaderTools, ReadLineGivesEmptyTextOutsideTheList) {
  TStringList list;
  list.Add("first");
  list.Add("second");
  EXPECT_EQ(TMapReaderTools::ReadLine(list, 1), "second");
  EXPECT_EQ(TMapReaderTools::ReadLine(list, 2), "");
  EXPECT_EQ(TMapReaderTools::ReadLine(list, -1), "");
}

TEST(CTMapReaderTools, CheckedStringsMustBeWhole) {
  TMemoryStream stream;
  // The literal is split because a hex escape takes in the hex digits that follow it, so "\x03abc"
  // would be one escape. The 7 bytes are a whole string of 3 characters, then a length of 5 with 2
  // characters behind it.
  stream.WriteBuffer(
      "\x03"
      "abc"
      "\x05"
      "ab",
      7);
  stream.SetPosition(0);
  EXPECT_EQ(TMapReaderTools::ReadStringWhole(stream, "Bay.map"), "abc");
  EXPECT_THROW(TMapReaderTools::ReadStringWhole(stream, "Bay.map"), EFileDamaged);
  stream.SetPosition(7);
  EXPECT_THROW(TMapReaderTools::ReadStringWhole(stream, "Bay.map"), EFileDamaged);
}

TEST(CTMapReaderTools, CountsAreBoundedByTheBytesLeft) {
  struct TCountCase {
    const char* Label;
    std::string Bytes;
    // The bytes one entry needs: a count of 2 with 8 each needs 16 behind the count, so 16 pass
    // and 15 are damage.
    int64_t EntryBytes;
    bool IsDamaged;
    int32_t Count;
  };
  const TCountCase cases[] = {
      {"fits exactly", std::string("\x02\x00\x00\x00", 4) + std::string(16, '\0'), 8, false, 2},
      {"count cut off", "\x02\x00", 8, true, 0},
      {"zero", std::string(4, '\0'), 8, false, 0},
      {"one byte short", std::string("\x02\x00\x00\x00", 4) + std::string(15, '\0'), 8, true, 0},
      {"negative", "\xFF\xFF\xFF\xFF", 1, true, 0},
      {"huge", "\xFF\xFF\xFF\x7F", 1, true, 0},
  };
  for (const TCountCase& c : cases) {
    SCOPED_TRACE(c.Label);
    TMemoryStream stream;
    stream.WriteBuffer(c.Bytes.data(), static_cast<int64_t>(c.Bytes.size()));
    stream.SetPosition(0);
    if (!c.IsDamaged) {
      EXPECT_EQ(TMapReaderTools::ReadCount(stream, c.EntryBytes, "Bay.map"), c.Count);
      continue;
    }
    // Caught by hand because the message is checked as well: rfind from position 0 can match just
    // at the start, so the text has to begin with the file name.
    try {
      TMapReaderTools::ReadCount(stream, c.EntryBytes, "Bay.map");
      ADD_FAILURE() << "no error";
    } catch (const EFileDamaged& error) {
      EXPECT_EQ(std::string(error.what()).rfind("Bay.map is damaged", 0), 0u) << error.what();
    }
  }
}
