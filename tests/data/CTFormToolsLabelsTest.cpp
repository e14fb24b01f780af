// Labels and date and time edits of the UI toolbox: the value forms under both decimal
// separators, leg and map captions, the race clock, and the date and time getters.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/CTConstants.h"
#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsLabels.h"
#include "data/CTListCoachBoat.h"
#include "platform/fmx/DateTimeCtrls.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/SysUtils.h"
#include "tests/support/FormatSettingsGuard.h"
#include "tests/support/TestSupport.h"

namespace {

// Date-times count in days, so a second is 1/86400 of one.
constexpr double kSecond = 1.0 / 86400.0;
// 45091 is 14 June 2023 and 43831 is 1 January 2020 (days since 30 December 1899, python3).
constexpr double kJune14 = 45091;
constexpr double kJanuary1 = 43831;

// Runs with "." and with "," as the decimal separator.
class CTFormToolsLabelsNumbers : public testing::TestWithParam<char> {
 protected:
  void SetUp() override {
    // The separator is a global setting read when numbers are formatted, so it has to be set
    // before the first label is written. The guard settings_ is a member and is therefore built
    // before this line changes anything.
    FormatSettings.DecimalSeparator = GetParam();
    tools_.UnlockUI();
  }
  // text with every "." written as the separator in force; the dashes of a missing value are
  // the same text under every separator.
  static std::string L(std::string text) {
    // The dashes contain a "." that is not a decimal point. Without this test the comma run would
    // expect "-,-".
    if (text == "-.-") return text;
    std::replace(text.begin(), text.end(), '.', FormatSettings.DecimalSeparator);
    return text;
  }

  TFormTools tools_;
  TLabel number_, side_;
  // Entry 0 is the number and entry 1 the side. The tests pass these positions to the toolbox, so
  // the order matters.
  TObjectList registry_{&number_, &side_};

 private:
  testsupport::TFormatSettingsGuard settings_;
};

TEST_P(CTFormToolsLabelsNumbers, ValueLabel) {
  struct TCase {
    float Value;
    int32_t Digits;
    bool Valid;
    const char* Text;
  };
  // A value shows dashes when it is marked invalid or is 99999, the mark for not available, even
  // with Valid true. The digits choose the form of the dashes: 0 gives "-", and both 1 and 2 give
  // "-.-".
  const TCase cases[] = {{12.345f, 1, true, "12.3"}, {12.345f, 0, false, "-"},
                         {12.345f, 2, false, "-.-"}, {99999, 0, true, "-"},
                         {99999, 1, true, "-.-"},    {-3.25f, 2, true, "-3.25"},
                         {0, 0, true, "0"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    SetLabel(tools_, &registry_, 0, c.Value, c.Digits, c.Valid);
    EXPECT_EQ(number_.Text(), L(c.Text));
  }
}

TEST_P(CTFormToolsLabelsNumbers, SignedValueLabel) {
  struct TCase {
    float Value;
    bool Valid;
    const char* Text;
  };
  // A positive value gets a plus sign and zero gets none. Values of 99999 and beyond in either
  // direction read as missing, as 100000 and -99999 show.
  const TCase cases[] = {{2.5f, true, "+2.5"},  {-2.5f, true, "-2.5"}, {0, true, "0.0"},
                         {100000, true, "-.-"}, {-99999, true, "-.-"}, {2.5f, false, "-.-"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    SetLabelNum(tools_, &registry_, 0, c.Value, c.Valid);
    EXPECT_EQ(number_.Text(), L(c.Text));
  }
}

TEST_P(CTFormToolsLabelsNumbers, RelativeDirection) {
  struct TCase {
    float Value;
    bool Valid;
    const char* Number;
    const char* Side;
  };
  // The sign moves into the second label: -12.3 gives "12.3" and "P", 12.3 gives "12.3" and "S".
  // Zero has no side and shows dashes in both labels, just as an invalid or missing value does.
  const TCase cases[] = {{-12.3f, true, "12.3", "P"},
                         {12.3f, true, "12.3", "S"},
                         {0, true, "-.-", "-"},
                         {12.3f, false, "-.-", "-"},
                         {99999, true, "-.-", "-"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Value);
    SetLabelDirRel(tools_, &registry_, 0, 1, c.Value, c.Valid);
    EXPECT_EQ(number_.Text(), L(c.Number));
    EXPECT_EQ(side_.Text(), c.Side);
  }
  // The registry has two entries, so side number 2 is past its end. Both labels must be found
  // before either is written, or the number would change without its side.
  number_.SetText("kept");
  SetLabelDirRel(tools_, &registry_, 0, 2, 5, true);  // the side label is missing: nothing
  EXPECT_EQ(number_.Text(), "kept");
}

INSTANTIATE_TEST_SUITE_P(BothSeparators, CTFormToolsLabelsNumbers, testing::Values('.', ','),
                         [](const testing::TestParamInfo<char>& info) {
                           // Googletest allows letters, digits and underscores in these names, so
                           // the separators themselves cannot be used.
                           return std::string(info.param == '.' ? "Point" : "Comma");
                         });

TEST(CTFormToolsLabels, LegCaptionReplacesTheWholeTrailingNumber) {
  struct TCase {
    const char* Text;
    int32_t IndexLeg;
    const char* Caption;
  };
  // The digits at the end are removed as a whole and the leg index plus 1 is put there. "Leg 10"
  // with index 0 must give "Leg 1", not "Leg 11", and in "Boat 2 - Leg 12" the 2 in the middle is
  // kept. A text without a trailing number just gets one appended.
  const TCase cases[] = {{"Leg 1", 1, "Leg 2"},
                         {"Leg 9", 9, "Leg 10"},
                         {"Leg 10", 10, "Leg 11"},
                         {"Leg 10", 0, "Leg 1"},
                         {"Boat 2 - Leg 12", 2, "Boat 2 - Leg 3"},
                         {"Leg ", 4, "Leg 5"},
                         {"", 0, "1"}};
  TFormTools tools;
  tools.UnlockUI();
  TLabel label;
  TEdit edit;
  const TObjectList registry{&label, &edit};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    label.SetText(c.Text);
    SetLabel(tools, &registry, 0, c.IndexLeg);
    EXPECT_EQ(label.Text(), c.Caption);
  }
  SetLabel(tools, &registry, 1, 3);  // not a label: nothing
  EXPECT_EQ(edit.Text(), "");
}

TEST(CTFormToolsLabels, DateTimeCaptions) {
  TFormTools tools;
  tools.UnlockUI();
  TLabel label;
  const TObjectList registry{&label};
  const double evening = kJune14 + 18.5 / 24.0;
  // The braces make the argument a TDateTime, so the date-time form is chosen among the overloads
  // of SetLabel.
  SetLabel(tools, &label, TDateTime{evening});
  EXPECT_EQ(label.Text(), "14.06.2023     18:30");
  // The map caption drops both the folder and the extension. With the zero date-time further down,
  // the name stands alone.
  SetLabel(tools, &registry, 0, std::string("/charts/Harbour.map"), evening);
  EXPECT_EQ(label.Text(), "Harbour - 14.06.2023 - Local time 18:30");
  SetLabel(tools, &registry, 0, TDateTime{evening});
  EXPECT_EQ(label.Text(), "14.06.2023 - Local time 18:30");
  SetLabel(tools, &registry, 0, std::string("/charts/Harbour.map"), TDateTime{0});
  EXPECT_EQ(label.Text(), "Harbour");
  SetLabel(tools, &label, 0xFFFF0000, "red");
  EXPECT_EQ(label.TextSettings().FontColor, 0xFFFF0000u);
  EXPECT_EQ(label.Text(), "red");
  SetLabelTimeOfDay(tools, &registry, 0, 3 * 3600 + 25 * 60);
  EXPECT_EQ(label.Text(), "03:25");
  // Seconds appear when they are not zero: 3 h 25 min above reads "03:25", while 86399 s reads
  // "23:59:59". SetLabelTime, next, shows minutes and seconds instead, so 95 s reads "01:35".
  SetLabelTimeOfDay(tools, &registry, 0, 86399);  // the day's last second
  EXPECT_EQ(label.Text(), "23:59:59");
  SetLabelTime(tools, &registry, 0, 95);
  EXPECT_EQ(label.Text(), "01:35");
}

// The race starts at 10:00 and finishes at 14:00 of 14 June 2023; the track begins at 09:00.
TEST(CTFormToolsLabels, RaceClock) {
  const double start = kJune14 + 10.0 / 24.0, finish = kJune14 + 14.0 / 24.0;
  struct TCase {
    const char* Name;
    double DateTime;
    double TrackTime;
    bool Visible;
    const char* Text;
  };
  // The order of the cases matters because they share one label: "120:00" in the third case is
  // left from the second. Minutes run on past the hour, 7200 s giving 120:00. Before the start the
  // clock counts from the start of the track: 60 s before a start that lies 3600 s after it leaves
  // 3540 s, or 59:00.
  const TCase cases[] = {
      {"95 s after the start", start + 95 * kSecond, 0, true, "01:35"},
      {"2 h after the start", start + 7200 * kSecond, 0, true, "120:00"},
      {"before the start, no track time", start - 60 * kSecond, 0, false, "120:00"},
      {"before the start, track running", start - 60 * kSecond, start - 3600 * kSecond, true,
       "59:00"},
      {"after the finish", finish + 60 * kSecond, 0, false, "59:00"},
      {"before the track", start - 7200 * kSecond, start - 3600 * kSecond, false, "59:00"}};
  TFormTools tools;
  tools.UnlockUI();
  TLabel label;
  const TObjectList registry{&label};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    SetLabelTimeThreadSafe(tools, &registry, 0, c.DateTime, c.TrackTime, start, finish);
    EXPECT_EQ(label.Visible(), c.Visible);
    EXPECT_EQ(label.Text(), c.Text);  // a hidden clock keeps its last text
  }
}

TEST(CTFormToolsLabels, SelectedCoachBoatOrData) {
  TDataFactory factory(0);
  // This refers to the factory's own list, so the boats set up in the loop are the ones the label
  // function finds.
  TListCoachBoat& boats = factory.InterfaceCoachBoat.ListCoachBoat;
  TFormTools tools;
  tools.UnlockUI();
  TLabel label;
  const TObjectList registry{&label};
  struct TCase {
    int32_t Boats;
    int32_t Index;
    const char* Text;
  };
  // With two boats the valid indices are 0 and 1. Index 2, just past the end, and -1 both fall
  // back to "DATA", as does an empty list.
  const TCase cases[] = {{0, 0, "DATA"}, {2, 1, "Boat 1"}, {2, 2, "DATA"}, {2, -1, "DATA"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Index);
    boats.Clear();
    for (int32_t i = 0; i < c.Boats; ++i) boats.Add().OwnerName = "Boat " + std::to_string(i);
    boats.Index = c.Index;
    SetLabelListViewCurrentMobile(tools, &registry, 0, &factory);
    EXPECT_EQ(label.Text(), c.Text);
  }
  // The two ends of the registry are treated differently: a negative index throws, while one past
  // the last entry is ignored.
  EXPECT_THROW(SetLabelListViewCurrentMobile(tools, &registry, -1, &factory),
               EArgumentOutOfRangeException);
  SetLabelListViewCurrentMobile(tools, &registry, 1, &factory);  // past the registry: nothing
}

TEST(CTFormToolsLabels, DateAndTimeEditsReplaceTheirPartOnly) {
  TFormTools tools;
  tools.UnlockUI();
  TDateEdit dateEdit;
  TTimeEdit timeEdit;
  SetDateEdit(tools, &dateEdit, kJune14 + 18.5 / 24.0);
  EXPECT_EQ(dateEdit.Date(), kJune14);
  const double morning2020 = kJanuary1 + 7.25 / 24.0;
  // The day comes from the edit and the time from the argument, so 1 January 07:15 becomes 14 June
  // 07:15. Fractions such as 7.25 / 24 are not exact in binary, hence the tolerance of 1e-9 days,
  // which is less than a tenth of a millisecond.
  EXPECT_NEAR(GetDateEdit(tools, &dateEdit, morning2020), kJune14 + 7.25 / 24.0, 1e-9);  // days
  SetTimeEdit(tools, &timeEdit, 13.75 / 24.0);
  // This is the reverse: the day of the argument stays and the edit gives 13:45. Without an
  // argument, as in the next line, the result is the bare fraction of a day.
  EXPECT_NEAR(GetTimeEdit(tools, &timeEdit, morning2020), kJanuary1 + 13.75 / 24.0, 1e-9);
  EXPECT_NEAR(GetTimeEdit(tools, &timeEdit), 13.75 / 24.0, 1e-9);
}

// An unset shown time (the zero date, or any date-time up to the last unset one) leaves new edits
// showing nothing; a set one fills both, and a later unset one leaves them as they were.
TEST(CTFormToolsLabels, DateTimeEditsShowOnlyASetDateTime) {
  TFormTools tools;
  tools.UnlockUI();
  const double evening = kJune14 + 18.5 / 24.0;
  // The second value is the limit itself, which still counts as unset.
  for (const double unset : {0.0, LastUnsetDateTime}) {
    SCOPED_TRACE(unset);
    // Both edits are made anew in each pass, since the first checks need edits that have not been
    // given a value.
    TDateEdit dateEdit;
    TTimeEdit timeEdit;
    const TObjectList registry{&dateEdit, &timeEdit};
    SetDateTimeEdits(tools, &registry, 0, 1, unset);
    EXPECT_TRUE(dateEdit.IsEmpty());
    EXPECT_TRUE(timeEdit.IsEmpty());
    EXPECT_EQ(dateEdit.Text() + timeEdit.Text(), "");
    SetDateTimeEdits(tools, &dateEdit, &timeEdit, evening);
    EXPECT_EQ(dateEdit.Date(), kJune14);
    EXPECT_NEAR(timeEdit.Time(), 18.5 / 24.0, 1e-9);
    // An unset date-time is ignored and does not empty the edits, so the evening set before must
    // still be there.
    SetDateTimeEdits(tools, &registry, 0, 1, unset);
    EXPECT_EQ(dateEdit.Date(), kJune14);
    EXPECT_NEAR(timeEdit.Time(), 18.5 / 24.0, 1e-9);
  }
}

// While the lock is set the getters give defined values: 0, or the date-time passed in.
TEST(CTFormToolsLabels, DateAndTimeGettersWhileLocked) {
  TFormTools tools;  // locked
  TDateEdit dateEdit;
  TTimeEdit timeEdit;
  // The values are put into the controls themselves, so the zeros below come from the lock and not
  // from empty edits. After UnlockUI the same registry call gives 0.5.
  dateEdit.SetDate(kJune14);
  timeEdit.SetTime(0.5);
  const TObjectList registry{&timeEdit, nullptr};
  const double given = kJanuary1 + 0.25;
  EXPECT_EQ(GetDateEdit(tools, &dateEdit), 0.0);
  EXPECT_EQ(GetDateEdit(tools, &dateEdit, given), given);
  EXPECT_EQ(GetTimeEdit(tools, &timeEdit), 0.0);
  EXPECT_EQ(GetTimeEdit(tools, &registry, 0), 0.0);
  EXPECT_EQ(GetTimeEdit(tools, &timeEdit, given), given);
  tools.UnlockUI();
  EXPECT_EQ(GetTimeEdit(tools, &registry, 0), 0.5);
  // With the lock clear, a null control gives the same defined results as the lock does: 0, or the
  // date-time passed in.
  EXPECT_EQ(GetTimeEdit(tools, &registry, 1), 0.0);
  EXPECT_EQ(GetDateEdit(tools, nullptr, given), given);
}

}  // namespace
