// Reading the configuration that the installer builder writes into a bundle.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

#include "installer/engine/InstallerConfiguration.h"
#include "tests/installer/engine/TestBundle.h"

namespace {

using namespace bootpack;
using namespace enginetest;

// Writes "Data" and "TextData" into a bundle, reads them with ReadData() and compares the window's
// fields. "Data" is scrambled and split at "$|~", "TextData" is plain and split at "|#|", and
// fields are counted from 1. "Data" decides the outcome: when it is missing, empty or unreadable,
// ReadData() returns false and the window keeps its values, while a missing "TextData" only leaves
// the texts empty. The plain TEST cases check the text helpers without a bundle, and the last test
// checks how the bundle itself is found.
class InstallerConfigurationTest : public TEngineTest {
 protected:
  InstallerConfigurationTest() : bundle_(Media()) { bundle_.UseAsRunning(); }
  TTestBundle bundle_;
};

TEST_F(InstallerConfigurationTest, BuiltBundleReadsBackEveryField) {
  TBundleConfig config;
  // Fields 4, 6 and 9 hold a picture as pixels, width and height. The "skip" entries at 5 and 12
  // are not checked below; the one at 5 keeps the later fields at their positions.
  const std::vector<std::string> data = {
      "2026-12-13", "1",   "After.app",  PackPixels("FF0000FF0000") + ",2,1",       "skip",
      "00FF00,1,1", "1",   "Before.app", PackPixels("0000FF0000FF0000FF") + ",3,1", "77",
      "1",          "skip"};
  config.Data = data;
  // The "x" entries fill fields 14 to 21, so that the install choices stand at 22 and the release
  // notes at 28.
  config.Text = {HexHtml("<HTML><b>Agree</b></HTML>"),
                 "Welcome",
                 "https://example.org/tool",
                 "example.org",
                 "First|Second",
                 "L0|L1||L3",
                 "Tool",
                 "(c) Maker",
                 "Tool Setup",
                 "2",
                 "Tool.app",
                 "Tool Alias",
                 "1",
                 "x",
                 "x",
                 "x",
                 "x",
                 "x",
                 "x",
                 "x",
                 "x",
                 "One,one.zip,Tool,tip",
                 "Extra,http://h/e.zip,Extra,tip2",
                 "MacOS10.9",
                 "2GB",
                 "https://example.org/done",
                 "Notes|two",
                 HexHtml("Release")};
  bundle_.WriteConfig(config);
  BootpackEngineWindow w;
  ASSERT_TRUE(ReadData(w));
  EXPECT_EQ(w.fTimeStamp, "2026-12-13");
  EXPECT_TRUE(w.fApplicationFolder);
  EXPECT_EQ(w.fExecuteAfterName, "After.app");
  // A run is packed as the character and its count: the four zeros of FF0000 become 0[4], while
  // the pair FF stays as it is.
  EXPECT_EQ(w.fLogoPixelStr, "FF0[4]FF0[4]");  // kept packed; the picture unpacks it
  EXPECT_EQ(w.fLogoWidth, 2);
  EXPECT_EQ(w.fLogoHeight, 1);
  EXPECT_EQ(w.fPicturePixelStr, "00FF00");
  EXPECT_EQ(w.fPictureWidth, 1);
  EXPECT_TRUE(w.fPromptToReplace);
  EXPECT_EQ(w.fExecuteBeforeName, "Before.app");
  EXPECT_EQ(w.fBackgroundPixelStr, PackPixels("0000FF0000FF0000FF"));
  EXPECT_EQ(w.fBackgroundWidth, 3);
  EXPECT_EQ(w.fEncryptionLen, 77);
  EXPECT_TRUE(w.fCenterMessage);
  EXPECT_EQ(w.fAgreement, "<HTML><b>Agree</b></HTML>");
  EXPECT_EQ(w.fMessage, "Welcome");
  EXPECT_EQ(w.fURLActual, "https://example.org/tool");
  EXPECT_EQ(w.fURLDisplayed, "example.org");
  EXPECT_EQ(w.fInfo, "First\nSecond");
  // The empty entry between L1 and L3 must be kept, because labels are looked up by position,
  // counted from 0; dropping it would move L3 to 2.
  EXPECT_EQ(w.fLabels, (std::vector<std::string>{"L0", "L1", "", "L3"}));
  EXPECT_EQ(w.fTargetFolder, "Tool");
  EXPECT_EQ(w.fCopyright, "(c) Maker");
  EXPECT_EQ(w.fWindowTitle, "Tool Setup");
  EXPECT_EQ(w.fDesktopAlias, 2);
  EXPECT_EQ(w.fAliasTarget, "Tool.app");
  EXPECT_EQ(w.fAliasName, "Tool Alias");
  EXPECT_TRUE(w.fInstallationPatch);
  EXPECT_EQ(w.fInstallChoices, "One,one.zip,Tool,tip");
  EXPECT_EQ(w.fInstallOptions, "Extra,http://h/e.zip,Extra,tip2");
  EXPECT_EQ(w.fMinOS, "MacOS10.9");
  EXPECT_EQ(w.fMinRAM, "2GB");
  EXPECT_EQ(w.fCompletionURL, "https://example.org/done");
  EXPECT_EQ(w.fPreInstallNotes, "Notes\ntwo");
  EXPECT_EQ(w.fPostInstallNotes, "Release");
  EXPECT_EQ(Label(w, 1, "Quit"), "L1");
  EXPECT_EQ(Label(w, 2, "Install"), "Install");  // empty entry: the default
  EXPECT_EQ(Label(w, 3, "Cancel"), "L3");
  EXPECT_EQ(Label(w, 26, "Release Notes"), "Release Notes");  // beyond the list
}

TEST_F(InstallerConfigurationTest, ShortDataLeavesLaterFieldsEmpty) {
  // Three fields and no "TextData" file: whatever lies beyond the third field reads as empty, 0 or
  // false, and the read still succeeds.
  testsupport::WriteAll((bundle_.Resources() / "Data").string(), Scramble("a$|~1$|~b"));
  BootpackEngineWindow w;
  ASSERT_TRUE(ReadData(w));
  EXPECT_EQ(w.fTimeStamp, "a");
  EXPECT_TRUE(w.fApplicationFolder);
  EXPECT_EQ(w.fExecuteAfterName, "b");
  EXPECT_EQ(w.fLogoWidth, 0);
  EXPECT_FALSE(w.fPromptToReplace);
  EXPECT_EQ(w.fEncryptionLen, 0);
  EXPECT_EQ(w.fTargetFolder, "");  // no "TextData": the built-in texts apply
  EXPECT_EQ(Label(w, 13, "Installation Failed"), "Installation Failed");
}

// One stored text read in two ways, as the switch in field 2 and as the number in field 10.
struct TValueCase {
  std::string Field;
  bool Boolean;
  int32_t Number;
};
// Only the exact text "1" is true; "1 " with a space is not. A number is read from the start up to
// the first character that does not fit, so "12abc" gives 12 and "true" gives 0, and a value too
// large for 32 bits stops at 2147483647.
const TValueCase kValueCases[] = {
    {"1", true, 1},
    {"1 ", false, 1},
    {"true", false, 0},
    {"", false, 0},
    {"12abc", false, 12},
    {"-3", false, -3},
    {"99999999999", false, 2147483647},
};

TEST_F(InstallerConfigurationTest, BooleansAndNumbersFromTheFieldStart) {
  for (const TValueCase& c : kValueCases) {
    SCOPED_TRACE(c.Field);
    TBundleConfig config;
    config.DataField(2) = c.Field;
    config.DataField(10) = c.Field;
    bundle_.WriteConfig(config);
    BootpackEngineWindow w;
    ASSERT_TRUE(ReadData(w));
    EXPECT_EQ(w.fApplicationFolder, c.Boolean);
    EXPECT_EQ(w.fEncryptionLen, c.Number);
  }
}

// "TextData" as an editor saves it: with a final line end (LF, CR LF or CR) or without one. The
// texts hold "|" for their line breaks, so the file's final line end belongs to no field.
struct TLineEndCase {
  const char* Name;
  std::string End;
};

TEST_F(InstallerConfigurationTest, TheFinalLineEndOfTheTextsBelongsToNoField) {
  const TLineEndCase cases[] = {{"none", ""}, {"LF", "\n"}, {"CR LF", "\r\n"}, {"CR", "\r"}};
  for (const TLineEndCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TBundleConfig config;
    config.TextField(7) = "Tool";
    config.TextField(26) = "https://example.org/done";
    bundle_.WriteConfig(config);
    // With 7 fields the line end follows the folder name, with 28 the empty release notes. "Tool"
    // plus CR LF must still give "Tool", and the notes must stay empty instead of holding a line
    // break.
    for (const size_t last : {size_t{7}, size_t{28}}) {
      SCOPED_TRACE(last);
      // Takes the first fields of the list, so config.Text must hold at least 28 entries.
      const std::vector<std::string> fields(config.Text.begin(), config.Text.begin() + last);
      testsupport::WriteAll((bundle_.Resources() / "TextData").string(),
                            Join(fields, "|#|") + c.End);
      BootpackEngineWindow w;
      ASSERT_TRUE(ReadData(w));
      EXPECT_EQ(w.fTargetFolder, "Tool");
      EXPECT_EQ(w.fPostInstallNotes, "");
      EXPECT_EQ(w.fCompletionURL, last == 28 ? "https://example.org/done" : "");
    }
  }
}

TEST_F(InstallerConfigurationTest, MissingOrEmptyDataChangesNothing) {
  BootpackEngineWindow w;
  w.fTargetFolder = "kept";
  EXPECT_FALSE(ReadData(w));
  testsupport::WriteAll((bundle_.Resources() / "Data").string(), "");
  // The second text, "y", would become fMessage. It must not, because an empty "Data" stops the
  // read before any field is set.
  testsupport::WriteAll((bundle_.Resources() / "TextData").string(), "x|#|y");
  EXPECT_FALSE(ReadData(w));
  EXPECT_EQ(w.fTargetFolder, "kept");
  EXPECT_EQ(w.fMessage, "");
}

struct TTextCase {
  std::string Stored;
  std::string Decoded;
};
// Each pair of hex digits after the marker is one byte: 3C, 62 and 3E give "<b>". The marker is
// matched without regard to case.
const TTextCase kTextCases[] = {
    {"Line one|Line two", "Line one\nLine two"},
    {"$HTML$3C623E", "<b>"},
    {"$html$3C623E", "<b>"},
    {"See $html$ here", "See $html$ here"},  // the marker counts only at the start
    {"", ""},
};

TEST(ReadPlainOrHtmlText, DecodesMarkedHexAndLineBreaks) {
  for (const TTextCase& c : kTextCases) {
    SCOPED_TRACE(c.Stored);
    EXPECT_EQ(ReadPlainOrHtmlText(c.Stored), c.Decoded);
  }
}

// Only an empty text falls back to the default; a single space is kept as configured.
TEST(CustomLabel, ConfiguredTextWinsWhenNotEmpty) {
  EXPECT_EQ(CustomLabel("Quit", ""), "Quit");
  EXPECT_EQ(CustomLabel("Quit", "Beenden"), "Beenden");
  EXPECT_EQ(CustomLabel("Quit", " "), " ");
}

// Damaged configuration files: "Data" (before scrambling) and "TextData" as written, and what
// the window holds after. Each row is read after a good bundle; every field comes from the files
// read last.
struct TDamagedBundleCase {
  const char* Why;
  std::string Data;
  std::string TextData;
  std::string TimeStamp;
  std::string LogoPixels;
  int32_t LogoWidth;
  int32_t LogoHeight;
  int32_t EncryptionLen;
  std::string Agreement;
  std::string TargetFolder;
};
// Just over a million characters (1 << 20 is 1,048,576), to show that a field is not cut at some
// length.
const std::string kLongField(1 << 20, 'T');
// An incomplete separator stays in the text, and its "|" becomes a line break in the agreement:
// "Agree|#" reads as "Agree", a break and "#". Numbers stop at the first character that does not
// fit, so "1e60" gives 1 and "-0x10" gives 0; "+3" gives 0, and values beyond 32 bits stop at the
// nearest limit. In hex text a last single digit is dropped. The length 26 is needed because the
// literal contains NUL bytes, which end the agreement but stay in the folder name. Byte E9 arrives
// as the UTF-8 pair C3 A9.
const TDamagedBundleCase kDamagedBundleCases[] = {
    {"separators only", "$|~$|~$|~", "|#||#|", "", "", 0, 0, 0, "", ""},
    {"cut inside a separator", "2026$|", "Agree|#", "2026$|", "", 0, 0, 0, "Agree\n#", ""},
    {"picture sizes no numbers", "t$|~1$|~a$|~FF,wide,-7", "", "t", "FF", 0, -7, 0, "", ""},
    {"picture without sizes", "t$|~1$|~a$|~FF", "", "t", "FF", 0, 0, 0, "", ""},
    {"numbers with exponents and signs", "t$|~$|~$|~F,1e60,+3$|~$|~$|~$|~$|~$|~-0x10", "", "t", "F",
     1, 0, 0, "", ""},
    {"beyond 32 bits", "t$|~$|~$|~F,99999999999999999999999,-99999999999$|~$|~$|~$|~$|~$|~77", "",
     "t", "F", INT32_MAX, INT32_MIN, 77, "", ""},
    {"hex text with an odd digit", "t", "$HTML$3C6", "t", "", 0, 0, 0, "<", ""},
    {"marker alone", "t", "$HTML$", "t", "", 0, 0, 0, "", ""},
    {"NUL ends a long text", "t", std::string("ab\0cd|#||#||#||#||#||#|T\0F", 26), "t", "", 0, 0, 0,
     "ab", std::string("T\0F", 3)},
    {"Windows-1252 text", "t", "\xE9t\xE9|#||#||#||#||#||#|Caf\xE9", "t", "", 0, 0, 0,
     "\xC3\xA9t\xC3\xA9", "Caf\xC3\xA9"},
    {"over-long field", kLongField, "", kLongField, "", 0, 0, 0, "", ""},
};

TEST_F(InstallerConfigurationTest, DamagedConfigurationGivesItsFieldsAndThrowsNothing) {
  for (const TDamagedBundleCase& c : kDamagedBundleCases) {
    SCOPED_TRACE(c.Why);
    // The good bundle fills the window first, so "before" or "Kept" would show up below if the
    // second read left an old value standing.
    TBundleConfig good;
    good.DataField(1) = "before";
    good.TextField(7) = "Kept";
    bundle_.WriteConfig(good);
    BootpackEngineWindow w;
    ASSERT_TRUE(ReadData(w));
    testsupport::WriteAll((bundle_.Resources() / "Data").string(), Scramble(c.Data));
    testsupport::WriteAll((bundle_.Resources() / "TextData").string(), c.TextData);
    ASSERT_TRUE(ReadData(w));
    EXPECT_EQ(w.fTimeStamp, c.TimeStamp);
    EXPECT_EQ(w.fLogoPixelStr, c.LogoPixels);
    EXPECT_EQ(w.fLogoWidth, c.LogoWidth);
    EXPECT_EQ(w.fLogoHeight, c.LogoHeight);
    EXPECT_EQ(w.fEncryptionLen, c.EncryptionLen);
    EXPECT_EQ(w.fAgreement, c.Agreement);
    EXPECT_EQ(w.fTargetFolder, c.TargetFolder);
  }
}

// "Data" that cannot be read as a file leaves what the window held.
TEST_F(InstallerConfigurationTest, UnreadableDataChangesNothing) {
  TBundleConfig good;
  good.DataField(1) = "before";
  good.TextField(7) = "Kept";
  bundle_.WriteConfig(good);
  BootpackEngineWindow w;
  ASSERT_TRUE(ReadData(w));
  const fs::path data = bundle_.Resources() / "Data";
  fs::remove(data);
  // A folder named "Data" exists under the right path but cannot be read as a file, which differs
  // from the missing file tested above.
  fs::create_directory(data);
  EXPECT_FALSE(ReadData(w));
  EXPECT_EQ(w.fTimeStamp, "before");
  EXPECT_EQ(w.fTargetFolder, "Kept");
}

TEST_F(InstallerConfigurationTest, BundleIsFoundFromTheExecutablesOwnFolder) {
  // A "Contents" folder higher up in the path must not be taken for the bundle's.
  TTestBundle inner(Media() / "Contents" / "disc");
  // Replaces the fixture's bundle as the running one. Its path now has two "Contents" folders, and
  // the one nearest the executable must be chosen.
  inner.UseAsRunning();
  EXPECT_EQ(BundlePath(), inner.Bundle().string());
  EXPECT_EQ(ResourcesFolderPath(), inner.Resources().string() + "/");
  // An executable outside a bundle gives empty paths. The resources path is then empty too, not a
  // lone "/", which would point at the root folder.
  ifw::SetExecutablePathOverride((Media() / "tool").string());
  EXPECT_EQ(BundlePath(), "");
  EXPECT_EQ(ResourcesFolderPath(), "");
}

}  // namespace
