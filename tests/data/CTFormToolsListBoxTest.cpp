// List boxes: data-set names with their owners, access colours, coach-boat rows, selection,
// waypoint lists and rows that hold a combo box.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsListBox.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"

namespace {

using TTexts = std::vector<std::string>;

// Gives a test its own tools with the UI lock already open. A default TFormTools starts locked,
// and getters such as GetListBoxItem then return their empty values, so a test that left out the
// unlocking would compare against those.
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

// The region is taken off the front and, where it stands before the key, off the end, and the 11
// digits go too: KielWest12345678901 becomes West, and KielOst_Kiel98765432100 becomes Ost_ with
// its underscore kept.
TEST(CTFormToolsListBox, DataSetNamesWithNoneFirst) {
  TUnlocked unlocked;
  TListBox listBox;
  // A row from before the call; its absence below shows that the list is replaced and not
  // extended.
  listBox.Add("old");
  const TObjectList registry{&listBox};
  SetListBoxItems(unlocked.Tools, &registry, 0, "Kiel", ListOf(kDataSets));
  EXPECT_EQ(listBox.Items(), (TTexts{"none", "West", "Ost_"}));
}

// This form puts no none on top, so row i belongs to data set i and its tag can be checked against
// the key at the same position.
TEST(CTFormToolsListBox, DataSetRowsKeepTheirOwnerNumber) {
  TUnlocked unlocked;
  TListBox listBox;
  SetListBoxItems(unlocked.Tools, &listBox, "Kiel", ListOf(kDataSets));
  EXPECT_EQ(listBox.Items(), (TTexts{"West", "Ost_"}));
  // The owner number is the first nine digits of the key.
  EXPECT_EQ(GetListBoxItemTag(unlocked.Tools, &listBox, 0), 123456789);
  // 98765432100 loses its last two digits. Nine digits stay below 2147483647 and so fit a signed
  // 32-bit integer, which this eleven-digit key would not.
  EXPECT_EQ(GetListBoxItemTag(unlocked.Tools, &listBox, 1), 987654321);
  EXPECT_EQ(GetListBoxItemTag(unlocked.Tools, &listBox, 2), 0);  // no such row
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
  // Listing by index gives the rows in the order of the indices: {2, 1} yields c then b, with
  // Access[2] true for black and Access[1] false for red. Of {-1, 0, 3} just 0 lies within the
  // three entries, which leaves the single row a.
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
    // An empty Indices chooses the other form of the call here; no case passes an empty index list
    // to the tools.
    if (c.Indices.empty()) {
      SetListBoxItems(unlocked.Tools, &listBox, ListOf({"a", "b", "c"}), c.Access);
    } else {
      SetListBoxItems(unlocked.Tools, &listBox, ListOf({"a", "b", "c"}), c.Access, c.Indices);
    }
    // Has to stop the test on a mismatch, because the loop below uses the row number as an index
    // into Colors, which is as long as Rows.
    ASSERT_EQ(listBox.Items(), c.Rows);
    for (int i = 0; i < listBox.Count(); ++i) {
      EXPECT_EQ(listBox.ListItems(i)->EffectiveFontColor(), c.Colors[static_cast<size_t>(i)]);
      // In FMX a text setting still listed in StyledSettings is taken from the style, so the row's
      // own font colour takes effect once the colour is out of that set.
      EXPECT_TRUE(listBox.ListItems(i)->StyledSettings().IsEmpty());
    }
  }
}

// Bravo is left out, yet Charlie's row 1 carries tag 2, its position in the boat list. Code that
// starts from a row must go through the tag to reach the boat, since row and boat numbers part
// after the first gap.
TEST(CTFormToolsListBox, CoachBoatsWithoutDataGetNoRowButKeepTheirPositions) {
  TUnlocked unlocked;
  TListBox listBox;
  listBox.Add("old");
  const TObjectList registry{&listBox};
  TListCoachBoat boats;
  for (const char* name : {"Alpha", "Bravo", "Charlie"}) boats.Add().OwnerName = name;
  boats.Items(0).ListCurrent.resize(2);
  boats.Items(2).ListCurrent.resize(1);  // Bravo has no current measurements
  SetListBoxItems(unlocked.Tools, &registry, 0, TListCoachBoat::kSourceCurrent, boats);
  ASSERT_EQ(listBox.Items(), (TTexts{"Alpha", "Charlie"}));
  EXPECT_EQ(listBox.ListItems(0)->Tag(), 0);
  EXPECT_EQ(listBox.ListItems(1)->Tag(), 2);
  const TListBoxItem& row = *listBox.ListItems(1);
  EXPECT_EQ(row.Height(), 70);
  EXPECT_FALSE(row.Selectable());
  EXPECT_EQ(row.Accessory(), TListBoxItemAccessory::aMore);
  EXPECT_EQ(row.StyleLookup(), "listboxitemnodetail");
  EXPECT_EQ(row.EffectiveFontColor(), 0xFFFFFFFFu);
  // Left locked, the tools would answer later getters with empty values.
  EXPECT_FALSE(unlocked.Tools.GetLockUI());
}

// The cases share one list box and run in order, each starting from the selection the one before
// left. The two that expect -1 start from 1 and from 0, so they show a selection being removed and
// not merely absent.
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
      {"index", [&] { SetListBoxItemIndex(tools, &listBox, 2); }, 2},
      {"text", [&] { SetListBoxItemIndex(tools, &registry, 0, std::string("b")); }, 1},
      {"a text no row has clears it", [&] { SetListBoxItemIndex(tools, &registry, 0, "x"); }, -1},
      {"registry index", [&] { SetListBoxItemIndex(tools, &registry, 0, 0); }, 0},
      {"an index beyond selects none", [&] { SetListBoxItemIndex(tools, &listBox, 3); }, -1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Call();
    EXPECT_EQ(listBox.ItemIndex(), c.Selected);
    EXPECT_EQ(GetListBoxItemIndex(tools, &listBox), c.Selected);
    EXPECT_EQ(GetListBoxItemIndex(tools, &registry, 0), c.Selected);
  }
}

TEST(CTFormToolsListBox, LockedGettersGiveTheirEmptyValues) {
  TFormTools tools;  // locked
  TListBox listBox;
  listBox.Assign(TTexts{"1 - Start", "2 - Gate"});
  // Selects directly on the control, so that the getters have a real value to withhold while the
  // tools are locked.
  listBox.SetItemIndex(1);
  const TObjectList registry{&listBox};
  auto factory = std::make_unique<TDataFactory>(0);
  factory->InterfaceMap.MapListBuoysNames.Add("Gate");
  EXPECT_EQ(GetListBoxItemIndex(tools, &listBox), -1);
  EXPECT_EQ(GetListBoxItem(tools, &listBox), "");
  EXPECT_EQ(GetListBoxWaypointIndex(tools, &registry, 0, factory->InterfaceMap), -1);
  EXPECT_EQ(GetListBoxItemIndex(tools, &registry, 0), 1);  // mode P reads anyway
  tools.UnlockUI();
  EXPECT_EQ(GetListBoxItem(tools, &listBox), "2 - Gate");
  // The selected 2 - Gate is cut to Gate and looked up among the buoy names, where it is entry 0;
  // the 2 in the row text is not what gives the index.
  EXPECT_EQ(GetListBoxWaypointIndex(tools, &registry, 0, factory->InterfaceMap), 0);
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
  // Row 1 becomes 2 - Gate: the row number counted from 1, then the name.
  SetListBoxItemWaypoint(unlocked.Tools, &registry, 0, 1, "Gate");
  EXPECT_EQ(listBox.ListItems(1)->Text(), "2 - Gate");
  EXPECT_EQ(GetListBoxItemWaypoint(unlocked.Tools, &registry, 0, 1), "Gate");
  listBox.ListItems(1)->SetText("2");
  GetListBoxListWaypoints(unlocked.Tools, &registry, 0, factory->InterfaceMap,
                          factory->InterfaceCourse);
  // Windward is buoy name 3 and Start is 0. The bare 2 names no mark and Nowhere is not among the
  // names, so both rows are passed over and the old {9, 9} gives way to {3, 0}, in row order.
  EXPECT_EQ(factory->InterfaceCourse.CourseWayPoints, (TListInteger{3, 0}));
  // A nil registry still empties the way points, so those of an earlier reading do not stay.
  GetListBoxListWaypoints(unlocked.Tools, nullptr, 0, factory->InterfaceMap,
                          factory->InterfaceCourse);
  EXPECT_TRUE(factory->InterfaceCourse.CourseWayPoints.empty());
}

TEST(CTFormToolsListBox, RowTextsAndLabels) {
  TUnlocked unlocked;
  TFormTools& tools = unlocked.Tools;
  TListBox listBox;
  listBox.Assign(TTexts{"a", "b"});
  auto* label = new TLabel(listBox.ListItems(1));
  // The label text is reached through the row the label sits in, hence row 1 as its parent.
  label->SetParent(listBox.ListItems(1));
  TListBoxItem registered;
  const TObjectList registry{&listBox, &registered};
  SetListBoxItemText(tools, &listBox, 0, "A");
  SetListBoxItemText(tools, &listBox, 5, "beyond");  // no row: nothing
  SetListBoxItemText(tools, &registry, 1, std::string("own row"));
  SetListBoxItemText(tools, &registry, 0, 1, "B");
  SetListBoxLabelText(tools, &listBox, 1, "label");
  EXPECT_EQ(listBox.Items(), (TTexts{"A", "B"}));
  EXPECT_EQ(registered.Text(), "own row");
  EXPECT_EQ(label->Text(), "label");
  ClrListBoxLabelText(tools, &listBox, 1);
  ClrListBoxItemText(tools, &listBox, 0);
  EXPECT_EQ(label->Text(), "");
  EXPECT_EQ(GetListBoxItemText(tools, &registry, 0, 0), "");
  EXPECT_EQ(GetListBoxItemText(tools, &registry, 0, 1), "B");
  EXPECT_EQ(GetListBoxItemText(tools, &registry, 0, 2), "");
  SetListBoxItems(tools, &listBox, std::string("c"));
  InsListBoxItem(tools, &listBox, "top");
  // Clearing the text emptied row 0 but kept it, the text form added c at the end, and the insert
  // put top in front, which moves the emptied row to 1.
  EXPECT_EQ(listBox.Items(), (TTexts{"top", "", "B", "c"}));
  SetListBoxItemVisible(tools, &listBox, 0, false);
  EXPECT_FALSE(listBox.ListItems(0)->Visible());
  // Slot 1 holds a TListBoxItem and not a list box. A slot of the wrong class raises an error,
  // whereas a row that does not exist is passed over quietly.
  EXPECT_THROW(InsListBoxItem(tools, &registry, 1, "x"), EInvalidCast);
}

TEST(CTFormToolsListBox, ComboRowsShowTheFirstIndicesAndHideTheRest) {
  TUnlocked unlocked;
  TListBox listBox;
  SetListBoxComboItems(unlocked.Tools, &listBox, 3, ListOf({"x", "y", "z"}));
  ASSERT_EQ(listBox.Items(), (TTexts{"1", "2", "3"}));
  // The update begun while filling must be closed again, here and after the indices are set.
  EXPECT_FALSE(listBox.IsUpdating());
  SetListBoxComboItemIndices(unlocked.Tools, &listBox, 3, {2, 0});
  EXPECT_FALSE(listBox.IsUpdating());
  struct TExpect {
    bool Visible;
    int Selected;
  };
  // Two indices for three rows: rows 0 and 1 select entries 2 and 0, and row 2 has none, so it is
  // hidden with its combo box at -1.
  const TExpect expected[] = {{true, 2}, {true, 0}, {false, -1}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const TListBoxItem& row = *listBox.ListItems(i);
    EXPECT_EQ(row.Visible(), expected[i].Visible);
    // Relies on the combo box being the last child of its row.
    auto* combo = dynamic_cast<TComboBox*>(row.Children().back());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->Items(), (TTexts{"x", "y", "z"}));
    EXPECT_EQ(combo->ItemIndex(), expected[i].Selected);
    EXPECT_EQ(GetComboBoxParentIndex(unlocked.Tools, combo), i);
  }
  // More indices than rows: only the rows there are.
  SetListBoxComboItemIndices(unlocked.Tools, &listBox, 5, {1, 1, 1, 1, 1});
  // Row 2 was hidden above; the third index brings it back, and the fourth and fifth find no row.
  EXPECT_TRUE(listBox.ListItems(2)->Visible());
}

TEST(CTFormToolsListBox, ComboBoxParentMovesOnlyForARow) {
  TUnlocked unlocked;
  TListBox listBox;
  listBox.Assign(TTexts{"a", "b"});
  TComboBox combo;
  SetComboBoxParent(unlocked.Tools, &combo, &listBox, -1);
  EXPECT_EQ(combo.Parent(), nullptr);
  // Row 0 is hidden while the combo box has no row, and shown again below once it moves to row 1.
  EXPECT_FALSE(listBox.ListItems(0)->Visible());
  EXPECT_EQ(GetComboBoxParentIndex(unlocked.Tools, &combo), -1);
  SetComboBoxParent(unlocked.Tools, &combo, &listBox, 1);
  EXPECT_EQ(combo.Parent(), listBox.ListItems(1));
  EXPECT_TRUE(listBox.ListItems(0)->Visible());
  EXPECT_EQ(GetComboBoxParentIndex(unlocked.Tools, &combo), 1);
  // Takes the combo box, a local of this test, out of row 1 before both go out of scope.
  combo.SetParent(nullptr);
}

// Setters given nil have to return without an exception, and the getters answer with -1 and an
// empty text.
TEST(CTFormToolsListBox, NilListBoxesChangeNothing) {
  TUnlocked unlocked;
  TFormTools& tools = unlocked.Tools;
  EXPECT_NO_THROW({
    SetListBoxItems(tools, static_cast<TListBox*>(nullptr), ListOf({"a"}));
    SetListBoxItems(tools, static_cast<TListBox*>(nullptr), "Kiel", ListOf({"a"}));
    SetListBoxItems(tools, nullptr, 0, "Kiel", ListOf({"a"}));
    SetListBoxComboItemIndices(tools, nullptr, 2, {0});
    SetListBoxItemText(tools, static_cast<TListBox*>(nullptr), 0, "x");
    SetComboBoxParent(tools, nullptr, nullptr, 0);
  });
  EXPECT_EQ(GetListBoxItemIndex(tools, nullptr, 0), -1);
  EXPECT_EQ(GetListBoxItem(tools, nullptr), "");
}

}  // namespace
