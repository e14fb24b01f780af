// List boxes, combo boxes, list views, tab controls, memos and date and time edits.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/fmx/DateTimeCtrls.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/ListView.h"
#include "platform/fmx/Memo.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/fmx/TabControl.h"

using TTexts = std::vector<std::string>;

// The selection after each change of the entries, on a combo box holding A, B, C with B
// selected: it stays on B where B stays, and is gone where B goes.
struct TComboChangeCase {
  // Names the case in a failure message, through SCOPED_TRACE.
  const char* Name;
  // A plain function pointer: the lambdas of the table capture nothing, so a change can work on
  // nothing but the combo box it is handed.
  void (*Change)(TComboBox&);
  TTexts Items;
  // The index expected after the change, -1 for no selection. Where it is not negative it must be
  // a valid index into Items, as the test looks up the expected text with it.
  int ItemIndex;
};

// B starts at index 1. An entry put in before it moves it to 2, deleting the entry before it moves
// it to 0, and changes behind it leave it at 1.
const TComboChangeCase kComboChangeCases[] = {
    {"add", [](TComboBox& c) { c.Add("D"); }, {"A", "B", "C", "D"}, 1},
    {"insert first", [](TComboBox& c) { c.Insert(0, "none"); }, {"none", "A", "B", "C"}, 2},
    {"delete earlier", [](TComboBox& c) { c.Delete(0); }, {"B", "C"}, 0},
    {"delete later", [](TComboBox& c) { c.Delete(2); }, {"A", "B"}, 1},
    {"delete selected", [](TComboBox& c) { c.Delete(1); }, {"A", "C"}, -1},
    {"clear", [](TComboBox& c) { c.Clear(); }, {}, -1},
    {"assign same texts",
     [](TComboBox& c) {
       // Assign replaces the entries, so the selection goes even though the new texts equal the
       // old ones.
       c.Assign({"A", "B", "C"});
     },
     {"A", "B", "C"},
     -1},
    {"rename selected", [](TComboBox& c) { c.ListItems(1)->SetText("b"); }, {"A", "b", "C"}, 1},
};

// Each case gets a combo box of its own, so no case depends on what an earlier one left behind.
TEST(ComboBox, SelectionAfterItemsChangeFollowsTheSelectedEntry) {
  for (const auto& c : kComboChangeCases) {
    SCOPED_TRACE(c.Name);
    TComboBox combo;
    combo.Assign({"A", "B", "C"});
    combo.SetItemIndex(1);
    c.Change(combo);
    EXPECT_EQ(combo.Items(), c.Items);
    EXPECT_EQ(combo.ItemIndex(), c.ItemIndex);
    // The expected text comes from the case's own list, so the renamed entry must read "b" here.
    // The test for a negative index keeps -1 from being used as a subscript.
    EXPECT_EQ(combo.Text(), c.ItemIndex >= 0 ? c.Items[c.ItemIndex] : "");
  }
}

// Five calls give three events: 3 is new, 3 again is no change, 0 is new, 4 lies past the last
// entry and turns into -1, and -7 also means none, which is already so.
TEST(ComboBox, SelectionChangesFireOnChangeAndBadIndexesSelectNothing) {
  TComboBox combo;
  combo.Assign({"15 min", "30 min", "45 min", "60 min"});
  std::vector<int> seen;
  // The handler reads ItemIndex() back, so the new index must be stored before OnChange fires.
  combo.OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, &combo);
    seen.push_back(combo.ItemIndex());
  };
  combo.SetItemIndex(3);
  combo.SetItemIndex(3);
  combo.ChooseItem(0);
  combo.SetItemIndex(4);  // beyond the entries
  combo.SetItemIndex(-7);  // already none
  EXPECT_EQ(seen, (std::vector<int>{3, 0, -1}));
  // The entries have indexes 0 to 3. Asking for entry 4 throws, whereas selecting it merely clears
  // the selection.
  EXPECT_THROW(combo.ListItems(4), EListError);
}

TEST(ComboBox, TakesItsEntriesFromAStringList) {
  TStringList list;
  list.Add("50 m");
  list.Add("100 m");
  TComboBox combo;
  // An entry from before shows that Assign replaces: if it appended, there would be three entries.
  combo.Add("old");
  combo.Assign(list);
  EXPECT_EQ(combo.Items(), (TTexts{"50 m", "100 m"}));
}

TEST(ComboBox, EntriesCarryTheirOwnFontSizeAndColour) {
  TComboBox combo;
  combo.Assign({"Boat 1", "Boat 2"});
  TListBoxItem* item = combo.ListItems(1);
  // The set names what still comes from the style. Size and font colour are left out of it, so the
  // item's own values below take effect.
  item->SetStyledSettings({TStyledSetting::Family, TStyledSetting::Style});
  item->SetFontSize(16);
  item->SetFontColor(0xFFFF0000);
  EXPECT_FLOAT_EQ(item->EffectiveFontSize(), 16);
  EXPECT_EQ(item->EffectiveFontColor(), 0xFFFF0000u);
  // The settings belong to one entry: its neighbour still reports the style's colour.
  EXPECT_EQ(combo.ListItems(0)->EffectiveFontColor(), kStyleFontColor);
}

TEST(ListBox, RowsStackWithTheirHeightsAndMarginsAndSkipHiddenOnes) {
  TListBox list;
  list.SetSize(200, 300);
  TListBoxItem* a = list.Add("one");
  TListBoxItem* b = list.Add("two");
  TListBoxItem* c = list.Add("three");
  b->SetHeight(70);
  // Margins are given as left, top, right, bottom. The left margin moves the row's left edge to 4
  // and leaves its right edge at 200.
  b->SetMargins({4, 0, 0, 0});
  EXPECT_EQ(a->BoundsRect(), (TRectF{0, 0, 200, 19}));  // default row height
  // The row begins where the first one ends, at 19, and ends at 19 + 70 = 89, where the third row
  // starts.
  EXPECT_EQ(b->BoundsRect(), (TRectF{4, 19, 200, 89}));
  EXPECT_EQ(c->BoundsRect(), (TRectF{0, 89, 200, 108}));
  // A hidden row gives up its whole height, so the third row moves up from 89 to 19 without a call
  // to Realign.
  b->SetVisible(false);
  EXPECT_EQ(c->BoundsRect(), (TRectF{0, 19, 200, 38}));
}

// The rows as the children show them: the list box's own controls among them are no rows.
template <class TRow>
std::vector<const TFmxObject*> RowsAmongChildren(const TFmxObject& parent) {
  // Collected in child order and without asking the list box, which gives the test a second source
  // to hold against the list's own indexes.
  std::vector<const TFmxObject*> rows;
  for (const TFmxObject* child : parent.Children())
    if (Is<TRow>(child)) rows.push_back(child);
  return rows;
}

// Each way a row comes into a list box or leaves it, with a control of the list's own among the
// rows: the rows counted and reached by index are those the children hold, in their order.
TEST(ListBox, RowsFollowTheChildrenHoweverTheyComeAndGo) {
  TListBox list;
  list.SetSize(200, 100);
  // The label takes up a place among the children but must not shift any row's index.
  auto* own = new TLabel(&list);
  own->SetParent(&list);
  TListBoxItem* made = nullptr;
  // The steps run in this order on one list box, each starting from the rows the one before left.
  // Moving or removing a step changes what the indexes in later steps refer to.
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"add", [&] { list.Add("a"); }},
      {"add another", [&] { list.Add("b"); }},
      {"insert first, before the list's own control", [&] { list.Insert(0, "first"); }},
      {"insert between", [&] { list.Insert(2, "between"); }},
      {"insert past the end", [&] { list.Insert(9, "last"); }},
      {"a row put in by its parent",
       [&] {
         // The pointer is kept because later steps take this row out and put it back at the front,
         // so the row must outlive its time without a parent.
         made = new TListBoxItem(&list);
         made->SetText("made");
         made->SetParent(&list);
       }},
      {"a row put among the children", [&] { list.InsertObject(1, new TListBoxItem(&list)); }},
      {"the list's own control moved to the end",
       [&] {
         // Clearing the parent and setting it again makes the label the last child, while the rows
         // keep their order.
         own->SetParent(nullptr);
         own->SetParent(&list);
       }},
      {"delete between", [&] { list.Delete(2); }},
      {"a row taken out", [&] { made->SetParent(nullptr); }},
      {"a row put back first", [&] { list.InsertObject(0, made); }},
      {"a row freed", [&] { delete list.ListItems(3); }},
      {"delete the last", [&] { list.Delete(list.Count() - 1); }},
      {"clear", [&] { list.Clear(); }},
      {"assign",
       [&] {
         list.Assign({"x", "y", "z"});
       }},
  };
  for (const auto& [why, step] : steps) {
    SCOPED_TRACE(why);
    step();
    const std::vector<const TFmxObject*> rows = RowsAmongChildren<TListBoxItem>(list);
    // An ASSERT, since the loop below indexes rows up to list.Count() and would read past the
    // vector if the counts differed.
    ASSERT_EQ(list.Count(), static_cast<int>(rows.size()));
    TTexts texts;
    for (int i = 0; i < list.Count(); ++i) {
      // Compares pointers rather than texts, so a row with the same text in the wrong place does
      // not pass.
      EXPECT_EQ(list.ListItems(i), rows[static_cast<size_t>(i)]);
      EXPECT_EQ(list.ListItems(i)->Index(), i);
      texts.push_back(list.ListItems(i)->Text());
    }
    EXPECT_EQ(list.Items(), texts);
    // Count() is the first index past the end. This is tried after each step, also when the list
    // is empty and the index is 0.
    EXPECT_THROW(list.ListItems(list.Count()), EListError);
  }
  EXPECT_EQ(list.Items(), (TTexts{"x", "y", "z"}));
  // Clear and Assign remove rows only: the label is still a child of the list box.
  EXPECT_EQ(own->Parent(), &list);
}

// A row added at the end is laid out alone; it must lie where laying out the whole list puts
// it, also for rows of their own heights and margins, hidden rows, and the row that brings the
// scroll bar, which makes every row narrower.
TEST(ListBox, RowsAddedOneByOneLieWhereTheWholeLayoutPutsThem) {
  // What a row is given before it joins the list.
  struct TRowCase {
    float Height;
    TBounds Margins;
    bool Visible;
  };
  const TRowCase rows[] = {
      {0, {}, true},           {30, {4, 2, 3, 1}, true}, {0, {}, false},          {25.5f, {}, true},
      {0, {0, 7, 0, 0}, true}, {40, {}, true},           {0, {1, 1, 1, 1}, true}, {12, {}, true}};
  TListBox list;
  list.SetSize(200, 120);
  list.SetPadding({3, 5, 2, 4});
  std::vector<TListBoxItem*> added;
  for (const TRowCase& c : rows) {
    auto* row = new TListBoxItem(&list);
    // Height, margins and visibility are set before the parent, so the row's place comes from
    // joining the list and not from a later change to one of them.
    row->SetHeight(c.Height);
    row->SetMargins(c.Margins);
    row->SetVisible(c.Visible);
    row->SetParent(&list);
    added.push_back(row);
    // The positions are copied before Realign, which may move the rows; read afterwards they would
    // be compared with themselves.
    std::vector<TRectF> placed;
    for (const TListBoxItem* each : added) placed.push_back(each->BoundsRect());
    const bool scrollBar = list.HasScrollBar();
    list.Realign();
    SCOPED_TRACE(testing::Message() << added.size() << " rows");
    EXPECT_EQ(list.HasScrollBar(), scrollBar);
    for (size_t i = 0; i < added.size(); ++i) EXPECT_EQ(placed[i], added[i]->BoundsRect()) << i;
  }
  // Makes sure the run went through the moment the bar appears. The visible rows with a set height
  // take 30 + 25.5 + 40 + 12 = 107.5 and the vertical margins 3 + 7 + 2 = 12, together 119.5, more
  // than the 120 - 5 - 4 = 111 the padding leaves.
  EXPECT_TRUE(list.HasScrollBar());
}

TEST(ListBox, RowsHoldControlsAndClicksRespectSelectable) {
  TListBox list;
  list.SetSize(200, 100);
  TListBoxItem* row = list.Add("1");
  row->SetHeight(28);
  auto* combo = new TComboBox(row);
  combo->SetMargins({30, 2, 4, 2});
  combo->SetAlign(TAlignLayout::Client);
  combo->SetParent(row);
  // The combo box fills the row less its margins: the right edge is 200 - 4 = 196, the bottom edge
  // 28 - 2 = 26.
  EXPECT_EQ(combo->BoundsRect(), (TRectF{30, 2, 196, 26}));
  // Inserted at the front, it moves the row made first to index 1, so the clicks below reach this
  // one with 0 and the other with 1.
  TListBoxItem* boat = list.Insert(0, "Coach");
  boat->SetSelectable(false);
  boat->SetAccessory(TListBoxItemAccessory::aMore);
  boat->SetTag(2);
  std::vector<int64_t> clicked;
  list.OnItemClick = [&](TObject*, TListBoxItem* item) { clicked.push_back(item->Tag()); };
  list.ClickItem(0);
  EXPECT_EQ(list.ItemIndex(), -1);  // not selectable
  list.ClickItem(1);
  EXPECT_EQ(list.ItemIndex(), 1);
  EXPECT_TRUE(row->IsSelected());
  // Both clicks reach the handler, though the first selects nothing. The 0 is the tag of the
  // second row, which was never set.
  EXPECT_EQ(clicked, (std::vector<int64_t>{2, 0}));
  EXPECT_EQ(list.Items(), (TTexts{"Coach", "1"}));
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Selected(), nullptr);
}

// What a window test reads of a list view: the selection, and each row's text and detail.
TEST(ListView, ReportsItsRowsAndSelectionToOutsideTests) {
  TListView list;
  TAccessibleValues values;
  list.AccessibleValues(values);
  // An empty list view still reports both names, with -1 for the selection and no text for the
  // rows.
  EXPECT_EQ(values, (TAccessibleValues{{"ItemIndex", "-1"}, {"Items", ""}}));
  list.Add().Text = "Track";
  TListViewItem& row = list.Add();
  row.Text = "Distance";
  row.Detail = "1992 m";
  list.SetItemIndex(1);
  // Emptied so that nothing of the first report can remain in the second.
  values.clear();
  list.AccessibleValues(values);
  // A tab parts text from detail and a line break parts the rows. The tab stays where the detail
  // is empty, and no break follows the last row.
  EXPECT_EQ(values,
            (TAccessibleValues{{"ItemIndex", "1"}, {"Items", "Track\t\nDistance\t1992 m"}}));
}

TEST(ListView, HeadersRowsDetailsAndSelectionThatFollowsDeletes) {
  TListView view;
  for (const char* text : {"Track", "Start", "Finish"}) view.Add().Text = text;
  view.Items(0).Purpose = TListItemPurpose::Header;
  view.Items(1).Detail = "not computed";
  view.SetItemIndex(2);
  // The header counts as a row, so deleting it moves the selection on "Finish" from 2 to 1.
  view.Delete(0);
  EXPECT_EQ(view.ItemIndex(), 1);
  EXPECT_EQ(view.Selected()->Text, "Finish");
  // This deletes the selected row itself: the selection is gone and does not pass to the row that
  // remains.
  view.Delete(1);
  EXPECT_EQ(view.ItemIndex(), -1);
  EXPECT_EQ(view.Items(0).Detail, "not computed");
  EXPECT_THROW(view.Items(1), EListError);
  int clicks = 0;
  // Counts a click only when the item passed is "Start", so the one number checks both that the
  // handler ran and which row it got.
  view.OnItemClick = [&](TObject*, TListViewItem& item) { clicks += item.Text == "Start"; };
  view.ClickItem(0);
  EXPECT_EQ(clicks, 1);
  view.Clear();
  EXPECT_EQ(view.Count(), 0);
  EXPECT_EQ(view.Selected(), nullptr);
}

TEST(TabControl, OnlyTheActiveTabShowsAndDeletesKeepTheSelectionOnItsTab) {
  TTabControl tabs;
  tabs.SetSize(300, 200);
  std::vector<TTabItem*> items;
  for (int i = 0; i < 3; ++i) {
    TTabItem* tab = tabs.Add();
    tab->SetText("B-" + std::to_string(i + 1));
    // The tag keeps the tab's first position, so a tab can be recognised after deletes have
    // changed its index.
    tab->SetTag(i);
    items.push_back(tab);
  }
  EXPECT_EQ(tabs.TabIndex(), -1);  // adding selects nothing by itself
  // A control inside the third tab shows whether the contents of a tab become visible with it.
  auto* label = new TLabel(items[2]);
  label->SetParent(items[2]);
  tabs.SetTabIndex(2);
  EXPECT_TRUE(label->ParentedVisible());
  EXPECT_FALSE(items[0]->ParentedVisible());
  EXPECT_EQ(items[2]->BoundsRect(), (TRectF{0, 24, 300, 200}));
  // The tab before the active one goes, so the index drops from 2 to 1 while the active tab stays
  // the one tagged 2. From here on items[0] must not be used.
  tabs.Delete(0);
  EXPECT_EQ(tabs.TabIndex(), 1);
  EXPECT_EQ(tabs.ActiveTab()->Tag(), 2);
  tabs.SetActiveTabWithTransition(items[1], TTabTransition::Slide,
                                  TTabTransitionDirection::Reversed);
  // items[1] now stands first, so activating it by pointer gives index 0.
  EXPECT_EQ(tabs.TabIndex(), 0);
  EXPECT_EQ(tabs.LastTransitionDirection(), TTabTransitionDirection::Reversed);
  // Deleting the active tab leaves none active, although another tab remains.
  tabs.Delete(0);
  EXPECT_EQ(tabs.TabIndex(), -1);
  tabs.SetTabIndex(5);
  EXPECT_EQ(tabs.TabIndex(), -1);
  while (tabs.TabCount() > 0) tabs.Delete(0);
  EXPECT_THROW(tabs.Tabs(0), EListError);
}

// Lines() and SetText work on the same content: a text with two line breaks reads back as three
// lines, the last at index 2.
TEST(Memo, LinesAreTheText) {
  TMemo memo;
  memo.Lines().Add("10:00:00-10:30:00     +2kts");
  memo.Lines().Add("second");
  EXPECT_EQ(memo.Lines().Count(), 2);
  memo.Lines().Clear();
  EXPECT_EQ(memo.Lines().Count(), 0);
  memo.SetText("a\nb\nc");
  EXPECT_EQ(memo.Lines().Count(), 3);
  EXPECT_EQ(memo.Lines().Strings(2), "c");
}

TEST(DateTimeEdits, DateKeepsTheWholeDayAndTimeTheTimeOfDay) {
  TDateEdit date;
  TTimeEdit time;
  int dateChanges = 0;
  date.OnChange = [&](TObject*) { ++dateChanges; };
  date.SetDate(45091.770833);  // 14 June 2023 18:30 is day 45091
  // The fraction .770833 is the time, 18:30, and is dropped.
  EXPECT_DOUBLE_EQ(date.Date(), 45091);
  // Cut to the day, this equals the date already held, so OnChange stays at one call.
  date.SetDate(45091.25);  // same day: no change
  EXPECT_EQ(dateChanges, 1);
  time.SetTime(45091.75);
  EXPECT_DOUBLE_EQ(time.Time(), 0.75);
  // The fraction of a negative value still counts forward from midnight: -1.25 is day -1 plus a
  // quarter day. Taking the distance up from the next lower whole number would give 0.75.
  time.SetTime(-1.25);  // 29 December 1899 06:00
  EXPECT_DOUBLE_EQ(time.Time(), 0.25);
}
