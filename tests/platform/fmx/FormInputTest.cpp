// The pointer and keyboard of a window over a form: presses, drags held by the pressed control,
// clicks only where the press was released, double clicks, the wheel up the parents, keys and
// typed text through the focused control's key filter, and the parts a click picks inside
// lists, expanders and a control of a kind the input was written without (combo boxes and
// menus: FormOverlayTest).
#include "platform/fmx/FormInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/Menus.h"
#include "platform/fmx/StdCtrls.h"

namespace {

// A control the window's input was written without: a strip whose left half takes a click for
// itself (as a list row or an expander's header does) and whose right half leaves it a plain
// click, and which takes every turn of the wheel. What it takes is written down.
class TTwoHalvesStrip : public TControl {
 public:
  using TControl::TControl;

  std::vector<std::string> Taken;

 protected:
  bool Clicked(TPointF local, IDropDownHost& /*dropDowns*/) override {
    if (local.X >= Width() / 2) return false;
    Taken.push_back("left half " + std::to_string(int(local.X)) + "," +
                    std::to_string(int(local.Y)));
    return true;
  }
  bool WheelTurned(TShiftState /*shift*/, int wheelDelta) override {
    Taken.push_back("wheel " + std::to_string(wheelDelta));
    return true;
  }
};

// A form with a panel (left half) holding a chart-like control and a button, and an edit on the
// right half; every event the controls get is written down.
class FormInputTest : public ::testing::Test {
 protected:
  FormInputTest() {
    Form.SetClientWidth(400);
    Form.SetClientHeight(300);
    Panel->SetParent(&Form);
    Panel->SetBounds(0, 0, 200, 300);
    Chart->SetParent(Panel);
    Chart->SetBounds(10, 10, 180, 180);
    Button->SetParent(Panel);
    Button->SetBounds(10, 250, 80, 30);
    Edit->SetParent(&Form);
    Edit->SetBounds(220, 10, 150, 24);
    Chart->OnMouseDown = [this](TObject*, TMouseButton, TShiftState shift, float x, float y) {
      Log.push_back("down " + Point(x, y) +
                    (shift.Contains(TShiftStateItem::ssDouble) ? " double" : ""));
    };
    Chart->OnMouseMove = [this](TObject*, TShiftState shift, float x, float y) {
      Log.push_back("move " + Point(x, y) +
                    (shift.Contains(TShiftStateItem::ssLeft) ? " left" : ""));
    };
    Chart->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, float x, float y) {
      Log.push_back("up " + Point(x, y));
    };
    Chart->OnDblClick = [this](TObject*) { Log.push_back("double click"); };
    Chart->OnMouseLeave = [this](TObject*) { Log.push_back("leave"); };
    Button->OnClick = [this](TObject*) { Log.push_back("click"); };
  }

  static std::string Point(float x, float y) {
    return std::to_string(int(x)) + "," + std::to_string(int(y));
  }

  TForm Form;
  TLayout* Panel = new TLayout(&Form);
  TImage* Chart = new TImage(&Form);
  TButton* Button = new TButton(&Form);
  TEdit* Edit = new TEdit(&Form);
  TFormInput Input{Form};
  std::vector<std::string> Log;
};

constexpr TShiftState kLeftHeld{TShiftStateItem::ssLeft};

TEST_F(FormInputTest, APressAndReleaseOnAButtonClicksItOnlyWhenReleasedOnIt) {
  Input.MouseDown(TMouseButton::mbLeft, {}, {20, 260});
  Input.MouseUp(TMouseButton::mbLeft, {}, {25, 262});
  EXPECT_EQ(Log, std::vector<std::string>{"click"});
  Log.clear();
  Input.MouseDown(TMouseButton::mbLeft, {}, {20, 260});
  Input.MouseUp(TMouseButton::mbLeft, {}, {300, 200});  // dragged off the button
  Input.MouseDown(TMouseButton::mbRight, {}, {20, 260});
  Input.MouseUp(TMouseButton::mbRight, {}, {20, 260});
  EXPECT_TRUE(Log.empty());
}

TEST_F(FormInputTest, ADragStaysWithThePressedControlInItsOwnCoordinates) {
  Input.MouseDown(TMouseButton::mbLeft, {}, {110, 110});
  Input.MouseMove(kLeftHeld, {150, 120});
  Input.MouseMove(kLeftHeld, {390, 290});  // over the edit and beyond the chart
  Input.MouseUp(TMouseButton::mbLeft, {}, {390, 290});
  Input.MouseMove({}, {390, 290});  // released: the chart no longer hears the pointer
  EXPECT_EQ(Log, (std::vector<std::string>{"down 100,100", "move 140,110 left", "move 380,280 left",
                                           "up 380,280"}));
  EXPECT_EQ(Input.Captured(), nullptr);
}

TEST_F(FormInputTest, TheSecondQuickPressIsADoubleClickAndTheThirdAPressAgain) {
  for (int clicks = 1; clicks <= 3; ++clicks) {
    Input.MouseDown(TMouseButton::mbLeft, {}, {60, 60}, clicks);
    Input.MouseUp(TMouseButton::mbLeft, {}, {60, 60});
  }
  EXPECT_EQ(Log, (std::vector<std::string>{"down 50,50", "up 50,50", "down 50,50 double",
                                           "double click", "up 50,50", "down 50,50", "up 50,50"}));
}

TEST_F(FormInputTest, ThePointerLeavingAControlTellsIt) {
  Input.MouseMove({}, {60, 60});
  Input.MouseMove({}, {300, 150});
  Input.MouseMove({}, {60, 60});
  Input.MouseLeave();
  EXPECT_EQ(Log, (std::vector<std::string>{"move 50,50", "leave", "move 50,50", "leave"}));
}

TEST_F(FormInputTest, AControlFreedDuringADragEndsTheDragQuietly) {
  Input.MouseDown(TMouseButton::mbLeft, {}, {110, 110});
  delete Chart;
  Chart = nullptr;
  Input.MouseMove(kLeftHeld, {150, 120});
  Input.MouseUp(TMouseButton::mbLeft, {}, {150, 120});
  EXPECT_EQ(Log, std::vector<std::string>{"down 100,100"});
}

TEST_F(FormInputTest, TheWheelGoesUpTheParentsUntilOneTakesIt) {
  std::vector<int> deltas;
  Panel->OnMouseWheel = [&](TObject*, TShiftState, int delta, bool& handled) {
    deltas.push_back(delta);
    handled = true;
  };
  Input.MouseWheel({}, {60, 60}, 1);
  Input.MouseWheel({}, {60, 60}, -2);
  Input.MouseWheel({}, {300, 200}, 1);  // over the form only: nobody takes it
  EXPECT_EQ(deltas, (std::vector<int>{WheelNotch, -2 * WheelNotch}));
}

// The window's input knows no control by its class: a new one answers for itself whether it
// took a click or the wheel.
TEST_F(FormInputTest, AControlOfItsOwnKindTakesAClickPartAndTheWheel) {
  auto* strip = new TTwoHalvesStrip(&Form);
  strip->SetParent(Panel);
  strip->SetBounds(10, 200, 180, 40);  // the left half ends at x = 100 of the form
  strip->OnClick = [this](TObject*) { Log.push_back("strip click"); };
  Panel->OnMouseWheel = [this](TObject*, TShiftState, int, bool& handled) {
    Log.push_back("panel wheel");
    handled = true;
  };
  for (const TPointF p : {TPointF{30, 215}, TPointF{150, 215}}) {
    Input.MouseDown(TMouseButton::mbLeft, {}, p);
    Input.MouseUp(TMouseButton::mbLeft, {}, p);
  }
  Input.MouseWheel({}, {150, 215}, -2);
  EXPECT_EQ(strip->Taken, (std::vector<std::string>{"left half 20,15",
                                                    "wheel " + std::to_string(-2 * WheelNotch)}));
  EXPECT_EQ(Log, std::vector<std::string>{"strip click"});  // the right half's; the panel none
}

TEST_F(FormInputTest, TypedTextGoesToTheFocusedEditThroughItsKeyFilter) {
  Edit->OnKeyDown = [](TObject*, uint16_t&, char16_t& keyChar, TShiftState) {
    if (keyChar != 0 && (keyChar < u'0' || keyChar > u'9') && keyChar != u'.') keyChar = 0;
  };
  Input.TypeText("12");  // nothing has the focus yet
  EXPECT_EQ(Edit->Text(), "");
  Input.MouseDown(TMouseButton::mbLeft, {}, {230, 20});
  Input.MouseUp(TMouseButton::mbLeft, {}, {230, 20});
  ASSERT_TRUE(Edit->IsFocused());
  Input.TypeText("1x2.5°");
  Input.KeyDown(vkBack, {});
  EXPECT_EQ(Edit->Text(), "12.");
}

// What was typed into an edit is applied when the edit is left: pressing a push button leaves
// it before the button's click (a dialog's Close must not drop a typed position); pressing a
// speed button, a tool that takes no focus, leaves the edit focused.
TEST_F(FormInputTest, APushButtonTakesTheFocusSoTheEditIsLeftBeforeTheClick) {
  auto* tool = new TSpeedButton(&Form);
  tool->SetParent(Panel);
  tool->SetBounds(100, 250, 80, 30);
  tool->OnClick = [this](TObject*) { Log.push_back("tool click"); };
  Edit->OnExit = [this](TObject*) { Log.push_back("exit " + Edit->Text()); };
  struct TCase {
    TPointF At;
    std::vector<std::string> Log;
    bool EditKeepsFocus;
  };
  const TCase cases[] = {
      {{120, 260}, {"tool click"}, true},
      {{20, 260}, {"exit 55", "click"}, false},
  };
  for (const TCase& c : cases) {
    Log.clear();
    Input.MouseDown(TMouseButton::mbLeft, {}, {230, 20});
    Input.MouseUp(TMouseButton::mbLeft, {}, {230, 20});
    Edit->SetText("");
    Input.TypeText("55");
    Input.MouseDown(TMouseButton::mbLeft, {}, c.At);
    Input.MouseUp(TMouseButton::mbLeft, {}, c.At);
    EXPECT_EQ(Log, c.Log);
    EXPECT_EQ(Edit->IsFocused(), c.EditKeepsFocus);
  }
}

TEST_F(FormInputTest, AKeyWithCommandRunsTheMenuShortcut) {
  auto* menu = new TMainMenu(&Form);
  menu->SetParent(&Form);
  auto* quit = new TMenuItem(&Form);
  quit->SetParent(menu);
  quit->SetShortCut(ShortCut('Q', {TShiftStateItem::ssCtrl}));
  int quits = 0;
  quit->OnClick = [&](TObject*) { ++quits; };
  Input.KeyDown('Q', {TShiftStateItem::ssCtrl});
  Input.KeyDown('Q', {});
  EXPECT_EQ(quits, 1);
}

TEST_F(FormInputTest, AClickPicksAListRowOrAnExpandersHeader) {
  const auto click = [&](TPointF p) {
    Input.MouseDown(TMouseButton::mbLeft, {}, p);
    Input.MouseUp(TMouseButton::mbLeft, {}, p);
  };
  auto* list = new TListBox(&Form);
  list->SetParent(&Form);
  list->SetBounds(220, 90, 150, 100);
  list->Assign(std::vector<std::string>{"Golden", "Silver"});
  const TRectF second = list->ListItems(1)->AbsoluteRect();
  click(second.CenterPoint());
  EXPECT_EQ(list->ItemIndex(), 1);

  auto* expander = new TExpander(&Form);
  expander->SetParent(&Form);
  expander->SetBounds(220, 200, 150, 90);
  click({230, 210});
  EXPECT_FALSE(expander->IsExpanded());
  click({230, 210 + TExpander::HeaderHeight});  // below the header: no toggle
  EXPECT_FALSE(expander->IsExpanded());
  click({230, 210});
  EXPECT_TRUE(expander->IsExpanded());
}

// A title bar over content that fills its place: neither its arrow's place nor its caption
// collapses it, and the click does not reach the expander as a click of its own either.
TEST_F(FormInputTest, AClickOnATitleBarLeavesItsContentShown) {
  auto* expander = new TExpander(&Form);
  expander->SetParent(&Form);
  expander->SetBounds(220, 200, 150, 90);
  expander->SetIsTitleBar(true);
  int clicks = 0;
  expander->OnClick = [&](TObject*) { ++clicks; };
  for (const TPointF p : {TPointF{230, 210}, TPointF{300, 212}}) {
    Input.MouseDown(TMouseButton::mbLeft, {}, p);
    Input.MouseUp(TMouseButton::mbLeft, {}, p);
    EXPECT_TRUE(expander->IsExpanded());
  }
  EXPECT_EQ(clicks, 0);
  expander->SetIsExpanded(false);  // the program itself may still close it
  EXPECT_FALSE(expander->IsExpanded());
}

}  // namespace
