/*
 * Checks how TDataFile stores lists of wind events, course areas, best-course points and boats as
 * lines of a named section, and how it reads them back. The tests that write go through Read,
 * WriteSection, one list writer and Write, then compare the whole file text. Reading takes
 * ReadSection, which puts the cursor at the section's first line, followed by one list reader. Bad
 * text must raise EConvertError and leave the caller's list as it was, whereas lines missing at
 * the end of a boat list read as zero.
 */
#include "data/CTDataFile.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "tests/support/FormatSettingsGuard.h"
#include "tests/support/TestSupport.h"

using testsupport::ReadAll;
using testsupport::TTempDir;
using testsupport::WriteAll;

namespace {

// Times of day that are exact binary fractions of a day, so no rounding hides a fault.
constexpr double kHour = 1.0 / 24.0;

// The first event has ten different nonzero values, so two swapped fields would show in the text;
// 12 * kHour is half a day and prints as 12:00:00. The second is mostly zeros, which must still be
// written out in full.
TPatternWind TwoEvents() {
  TPatternWind pattern;
  pattern.IsLoaded = true;
  pattern.ListEvents.push_back(
      {1, 12 * kHour, 1.5 * kHour, 0.75 * kHour, 2, -5, 10, 0.25 * kHour, 3, -20});
  pattern.ListEvents.push_back({0, 0.0, 0.0, 3 * kHour, 1, 4, 0, 0.0, 0, 0});
  return pattern;
}

// Loads text as a file and finds its section, as a settings reader would.
void LoadSection(TDataFile& file, const TTempDir& dir, const std::string& text,
                 const std::string& section) {
  const std::string path = dir.File("lists.txt");
  WriteAll(path, text);
  // A failed ASSERT leaves only this helper, so the calling test would carry on with whatever
  // section the file object holds.
  ASSERT_TRUE(file.ReadSection(path, section));
}

}  // namespace

// The line layout is a file format: ten fields, times "hh:nn:ss" with the time separator.
TEST(CTDataFileLists, WindEventsWriteOneLinePerEventUnderBothTimeSeparators) {
  struct TCase {
    char TimeSeparator;
    const char* Expected;
  };
  const TCase cases[] = {
      {':',
       "[Head]\nh\n[Wind]\n1;12:00:00;01:30:00;00:45:00;2;-5;10;00:15:00;3;-20\n"
       "0;00:00:00;00:00:00;03:00:00;1;4;0;00:00:00;0;0\n[Tail]\nt\n"},
      {'.',
       "[Head]\nh\n[Wind]\n1;12.00.00;01.30.00;00.45.00;2;-5;10;00.15.00;3;-20\n"
       "0;00.00.00;00.00.00;03.00.00;1;4;0;00.00.00;0;0\n[Tail]\nt\n"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.TimeSeparator);
    testsupport::TFormatSettingsGuard settings;
    FormatSettings.TimeSeparator = c.TimeSeparator;
    TTempDir dir;
    const std::string path = dir.File("pattern.wtp");
    // The section stands in the middle on purpose: its old line must go, while Head and Tail keep
    // theirs.
    WriteAll(path, "[Head]\nh\n[Wind]\nold line\n[Tail]\nt\n");
    TDataFile file;
    ASSERT_TRUE(file.Read(path));
    file.WriteSection("Wind");
    file.WriteListWindEvent(TwoEvents());
    file.Write(path);
    EXPECT_EQ(ReadAll(path), c.Expected);

    TPatternWind read;
    // Five elements against two stored events: the reader has to replace the list, since appending
    // would give seven and overwriting in place would leave three stale ones.
    read.ListEvents.resize(5);
    ASSERT_TRUE(file.ReadSection(path, "Wind"));
    file.ReadListWindEvent(read);
    EXPECT_EQ(read.ListEvents, TwoEvents().ListEvents);
    EXPECT_FALSE(read.IsLoaded);  // the flags are not stored
  }
}

TEST(CTDataFileLists, MalformedWindEventRaisesAndKeepsThePattern) {
  const char* lines[] = {
      "1;12:00:00;01:30:00;00:45:00;2;-5;10;00:15:00;3",  // nine fields
      "1,12:00:00;01:30:00;00:45:00;2;-5;10;00:15:00;3;-20",  // a comma is no separator
      "1;12:00:00;01:30:00;00:45:00;2;-5;10;00:15:00;3;x",  // a bad number
      "1;25:00:00;01:30:00;00:45:00;2;-5;10;00:15:00;3;-20",  // a bad time
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    TTempDir dir;
    TDataFile file;
    LoadSection(file, dir, std::string("[Wind]\n") + line + "\n", "Wind");
    // The pattern starts filled, so a reader that cleared the list or stored fields before it met
    // the bad one would fail the comparison below.
    TPatternWind pattern = TwoEvents();
    EXPECT_THROW(file.ReadListWindEvent(pattern), EConvertError);
    EXPECT_EQ(pattern, TwoEvents());
  }
}

// A line read before by another reader is gone from the run the list reader sees.
TEST(CTDataFileLists, WindEventsNeedTheCursorAtTheFirstLine) {
  TTempDir dir;
  TDataFile file;
  LoadSection(file, dir, "[Wind]\n0;00:00:00;00:00:00;03:00:00;1;4;0;00:00:00;0;0\n", "Wind");
  // Takes the section's only line, which is a valid event. The error below therefore comes from
  // the cursor's position and not from the text.
  file.ReadSectionString("");
  TPatternWind pattern;
  EXPECT_THROW(file.ReadListWindEvent(pattern), EConvertError);
}

TEST(CTDataFileLists, CourseAreasReadLatitudeFirstInThousandths) {
  TTempDir dir;
  TDataFile file;
  // The coordinates are thousandths (3245123 -> 3245.123, -600500 -> -600.5), but the diameter is
  // taken as it stands. The closing semicolon of the second line still makes a fourth field, an
  // empty name.
  LoadSection(file, dir, "[Areas]\n3245123;-600500;0.5;Alpha\n-1000;2000;120;\n", "Areas");
  TTAreasGroup group;
  group.Name = "Kiel";
  group.ListAreas.resize(3);
  file.ReadListCourseAreas(group);
  ASSERT_EQ(group.ListAreas.size(), 2u);
  EXPECT_FLOAT_EQ(group.ListAreas[0].Position.Lat, 3245.123f);
  EXPECT_FLOAT_EQ(group.ListAreas[0].Position.Lon, -600.5f);
  EXPECT_FLOAT_EQ(group.ListAreas[0].Diameter, 0.5f);
  EXPECT_EQ(group.ListAreas[0].Name, "Alpha");
  EXPECT_FLOAT_EQ(group.ListAreas[1].Position.Lat, -1.0f);
  EXPECT_FLOAT_EQ(group.ListAreas[1].Position.Lon, 2.0f);
  EXPECT_EQ(group.ListAreas[1].Name, "");
  EXPECT_EQ(group.Name, "Kiel");
}

TEST(CTDataFileLists, MalformedCourseAreaRaisesAndKeepsTheGroup) {
  const char* lines[] = {"3245123;-600500;120", "3245123;east;120;Alpha", ""};
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    TTempDir dir;
    TDataFile file;
    // A good line comes first, so the error is met only after one area has been read.
    LoadSection(file, dir, std::string("[Areas]\n1;2;3;Kept\n") + line + "\n", "Areas");
    TTAreasGroup group;
    group.ListAreas.resize(1);
    EXPECT_THROW(file.ReadListCourseAreas(group), EConvertError);
    EXPECT_EQ(group.ListAreas.size(), 1u);
    // The size alone proves little, because storing the good line would also leave one element.
    // The name would then be "Kept".
    EXPECT_EQ(group.ListAreas[0].Name, "");
  }
}

// Values are millionths (600.5 -> 600500000); seven lines per point, the others not stored.
TEST(CTDataFileLists, BestCourseIsACountAndSevenLinesPerPoint) {
  TTempDir dir;
  const std::string path = dir.File("course.txt");
  TBestCourse course(2);
  // The values after the sailing time are nonzero here, so storing one of them by mistake would
  // change the expected text.
  course[0] = {
      {600.5f, -30.25f}, 45.0f, 12.5f, -90.0f, 1, 0.0f, 6.5f, 1.0f, 2.0f, 3.0f, 4.0f, true};
  course[1] = {{-1.0f, 2.0f}, 0.0078125f, 0.0f, 180.0f, -1, 3600.0f};
  TDataFile file;
  // The file does not exist yet. Read still succeeds, with no lines, and Write creates the file.
  ASSERT_TRUE(file.Read(path));
  file.WriteSection("Best");
  file.WriteBestCourse(course);
  file.Write(path);
  // TackSide is the exception to the millionths: 1 and -1 are written as they stand.
  EXPECT_EQ(ReadAll(path),
            "[Best]\n2\n"
            "600500000\n-30250000\n45000000\n12500000\n-90000000\n1\n0\n"
            "-1000000\n2000000\n7813\n0\n180000000\n-1\n3600000000\n");

  // One element is held but two are stored, so the first point is read into an existing element
  // and the second into a new one, whose SOW is 0.
  TBestCourse read(1);
  read[0].SOW = 9.0f;  // members that are not stored keep what the element held
  ASSERT_TRUE(file.ReadSection(path, "Best"));
  file.ReadBestCourse(read);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].Position, course[0].Position);
  EXPECT_EQ(read[0].SailingAngle, 45.0f);
  EXPECT_EQ(read[0].AttackAngle, 12.5f);
  EXPECT_EQ(read[0].WindAngle, -90.0f);
  EXPECT_EQ(read[0].TackSide, 1);
  EXPECT_EQ(read[0].SOW, 9.0f);
  EXPECT_FALSE(read[0].Tacked);
  // 0.0078125 is 7812.5 millionths and is stored as 7813, so it comes back as 0.007813: values
  // finer than a millionth do not survive the file.
  EXPECT_FLOAT_EQ(read[1].SailingAngle, 0.007813f);
  EXPECT_EQ(read[1].SailingTime, 3600.0f);
  EXPECT_EQ(read[1].SOW, 0.0f);
}

TEST(CTDataFileLists, BoatsAreACountAndFiveLinesPerBoat) {
  TTempDir dir;
  const std::string path = dir.File("boats.txt");
  TListBoats boats(1);
  boats[0] = {true, {10.0f, -20.5f}, 35.0f, -4.0f, 1, 3, true};
  TDataFile file;
  ASSERT_TRUE(file.Read(path));
  file.WriteSection("Boats");
  file.WriteListBoats(boats);
  file.Write(path);
  EXPECT_EQ(ReadAll(path), "[Boats]\n1\n10000000\n-20500000\n35000000\n-4000000\n1\n");

  TListBoats read;
  ASSERT_TRUE(file.ReadSection(path, "Boats"));
  file.ReadListBoats(read);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].Position, boats[0].Position);
  EXPECT_EQ(read[0].SailingAngle, 35.0f);
  EXPECT_EQ(read[0].AttackAngle, -4.0f);
  EXPECT_EQ(read[0].TackSide, 1);
  // Valid and CourseType have no line in the file, and the list started empty, so the new boat
  // keeps their defaults.
  EXPECT_FALSE(read[0].Valid);
  EXPECT_EQ(read[0].CourseType, 0);
}

// A section cut short reads its missing values as 0.
TEST(CTDataFileLists, MissingValuesReadAsZero) {
  TTempDir dir;
  TDataFile file;
  // The count promises two boats, ten lines, but only two lines follow. They fill the first boat's
  // position, and the other eight values read as 0.
  LoadSection(file, dir, "[Boats]\n2\n1000000\n2000000\n", "Boats");
  TListBoats boats;
  file.ReadListBoats(boats);
  ASSERT_EQ(boats.size(), 2u);
  EXPECT_EQ(boats[0].Position, (TMinutes{1.0f, 2.0f}));
  EXPECT_EQ(boats[0].SailingAngle, 0.0f);
  EXPECT_EQ(boats[1], TBoat{});

  // Here the count itself is missing and reads as 0, which must empty the list still holding two
  // boats from the read above.
  LoadSection(file, dir, "[Boats]\n", "Boats");
  file.ReadListBoats(boats);
  EXPECT_TRUE(boats.empty());
}

TEST(CTDataFileLists, BadCountsRaiseAndKeepTheList) {
  // A negative count, one that fits 32 bits but is far too large, one that is no number, and a
  // good count followed by a bad value.
  const char* sections[] = {"[L]\n-1\n", "[L]\n2000000000\n", "[L]\nmany\n", "[L]\n1\nx\n"};
  for (const char* section : sections) {
    SCOPED_TRACE(section);
    TTempDir dir;
    TDataFile file;
    LoadSection(file, dir, section, "L");
    TBestCourse course(3);
    EXPECT_THROW(file.ReadBestCourse(course), EConvertError);
    EXPECT_EQ(course.size(), 3u);
    // The failed read has moved the cursor, so the section is loaded again for the second reader.
    LoadSection(file, dir, section, "L");
    TListBoats boats(3);
    EXPECT_THROW(file.ReadListBoats(boats), EConvertError);
    EXPECT_EQ(boats.size(), 3u);
  }
}
