// List boxes: data-set names with their owners, access colours, coach-boat rows, selection,
// waypoint lists and rows that hold a combo box.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"

namespace {

using TTexts = std::vector<std::string>;

struct TUnlocked {
  TUnlocked() { Tools.UnlockUI(); }
  TFormTools Tools;
};

TStringList ListOf(const TTexts& texts) {
  TStringList list;
  for (const std::string& text : texts) list.Add(text);
  return list;
}

// Names as the data folders hold them: region, name, 11-digit owner key.
const TTexts kDataSets{"KielWest12345678901", "KielOst_Kiel98765432100"};

TEST(CTFormToolsListBox, DataSetNamesWithNoneFirst) {
  TUnlocked unlocked;
  TListBox listBox;
  listBox.Add("old");
  const TObjectList registry{&listBox};
  unlocked.Tools.SetListBoxItems(&registry, 0, "Kiel", ListOf(kDataSets));
  EXPECT_EQ(listBox.Items(), (TTexts{"none", "West", "Ost_"}));
}

TEST(CTFormToolsListBox, DataSetRowsKeepTheirOwnerNumber) {
  TUnlocked unlocked;
  TListBox listBox;
  unlocked.Tools.SetListBoxItems(&listBox, "Kiel", ListOf(kDataSets));
  EXPECT_EQ(listBox.Items(), (TTexts{"West", "Ost_"}));
  // The owner number is the first nine digits of the key.
  EXPECT_EQ(unlocked.Tools.GetListBoxItemTag(&listBox, 0), 123456789);
  EXPECT_EQ(unlocked.Tools.GetListBoxItemTag(&listBox, 1), 987654321);
  EXPECT_EQ(unlocked.Tools.GetListBoxItemTag(&listBox, 2), 0);  // no such row
}

TEST(CTFormToolsListBox, AccessColoursFollowTheListedEntries) {
  constexpr TAlphaColor black = 0xFF000000;
  constexpr TAlphaColor red = 0xFFFF0000;
  struct TCase {
    const char* Name;
    TListBoolean Access;
    TListInteger Indices;  // empty: the form without indexes
    TTexts Rows;
    std::vector<TAlphaColor> Colors;
  };
  const TCase cases[] = {
      {"all", {true, false, true}, {}, {"a", "b", "c"}, {black, red, black}},
      {"a short access list counts the rest as not accessible",
       {true},
       {},
       {"a", "b", "c"},
       {black, red, red}},
      {"by index", {true, false, true}, {2, 1}, {"c", "b"}, {black, red}},
      {"indexes beyond the entries are skipped", {true, true, true}, {-1, 0, 3}, {"a"}, {black}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TUnlocked unlocked;
    TListBox listBox;
    if (c.Indices.empty()) {
      unlocked.Tools.SetListBoxItems(&listBox, ListOf({"a", "b", "c"}), c.Access);
    } else {
      unlocked.Tools.SetListBoxItems(&listBox, ListOf({"a", "b", "c"}), c.Access, c.Indices);
    }
    ASSERT_EQ(listBox.Items(), c.Rows);
    for (int i = 0; i < listBox.Count(); ++i) {
      EXPECT_EQ(listBox.ListItems(i)->EffectiveFontColor(), c.Colors[static_cast<size_t>(i)]);
      EXPECT_TRUE(listBox.ListItems(i)->StyledSettings().IsEmpty());
    }
  }
}

TEST(CTFormToolsListBox, CoachBoatsWithoutDataGetNoRowButKeepTheirPositions) {
  TUnlocked unlocked;
  TListBox listBox;
  listBox.Add("old");
  const TObjectList registry{&listBox};
  TListCoachBoat boats;
  for (const char* name : {"Alpha", "Bravo", "Charlie"}) boats.Add().OwnerName = name;
  boats.Items(0).ListCurrent.resize(2);
  boats.Items(2).ListCurrent.resize(1);  // Bravo has no current measurements
  unlocked.Tools.SetListBoxItems(&registry, 0, TListCoachBoat::kSourceCurrent, boats);
  ASSERT_EQ(listBox.Items(), (TTexts{"Alpha", "Charlie"}));
  EXPECT_EQ(listBox.ListItems(0)->Tag(), 0);
  EXPECT_EQ(listBox.ListItems(1)->Tag(), 2);
  const TListBoxItem& row = *listBox.ListItems(1);
  EXPECT_EQ(row.Height(), 70);
  EXPECT_FALSE(row.Selectable());
  EXPECT_EQ(row.Accessory(), TListBoxItemAccessory::aMore);
  EXPECT_EQ(row.StyleLookup(), "listboxitemnodetail");
  EXPECT_EQ(row.EffectiveFontColor(), 0xFFFFFFFFu);
  EXPECT_FALSE(unlocked.Tools.GetLockUI());
}

TEST(CTFormToolsListBox, SelectionByIndexAndByText) {
  TUnlocked unlocked;
  TListBox listBox;
  listBox.Assign(TTexts{"a", "b", "c"});
  const TObjectList registry{&listBox};
  struct TCase {
    const char* Name;
    std::function<void()> Call;
    int Selected;
  };
  TFormTools& tools = unlocked.Tools;
  const TCase cases[] = {
      {"index", [&] { tools.SetListBoxItemIndex(&listBox, 2); }, 2},
      {"text", [&] { tools.SetListBoxItemIndex(&registry, 0, std::string("b")); }, 1},
      {"a text no row has clears it", [&] { tools.SetListBoxItemIndex(&registry, 0, "x"); }, -1},
      {"registry index", [&] { tools.SetListBoxItemIndex(&registry, 0, 0); }, 0},
      {"an index beyond selects none", [&] { tools.SetListBoxItemIndex(&listBox, 3); }, -1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Call();
    EXPECT_EQ(listBox.ItemIndex(), c.Selected);
    EXPECT_EQ(tools.GetListBoxItemIndex(&listBox), c.Selected);
    EXPECT_EQ(tools.GetListBoxItemIndex(&registry, 0), c.Selected);
  }
}

TEST(CTFormToolsListBox, LockedGettersGiveTheirEmptyValues) {
  TFormTools tools;  // locked
  TListBox listBox;
  listBox.Assign(TTexts{"1 - Start", "2 - Gate"});
  listBox.SetItemIndex(1);
  const TObjectList registry{&listBox};
  auto factory = std::make_unique<TDataFactory>(0);
  factory->InterfaceMap.MapListBuoysNames.Add("Gate");
  EXPECT_EQ(tools.GetListBoxItemIndex(&listBox), -1);
  EXPECT_EQ(tools.GetListBoxItem(&listBox), "");
  EXPECT_EQ(tools.GetListBoxWaypointIndex(&registry, 0, *factory), -1);
  EXPECT_EQ(tools.GetListBoxItemIndex(&registry, 0), 1);  // mode P reads anyway
  tools.UnlockUI();
  EXPECT_EQ(tools.GetListBoxItem(&listBox), "2 - Gate");
  EXPECT_EQ(tools.GetListBoxWaypointIndex(&registry, 0, *factory), 0);
  EXPECT_FALSE(tools.GetLockUI());
}

TEST(CTFormToolsListBox, TheWaypointListSkipsEmptyAndUnknownMarks) {
  TUnlocked unlocked;
  TListBox listBox;
  const TObjectList registry{&listBox};
  auto factory = std::make_unique<TDataFactory>(0);
  for (const char* name : {"Start", "Finish", "Gate", "Windward"}) {
    factory->InterfaceMap.MapListBuoysNames.Add(name);
  }
  factory->InterfaceCourse.CourseWayPoints = {9, 9};
  listBox.Assign(TTexts{"1 - Windward", "2", "3 - Nowhere", "4 - Start"});
  unlocked.Tools.SetListBoxItemWaypoint(&registry, 0, 1, "Gate");
  EXPECT_EQ(listBox.ListItems(1)->Text(), "2 - Gate");
  EXPECT_EQ(unlocked.Tools.GetListBoxItemWaypoint(&registry, 0, 1), "Gate");
  listBox.ListItems(1)->SetText("2");
  unlocked.Tools.GetListBoxListWaypoints(&registry, 0, *factory);
  EXPECT_EQ(factory->InterfaceCourse.CourseWayPoints, (TListInteger{3, 0}));
  unlocked.Tools.GetListBoxListWaypoints(nullptr, 0, *factory);
  EXPECT_TRUE(factory->InterfaceCourse.CourseWayPoints.empty());
}

TEST(CTFormToolsListBox, RowTextsAndLabels) {
  TUnlocked unlocked;
  TFormTools& tools = unlocked.Tools;
  TListBox listBox;
  listBox.Assign(TTexts{"a", "b"});
  auto* label = new TLabel(listBox.ListItems(1));
  label->SetParent(listBox.ListItems(1));
  TListBoxItem registered;
  const TObjectList registry{&listBox, &registered};
  tools.SetListBoxItemText(&listBox, 0, "A");
  tools.SetListBoxItemText(&listBox, 5, "beyond");  // no row: nothing
  tools.SetListBoxItemText(&registry, 1, std::string("own row"));
  tools.SetListBoxItemText(&registry, 0, 1, "B");
  tools.SetListBoxLabelText(&listBox, 1, "label");
  EXPECT_EQ(listBox.Items(), (TTexts{"A", "B"}));
  EXPECT_EQ(registered.Text(), "own row");
  EXPECT_EQ(label->Text(), "label");
  tools.ClrListBoxLabelText(&listBox, 1);
  tools.ClrListBoxItemText(&listBox, 0);
  EXPECT_EQ(label->Text(), "");
  EXPECT_EQ(tools.GetListBoxItemText(&registry, 0, 0), "");
  EXPECT_EQ(tools.GetListBoxItemText(&registry, 0, 1), "B");
  EXPECT_EQ(tools.GetListBoxItemText(&registry, 0, 2), "");
  tools.SetListBoxItems(&listBox, std::string("c"));
  tools.InsListBoxItem(&listBox, "top");
  EXPECT_EQ(listBox.Items(), (TTexts{"top", "", "B", "c"}));
  tools.SetListBoxItemVisible(&listBox, 0, false);
  EXPECT_FALSE(listBox.ListItems(0)->Visible());
  EXPECT_THROW(tools.InsListBoxItem(&registry, 1, "x"), EInvalidCast);
}

TEST(CTFormToolsListBox, ComboRowsShowTheFirstIndicesAndHideTheRest) {
  TUnlocked unlocked;
  TListBox listBox;
  unlocked.Tools.SetListBoxComboItems(&listBox, 3, ListOf({"x", "y", "z"}));
  ASSERT_EQ(listBox.Items(), (TTexts{"1", "2", "3"}));
  EXPECT_FALSE(listBox.IsUpdating());
  unlocked.Tools.SetListBoxComboItemIndices(&listBox, 3, {2, 0});
  EXPECT_FALSE(listBox.IsUpdating());
  struct TExpect {
    bool Visible;
    int Selected;
  };
  const TExpect expected[] = {{true, 2}, {true, 0}, {false, -1}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const TListBoxItem& row = *listBox.ListItems(i);
    EXPECT_EQ(row.Visible(), expected[i].Visible);
    auto* combo = dynamic_cast<TComboBox*>(row.Children().back());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->Items(), (TTexts{"x", "y", "z"}));
    EXPECT_EQ(combo->ItemIndex(), expected[i].Selected);
    EXPECT_EQ(unlocked.Tools.GetComboBoxParentIndex(combo), i);
  }
  // More indices than rows: only the rows there are.
  unlocked.Tools.SetListBoxComboItemIndices(&listBox, 5, {1, 1, 1, 1, 1});
  EXPECT_TRUE(listBox.ListItems(2)->Visible());
}

TEST(CTFormToolsListBox, ComboBoxParentMovesOnlyForARow) {
  TUnlocked unlocked;
  TListBox listBox;
  listBox.Assign(TTexts{"a", "b"});
  TComboBox combo;
  unlocked.Tools.SetComboBoxParent(&combo, &listBox, -1);
  EXPECT_EQ(combo.Parent(), nullptr);
  EXPECT_FALSE(listBox.ListItems(0)->Visible());
  EXPECT_EQ(unlocked.Tools.GetComboBoxParentIndex(&combo), -1);
  unlocked.Tools.SetComboBoxParent(&combo, &listBox, 1);
  EXPECT_EQ(combo.Parent(), listBox.ListItems(1));
  EXPECT_TRUE(listBox.ListItems(0)->Visible());
  EXPECT_EQ(unlocked.Tools.GetComboBoxParentIndex(&combo), 1);
  combo.SetParent(nullptr);
}

TEST(CTFormToolsListBox, NilListBoxesChangeNothing) {
  TUnlocked unlocked;
  TFormTools& tools = unlocked.Tools;
  EXPECT_NO_THROW({
    tools.SetListBoxItems(static_cast<TListBox*>(nullptr), ListOf({"a"}));
    tools.SetListBoxItems(static_cast<TListBox*>(nullptr), "Kiel", ListOf({"a"}));
    tools.SetListBoxItems(nullptr, 0, "Kiel", ListOf({"a"}));
    tools.SetListBoxComboItemIndices(nullptr, 2, {0});
    tools.SetListBoxItemText(static_cast<TListBox*>(nullptr), 0, "x");
    tools.SetComboBoxParent(nullptr, nullptr, 0);
  });
  EXPECT_EQ(tools.GetListBoxItemIndex(nullptr, 0), -1);
  EXPECT_EQ(tools.GetListBoxItem(nullptr), "");
}

}  // namespace
