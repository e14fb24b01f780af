// Operations of the toolbox on list boxes: each follows its execution mode.
#include "data/CTFormToolsListBox.h"
#include "tests/data/CTFormToolsConcurrentTestSupport.h"

namespace formtoolstest {
namespace {

// Lists the list-box operations with the mode each is expected to run in, and hands them to one
// shared check. An entry holds a label, the mode, a call on the tools and a control set, a
// function returning the object the call changes, and a predicate that reads the result. The
// lambdas capture nothing, so call and predicate meet solely in the TControlSet they are given.
// Predicates look for a value the call itself writes, such as a height of 77. The changed object
// may be the list box, a row, a label or a combo box, and the entry has to name the right one.
const TOperationCase kListBoxOperations[] = {
    // List boxes.
    {"SetListBoxItems(registry, list)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetListBoxItems(t, &s.Lists, 1, TwoTexts()); }, ListBoxOf,
     [](TControlSet& s) {
       // The call goes through slot 1 of s.Lists while the check reads s.ListBox, so this holds as
       // long as that slot refers to the same list box.
       return ListBoxHolds(s, {"x", "y"});
     }},
    {"SetListBoxItems(list box, list)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetListBoxItems(t, &s.ListBox, TwoTexts()); }, ListBoxOf,
     [](TControlSet& s) {
       // A list replaces the rows, so x and y are what remains. The plain text in the next entry
       // is added instead: its check expects 4 rows, the three the set starts with and the new
       // one.
       return ListBoxHolds(s, {"x", "y"});
     }},
    {"SetListBoxItems(list box, text)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetListBoxItems(t, &s.ListBox, std::string("d")); },
     ListBoxOf, [](TControlSet& s) { return s.ListBox.Count() == 4; }},
    {"SetListBoxItems(registry, region, list)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { SetListBoxItems(t, &s.Lists, 1, "R", TStringList()); },
     ListBoxOf, [](TControlSet& s) { return ListBoxHolds(s, {"none"}); }},
    {"SetListBoxItems(list box, region, list)", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { SetListBoxItems(t, &s.ListBox, "R", TStringList()); },
     ListBoxOf, [](TControlSet& s) { return ListBoxHolds(s, {}); }},
    {"SetListBoxItems(list box, list, access)", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { SetListBoxItems(t, &s.ListBox, TwoTexts(), {true}); },
     ListBoxOf,
     [](TControlSet& s) {
       // The access list has one value for two texts, and both rows still appear. Access decides a
       // row's colour, not its presence, and a text without a value of its own counts as not
       // accessible.
       return ListBoxHolds(s, {"x", "y"});
     }},
    {"SetListBoxItems(list box, list, access, indices)", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) {
       // Indices count from 0 and pick the texts to list: {1} takes the second of x and y, so y is
       // the one row expected although both texts are accessible.
       SetListBoxItems(t, &s.ListBox, TwoTexts(), {true, true}, {1});
     },
     ListBoxOf, [](TControlSet& s) { return ListBoxHolds(s, {"y"}); }},
    {"SetListBoxItems(registry, coach boats)", TExecutionMode::K,
     [](TFormTools& t, TControlSet& s) {
       // A boat gets a row if it has data for the given source, so Alpha needs at least one
       // current measurement in the set's factory for this check to hold.
       SetListBoxItems(t, &s.Lists, 1, TListCoachBoat::kSourceCurrent,
                       s.Factory->InterfaceCoachBoat.ListCoachBoat);
     },
     ListBoxOf, [](TControlSet& s) { return ListBoxHolds(s, {"Alpha"}); }},
    {"InsListBoxItem(list box)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { InsListBoxItem(t, &s.ListBox, "z"); }, ListBoxOf,
     [](TControlSet& s) { return s.ListBox.Items().front() == "z"; }},
    {"InsListBoxItem(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { InsListBoxItem(t, &s.Lists, 1, "z"); }, ListBoxOf,
     [](TControlSet& s) { return s.ListBox.Items().front() == "z"; }},
    {"ClrListBoxItems", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { ClrListBoxItems(t, &s.ListBox); }, ListBoxOf,
     [](TControlSet& s) { return s.ListBox.Count() == 0; }},
    {"SetListBoxItemIndex(list box)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetListBoxItemIndex(t, &s.ListBox, 2); }, ListBoxOf,
     [](TControlSet& s) { return s.ListBox.ItemIndex() == 2; }},
    {"SetListBoxItemIndex(registry, index)", TExecutionMode::H,
     [](TFormTools& t, TControlSet& s) { SetListBoxItemIndex(t, &s.Lists, 1, 2); }, ListBoxOf,
     [](TControlSet& s) { return s.ListBox.ItemIndex() == 2; }},
    {"SetListBoxItemIndex(registry, text)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { SetListBoxItemIndex(t, &s.Lists, 1, "2 - b"); }, ListBoxOf,
     [](TControlSet& s) { return s.ListBox.ItemIndex() == 1; }},
    {"SetListBoxItemText(list box, row)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetListBoxItemText(t, &s.ListBox, 2, "C"); },
     [](TControlSet& s) -> TFmxObject& { return *s.ListBox.ListItems(2); },
     [](TControlSet& s) { return s.ListBox.ListItems(2)->Text() == "C"; }},
    {"SetListBoxItemText(registered row)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetListBoxItemText(t, &s.Lists, 4, std::string("C")); },
     [](TControlSet& s) -> TFmxObject& { return s.Row; },
     [](TControlSet& s) { return s.Row.Text() == "C"; }},
    {"SetListBoxItemText(registry, row)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { SetListBoxItemText(t, &s.Lists, 1, 2, "C"); },
     [](TControlSet& s) -> TFmxObject& { return *s.ListBox.ListItems(2); },
     [](TControlSet& s) { return s.ListBox.ListItems(2)->Text() == "C"; }},
    {"SetListBoxItemWaypoint", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { SetListBoxItemWaypoint(t, &s.Lists, 1, 2, "Gate"); },
     [](TControlSet& s) -> TFmxObject& { return *s.ListBox.ListItems(2); },
     [](TControlSet& s) { return s.ListBox.ListItems(2)->Text() == "3 - Gate"; }},
    {"ClrListBoxItemText", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { ClrListBoxItemText(t, &s.ListBox, 2); },
     [](TControlSet& s) -> TFmxObject& { return *s.ListBox.ListItems(2); },
     [](TControlSet& s) { return s.ListBox.ListItems(2)->Text().empty(); }},
    {"SetListBoxItemVisible(list box, row)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetListBoxItemVisible(t, &s.ListBox, 2, false); },
     [](TControlSet& s) -> TFmxObject& { return *s.ListBox.ListItems(2); },
     [](TControlSet& s) { return !s.ListBox.ListItems(2)->Visible(); }},
    {"SetListBoxItemVisible(registered row)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { SetListBoxItemVisible(t, &s.Lists, 4, false); },
     [](TControlSet& s) -> TFmxObject& { return s.Row; },
     [](TControlSet& s) { return !s.Row.Visible(); }},
    {"SetListBoxLabelText", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetListBoxLabelText(t, &s.ListBox, 0, "label"); },
     [](TControlSet& s) -> TFmxObject& { return *s.RowLabel; },
     [](TControlSet& s) { return s.RowLabel->Text() == "label"; }},
    {"ClrListBoxLabelText", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { ClrListBoxLabelText(t, &s.ListBox, 0); },
     [](TControlSet& s) -> TFmxObject& { return *s.RowLabel; },
     [](TControlSet& s) { return s.RowLabel->Text().empty(); }},
    {"SetListBoxEnabledThreadSafe", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { SetListBoxEnabledThreadSafe(t, &s.ListBox, false); },
     ListBoxOf, [](TControlSet& s) { return !s.ListBox.Enabled(); }},
    {"SetListBoxHeight", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { SetListBoxHeight(t, &s.Lists, 1, 77); }, ListBoxOf,
     [](TControlSet& s) { return s.ListBox.Height() == 77; }},
    {"SetListBoxComboItems", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetListBoxComboItems(t, &s.ListBox, 2, TwoTexts()); },
     ListBoxOf,
     [](TControlSet& s) {
       // The rows carry their numbers, 1 and 2, while the texts x and y go into the combo box of
       // each row.
       return ListBoxHolds(s, {"1", "2"});
     }},
    {"SetListBoxComboItemIndices", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       // Builds the two numbered rows with the combo boxes that the next call selects in; the
       // set's own three rows would not meet the count of 2 either.
       SetListBoxComboItems(t, &s.ListBox, 2, TwoTexts());  // mode D as well
       // One index for two rows: row 0 selects entry 1 of its combo box, and row 1, having no
       // index, is hidden. The target function therefore returns row 1 and not the list box.
       SetListBoxComboItemIndices(t, &s.ListBox, 2, {1});
     },
     [](TControlSet& s) -> TFmxObject& { return *s.ListBox.ListItems(1); },
     [](TControlSet& s) { return s.ListBox.Count() == 2 && !s.ListBox.ListItems(1)->Visible(); }},
    {"SetComboBoxParent", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetComboBoxParent(t, &s.Combo, &s.ListBox, 1); }, ComboOf,
     [](TControlSet& s) { return s.Combo.Parent() == s.ListBox.ListItems(1); }},
};

// Runs the whole table in one test, so a new list-box operation is covered by adding an entry. The
// direct and the registry form need separate entries, since their modes can differ, as with
// SetListBoxItemIndex (D and H).
TEST(CTFormToolsConcurrent, ListBoxesFollowTheirModes) {
  ExpectEveryOperationFollowsItsMode(kListBoxOperations);
}

}  // namespace
}  // namespace formtoolstest
