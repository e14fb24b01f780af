// Operations of the toolbox on combo boxes: each follows its execution mode.
#include "data/CTFormToolsComboBox.h"
#include "tests/data/CTFormToolsConcurrentTestSupport.h"

namespace formtoolstest {
namespace {

// Each row gives a label, the expected execution mode, the call, the object the call works on and
// a check that holds once the call has taken effect. The combo box starts with the entries "a",
// "b", "c" and no selection, which the checks for added and removed entries rely on. A check must
// fail in that starting state, otherwise a call that never ran would look finished. Entry 0 of
// s.Lists leads to the same combo box, so the registry forms are also checked through s.Combo.
// When an operation changes its mode, its row must change too.
const TOperationCase kComboBoxOperations[] = {
    // Combo boxes.
    {"SetComboBoxItems(combo, vocabulary, index)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetComboBoxItems(t, &s.Combo, TListString{"x"}, 0); },
     ComboOf, [](TControlSet& s) { return ComboHolds(s, {"x"}, 0); }},
    {"SetComboBoxItems(registry, vocabulary, index)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetComboBoxItems(t, &s.Lists, 0, {"x"}, 0); }, ComboOf,
     [](TControlSet& s) { return ComboHolds(s, {"x"}, 0); }},
    {"SetComboBoxItems(combo, list)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { SetComboBoxItems(t, &s.Combo, TwoTexts()); }, ComboOf,
     [](TControlSet& s) {
       // The copied list replaces "a", "b", "c", and since this form takes no index, nothing is
       // selected afterwards.
       return ComboHolds(s, {"x", "y"}, -1);
     }},
    {"SetComboBoxItems(registry, list)", TExecutionMode::W,
     [](TFormTools& t, TControlSet& s) { SetComboBoxItems(t, &s.Lists, 0, TwoTexts()); }, ComboOf,
     [](TControlSet& s) {
       // The registry form must end in the same state as the direct one: two new entries and no
       // selection.
       return ComboHolds(s, {"x", "y"}, -1);
     }},
    {"SetComboBoxItems(combo, list, index, count)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetComboBoxItems(t, &s.Combo, TwoTexts(), 0, 1); },
     ComboOf, [](TControlSet& s) { return ComboHolds(s, {"x"}, 0); }},
    {"SetComboBoxItems(combo, vocabulary, value)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       // A std::string as the last argument selects by text, where an integer would select by
       // position.
       SetComboBoxItems(t, &s.Combo, TListString{"x", "y"}, std::string("y"));
     },
     ComboOf,
     [](TControlSet& s) {
       // "y" is the second of the two entries, hence index 1.
       return ComboHolds(s, {"x", "y"}, 1);
     }},
    {"SetComboBoxItems(registry, list, size, colour)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { SetComboBoxItems(t, &s.Lists, 0, TwoTexts(), 9, 0); },
     ComboOf,
     [](TControlSet& s) {
       // Only entries and selection are compared here, so the size 9 and the colour 0 passed above
       // have no part in the result.
       return ComboHolds(s, {"x", "y"}, -1);
     }},
    {"SetComboBoxItems(registry, region, list)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { SetComboBoxItems(t, &s.Lists, 0, "R", TStringList()); },
     ComboOf, [](TControlSet& s) { return ComboHolds(s, {"none"}, -1); }},
    {"SetComboBoxItems(combo, region, list)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { SetComboBoxItems(t, &s.Combo, "R", TStringList()); },
     ComboOf, [](TControlSet& s) { return ComboHolds(s, {"none"}, -1); }},
    {"SetComboBoxItemsAndNone", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { SetComboBoxItemsAndNone(t, &s.Combo, TwoTexts(), "y"); },
     ComboOf,
     [](TControlSet& s) {
       // "none" is put in front of the list, so "y" moves from position 1 to position 2.
       return ComboHolds(s, {"none", "x", "y"}, 2);
     }},
    {"SetComboBoxItemsAndFindParm", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) {
       // The final 1 is a position in the finished list, which includes the added first entry. It
       // therefore means "x", although position 1 of the list passed in is "y".
       SetComboBoxItemsAndFindParm(t, &s.Lists, 0, TwoTexts(), 1);
     },
     ComboOf,
     [](TControlSet& s) {
       // Position 0 belongs to the added entry "check parameter", which leaves "x" at the expected
       // index 1.
       return ComboHolds(s, {"check parameter", "x", "y"}, 1);
     }},
    {"SetComboBoxItemsAndEmpty", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { SetComboBoxItemsAndEmpty(t, &s.Lists, 0, TwoTexts(), 1); },
     ComboOf,
     [](TControlSet& s) {
       // The added first entry is an empty text here. It still takes up position 0, so index 1 is
       // again "x".
       return ComboHolds(s, {"", "x", "y"}, 1);
     }},
    {"SetComboBoxItemsJumbos", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) {
       // Both registry positions are 0, so the two combo boxes this operation fills are one and
       // the same. With no boats and no tracks only "none" remains, and it appears once because a
       // fill replaces the earlier entries.
       SetComboBoxItemsJumbos(t, &s.Lists, 0, 0, false, {}, 0, 0);
     },
     ComboOf, [](TControlSet& s) { return ComboHolds(s, {"none"}, 0); }},
    {"SetComboBoxItemsBowline", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { SetComboBoxItemsBowline(t, &s.Lists, 0, {}, 0); }, ComboOf,
     [](TControlSet& s) { return ComboHolds(s, {"none"}, 0); }},
    {"SetComboBoxItemsTWA", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetComboBoxItemsTWA(t, &s.Combo); }, ComboOf,
     [](TControlSet& s) { return s.Combo.Count() == 72; }},
    {"SetComboBoxItemsTWS", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetComboBoxItemsTWS(t, &s.Combo); }, ComboOf,
     [](TControlSet& s) { return s.Combo.Count() == 32; }},
    {"SetComboBoxAngles", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { SetComboBoxAngles(t, &s.Combo); }, ComboOf,
     [](TControlSet& s) { return s.Combo.Count() == 75; }},
    {"AddComboBoxItem", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { AddComboBoxItem(t, &s.Combo, "d"); }, ComboOf,
     [](TControlSet& s) {
       // The new entry goes to the end, and adding it selects nothing.
       return ComboHolds(s, {"a", "b", "c", "d"}, -1);
     }},
    {"AddComboBoxItems(combo)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { AddComboBoxItems(t, &s.Combo, TwoTexts()); }, ComboOf,
     [](TControlSet& s) { return s.Combo.Count() == 5; }},
    {"AddComboBoxItems(registry)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { AddComboBoxItems(t, &s.Lists, 0, TwoTexts()); }, ComboOf,
     [](TControlSet& s) { return s.Combo.Count() == 5; }},
    {"InsComboBoxItem(combo)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { InsComboBoxItem(t, &s.Combo, "z"); }, ComboOf,
     [](TControlSet& s) {
       // The insertion is at the top, so the old entries each move down by one. With nothing
       // selected before, the index stays -1.
       return ComboHolds(s, {"z", "a", "b", "c"}, -1);
     }},
    {"InsComboBoxItem(registry)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { InsComboBoxItem(t, &s.Lists, 0, "z"); }, ComboOf,
     [](TControlSet& s) {
       // Position 0 here picks the combo box from the registry. It is not the place of insertion,
       // which is the top in either form.
       return ComboHolds(s, {"z", "a", "b", "c"}, -1);
     }},
    {"ClrComboBoxItems", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { ClrComboBoxItems(t, &s.Combo); }, ComboOf,
     [](TControlSet& s) { return s.Combo.Count() == 0; }},
    {"DelComboBoxItems(index)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { DelComboBoxItems(t, &s.Combo, 0); }, ComboOf,
     [](TControlSet& s) {
       // Removing position 0 drops "a", and the entries behind it move up.
       return ComboHolds(s, {"b", "c"}, -1);
     }},
    {"DelComboBoxItems(indices)", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) {
       // The indices mean positions before the call. Removing 0 first and then 2 without an
       // adjustment would miss "c", because only "b" and "c" would be left at positions 0 and 1.
       DelComboBoxItems(t, &s.Combo, TListInteger{0, 2});
     },
     ComboOf, [](TControlSet& s) { return ComboHolds(s, {"b"}, -1); }},
    {"SetComboBoxItemIndex(combo, index)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { SetComboBoxItemIndex(t, &s.Combo, 2); }, ComboOf,
     [](TControlSet& s) { return s.Combo.ItemIndex() == 2; }},
    {"SetComboBoxItemIndex(registry, index)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { SetComboBoxItemIndex(t, &s.Lists, 0, 2); }, ComboOf,
     [](TControlSet& s) { return s.Combo.ItemIndex() == 2; }},
    {"SetComboBoxItemIndex(combo, value)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { SetComboBoxItemIndex(t, &s.Combo, std::string("b")); },
     ComboOf, [](TControlSet& s) { return s.Combo.ItemIndex() == 1; }},
    {"SetComboBoxItemIndex(registry, value)", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { SetComboBoxItemIndex(t, &s.Lists, 0, std::string("b")); },
     ComboOf, [](TControlSet& s) { return s.Combo.ItemIndex() == 1; }},
    {"SetComboBoxItemIndexAndNone", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetComboBoxItemIndexAndNone(t, &s.Lists, 0, "q"); },
     ComboOf, [](TControlSet& s) { return s.Combo.ItemIndex() == 0; }},
    {"SetComboBoxText", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) {
       // None of "a", "b", "c" reads "7", so an entry has to be inserted for the next call to
       // find. It lands at position 0, the index the check expects. If this insertion is skipped,
       // the check cannot hold.
       InsComboBoxItem(t, &s.Combo, "7");  // mode D: runs only when the lock is clear
       // The number is looked up by its text, so 7 matches the entry "7".
       SetComboBoxText(t, &s.Combo, 7);
     },
     ComboOf, [](TControlSet& s) { return s.Combo.ItemIndex() == 0; }},
    {"SetComboBoxTextColor", TExecutionMode::U,
     [](TFormTools& t, TControlSet& s) { SetComboBoxTextColor(t, &s.Combo, 0xFF0000FF); },
     [](TControlSet& s) -> TFmxObject& { return *s.Combo.ListItems(2); },
     [](TControlSet& s) { return s.Combo.ListItems(2)->EffectiveFontColor() == 0xFF0000FF; }},
    {"SetComboBoxEnabled", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetComboBoxEnabled(t, &s.Combo, false); }, ComboOf,
     [](TControlSet& s) { return !s.Combo.Enabled(); }},
    {"SetComboBoxEnabledIfNotEmpty", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetComboBoxEnabledIfNotEmpty(t, &s.Combo, true); },
     ComboOf, [](TControlSet& s) { return s.Combo.ItemIndex() == 0; }},
    {"SetComboBoxVisible", TExecutionMode::D,
     [](TFormTools& t, TControlSet& s) { SetComboBoxVisible(t, &s.Lists, 0, false); }, ComboOf,
     [](TControlSet& s) { return !s.Combo.Visible(); }},
    {"SetComboBoxVisibleThreadSafe", TExecutionMode::C,
     [](TFormTools& t, TControlSet& s) { SetComboBoxVisibleThreadSafe(t, &s.Lists, 0, false); },
     ComboOf, [](TControlSet& s) { return !s.Combo.Visible(); }},
};

// The rows carry all that is particular to combo boxes. A new operation needs a row in the table
// and no change to this test.
TEST(CTFormToolsConcurrent, ComboBoxesFollowTheirModes) {
  ExpectEveryOperationFollowsItsMode(kComboBoxOperations);
}

}  // namespace
}  // namespace formtoolstest
