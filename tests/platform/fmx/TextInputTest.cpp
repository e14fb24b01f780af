// Text, date and time entry as a user makes it through a window's pointer and keyboard: the
// caret and the selection of an edit (select-all by Ctrl+A, by a Tab into it and by a double
// click; typing over a selection; the part of a wide text shown following the caret), the field-wise input of the date and time edits (digits,
// separators, Backspace, arrows, wheel, OnChange when confirmed), and the scroll box's wheel and
// scroll bar.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/fmx/DateTimeCtrls.h"
#include "platform/fmx/FormInput.h"
#include "platform/fmx/FormRenderer.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "tests/support/FormatSettingsGuard.h"

namespace {

constexpr TShiftState kCtrl{TShiftStateItem::ssCtrl};
constexpr TShiftState kShift{TShiftStateItem::ssShift};

// A form with two edits, a date edit and a time edit side by side on one row.
class TextInputTest : public ::testing::Test {
 protected:
  TextInputTest() {
    Form.SetClientWidth(600);
    Form.SetClientHeight(200);
    float x = 10;
    for (TControl* control : std::vector<TControl*>{First, Second, Date, Time}) {
      control->SetParent(&Form);
      control->SetBounds(x, 10, 120, 24);
      x += 140;
    }
    First->OnChange = [this](TObject*) { ++EditChanges; };
    Date->OnChange = [this](TObject*) { ++DateChanges; };
    Date->OnRefuse = [this](TObject*) { DateRefusals.push_back(Date->Refusal()); };
    Time->OnChange = [this](TObject*) { ++TimeChanges; };
  }

  void Click(TPointF point, int clicks = 1) {
    Input.MouseDown(TMouseButton::mbLeft, {}, point, clicks);
    Input.MouseUp(TMouseButton::mbLeft, {}, point);
  }
  // A press into control at x px from its left edge.
  void ClickAt(const TControl& control, float x, int clicks = 1) {
    const TRectF r = control.AbsoluteRect();
    Click({r.Left + x, r.Top + 12}, clicks);
  }
  // Keys written as text: "{Left}", "{S-Left}" (with Shift), "{C-A}" (with Ctrl) and the other
  // named keys in braces; any other character is typed.
  void Keys(const std::string& script) {
    static const struct {
      const char* Name;
      uint16_t Key;
    } kNamed[] = {{"Left", vkLeft}, {"Right", vkRight},  {"Home", vkHome}, {"End", vkEnd},
                  {"Up", vkUp},     {"Down", vkDown},    {"Back", vkBack}, {"Del", vkDelete},
                  {"Tab", vkTab},   {"Return", vkReturn}};
    for (size_t i = 0; i < script.size();) {
      if (script[i] != '{') {
        Input.TypeText(std::string(1, script[i++]));
        continue;
      }
      const size_t end = script.find('}', i);
      std::string name = script.substr(i + 1, end - i - 1);
      i = end + 1;
      TShiftState shift;
      if (name.rfind("S-", 0) == 0) shift = kShift;
      if (name.rfind("C-", 0) == 0) shift = kCtrl;
      if (!shift.Contains(TShiftStateItem::ssShift) && !shift.Contains(TShiftStateItem::ssCtrl))
        name = "--" + name;
      name = name.substr(2);
      if (name.size() == 1) {
        Input.KeyDown(static_cast<uint16_t>(name[0]), shift);
        continue;
      }
      for (const auto& named : kNamed)
        if (name == named.Name) Input.KeyDown(named.Key, shift);
    }
  }
  // The x of the gap after the first columns characters of an edit's text.
  static float Gap(const TEdit& edit, int columns) {
    return edit.TextLeft() +
           PlainTextWidth(Utf8Left(edit.Text(), columns), edit.EffectiveFontSize());
  }
  // The x of the middle of a date or time edit's field.
  static float FieldMiddle(const TCustomDateTimeEdit& edit, int field) {
    const TDateTimeField f = edit.Fields()[static_cast<size_t>(field)];
    const std::string text = edit.Text();
    return TPlainLook::TextInset +
           (PlainTextWidth(Utf8Left(text, f.Start), kStyleFontSize) +
            PlainTextWidth(Utf8Left(text, f.Start + f.Length), kStyleFontSize)) /
               2;
  }

  testsupport::TFormatSettingsGuard Guard;
  TForm Form;
  TEdit* First = new TEdit(&Form);
  TEdit* Second = new TEdit(&Form);
  TDateEdit* Date = new TDateEdit(&Form);
  TTimeEdit* Time = new TTimeEdit(&Form);
  TFormInput Input{Form};
  int EditChanges = 0;
  int DateChanges = 0;
  std::vector<std::string> DateRefusals;
  int TimeChanges = 0;
};

// ----- Edits ------------------------------------------------------------------------------------

struct TEditCase {
  const char* Start;  // the edit's text before
  int Caret;  // where a click puts the caret (-1: a double click)
  const char* Keys;  // then these keys
  const char* Text;  // the text after
  int CaretAfter;
  int SelLengthAfter;
};

constexpr TEditCase kEditCases[] = {
    {"18.5", 4, "{C-A}22", "22", 2, 0},  // select-all, then typing replaces
    {"18.5", 2, "7", "187.5", 3, 0},  // a click puts the caret between characters
    {"18.5", -1, "9", "9", 1, 0},  // a double click selects the whole text
    {"18.5", 4, "{Back}{Back}", "18", 2, 0},
    {"18.5", 0, "{Del}", "8.5", 0, 0},
    {"18.5", 4, "{Home}{Right}{Del}", "1.5", 1, 0},
    {"18.5", 4, "{S-Left}{S-Left}{Back}", "18", 2, 0},
    {"18.5", 1, "{S-End}", "18.5", 4, 3},  // Shift stretches the selection
    {"18.5", 4, "{C-A}{Left}x", "x18.5", 1, 0},  // Left ends a selection at its start
    {"18.5", 4, "{Right}{Right}{Back}{Back}{Back}{Back}{Back}", "", 0, 0},
    {"Ærø", 3, "{Left}{Back}", "Æø", 1, 0},  // characters, not bytes
    {"", 0, "{Back}{Del}{Left}", "", 0, 0},
};

TEST_F(TextInputTest, TheCaretAndTheSelectionFollowPointerAndKeys) {
  for (const TEditCase& c : kEditCases) {
    SCOPED_TRACE(std::string(c.Start) + " " + c.Keys);
    First->SetText(c.Start);
    if (c.Caret < 0) {
      ClickAt(*First, Gap(*First, 1), 1);
      ClickAt(*First, Gap(*First, 1), 2);
    } else {
      ClickAt(*First, Gap(*First, c.Caret) + 0.5f);
    }
    Keys(c.Keys);
    EXPECT_EQ(First->Text(), c.Text);
    EXPECT_EQ(First->CaretPosition(), c.CaretAfter);
    EXPECT_EQ(First->SelLength(), c.SelLengthAfter);
  }
}

TEST_F(TextInputTest, ATabIntoAnEditSelectsItsTextSoThatTypingReplacesIt) {
  First->SetText("12");
  Second->SetText("270");
  ClickAt(*First, 100);
  EXPECT_EQ(First->SelLength(), 0);  // a press puts the caret: no selection
  Keys("{Tab}");
  ASSERT_TRUE(Second->IsFocused());
  EXPECT_EQ(Second->SelText(), "270");
  Keys("180");
  EXPECT_EQ(Second->Text(), "180");
  Keys("{S-Tab}");
  EXPECT_EQ(First->SelText(), "12");
}

TEST_F(TextInputTest, TypingTracksEveryKeyAndChangesOnceConfirmed) {
  int tracked = 0;
  First->OnChangeTracking = [&](TObject*) { ++tracked; };
  First->SetText("5");
  EditChanges = 0;
  tracked = 0;
  ClickAt(*First, 100);
  Keys("{C-A}12{Back}3");
  EXPECT_EQ(tracked, 4);
  EXPECT_EQ(EditChanges, 0);
  Keys("{Return}");
  EXPECT_EQ(EditChanges, 1);
  EXPECT_EQ(First->Text(), "13");
}

TEST_F(TextInputTest, MaxLengthAndReadOnlyHoldAgainstTypingOverASelection) {
  const struct {
    const char* Keys;
    const char* Text;
  } cases[] = {
      {"{End}{Left}{Left}x", "1234"},  // a full text takes nothing at the caret inside it
      {"{Home}x", "1234"},  // nor before its first character
      {"{End}{Left}{Left}{S-Left}xy", "1x34"},  // one selected character makes room for one
  };
  First->SetMaxLength(4);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Keys);
    First->SetText("1234");
    ClickAt(*First, 100);
    Keys(c.Keys);
    EXPECT_EQ(First->Text(), c.Text);
  }
  First->SetText("1234");
  ClickAt(*First, 100);
  Keys("{S-Left}{S-Left}abc");  // two selected characters make room for two
  EXPECT_EQ(First->Text(), "12ab");
  First->SetReadOnly(true);
  Keys("{C-A}x{Back}");
  EXPECT_EQ(First->Text(), "12ab");
  EXPECT_EQ(First->SelLength(), 4);  // selecting still works
}

// ----- An edit's text wider than its box ---------------------------------------------------------

// Two settings problems joined into one message line: far wider than the 120 px edits.
const std::string kLongText =
    "GybelineDefault.ini [COMMON] line 3 (IndexUnit): 7 is no choice - [ANALYTICS] line 13";

// Which part of the text shows: its start at the box's left or its end at the box's right.
enum class TShown { Start, End };

struct TScrollCase {
  std::string Start;  // the edit's text before
  bool ReadOnly;
  const char* Keys;  // after a press before the text's first character
  std::string Text;  // the text after
  int Caret;  // where the caret stands after (-1: after the text's end)
  TShown Shown;
};

const TScrollCase kScrollCases[] = {
    {kLongText, false, "{End}", kLongText, -1, TShown::End},
    {kLongText, false, "{End}{Home}", kLongText, 0, TShown::Start},
    {kLongText, false, "{End}{Left}{Left}", kLongText, 83, TShown::End},  // still in view
    {kLongText, false, "{S-End}", kLongText, -1, TShown::End},  // a selection stretched
    {kLongText, false, "{End}xy", kLongText + "xy", -1, TShown::End},
    {kLongText, false, "{End}{Back}{Back}{Back}", kLongText.substr(0, 82), -1,
     TShown::End},  // shortened: no gap past the text's end
    {kLongText, false, "{End}{S-Home}{Back}", "", 0, TShown::Start},  // all of it removed
    {kLongText, true, "{End}x{Back}", kLongText, -1, TShown::End},  // read-only: read, not typed
    {kLongText, true, "{End}{Home}", kLongText, 0, TShown::Start},
    {"18.5", false, "{End}", "18.5", -1, TShown::Start},  // a text that fits stays put
};

TEST_F(TextInputTest, TheShownPartOfAWideTextFollowsTheCaret) {
  const float right = First->Width() - TPlainLook::TextInset;
  for (const TScrollCase& c : kScrollCases) {
    SCOPED_TRACE(c.Start + " " + c.Keys + (c.ReadOnly ? " read-only" : ""));
    First->SetReadOnly(c.ReadOnly);
    First->SetText("");
    First->SetText(c.Start);
    ClickAt(*First, TPlainLook::TextInset);
    Keys(c.Keys);
    ASSERT_EQ(First->Text(), c.Text);
    const int length = Utf8Length(c.Text);
    EXPECT_EQ(First->CaretPosition(), c.Caret < 0 ? length : c.Caret);
    const float caret = Gap(*First, First->CaretPosition());
    EXPECT_GE(caret, TPlainLook::TextInset - 0.01f);  // the caret in view
    EXPECT_LE(caret, right + 0.01f);
    if (c.Shown == TShown::Start) {
      EXPECT_FLOAT_EQ(First->TextLeft(), TPlainLook::TextInset);
    } else {
      EXPECT_NEAR(Gap(*First, length), right, 0.01f);
    }
  }
}

TEST_F(TextInputTest, RightArrowsPastTheBoxBringTheCaretInAtItsRight) {
  First->SetText(kLongText);
  ClickAt(*First, TPlainLook::TextInset);
  for (int i = 0; i < 40; ++i) Keys("{Right}");
  ASSERT_EQ(First->CaretPosition(), 40);
  EXPECT_NEAR(Gap(*First, 40), First->Width() - TPlainLook::TextInset, 0.01f);
  Keys("{Left}");  // back within the part shown: nothing moves
  EXPECT_NEAR(Gap(*First, 40), First->Width() - TPlainLook::TextInset, 0.01f);
}

// Where a press falls is measured from the box's right edge, where End put the text's end: the
// caret lands at the gap under the pointer in the part shown, not in the text's unscrolled start.
TEST_F(TextInputTest, APressOnAScrolledEditPutsTheCaretUnderThePointer) {
  First->SetText(kLongText);
  ClickAt(*First, TPlainLook::TextInset);
  Keys("{End}");
  const int length = Utf8Length(kLongText);
  const float width = PlainTextWidth(kLongText, First->EffectiveFontSize());
  const float right = First->Width() - TPlainLook::TextInset;
  for (int fromEnd : {1, 6, 12}) {
    SCOPED_TRACE(fromEnd);
    const float gap =
        right - width +
        PlainTextWidth(Utf8Left(kLongText, length - fromEnd), First->EffectiveFontSize());
    ClickAt(*First, gap + 0.5f);
    EXPECT_EQ(First->CaretPosition(), length - fromEnd);
  }
}

// A drag from the text's start to past the box's right edge selects up to the character under the
// pointer and brings it into view.
TEST_F(TextInputTest, ADragPastTheRightEdgeSelectsAndScrolls) {
  First->SetText(kLongText);
  const TRectF r = First->AbsoluteRect();
  const float y = r.Top + 12;
  Input.MouseDown(TMouseButton::mbLeft, {}, {r.Left + TPlainLook::TextInset, y});
  for (float x = r.Left + 20; x <= r.Right + 60; x += 20)
    Input.MouseMove({TShiftStateItem::ssLeft}, {x, y});
  Input.MouseUp(TMouseButton::mbLeft, {}, {r.Right + 60, y});
  EXPECT_EQ(First->SelStart(), 0);
  EXPECT_GT(First->SelLength(), 0);
  EXPECT_EQ(First->SelLength(), First->CaretPosition());
  EXPECT_NEAR(Gap(*First, First->CaretPosition()), First->Width() - TPlainLook::TextInset, 0.01f);
  const int selected = First->SelLength();
  Input.MouseMove({}, {r.Left + 30, y});  // the button up: a move selects no more
  EXPECT_EQ(First->SelLength(), selected);
}

// What the program does to a scrolled edit's text or box brings the view back within the text.
TEST_F(TextInputTest, AShorterTextOrAWiderBoxShowsTheTextFromItsStart) {
  const std::function<void()> changes[] = {
      [this] { First->SetText("18.5"); },  // a message that fits
      [this] { First->SetText(kLongText + "; more"); },  // a new message shows its start
      [this] { First->SetWidth(1000); },  // the box grown past the text
  };
  for (const auto& change : changes) {
    First->SetWidth(120);
    First->SetText(kLongText);
    ClickAt(*First, TPlainLook::TextInset);
    Keys("{End}");
    ASSERT_GT(TPlainLook::TextInset - First->TextLeft(), 0);
    change();
    EXPECT_FLOAT_EQ(First->TextLeft(), TPlainLook::TextInset);
  }
}

// ----- Date and time edits ----------------------------------------------------------------------

// Days since 1899-12-30, from Python's date arithmetic.
constexpr double k2026Jan01 = 46023;
constexpr double k2026Jan25 = 46047;
constexpr double k2026Jan31 = 46053;
constexpr double k2026Feb01 = 46054;
constexpr double k2026Feb28 = 46081;
constexpr double k2026Mar01 = 46082;
constexpr double k2026Mar30 = 46111;
constexpr double k2026Jun14 = 46187;
constexpr double k2025Feb15 = 45703;
constexpr double k2024Feb29 = 45351;
constexpr double k2026Jul31 = 46234;
constexpr double k2027Jan01 = 46388;
constexpr double k2027Jun14 = 46552;

struct TDateCase {
  double Start;
  int Field;  // the field a press selects first
  const char* Keys;
  double Date;  // the date after
  int Changes;  // OnChange events
  const char* Text;  // shown after
  const char* Refusal = nullptr;  // the refusal of a date that does not exist
};

constexpr TDateCase kDateCases[] = {
    {k2026Jan01, 0, "14062027", k2027Jun14, 1, "14.06.2027"},  // all fields typed: one change
    {k2026Jan01, 0, "1.3.", k2026Mar01, 0, "01.03.2026"},  // a separator ends a field
    {k2026Jan01, 0, "1{Back}25{Return}", k2026Jan25, 1, "25.01.2026"},
    // A date that does not exist is refused whole; the edit keeps its value.
    {k2026Jan31, 1, "2{Return}", k2026Jan31, 0, "31.01.2026",
     "Error: 31.02.2026 is not a date"},  // the day the month lacks
    {k2025Feb15, 0, "29022025", k2025Feb15, 0, "15.02.2025", "Error: 29.02.2025 is not a date"},
    {k2025Feb15, 0, "29022024", k2024Feb29, 1, "29.02.2024"},  // a leap year has it
    {k2025Feb15, 0, "29{Return}", k2025Feb15, 0, "15.02.2025", "Error: 29.02.2025 is not a date"},
    {k2026Jan01, 1, "13{Return}", k2026Jan01, 0, "01.01.2026", "Error: 01.13.2026 is not a date"},
    {k2026Jan01, 0, "00{Return}", k2026Jan01, 0, "01.01.2026", "Error: 00.01.2026 is not a date"},
    {k2026Jan01, 2, "0000", k2026Jan01, 0, "01.01.2026", "Error: 01.01.0000 is not a date"},
    {k2026Jan31, 0, "{Up}", k2026Feb01, 1, "01.02.2026"},  // a step carries
    {k2026Jan31, 1, "{Up}", k2026Feb28, 1, "28.02.2026"},
    {k2026Jun14, 2, "{Up}{Up}{Down}", k2026Jun14 + 365, 3, "14.06.2027"},
    {k2026Jan01, 0, "{Right}{Right}{Down}", k2026Jan01 - 365, 1, "01.01.2025"},
    {k2026Jan01, 2, "{Left}{Left}{Left}3{Tab}", k2026Jan01 + 2, 1, "03.01.2026"},  // Tab confirms
    {k2026Jan01, 2, "202", k2026Jan01, 0, "01.01.202"},  // a year being typed
    // A day typed while the month shown lacks it comes back with the month typed after it.
    {k2026Jun14, 0, "31072026", k2026Jul31, 1, "31.07.2026"},
    {k2026Feb01, 0, "30032026", k2026Mar30, 1, "30.03.2026"},
    {k2026Jun14, 0, "31022026", k2026Jun14, 0, "14.06.2026",
     "Error: 31.02.2026 is not a date"},  // one that lacks it too
};

TEST_F(TextInputTest, DatesAreTypedAndSteppedFieldByField) {
  for (const TDateCase& c : kDateCases) {
    SCOPED_TRACE(c.Keys);
    Date->SetDate(c.Start);
    Form.SetFocused(nullptr);
    ClickAt(*Date, FieldMiddle(*Date, c.Field));
    ASSERT_EQ(Date->SelectedField(), c.Field);
    DateChanges = 0;
    DateRefusals.clear();
    Keys(c.Keys);
    EXPECT_EQ(Date->Date(), c.Date);
    EXPECT_EQ(DateChanges, c.Changes);
    EXPECT_EQ(Date->Text(), c.Text);
    EXPECT_EQ(DateRefusals,
              c.Refusal ? std::vector<std::string>{c.Refusal} : std::vector<std::string>{});
  }
}

// Leaving the edit confirms what was typed: a date that does not exist is refused there too.
TEST_F(TextInputTest, ADateThatDoesNotExistIsRefusedOnLeavingTheEdit) {
  Date->SetDate(k2025Feb15);
  Form.SetFocused(nullptr);
  ClickAt(*Date, FieldMiddle(*Date, 0));
  DateChanges = 0;
  Keys("29");
  ClickAt(*First, TPlainLook::TextInset + 1);
  ASSERT_TRUE(First->IsFocused());
  EXPECT_EQ(Date->Date(), k2025Feb15);
  EXPECT_EQ(Date->Text(), "15.02.2025");
  EXPECT_EQ(DateChanges, 0);
  EXPECT_EQ(DateRefusals, std::vector<std::string>{"Error: 29.02.2025 is not a date"});
}

// The zero date (30.12.1899) is no value anybody chose: a new edit shows nothing, and keys, the
// wheel and presses change nothing, until the program sets a value, midnight included.
TEST_F(TextInputTest, NewDateAndTimeEditsShowNothingUntilAValueIsSet) {
  for (TCustomDateTimeEdit* edit :
       {static_cast<TCustomDateTimeEdit*>(Date), static_cast<TCustomDateTimeEdit*>(Time)}) {
    SCOPED_TRACE(edit == Date ? "date" : "time");
    EXPECT_TRUE(edit->IsEmpty());
    EXPECT_EQ(edit->Text(), "");
    EXPECT_TRUE(edit->Fields().empty());
    ClickAt(*edit, TPlainLook::TextInset + 1);
    Keys("150620{Up}{Return}");
    Input.MouseWheel({}, edit->AbsoluteRect().CenterPoint(), 1);
    EXPECT_TRUE(edit->IsEmpty());
    EXPECT_EQ(edit->Text(), "");
  }
  EXPECT_EQ(DateChanges + TimeChanges, 0);
  Time->SetTime(0);
  EXPECT_FALSE(Time->IsEmpty());
  EXPECT_EQ(Time->Text(), "00:00");
  EXPECT_EQ(TimeChanges, 1);  // a first value differs from none
  Date->SetDate(k2026Jan01);
  EXPECT_EQ(Date->Text(), "01.01.2026");
  EXPECT_EQ(DateChanges, 1);
}

TEST_F(TextInputTest, TheWheelStepsTheSelectedFieldAndChangesEachTime) {
  Date->SetDate(k2026Jan01);
  ClickAt(*Date, FieldMiddle(*Date, 2));
  DateChanges = 0;
  const TPointF over = Date->AbsoluteRect().CenterPoint();
  Input.MouseWheel({}, over, 1);
  EXPECT_EQ(Date->Date(), k2027Jan01);
  Input.MouseWheel({}, over, -2);
  EXPECT_EQ(Date->Date(), k2026Jan01 - 365);
  EXPECT_EQ(DateChanges, 2);
}

TEST_F(TextInputTest, TimesAreTypedAndSteppedAndWrapRoundMidnight) {
  Time->SetTime(14.0 / 24 + 6.0 / 1440);
  EXPECT_EQ(Time->Text(), "14:06");
  ClickAt(*Time, FieldMiddle(*Time, 1));
  Keys("{Up}");
  EXPECT_EQ(Time->Text(), "14:07");
  EXPECT_NEAR(Time->Time(), 14.0 / 24 + 7.0 / 1440, 1e-9);  // within a tenth of a millisecond
  Keys("{Home}0930");  // "0" keeps the hour open, "09" ends it; "3" keeps the minutes open
  EXPECT_EQ(Time->Text(), "09:30");
  EXPECT_NEAR(Time->Time(), 9.5 / 24, 1e-9);
  Time->SetTime(23.0 / 24 + 59.0 / 1440);
  TimeChanges = 0;
  Keys("{End}{Up}");
  EXPECT_EQ(Time->Text(), "00:00");
  EXPECT_DOUBLE_EQ(Time->Time(), 0);
  Keys("{Home}25{Return}");  // an hour beyond 23 is held at 23
  EXPECT_EQ(Time->Text(), "23:00");
  EXPECT_EQ(TimeChanges, 2);
}

// Either field steps round midnight downwards as well as upwards, to the time of the same day.
TEST_F(TextInputTest, BothTimeFieldsStepRoundMidnightEitherWay) {
  const struct {
    int Hour, Minute;
    int Field;  // 0 hours, 1 minutes
    const char* Keys;
    int ToHour, ToMinute;
  } cases[] = {
      {0, 30, 0, "{Down}", 23, 30},
      {0, 0, 1, "{Down}", 23, 59},
      {0, 30, 0, "{Down}{Down}{Up}", 23, 30},
      {23, 30, 0, "{Up}", 0, 30},
      {23, 59, 1, "{Up}", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Hour << ":" << c.Minute << " " << c.Keys);
    Time->SetTime(EncodeTime(c.Hour, c.Minute, 0, 0));
    Form.SetFocused(nullptr);
    ClickAt(*Time, FieldMiddle(*Time, c.Field));
    Keys(c.Keys);
    EXPECT_NEAR(Time->Time(), EncodeTime(c.ToHour, c.ToMinute, 0, 0), 1e-9);
    char text[6];
    std::snprintf(text, sizeof text, "%02d:%02d", c.ToHour, c.ToMinute);
    EXPECT_EQ(Time->Text(), text);
  }
}

TEST_F(TextInputTest, ATypedTimeHasNoSecondsThatItsFieldsDoNotShow) {
  Time->SetTime(14.0 / 24 + 6.0 / 1440 + 39.0 / 86400);  // 14:06:39 shows as 14:06
  ClickAt(*Time, FieldMiddle(*Time, 0));
  Keys("1230");
  EXPECT_NEAR(Time->Time(), 12.5 / 24, 1e-9);
  Time->SetTime(14.0 / 24 + 6.0 / 1440 + 39.0 / 86400);
  Keys("{End}{Up}");
  EXPECT_NEAR(Time->Time(), 14.0 / 24 + 7.0 / 1440, 1e-9);
  FormatSettings.ShortTimeFormat = "hh:nn:ss";  // shown, the seconds stay
  Time->SetTime(14.0 / 24 + 6.0 / 1440 + 39.0 / 86400);
  Keys("{Home}{Up}");
  EXPECT_EQ(Time->Text(), "15:06:39");
}

TEST_F(TextInputTest, OtherDateFormatsGiveTheirOwnFieldOrder) {
  for (const char* separator : {".", ","}) {
    FormatSettings.DecimalSeparator = separator[0];
    FormatSettings.ShortDateFormat = "yyyy-mm-dd";
    Date->SetDate(k2026Jan01);
    Form.SetFocused(nullptr);
    ClickAt(*Date, 6);
    Keys("20270614");
    EXPECT_EQ(Date->Date(), k2027Jun14);
    EXPECT_EQ(Date->Text(), "2027-06-14");
  }
}

TEST_F(TextInputTest, AReadOnlyDateTakesNoInputAndAProgramValueEndsTheTyping) {
  Date->SetDate(k2026Jan01);
  ClickAt(*Date, FieldMiddle(*Date, 0));
  Keys("1");
  Date->SetDate(k2026Jun14);  // the program's value wins over the half-typed day
  EXPECT_EQ(Date->Text(), "14.06.2026");
  Date->SetReadOnly(true);
  Keys("02{Up}");
  Input.MouseWheel({}, Date->AbsoluteRect().CenterPoint(), 1);
  EXPECT_EQ(Date->Date(), k2026Jun14);
}

// ----- Scroll box ------------------------------------------------------------------------------

// Five panels of 150 px in a column of 300: 750 px of content, 450 of them out of sight.
class ScrollColumnTest : public ::testing::Test {
 protected:
  ScrollColumnTest() {
    Form.SetClientWidth(200);
    Form.SetClientHeight(300);
    Box->SetParent(&Form);
    Box->SetAlign(TAlignLayout::Client);
    for (int i = 0; i < 5; ++i) {
      auto* panel = new TExpander(&Form);
      panel->SetHeight(150);
      panel->SetAlign(TAlignLayout::Top);
      panel->SetParent(Box);
      Panels.push_back(panel);
    }
  }

  TForm Form;
  TVertScrollBox* Box = new TVertScrollBox(&Form);
  std::vector<TExpander*> Panels;
  TFormInput Input{Form};
};

TEST_F(ScrollColumnTest, TheWheelOverAnyPanelScrollsTheColumnToItsEnd) {
  ASSERT_TRUE(Box->HasScrollBar());
  EXPECT_FLOAT_EQ(Panels[0]->Width(), 200 - TVertScrollBox::ScrollBarWidth);
  Input.MouseWheel({}, {50, 100}, -1);
  EXPECT_FLOAT_EQ(Box->ViewportPosition().Y, TVertScrollBox::WheelStep);
  EXPECT_FLOAT_EQ(Panels[0]->AbsoluteRect().Top, -TVertScrollBox::WheelStep);
  Input.MouseWheel({}, {50, 100}, -100);
  EXPECT_FLOAT_EQ(Box->ViewportPosition().Y, 450);
  EXPECT_FLOAT_EQ(Panels[4]->AbsoluteRect().Bottom, 300);  // the last panel shows whole
  EXPECT_EQ(Form.ObjectAtPoint({50, 200}), Panels[4]);
  Input.MouseWheel({}, {50, 100}, 100);
  EXPECT_FLOAT_EQ(Box->ViewportPosition().Y, 0);
}

TEST_F(ScrollColumnTest, TheWheelPassesUnfocusedDatesAndChoicesByAndStepsAFocusedOne) {
  auto* date = new TDateEdit(&Form);
  date->SetParent(Panels[1]);
  date->SetBounds(10, 40, 120, 24);
  date->SetDate(46023);
  auto* choice = new TComboBox(&Form);
  choice->SetParent(Panels[1]);
  choice->SetBounds(10, 80, 120, 24);
  choice->Assign(std::vector<std::string>{"small", "large"});
  choice->SetItemIndex(0);
  Input.MouseWheel({}, date->AbsoluteRect().CenterPoint(), -1);
  Input.MouseWheel({}, choice->AbsoluteRect().CenterPoint(), -1);
  EXPECT_FLOAT_EQ(Box->ViewportPosition().Y, 2 * TVertScrollBox::WheelStep);
  EXPECT_EQ(date->Date(), 46023);
  EXPECT_EQ(choice->ItemIndex(), 0);
  date->SetFocus();
  Input.MouseWheel({}, date->AbsoluteRect().CenterPoint(), -1);
  EXPECT_EQ(date->Date(), 46022);  // the day before: the wheel towards the user steps down
  EXPECT_FLOAT_EQ(Box->ViewportPosition().Y, 2 * TVertScrollBox::WheelStep);
  choice->SetFocus();
  Input.MouseWheel({}, choice->AbsoluteRect().CenterPoint(), -1);
  EXPECT_EQ(choice->ItemIndex(), 1);
}

TEST_F(ScrollColumnTest, TheThumbFollowsADragAndTheTrackPagesTowardsThePress) {
  const TRectF thumb = Box->ThumbRect();
  EXPECT_FLOAT_EQ(thumb.Height(), 300.0f * 300 / 750);  // what the box shows of the content
  const float x = (thumb.Left + thumb.Right) / 2;
  Input.MouseDown(TMouseButton::mbLeft, {}, {x, thumb.Bottom + 10});  // below the thumb
  Input.MouseUp(TMouseButton::mbLeft, {}, {x, thumb.Bottom + 10});
  EXPECT_FLOAT_EQ(Box->ViewportPosition().Y, 300);
  const TRectF moved = Box->ThumbRect();
  Input.MouseDown(TMouseButton::mbLeft, {}, {x, moved.Top + 5});
  // 90 of the thumb's 180 px of travel are half the 450 px the content can scroll.
  Input.MouseMove({TShiftStateItem::ssLeft}, {x, moved.Top + 5 - 90});
  EXPECT_FLOAT_EQ(Box->ViewportPosition().Y, 75);
  Input.MouseUp(TMouseButton::mbLeft, {}, {x, moved.Top - 85});
  Input.MouseMove({}, {x, 10});  // released: the thumb stays
  EXPECT_FLOAT_EQ(Box->ViewportPosition().Y, 75);
}

TEST_F(ScrollColumnTest, ABarAppearsOnlyWhileTheContentOverflows) {
  for (TExpander* panel : Panels) panel->SetIsExpanded(false);  // 5 headers: 125 px
  EXPECT_FALSE(Box->HasScrollBar());
  EXPECT_FLOAT_EQ(Panels[0]->Width(), 200);
  EXPECT_TRUE(Box->ThumbRect().IsEmpty());
  EXPECT_FALSE(Box->MouseWheel({}, -WheelNotch));  // left to the parents
  EXPECT_FLOAT_EQ(Box->ViewportPosition().Y, 0);
  Panels[1]->SetIsExpanded(true);
  Panels[3]->SetIsExpanded(true);  // 75 + 2 x 150 = 375 px
  EXPECT_TRUE(Box->HasScrollBar());
  Input.MouseWheel({}, {50, 50}, -10);
  EXPECT_FLOAT_EQ(Box->ViewportPosition().Y, 75);
}

TEST_F(ScrollColumnTest, TabScrollsTheFocusedControlIntoViewByTheLeastItNeeds) {
  // An edit 24 px high at 40 px into panels 0, 2 and 4: at 40, 340 and 640 px of the content.
  std::vector<TEdit*> edits;
  for (size_t i : {0, 2, 4}) {
    auto* edit = new TEdit(&Form);
    edit->SetParent(Panels[i]);
    edit->SetBounds(10, 40, 120, 24);
    edits.push_back(edit);
  }
  struct TStep {
    const char* What;
    bool Back;
    size_t Edit;
    float Viewport;
  };
  const TStep steps[] = {
      {"the first edit already shows", false, 0, 0},
      {"the second edit's bottom comes to the box's bottom", false, 1, 364 - 300},
      {"the last edit likewise", false, 2, 664 - 300},
      {"back: the second edit's top comes to the box's top", true, 1, 340},
      {"back to the first edit", true, 0, 40},
  };
  for (const TStep& step : steps) {
    Input.KeyDown(vkTab, step.Back ? TShiftState{TShiftStateItem::ssShift} : TShiftState{});
    EXPECT_TRUE(edits[step.Edit]->IsFocused()) << step.What;
    EXPECT_FLOAT_EQ(Box->ViewportPosition().Y, step.Viewport) << step.What;
  }
  Input.MouseWheel({}, {50, 100}, -1);  // the focused edit may scroll away by the wheel
  EXPECT_FLOAT_EQ(Box->ViewportPosition().Y, 40 + TVertScrollBox::WheelStep);
  edits[1]->SetFocus();  // in view: the column stays
  EXPECT_FLOAT_EQ(Box->ViewportPosition().Y, 40 + TVertScrollBox::WheelStep);
}

TEST_F(ScrollColumnTest, APressOnAControlHalfOutOfViewFocusesItWhereItIs) {
  // 280 to 304 px into the content: its lower 4 px lie below the box.
  auto* box = new TCheckBox(&Form);
  box->SetParent(Panels[1]);
  box->SetBounds(10, 130, 120, 24);
  Input.MouseDown(TMouseButton::mbLeft, {}, {20, 290});
  Input.MouseUp(TMouseButton::mbLeft, {}, {20, 290});
  EXPECT_TRUE(box->IsFocused());
  EXPECT_TRUE(box->IsChecked());
  EXPECT_FLOAT_EQ(Box->ViewportPosition().Y, 0);  // the column keeps still under the pointer
}

}  // namespace
