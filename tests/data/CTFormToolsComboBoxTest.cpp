// Combo boxes: how the fillers build their entries and which entry each selection rule picks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/CTFormTools.h"
#include "data/CTFormToolsComboBox.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/Exceptions.h"

namespace {

using TTexts = std::vector<std::string>;

// Builds the TStringList that the list overloads take, in the order given. The vocabulary
// overloads take the vector itself, so the argument type decides which filler a case exercises.
TStringList ListOf(const TTexts& texts) {
  TStringList list;
  for (const std::string& text : texts) list.Add(text);
  return list;
}

// A toolbox with the UI lock released, as after the main window is shown.
struct TUnlocked {
  // Tools is constructed before this body runs, although it is declared below. The lock is set
  // from creation, and without this call the guarded operations would leave the combo box as it
  // was.
  TUnlocked() { Tools.UnlockUI(); }
  TFormTools Tools;
};

// One call and the state it must leave behind. A Selected of -1 means that no entry is selected.
struct TSelectionCase {
  const char* Name;
  TTexts Before;  // entries before the call; entry 1 (when there is one) selected
  std::function<void(TFormTools&, TComboBox&)> Call;
  TTexts Entries;
  int32_t Selected;
};

// Each expectation follows from the selection rule of the operation named.
const TTexts kThree{"a", "b", "c"};
// Out-of-range positions are treated in two ways. The fillers that take an index select nothing,
// so 5 of 3 gives -1, while SetComboBoxItemIndex falls back to entry 0 and gives -1 only on an
// empty combo box. Texts are compared with their case, so "B" does not find "b". A count beyond
// the list is cut to its length, and the index is applied after the cut: index 2 of the first 2
// entries selects nothing.
const TSelectionCase kSelectionCases[] = {
    {"vocabulary, index inside",
     {},
     [](TFormTools& t, TComboBox& c) { SetComboBoxItems(t, &c, kThree, 2); },
     kThree,
     2},
    {"vocabulary, index 5 of 3 selects nothing",
     {},
     [](TFormTools& t, TComboBox& c) { SetComboBoxItems(t, &c, kThree, 5); },
     kThree,
     -1},
    {"vocabulary, index -3 selects nothing",
     {},
     [](TFormTools& t, TComboBox& c) { SetComboBoxItems(t, &c, kThree, -3); },
     kThree,
     -1},
    {"vocabulary and a value",
     {},
     [](TFormTools& t, TComboBox& c) { SetComboBoxItems(t, &c, kThree, std::string("b")); },
     kThree,
     1},
    {"vocabulary and a value of another case",
     {},
     [](TFormTools& t, TComboBox& c) { SetComboBoxItems(t, &c, kThree, std::string("B")); },
     kThree,
     -1},
    {"first 2 of 3, index 1",
     {},
     [](TFormTools& t, TComboBox& c) { SetComboBoxItems(t, &c, ListOf(kThree), 1, 2); },
     {"a", "b"},
     1},
    {"first 5 of 3 takes the 3",
     {},
     [](TFormTools& t, TComboBox& c) { SetComboBoxItems(t, &c, ListOf(kThree), 2, 5); },
     kThree,
     2},
    {"first 2 of 3, index 2 is gone",
     {},
     [](TFormTools& t, TComboBox& c) { SetComboBoxItems(t, &c, ListOf(kThree), 2, 2); },
     {"a", "b"},
     -1},
    {"a copy of a list selects nothing",
     {},
     [](TFormTools& t, TComboBox& c) { SetComboBoxItems(t, &c, ListOf(kThree)); },
     kThree,
     -1},
    {"index 5 on 3 selects entry 0", kThree,
     [](TFormTools& t, TComboBox& c) { SetComboBoxItemIndex(t, &c, 5); }, kThree, 0},
    {"index -1 on 3 selects entry 0", kThree,
     [](TFormTools& t, TComboBox& c) { SetComboBoxItemIndex(t, &c, -1); }, kThree, 0},
    {"index 2 on 3", kThree, [](TFormTools& t, TComboBox& c) { SetComboBoxItemIndex(t, &c, 2); },
     kThree, 2},
    {"index 5 on none selects nothing",
     {},
     [](TFormTools& t, TComboBox& c) { SetComboBoxItemIndex(t, &c, 5); },
     {},
     -1},
    {"a text no entry has clears the selection", kThree,
     [](TFormTools& t, TComboBox& c) { SetComboBoxItemIndex(t, &c, std::string("x")); }, kThree,
     -1},
    {"a number as text",
     {"5", "10", "15"},
     [](TFormTools& t, TComboBox& c) { SetComboBoxText(t, &c, 15); },
     {"5", "10", "15"},
     2},
    {"and none: a missing item selects none",
     {},
     [](TFormTools& t, TComboBox& c) { SetComboBoxItemsAndNone(t, &c, ListOf(kThree), "x"); },
     {"none", "a", "b", "c"},
     0},
    {"and none: a present item",
     {},
     [](TFormTools& t, TComboBox& c) { SetComboBoxItemsAndNone(t, &c, ListOf(kThree), "c"); },
     {"none", "a", "b", "c"},
     3},
    {"TWS series",
     {},
     [](TFormTools& t, TComboBox& c) { SetComboBoxItemsTWS(t, &c); },
     {"none", "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",
      "10",   "11", "12", "13", "14", "15", "16", "17", "18", "19", "20",
      "21",   "22", "23", "24", "25", "26", "27", "28", "29", "30"},
     0},
    {"enabled if not empty keeps a later selection", kThree,
     [](TFormTools& t, TComboBox& c) { SetComboBoxEnabledIfNotEmpty(t, &c, true); }, kThree, 1},
    {"removing 1 and 3 of five",
     {"0", "1", "2", "3", "4"},
     [](TFormTools& t, TComboBox& c) {
       // Positions are those before the call: taking out 1 and then 3 without an adjustment would
       // remove "4" and leave "3". The selected entry 1 is among those removed, so the selection
       // is lost.
       DelComboBoxItems(t, &c, TListInteger{1, 3});
     },
     {"0", "2", "4"},
     -1},
    {"removing indexes beyond the entries", kThree,
     [](TFormTools& t, TComboBox& c) {
       // Valid positions are 0 to 2, so -1, 3 and 7 are skipped without an error and the selection
       // stays on entry 1.
       DelComboBoxItems(t, &c, TListInteger{-1, 3, 7});
     },
     kThree, 1},
    {"removing one entry",
     kThree,
     [](TFormTools& t, TComboBox& c) { DelComboBoxItems(t, &c, 0); },
     {"b", "c"},
     0},
    {"inserting at the top",
     kThree,
     [](TFormTools& t, TComboBox& c) { InsComboBoxItem(t, &c, "z"); },
     {"z", "a", "b", "c"},
     2},
};

TEST(CTFormToolsComboBox, SelectionRules) {
  for (const TSelectionCase& c : kSelectionCases) {
    SCOPED_TRACE(c.Name);
    TUnlocked unlocked;
    TComboBox combo;
    combo.Assign(c.Before);
    // This gives the call a selection to keep, move or lose. The selection follows its entry: "b"
    // goes from 1 to 0 when the first entry is removed, and from 1 to 2 when "z" is inserted on
    // top.
    if (combo.Count() > 1) combo.SetItemIndex(1);
    c.Call(unlocked.Tools, combo);
    EXPECT_EQ(combo.Items(), c.Entries);
    EXPECT_EQ(combo.ItemIndex(), c.Selected);
    // An operation must leave the lock released, or the guarded calls after it would do nothing.
    EXPECT_FALSE(unlocked.Tools.GetLockUI());
  }
}

TEST(CTFormToolsComboBox, TwoAngleListsGive144Entries) {
  TUnlocked unlocked;
  TComboBox combo;
  SetComboBoxAngles(unlocked.Tools, &combo);
  // This filler appends and does not clear first, so the second call adds another 72 angles behind
  // the first 72.
  SetComboBoxAngles(unlocked.Tools, &combo);
  // The assertion ends the test on a wrong count, before entries that may not exist are read.
  ASSERT_EQ(combo.Count(), 144);
  EXPECT_EQ(combo.ListItems(0)->Text(), "0 deg");
  EXPECT_EQ(combo.ListItems(71)->Text(), "355 deg");  // 71 steps of 5
  EXPECT_EQ(combo.ListItems(72)->Text(), "0 deg");
}

TEST(CTFormToolsComboBox, TrueWindAnglesInStepsOfFive) {
  TUnlocked unlocked;
  TComboBox combo;
  SetComboBoxItemsTWA(unlocked.Tools, &combo);
  ASSERT_EQ(combo.Count(), 72);
  // The text is the position times five without a unit, so position 71 holds 355.
  EXPECT_EQ(combo.ListItems(1)->Text(), "5");
  EXPECT_EQ(combo.ListItems(71)->Text(), "355");
  EXPECT_EQ(combo.ItemIndex(), 0);
}

TTrack TrackWithSailNo(const std::string& sailNo) {
  TTrack track;
  track.SailNo = sailNo;
  return track;
}

TEST(CTFormToolsComboBox, InstrumentPanelsListBoatsAndTracks) {
  struct TCase {
    const char* Name;
    bool Boats;
    int32_t ItemIndex;
    TTexts Entries;
    int32_t Selected;
  };
  // The boats take positions 1 to 4 and the tracks follow from 5. A track without a sail number is
  // still listed, under a substitute text, so positions keep matching the tracks.
  const TTexts withBoats{"none", "Boat 1", "Boat 2", "Boat 3", "Boat 4", "GER 7", "no sailno"};
  // The index counts over the finished list, here 0 to 6. Anything outside that range selects
  // "none" at position 0 instead of clearing the selection. Without boats the tracks move up, so
  // index 1 is "GER 7".
  const TCase cases[] = {
      {"boats, -1 selects none", true, -1, withBoats, 0},
      {"boats, the second track", true, 6, withBoats, 6},
      {"boats, an index beyond selects none", true, 7, withBoats, 0},
      {"boats, -2 selects none", true, -2, withBoats, 0},
      {"no boats", false, 1, {"none", "GER 7", "no sailno"}, 1},
  };
  const TListTrack tracks{TrackWithSailNo("GER 7"), TrackWithSailNo("")};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TUnlocked unlocked;
    TComboBox first;
    TComboBox second;
    // The two combo boxes sit at positions 0 and 2, the numbers passed to the call, and the empty
    // place between them is not used.
    const TObjectList registry{&first, nullptr, &second};
    SetComboBoxItemsJumbos(unlocked.Tools, &registry, 0, 2, c.Boats, tracks, c.ItemIndex, 0);
    EXPECT_EQ(first.Items(), c.Entries);
    EXPECT_EQ(first.ItemIndex(), c.Selected);
    EXPECT_EQ(second.Items(), c.Entries);
    // Each combo box has its own index argument: the second one gets 0 whatever the case asks of
    // the first.
    EXPECT_EQ(second.ItemIndex(), 0);
  }
}

TEST(CTFormToolsComboBox, BowlineListsTracksOnly) {
  TUnlocked unlocked;
  TComboBox combo;
  const TObjectList registry{&combo};
  SetComboBoxItemsBowline(unlocked.Tools, &registry, 0, {TrackWithSailNo("SUI 1")}, 1);
  EXPECT_EQ(combo.Items(), (TTexts{"none", "SUI 1"}));
  // With no boat entries in between, the first track comes right after "none", at index 1.
  EXPECT_EQ(combo.ItemIndex(), 1);
}

TEST(CTFormToolsComboBox, FirstEntriesBeforeTheList) {
  TUnlocked unlocked;
  TComboBox combo;
  const TObjectList registry{&combo};
  SetComboBoxItemsAndFindParm(unlocked.Tools, &registry, 0, ListOf({"x", "y"}), 0);
  EXPECT_EQ(combo.Items(), (TTexts{"check parameter", "x", "y"}));
  EXPECT_EQ(combo.ItemIndex(), 0);
  // The same combo box is filled again, and the new entries replace the old ones. Index 4 is
  // outside 0 to 2 and clears the selection; it does not fall back to the added first entry.
  SetComboBoxItemsAndEmpty(unlocked.Tools, &registry, 0, ListOf({"x", "y"}), 4);
  EXPECT_EQ(combo.Items(), (TTexts{"", "x", "y"}));
  EXPECT_EQ(combo.ItemIndex(), -1);
}

TEST(CTFormToolsComboBox, DataSetNamesLoseRegionAndOwnerKey) {
  TUnlocked unlocked;
  TComboBox combo;
  const TObjectList registry{&combo};
  // Each name ends in an 11-character owner key after the region-free part.
  SetComboBoxItems(unlocked.Tools, &registry, 0, "Kiel",
                   ListOf({"KielWest12345678901", "KielOst_Kiel12345678901"}));
  // The last 11 characters are cut and the region is taken out wherever it occurs.
  // "KielOst_Kiel12345678901" becomes "KielOst_Kiel" and then "Ost_", with the underscore kept.
  EXPECT_EQ(combo.Items(), (TTexts{"none", "West", "Ost_"}));
}

TEST(CTFormToolsComboBox, EntriesDrawnInTheirOwnSizeAndColour) {
  TUnlocked unlocked;
  TComboBox combo;
  const TObjectList registry{&combo};
  SetComboBoxItems(unlocked.Tools, &registry, 0, ListOf({"a", "b"}), 16, 0xFF0000FF);
  ASSERT_EQ(combo.Count(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(combo.ListItems(i)->EffectiveFontSize(), 16.0f);
    EXPECT_EQ(combo.ListItems(i)->EffectiveFontColor(), 0xFF0000FFu);
  }
  // This changes entries that are already in the list, without filling it again.
  SetComboBoxTextColor(unlocked.Tools, &combo, 0xFF00FF00);
  EXPECT_EQ(combo.ListItems(1)->EffectiveFontColor(), 0xFF00FF00u);
}

TEST(CTFormToolsComboBox, EnabledIfNotEmpty) {
  struct TCase {
    TTexts Entries;
    int32_t Before;
    bool Enabled;
    bool EnabledAfter;
    int32_t After;
  };
  // Enabling selects entry 0 only when nothing is selected, so a selection of 2 is kept. An empty
  // combo box ends up disabled even when enabling was asked for. Disabling leaves the selection
  // alone.
  const TCase cases[] = {{kThree, -1, true, true, 0},
                         {kThree, 0, true, true, 0},
                         {kThree, 2, true, true, 2},
                         {{}, -1, true, false, -1},
                         {kThree, -1, false, false, -1}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Entries.size() << " entries, " << c.Before);
    TUnlocked unlocked;
    TComboBox combo;
    combo.Assign(c.Entries);
    combo.SetItemIndex(c.Before);
    SetComboBoxEnabledIfNotEmpty(unlocked.Tools, &combo, c.Enabled);
    EXPECT_EQ(combo.Enabled(), c.EnabledAfter);
    EXPECT_EQ(combo.ItemIndex(), c.After);
  }
}

TEST(CTFormToolsComboBox, ReadersOfTheSelection) {
  TFormTools tools;  // readers do not look at the lock
  TComboBox combo;
  TEdit notACombo;
  combo.Assign(TTexts{"none", "15", "30 min"});
  combo.SetItemIndex(1);
  // The three places hold a combo box, a control of another class and null, because the readers
  // answer each of them differently.
  const TObjectList registry{&combo, &notACombo, nullptr};
  EXPECT_EQ(GetComboBoxItemIndex(tools, &combo), 1);
  EXPECT_EQ(GetComboBoxItemIndex(tools, &registry, 0), 1);
  EXPECT_EQ(GetComboBoxItemIndex(tools, &registry, 2), -1);
  // Passed as a plain TObject, the control has its class tested, and one that is not a combo box
  // gives -1 instead of an exception.
  EXPECT_EQ(GetComboBoxItemIndex(tools, static_cast<TObject*>(&notACombo)), -1);
  EXPECT_EQ(GetComboBoxItemIndex(tools, static_cast<TObject*>(&combo)), 1);
  EXPECT_EQ(GetComboBoxItem(tools, &combo), "15");
  // The start value differs from both expected results, so it shows whether the reader wrote to
  // it.
  int32_t number = -7;
  GetComboBoxItem(tools, &registry, 0, number);
  EXPECT_EQ(number, 15);
  GetComboBoxItem(tools, &registry, 2, number);
  // A null combo box sets the number to 0; the earlier 15 is not kept.
  EXPECT_EQ(number, 0);
  std::string text = "old";
  // The position is given explicitly, so entry 2 is read while entry 1 stays selected.
  GetComboBoxItem(tools, &registry, 0, 2, text);
  EXPECT_EQ(text, "30 min");
  EXPECT_THROW(GetComboBoxItem(tools, &registry, 0, 3, text), EListError);
  // Reading a text from a control of another class throws, where asking for its index through
  // TObject returned -1.
  EXPECT_THROW(GetComboBoxItem(tools, &registry, 1, text), EInvalidCast);
  combo.SetItemIndex(0);
  EXPECT_THROW(GetComboBoxItem(tools, &registry, 0, number), EConvertError);  // "none"
  combo.SetItemIndex(-1);
  EXPECT_EQ(GetComboBoxItem(tools, &combo), "");
  int32_t timeStep = -1;
  GetComboBoxTimeStep(tools, &combo, timeStep);
  EXPECT_EQ(timeStep, -1);  // nothing selected: left as it was passed
  combo.SetItemIndex(2);
  GetComboBoxTimeStep(tools, &combo, timeStep);
  // The leading number is taken as minutes and returned in seconds: 30 * 60 = 1800.
  EXPECT_EQ(timeStep, 1800);  // 30 min
  EXPECT_EQ(GetComboBoxItemCount(tools, &combo), 3);
  EXPECT_EQ(GetComboBoxItemCount(tools, nullptr), 0);
}

TEST(CTFormToolsComboBox, NilComboBoxesAndMissingEntriesChangeNothing) {
  TUnlocked unlocked;
  TFormTools& tools = unlocked.Tools;
  TEdit edit;
  const TObjectList registry{nullptr, &edit};
  // Nothing happens for a null combo box, a null registry or a null place in a registry.
  EXPECT_NO_THROW({
    SetComboBoxItems(tools, nullptr, kThree, 0);
    SetComboBoxItems(tools, static_cast<TComboBox*>(nullptr), ListOf(kThree));
    SetComboBoxItemsTWA(tools, nullptr);
    DelComboBoxItems(tools, nullptr, TListInteger{0});
    SetComboBoxItemIndex(tools, static_cast<TComboBox*>(nullptr), 0);
    SetComboBoxItemIndex(tools, &registry, 1, 0);  // tested: an edit is skipped
    SetComboBoxItems(tools, &registry, 0, kThree, 0);
    SetComboBoxVisible(tools, nullptr, 0, false);
  });
  // A null place is skipped, but a control of the wrong class is an error for the fillers and for
  // insertion. Only the index setter above passes over it.
  EXPECT_THROW(SetComboBoxItems(tools, &registry, 1, kThree, 0), EInvalidCast);
  EXPECT_THROW(InsComboBoxItem(tools, &registry, 1, "x"), EInvalidCast);
}

TEST(CTFormToolsComboBox, LockedGuardedFillersChangeNothing) {
  TFormTools tools;  // the UI lock is set from creation
  TComboBox combo;
  combo.Assign(kThree);
  SetComboBoxItems(tools, &combo, TTexts{"x"}, 0);
  SetComboBoxItemIndex(tools, &combo, 2);
  ClrComboBoxItems(tools, &combo);
  // The three calls above were dropped: the entries are the original ones and index 2 was not
  // selected.
  EXPECT_EQ(combo.Items(), kThree);
  EXPECT_EQ(combo.ItemIndex(), -1);
  SetComboBoxAngles(tools, &combo);  // handed over without the lock
  // The 72 angles were appended to the three entries in spite of the lock.
  EXPECT_EQ(combo.Count(), 75);
}

}  // namespace
