// The wind package: timed wind-pattern files (sections read in file order, defaults for missing
// lines, all-or-nothing loads, times in a fixed format), the set list for the combo box, the
// copy into a boat's pattern and the switch-off of every boat's wind sources.
#include "sources/CTPackageWind.h"

#include <gtest/gtest.h>

#include "data/CTCube2D.h"
#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsComboBox.h"
#include "data/CTListWindPatternTime.h"
#include "data/CTToolFactory.h"
#include "platform/fmx/ListBox.h"
#include "platform/rtl/SysUtils.h"
#include "tests/data/CTTestDocuments.h"
#include "tests/support/FormatSettingsGuard.h"

namespace {

// Times and lengths are fractions of a day, so 13.5 * kHour stands for 13:30 and 0.25 * kHour for
// fifteen minutes.
constexpr double kHour = 1.0 / 24.0;  // exact binary fractions of a day below

// The package keeps the address of tools, so tools has to be declared before it: members are built
// in declaration order and destroyed in reverse.
struct TWindRig {
  datatest::TTestDocuments documents;
  TToolFactory tools{nullptr, nullptr};
  TPackageWind package{&tools};
  TListWindPatternTime list;

  TWindRig() {
    tools.FormTools->UnlockUI();
    // Name and key together make the file name, here "Sea breeze00000000042.wtp". The key needs
    // its eleven digits: with the key "42" the package neither writes nor deletes a file.
    list.AName = "Sea breeze";
    list.AOwnerKey = "00000000042";
  }
  // Built from the list's current name and key on each call, so a test that changes either one
  // gets another path.
  std::string Path() const { return documents.Root() + "Wind/" + list.GetFileName(); }
};

TWindPatternTime Event(bool atStart, double beginLocal, double length, bool periodic,
                       int32_t speedLin, int32_t anglePer) {
  TWindPatternTime e;
  e.ABeginAtStart = atStart;
  e.ABeginLocalTime = beginLocal;
  e.ABeginAfterStart = 0.25 * kHour;
  e.ALength = length;
  e.APeriodic = periodic;
  e.APeriod = 0.125 * kHour;
  e.ASpeedIndexLin = speedLin;
  e.AAngleIndexLin = 3;
  e.ASpeedIndexPer = 2;
  e.AAngleIndexPer = anglePer;
  return e;
}

// Flags and indexes must match exactly, times to 1e-9 of a day. That is under a tenth of a
// millisecond: it allows for rounding in the conversion from text, while a time wrong by one
// second (about 1.2e-5) still fails.
void ExpectSameEvent(const TWindPatternTime& a, const TWindPatternTime& b) {
  EXPECT_EQ(a.ABeginAtStart, b.ABeginAtStart);
  EXPECT_NEAR(a.ABeginLocalTime, b.ABeginLocalTime, 1e-9);
  EXPECT_NEAR(a.ABeginAfterStart, b.ABeginAfterStart, 1e-9);
  EXPECT_NEAR(a.ALength, b.ALength, 1e-9);
  EXPECT_EQ(a.APeriodic, b.APeriodic);
  EXPECT_NEAR(a.APeriod, b.APeriod, 1e-9);
  EXPECT_EQ(a.ASpeedIndexLin, b.ASpeedIndexLin);
  EXPECT_EQ(a.AAngleIndexLin, b.AAngleIndexLin);
  EXPECT_EQ(a.ASpeedIndexPer, b.ASpeedIndexPer);
  EXPECT_EQ(a.AAngleIndexPer, b.AAngleIndexPer);
}

}  // namespace

TEST(CTPackageWind, EverySectionIsAnEventAndSavingNumbersThem) {
  TWindRig rig;
  // In the file -1 stands for true and 0 for false. The first section stops after three of an
  // event's ten lines and still loads, as another section follows it; the damaged-file test below
  // has a short last section refused.
  testsupport::WriteAll(rig.Path(),
                        "[X]\n-1\n12:00:00\n00:15:00\n"
                        "[E-1]\n0\n13:30:00\n00:00:00\n01:00:00\n-1\n00:10:00\n12\n16\n1\n2\n");
  rig.package.LoadListWindPatternTime(rig.list);
  ASSERT_EQ(rig.list.Count(), 2);
  // "X" has three lines: the rest are the defaults.
  EXPECT_NEAR(rig.list.Items(0).ABeginAfterStart, 0.25 * kHour, 1e-9);
  // 14 is the default for the linear angle index, which would have been the eighth line of "X".
  EXPECT_EQ(rig.list.Items(0).AAngleIndexLin, 14);
  EXPECT_FALSE(rig.list.Items(1).ABeginAtStart);
  EXPECT_NEAR(rig.list.Items(1).ABeginLocalTime, 13.5 * kHour, 1e-9);
  EXPECT_EQ(rig.list.Items(1).AAngleIndexPer, 2);
  // Saving names the sections by position: "X" becomes E-1 and the section read as E-1 becomes
  // E-2. A section's name in the file is therefore not kept across a load and a save.
  rig.package.SaveListWindPatternTime(rig.list);
  const std::string saved = testsupport::ReadAll(rig.Path());
  EXPECT_NE(saved.find("[E-1]"), std::string::npos);
  EXPECT_NE(saved.find("[E-2]"), std::string::npos);
  EXPECT_EQ(saved.find("[X]"), std::string::npos);
}

TEST(CTPackageWind, AnEmptySectionGivesTheDefaultsAndAMissingFileNoEvents) {
  TWindRig rig;
  // This entry has to vanish on the first load, which shows that a missing file empties the set
  // and raises no error.
  rig.list.Add();
  rig.package.LoadListWindPatternTime(rig.list);
  EXPECT_EQ(rig.list.Count(), 0);
  testsupport::WriteAll(rig.Path(), "[E-1]\n");
  rig.package.LoadListWindPatternTime(rig.list);
  ASSERT_EQ(rig.list.Count(), 1);
  ExpectSameEvent(rig.list.Items(0), TWindPatternTime{});
  EXPECT_TRUE(rig.list.Items(0).ABeginAtStart);
  // 0.5 of a day is the default begin at 12:00.
  EXPECT_NEAR(rig.list.Items(0).ABeginLocalTime, 0.5, 1e-12);
}

TEST(CTPackageWind, ABadLineRaisesAndLeavesTheSetAsItWas) {
  struct TCase {
    const char* Name;
    const char* Text;
  };
  // In each case the bad line lies in the second section. A loader that changed the list while
  // reading would already have replaced the old event by the time it raised.
  const TCase cases[] = {
      {"bad Boolean", "[E-1]\n-1\n12:00:00\n[E-2]\nmaybe\n"},
      {"bad time", "[E-1]\n-1\n12:00:00\n[E-2]\n-1\nnoon\n"},
      {"bad integer", "[E-1]\n[E-2]\n-1\n12:00:00\n00:00:00\n00:00:00\n0\n00:00:00\nten\n"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TWindRig rig;
    // Add returns the new entry in the list and CopyTo fills it. Its values differ from the
    // defaults, so the check after the failed load can tell the old event from a freshly made one.
    Event(false, 9 * kHour, kHour, true, 4, 5).CopyTo(rig.list.Add());
    testsupport::WriteAll(rig.Path(), c.Text);
    EXPECT_THROW(rig.package.LoadListWindPatternTime(rig.list), EConvertError);
    ASSERT_EQ(rig.list.Count(), 1);
    ExpectSameEvent(rig.list.Items(0), Event(false, 9 * kHour, kHour, true, 4, 5));
  }
}

// Each bad value line is named by the file, its place after its section's header and its text;
// the set loaded before stays whole.
TEST(CTPackageWind, ADamagedFileNamesTheBadLineAndChangesNothing) {
  // Lines of an event: at start, local time, after start, length, periodic, period, then the
  // four indexes.
  const std::string good = "[E-1]\n-1\n12:00:00\n00:00:00\n00:00:00\n0\n00:00:00\n";
  // Start of the messages that count lines within a section. Messages about a cut line or a bad
  // header name the file alone and count from the top of the file.
  const std::string file = "Sea breeze00000000042.wtp ";
  const std::string whole = good + "10\n14\n0\n0\n";
  // Text and Message own their strings because many are joined in the table; a const char* into
  // such a temporary would dangle.
  struct TDamage {
    const char* Why;
    std::string Text;
    std::string Message;
  };
  // The index cases check the upper limits from both sides: 20, 28 and 10 pass on the lines before
  // the refused one, while 21, 29 and 11 are refused. The ninth-line case repeats the header
  // [E-1], so a repeated name starts an event of its own and the message refers to the second one.
  const TDamage cases[] = {
      {"empty Boolean", good + "[E-2]\n\n", file + "[E-2] line 1: '' is not a valid boolean value"},
      {"Boolean of binary bytes", good + "[E-2]\n\x01\x02\n",
       file + "[E-2] line 1: '\x01\x02' is not a valid boolean value"},
      {"hour 25", good + "[E-2]\n-1\n25:00:00\n",
       file + "[E-2] line 2: '25:00:00' is not a valid time"},
      {"time inf", "[Ebb]\n0\n12:00:00\ninf\n", file + "[Ebb] line 3: 'inf' is not a valid time"},
      {"time nan", good + "[E-2]\n-1\n12:00:00\n00:00:00\nnan\n",
       file + "[E-2] line 4: 'nan' is not a valid time"},
      {"index 1e60", good + "12\n1e60\n",
       file + "[E-1] line 8: '1e60' is not a valid integer value"},
      {"index beyond 32 bits", good + "4294967296\n",
       file + "[E-1] line 7: '4294967296' is not a valid integer value"},
      {"index of 300 digits", good + "1\n2\n3\n" + std::string(300, '7') + "\n",
       file + "[E-1] line 10: '" + std::string(300, '7') + "' is not a valid integer value"},
      // An index past its list's last step (or before its first) is no step: each list's own
      // length counts.
      {"linear speed index 21", good + "21\n", file + "[E-1] line 7: '21' is no step of its list"},
      {"linear speed index -1", good + "-1\n", file + "[E-1] line 7: '-1' is no step of its list"},
      {"linear angle index 29", good + "20\n29\n",
       file + "[E-1] line 8: '29' is no step of its list"},
      {"periodic speed index 11", good + "20\n28\n11\n",
       file + "[E-1] line 9: '11' is no step of its list"},
      {"periodic angle index 12", good + "20\n28\n10\n12\n",
       file + "[E-1] line 10: '12' is no step of its list"},
      // The file's end cut an event: inside a line ("12:0" reads as a time), or after one, where
      // the defaults would stand for the values the file held.
      {"cut inside a line", whole + "[E-2]\n-1\n12:0",
       "Sea breeze00000000042.wtp line 14: the file is cut off inside this line"},
      {"cut after a line", whole + "[E-2]\n-1\n12:00:00\n00:00:00\n",
       file + "[E-2] line 4: missing (the section ends after line 3)"},
      {"cut after the last event's ninth line", whole + whole.substr(0, whole.size() - 2),
       file + "[E-1] line 10: missing (the section ends after line 9)"},
      // A header with more on its line gives no event: the file would read as fewer events.
      {"one line", "[E-1] -1 12:00:00 00:00:00 00:00:00 0 00:00:00 10 14 0 0\n",
       "Sea breeze00000000042.wtp line 1: '[E-1]' is no section header of a line of its own"},
      {"header without its bracket", whole + "[E-2 and a long rest of its line\n-1\n",
       "Sea breeze00000000042.wtp line 12: '[E-2 and a long rest of ' is no section header of a "
       "line of its own"},
  };
  for (const TDamage& c : cases) {
    SCOPED_TRACE(c.Why);
    TWindRig rig;
    Event(false, 9 * kHour, kHour, true, 4, 5).CopyTo(rig.list.Add());
    testsupport::WriteAll(rig.Path(), c.Text);
    try {
      rig.package.LoadListWindPatternTime(rig.list);
      ADD_FAILURE() << "no error";
    } catch (const EConvertError& error) {
      // The whole text is compared, so a change to the wording, the line counting or the
      // shortening of a long header (24 characters are kept) has to be made here too.
      EXPECT_EQ(error.what(), c.Message);
    }
    ASSERT_EQ(rig.list.Count(), 1);
    ExpectSameEvent(rig.list.Items(0), Event(false, 9 * kHour, kHour, true, 4, 5));
  }
}

TEST(CTPackageWind, SaveAndLoadRoundTripUnderBothTimeSeparators) {
  for (const char separator : {':', '.'}) {
    SCOPED_TRACE(separator);
    // Declared inside the loop and before the separator changes, so the global setting is put back
    // after each pass, even when an assertion leaves the test early.
    testsupport::TFormatSettingsGuard restore;
    FormatSettings.TimeSeparator = separator;
    TWindRig rig;
    Event(false, 13.75 * kHour, 1.5 * kHour, true, 7, 9).CopyTo(rig.list.Add());
    Event(true, 0.5, 0.0, false, 10, 0).CopyTo(rig.list.Add());
    rig.package.SaveListWindPatternTime(rig.list);
    // 13.75 hours is 13:45. The colons are expected under both separators, so a file does not
    // depend on the settings of the user who saved it.
    EXPECT_NE(testsupport::ReadAll(rig.Path()).find("\n13:45:00\n"), std::string::npos);
    // A fresh list with the same name and key leads to the same file but holds no events, so what
    // it has afterwards came from the load.
    TListWindPatternTime loaded;
    loaded.AName = rig.list.AName;
    loaded.AOwnerKey = rig.list.AOwnerKey;
    rig.package.LoadListWindPatternTime(loaded);
    ASSERT_EQ(loaded.Count(), 2);
    ExpectSameEvent(loaded.Items(0), rig.list.Items(0));
    ExpectSameEvent(loaded.Items(1), rig.list.Items(1));
  }
}

TEST(CTPackageWind, AFileWrittenInTheUsersFormatStillReads) {
  testsupport::TFormatSettingsGuard restore;
  FormatSettings.TimeSeparator = '.';
  TWindRig rig;
  // The times use dots, as does the separator set above, so loading has to accept the user's own
  // format besides the fixed one with colons.
  testsupport::WriteAll(rig.Path(),
                        "[E-1]\n0\n13.30.00\n00.00.00\n01.00.00\n0\n00.00.00\n10\n14\n0\n0\n");
  rig.package.LoadListWindPatternTime(rig.list);
  ASSERT_EQ(rig.list.Count(), 1);
  EXPECT_NEAR(rig.list.Items(0).ABeginLocalTime, 13.5 * kHour, 1e-9);
  EXPECT_NEAR(rig.list.Items(0).ALength, kHour, 1e-9);
}

TEST(CTPackageWind, WithoutAValidFileNameNothingIsWrittenOrDeleted) {
  TWindRig rig;
  rig.list.Add();
  rig.package.SaveListWindPatternTime(rig.list);
  ASSERT_TRUE(FileExists(rig.Path()));
  TListWindPatternTime unnamed;
  unnamed.AName = "Sea breeze";
  // Only the key differs from the valid list, and it has two digits instead of eleven. The file
  // saved above must survive both calls.
  unnamed.AOwnerKey = "42";
  rig.package.SaveListWindPatternTime(unnamed);
  rig.package.DeleteListWindPatternTime(unnamed);
  EXPECT_TRUE(FileExists(rig.Path()));
  // With the valid key the same call does remove the file, so its survival above was due to the
  // key.
  rig.package.DeleteListWindPatternTime(rig.list);
  EXPECT_FALSE(FileExists(rig.Path()));
}

TEST(CTPackageWind, SetListForTheComboBox) {
  TWindRig rig;
  // Empty files are enough here, as the set list is made from the file names and not from the
  // events.
  testsupport::WriteAll(rig.documents.Root() + "Wind/Calm00000000001.wtp", "");
  testsupport::WriteAll(rig.documents.Root() + "Wind/Gusts00000000002.wtp", "");
  TComboBox combo;
  rig.package.LoadListOfListWindPatternTime(&combo, rig.list, "Gusts");
  EXPECT_EQ(rig.list.AListFiles.Count(), 2);
  EXPECT_EQ(rig.list.AListOwnerKey.Count(), 2);
  // The box has one entry more than there are files. It comes first, so Calm is at index 1 and
  // Gusts at 2.
  EXPECT_EQ(GetComboBoxItemCount(*rig.tools.FormTools, &combo), 3);
  EXPECT_EQ(GetComboBoxItemIndex(*rig.tools.FormTools, &combo), 2);
  // A name without a file selects the first entry, index 0.
  rig.package.LoadListOfListWindPatternTime(&combo, rig.list, "Storm");
  EXPECT_EQ(GetComboBoxItemIndex(*rig.tools.FormTools, &combo), 0);
}

TEST(CTPackageWind, CopyReplacesTheBoatsEvents) {
  TWindRig rig;
  for (int32_t i = 0; i < 3; ++i)
    Event(i == 1, kHour * i, kHour, i == 2, i, i).CopyTo(rig.list.Add());
  TPatternWind pattern;
  pattern.IsLoaded = true;
  // Five old events against three new ones: the copy has to shrink the list, not just overwrite
  // its front.
  pattern.ListEvents.resize(5);
  rig.package.CopyListWindPatternTime(rig.list, pattern);
  ASSERT_EQ(pattern.ListEvents.size(), 3u);
  EXPECT_TRUE(pattern.IsLoaded);
  // The flags become numbers in the boat's pattern: time base 1 counts from the start and 0 is
  // local time, and event type 1 is periodic.
  EXPECT_EQ(pattern.ListEvents[1].EventTimeBase, 1);
  EXPECT_EQ(pattern.ListEvents[0].EventTimeBase, 0);
  EXPECT_EQ(pattern.ListEvents[2].EventType, 1);
  EXPECT_NEAR(pattern.ListEvents[2].EventBeginTime, 2 * kHour, 1e-12);
  EXPECT_NEAR(pattern.ListEvents[2].EventBeginStart, 0.25 * kHour, 1e-12);
  EXPECT_NEAR(pattern.ListEvents[2].EventPeriod, 0.125 * kHour, 1e-12);
  EXPECT_EQ(pattern.ListEvents[2].EventSpeedLinear, 2);
  EXPECT_EQ(pattern.ListEvents[2].EventAngleLinear, 3);
  EXPECT_EQ(pattern.ListEvents[2].EventSpeedPeriodic, 2);
  EXPECT_EQ(pattern.ListEvents[2].EventAnglePeriodic, 2);
}

TEST(CTPackageWind, ResetCubesSwitchesEveryBoatsWindSourcesOff) {
  TWindRig rig;
  TDataFactory factory(0);
  TInterfaceRouting& routing = factory.InterfaceRouting;
  // Everything is switched on for each boat first; otherwise the checks after the reset could pass
  // on values that were off from the beginning.
  for (size_t b = 0; b < BoatCount; ++b) {
    routing.GRIBWindCube[b]->SetIsApplied(true);
    routing.GRIBWindCube[b]->SetIsActive(true);
    routing.PatternWindCube[b]->SetIsActive(true);
    routing.PatternWindTemporalName[b] = "Sea breeze";
    routing.PatternWindRegionalName[b] = "Gusts";
    routing.PatternWind[b].ListEvents.resize(2);
    factory.InterfaceCoachBoat.ListWindField.Items(static_cast<int32_t>(b)).IsActive = true;
    factory.InterfaceCoachBoat.ListWindField.Items(static_cast<int32_t>(b)).IsApplied = true;
  }
  routing.ListWindPatternTime.AName = "Sea breeze";
  routing.ListWindPatternTime.IsActive = true;
  // Both parts are passed because the state is split between them: cubes, patterns and names
  // belong to the routing, the wind field flags to the coach boat.
  rig.package.ResetCubes(routing, factory.InterfaceCoachBoat);
  for (size_t b = 0; b < BoatCount; ++b) {
    SCOPED_TRACE(b);
    EXPECT_FALSE(routing.GRIBWindCube[b]->GetIsApplied());
    EXPECT_FALSE(routing.GRIBWindCube[b]->GetIsActive());
    EXPECT_FALSE(routing.PatternWindCube[b]->GetIsActive());
    // The names are reset to these two texts and not to empty strings, unlike the name of the
    // shared set checked at the end.
    EXPECT_EQ(routing.PatternWindTemporalName[b], "none");
    EXPECT_EQ(routing.PatternWindRegionalName[b], "True wind");
    EXPECT_TRUE(routing.PatternWind[b].ListEvents.empty());
    EXPECT_FALSE(factory.InterfaceCoachBoat.ListWindField.Items(static_cast<int32_t>(b)).IsActive);
    EXPECT_FALSE(factory.InterfaceCoachBoat.ListWindField.Items(static_cast<int32_t>(b)).IsApplied);
  }
  EXPECT_TRUE(routing.ListWindPatternTime.AName.empty());
  EXPECT_FALSE(routing.ListWindPatternTime.IsActive);
}
