#include "data/CTFileTools.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/TestSupport.h"

using testsupport::ReadAll;
using testsupport::RunTool;
using testsupport::TScopedEnv;
using testsupport::TTempDir;
using testsupport::WriteAll;

namespace {

// A documents folder of its own for every test.
struct TDocuments {
  TTempDir Home;
  TScopedEnv HomeEnv{"HOME", Home.Path().string()};
  TScopedEnv DocumentsEnv{"XDG_DOCUMENTS_DIR", Home.File("Documents")};
};

// Runs a python3 script with the folder as its argument; the script writes its files there.
void RunPython(const TTempDir& dir, const std::string& script) {
  WriteAll(dir.File("make.py"), script);
  ASSERT_TRUE(RunTool("python3 '" + dir.File("make.py") + "' '" + dir.Path().string() + "'"));
}

// Little-endian values laid out by python's struct module, not by our stream code.
constexpr const char* kStreamScript = R"(
import struct, sys, os
d = sys.argv[1]
text = 'Ä°ab€'.encode('cp1252')
data = (struct.pack('<B', 200) + struct.pack('<i', -123456) + struct.pack('<ii', -1500, 1)
        + struct.pack('<ii', 600500, -30250) + struct.pack('<ii', -1000, 2500)
        + bytes([0, 1, 2, 7])
        + struct.pack('<B', len(text)) + text + struct.pack('<B', 0)
        + struct.pack('<i', 3) + bytes([1, 2, 3])
        + struct.pack('<i', 0) + struct.pack('<i', -4)
        + struct.pack('<i', 100) + bytes([9, 8, 7]))
open(os.path.join(d, 'values.bin'), 'wb').write(data)
open(os.path.join(d, 'short-string.bin'), 'wb').write(struct.pack('<B', 5) + b'abc')
)";

}  // namespace

TEST(CTFileToolsBinary, StreamReadersTakeLittleEndianValuesAndStopAtTheEnd) {
  TTempDir dir;
  RunPython(dir, kStreamScript);
  TFileStream stream(dir.File("values.bin"), fmOpenRead);
  EXPECT_EQ(TFileTools::ReadByte(stream), 200);
  EXPECT_EQ(TFileTools::ReadInt32(stream), -123456);
  EXPECT_EQ(TFileTools::ReadFloat(stream), -1.5f);
  EXPECT_EQ(TFileTools::ReadFloat(stream), 0.001f);
  EXPECT_EQ(TFileTools::ReadMinutes(stream), (TMinutes{600.5f, -30.25f}));
  EXPECT_EQ(TFileTools::ReadPointF(stream), (TPointF{-1.0f, 2.5f}));
  EXPECT_EQ(TFileTools::ReadAlign(stream), TTextAlign::Center);
  EXPECT_EQ(TFileTools::ReadAlign(stream), TTextAlign::Leading);
  EXPECT_EQ(TFileTools::ReadAlign(stream), TTextAlign::Trailing);
  EXPECT_EQ(TFileTools::ReadAlign(stream), TTextAlign::Trailing);  // 7 is consumed as well
  EXPECT_EQ(TFileTools::ReadString(stream),
            "\xC3\x84\xC2\xB0"
            "ab\xE2\x82\xAC");  // Ä°ab€
  EXPECT_EQ(TFileTools::ReadString(stream), "");

  TMemoryStream block;
  TFileTools::ReadStream(block, stream);
  ASSERT_EQ(block.Size(), 3);
  EXPECT_EQ(block.Position(), 0);
  EXPECT_EQ(block.ReadBytes(3), "\x01\x02\x03");
  TFileTools::ReadStream(block, stream);  // length 0
  EXPECT_EQ(block.Size(), 0);
  block.WriteValue<int32_t>(1);
  TFileTools::ReadStream(block, stream);  // length -4
  EXPECT_EQ(block.Size(), 0);
  TFileTools::ReadStream(block, stream);  // length 100, three bytes left
  EXPECT_EQ(block.Size(), 0);
  EXPECT_EQ(stream.Position(), stream.Size() - 3);

  EXPECT_EQ(TFileTools::ReadInt32(stream), 0);
  EXPECT_EQ(stream.Position(), stream.Size() - 3);
  EXPECT_EQ(TFileTools::ReadByte(stream), 9);
  EXPECT_EQ(TFileTools::ReadFloat(stream), 0.0f);
  EXPECT_EQ(TFileTools::ReadByte(stream), 8);
  EXPECT_EQ(TFileTools::ReadByte(stream), 7);
  EXPECT_EQ(TFileTools::ReadByte(stream), 0);
  EXPECT_EQ(TFileTools::ReadAlign(stream), TTextAlign::Trailing);
  EXPECT_EQ(TFileTools::ReadMinutes(stream), TMinutes{});
  EXPECT_EQ(TFileTools::ReadString(stream), "");
  EXPECT_EQ(stream.Position(), stream.Size());
}

TEST(CTFileToolsBinary, ReadStringFillsMissingBytesWithZeros) {
  TTempDir dir;
  RunPython(dir, kStreamScript);
  TFileStream stream(dir.File("short-string.bin"), fmOpenRead);
  EXPECT_EQ(TFileTools::ReadString(stream), std::string("abc\0\0", 5));
  EXPECT_EQ(stream.Position(), 4);
}

// ---- Course record -----------------------------------------------------------------------------

namespace {

// The course state owns its area list and cannot be copied: it is filled in place.
void FillSampleCourse(TInterfaceCourse& course) {
  course.CourseHideStartLine = false;
  course.CourseHideFinishLine = true;
  course.CourseLength = 1200.0f;
  course.CourseParallel = 0.0f;
  course.CourseOuterLength = 750.0f;
  course.CourseInnerLoops = 2;
  course.CourseOuterLoops = 1;
  course.CourseFinishWindward = true;
  course.CourseStartDistance = 50.0f;
  course.CourseFinishDistance = 60.4f;
  course.CourseStartLength = 150.0f;
  course.CourseFinishLength = 150.0f;
  course.CourseAngle = 0.0f;
  course.CourseOuterAngle1 = 45.0f;
  course.CourseOuterAngle4 = 44.5f;
  course.CourseIndexBias = 10;
}

// The record of SampleCourse written by hand from the layout: widths 1 1 5 5 5 3 3 1 5 5 5 5 4 4
// 4 3; lengths rounded half away from zero (44.5 -> 45).
const std::string kSampleRecord =
    "01"
    "01200"
    "00000"
    "00750"
    "  2"
    "  1"
    "1"
    "00050"
    "00060"
    "00150"
    "00150"
    "0000"
    "0045"
    "0045"
    " 10";
// The same course in the older layout with six fields four wide, and one unread character.
const std::string kSampleOldRecord =
    "01"
    "01200"
    "0000"
    "0750"
    "  2"
    "  1"
    "1"
    "0050"
    "0060"
    "0150"
    "0150"
    "0000"
    "0045"
    "0045"
    " 10"
    "Z";

void ExpectSampleCourse(const TInterfaceCourse& course) {
  EXPECT_FALSE(course.CourseHideStartLine);
  EXPECT_TRUE(course.CourseHideFinishLine);
  EXPECT_EQ(course.CourseLength, 1200.0f);
  EXPECT_EQ(course.CourseParallel, 0.0f);
  EXPECT_EQ(course.CourseOuterLength, 750.0f);
  EXPECT_EQ(course.CourseInnerLoops, 2);
  EXPECT_EQ(course.CourseOuterLoops, 1);
  EXPECT_TRUE(course.CourseFinishWindward);
  EXPECT_EQ(course.CourseStartDistance, 50.0f);
  EXPECT_EQ(course.CourseFinishDistance, 60.0f);
  EXPECT_EQ(course.CourseStartLength, 150.0f);
  EXPECT_EQ(course.CourseFinishLength, 150.0f);
  EXPECT_EQ(course.CourseAngle, 0.0f);
  EXPECT_EQ(course.CourseOuterAngle1, 45.0f);
  EXPECT_EQ(course.CourseOuterAngle4, 45.0f);
  EXPECT_EQ(course.CourseIndexBias, 10);
}

}  // namespace

TEST(CTFileToolsBinary, CourseRecordPacksAndUnpacksTheCurrentLayout) {
  TDocuments documents;
  TFileTools tools;
  ASSERT_EQ(kSampleRecord.size(), 59u);
  TInterfaceCourse sample;
  FillSampleCourse(sample);
  EXPECT_EQ(tools.PackCourseData(sample), kSampleRecord);
  TInterfaceCourse course;
  tools.UnpackCourseData(course, kSampleRecord);
  ExpectSampleCourse(course);
}

// Only exactly 54 characters select the older layout.
TEST(CTFileToolsBinary, CourseRecordOfFiftyFourCharactersIsTheOlderLayout) {
  TDocuments documents;
  TFileTools tools;
  ASSERT_EQ(kSampleOldRecord.size(), 54u);
  TInterfaceCourse course;
  tools.UnpackCourseData(course, kSampleOldRecord);
  ExpectSampleCourse(course);

  // A field cut short consumes nothing, so the index bias takes what the outer angle left.
  const std::pair<size_t, int32_t> cuts[] = {{53u, 0}, {55u, 4}};
  for (const auto& [length, indexBias] : cuts) {
    SCOPED_TRACE(length);
    TInterfaceCourse cut;
    tools.UnpackCourseData(cut, kSampleRecord.substr(0, length));
    EXPECT_EQ(cut.CourseOuterLength, 750.0f);
    EXPECT_EQ(cut.CourseFinishLength, 150.0f);
    EXPECT_EQ(cut.CourseOuterAngle1, 45.0f);
    EXPECT_EQ(cut.CourseOuterAngle4, 0.0f);  // cut short: the fallback, before the bounds
    EXPECT_EQ(cut.CourseIndexBias, indexBias);
  }
}

// A field in a form packing never writes ("2e222" would be a course length of infinity), or of
// letters or blanks (read as 0: a course of no length, due north, without loops), or a switch
// neither "1" nor "0" (read as off) refuses the whole record and changes nothing.
TEST(CTFileToolsBinary, CourseRecordWithAFieldPackingNeverWritesIsRefused) {
  struct TCase {
    size_t At;
    std::string Field;
    const char* Message;
  };
  const TCase cases[] = {
      {2, "2e222", "field 3 of the course record ('2e222') is no number"},
      {2, "9e99 ", "field 3 of the course record ('9e99 ') is no number"},
      {2, "abcde", "field 3 of the course record ('abcde') is no number"},
      {2, "     ", "field 3 of the course record ('     ') is no number"},
      {2, "12 3 ", "field 3 of the course record ('12 3 ') is no number"},
      {1, "x", "field 2 of the course record ('x') is no switch"},
      {17, " ab", "field 6 of the course record (' ab') is no number"},
      {48, "abcd", "field 14 of the course record ('abcd') is no number"},
      {56, " - ", "field 16 of the course record (' - ') is no number"},
  };
  TDocuments documents;
  TFileTools tools;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Field);
    TInterfaceCourse course;
    FillSampleCourse(course);
    course.CourseLength = 500.0f;
    const std::string record =
        kSampleRecord.substr(0, c.At) + c.Field + kSampleRecord.substr(c.At + c.Field.size());
    ASSERT_EQ(record.size(), kSampleRecord.size());
    try {
      tools.UnpackCourseData(course, record);
      ADD_FAILURE() << "no error";
    } catch (const EConvertError& error) {
      EXPECT_EQ(std::string(error.what()), c.Message);
    }
    EXPECT_EQ(course.CourseLength, 500.0f);
    EXPECT_EQ(course.CourseOuterLength, 750.0f);
    EXPECT_TRUE(course.CourseHideFinishLine);
  }
}

TEST(CTFileToolsBinary, CourseRecordHoldsItsBounds) {
  struct TCase {
    int32_t CourseType;
    const char* Lengths;  // start and finish length fields
    const char* Loops;  // inner loops field
    const char* Angles;  // outer angle 1 and 4 fields
    float StartLength, FinishLength;
    int32_t InnerLoops;
    float Angle1, Angle4;
  };
  const TCase cases[] = {
      {1, "0000500019", "  7", "00050085", 20, 20, 4, 5, 85},
      {1, "0002000150", "  0", "-0100200", 20, 150, 1, -10, 200},
      {5, "0015000150", " -3", "00050085", 150, 150, 1, 10, 80},
      {5, "0015000150", "  4", "00000045", 150, 150, 4, 10, 45},
      {6, "0015000150", "  1", "00050095", 150, 150, 1, 20, 90},
      {6, "0015000150", "  1", "00300060", 150, 150, 1, 30, 60},
  };
  TDocuments documents;
  TFileTools tools;
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.CourseType << ' ' << c.Lengths << ' ' << c.Angles);
    const std::string record = std::string("00") + "01200" + "00000" + "00750" + c.Loops + "  1" +
                               "0" + "00050" + "00060" + c.Lengths + "0000" + c.Angles + " 10";
    ASSERT_EQ(record.size(), 59u);
    TInterfaceCourse course;
    course.CourseType = c.CourseType;
    tools.UnpackCourseData(course, record);
    EXPECT_EQ(course.CourseStartLength, c.StartLength);
    EXPECT_EQ(course.CourseFinishLength, c.FinishLength);
    EXPECT_EQ(course.CourseInnerLoops, c.InnerLoops);
    EXPECT_EQ(course.CourseOuterAngle1, c.Angle1);
    EXPECT_EQ(course.CourseOuterAngle4, c.Angle4);
    EXPECT_EQ(course.CourseType, c.CourseType);
  }
}

// The chart settings hand over an empty text when no course was stored.
TEST(CTFileToolsBinary, EmptyCourseRecordGivesZerosWithinTheBounds) {
  TDocuments documents;
  TFileTools tools;
  TInterfaceCourse course;
  tools.UnpackCourseData(course, "");
  EXPECT_EQ(course.CourseLength, 0.0f);
  EXPECT_EQ(course.CourseStartLength, 20.0f);
  EXPECT_EQ(course.CourseFinishLength, 20.0f);
  EXPECT_EQ(course.CourseInnerLoops, 1);
  EXPECT_EQ(course.CourseIndexBias, 0);
}

// ---- Measured-current record -------------------------------------------------------------------

namespace {

TMeasured SampleMeasured() {
  TMeasured measured;
  measured.DateTime = EncodeDateTime(2019, 1, 2, 3, 4, 5, 0);
  measured.Position = {600.5f, -30.25f};
  measured.TimeToHW = -125.0f;
  measured.Speed = 1.25f;
  measured.Dir = 270.0f;
  measured.WindSpeedFrom = 10;
  measured.WindSpeedTo = 15;
  measured.WindAngleFrom = 200;
  measured.WindAngleTo = -30;
  measured.Owner = "00000000000";
  return measured;
}

// The record of SampleMeasured formatted by python from the layout table.
constexpr const char* kCurrentScript = R"(
import sys, os
line = ('%04d%02d%02d%02d%02d%02d' % (2019, 1, 2, 3, 4, 5) + '%10d%10d' % (600500, -30250)
        + '%5d' % -125 + '%3d' % 125 + '%3d' % 270 + '0' + '%3d%3d%3d%3d' % (10, 15, 200, -30)
        + '00000000000')
open(os.path.join(sys.argv[1], 'record.txt'), 'w').write(line)
)";

}  // namespace

TEST(CTFileToolsBinary, CurrentRecordMatchesTheLayout) {
  TDocuments documents;
  TFileTools tools;
  TTempDir dir;
  RunPython(dir, kCurrentScript);
  const std::string expected = ReadAll(dir.File("record.txt"));
  const std::string record = tools.PackCurrentData(SampleMeasured());
  EXPECT_EQ(record, expected);
  ASSERT_EQ(record.size(), 69u);
  EXPECT_EQ(record[45], '0');

  for (const std::string& line : {record, "X" + record}) {
    SCOPED_TRACE(line);
    TMeasured read;
    read.Region = 7;
    read.sFileName = "a.msr";
    read.IsUTC = true;
    ASSERT_TRUE(tools.UnpackCurrentData(line, read));
    TMeasured expectedRead = SampleMeasured();
    expectedRead.Delete = line.starts_with("X");
    expectedRead.Region = 7;
    expectedRead.sFileName = "a.msr";
    expectedRead.IsUTC = true;
    EXPECT_EQ(read, expectedRead);
  }
}

// Wind that was not measured (-1) fits the 3-character fields: the record keeps its 69
// characters and reads back as not available; a record stored with 0 ranges still reads 0.
TEST(CTFileToolsBinary, CurrentRecordOfWindThatWasNotMeasured) {
  TDocuments documents;
  TFileTools tools;
  TMeasured noWind = SampleMeasured();
  noWind.WindSpeedFrom = noWind.WindSpeedTo = noWind.WindAngleFrom = noWind.WindAngleTo = -1;
  TMeasured calm = SampleMeasured();
  calm.WindSpeedFrom = calm.WindSpeedTo = calm.WindAngleFrom = calm.WindAngleTo = 0;
  // Positions 47 to 58 as python's '%3d' writes the four ranges.
  for (const auto& [measured, ranges] :
       {std::pair{noWind, " -1 -1 -1 -1"}, std::pair{calm, "  0  0  0  0"}}) {
    SCOPED_TRACE(ranges);
    const std::string record = tools.PackCurrentData(measured);
    ASSERT_EQ(record.size(), 69u);
    EXPECT_EQ(record.substr(46, 12), ranges);
    TMeasured read;
    ASSERT_TRUE(tools.UnpackCurrentData(record, read));
    EXPECT_EQ(read, measured);
  }
}

TEST(CTFileToolsBinary, CurrentRecordWithBlankOrMissingWindFields) {
  TDocuments documents;
  TFileTools tools;
  const std::string record = tools.PackCurrentData(SampleMeasured());
  TMeasured blanks;
  ASSERT_TRUE(tools.UnpackCurrentData(record.substr(0, 46) + "      " + record.substr(52), blanks));
  EXPECT_EQ(blanks.WindSpeedFrom, 0);
  EXPECT_EQ(blanks.WindSpeedTo, 0);
  EXPECT_EQ(blanks.WindAngleFrom, 200);
  EXPECT_EQ(blanks.Owner, "00000000000");

  TMeasured cut;
  cut.Owner = "kept?";
  ASSERT_TRUE(tools.UnpackCurrentData(record.substr(0, 45), cut));
  EXPECT_EQ(cut.Dir, 270.0f);
  EXPECT_EQ(cut.WindSpeedFrom, -1);
  EXPECT_EQ(cut.WindSpeedTo, -1);
  EXPECT_EQ(cut.WindAngleFrom, 0);
  EXPECT_EQ(cut.WindAngleTo, 0);
  EXPECT_EQ(cut.Owner, "");
}

// A longitude or any other field in a form packing never writes drops the line, which is left
// as it was.
TEST(CTFileToolsBinary, CurrentRecordWithANumberPackingNeverWritesIsRefused) {
  TDocuments documents;
  TFileTools tools;
  const std::string record = tools.PackCurrentData(SampleMeasured());
  const std::string lines[] = {record.substr(0, 14) + "  9e99    " + record.substr(24),
                               record.substr(0, 34) + "9e99 " + record.substr(39)};
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    ASSERT_EQ(line.size(), record.size());
    TMeasured measured;
    measured.Owner = "kept";
    EXPECT_FALSE(tools.UnpackCurrentData(line, measured));
    TMeasured unchanged;
    unchanged.Owner = "kept";
    EXPECT_EQ(measured, unchanged);
  }
}

// A speed, direction or position that is blank or no number drops the line, deleted or not:
// read as 0, the line was shown, used and exported as a slack current towards north, or one at
// 0 N 0 E. Each is named by why.
TEST(CTFileToolsBinary, CurrentRecordWithANeededFieldBlankOrUnreadableIsRefused) {
  TDocuments documents;
  TFileTools tools;
  const std::string record = tools.PackCurrentData(SampleMeasured());
  const auto damaged = [&record](size_t start, const std::string& text) {
    return record.substr(0, start) + text + record.substr(start + text.size());
  };
  struct TCase {
    std::string Line;
    TCurrentLineFault Fault;
  };
  const TCase cases[] = {{damaged(39, " ab"), TCurrentLineFault::UnreadableNumber},
                         {damaged(42, "x70"), TCurrentLineFault::UnreadableNumber},
                         {damaged(39, "      "), TCurrentLineFault::MissingNumber},
                         {damaged(42, "   "), TCurrentLineFault::MissingNumber},
                         {damaged(14, "   600abc "), TCurrentLineFault::UnreadablePosition},
                         {damaged(24, "          "), TCurrentLineFault::MissingPosition},
                         {damaged(0, "              "), TCurrentLineFault::MissingDateTime},
                         {damaged(0, "2019ZZ02"), TCurrentLineFault::UnreadableDateTime},
                         {record.substr(0, 40), TCurrentLineFault::CutShort}};
  for (const TCase& c : cases) {
    for (const std::string& line : {c.Line, "X" + c.Line}) {
      SCOPED_TRACE(line);
      ASSERT_EQ(line.size() - (line.starts_with("X") ? 1 : 0),
                c.Fault == TCurrentLineFault::CutShort ? 40u : record.size());
      TMeasured measured = SampleMeasured();
      EXPECT_FALSE(tools.UnpackCurrentData(line, measured));
      EXPECT_EQ(measured, SampleMeasured());
      EXPECT_EQ(tools.UnpackCurrentLine(line, measured), c.Fault);
    }
  }
  TMeasured measured;
  EXPECT_EQ(tools.UnpackCurrentLine(record, measured), TCurrentLineFault::None);
}

// A line that ends before its direction (a file cut while it was written) is dropped by the
// caller, deleted or not: read, its missing fields were 0 kts towards 0 degrees at 0 N 0 E, or
// the digits of its position stood for its speed.
TEST(CTFileToolsBinary, CurrentRecordCutBeforeItsDirectionIsRefused) {
  TDocuments documents;
  TFileTools tools;
  const std::string record = tools.PackCurrentData(SampleMeasured());
  for (const std::string& whole : {record, "X" + record}) {
    const size_t flag = whole.size() - record.size();
    for (const size_t cut : {14u, 24u, 34u, 39u, 42u, 44u}) {
      SCOPED_TRACE(testing::Message() << flag << " + " << cut);
      TMeasured measured = SampleMeasured();
      EXPECT_FALSE(tools.UnpackCurrentData(whole.substr(0, flag + cut), measured));
      EXPECT_EQ(measured, SampleMeasured());
    }
  }
}

// A line without a valid date-time is dropped by the caller, never dated "now".
TEST(CTFileToolsBinary, CurrentRecordWithoutAValidDateTimeIsRefused) {
  TDocuments documents;
  TFileTools tools;
  const std::string record = tools.PackCurrentData(SampleMeasured());
  const std::string lines[] = {"",
                               "X",
                               "2019010203",
                               "2019xx02030405" + record.substr(14),
                               "20191302030405" + record.substr(14),
                               "Y" + record};
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    TMeasured measured = SampleMeasured();
    measured.Delete = true;
    EXPECT_FALSE(tools.UnpackCurrentData(line, measured));
    TMeasured unchanged = SampleMeasured();
    unchanged.Delete = true;
    EXPECT_EQ(measured, unchanged);
  }
}
