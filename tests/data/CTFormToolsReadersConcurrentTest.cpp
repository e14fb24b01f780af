// The toolbox's readers of the list and small controls: each follows its execution mode.
#include "data/CTFormToolsComboBox.h"
#include "data/CTFormToolsControls.h"
#include "data/CTFormToolsListBox.h"
#include "data/CTFormToolsListView.h"
#include "tests/data/CTFormToolsConcurrentTestSupport.h"

namespace formtoolstest {
namespace {

// Each entry pairs a toolbox reader with its execution mode and a lambda that puts a control into
// a known state, calls the reader and passes ReadInto whether the value was the expected one. A
// wrong value therefore does not fail on the spot; only the outcome of the comparison travels on
// through the edit. EditOf and ReadBack are the same in every entry, so entries differ just in
// name, mode and lambda. The single test at the end hands over the whole table.
const TOperationCase kReadersOperations[] = {
    // Readers of the list and small controls: each writes into the edit what it read.
    {"GetListBoxItemIndex(list box)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.ListBox.SetItemIndex(1);
       ReadInto(s, GetListBoxItemIndex(t, &s.ListBox) == 1);
     },
     EditOf, ReadBack},
    {"GetListBoxItem", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.ListBox.SetItemIndex(1);
       // The row's text carries its number counted from 1, so index 1 reads "2 - b"; this reader
       // returns the text with that prefix.
       ReadInto(s, GetListBoxItem(t, &s.ListBox) == "2 - b");
     },
     EditOf, ReadBack},
    {"GetListBoxWaypointIndex", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.ListBox.SetItemIndex(1);
       // The result is a zero-based place in this name list, not the row's index: nine names must
       // be there already for "b" to land at 9.
       s.Factory->InterfaceMap.MapListBuoysNames.Add("b");  // the tenth name
       ReadInto(s, GetListBoxWaypointIndex(t, &s.Lists, 1, s.Factory->InterfaceMap) == 9);
     },
     EditOf, ReadBack},
    {"GetSpinBoxValue(spin box)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.SpinBox.SetValue(3);
       ReadInto(s, GetSpinBoxValue(t, &s.SpinBox) == 3);
     },
     EditOf, ReadBack},
    {"GetSpinBoxValue(registry)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       // The mode belongs to the overload, not to the name: reading the spin box by pointer is
       // listed as D, by its registry index 5 as P.
       s.SpinBox.SetValue(3);
       ReadInto(s, GetSpinBoxValue(t, &s.Lists, 5) == 3);
     },
     EditOf, ReadBack},
    {"GetComboBoxItemIndex(combo)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.Combo.SetItemIndex(2);
       // Starting at -1 keeps the by-reference overload honest: if it wrote nothing, byVar could
       // not equal 2.
       int32_t byVar = -1;
       GetComboBoxItemIndex(t, &s.Combo, byVar);
       ReadInto(s, GetComboBoxItemIndex(t, &s.Combo) == 2 && byVar == 2);
     },
     EditOf, ReadBack},
    {"GetComboBoxItemIndex(registry)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.Combo.SetItemIndex(2);
       int32_t byVar = -1;
       GetComboBoxItemIndex(t, &s.Lists, 0, byVar);
       ReadInto(s, GetComboBoxItemIndex(t, &s.Lists, 0) == 2 && byVar == 2);
     },
     EditOf, ReadBack},
    {"GetComboBoxItemIndex(sender)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.Combo.SetItemIndex(2);
       // Without the cast, overload resolution would pick the combo box version again and the one
       // taking a sender would go untested.
       ReadInto(s, GetComboBoxItemIndex(t, static_cast<TObject*>(&s.Combo)) == 2);
     },
     EditOf, ReadBack},
    {"GetComboBoxItem(combo)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.Combo.SetItemIndex(1);
       std::string byVar;
       GetComboBoxItem(t, &s.Combo, byVar);
       ReadInto(s, GetComboBoxItem(t, &s.Combo) == "b" && byVar == "b");
     },
     EditOf, ReadBack},
    {"GetComboBoxItem(registry)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.Combo.SetItemIndex(1);
       std::string selected, third;
       GetComboBoxItem(t, &s.Lists, 0, selected);
       // The extra index names the item to read, so "c" comes back although "b" is the selected
       // one.
       GetComboBoxItem(t, &s.Lists, 0, 2, third);
       ReadInto(s, selected == "b" && third == "c");
     },
     EditOf, ReadBack},
    {"GetComboBoxItem(registry, number)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       // The int32_t argument selects the overload that turns the item's text into a number, hence
       // an item made of digits alone.
       s.Combo.Assign(std::vector<std::string>{"15"});
       s.Combo.SetItemIndex(0);
       int32_t number = 0;
       GetComboBoxItem(t, &s.Lists, 0, number);
       ReadInto(s, number == 15);
     },
     EditOf, ReadBack},
    {"GetComboBoxItemCount", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { ReadInto(s, GetComboBoxItemCount(t, &s.Combo) == 3); },
     EditOf, ReadBack},
    {"GetComboBoxTimeStep", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.Combo.Assign(std::vector<std::string>{"10 min"});
       s.Combo.SetItemIndex(0);
       int32_t seconds = 0;
       // The step comes back in seconds: "10 min" gives 10 * 60 = 600.
       GetComboBoxTimeStep(t, &s.Combo, seconds);
       ReadInto(s, seconds == 600);
     },
     EditOf, ReadBack},
    {"GetListBoxItemIndex(registry)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.ListBox.SetItemIndex(2);
       ReadInto(s, GetListBoxItemIndex(t, &s.Lists, 1) == 2);
     },
     EditOf, ReadBack},
    {"GetListBoxItemText", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       ReadInto(s, GetListBoxItemText(t, &s.Lists, 1, 2) == "3 - c");
     },
     EditOf, ReadBack},
    {"GetListBoxItemTag", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.ListBox.ListItems(2)->SetTag(42);
       ReadInto(s, GetListBoxItemTag(t, &s.ListBox, 2) == 42);
     },
     EditOf, ReadBack},
    {"GetListBoxItemWaypoint", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       // Same row as "3 - c" above, but here the number prefix is gone and the bare name remains.
       ReadInto(s, GetListBoxItemWaypoint(t, &s.Lists, 1, 2) == "c");
     },
     EditOf, ReadBack},
    {"GetListBoxListWaypoints", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       // Only "c" is made known to the map, so the course receives the single index 9 and row "b"
       // adds nothing. This relies on the list starting with nine names again: a "b" left from the
       // earlier entry would push "c" to 10.
       s.Factory->InterfaceMap.MapListBuoysNames.Add("c");  // the tenth name
       GetListBoxListWaypoints(t, &s.Lists, 1, s.Factory->InterfaceMap, s.Factory->InterfaceCourse);
       ReadInto(s, s.Factory->InterfaceCourse.CourseWayPoints == TListInteger{9});
     },
     EditOf, ReadBack},
    {"GetComboBoxParentIndex", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       // The combo box is hung under row 2, and the reader answers with the index of that parent
       // row, whatever is selected.
       s.Combo.SetParent(s.ListBox.ListItems(2));
       ReadInto(s, GetComboBoxParentIndex(t, &s.Combo) == 2);
     },
     EditOf, ReadBack},
    {"GetListViewItemIndex(list view, registry)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.ListView.SetItemIndex(2);
       ReadInto(s, GetListViewItemIndex(t, &s.ListView) == 2 &&
                       GetListViewItemIndex(t, &s.Lists, 2) == 2);
     },
     EditOf, ReadBack},
    {"GetListViewItemIndex(value)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       // Looks the item up by its text; no selection is set first because none is needed.
       ReadInto(s, GetListViewItemIndex(t, &s.ListView, "b") == 1);
     },
     EditOf, ReadBack},
    {"GetListViewItem, GetListViewItemText", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       const TListViewItem* item = GetListViewItem(t, &s.Lists, 2, 1);
       // The null check has to come first, since && then keeps item->Text from being reached
       // through a null pointer.
       ReadInto(s, item != nullptr && item->Text == "b" &&
                       GetListViewItemText(t, &s.Lists, 2, 1) == "b");
     },
     EditOf, ReadBack},
    {"GetListViewItemHeaderAsDate", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       // A reference, so the changes below reach the list view's own item and not a copy.
       TListViewItem& header = s.ListView.Items(0);
       header.Purpose = TListItemPurpose::Header;
       header.Text = "15.03.2023";
       // Asks for item 2 while the date stands in item 0, so the reader must find the header above
       // the item. 15.03.2023 is day 45000 counted from 30.12.1899.
       ReadInto(s, GetListViewItemHeaderAsDate(t, &s.Lists, 2, 2) == 45000.0);
     },
     EditOf, ReadBack},
    {"GetListViewItemDetailAsTimeBeg, End", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.ListView.Items(1).Detail = "06:00:00 - 18:00:00";
       // Times are fractions of a day: 6/24 = 0.25 and 18/24 = 0.75. Both are exact in binary,
       // which is why == is good enough.
       ReadInto(s, GetListViewItemDetailAsTimeBeg(t, &s.Lists, 2, 1) == 0.25 &&
                       GetListViewItemDetailAsTimeEnd(t, &s.Lists, 2, 1) == 0.75);
     },
     EditOf, ReadBack},
    {"GetImageWidth, GetImageHeight", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       // Halves show that the size is cut, not rounded: 3.5 must give 3, where rounding to nearest
       // would give 4.
       s.Image.SetSize(4.5f, 3.5f);
       ReadInto(s, GetImageWidth(t, &s.Lists, 7) == 4 && GetImageHeight(t, &s.Lists, 7) == 3);
     },
     EditOf, ReadBack},
};

TEST(CTFormToolsConcurrent, ReadersOfListsAndSmallControlsFollowTheirModes) {
  // A reader is covered here only through its table entry, so a new overload needs an entry of its
  // own with its mode.
  ExpectEveryOperationFollowsItsMode(kReadersOperations);
}

}  // namespace
}  // namespace formtoolstest
