// Combo boxes: filling from vocabularies, data-set names, tracks and number series, selecting
// and reading entries.
#include "data/CTFormToolsComboBox.h"

#include <algorithm>
#include <string>

#include "core/CTStringTools.h"
#include "data/CTFormTools.h"
#include "platform/fmx/ListBox.h"
#include "platform/rtl/SysUtils.h"

namespace {

// Goes in at position 0 wherever it is used, so item k of the source list stands at position k + 1
// of the combo box. The selections that fall back to 0 rely on that place.
const std::string kNone = "none";
const std::string kCheckParameter = "check parameter";
const std::string kNoSailNo = "no sailno";
constexpr int32_t kBoatEntries = 4;
constexpr int32_t kAngleStepDeg = 5;
// The last entry is 71 * 5 = 355. A 73rd would be 360, the same direction as 0.
constexpr int32_t kAngleEntries = 72;  // 0 to 355 in steps of 5
constexpr int32_t kHighestTWSKn = 30;

// The entry index that is k when k names an entry, else -1 (nothing selected).
int32_t EntryOrNone(const TComboBox& comboBox, int32_t k) {
  // Count is read at the time of the call, so a fill must assign its entries first. With three
  // entries 2 stays 2, while 3 and -1 both give -1.
  return k >= 0 && k < comboBox.Count() ? k : -1;
}

// The position of the first entry equal to value; -1 when none. Exact, unlike
// TStringList::IndexOf, because "Reach" and "reach" are different entries.
int32_t PositionOf(const std::vector<std::string>& entries, const std::string& value) {
  // Among equal entries the first wins, so a later duplicate can't be selected by its text.
  const auto found = std::find(entries.begin(), entries.end(), value);
  if (found == entries.end()) return -1;
  return static_cast<int32_t>(found - entries.begin());
}

// Gives the caller its own copy, which it can shorten without touching items.
std::vector<std::string> TextsOf(const TStrings& items) {
  std::vector<std::string> texts;
  texts.reserve(static_cast<size_t>(items.Count()));
  for (int i = 0; i < items.Count(); ++i) texts.push_back(items[i]);
  return texts;
}

// first, then the texts of items.
std::vector<std::string> WithFirst(const std::string& first, const TStrings& items) {
  // Item i lands at position i + 1. With no items the list still holds first, so it is never
  // empty.
  std::vector<std::string> texts{first};
  for (int i = 0; i < items.Count(); ++i) texts.push_back(items[i]);
  return texts;
}

// "none", the four boats when boats is true, then one entry per track.
std::vector<std::string> InstrumentPanelEntries(bool boats, const TListTrack& listTrack) {
  std::vector<std::string> entries{kNone};
  // The test of boats sits in the loop condition, so without boats the loop ends at once. With
  // boats, positions 1 to 4 are the boats and the first track is at 5; without them the first
  // track is at 1.
  for (int32_t boat = 1; boats && boat <= kBoatEntries; ++boat) {
    entries.push_back("Boat " + IntToStr(boat));
  }
  for (const TTrack& track : listTrack) {
    // A track without a sail number still gets an entry. Leaving it out would move the later
    // tracks down and break the match between position and track.
    entries.push_back(track.SailNo.empty() ? kNoSailNo : track.SailNo);
  }
  return entries;
}

// An instrument panel shows "none" for an index that names no entry.
void FillInstrumentPanel(TComboBox& comboBox, const std::vector<std::string>& entries,
                         int32_t itemIndex) {
  comboBox.Assign(entries);
  // EntryOrNone gives -1 for a bad index and max turns it into 0. That is a real entry because the
  // lists from InstrumentPanelEntries start with "none".
  comboBox.SetItemIndex(std::max(EntryOrNone(comboBox, itemIndex), 0));
}

// An entry drawn in the given size and colour, no longer the style's.
void SetEntryLook(TListBoxItem& item, float textSize, TAlphaColor color) {
  // A property still listed in the styled settings is drawn from the style, so size and colour are
  // taken out before their own values can show. The other styled settings stay as they were.
  TStyledSettings styled = item.StyledSettings();
  styled.Exclude(TStyledSetting::Size);
  styled.Exclude(TStyledSetting::FontColor);
  item.SetStyledSettings(styled);
  item.SetFontSize(textSize);
  item.SetFontColor(color);
}

// Frees only the colour from the style; the entry's text size keeps its present source, unlike in
// SetEntryLook.
void SetEntryColor(TListBoxItem& item, TAlphaColor color) {
  TStyledSettings styled = item.StyledSettings();
  styled.Exclude(TStyledSetting::FontColor);
  item.SetStyledSettings(styled);
  item.SetFontColor(color);
}

}  // namespace

// --- Filling.

void SetComboBoxItems(TFormTools& tools, TComboBox* comboBox, const TListString& items,
                      int32_t itemIndex) {
  if (comboBox == nullptr) return;
  // Capturing items by reference is sound because Run returns only after the change has run or
  // been skipped. While the UI is locked the fill is dropped, not postponed, and the caller isn't
  // told.
  tools.Run(TExecutionMode::D, [comboBox, &items, itemIndex] {
    comboBox->Assign(items);
    // Must follow Assign, since itemIndex is checked against the new entries and not the old ones.
    comboBox->SetItemIndex(EntryOrNone(*comboBox, itemIndex));
  });
}

void SetComboBoxItems(TFormTools& tools, const TObjectList* objectList, int32_t index,
                      const TListString& items, int32_t itemIndex) {
  // The entry is looked up before Run, so an entry of another class raises EInvalidCast even while
  // the UI is locked. An index outside the registry gives nil and the call does nothing.
  SetComboBoxItems(tools, tools.EntryUnlessNil<TComboBox>(objectList, index), items, itemIndex);
}

void SetComboBoxItems(TFormTools& tools, TComboBox* comboBox, const TStrings& items) {
  if (comboBox == nullptr) return;
  // Handed to the UI thread, with the lock held by the caller around the handover. This form names
  // no entry to select.
  tools.Run(TExecutionMode::W, [comboBox, &items] { comboBox->Assign(items); });
}

void SetComboBoxItems(TFormTools& tools, const TObjectList* objectList, int32_t index,
                      const TStrings& items) {
  SetComboBoxItems(tools, tools.EntryUnlessNil<TComboBox>(objectList, index), items);
}

void SetComboBoxItems(TFormTools& tools, TComboBox* comboBox, const TStrings& items,
                      int32_t itemIndex, int32_t count) {
  if (comboBox == nullptr) return;
  tools.Run(TExecutionMode::D, [comboBox, &items, itemIndex, count] {
    std::vector<std::string> texts = TextsOf(items);
    // A negative count is raised to 0 before the cast, as -1 would otherwise become a huge size.
    // The min keeps resize from adding blank entries. With five items, count 3 keeps three, 9
    // keeps five and -1 keeps none.
    texts.resize(std::min(texts.size(), static_cast<size_t>(std::max(count, 0))));
    comboBox->Assign(texts);
    // Checked against the shortened list: index 4 is valid among five items but gives -1 once
    // count has cut them to three.
    comboBox->SetItemIndex(EntryOrNone(*comboBox, itemIndex));
  });
}

void SetComboBoxItems(TFormTools& tools, TComboBox* comboBox, const TListString& items,
                      const std::string& value) {
  if (comboBox == nullptr) return;
  tools.Run(TExecutionMode::D, [comboBox, &items, &value] {
    comboBox->Assign(items);
    // The position found in items is also the position in the combo box, which was just filled
    // from the same list. A missing value gives -1, nothing selected.
    comboBox->SetItemIndex(PositionOf(items, value));
  });
}

void SetComboBoxItems(TFormTools& tools, const TObjectList* objectList, int32_t index,
                      const TStrings& items, int32_t textSize, TAlphaColor color) {
  // Unlike EntryUnlessNil, GetComboBox raises EArgumentOutOfRangeException for a negative index;
  // an index past the end gives nil in both.
  TComboBox* comboBox = tools.GetComboBox(objectList, index);
  if (comboBox == nullptr) return;
  tools.Run(TExecutionMode::C, [comboBox, &items, textSize, color] {
    comboBox->Assign(items);
    // The look belongs to the single entries, so it is set after Assign has put them in. Entries
    // added later don't get it from here.
    for (int i = 0; i < comboBox->Count(); ++i) {
      SetEntryLook(*comboBox->ListItems(i), static_cast<float>(textSize), color);
    }
  });
}

void SetComboBoxItems(TFormTools& tools, const TObjectList* objectList, int32_t index,
                      const std::string& region, const TStrings& items) {
  SetComboBoxItems(tools, tools.GetComboBox(objectList, index), region, items);
}

void SetComboBoxItems(TFormTools& tools, TComboBox* comboBox, const std::string& region,
                      const TStrings& items) {
  if (comboBox == nullptr) return;
  // The parsing is part of the change, so the toolbox's string tools are used on the UI thread
  // here, not on the calling worker.
  tools.Run(TExecutionMode::C, [&tools, comboBox, &region, &items] {
    std::vector<std::string> entries{kNone};
    for (int i = 0; i < items.Count(); ++i) {
      // Each name yields exactly one entry, whatever the parsing returns, so items[i] can be found
      // again at position i + 1.
      entries.push_back(tools.StringTools().ParseValueInFileName(region, items[i]));
    }
    comboBox->Assign(entries);
  });
}

void SetComboBoxItemsAndNone(TFormTools& tools, TComboBox* comboBox, const TStrings& items,
                             const std::string& item) {
  if (comboBox == nullptr) return;
  tools.Run(TExecutionMode::C, [comboBox, &items, &item] {
    const std::vector<std::string> entries = WithFirst(kNone, items);
    comboBox->Assign(entries);
    // Searching entries, not items, already counts the leading "none". With items A and B, "B"
    // gives 2, while "C" gives -1 and so 0, which is "none".
    comboBox->SetItemIndex(std::max(PositionOf(entries, item), 0));
  });
}

// Fills the combo box with first and items and selects itemIndex (mode C).
static void FillWithFirst(TFormTools& tools, TComboBox* comboBox, const std::string& first,
                          const TStrings& items, int32_t itemIndex) {
  if (comboBox == nullptr) return;
  // itemIndex counts the leading entry: 0 selects first, 1 selects items[0]. An index outside the
  // list selects nothing; it does not fall back to first.
  tools.Run(TExecutionMode::C, [comboBox, &first, &items, itemIndex] {
    comboBox->Assign(WithFirst(first, items));
    comboBox->SetItemIndex(EntryOrNone(*comboBox, itemIndex));
  });
}

void SetComboBoxItemsAndFindParm(TFormTools& tools, const TObjectList* objectList, int32_t index,
                                 const TStrings& items, int32_t itemIndex) {
  FillWithFirst(tools, tools.GetComboBox(objectList, index), kCheckParameter, items, itemIndex);
}

void SetComboBoxItemsAndEmpty(TFormTools& tools, const TObjectList* objectList, int32_t index,
                              const TStrings& items, int32_t itemIndex) {
  // The temporary string lives until FillWithFirst returns, and Run has finished by then, so the
  // reference captured there stays valid.
  FillWithFirst(tools, tools.GetComboBox(objectList, index), std::string(), items, itemIndex);
}

void SetComboBoxItemsJumbos(TFormTools& tools, const TObjectList* objectList, int32_t index1,
                            int32_t index2, bool boats, const TListTrack& listTrack,
                            int32_t itemIndex1, int32_t itemIndex2) {
  TComboBox* comboBox1 = tools.GetComboBox(objectList, index1);
  TComboBox* comboBox2 = tools.GetComboBox(objectList, index2);
  // Both panels are filled in one change from one list, so they go through the lock together and
  // offer the same entries. Either may be nil without stopping the other.
  tools.Run(TExecutionMode::C, [&] {
    const std::vector<std::string> entries = InstrumentPanelEntries(boats, listTrack);
    if (comboBox1 != nullptr) FillInstrumentPanel(*comboBox1, entries, itemIndex1);
    if (comboBox2 != nullptr) FillInstrumentPanel(*comboBox2, entries, itemIndex2);
  });
}

void SetComboBoxItemsBowline(TFormTools& tools, const TObjectList* objectList, int32_t index,
                             const TListTrack& listTrack, int32_t itemIndex) {
  TComboBox* comboBox = tools.GetComboBox(objectList, index);
  if (comboBox == nullptr) return;
  tools.Run(TExecutionMode::C, [&] {
    // No boats in this list, so itemIndex 1 is the first track, where a panel with boats would
    // have "Boat 1".
    FillInstrumentPanel(*comboBox, InstrumentPanelEntries(false, listTrack), itemIndex);
  });
}

void SetComboBoxItemsTWA(TFormTools& tools, TComboBox* comboBox) {
  if (comboBox == nullptr) return;
  tools.Run(TExecutionMode::D, [comboBox] {
    std::vector<std::string> entries;
    // Position times 5 gives the angle: entry 18 reads "90".
    for (int32_t i = 0; i < kAngleEntries; ++i) entries.push_back(IntToStr(i * kAngleStepDeg));
    comboBox->Assign(entries);
    comboBox->SetItemIndex(0);
  });
}

void SetComboBoxItemsTWS(TFormTools& tools, TComboBox* comboBox) {
  if (comboBox == nullptr) return;
  tools.Run(TExecutionMode::D, [comboBox] {
    std::vector<std::string> entries{kNone};
    // "none" comes first, so a speed stands one position above its value: 12 is entry 13. With 0
    // to 30 that makes 32 entries.
    for (int32_t kn = 0; kn <= kHighestTWSKn; ++kn) entries.push_back(IntToStr(kn));
    comboBox->Assign(entries);
    comboBox->SetItemIndex(0);
  });
}

void SetComboBoxAngles(TFormTools& tools, TComboBox* comboBox) {
  if (comboBox == nullptr) return;
  tools.Run(TExecutionMode::U, [comboBox] {
    // Appends without clearing, so a second call would list the angles twice. Mode U lets it work
    // while the UI is locked, as it is when the toolbox has just been created.
    for (int32_t i = 0; i < kAngleEntries; ++i) {
      comboBox->Add(IntToStr(i * kAngleStepDeg) + " deg");
    }
  });
}

void AddComboBoxItem(TFormTools& tools, TComboBox* comboBox, const std::string& value) {
  if (comboBox == nullptr) return;
  tools.Run(TExecutionMode::D, [comboBox, &value] { comboBox->Add(value); });
}

void AddComboBoxItems(TFormTools& tools, TComboBox* comboBox, const TStrings& value) {
  if (comboBox == nullptr) return;
  // The whole loop is one handed-over change, so a worker waits once and not once for each entry.
  tools.Run(TExecutionMode::C, [comboBox, &value] {
    for (int i = 0; i < value.Count(); ++i) comboBox->Add(value[i]);
  });
}

void AddComboBoxItems(TFormTools& tools, const TObjectList* objectList, int32_t index,
                      const TStrings& value) {
  AddComboBoxItems(tools, tools.GetComboBox(objectList, index), value);
}

void InsComboBoxItem(TFormTools& tools, TComboBox* comboBox, const std::string& value) {
  if (comboBox == nullptr) return;
  // Putting the value in front moves the present entries up by one, so a position remembered from
  // before the call no longer names the same entry.
  tools.Run(TExecutionMode::D, [comboBox, &value] { comboBox->Insert(0, value); });
}

void InsComboBoxItem(TFormTools& tools, const TObjectList* objectList, int32_t index,
                     const std::string& value) {
  InsComboBoxItem(tools, tools.EntryUnlessNil<TComboBox>(objectList, index), value);
}

void ClrComboBoxItems(TFormTools& tools, TComboBox* comboBox) {
  if (comboBox == nullptr) return;
  tools.Run(TExecutionMode::D, [comboBox] { comboBox->Clear(); });
}

void DelComboBoxItems(TFormTools& tools, TComboBox* comboBox, int32_t index) {
  // A single index takes the list form and so gets its range check; an index that names no entry
  // is ignored.
  DelComboBoxItems(tools, comboBox, TListInteger{index});
}

void DelComboBoxItems(TFormTools& tools, TComboBox* comboBox, const TListInteger& indices) {
  if (comboBox == nullptr) return;
  tools.Run(TExecutionMode::D, [comboBox, &indices] {
    // From the last listed to the first, so that an ascending list removes the entries it
    // names and not the ones that move up behind a removed one.
    for (auto it = indices.rbegin(); it != indices.rend(); ++it) {
      // The count is read again for each index because it shrinks with every deletion. From A, B,
      // C, D the list {1, 3} removes D, then B. The list should be ascending and without repeats:
      // {1, 1} would remove B and then C, which has moved up.
      if (*it < 0 || *it >= comboBox->Count()) continue;
      comboBox->Delete(*it);
    }
  });
}

// --- Selection and state.

void SetComboBoxItemIndex(TFormTools& tools, TComboBox* comboBox, int32_t itemIndex) {
  if (comboBox == nullptr) return;
  tools.Run(TExecutionMode::C, [comboBox, itemIndex] {
    const int32_t entry = EntryOrNone(*comboBox, itemIndex);
    // An index that names no entry selects the first one, so -1 can't be used to clear the
    // selection. With three entries 2 stays 2, while 7 and -1 give 0. Only an empty combo box gets
    // -1.
    comboBox->SetItemIndex(entry >= 0 || comboBox->Count() == 0 ? entry : 0);
  });
}

void SetComboBoxItemIndex(TFormTools& tools, const TObjectList* objectList, int32_t index,
                          int32_t itemIndex) {
  // EntryTested gives nil for a control of another class, so this form does nothing there, where
  // the form that takes a text raises EInvalidCast.
  SetComboBoxItemIndex(tools, tools.EntryTested<TComboBox>(objectList, index), itemIndex);
}

void SetComboBoxItemIndex(TFormTools& tools, TComboBox* comboBox, const std::string& value) {
  if (comboBox == nullptr) return;
  // The search runs inside the change, so the entries are read on the UI thread just before the
  // selection is set. A value not found clears the selection, whereas the form that takes an index
  // falls back to the first entry.
  tools.Run(TExecutionMode::C,
            [comboBox, &value] { comboBox->SetItemIndex(PositionOf(comboBox->Items(), value)); });
}

void SetComboBoxItemIndex(TFormTools& tools, const TObjectList* objectList, int32_t index,
                          const std::string& value) {
  SetComboBoxItemIndex(tools, tools.EntryUnlessNil<TComboBox>(objectList, index), value);
}

void SetComboBoxItemIndexAndNone(TFormTools& tools, const TObjectList* objectList, int32_t index,
                                 const std::string& value) {
  TComboBox* comboBox = tools.EntryUnlessNil<TComboBox>(objectList, index);
  if (comboBox == nullptr) return;
  tools.Run(TExecutionMode::D, [comboBox, &value] {
    // Falls back to position 0 without looking at what stands there, so it suits lists filled with
    // "none" in front.
    comboBox->SetItemIndex(std::max(PositionOf(comboBox->Items(), value), 0));
  });
}

void SetComboBoxText(TFormTools& tools, TComboBox* comboBox, int32_t value) {
  // The number is matched as whole text: 5 finds "5" but not the "5 deg" of SetComboBoxAngles.
  // Without a match nothing is selected.
  SetComboBoxItemIndex(tools, comboBox, IntToStr(value));
}

void SetComboBoxTextColor(TFormTools& tools, TComboBox* comboBox, TAlphaColor color) {
  if (comboBox == nullptr) return;
  tools.Run(TExecutionMode::U, [comboBox, color] {
    // Only the entries present now are coloured, so this belongs after the filling. Mode U applies
    // it while the UI is locked too.
    for (int i = 0; i < comboBox->Count(); ++i) SetEntryColor(*comboBox->ListItems(i), color);
  });
}

void SetComboBoxEnabled(TFormTools& tools, TComboBox* comboBox, bool enabled) {
  if (comboBox == nullptr) return;
  tools.Run(TExecutionMode::D, [comboBox, enabled] { comboBox->SetEnabled(enabled); });
}

void SetComboBoxEnabledIfNotEmpty(TFormTools& tools, TComboBox* comboBox, bool enabled) {
  if (comboBox == nullptr) return;
  tools.Run(TExecutionMode::D, [comboBox, enabled] {
    // Disabling first means the early return below leaves the combo box disabled, both when that
    // was asked for and when there is nothing to choose from.
    comboBox->SetEnabled(false);
    if (!enabled || comboBox->Count() == 0) return;
    comboBox->SetEnabled(true);
    // Nothing selected (-1) becomes the first entry, so an enabled combo box has a selection; a
    // choice further down is kept.
    if (comboBox->ItemIndex() <= 0) comboBox->SetItemIndex(0);
  });
}

void SetComboBoxVisible(TFormTools& tools, const TObjectList* objectList, int32_t index,
                        bool visible) {
  TComboBox* comboBox = tools.EntryUnlessNil<TComboBox>(objectList, index);
  if (comboBox == nullptr) return;
  // Mode D changes the control on the caller's own thread. A worker needs
  // SetComboBoxVisibleThreadSafe, which hands the same change to the UI thread.
  tools.Run(TExecutionMode::D, [comboBox, visible] { comboBox->SetVisible(visible); });
}

void SetComboBoxVisibleThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                                  bool visible) {
  TComboBox* comboBox = tools.EntryUnlessNil<TComboBox>(objectList, index);
  if (comboBox == nullptr) return;
  tools.Run(TExecutionMode::C, [comboBox, visible] { comboBox->SetVisible(visible); });
}

// --- Reading (on the caller's thread; the lock is not read).

int32_t GetComboBoxItemIndex(const TFormTools& /*tools*/, const TComboBox* comboBox) {
  // A nil combo box and one with nothing selected both give -1, so a caller can't tell them apart
  // by the result.
  return comboBox != nullptr ? comboBox->ItemIndex() : -1;
}

void GetComboBoxItemIndex(const TFormTools& tools, const TComboBox* comboBox, int32_t& itemIndex) {
  itemIndex = GetComboBoxItemIndex(tools, comboBox);
}

int32_t GetComboBoxItemIndex(const TFormTools& tools, const TObjectList* objectList,
                             int32_t index) {
  return GetComboBoxItemIndex(tools, tools.GetComboBox(objectList, index));
}

void GetComboBoxItemIndex(const TFormTools& tools, const TObjectList* objectList, int32_t index,
                          int32_t& itemIndex) {
  itemIndex = GetComboBoxItemIndex(tools, objectList, index);
}

int32_t GetComboBoxItemIndex(const TFormTools& tools, TObject* sender) {
  // A nil sender or one of another class becomes nil in the cast and gives -1, so an event handler
  // can pass on its sender without testing it.
  return GetComboBoxItemIndex(tools, dynamic_cast<const TComboBox*>(sender));
}

std::string GetComboBoxItem(const TFormTools& /*tools*/, const TComboBox* comboBox) {
  return comboBox != nullptr ? comboBox->Text() : std::string();
}

void GetComboBoxItem(const TFormTools& tools, const TComboBox* comboBox, std::string& value) {
  value = GetComboBoxItem(tools, comboBox);
}

void GetComboBoxItem(const TFormTools& tools, const TObjectList* objectList, int32_t index,
                     std::string& value) {
  value = GetComboBoxItem(tools, tools.GetComboBox(objectList, index));
}

void GetComboBoxItem(const TFormTools& tools, const TObjectList* objectList, int32_t index,
                     int32_t itemIndex, std::string& value) {
  const TComboBox* comboBox = tools.GetComboBox(objectList, index);
  value = comboBox != nullptr ? comboBox->ListItems(itemIndex)->Text() : std::string();
}

void GetComboBoxItem(const TFormTools& tools, const TObjectList* objectList, int32_t index,
                     int32_t& value) {
  const TComboBox* comboBox = tools.GetComboBox(objectList, index);
  // The selected text must be a whole number as it stands: "90" converts, "90 deg" and "none" do
  // not. A nil combo box gives 0, which looks the same as a selected "0".
  value = comboBox != nullptr ? StrToInt(comboBox->Text()) : 0;
}

int32_t GetComboBoxItemCount(const TFormTools& /*tools*/, const TComboBox* comboBox) {
  return comboBox != nullptr ? comboBox->Count() : 0;
}

void GetComboBoxTimeStep(const TFormTools& tools, const TComboBox* comboBox, int32_t& timeStep) {
  // With no combo box or no selection timeStep keeps the caller's value, so the caller must set a
  // default first. The other getters overwrite their result with -1, 0 or an empty text for a nil
  // combo box.
  if (comboBox == nullptr || comboBox->ItemIndex() < 0) return;
  timeStep = tools.StringTools().ToTimeStep(comboBox->Text());
}
