// What the pointer and keyboard of a window reach inside the controls themselves: a tab control's
// headers, a list box's double click, key releases, the Default and Cancel buttons under Return
// and Escape (and Escape on an open menu first) and the Cancel button under the close box, the
// menu bar followed by the pointer, a control's hint after the pointer rests on it (on the
// virtual clock), and the field a press picks in a time edit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/fmx/DateTimeCtrls.h"
#include "platform/fmx/FormInput.h"
#include "platform/fmx/FormRenderer.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/Menus.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/fmx/TabControl.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Dispatcher.h"
#include "platform/rtl/Rects.h"
#include "platform/rtl/SysUtils.h"
#include "tests/support/FormatSettingsGuard.h"

namespace {

class ControlInputTest : public ::testing::Test {
 protected:
  ControlInputTest() {
    Form.SetClientWidth(500);
    Form.SetClientHeight(400);
  }

  template <class T>
  T* Add(float x, float y, float width, float height) {
    auto* control = new T(&Form);
    control->SetParent(&Form);
    control->SetBounds(x, y, width, height);
    return control;
  }

  void Click(TPointF point, int clicks = 1) {
    Input.MouseDown(TMouseButton::mbLeft, {}, point, clicks);
    Input.MouseUp(TMouseButton::mbLeft, {}, point);
  }

  TForm Form;
  TFormInput Input{Form};
  std::vector<std::string> Log;
};

// ---------------------------------------------------------------------------------------------
// Tab headers

TEST_F(ControlInputTest, APressOnATabHeaderChoosesItsTab) {
  auto* tabs = Add<TTabControl>(20, 30, 400, 200);
  for (const char* text : {"E-1", "Havnby Vest", "E-3", "Hidden", "Disabled"})
    tabs->Add()->SetText(text);
  tabs->Tabs(3)->SetVisible(false);
  tabs->Tabs(4)->SetEnabled(false);
  tabs->SetTabIndex(0);
  tabs->OnChange = [&](TObject*) { Log.push_back("change " + std::to_string(tabs->TabIndex())); };

  // Headers lie side by side from the control's left edge, each its text and an inset either
  // side wide; a hidden tab has none.
  const std::vector<TRectF> headers = tabs->HeaderRects();
  ASSERT_EQ(headers.size(), 5u);
  float left = 0;
  for (size_t i : {0u, 1u, 2u, 4u}) {
    EXPECT_EQ(headers[i].Left, left) << i;
    EXPECT_EQ(headers[i].Height(), TTabControl::TabHeight) << i;
    EXPECT_NEAR(
        headers[i].Width(),
        PlainTextWidth(tabs->Tabs(int(i))->Text(), kStyleFontSize) + 2 * TTabControl::HeaderInset,
        0.01);
    left = headers[i].Right;
  }
  EXPECT_TRUE(headers[3].IsEmpty());

  const TPointF origin{20, 30};
  struct TCase {
    const char* What;
    TPointF At;  // in the tab control
    int TabIndex;
    std::vector<std::string> Log;
  };
  const TCase cases[] = {
      {"the second header", headers[1].CenterPoint(), 1, {"change 1"}},
      {"the third header's right end", {headers[2].Right - 1, 12}, 2, {"change 2"}},
      {"the first header", {2, 2}, 0, {"change 0"}},
      {"the chosen header again", {2, 2}, 0, {}},
      {"a disabled tab's header", headers[4].CenterPoint(), 0, {}},
      {"beside the headers", {headers[4].Right + 20, 12}, 0, {}},
      {"the page below the headers", {headers[1].CenterPoint().X, 100}, 0, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    Log.clear();
    Click({origin.X + c.At.X, origin.Y + c.At.Y});
    EXPECT_EQ(tabs->TabIndex(), c.TabIndex);
    EXPECT_EQ(Log, c.Log);
  }
}

// Headers that would pass the control's right edge go on in further rows, so that each can be
// pressed; the pages begin below the last row, and follow a header's new text.
TEST_F(ControlInputTest, HeadersPastTheRightEdgeGoOnInRowsAndEachCanBeChosen) {
  auto* tabs = Add<TTabControl>(10, 10, 300, 400);
  auto* page = tabs->Add();
  for (int i = 1; i < 20; ++i) tabs->Add()->SetText("Boat " + std::to_string(i));
  auto* content = new TLayout(page);
  content->SetParent(page);
  content->SetAlign(TAlignLayout::Client);
  const std::vector<TRectF> headers = tabs->HeaderRects();
  for (size_t i = 0; i < headers.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_LE(headers[i].Right, tabs->Width());
    EXPECT_EQ(std::fmod(headers[i].Top, TTabControl::TabHeight), 0.0f);
    Click(TPointF{10, 10} + headers[i].CenterPoint());
    EXPECT_EQ(tabs->TabIndex(), static_cast<int>(i));
  }
  const float rows = headers.back().Bottom / TTabControl::TabHeight;
  EXPECT_GT(rows, 2.0f);
  EXPECT_EQ(tabs->HeaderHeight(), headers.back().Bottom);
  EXPECT_EQ(tabs->ContentRect().Top, tabs->HeaderHeight());
  EXPECT_EQ(content->AbsoluteRect().Top, 10 + tabs->HeaderHeight());
  // The first header's text grown to the control's width pushes the rest a row down; past
  // MaxHeaderRows rows they scroll within that many, the page below them.
  const int rowsBefore = tabs->HeaderRowCount();
  page->SetText(std::string(40, 'W'));
  EXPECT_EQ(tabs->HeaderRowCount(), rowsBefore + 1);
  EXPECT_EQ(tabs->HeaderHeight(),
            std::min(rowsBefore + 1, TTabControl::MaxHeaderRows) * TTabControl::TabHeight);
  EXPECT_EQ(content->AbsoluteRect().Top, 10 + tabs->HeaderHeight());
}

TEST_F(ControlInputTest, APressOnAHeaderConfirmsTheEditBeforeTheTabChanges) {
  auto* tabs = Add<TTabControl>(10, 10, 300, 30);
  for (const char* text : {"no name", "no name"}) tabs->Add()->SetText(text);
  tabs->SetTabIndex(1);
  auto* name = Add<TEdit>(10, 50, 200, 24);
  name->OnChange = [&](TObject*) {
    Log.push_back("name " + name->Text());
    tabs->ActiveTab()->SetText(name->Text());
  };
  tabs->OnChange = [&](TObject*) { Log.push_back("tab " + std::to_string(tabs->TabIndex())); };
  Click({20, 60});
  Input.TypeText("WEST");
  Click(TPointF{10, 10} + tabs->HeaderRects()[0].CenterPoint());
  EXPECT_EQ(Log, (std::vector<std::string>{"name WEST", "tab 0"}));
  EXPECT_EQ(tabs->Tabs(1)->Text(), "WEST");
}

TEST_F(ControlInputTest, TheHeadersDrawnAreWhereThePressesLand) {
  auto* tabs = Add<TTabControl>(10, 10, 300, 100);
  for (const char* text : {"Alpha", "B", "Gamma"}) tabs->Add()->SetText(text);
  tabs->SetTabIndex(0);
  Click(TPointF{10, 10} + tabs->HeaderRects()[2].CenterPoint());
  TBitmap picture;
  RenderForm(Form, picture);
  // The chosen header is drawn in the white of a page, the others in the header grey.
  const auto fill = [&](int i) {
    const TRectF header = tabs->HeaderRects()[size_t(i)];
    return picture.GetPixel(int(10 + header.Left + 3), int(10 + header.Bottom - 4));
  };
  EXPECT_EQ(fill(2), TPlainLook::Box);
  EXPECT_EQ(fill(0), TPlainLook::Header);
  EXPECT_EQ(fill(1), TPlainLook::Header);
}

TEST_F(ControlInputTest, TheHeadersArePartsNamedByTheirTabs) {
  auto* tabs = Add<TTabControl>(0, 0, 300, 100);
  for (const char* text : {"A", "B", "C"}) tabs->Add()->SetText(text);
  tabs->Tabs(1)->SetVisible(false);
  TAccessibleParts parts;
  tabs->AccessibleParts(parts);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0].first, "0");
  EXPECT_EQ(parts[1].first, "2");
  EXPECT_EQ(parts[1].second, tabs->HeaderRects()[2]);
  TAccessibleValues values;
  tabs->AccessibleValues(values);
  EXPECT_EQ(values, (TAccessibleValues{{"TabIndex", "-1"}, {"Tabs", "A\nB\nC"}}));
}

// Hundreds of tabs (a wind pattern's events): the header rows take MaxHeaderRows rows at most
// and scroll within them, so that the page keeps the rest of the control; the tab chosen is
// brought into view, the pointer and the wheel reach the rows, and a press lands on the header
// drawn under it.
TEST_F(ControlInputTest, HundredsOfTabsScrollTheirHeaderRowsAndShowTheChosenTab) {
  const TPointF origin{10, 10};
  auto* tabs = Add<TTabControl>(origin.X, origin.Y, 400, 300);
  constexpr int kTabs = 300;
  for (int i = 1; i <= kTabs; ++i) tabs->Add()->SetText("E-" + std::to_string(i));
  constexpr int kLast = kTabs - 1;
  tabs->SetTabIndex(kLast);  // as Add chooses the event it appends
  const float rowsHeight = TTabControl::MaxHeaderRows * TTabControl::TabHeight;
  EXPECT_GT(tabs->HeaderRowCount(), TTabControl::MaxHeaderRows);
  EXPECT_EQ(tabs->HeaderHeight(), rowsHeight);
  EXPECT_EQ(tabs->ContentRect(), (TRectF{0, rowsHeight, 400, 300}));

  const auto header = [&](int i) { return tabs->HeaderRects()[size_t(i)]; };
  // Whole within the rows shown, left of the scroll bar.
  const auto shows = [&](int i) {
    const TRectF at = header(i);
    return at.Top >= 0 && at.Bottom <= tabs->HeaderHeight() && at.Left >= 0 &&
           at.Right <= tabs->ScrollBarRect().Left;
  };
  const auto press = [&](TPointF at) { Click(origin + at); };
  const auto wheel = [&](TPointF at, int notches) { Input.MouseWheel({}, origin + at, notches); };
  const TPointF overRows{100, 10};
  const TPointF overPage{100, 200};
  struct TCase {
    const char* What;
    std::function<void()> Do;
    int TabIndex;
    int Shown;  // a tab whose header must show; -1 for none
    int FirstRow;  // the first row shown; -1 where it depends on the headers' widths
  };
  const TCase cases[] = {
      {"the last tab chosen", [] {}, kLast, kLast, -1},
      {"a press on a shown header", [&] { press(header(kLast - 9).CenterPoint()); }, kLast - 9,
       kLast - 9, -1},
      {"the wheel over the rows turned up past the first row", [&] { wheel(overRows, 100); },
       kLast - 9, 0, 0},
      {"a press on the first header, now shown", [&] { press(header(0).CenterPoint()); }, 0, 0, 0},
      {"a notch down", [&] { wheel(overRows, -1); }, 0, -1, 1},
      {"the wheel over the page", [&] { wheel(overPage, -3); }, 0, -1, 1},
      {"a press on the track below the thumb",
       [&] {
         press({tabs->ScrollBarRect().CenterPoint().X, tabs->ScrollBarRect().Bottom - 1});
       },
       0, -1, 1 + TTabControl::MaxHeaderRows},
      {"the last tab chosen by the program", [&] { tabs->SetTabIndex(kLast); }, kLast, kLast, -1},
      {"the thumb dragged to the top",
       [&] {
         const TPointF thumb = origin + tabs->ThumbRect().CenterPoint();
         Input.MouseDown(TMouseButton::mbLeft, {}, thumb);
         Input.MouseMove({}, {thumb.X, origin.Y});
         Input.MouseUp(TMouseButton::mbLeft, {}, {thumb.X, origin.Y});
       },
       kLast, 0, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    c.Do();
    EXPECT_EQ(tabs->TabIndex(), c.TabIndex);
    if (c.Shown >= 0) {
      EXPECT_TRUE(shows(c.Shown));
    }
    if (c.FirstRow >= 0) {
      EXPECT_EQ(tabs->FirstShownRow(), c.FirstRow);
    }
  }

  // Only the headers that show are parts to press; the thumb is one.
  tabs->SetTabIndex(kLast);
  TAccessibleParts parts;
  tabs->AccessibleParts(parts);
  ASSERT_FALSE(parts.empty());
  EXPECT_EQ(parts.back().first, "Thumb");
  for (size_t i = 0; i + 1 < parts.size(); ++i) EXPECT_TRUE(shows(std::stoi(parts[i].first)));
  EXPECT_EQ(parts[parts.size() - 2].first, std::to_string(kLast));

  // The chosen header is drawn where it shows, in the white of a page, beside the thumb.
  TBitmap picture;
  RenderForm(Form, picture);
  const TRectF last = header(kLast);
  EXPECT_EQ(picture.GetPixel(int(origin.X + last.Left + 3), int(origin.Y + last.Bottom - 4)),
            TPlainLook::Box);
  const TPointF thumb = origin + tabs->ThumbRect().CenterPoint();
  EXPECT_EQ(picture.GetPixel(int(thumb.X), int(thumb.Y)), TPlainLook::Thumb);
}

// ---------------------------------------------------------------------------------------------
// Lists

TEST_F(ControlInputTest, ADoubleClickOnARowRunsTheListsDoubleClickAfterChoosingTheRow) {
  auto* list = Add<TListBox>(20, 20, 200, 200);
  list->Assign(std::vector<std::string>{"Havnholm", "Skerrow"});
  list->OnClick = [&](TObject*) { Log.push_back("click " + std::to_string(list->ItemIndex())); };
  list->OnDblClick = [&](TObject*) {
    Log.push_back("double click " + std::to_string(list->ItemIndex()));
  };
  const TPointF second = list->ListItems(1)->AbsoluteRect().CenterPoint();
  Click(second);
  Click(second, 2);
  EXPECT_EQ(Log, (std::vector<std::string>{"click 1", "double click 1", "click 1"}));

  TAccessibleParts parts;
  list->AccessibleParts(parts);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[1].first, "1");
  EXPECT_EQ(parts[1].second, list->ListItems(1)->BoundsRect());
  EXPECT_EQ(parts[1].second.Top, TListBoxItem::DefaultHeight);

  Log.clear();
  list->SetEnabled(false);
  Click(second);
  Click(second, 2);
  EXPECT_TRUE(Log.empty());
}

// ---------------------------------------------------------------------------------------------
// Keys

// A time edit with an "OK" Default button beside it that reads the edit, a Cancel button, and a
// menu File (Open) on the bar.
class KeyButtonsTest : public ControlInputTest {
 protected:
  KeyButtonsTest() {
    Time->SetTime(EncodeTime(14, 0, 0, 0));
    Ok->SetDefault(true);
    Ok->OnClick = [this](TObject*) {
      Log.push_back("ok " + FormatDateTime("hh:nn", Time->Time()));
    };
    Close->SetCancel(true);
    Close->OnClick = [this](TObject*) { Log.push_back("close"); };
    Menu->SetParent(&Form);
    File->SetName("MenuItem_File");
    File->SetText("File");
    File->SetParent(Menu);
    Open->SetText("Open");
    Open->SetParent(File);
  }

  TTimeEdit* Time = Add<TTimeEdit>(10, 10, 150, 24);
  TButton* Ok = Add<TButton>(170, 10, 40, 24);
  TButton* Close = Add<TButton>(10, 300, 80, 24);
  TMainMenu* Menu = new TMainMenu(&Form);
  TMenuItem* File = new TMenuItem(&Form);
  TMenuItem* Open = new TMenuItem(&Form);
};

TEST_F(KeyButtonsTest, ReturnPressesTheDefaultButtonWithTheTypedTimeAndEscapeTheCancelButton) {
  struct TCase {
    const char* What;
    bool MenuOpen;
    uint16_t Key;
    std::vector<std::string> Log;
    bool MenuOpenAfter;
  };
  const TCase cases[] = {
      {"Return takes the typed time, then presses OK", false, vkReturn, {"ok 11:30"}, false},
      {"Escape presses Close", false, vkEscape, {"close"}, false},
      {"Escape closes an open menu first", true, vkEscape, {}, false},
      {"another key presses neither", false, vkTab, {}, false},
  };
  const TPointF hours{Time->AbsoluteRect().Left + TPlainLook::TextInset + 2, 22};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    Time->SetTime(EncodeTime(14, 0, 0, 0));
    Click(hours);
    Input.TypeText("113");
    Input.TypeText("0");
    if (c.MenuOpen) Click(Input.Overlay().BarItems()[0].Rect.CenterPoint());
    Log.clear();
    Input.KeyDown(c.Key, {});
    EXPECT_EQ(Log, c.Log);
    EXPECT_EQ(Input.Overlay().IsOpen(), c.MenuOpenAfter);
  }
}

TEST_F(ControlInputTest, EveryKeyAndTypedCharacterIsReleasedAtTheFocusedControl) {
  auto* edit = Add<TEdit>(10, 10, 100, 24);
  edit->OnKeyDown = [](TObject*, uint16_t&, char16_t& keyChar, TShiftState) {
    if (keyChar == u'x') keyChar = 0;  // the filter of a number edit
  };
  edit->OnKeyUp = [&](TObject*, uint16_t& key, char16_t& keyChar, TShiftState) {
    Log.push_back(key != 0 ? "key " + std::to_string(key) : Utf16CharToUtf8(keyChar));
  };
  Input.TypeText("5");  // nothing has the focus yet
  Click({20, 20});
  Input.TypeText("5x");
  Input.KeyDown(vkBack, {});
  EXPECT_EQ(Log, (std::vector<std::string>{"5", "x", "key 8"}));
  EXPECT_EQ(edit->Text(), "");
}

TEST_F(KeyButtonsTest, ADisabledOrHiddenButtonIsNotPressedByItsKey) {
  Ok->SetEnabled(false);
  Close->SetVisible(false);
  Input.KeyDown(vkReturn, {});
  Input.KeyDown(vkEscape, {});
  EXPECT_TRUE(Log.empty());
}

TEST_F(KeyButtonsTest, TheCloseBoxLeavesTheFormAsItsCancelButtonDoes) {
  struct TCase {
    const char* What;
    bool CloseEnabled;
    bool CloseVisible;
    std::vector<std::string> Log;
  };
  const TCase cases[] = {
      {"the Cancel button's handler runs, whatever it asks", true, true, {"close"}},
      {"a form whose Cancel button a job holds is closed", false, true, {"closed"}},
      {"a form without a Cancel button shown is closed", true, false, {"closed"}},
  };
  Form.OnClose = [this](TObject*, TCloseAction& action) {
    Log.push_back("closed");
    action = TCloseAction::caNone;  // open for the next case
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    Close->SetEnabled(c.CloseEnabled);
    Close->SetVisible(c.CloseVisible);
    Log.clear();
    Form.CloseBox();
    EXPECT_EQ(Log, c.Log);
  }
}

// A number typed into an edit is taken when the edit is left: the close box leaves it before it
// presses Close, as the pointer pressing Close does (the typed number was lost).
TEST_F(KeyButtonsTest, TheCloseBoxLeavesTheEditedControlBeforeItPressesClose) {
  Time->OnExit = [this](TObject*) { Log.push_back("left"); };
  Click({Time->AbsoluteRect().Left + TPlainLook::TextInset + 2, 22});
  Log.clear();
  Form.CloseBox();
  EXPECT_EQ(Log, (std::vector<std::string>{"left", "close"}));
}

// ---------------------------------------------------------------------------------------------
// The menu bar

class MenuBarTest : public ControlInputTest {
 protected:
  MenuBarTest() {
    Menu->SetParent(&Form);
    for (const char* text : {"Wind", "Tracks"}) {
      auto* top = new TMenuItem(&Form);
      top->SetName(std::string("MenuItem_") + text);
      top->SetText(text);
      top->SetParent(Menu);
      auto* row = new TMenuItem(&Form);
      row->SetText(std::string(text) + " data");
      row->SetParent(top);
    }
  }

  TPointF Title(int index) const {
    return Input.Overlay().BarItems()[size_t(index)].Rect.CenterPoint();
  }
  std::string OpenMenu() const {
    return Input.Overlay().IsOpen() ? Input.Overlay().Lists().front().Menu->Text() : "";
  }

  TMainMenu* Menu = new TMainMenu(&Form);
};

TEST_F(MenuBarTest, APressOnAnotherTitleOpensItsMenuWhateverThePointerOpenedOnTheWay) {
  struct TStep {
    bool Press;  // else a move
    int Title;
  };
  struct TCase {
    const char* What;
    std::vector<TStep> Steps;
    std::string Open;
  };
  const TCase cases[] = {
      {"a press opens a menu", {{true, 0}}, "Wind"},
      {"a second press on it closes it", {{true, 0}, {true, 0}}, ""},
      {"a press on another title opens that one", {{true, 0}, {true, 1}}, "Tracks"},
      {"the pointer along the bar opens the other one", {{true, 0}, {false, 1}}, "Tracks"},
      {"a press on the title the pointer opened keeps it open",
       {{true, 0}, {false, 1}, {true, 1}},
       "Tracks"},
      {"and a press on it once more closes it", {{true, 0}, {false, 1}, {true, 1}, {true, 1}}, ""},
      {"back along the bar and pressed", {{true, 0}, {false, 1}, {false, 0}, {true, 0}}, "Wind"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    Input.KeyDown(vkEscape, {});
    for (const TStep& step : c.Steps) {
      if (step.Press) {
        Click(Title(step.Title));
      } else {
        Input.MouseMove({}, Title(step.Title));
      }
    }
    EXPECT_EQ(OpenMenu(), c.Open);
  }
}

// ---------------------------------------------------------------------------------------------
// Hints

class HintTest : public ControlInputTest {
 protected:
  HintTest() {
    Copy->SetHint("Copy polars to all boats");
    Copy->OnClick = [this](TObject*) { Log.push_back("copy"); };
  }

  /// Moves the virtual clock on and runs the timers that came due.
  void Wait(int64_t ms) {
    Clock.Advance(ms);
    TDispatcher::ProcessMessages();
  }

  TVirtualClock Clock;
  TScopedClock Installed{Clock};
  TSpeedButton* Copy = Add<TSpeedButton>(100, 100, 26, 22);
  TButton* Plain = Add<TButton>(200, 100, 80, 22);
};

TEST_F(HintTest, AHintShowsNearThePointerOnceItRestsOnTheControl) {
  Input.MouseMove({}, {110, 110});
  Wait(TFormOverlay::HintPauseMs - 1);
  EXPECT_EQ(Input.Overlay().HintText(), "");
  Input.MouseMove({}, {112, 111});  // still over the button: the pause goes on
  Wait(1);
  EXPECT_EQ(Input.Overlay().HintText(), "Copy polars to all boats");
  const TRectF tip = Input.Overlay().HintRect();
  EXPECT_EQ(tip.Left, 112);
  EXPECT_EQ(tip.Top, 111 + TFormOverlay::HintBelowPointer);
  EXPECT_NEAR(
      tip.Width(),
      PlainTextWidth("Copy polars to all boats", kStyleFontSize) + 2 * TFormOverlay::HintInset,
      0.01);
  bool named = false;
  for (const auto& [name, place] : Input.Overlay().NamedPlaces())
    named = named || (name == TFormOverlay::HintName && place == tip);
  EXPECT_TRUE(named);
  ASSERT_EQ(Input.Overlay().NamedValues().size(), 1u);
  EXPECT_EQ(Input.Overlay().NamedValues()[0].second[0].second, "Copy polars to all boats");

  TBitmap picture;
  RenderWindow(Form, Input.Overlay(), picture);
  EXPECT_EQ(picture.GetPixel(int(tip.Left + 2), int(tip.Top + 2)), TPlainLook::Hint);
}

TEST_F(HintTest, APressAKeyLeavingOrAnotherControlHidesTheHint) {
  struct TCase {
    const char* What;
    std::function<void()> Then;
    bool Shown;
  };
  const TCase cases[] = {
      {"nothing", [] {}, true},
      {"a press",
       [&] {
         Input.MouseDown(TMouseButton::mbLeft, {}, {110, 110});
       },
       false},
      {"a key", [&] { Input.KeyDown(vkTab, {}); }, false},
      {"typed text", [&] { Input.TypeText("a"); }, false},
      {"the pointer leaving the window", [&] { Input.MouseLeave(); }, false},
      {"a control without a hint",
       [&] {
         Input.MouseMove({}, {210, 110});
       },
       false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    Input.MouseUp(TMouseButton::mbLeft, {}, {400, 300});
    Input.MouseMove({}, {400, 300});
    Input.MouseMove({}, {110, 110});
    Wait(TFormOverlay::HintPauseMs);
    ASSERT_NE(Input.Overlay().HintText(), "");
    c.Then();
    Wait(TFormOverlay::HintPauseMs);  // nor does it come back by itself
    EXPECT_EQ(!Input.Overlay().HintText().empty(), c.Shown);
  }
}

// A hint wider than the form (a refusal naming a file and its lines) wraps at spaces into
// rows that lie within the form, and shows its whole text.
TEST_F(HintTest, AHintWiderThanTheFormWrapsWithinIt) {
  std::string text = "broken.gpx: 653 of 1300 points left out:";
  for (int line = 10; line < 40; ++line) text += " line " + std::to_string(line);
  Copy->SetHint(text);
  Input.MouseMove({}, {110, 110});
  Wait(TFormOverlay::HintPauseMs);
  EXPECT_EQ(Input.Overlay().HintText(), text);
  const std::vector<std::string>& lines = Input.Overlay().HintLines();
  ASSERT_GT(lines.size(), 1u);
  std::string joined;
  for (const std::string& line : lines) {
    EXPECT_LE(PlainTextWidth(line, kStyleFontSize) + 2 * TFormOverlay::HintInset,
              static_cast<float>(Form.ClientWidth()))
        << line;
    joined += (joined.empty() ? "" : " ") + line;
  }
  EXPECT_EQ(joined, text);
  const TRectF tip = Input.Overlay().HintRect();
  EXPECT_GE(tip.Left, 0);
  EXPECT_LE(tip.Right, static_cast<float>(Form.ClientWidth()));
  EXPECT_FLOAT_EQ(tip.Height(), TFormOverlay::RowHeight * static_cast<float>(lines.size()));
}

TEST_F(HintTest, AControlHiddenDuringThePauseShowsNoHint) {
  Input.MouseMove({}, {110, 110});
  Copy->SetVisible(false);
  Wait(TFormOverlay::HintPauseMs);
  EXPECT_EQ(Input.Overlay().HintText(), "");
}

TEST_F(HintTest, AControlWithoutAHintOrAPointerThatMovesOnShowsNone) {
  Input.MouseMove({}, {210, 110});
  Wait(10 * TFormOverlay::HintPauseMs);
  EXPECT_EQ(Input.Overlay().HintText(), "");
  Input.MouseMove({}, {110, 110});
  Wait(TFormOverlay::HintPauseMs / 2);
  Input.MouseMove({}, {210, 110});  // moved on before the pause ended
  Wait(TFormOverlay::HintPauseMs);
  EXPECT_EQ(Input.Overlay().HintText(), "");
}

// ---------------------------------------------------------------------------------------------
// Date and time edits

TEST_F(ControlInputTest, APressInATimeEditPicksTheFieldItHitsAndTheFirstOneBesideTheDigits) {
  testsupport::TFormatSettingsGuard guard;
  FormatSettings.ShortTimeFormat = "hh:nn";
  auto* time = Add<TTimeEdit>(10, 10, 150, 24);
  time->SetTime(EncodeTime(14, 0, 0, 0));
  const float text = 10 + TPlainLook::TextInset;  // where "14:00" starts
  const float hoursEnd = text + PlainTextWidth("14", kStyleFontSize);
  const float end = text + PlainTextWidth("14:00", kStyleFontSize);
  struct TCase {
    const char* What;
    float X;
    int Field;
    const char* Typed;
    const char* Shown;
  };
  const TCase cases[] = {
      {"on the hours", hoursEnd - 3, 0, "1130", "11:30"},
      {"on the minutes", end - 3, 1, "45", "14:45"},
      {"on the inset before the digits", 11, 0, "0905", "09:05"},
      {"in the empty rest of the box", text + 75, 0, "1130", "11:30"},
      {"at the box's right end", 158, 0, "2359", "23:59"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    time->SetTime(EncodeTime(14, 0, 0, 0));
    Click({c.X, 22});
    EXPECT_EQ(time->SelectedField(), c.Field);
    Input.TypeText(c.Typed);
    Input.KeyDown(vkReturn, {});
    EXPECT_EQ(time->Text(), c.Shown);
  }
}

// The fields a date edit reports are where a press picks them: "dd.mm.yyyy" from the inset on.
TEST_F(ControlInputTest, ADateEditsFieldsAreWhereAPressPicksThem) {
  testsupport::TFormatSettingsGuard guard;
  FormatSettings.ShortDateFormat = "dd.mm.yyyy";
  auto* date = Add<TDateEdit>(10, 10, 150, 24);
  date->SetDate(EncodeDate(2024, 6, 15));
  const auto at = [](const char* before) {
    return TPlainLook::TextInset + PlainTextWidth(before, kStyleFontSize);
  };
  TAccessibleParts parts;
  date->AccessibleParts(parts);
  const TAccessibleParts expected = {{"d", {at(""), 0, at("15"), 24}},
                                     {"m", {at("15."), 0, at("15.06"), 24}},
                                     {"y", {at("15.06."), 0, at("15.06.2024"), 24}}};
  EXPECT_EQ(parts, expected);
  for (int field : {2, 0, 1}) {
    Click(Moved(parts[field].second, date->Position()).CenterPoint());
    EXPECT_EQ(date->SelectedField(), field) << parts[field].first;
  }
}

}  // namespace
