// The toolbox's readers of the list and small controls: each follows its execution mode.
#include "tests/data/CTFormToolsConcurrentTestSupport.h"

namespace formtoolstest {
namespace {

const TOperationCase kReadersOperations[] = {
    // Readers of the list and small controls: each writes into the edit what it read.
    {"GetListBoxItemIndex(list box)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.ListBox.SetItemIndex(1);
       ReadInto(s, t.GetListBoxItemIndex(&s.ListBox) == 1);
     },
     EditOf, ReadBack},
    {"GetListBoxItem", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.ListBox.SetItemIndex(1);
       ReadInto(s, t.GetListBoxItem(&s.ListBox) == "2 - b");
     },
     EditOf, ReadBack},
    {"GetListBoxWaypointIndex", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.ListBox.SetItemIndex(1);
       s.Factory->InterfaceMap.MapListBuoysNames.Add("b");  // the tenth name
       ReadInto(s, t.GetListBoxWaypointIndex(&s.Lists, 1, *s.Factory) == 9);
     },
     EditOf, ReadBack},
    {"GetSpinBoxValue(spin box)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       s.SpinBox.SetValue(3);
       ReadInto(s, t.GetSpinBoxValue(&s.SpinBox) == 3);
     },
     EditOf, ReadBack},
    {"GetSpinBoxValue(registry)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.SpinBox.SetValue(3);
       ReadInto(s, t.GetSpinBoxValue(&s.Lists, 5) == 3);
     },
     EditOf, ReadBack},
    {"GetComboBoxItemIndex(combo)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.Combo.SetItemIndex(2);
       int32_t byVar = -1;
       t.GetComboBoxItemIndex(&s.Combo, byVar);
       ReadInto(s, t.GetComboBoxItemIndex(&s.Combo) == 2 && byVar == 2);
     },
     EditOf, ReadBack},
    {"GetComboBoxItemIndex(registry)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.Combo.SetItemIndex(2);
       int32_t byVar = -1;
       t.GetComboBoxItemIndex(&s.Lists, 0, byVar);
       ReadInto(s, t.GetComboBoxItemIndex(&s.Lists, 0) == 2 && byVar == 2);
     },
     EditOf, ReadBack},
    {"GetComboBoxItemIndex(sender)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.Combo.SetItemIndex(2);
       ReadInto(s, t.GetComboBoxItemIndex(static_cast<TObject*>(&s.Combo)) == 2);
     },
     EditOf, ReadBack},
    {"GetComboBoxItem(combo)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.Combo.SetItemIndex(1);
       std::string byVar;
       t.GetComboBoxItem(&s.Combo, byVar);
       ReadInto(s, t.GetComboBoxItem(&s.Combo) == "b" && byVar == "b");
     },
     EditOf, ReadBack},
    {"GetComboBoxItem(registry)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.Combo.SetItemIndex(1);
       std::string selected, third;
       t.GetComboBoxItem(&s.Lists, 0, selected);
       t.GetComboBoxItem(&s.Lists, 0, 2, third);
       ReadInto(s, selected == "b" && third == "c");
     },
     EditOf, ReadBack},
    {"GetComboBoxItem(registry, number)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.Combo.Assign(std::vector<std::string>{"15"});
       s.Combo.SetItemIndex(0);
       int32_t number = 0;
       t.GetComboBoxItem(&s.Lists, 0, number);
       ReadInto(s, number == 15);
     },
     EditOf, ReadBack},
    {"GetComboBoxItemCount", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) { ReadInto(s, t.GetComboBoxItemCount(&s.Combo) == 3); },
     EditOf, ReadBack},
    {"GetComboBoxTimeStep", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.Combo.Assign(std::vector<std::string>{"10 min"});
       s.Combo.SetItemIndex(0);
       int32_t seconds = 0;
       t.GetComboBoxTimeStep(&s.Combo, seconds);
       ReadInto(s, seconds == 600);
     },
     EditOf, ReadBack},
    {"GetListBoxItemIndex(registry)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.ListBox.SetItemIndex(2);
       ReadInto(s, t.GetListBoxItemIndex(&s.Lists, 1) == 2);
     },
     EditOf, ReadBack},
    {"GetListBoxItemText", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       ReadInto(s, t.GetListBoxItemText(&s.Lists, 1, 2) == "3 - c");
     },
     EditOf, ReadBack},
    {"GetListBoxItemTag", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.ListBox.ListItems(2)->SetTag(42);
       ReadInto(s, t.GetListBoxItemTag(&s.ListBox, 2) == 42);
     },
     EditOf, ReadBack},
    {"GetListBoxItemWaypoint", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       ReadInto(s, t.GetListBoxItemWaypoint(&s.Lists, 1, 2) == "c");
     },
     EditOf, ReadBack},
    {"GetListBoxListWaypoints", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.Factory->InterfaceMap.MapListBuoysNames.Add("c");  // the tenth name
       t.GetListBoxListWaypoints(&s.Lists, 1, *s.Factory);
       ReadInto(s, s.Factory->InterfaceCourse.CourseWayPoints == TListInteger{9});
     },
     EditOf, ReadBack},
    {"GetComboBoxParentIndex", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.Combo.SetParent(s.ListBox.ListItems(2));
       ReadInto(s, t.GetComboBoxParentIndex(&s.Combo) == 2);
     },
     EditOf, ReadBack},
    {"GetListViewItemIndex(list view, registry)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.ListView.SetItemIndex(2);
       ReadInto(
           s, t.GetListViewItemIndex(&s.ListView) == 2 && t.GetListViewItemIndex(&s.Lists, 2) == 2);
     },
     EditOf, ReadBack},
    {"GetListViewItemIndex(value)", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       ReadInto(s, t.GetListViewItemIndex(&s.ListView, "b") == 1);
     },
     EditOf, ReadBack},
    {"GetListViewItem, GetListViewItemText", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       const TListViewItem* item = t.GetListViewItem(&s.Lists, 2, 1);
       ReadInto(
           s, item != nullptr && item->Text == "b" && t.GetListViewItemText(&s.Lists, 2, 1) == "b");
     },
     EditOf, ReadBack},
    {"GetListViewItemHeaderAsDate", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       TListViewItem& header = s.ListView.Items(0);
       header.Purpose = TListItemPurpose::Header;
       header.Text = "15.03.2023";
       ReadInto(s, t.GetListViewItemHeaderAsDate(&s.Lists, 2, 2) == 45000.0);
     },
     EditOf, ReadBack},
    {"GetListViewItemDetailAsTimeBeg, End", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.ListView.Items(1).Detail = "06:00:00 - 18:00:00";
       ReadInto(s, t.GetListViewItemDetailAsTimeBeg(&s.Lists, 2, 1) == 0.25 &&
                       t.GetListViewItemDetailAsTimeEnd(&s.Lists, 2, 1) == 0.75);
     },
     EditOf, ReadBack},
    {"GetImageWidth, GetImageHeight", TExecutionMode::P,
     [](TFormTools& t, TControlSet& s) {
       s.Image.SetSize(4.5f, 3.5f);
       ReadInto(s, t.GetImageWidth(&s.Lists, 7) == 4 && t.GetImageHeight(&s.Lists, 7) == 3);
     },
     EditOf, ReadBack},
};

TEST(CTFormToolsConcurrent, ReadersOfListsAndSmallControlsFollowTheirModes) {
  ExpectEveryOperationFollowsItsMode(kReadersOperations);
}

}  // namespace
}  // namespace formtoolstest
