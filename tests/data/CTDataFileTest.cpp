#include "data/CTDataFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"
#include "tests/support/FormatSettingsGuard.h"
#include "tests/support/TestSupport.h"

using testsupport::FixturePath;
using testsupport::ReadAll;
using testsupport::TTempDir;
using testsupport::WriteAll;

namespace {

std::string CopyFixture(const TTempDir& dir, const std::string& name) {
  const std::string path = dir.File(name);
  WriteAll(path, ReadAll(FixturePath("data/" + name)));
  return path;
}

}  // namespace

// The other sections must stay byte for byte; the header keeps the letter case of the file.
TEST(CTDataFile, RewritesAMiddleSectionInPlaceWhateverTheHeaderCase) {
  TTempDir dir;
  const std::string path = CopyFixture(dir, "sections.txt");
  TDataFile file;
  ASSERT_TRUE(file.Read(path));
  file.WriteSection("COMMON");
  EXPECT_EQ(file.Mode, 1);
  file.WriteInteger(7);
  file.WriteSingle(0.0078125f);
  file.WriteBoolean(true);
  file.Write(path);
  EXPECT_EQ(ReadAll(path), ReadAll(FixturePath("data/sections-common-rewritten.txt")));
}

TEST(CTDataFile, RewritesTheLastSectionByAppending) {
  TTempDir dir;
  const std::string path = CopyFixture(dir, "sections.txt");
  TDataFile file;
  ASSERT_TRUE(file.Read(path));
  file.WriteSection("Last");
  EXPECT_EQ(file.Mode, 0);
  file.WriteString("y");
  file.WriteSingle(-12.0f);
  file.Write(path);
  EXPECT_EQ(ReadAll(path), ReadAll(FixturePath("data/sections-last-rewritten.txt")));
}

TEST(CTDataFile, AppendsANewSectionAtTheEnd) {
  TTempDir dir;
  const std::string path = CopyFixture(dir, "sections.txt");
  TDataFile file;
  ASSERT_TRUE(file.Read(path));
  file.WriteSection("New");
  file.WriteDateTime(45293.0 + 6.5 / 24.0);  // 2024-01-02 06:30, 45293 days after 1899-12-30
  file.Write(path);
  EXPECT_EQ(ReadAll(path), ReadAll(FixturePath("data/sections-new-appended.txt")));
}

// Mode 1 puts every writer at the write position, the 64-bit one too: appending it at the end
// would hand the value to another section.
TEST(CTDataFile, WriteInt64FollowsTheWriteMode) {
  TTempDir dir;
  const std::string path = CopyFixture(dir, "sections.txt");
  TDataFile file;
  ASSERT_TRUE(file.Read(path));
  file.WriteSection("Alpha");
  file.WriteInt64(18446744073709551LL);
  file.WriteInt64(-5);
  EXPECT_EQ(file.ReadString(2), "18446744073709551");
  EXPECT_EQ(file.ReadInt64(3), -5);
  EXPECT_EQ(file.ReadString(4), "[common]");
  EXPECT_EQ(file.ReadInt64(99), 0);
}

TEST(CTDataFile, WriteSingleIsRoundedMillionths) {
  struct TCase {
    float Value;
    const char* Text;
  };
  const TCase cases[] = {// 0.0078125 is exactly 7812.5 millionths: halves go away from zero
                         {0.0078125f, "7813"}, {-0.0078125f, "-7813"},
                         {12.0f, "12000000"},  {600.5f, "600500000"},
                         {0.0f, "0"},          {-0.5f, "-500000"}};
  for (const char separator : {'.', ','}) {
    testsupport::TFormatSettingsGuard settings;
    FormatSettings.DecimalSeparator = separator;
    for (const TCase& c : cases) {
      SCOPED_TRACE(testing::Message() << c.Value << " with '" << separator << "'");
      TDataFile file;
      file.WriteSingle(c.Value);
      EXPECT_EQ(file.ReadString(0), c.Text);
    }
  }
}

TEST(CTDataFile, SectionValuesReadBackAsWritten) {
  TTempDir dir;
  const std::string path = dir.File("values.txt");
  TDataFile writer;
  ASSERT_TRUE(writer.Read(path));
  writer.WriteSection("Values");
  writer.WriteString("free text; with blanks");
  writer.WriteBoolean(false);
  writer.WriteInteger(-42);
  writer.WriteSingle(600.5f);
  writer.WriteMinutes(TMinutes{-485.25f, 3252.5f});
  writer.WritePolar(TPolar{12.5L, 1.5L});
  writer.WriteDate(45293.0);
  writer.WriteTime(0.75);
  writer.WriteArrayInteger({3, -1, 7});
  writer.Write(path);

  TDataFile reader;
  ASSERT_TRUE(reader.ReadSection(path, "values"));
  EXPECT_EQ(reader.ReadSectionString(""), "free text; with blanks");
  EXPECT_FALSE(reader.ReadSectionBoolean(true));
  EXPECT_EQ(reader.ReadSectionInteger(0), -42);
  EXPECT_EQ(reader.ReadSectionSingle(0.0f), 600.5f);
  EXPECT_EQ(reader.ReadSectionMinutes(), (TMinutes{-485.25f, 3252.5f}));
  const TPolar polar = reader.ReadSectionPolar();
  EXPECT_EQ(polar.Betrag, 12.5L);
  EXPECT_EQ(polar.Winkel, 1.5L);
  EXPECT_EQ(reader.ReadSectionDate(0.0), 45293.0);
  EXPECT_DOUBLE_EQ(reader.ReadSectionTime(0.0), 0.75);
  std::vector<int32_t> values;
  reader.ReadSectionArrayInteger(values, "0;0;0;1");
  EXPECT_EQ(values, (std::vector<int32_t>{3, -1, 7, 1}));
  // Past the end: every reader gives its fault, and the cursor still moves.
  EXPECT_EQ(reader.ReadSectionInteger(9), 9);
  EXPECT_EQ(reader.ReadSectionInteger(8), 8);
  EXPECT_EQ(reader.IndexSection, 13);
}

TEST(CTDataFile, ReadsCrLfFilesAndRaisesOnBadText) {
  TDataFile file;
  const std::string path = FixturePath("data/sections-crlf.txt");
  TStringList sections;
  file.ReadSections(path, sections);
  ASSERT_EQ(sections.Count(), 2);
  EXPECT_EQ(sections[0], "A");
  EXPECT_EQ(sections[1], "");  // "[B" has no "]"

  ASSERT_TRUE(file.ReadSection(path, "a"));
  std::vector<int32_t> values;
  file.ReadSectionArrayInteger(values, "0;0;0;1");
  EXPECT_EQ(values, (std::vector<int32_t>{5, 6, 0, 1}));
  file.ReadSectionArrayInteger(values, "0;0;0;1");  // the empty line
  EXPECT_EQ(values, (std::vector<int32_t>{0, 0, 0, 1}));

  ASSERT_FALSE(file.ReadSection(path, "B"));  // unfindable: the header is not whole
  file.ListSection.SetText("-1\n1\n0\nyes\n");
  EXPECT_TRUE(file.ReadSectionBoolean(false));
  EXPECT_TRUE(file.ReadSectionBoolean(false));
  EXPECT_FALSE(file.ReadSectionBoolean(true));
  EXPECT_THROW(file.ReadSectionBoolean(false), EConvertError);
  EXPECT_EQ(file.IndexSection, 4);  // the bad line is passed all the same
}

// One damaged line per typed reader: the error names the text found, the cursor is past the line,
// and SectionLineError places it in the file and section ("Values" line 2).
struct TDamagedLineCase {
  const char* Why;
  std::string Line;
  void (*Read)(TDataFile&);
  std::string Message;
};
const std::string kLongLine(200000, '7');
const TDamagedLineCase kDamagedLineCases[] = {
    {"Boolean word", "yes", [](TDataFile& f) { f.ReadSectionBoolean(false); },
     "'yes' is not a valid boolean value"},
    {"Integer empty", "", [](TDataFile& f) { f.ReadSectionInteger(0); },
     "'' is not a valid integer value"},
    {"Integer beyond 32 bits", "2147483648", [](TDataFile& f) { f.ReadSectionInteger(0); },
     "'2147483648' is not a valid integer value"},
    {"Integer over-long", kLongLine, [](TDataFile& f) { f.ReadSectionInteger(0); },
     "'" + kLongLine + "' is not a valid integer value"},
    {"Integer a fraction", "1.5", [](TDataFile& f) { f.ReadSectionInteger(0); },
     "'1.5' is not a valid integer value"},
    {"Single not a number", "nan", [](TDataFile& f) { f.ReadSectionSingle(0.0f); },
     "'nan' is not a valid floating point value"},
    {"Single infinity", "-inf", [](TDataFile& f) { f.ReadSectionSingle(0.0f); },
     "'-inf' is not a valid floating point value"},
    {"Single beyond a double", "1e999", [](TDataFile& f) { f.ReadSectionSingle(0.0f); },
     "'1e999' is not a valid floating point value"},
    // 1e60 millionths is 1e54, beyond the Single's 3.4e38.
    {"Single beyond a Single", "1e60", [](TDataFile& f) { f.ReadSectionSingle(0.0f); },
     "'1e60' is no Single value"},
    {"Minutes' longitude", "north", [](TDataFile& f) { f.ReadSectionMinutes(); },
     "'north' is not a valid floating point value"},
    {"Date impossible", "31.02.2025", [](TDataFile& f) { f.ReadSectionDate(0.0); },
     "'31.02.2025' is not a valid date"},
    {"Time impossible", "25:61:00", [](TDataFile& f) { f.ReadSectionTime(0.0); },
     "'25:61:00' is not a valid time"},
    {"Date-time words", "today at noon", [](TDataFile& f) { f.ReadSectionDateTime(0.0); },
     "'today at noon' is not a valid date and time"},
    {"Integer list item", "1;x;3",
     [](TDataFile& f) {
       std::vector<int32_t> values;
       f.ReadSectionArrayInteger(values, "0;0;0");
     },
     "'x' is not a valid integer value"},
};

TEST(CTDataFile, ADamagedLineIsRefusedAndPlacedInItsSection) {
  TTempDir dir;
  const std::string path = dir.File("damaged.txt");
  for (const TDamagedLineCase& c : kDamagedLineCases) {
    SCOPED_TRACE(c.Why);
    // The line to read is the second of the section; the first is passed as text.
    WriteAll(path, "[Other]\n1\n[Values]\nfirst\n" + c.Line + "\n9\n");
    TDataFile file;
    ASSERT_TRUE(file.ReadSection(path, "values"));
    EXPECT_EQ(file.ReadSectionString(""), "first");
    try {
      c.Read(file);
      ADD_FAILURE() << "no error";
    } catch (const EConvertError& error) {
      EXPECT_EQ(std::string(error.what()), c.Message);
      EXPECT_EQ(file.IndexSection, 2);
      EXPECT_EQ(std::string(file.SectionLineError(file.IndexSection, error.Message()).what()),
                "damaged.txt [values] line 2: " + c.Message);
    }
    const std::string message = "damaged.txt [values] line 2: " + c.Message;
    ASSERT_TRUE(file.ReadSection(path, "values"));
    try {
      file.ReadSectionLines([&] {
        file.ReadSectionString("");
        c.Read(file);
        file.ReadSectionString("");
      });
      ADD_FAILURE() << "no error";
    } catch (const EConvertError& error) {
      EXPECT_EQ(std::string(error.what()), message);
    }
  }
}

// Reading every section in one pass gives what ReadSections and one ReadSection per name give:
// the first section of a name (letter case ignored) for each of its headers, none for a name
// whose header is not whole.
TEST(CTDataFile, EachSectionInOnePassReadsAsSectionBySection) {
  TTempDir dir;
  const std::string path = dir.File("each.txt");
  WriteAll(path, "lead\n[Wind]\n1\n2\n[B\n3\n[other]x\n4\n[WIND]\n5\n[]\n[last]\n6\n7\n");
  TDataFile expected;
  TStringList sections;
  expected.ReadSections(path, sections);
  std::vector<std::pair<int32_t, std::string>> bySection;
  for (int32_t s = 0; s < sections.Count(); ++s) {
    if (expected.ReadSection(path, sections[s]))
      bySection.emplace_back(s, expected.ListSection.Text());
  }
  TDataFile file;
  std::vector<std::pair<int32_t, std::string>> inOnePass;
  const std::optional<int32_t> headerCount =
      file.ReadEachSection(path, [&](int32_t s, const std::string& name) {
        EXPECT_EQ(name, sections[s]);
        EXPECT_EQ(file.IndexSection, 0);
        inOnePass.emplace_back(s, file.ListSection.Text());
        file.ReadSectionString("");  // a read moves only this section's cursor
      });
  EXPECT_EQ(inOnePass, bySection);
  const std::vector<std::pair<int32_t, std::string>> byHand = {
      {0, "1\n2\n"}, {1, ""}, {3, "1\n2\n"}, {4, ""}, {5, "6\n7\n"}};
  EXPECT_EQ(inOnePass, byHand);
  EXPECT_EQ(headerCount, 6);  // "[other]x" counts, though no section of it is read
  EXPECT_EQ(file.ListSection.Text(), "6\n7\n");  // the last section's body, as ReadSection
  // What read throws goes through with its section's body in place.
  EXPECT_THROW(file.ReadEachSection(path,
                                    [&](int32_t s, const std::string&) {
                                      if (s == 3) throw EConvertError("bad");
                                    }),
               EConvertError);
  EXPECT_EQ(file.ListSection.Text(), "1\n2\n");
}

// A file that cannot be loaded is told apart from one without sections: a caller that deletes
// what it has read must not take the one for the other.
TEST(CTDataFile, EachSectionTellsAnUnreadableFileFromAnEmptyOne) {
  TTempDir dir;
  const std::string empty = dir.File("empty.txt");
  WriteAll(empty, "no header\n");
  const std::string folder = dir.File("folder.txt");
  std::filesystem::create_directory(folder);
  TDataFile file;
  int32_t calls = 0;
  const auto count = [&](int32_t, const std::string&) { ++calls; };
  EXPECT_EQ(file.ReadEachSection(empty, count), 0);
  EXPECT_EQ(file.ReadEachSection(folder, count), std::nullopt);
  EXPECT_EQ(calls, 0);
}

// A missing file reads as an empty one and is not made by reading (opening a dialog that lists a
// file's sections once left empty files behind), nor by deleting a section it does not have.
TEST(CTDataFile, MissingFilesReadEmptyAndAreNotCreated) {
  TTempDir dir;
  const std::string path = dir.File("new.ini");
  TDataFile file;
  EXPECT_FALSE(file.ReadSection(path, "Any"));
  TStringList sections;
  file.ReadSections(path, sections);
  EXPECT_EQ(sections.Count(), 0);
  file.GetListSections(path, sections);
  file.DeleteSection(path, "Any");
  file.CopySection(dir.File("absent.ini"), path, "Any");
  EXPECT_FALSE(FileExists(path));

  ASSERT_TRUE(file.Read(path));
  file.WriteSection("Any");
  file.WriteInteger(1);
  file.Write(path);
  EXPECT_EQ(ReadAll(path), "[Any]\n1\n");

  EXPECT_FALSE(file.Read(dir.File("")));  // no file-name part
  EXPECT_TRUE(file.ReadLines(dir.File("absent.txt")));
  EXPECT_EQ(file.ListLines.Count(), 0);
  EXPECT_FALSE(FileExists(dir.File("absent.txt")));
}

TEST(CTDataFile, IndexedAccessRaisesOnlyWhereItMust) {
  TDataFile file;
  file.WriteString("a");
  EXPECT_EQ(file.ReadString(5), "");
  EXPECT_EQ(file.GetListValue(0), "a");
  EXPECT_THROW(file.GetListValue(1), EListError);
  EXPECT_THROW(file.WriteString(1, "b"), EListError);
  file.WriteString(0, "b");
  EXPECT_EQ(file.GetCountList(), 1);
  EXPECT_EQ(file.ReadString(0), "b");
}

TEST(CTDataFile, FlagsAndFindsLines) {
  TDataFile file;
  const std::string record = "2019-01-01 key part of thirty-four chars and the rest";
  file.List.SetText(record + "\nother\n");
  file.Delete(0, "X");
  file.Delete(0, "X");
  EXPECT_EQ(file.ReadString(0), "X" + record);
  EXPECT_EQ(file.GetIndex(record.substr(0, 34) + "changed tail", "X", 34), 0);
  EXPECT_EQ(file.GetIndex("OTHER"), 1);
  EXPECT_EQ(file.GetIndex("OTH", 3), -1);  // a prefix compares letter case
  file.Recover(0, "X");
  file.Recover(0, "X");
  EXPECT_EQ(file.ReadString(0), record);
  EXPECT_THROW(file.Delete(2, "X"), EListError);
}

TEST(CTDataFile, DeleteDublettsKeepsTheFirstOfAPrefix) {
  TDataFile file;
  file.List.SetText("abc1\nabc2\nXabc3\nabd\n");
  file.DeleteDubletts(3);
  EXPECT_EQ(file.List.Text(), "abc1\nXabc3\nabd\n");  // the mark is part of the prefix
  file.List.SetText("\na\n\n\nb\n");
  file.DeleteBlank();
  EXPECT_EQ(file.List.Text(), "a\nb\n");
}

// A line too long or of no record goes; one cut short is the user's data and stays, for the
// reading to name it: it was deleted at start-up without a word.
// Every line that holds something is the user's data, a record or not: only blank lines go.
TEST(CTDataFile, ValidateMeasuredDataRemovesOnlyBlankLines) {
  const std::string record = "2019" + std::string(65, '0');  // 69 characters
  const std::string kept = record + "\n" + record + "0\nX" + record + "\nX19\n" +
                           record.substr(0, 40) + "\nX" + record.substr(0, 30) + "\nX" + record +
                           "0\n19" + record.substr(2) + "\n  " + record.substr(2) + "\n";
  TTempDir dir;
  const std::string path = dir.File("a.msr");
  WriteAll(path, "\n" + kept + "   \n");
  TDataFile file;
  file.ValidateMeasuredData(path);
  EXPECT_EQ(ReadAll(path), kept);
  const std::string path2 = dir.File("b.msr");
  WriteAll(path2, record + "\r\n");
  file.ValidateMeasuredData(path2);
  EXPECT_EQ(ReadAll(path2), record + "\r\n");  // nothing went, nothing written
}

TEST(CTDataFile, DeletesCopiesAndListsSections) {
  TTempDir dir;
  const std::string path = CopyFixture(dir, "sections.txt");
  const std::string target = dir.File("target.txt");
  WriteAll(target, "[Last]\nold\n[Keep]\nk\n");
  TDataFile file;
  file.CopySection(path, target, "common");
  EXPECT_EQ(ReadAll(target), "[Last]\nold\n[Keep]\nk\n[common]\na\nb\nc\n");
  file.CopySection(path, target, "LAST");
  EXPECT_EQ(ReadAll(target), "[Last]\nx\n[Keep]\nk\n[common]\na\nb\nc\n");
  file.DeleteSection(path, "Common");
  EXPECT_EQ(ReadAll(path), "Gybeline data\n[Alpha]\n1\n2\n[Last]\nx\n");
  TStringList sections;
  file.GetListSections(path, sections);
  EXPECT_EQ(sections.Text(), "Alpha\nLast\n");
}
