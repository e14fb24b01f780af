// The object tree, the class test, common properties and the input events of the control base.
#include "platform/fmx/Controls.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/fmx/Forms.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/Objects.h"
#include "platform/fmx/StdCtrls.h"

namespace {

// Counts how often it is freed, to show that each object is freed exactly once.
class TCountedControl : public TControl {
 public:
  TCountedControl(TFmxObject* owner, int& freed) : TControl(owner), freed_(freed) {}
  ~TCountedControl() override { ++freed_; }

 private:
  int& freed_;
};

// Writes down each object it is told was freed, into a list that outlives it.
class TFreeWatcher : public TFmxObject {
 public:
  explicit TFreeWatcher(std::vector<TFmxObject*>& told) : told_(told) {}

 protected:
  void FreeNotified(TFmxObject* component) override { told_.push_back(component); }

 private:
  std::vector<TFmxObject*>& told_;
};

}  // namespace

TEST(Controls, OwnerFreesWhatItOwnsOnceWhateverTheParents) {
  int freed = 0;
  {
    TForm form;
    auto* layout = new TLayout(&form);
    layout->SetParent(&form);
    auto* a = new TCountedControl(&form, freed);  // owned by the form, shown in the layout
    a->SetParent(layout);
    auto* b = new TCountedControl(layout, freed);  // owned by the layout, shown in the form
    b->SetParent(&form);
    delete new TCountedControl(&form, freed);  // freed early: leaves its owner's list
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(form.Components().size(), 2u);
    EXPECT_EQ(layout->ChildrenCount(), 1);
  }
  EXPECT_EQ(freed, 3);
}

// An edit owned by a form, watched by an object outside the tree, then the form freed. A watcher
// freed first must not be told later (its link goes with it): the edit's free then touches
// nothing, which the address sanitizer checks.
TEST(Controls, FreeNotificationTellsTheWatcherOnceUnlessUndoneOrGone) {
  struct TCase {
    const char* Name;
    int Asks;  // FreeNotification calls
    bool AskedByWatcher;  // the watcher asks about the edit instead: the link goes both ways
    bool Undone;  // RemoveFreeNotification before the free
    bool WatcherFreedFirst;
    size_t Told;
  };
  const TCase cases[] = {
      {"asked once", 1, false, false, false, 1},         {"asked twice", 2, false, false, false, 1},
      {"asked the other way", 1, true, false, false, 1}, {"undone", 1, false, true, false, 0},
      {"watcher freed first", 1, false, false, true, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<TFmxObject*> told;
    auto form = std::make_unique<TForm>();
    auto* edit = new TEdit(form.get());
    auto watcher = std::make_unique<TFreeWatcher>(told);
    for (int ask = 0; ask < c.Asks; ++ask) {
      if (c.AskedByWatcher) {
        watcher->FreeNotification(edit);
      } else {
        edit->FreeNotification(watcher.get());
      }
    }
    if (c.Undone) edit->RemoveFreeNotification(watcher.get());
    if (c.WatcherFreedFirst) watcher.reset();
    const TFmxObject* freed = edit;
    form.reset();
    ASSERT_EQ(told.size(), c.Told);
    if (c.Told > 0) {
      EXPECT_EQ(told.front(), freed);
    }
  }
}

TEST(Controls, SetParentMovesAChildAndRemoveObjectTakesItOut) {
  TLayout a, b;
  TButton button;
  button.SetParent(&a);
  button.SetParent(&b);
  EXPECT_EQ(a.ChildrenCount(), 0);
  ASSERT_EQ(b.ChildrenCount(), 1);
  EXPECT_EQ(button.Parent(), &b);
  b.RemoveObject(&button);
  EXPECT_EQ(button.Parent(), nullptr);
  b.InsertObject(-5, &button);  // clamped to the front
  EXPECT_EQ(b.Children().front(), &button);
}

TEST(Controls, ClassTestAndCastFollowTheClassTree) {
  TButton button;
  TCornerButton corner;
  TLabel label;
  TFmxObject* nothing = nullptr;
  EXPECT_TRUE(Is<TCustomButton>(&button));
  EXPECT_TRUE(Is<TControl>(&label));
  EXPECT_FALSE(Is<TButton>(&corner));  // siblings, not one derived from the other
  EXPECT_FALSE(Is<TButton>(nothing));
  EXPECT_EQ(As<TButton>(static_cast<TFmxObject*>(&button)), &button);
  EXPECT_EQ(As<TButton>(nothing), nullptr);
  EXPECT_THROW(As<TButton>(static_cast<TFmxObject*>(&label)), EInvalidCast);
}

TEST(Controls, CommonPropertiesKeepTheirValuesWithinRange) {
  TButton b;
  b.SetOpacity(1.5f);
  EXPECT_FLOAT_EQ(b.Opacity(), 1);
  b.SetOpacity(-1);
  EXPECT_FLOAT_EQ(b.Opacity(), 0);
  b.SetSize(-10, 20);
  EXPECT_FLOAT_EQ(b.Width(), 0);
  b.SetHint("Copy date");
  b.SetStyleLookup("listboxitemnodetail");
  b.SetTag(7);
  EXPECT_EQ(b.Hint(), "Copy date");
  EXPECT_EQ(b.StyleLookup(), "listboxitemnodetail");
  EXPECT_EQ(b.Tag(), 7);
}

TEST(Controls, TextSettingsFollowTheStyleUntilTheyAreTakenFromIt) {
  TLabel label;
  label.SetFontColor(0xFFFF0000);
  EXPECT_EQ(label.EffectiveFontColor(), kStyleFontColor);  // the style still decides
  TStyledSettings settings = label.StyledSettings();
  settings.Exclude(TStyledSetting::FontColor);
  label.SetStyledSettings(settings);
  EXPECT_EQ(label.EffectiveFontColor(), 0xFFFF0000u);
  label.SetFontSize(20);
  EXPECT_FLOAT_EQ(label.EffectiveFontSize(), kStyleFontSize);
  label.SetStyledSettings({});
  EXPECT_FLOAT_EQ(label.EffectiveFontSize(), 20);
}

// Which events a control gets: one row per user action; a disabled control (or one in a
// disabled parent) and a hidden one get none.
TEST(Controls, InputEventsReachEnabledVisibleControlsOnly) {
  struct TState {
    const char* Name;
    bool Enabled, ParentEnabled, Visible, Expected;
  };
  constexpr TState kStates[] = {{"normal", true, true, true, true},
                                {"disabled", false, true, true, false},
                                {"parent disabled", true, false, true, false},
                                {"hidden", true, true, false, false}};
  for (const auto& s : kStates) {
    SCOPED_TRACE(s.Name);
    TLayout parent;
    auto* c = new TButton(&parent);
    c->SetParent(&parent);
    c->SetEnabled(s.Enabled);
    parent.SetEnabled(s.ParentEnabled);
    c->SetVisible(s.Visible);
    std::vector<std::string> log;
    c->OnClick = [&](TObject* sender) { log.push_back(sender == c ? "click" : "?"); };
    c->OnDblClick = [&](TObject*) { log.push_back("dbl"); };
    c->OnMouseDown = [&](TObject*, TMouseButton b, TShiftState sh, float x, float y) {
      log.push_back("down " + std::to_string(static_cast<int>(b)) +
                    (sh.Contains(TShiftStateItem::ssShift) ? " shift " : " ") +
                    std::to_string(static_cast<int>(x)) + "," +
                    std::to_string(static_cast<int>(y)));
    };
    c->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, float, float) { log.push_back("up"); };
    c->OnMouseMove = [&](TObject*, TShiftState, float x, float) {
      log.push_back("move " + std::to_string(static_cast<int>(x)));
    };
    c->OnMouseLeave = [&](TObject*) { log.push_back("leave"); };
    c->OnMouseWheel = [&](TObject*, TShiftState, int delta, bool& handled) {
      log.push_back("wheel " + std::to_string(delta));
      handled = true;
    };
    c->OnGesture = [&](TObject*, const TGestureEventInfo& info, bool& handled) {
      log.push_back("gesture " + std::to_string(info.GestureID) + " " +
                    std::to_string(info.Distance) +
                    (info.Flags.Contains(TInteractiveGestureFlag::gfBegin) ? " begin" : ""));
      handled = true;
    };
    c->Click();
    c->DblClick();
    c->MouseDown(TMouseButton::mbRight, {TShiftStateItem::ssShift}, 3, 4);
    c->MouseUp(TMouseButton::mbLeft, {}, 3, 4);
    c->MouseMove({}, 9, 9);
    c->MouseLeave();
    const bool wheelTaken = c->MouseWheel({}, -120);
    const bool gestureTaken =
        c->Gesture({igiZoom, {5, 5}, {TInteractiveGestureFlag::gfBegin}, 140});
    const std::vector<std::string> all = {
        "click",  "dbl",   "down 1 shift 3,4", "up",
        "move 9", "leave", "wheel -120",       "gesture 259 140 begin"};
    EXPECT_EQ(log, s.Expected ? all : std::vector<std::string>{});
    EXPECT_EQ(wheelTaken, s.Expected);
    EXPECT_EQ(gestureTaken, s.Expected);
  }
}

TEST(Controls, KeyDownHandlerCanChangeOrSwallowTheKey) {
  TEdit edit;
  edit.OnKeyDown = [](TObject*, uint16_t&, char16_t& keyChar, TShiftState) {
    if (keyChar == u'x') keyChar = 0;  // a key filter
    if (keyChar == u'a') keyChar = u'A';
  };
  edit.TypeText("axb");
  EXPECT_EQ(edit.Text(), "Ab");
  int ups = 0;
  edit.OnKeyUp = [&](TObject*, uint16_t& key, char16_t&, TShiftState) { ups += key; };
  uint16_t key = vkReturn;
  char16_t keyChar = 0;
  edit.KeyUp(key, keyChar);
  EXPECT_EQ(ups, vkReturn);
}

TEST(Controls, FocusMovesWithEnterAndExitWithinAForm) {
  TForm form;
  auto* a = new TEdit(&form);
  auto* b = new TEdit(&form);
  auto* label = new TLabel(&form);
  for (TControl* c : std::vector<TControl*>{a, b, label}) c->SetParent(&form);
  std::vector<std::string> log;
  a->OnEnter = [&](TObject*) { log.push_back("enter a"); };
  a->OnExit = [&](TObject*) { log.push_back("exit a"); };
  b->OnEnter = [&](TObject*) { log.push_back("enter b"); };
  a->SetFocus();
  b->SetFocus();
  label->SetFocus();  // labels take no focus
  EXPECT_EQ(log, (std::vector<std::string>{"enter a", "exit a", "enter b"}));
  EXPECT_TRUE(b->IsFocused());
  delete b;  // the form forgets a freed control
  EXPECT_EQ(form.Focused(), nullptr);
}

TEST(Controls, ResizeFiresOnResizeAndRepaintIsCounted) {
  TImage image;
  int resized = 0;
  image.OnResize = [&](TObject*) { ++resized; };
  image.SetSize(100, 50);
  image.SetSize(100, 50);  // no change, no event
  image.SetWidth(120);
  EXPECT_EQ(resized, 2);
  image.Repaint();
  image.Repaint();
  EXPECT_EQ(image.RepaintCount(), 2);
  TRectF painted;
  image.OnPaint = [&](TObject*, TCanvas*, const TRectF& r) { painted = r; };
  image.PaintTo(nullptr);
  EXPECT_EQ(painted, (TRectF{0, 0, 120, 50}));
}

// A picture's values are those the program told of what it shows, the last ones told; told as
// the picture is drawn, they note no change that would draw it again.
TEST(Controls, AnImageGivesTheValuesLastToldWithoutAChangeToDraw) {
  TImage image;
  TAccessibleValues values;
  image.AccessibleValues(values);
  EXPECT_TRUE(values.empty());
  image.SetShownValues({{"Zoom", "1"}});
  const uint64_t revision = UiRevision();
  image.SetShownValues({{"Zoom", "2.5"}, {"ZoomMax", "40"}});
  EXPECT_EQ(UiRevision(), revision);
  image.AccessibleValues(values);
  EXPECT_EQ(values, (TAccessibleValues{{"Zoom", "2.5"}, {"ZoomMax", "40"}}));
}

// A bar's value and a repaint change a control's own rectangle alone: the screen is told which
// control, once however often, and may draw it alone; any other change may alter the whole
// picture. A control freed before the screen takes the notes is not among them.
TEST(Controls, AValueOrARepaintIsNotedInPlaceEverythingElseWhole) {
  TForm form;
  auto* bar = new TProgressBar(&form);
  bar->SetParent(&form);
  auto* image = new TImage(&form);
  image->SetParent(&form);
  auto* gone = new TProgressBar(&form);
  const uint64_t whole = TakeUiChanges().WholeRevision;
  bar->SetValue(5);
  image->Repaint();
  bar->SetValue(6);
  gone->SetValue(1);
  delete gone;
  TUiChanges changes = TakeUiChanges();
  EXPECT_EQ(changes.WholeRevision, whole);
  EXPECT_EQ(changes.Revision, UiRevision());
  EXPECT_EQ(changes.InPlace, (std::vector<TControl*>{bar, image}));
  EXPECT_TRUE(TakeUiChanges().InPlace.empty());
  bar->SetVisible(false);
  changes = TakeUiChanges();
  EXPECT_GT(changes.WholeRevision, whole);
  EXPECT_TRUE(changes.InPlace.empty());
}

// So many controls changed in place between two pictures cost as much as the whole one.
TEST(Controls, ManyControlsChangedInPlaceMakeAWholeChange) {
  TForm form;
  const uint64_t whole = TakeUiChanges().WholeRevision;
  for (int i = 0; i < 100; ++i) (new TProgressBar(&form))->SetValue(1);
  const TUiChanges changes = TakeUiChanges();
  EXPECT_GT(changes.WholeRevision, whole);
  EXPECT_LT(changes.InPlace.size(), 100u);
}

TEST(Controls, UnicodeHelpersCountCharactersNotBytes) {
  EXPECT_EQ(Utf8Length("Ærø"), 3);
  EXPECT_EQ(Utf8Left("Ærø1", 2), "Ær");
  EXPECT_EQ(Utf8Left("ab", 5), "ab");
  EXPECT_EQ(Utf16CharToUtf8(u'\u00B0'), "\xC2\xB0");
  EXPECT_EQ(Utf16CharToUtf8(u'\xD800'), "\xEF\xBF\xBD");
}
