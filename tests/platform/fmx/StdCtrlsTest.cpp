// The standard controls: edits, buttons, toggles and range controls.
#include "platform/fmx/StdCtrls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/fmx/Forms.h"

// Drives the standard controls through their own setters, Click, TypeText and KeyDown, and checks
// the state and the events that result. Handlers are lambdas that count or log into locals of the
// test, so an event too many shows as clearly as a missing one. A form appears where focus or
// grouping depends on it; the other controls stand alone. Limits and ranges run from tables of
// cases, with the case's text or name traced on failure.
TEST(Label, AutoSizeFollowsTheTextAndItsFont) {
  TLabel label;
  label.SetSize(50, 17);
  label.SetText("Loading maps ...");
  EXPECT_FLOAT_EQ(label.Width(), 50);  // without AutoSize the label keeps its size
  label.SetAutoSize(true);
  const float width12 = label.Width();
  EXPECT_GT(width12, 50);
  EXPECT_GT(label.Height(), 0);
  label.SetStyledSettings({});
  label.SetFontSize(24);  // twice the style's 12: twice as wide, within a unit for rounding
  EXPECT_NEAR(label.Width(), 2 * width12, 1.0);
  label.SetText("");
  EXPECT_FLOAT_EQ(label.Width(), 0);
}

// Each log entry joins the event's name with the text at that moment, so the comparison proves
// both the order, tracking before change, and that Text() is already new inside the handlers.
TEST(Edit, ProgramTextFiresBothChangeEventsOnlyWhenItDiffers) {
  TEdit edit;
  std::vector<std::string> log;
  edit.OnChangeTracking = [&](TObject*) { log.push_back("tracking " + edit.Text()); };
  edit.OnChange = [&](TObject*) { log.push_back("change " + edit.Text()); };
  edit.SetText("12.5");
  edit.SetText("12.5");
  EXPECT_EQ(log, (std::vector<std::string>{"tracking 12.5", "change 12.5"}));
}

TEST(Edit, TypingTracksEachKeyAndChangesOnReturnOrExit) {
  TForm form;
  auto* edit = new TEdit(&form);
  auto* other = new TEdit(&form);
  edit->SetParent(&form);
  other->SetParent(&form);
  int tracking = 0, changes = 0;
  edit->OnChangeTracking = [&](TObject*) { ++tracking; };
  edit->OnChange = [&](TObject*) { ++changes; };
  edit->SetFocus();
  edit->TypeText("N5");
  EXPECT_EQ(tracking, 2);
  EXPECT_EQ(changes, 0);
  uint16_t key = vkReturn;
  char16_t keyChar = 0;
  edit->KeyDown(key, keyChar);
  EXPECT_EQ(changes, 1);
  // Return has already confirmed "N5", so Backspace makes a new unconfirmed change for the loss of
  // focus to confirm.
  key = vkBack;
  edit->KeyDown(key, keyChar);
  EXPECT_EQ(edit->Text(), "N");
  other->SetFocus();  // leaving the edit confirms the typed change
  EXPECT_EQ(changes, 2);
}

struct TEditLimitCase {
  int MaxLength;
  bool ReadOnly;
  const char* Start;
  const char* Typed;
  const char* Expected;
};

// In the third row "Æø" is two characters but four bytes in UTF-8: a count of bytes would leave no
// room for the "a".
constexpr TEditLimitCase kEditLimitCases[] = {
    {0, false, "", "abcdef", "abcdef"},  // no limit
    {3, false, "", "abcdef", "abc"},  // stops at 3 characters
    {3, false, "Æø", "abc", "Æøa"},  // counted in characters, not bytes
    {0, true, "x", "abc", "x"},  // read-only refuses typing
};

TEST(Edit, MaxLengthAndReadOnlyLimitTyping) {
  for (const auto& c : kEditLimitCases) {
    SCOPED_TRACE(c.Typed);
    TEdit edit;
    // The start text goes in before the limit and the read-only flag, so typing alone meets them.
    edit.SetText(c.Start);
    edit.SetMaxLength(c.MaxLength);
    edit.SetReadOnly(c.ReadOnly);
    edit.TypeText(c.Typed);
    EXPECT_EQ(edit.Text(), c.Expected);
  }
}

TEST(Edit, MaxLengthCutsAProgramTextAndAnExistingOne) {
  TEdit edit;
  edit.SetText("GYBELINE");
  edit.SetMaxLength(4);
  EXPECT_EQ(edit.Text(), "GYBE");
  edit.SetText("ABCDEFG");
  EXPECT_EQ(edit.Text(), "ABCD");
}

TEST(CheckBoxAndSwitch, ClickTogglesAndChangesFireOnlyOnRealChanges) {
  TCheckBox box;
  TSwitch sw;
  int boxChanges = 0, switches = 0, clicks = 0;
  box.OnChange = [&](TObject*) { ++boxChanges; };
  box.OnClick = [&](TObject*) { ++clicks; };
  sw.OnSwitch = [&](TObject*) { ++switches; };
  box.Click();
  EXPECT_TRUE(box.IsChecked());
  box.SetIsChecked(true);  // same value: no event
  box.Click();
  EXPECT_FALSE(box.IsChecked());
  EXPECT_EQ(boxChanges, 2);
  EXPECT_EQ(clicks, 2);
  // The switch starts off, so this fires nothing; the click turns it on for the one event, and
  // setting true after it changes nothing.
  sw.SetIsChecked(false);
  sw.Click();
  sw.SetIsChecked(true);
  EXPECT_TRUE(sw.IsChecked());
  EXPECT_EQ(switches, 1);
}

TEST(RadioButton, GroupsAreByNameInTheFormOrByParentWithoutName) {
  TForm form;
  // The form is passed as owner of each button, apart from its parent, so a button inside the
  // panel still belongs to the same form.
  auto add = [&](const char* group, TFmxObject* parent) {
    auto* r = new TRadioButton(&form);
    r->SetGroupName(group);
    r->SetParent(parent);
    return r;
  };
  // The label serves merely as a second parent besides the form.
  auto* panel = new TLabel(&form);
  panel->SetParent(&form);
  TRadioButton* single = add("PrintTime", &form);
  TRadioButton* series = add("PrintTime", panel);  // same name, other parent: same group
  TRadioButton* beatRun = add("PrintLegs", &form);
  TRadioButton* loose1 = add("", &form);
  TRadioButton* loose2 = add("", &form);
  TRadioButton* elsewhere = add("", panel);
  int seriesChanges = 0;
  series->OnChange = [&](TObject*) { ++seriesChanges; };
  series->SetIsChecked(true);
  beatRun->SetIsChecked(true);
  single->Click();
  EXPECT_TRUE(single->IsChecked());
  EXPECT_FALSE(series->IsChecked());
  EXPECT_TRUE(beatRun->IsChecked());
  EXPECT_EQ(seriesChanges, 2);  // checked, then unchecked by the group
  // All three have an empty name, so the parent decides: loose2 unchecks loose1, its sibling on
  // the form, but not elsewhere, which sits in the panel.
  loose1->SetIsChecked(true);
  elsewhere->SetIsChecked(true);
  loose2->SetIsChecked(true);
  EXPECT_FALSE(loose1->IsChecked());
  EXPECT_TRUE(elsewhere->IsChecked());
}

TEST(SpeedButton, GroupKeepsOnePressedAndStaysPressedToggles) {
  TForm form;
  std::vector<TSpeedButton*> interval;
  for (int i = 0; i < 4; ++i) {
    auto* b = new TSpeedButton(&form);
    b->SetGroupName("StripWind");
    b->SetParent(&form);
    interval.push_back(b);
  }
  interval[1]->Click();
  // Pressing from the program releases the rest of the group just as a click does.
  interval[3]->SetIsPressed(true);
  EXPECT_FALSE(interval[1]->IsPressed());
  EXPECT_TRUE(interval[3]->IsPressed());
  interval[3]->Click();  // a grouped button stays pressed
  EXPECT_TRUE(interval[3]->IsPressed());
  // Without a group name, StaysPressed lets a second click release the button; with neither, as in
  // plain below, a click leaves nothing pressed.
  TSpeedButton toggle;
  toggle.SetStaysPressed(true);
  toggle.Click();
  EXPECT_TRUE(toggle.IsPressed());
  toggle.Click();
  EXPECT_FALSE(toggle.IsPressed());
  TSpeedButton plain;
  plain.Click();
  EXPECT_FALSE(plain.IsPressed());
}

struct TRangeCase {
  const char* Name;
  float Min, Max, Value;
  float ExpectedMin, ExpectedMax, ExpectedValue;
};

// Set in the order Min, Max, Value on a bar at 0..100, value 0.
constexpr TRangeCase kRangeCases[] = {
    {"inside", 0, 1, 0.5f, 0, 1, 0.5f},
    {"value above max", 0, 1, 7, 0, 1, 1},
    {"value below min", 2, 10, -3, 2, 10, 2},
    {"max below min pulls min down", 50, 20, 30, 20, 20, 20},
    {"fractional max", 0, 0.5f, 0.25f, 0, 0.5f, 0.25f},
};

TEST(RangeControls, ValueStaysWithinMinAndMax) {
  for (const auto& c : kRangeCases) {
    SCOPED_TRACE(c.Name);
    TProgressBar bar;
    // The order counts. In the "max below min" row Min becomes 50, then Max 20 pulls it down to
    // 20, and the value 30 is held at 20 in a range of no width.
    bar.SetMin(c.Min);
    bar.SetMax(c.Max);
    bar.SetValue(c.Value);
    EXPECT_FLOAT_EQ(bar.Min(), c.ExpectedMin);
    EXPECT_FLOAT_EQ(bar.Max(), c.ExpectedMax);
    EXPECT_FLOAT_EQ(bar.Value(), c.ExpectedValue);
  }
}

TEST(RangeControls, LoweringMaxClampsTheValueAndNaNIsRefused) {
  TProgressBar bar;
  bar.SetValue(80);
  bar.SetMax(1);  // the clear of a progress bar: Max 1, then Value 0
  EXPECT_FLOAT_EQ(bar.Value(), 1);
  // NaN compares false with both bounds, so clamping by comparison alone could let it through; the
  // bar has to keep its former 1.
  bar.SetValue(std::nanf(""));
  EXPECT_FLOAT_EQ(bar.Value(), 1);
  TAlphaTrackBar track;
  EXPECT_FLOAT_EQ(track.Max(), 1);
  TSpinBox spin;
  spin.SetMin(1);
  spin.SetMax(10);
  // Counting starts after the range is set, so adjustments made by SetMin stay out. 12 is held at
  // 10 for the first change, StepUp adds none, and StepDown to 9 is the second.
  int changes = 0;
  spin.OnChange = [&](TObject*) { ++changes; };
  spin.SetValue(12);
  EXPECT_FLOAT_EQ(spin.Value(), 10);
  spin.StepUp();  // at the maximum already
  spin.StepDown();
  EXPECT_FLOAT_EQ(spin.Value(), 9);
  EXPECT_EQ(changes, 2);
}
