// The menu bar above a form and the lists that drop down over it, driven through the window's
// pointer and keys: which bar item a press hits, which row a release chooses (disabled items and
// separators keep the list open, sub-menus open beside their row), presses outside that close
// the lists and reach no control, Escape, the arrow keys and Return, and a combo box's list with
// its wheel scrolling and OnChange.
#include "platform/fmx/FormOverlay.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/fmx/FormInput.h"
#include "platform/fmx/FormRenderer.h"
#include "platform/fmx/StdCtrls.h"

namespace {

// A form with the bar File (Open, -, Recent (disabled), Export > CSV, GPX, Checked), Help (no
// sub-items: a click runs it) and a hidden top item; a button under the bar's left end and a
// combo box. Every click is written down.
class FormOverlayTest : public ::testing::Test {
 protected:
  FormOverlayTest() {
    Form.SetClientWidth(400);
    Form.SetClientHeight(300);
    Menu->SetParent(&Form);
    Button->SetParent(&Form);
    Button->SetBounds(0, 0, 400, 40);
    Button->OnClick = [this](TObject*) { Log.push_back("button"); };
    Combo->SetParent(&Form);
    Combo->SetBounds(20, 60, 150, 24);
    Combo->Assign(std::vector<std::string>{"Beat", "Run", "Reach"});
    Combo->SetItemIndex(1);
    Combo->OnChange = [this](TObject*) { Log.push_back("change " + Combo->Text()); };
    File = Item(Menu, "MenuItem_File", "File");
    Open = Item(File, "MenuItem_Open", "Open");
    Item(File, "MenuItem_Line", TMenuItem::SeparatorText);
    Item(File, "MenuItem_Recent", "Recent")->SetEnabled(false);
    Export = Item(File, "MenuItem_Export", "Export");
    Item(Export, "MenuItem_Csv", "CSV");
    Item(Export, "MenuItem_Gpx", "GPX");
    Item(File, "MenuItem_Checked", "Checked")->SetIsChecked(true);
    Help = Item(Menu, "MenuItem_Help", "Help");
    Item(Menu, "MenuItem_Hidden", "Hidden")->SetVisible(false);
  }

  TMenuItem* Item(TFmxObject* parent, const std::string& name, const std::string& text) {
    auto* item = new TMenuItem(&Form);
    item->SetName(name);
    item->SetText(text);
    item->SetParent(parent);
    item->OnClick = [this, text](TObject*) { Log.push_back(text); };
    return item;
  }

  const TFormOverlay& Overlay() const { return Input.Overlay(); }

  /// Where the named bar item or open row lies.
  TPointF At(const std::string& name) const {
    for (const auto& [placeName, place] : Overlay().NamedPlaces())
      if (placeName == name) return place.CenterPoint();
    ADD_FAILURE() << name << " is not shown";
    return {-1000, -1000};
  }

  void Click(TPointF point) {
    Input.MouseDown(TMouseButton::mbLeft, {}, point);
    Input.MouseUp(TMouseButton::mbLeft, {}, point);
  }
  void Click(const std::string& name) { Click(At(name)); }

  /// The menus of the open lists, from the bar down ("combo" for a combo box's list).
  std::vector<std::string> OpenLists() const {
    std::vector<std::string> names;
    for (const TFormOverlay::TList& list : Overlay().Lists())
      names.push_back(list.Menu != nullptr ? list.Menu->Text() : "combo");
    return names;
  }

  TForm Form;
  TMainMenu* Menu = new TMainMenu(&Form);
  TButton* Button = new TButton(&Form);
  TComboBox* Combo = new TComboBox(&Form);
  TMenuItem* File = nullptr;
  TMenuItem* Open = nullptr;
  TMenuItem* Export = nullptr;
  TMenuItem* Help = nullptr;
  TFormInput Input{Form};
  std::vector<std::string> Log;
};

using Lists = std::vector<std::string>;
using Texts = std::vector<std::string>;

TEST_F(FormOverlayTest, TheBarShowsTheVisibleTopItemsSideBySideAboveTheClientArea) {
  EXPECT_EQ(Form.MenuBarHeight(), TForm::BarHeight);
  const auto bar = Overlay().BarItems();
  ASSERT_EQ(bar.size(), 2u);  // the hidden item has no place
  EXPECT_EQ(bar[0].Item, File);
  EXPECT_EQ(bar[1].Item, Help);
  EXPECT_EQ(bar[0].Rect.Left, 0);
  EXPECT_EQ(bar[0].Rect.Right, bar[1].Rect.Left);
  EXPECT_EQ(bar[0].Rect.Top, -TForm::BarHeight);
  EXPECT_EQ(bar[0].Rect.Bottom, 0);
  EXPECT_GT(bar[0].Rect.Width(), 2 * TFormOverlay::BarItemInset);

  TForm plain;
  EXPECT_EQ(plain.MenuBarHeight(), 0);
  File->SetVisible(false);
  Help->SetVisible(false);
  EXPECT_EQ(Form.MenuBarHeight(), 0);  // a menu without a visible item has no bar
}

TEST_F(FormOverlayTest, APressOnTheBarOpensTogglesOrRunsTheItemUnderIt) {
  struct TCase {
    const char* What;
    std::vector<TPointF> Presses;
    Lists Open;
    Texts Log;
  };
  const TPointF file = At("MenuItem_File"), help = At("MenuItem_Help");
  const TCase cases[] = {
      {"a top item with sub-items opens its list", {file}, {"File"}, {}},
      {"a second press closes it", {file, file}, {}, {}},
      {"a top item without sub-items runs", {help}, {}, {"Help"}},
      {"the bar beyond its items closes the list", {file, {390, -12}}, {}, {}},
      {"a press outside the list closes it and goes no further", {file, {300, 20}}, {}, {}},
      {"with no list open the press reaches the control", {{300, 20}}, {}, {"button"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    Input.KeyDown(vkEscape, {});
    Input.KeyDown(vkEscape, {});
    Log.clear();
    for (TPointF p : c.Presses) Click(p);
    EXPECT_EQ(OpenLists(), c.Open);
    EXPECT_EQ(Log, c.Log);
  }
}

TEST_F(FormOverlayTest, AReleaseOnARowChoosesItUnlessItIsDisabledOrASeparator) {
  struct TCase {
    const char* Row;
    Lists Open;
    Texts Log;
  };
  const TCase cases[] = {
      {"MenuItem_Open", {}, {"Open"}},
      {"MenuItem_Recent", {"File"}, {}},  // disabled: the list stays open
      {"MenuItem_Line", {"File"}, {}},  // a separator
      {"MenuItem_Checked", {}, {"Checked"}},
      {"MenuItem_Export", {"File", "Export"}, {}},  // opens its sub-menu beside it
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Row);
    Input.KeyDown(vkEscape, {});
    Input.KeyDown(vkEscape, {});
    Log.clear();
    Click("MenuItem_File");
    Click(c.Row);
    EXPECT_EQ(OpenLists(), c.Open);
    EXPECT_EQ(Log, c.Log);
  }
}

TEST_F(FormOverlayTest, ASubMenuOpensBesideItsRowOnHoverAndItsItemRunsAndClosesAll) {
  Click("MenuItem_File");
  Input.MouseMove({}, At("MenuItem_Export"));
  ASSERT_EQ(OpenLists(), (Lists{"File", "Export"}));
  const auto& lists = Overlay().Lists();
  EXPECT_GE(lists[1].Rect.Left, lists[0].Rect.Right - 2);
  EXPECT_EQ(lists[1].Rect.Top, lists[0].RowRect(3).Top - 1);
  Input.MouseMove({}, At("MenuItem_Open"));  // back on a plain row: the sub-menu goes
  EXPECT_EQ(OpenLists(), (Lists{"File"}));
  Input.MouseMove({}, At("MenuItem_Export"));
  Click("MenuItem_Gpx");
  EXPECT_EQ(OpenLists(), Lists{});
  EXPECT_EQ(Log, (Texts{"GPX"}));
  Click("MenuItem_File");
  Input.MouseMove({}, At("MenuItem_Help"));  // along the bar the open menu does not follow a
  EXPECT_EQ(OpenLists(), (Lists{"File"}));  // top item that has no list
}

TEST_F(FormOverlayTest, KeysMoveOverTheRowsThatTakeAChoiceAndEscapeClosesTheDeepestList) {
  Click("MenuItem_File");
  const auto hot = [&] { return Overlay().Lists().back().Hot; };
  Input.KeyDown(vkDown, {});
  EXPECT_EQ(hot(), 0);
  Input.KeyDown(vkDown, {});  // past the separator and the disabled item
  EXPECT_EQ(hot(), 3);
  Input.KeyDown(vkReturn, {});
  EXPECT_EQ(OpenLists(), (Lists{"File", "Export"}));
  Input.KeyDown(vkEscape, {});
  EXPECT_EQ(OpenLists(), (Lists{"File"}));
  Input.KeyDown(vkUp, {});
  EXPECT_EQ(hot(), 0);
  Input.TypeText("x");  // an open list takes the keyboard
  Input.KeyDown(vkReturn, {});
  EXPECT_EQ(Log, (Texts{"Open"}));
  EXPECT_EQ(OpenLists(), Lists{});
}

TEST_F(FormOverlayTest, TheListsCloseWhenTheWindowLosesTheFocus) {
  Click("MenuItem_File");
  Input.MouseMove({}, At("MenuItem_Export"));
  ASSERT_EQ(OpenLists(), (Lists{"File", "Export"}));
  Input.FocusLost();
  EXPECT_EQ(OpenLists(), Lists{});
  Click(TPointF{300, 20});  // the next press reaches the control again
  EXPECT_EQ(Log, (Texts{"button"}));
}

TEST_F(FormOverlayTest, ADisabledTopItemOrAFreedMenuOpensNothing) {
  File->SetEnabled(false);
  Click("MenuItem_File");
  EXPECT_EQ(OpenLists(), Lists{});
  File->SetEnabled(true);
  Click("MenuItem_File");
  delete File;  // the program drops the menu while it is open
  Input.MouseMove({}, {50, 50});
  EXPECT_EQ(OpenLists(), Lists{});
}

TEST_F(FormOverlayTest, AComboBoxClickDropsItsListDownAndARowChoosesTheEntry) {
  Combo->SetName("ComboBox_Leg");
  Click(Combo->AbsoluteRect().CenterPoint());
  ASSERT_EQ(OpenLists(), Lists{"combo"});
  const TFormOverlay::TList& list = Overlay().Lists().front();
  EXPECT_EQ(list.Rect.Top, Combo->AbsoluteRect().Bottom);
  EXPECT_EQ(list.Hot, 1);  // the chosen entry is the hot one
  EXPECT_EQ(list.ShownRows(), 3);
  Click("ComboBox_Leg.2");
  EXPECT_EQ(Combo->ItemIndex(), 2);
  EXPECT_EQ(Log, (Texts{"change Reach"}));
  EXPECT_EQ(OpenLists(), Lists{});

  Click(Combo->AbsoluteRect().CenterPoint());
  Click(TPointF{300, 200});  // outside: closed, nothing chosen
  Click(Combo->AbsoluteRect().CenterPoint());
  Input.KeyDown(vkEscape, {});
  EXPECT_EQ(OpenLists(), Lists{});
  EXPECT_EQ(Combo->ItemIndex(), 2);
  EXPECT_EQ(Log.size(), 1u);
}

// A click reaches the box's OnClick before its list drops down, as the platform's combo box
// does, so a handler that lists the entries afresh shows them at once; an empty box takes the
// click too, and a disabled one none.
TEST_F(FormOverlayTest, AComboBoxClickRunsOnClickFirstAndTheListShowsWhatItLeft) {
  struct TCase {
    const char* Name;
    Texts Before;  // the entries before the click
    Texts Listed;  // the entries the click handler puts in
    bool Enabled;
    Texts Log;
    int ShownRows;  // of the dropped list; 0: none drops
  };
  const TCase cases[] = {
      {"the handler adds an entry",
       {"Beat", "Run"},
       {"Beat", "Run", "Reach"},
       true,
       {"click: list closed"},
       3},
      {"an empty box is filled", {}, {"Beat", "Run"}, true, {"click: list closed"}, 2},
      {"an empty box stays empty", {}, {}, true, {"click: list closed"}, 0},
      {"the handler empties the box", {"Beat"}, {}, true, {"click: list closed"}, 0},
      {"a disabled box", {"Beat"}, {"Beat", "Run"}, false, {}, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Log.clear();
    Combo->Assign(c.Before);
    Combo->OnChange = nullptr;
    Combo->SetEnabled(c.Enabled);
    Combo->OnClick = [this, &c](TObject*) {
      Log.push_back(std::string("click: list ") + (Overlay().IsOpen() ? "open" : "closed"));
      Combo->Assign(c.Listed);
    };
    Click(Combo->AbsoluteRect().CenterPoint());
    EXPECT_EQ(Log, c.Log);
    EXPECT_EQ(Overlay().IsOpen() ? Overlay().Lists().front().ShownRows() : 0, c.ShownRows);
    Input.KeyDown(vkEscape, {});
  }
}

// A click handler may take the box away (a dialog that rebuilds its page): no list drops down
// from a box no longer shown, nor from one no longer in the form.
TEST_F(FormOverlayTest, AComboBoxThatItsClickTakesAwayDropsNoList) {
  const std::function<void()> takeAway[] = {[this] { Combo->SetVisible(false); },
                                            [this] { Combo->SetParent(nullptr); }};
  for (const auto& step : takeAway) {
    Combo->SetParent(&Form);
    Combo->SetVisible(true);
    Combo->OnClick = [&step](TObject*) { step(); };
    Click(Combo->AbsoluteRect().CenterPoint());
    EXPECT_EQ(OpenLists(), Lists{});
  }
}

TEST_F(FormOverlayTest, ALongComboListScrollsByTheWheelAndKeysStepAClosedBox) {
  std::vector<std::string> entries;
  for (int i = 0; i < 30; ++i) entries.push_back("Leg " + std::to_string(i));
  Combo->Assign(entries);
  Combo->SetItemIndex(0);
  Combo->SetName("ComboBox_Leg");
  Click(Combo->AbsoluteRect().CenterPoint());
  const auto list = [&] { return Overlay().Lists().front(); };
  EXPECT_EQ(list().ShownRows(), TFormOverlay::MaxComboRows);
  EXPECT_EQ(list().First, 0);
  Input.MouseWheel({}, list().Rect.CenterPoint(), -3);  // towards the user: further down
  EXPECT_EQ(list().First, 3);
  Input.MouseWheel({}, list().Rect.CenterPoint(), -100);
  EXPECT_EQ(list().First, 30 - TFormOverlay::MaxComboRows);
  Click("ComboBox_Leg.20");
  EXPECT_EQ(Combo->ItemIndex(), 20);

  // A long list opened again shows its chosen entry.
  Click(Combo->AbsoluteRect().CenterPoint());
  EXPECT_LE(list().First, 20);
  EXPECT_GT(list().First + list().ShownRows(), 20);
  Input.KeyDown(vkDown, {});
  Input.KeyDown(vkReturn, {});
  EXPECT_EQ(Combo->ItemIndex(), 21);

  // Closed and focused, the arrow keys step the entry, kept within the entries.
  ASSERT_TRUE(Combo->IsFocused());
  const std::pair<uint16_t, int> steps[] = {{vkUp, 20}, {vkDown, 21}, {vkDown, 22}};
  for (const auto& [key, index] : steps) {
    Input.KeyDown(key, {});
    EXPECT_EQ(Combo->ItemIndex(), index);
  }
  Combo->SetItemIndex(29);
  Input.KeyDown(vkDown, {});
  EXPECT_EQ(Combo->ItemIndex(), 29);
}

// A list the form cannot hold below its box drops up when it fits there; in a dialog too short
// for it it shows the rows the form holds and scrolls, so that every entry can be reached.
TEST_F(FormOverlayTest, AComboListShowsNoMoreRowsThanTheFormHoldsAndScrolls) {
  struct TCase {
    const char* Name;
    float FormHeight;
    float BoxTop;
    bool Above;
    int ShownRows;
  };
  const TCase cases[] = {
      {"room below", 400, 60, false, 9},
      {"room above only", 300, 250, true, 9},
      {"a short dialog, the box high", 175, 40, false, 7},
      {"a short dialog, the box low", 175, 120, false, 7},
  };
  std::vector<std::string> entries;
  for (int i = 0; i < 9; ++i) entries.push_back("Pattern " + std::to_string(i));
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Form.SetClientHeight(static_cast<int>(c.FormHeight));
    Combo->SetBounds(20, c.BoxTop, 150, 24);
    Combo->Assign(entries);
    Combo->SetItemIndex(0);
    Combo->SetName("ComboBox_Pattern");
    Click(Combo->AbsoluteRect().CenterPoint());
    ASSERT_EQ(OpenLists(), Lists{"combo"});
    const auto list = [&] { return Overlay().Lists().front(); };
    EXPECT_EQ(list().ShownRows(), c.ShownRows);
    EXPECT_EQ(list().Rect.Bottom <= Combo->AbsoluteRect().Top, c.Above);
    EXPECT_GE(list().Rect.Top, 0);
    EXPECT_LE(list().Rect.Bottom, c.FormHeight);
    Input.MouseWheel({}, list().Rect.CenterPoint(), -100);
    Click("ComboBox_Pattern.8");
    EXPECT_EQ(Combo->ItemIndex(), 8);
  }
}

TEST_F(FormOverlayTest, TheWindowPictureHasTheBarAboveTheFormAndTheOpenListsOverIt) {
  TBitmap closed, open, form;
  RenderWindow(Form, Overlay(), closed);
  RenderForm(Form, form);
  EXPECT_EQ(closed.Width(), 400);
  EXPECT_EQ(closed.Height(), 300 + static_cast<int>(TForm::BarHeight));
  // Below the bar the window shows the form's own picture.
  const auto bar = static_cast<int>(TForm::BarHeight);
  for (const TPointF p : {TPointF{5, 5}, TPointF{30, 70}, TPointF{390, 290}})
    EXPECT_EQ(closed.GetPixel(int(p.X), int(p.Y) + bar), form.GetPixel(int(p.X), int(p.Y)));

  Click("MenuItem_File");
  RenderWindow(Form, Overlay(), open);
  const TRectF list = Overlay().Lists().front().Rect;
  int differing = 0;
  for (int y = int(list.Top); y < int(list.Bottom); ++y)
    for (int x = int(list.Left); x < int(list.Right); ++x)
      differing += closed.GetPixel(x, y + bar) != open.GetPixel(x, y + bar) ? 1 : 0;
  EXPECT_GT(differing, int(list.Width() * list.Height() / 4));
}

}  // namespace
