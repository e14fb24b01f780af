// List boxes: data-set names, access-coloured entries, coach boats, waypoint lists and rows that
// hold a combo box.
#include "data/CTFormToolsListBox.h"

#include <algorithm>
#include <functional>
#include <string>

#include "core/CTStringTools.h"
#include "data/CTFormTools.h"
#include "data/CTInterfaceCourse.h"
#include "data/CTInterfaceMap.h"
#include "data/CTListCoachBoat.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"

namespace {

// Colours are packed as alpha, red, green, blue from the top byte down, so 0xFFFF0000 is full
// alpha with full red. A value without the leading FF would draw partly or wholly transparent.
constexpr TAlphaColor kAccessible = 0xFF000000;
constexpr TAlphaColor kNotAccessible = 0xFFFF0000;
constexpr TAlphaColor kCoachBoatColor = 0xFFFFFFFF;
constexpr float kCoachBoatRowHeight = 70;
constexpr float kComboRowHeight = 28;
const std::string kNone = "none";

// Row index of the list box; nullptr when there is none.
TListBoxItem* RowAt(const TListBox& listBox, int32_t index) {
  // Row numbers start at 0, so Count() itself is already out of range. Callers can pass -1 or a
  // stale row number and get nullptr back instead of reaching ListItems with it.
  if (index < 0 || index >= listBox.Count()) return nullptr;
  return listBox.ListItems(index);
}

// Brackets a rebuild of the rows in one update of the list box; the end closes only the
// bracket this object opened.
class TListBoxUpdate {
 public:
  explicit TListBoxUpdate(TListBox& listBox) : listBox_(listBox) { listBox_.BeginUpdate(); }
  // Closing in the destructor keeps begin and end paired on an early return or an exception inside
  // the lambda that does the rebuild.
  ~TListBoxUpdate() { listBox_.EndUpdate(); }
  // A copy would run EndUpdate a second time for a single BeginUpdate, so copying is ruled out.
  TListBoxUpdate(const TListBoxUpdate&) = delete;
  TListBoxUpdate& operator=(const TListBoxUpdate&) = delete;

 private:
  TListBox& listBox_;
};

// The row's whole text look stops following the style; its font colour is color.
void SetOwnLook(TListBoxItem& row, TAlphaColor color) {
  // The empty set takes every text setting away from the style. While FontColor is still in the
  // set, the style's colour is used and the one given here has no effect.
  row.SetStyledSettings(TStyledSettings{});
  row.SetFontColor(color);
}

// Access of entry k: an entry the list does not reach counts as not accessible.
TAlphaColor AccessColor(const TListBoolean& access, int32_t k) {
  const bool known = k >= 0 && k < static_cast<int32_t>(access.size());
  // The conditional applies to the whole of "known && access[k]", and && stops at a false known,
  // so access is not indexed out of range. With access {true}, k = 0 gives black, while k = 1 and
  // k = -1 give red.
  return known && access[static_cast<size_t>(k)] ? kAccessible : kNotAccessible;
}

void SetLabels(TListBoxItem& row, const std::string& text) {
  // Looks only at the row's direct children; a label nested deeper inside another control keeps
  // its text. Children of other classes fail the cast and are passed over.
  for (TFmxObject* child : row.Children()) {
    if (auto* label = dynamic_cast<TLabel*>(child)) label->SetText(text);
  }
}

// The combo box of a combo row: its last child.
TComboBox* ComboOfRow(const TListBoxItem& row) {
  if (row.ChildrenCount() == 0) return nullptr;
  // Relies on the combo box having been added after any other child of the row. If something else
  // is last, the cast gives nullptr and callers treat the row as having no combo box.
  return dynamic_cast<TComboBox*>(row.Children().back());
}

}  // namespace

// --- Filling.

void SetListBoxItems(TFormTools& tools, const TObjectList* objectList, int32_t index,
                     const TStrings& items) {
  SetListBoxItems(tools, tools.GetListBox(objectList, index), items);
}

void SetListBoxItems(TFormTools& tools, TListBox* listBox, const TStrings& items) {
  if (listBox == nullptr) return;
  // The lambda holds items by reference, as others here do with their arguments, so it must not be
  // run after this call has returned.
  tools.Run(TExecutionMode::D, [listBox, &items] { listBox->Assign(items); });
}

void SetListBoxItems(TFormTools& tools, TListBox* listBox, const std::string& items) {
  if (listBox == nullptr) return;
  tools.Run(TExecutionMode::D, [listBox, &items] { listBox->Add(items); });
}

void SetListBoxItems(TFormTools& tools, const TObjectList* objectList, int32_t index,
                     const std::string& region, const TStrings& items) {
  TListBox* listBox = tools.GetListBox(objectList, index);
  if (listBox == nullptr) return;
  tools.Run(TExecutionMode::C, [&tools, listBox, &region, &items] {
    TListBoxUpdate update(*listBox);
    listBox->Clear();
    // The extra row takes position 0 and shifts the rest: items[i] is shown in row i + 1. Three
    // names give four rows, and an empty items leaves just this one.
    listBox->Add(kNone);
    for (int i = 0; i < items.Count(); ++i) {
      listBox->Add(tools.StringTools().ParseValueInFileName(region, items[i]));
    }
  });
}

void SetListBoxItems(TFormTools& tools, TListBox* listBox, const std::string& region,
                     const TStrings& items) {
  if (listBox == nullptr) return;
  tools.Run(TExecutionMode::H, [&tools, listBox, &region, &items] {
    TListBoxUpdate update(*listBox);
    listBox->Clear();
    for (int i = 0; i < items.Count(); ++i) {
      TListBoxItem* row = listBox->Add(tools.StringTools().ParseValueInFileName(region, items[i]));
      // The shown text no longer contains the owner, so the number is kept in Tag, where
      // GetListBoxItemTag can read it back.
      row->SetTag(tools.StringTools().ParseOwnerInFileName(region, items[i]).value_or(0));
    }
  });
}

void SetListBoxItems(TFormTools& tools, TListBox* listBox, const TStrings& items,
                     const TListBoolean& access) {
  // Builds the identity list, {0, 1, 2} for three items, so that the overload with listIndices
  // does the filling and both forms share one colouring rule.
  TListInteger all;
  for (int32_t k = 0; k < items.Count(); ++k) all.push_back(k);
  SetListBoxItems(tools, listBox, items, access, all);
}

void SetListBoxItems(TFormTools& tools, TListBox* listBox, const TStrings& items,
                     const TListBoolean& access, const TListInteger& listIndices) {
  if (listBox == nullptr) return;
  tools.Run(TExecutionMode::H, [listBox, &items, &access, &listIndices] {
    TListBoxUpdate update(*listBox);
    listBox->Clear();
    // Rows follow the order of listIndices, and a k listed twice gives two rows. With three items
    // and listIndices {2, 7, 0}, row 0 shows items[2] and row 1 shows items[0]. A row number is
    // therefore not an index into items, and access is looked up by k, not by row.
    for (const int32_t k : listIndices) {
      if (k < 0 || k >= items.Count()) continue;
      SetOwnLook(*listBox->Add(items[k]), AccessColor(access, k));
    }
  });
}

void SetListBoxItems(TFormTools& tools, const TObjectList* objectList, int32_t index, int32_t cSRC,
                     const TListCoachBoat& listCoachBoat) {
  TListBox* listBox = tools.GetListBox(objectList, index);
  if (listBox == nullptr) return;
  tools.Run(TExecutionMode::K, [listBox, cSRC, &listCoachBoat] {
    TListBoxUpdate update(*listBox);
    // Runs from the last row to the first because a deletion moves the later rows up. Counting
    // upwards would skip rows and run past the shrinking end.
    for (int32_t row = listBox->Count() - 1; row >= 0; --row) listBox->Delete(row);
    for (int32_t boat = 0; boat < listCoachBoat.Count(); ++boat) {
      // Boats without data of this kind get no row, so row numbers and boat numbers drift apart.
      // If only boats 0 and 2 have data, rows 0 and 1 carry the Tags 0 and 2; use Tag, not the row
      // number, to get back to the boat.
      if (listCoachBoat.GetCountData(cSRC, boat) <= 0) continue;
      TListBoxItem* row = listBox->Add(listCoachBoat.Items(boat).OwnerName);
      row->SetHeight(kCoachBoatRowHeight);
      row->SetStyleLookup("listboxitemnodetail");
      row->SetAccessory(TListBoxItemAccessory::aMore);
      row->SetSelectable(false);
      // Unlike SetOwnLook, this takes only the font colour away from the style; font family, size
      // and the other settings still follow it. The set is a copy, so it has to be written back to
      // the row.
      TStyledSettings styled = row->StyledSettings();
      styled.Exclude(TStyledSetting::FontColor);
      row->SetStyledSettings(styled);
      row->SetFontColor(kCoachBoatColor);
      row->SetTag(boat);
    }
  });
}

void InsListBoxItem(TFormTools& tools, TListBox* listBox, const std::string& value) {
  if (listBox == nullptr) return;
  // The rows already there move down by one, so row numbers a caller noted before the call no
  // longer fit.
  tools.Run(TExecutionMode::D, [listBox, &value] { listBox->Insert(0, value); });
}

void InsListBoxItem(TFormTools& tools, const TObjectList* objectList, int32_t index,
                    const std::string& value) {
  InsListBoxItem(tools, tools.EntryUnlessNil<TListBox>(objectList, index), value);
}

void ClrListBoxItems(TFormTools& tools, TListBox* listBox) {
  if (listBox == nullptr) return;
  tools.Run(TExecutionMode::D, [listBox] { listBox->Clear(); });
}

// --- Rows and selection.

void SetListBoxItemIndex(TFormTools& tools, TListBox* listBox, int32_t itemIndex) {
  if (listBox == nullptr) return;
  tools.Run(TExecutionMode::D, [listBox, itemIndex] { listBox->SetItemIndex(itemIndex); });
}

void SetListBoxItemIndex(TFormTools& tools, const TObjectList* objectList, int32_t index,
                         int32_t itemIndex) {
  TListBox* listBox = tools.GetListBox(objectList, index);
  if (listBox == nullptr) return;
  // Calls Run itself instead of forwarding to the pointer overload, since that one uses mode D and
  // this one mode H.
  tools.Run(TExecutionMode::H, [listBox, itemIndex] { listBox->SetItemIndex(itemIndex); });
}

void SetListBoxItemIndex(TFormTools& tools, const TObjectList* objectList, int32_t index,
                         const std::string& value) {
  TListBox* listBox = tools.GetListBox(objectList, index);
  if (listBox == nullptr) return;
  tools.Run(TExecutionMode::C, [listBox, &value] {
    for (int32_t row = 0; row < listBox->Count(); ++row) {
      // The comparison is exact, including case. For the rows "A", "B", "B" and the value "B", row
      // 1 is selected and the return ends the lambda.
      if (listBox->ListItems(row)->Text() != value) continue;
      listBox->SetItemIndex(row);
      return;
    }
    // Reached only without a match; it drops the earlier selection, which would otherwise look
    // like the result of the search.
    listBox->SetItemIndex(-1);
  });
}

// Changes row index of the list box in the given mode; nothing when there is no such row.
static void ChangeRow(TFormTools& tools, TExecutionMode mode, TListBox* listBox, int32_t index,
                      const std::function<void(TListBoxItem&)>& change) {
  if (listBox == nullptr) return;
  // The row is looked up inside the lambda, so the range check uses the row count at the moment of
  // the change. The callback is held by reference and lives only as long as the caller's call.
  tools.Run(mode, [listBox, index, &change] {
    if (TListBoxItem* row = RowAt(*listBox, index)) change(*row);
  });
}

void SetListBoxItemText(TFormTools& tools, TListBox* listBox, int32_t index,
                        const std::string& text) {
  ChangeRow(tools, TExecutionMode::D, listBox, index,
            [&text](TListBoxItem& row) { row.SetText(text); });
}

void SetListBoxItemText(TFormTools& tools, const TObjectList* objectList, int32_t index,
                        const std::string& text) {
  // Here index is the position in objectList and the entry is the row itself; no list box is
  // involved. In the overload with itemIndex, index finds the list box and itemIndex the row.
  TListBoxItem* row = tools.EntryTested<TListBoxItem>(objectList, index);
  if (row == nullptr) return;
  tools.Run(TExecutionMode::D, [row, &text] { row->SetText(text); });
}

void SetListBoxItemText(TFormTools& tools, const TObjectList* objectList, int32_t index,
                        int32_t itemIndex, const std::string& text) {
  ChangeRow(tools, TExecutionMode::C, tools.GetListBox(objectList, index), itemIndex,
            [&text](TListBoxItem& row) { row.SetText(text); });
}

void SetListBoxItemWaypoint(TFormTools& tools, const TObjectList* objectList, int32_t index,
                            int32_t itemIndex, const std::string& text) {
  // The zero-based row number goes in and the text shows it one-based: row 0 with "A" becomes "1 -
  // A". The number is part of the text, so it does not follow if rows are later inserted above.
  SetListBoxItemText(tools, objectList, index, itemIndex,
                     tools.StringTools().ToWaypoint(itemIndex, text));
}

void ClrListBoxItemText(TFormTools& tools, TListBox* listBox, int32_t index) {
  // The row itself stays, so the rows after it keep their numbers.
  SetListBoxItemText(tools, listBox, index, std::string());
}

void SetListBoxItemVisible(TFormTools& tools, TListBox* listBox, int32_t index, bool visible) {
  ChangeRow(tools, TExecutionMode::D, listBox, index,
            [visible](TListBoxItem& row) { row.SetVisible(visible); });
}

void SetListBoxItemVisible(TFormTools& tools, const TObjectList* objectList, int32_t index,
                           bool visible) {
  TListBoxItem* row = tools.EntryTested<TListBoxItem>(objectList, index);
  if (row == nullptr) return;
  tools.Run(TExecutionMode::C, [row, visible] { row->SetVisible(visible); });
}

void SetListBoxLabelText(TFormTools& tools, TListBox* listBox, int32_t itemIndex,
                         const std::string& text) {
  // Changes the labels placed inside the row, not the row's own Text, so GetListBoxItemText does
  // not return what is set here.
  ChangeRow(tools, TExecutionMode::D, listBox, itemIndex,
            [&text](TListBoxItem& row) { SetLabels(row, text); });
}

void ClrListBoxLabelText(TFormTools& tools, TListBox* listBox, int32_t itemIndex) {
  SetListBoxLabelText(tools, listBox, itemIndex, std::string());
}

void SetListBoxEnabledThreadSafe(TFormTools& tools, TListBox* listBox, bool enabled) {
  if (listBox == nullptr) return;
  tools.Run(TExecutionMode::C, [listBox, enabled] { listBox->SetEnabled(enabled); });
}

void SetListBoxHeight(TFormTools& tools, const TObjectList* objectList, int32_t index,
                      int32_t height) {
  TListBox* listBox = tools.EntryUnlessNil<TListBox>(objectList, index);
  if (listBox == nullptr) return;
  tools.Run(TExecutionMode::C,
            [listBox, height] { listBox->SetHeight(static_cast<float>(height)); });
}

// --- Rows that hold a combo box.

void SetListBoxComboItems(TFormTools& tools, TListBox* listBox, int32_t count,
                          const TStrings& comboItems) {
  if (listBox == nullptr) return;
  tools.Run(TExecutionMode::D, [listBox, count, &comboItems] {
    TListBoxUpdate update(*listBox);
    listBox->Clear();
    for (int32_t i = 0; i < count; ++i) {
      // Row i shows i + 1, so row 0 reads "1". A count of zero or less leaves the list box empty.
      TListBoxItem* row = listBox->Add(std::to_string(i + 1));
      row->SetHeight(kComboRowHeight);
      row->SetMargins(TBounds{4, 0, 0, 0});
      // The row is both owner and parent: as owner it frees the combo box when the row is
      // destroyed, as parent it displays it. Being added here also makes it the last child, which
      // ComboOfRow depends on.
      auto* comboBox = new TComboBox(row);
      comboBox->SetParent(row);
      comboBox->SetAlign(TAlignLayout::Client);
      comboBox->SetMargins(TBounds{30, 2, 4, 2});
      comboBox->Assign(comboItems);
    }
  });
}

void SetListBoxComboItemIndices(TFormTools& tools, TListBox* listBox, int32_t count,
                                const TListInteger& itemIndices) {
  if (listBox == nullptr) return;
  tools.Run(TExecutionMode::D, [listBox, count, &itemIndices] {
    TListBoxUpdate update(*listBox);
    const int32_t rows = std::min(count, listBox->Count());
    // With count 5, four rows and two indices, rows is 4 and shown is 2: rows 0 and 1 appear and
    // rows 2 and 3 are hidden. The limit also keeps itemIndices from being read past its end.
    const int32_t shown = std::min(static_cast<int32_t>(itemIndices.size()), rows);
    for (int32_t i = 0; i < rows; ++i) {
      TListBoxItem& row = *listBox->ListItems(i);
      row.SetVisible(i < shown);
      // The combo box of a hidden row keeps its old selection; it gets a new one when a later call
      // shows the row again.
      if (i >= shown) continue;
      if (TComboBox* comboBox = ComboOfRow(row)) {
        comboBox->SetItemIndex(itemIndices[static_cast<size_t>(i)]);
      }
    }
    listBox->Repaint();
  });
}

void SetComboBoxParent(TFormTools& tools, TComboBox* comboBox, TListBox* listBox,
                       int32_t itemIndex) {
  if (comboBox == nullptr || listBox == nullptr) return;
  tools.Run(TExecutionMode::D, [comboBox, listBox, itemIndex] {
    // A negative itemIndex finds no row, so the parent stays as it was. The next line tests only
    // the sign: with three rows and itemIndex 5, nothing moves but row 0 is shown.
    if (TListBoxItem* row = RowAt(*listBox, itemIndex)) comboBox->SetParent(row);
    if (TListBoxItem* first = RowAt(*listBox, 0)) first->SetVisible(itemIndex >= 0);
  });
}

// --- Reading.

int32_t GetListBoxItemIndex(TFormTools& tools, TListBox* listBox) {
  // Set before Run because this value is returned unchanged if the lambda is not executed. The
  // result is read straight after Run, so the lambda must have finished by then.
  int32_t itemIndex = -1;
  if (listBox == nullptr) return itemIndex;
  tools.Run(TExecutionMode::D, [listBox, &itemIndex] { itemIndex = listBox->ItemIndex(); });
  return itemIndex;
}

int32_t GetListBoxItemIndex(const TFormTools& tools, const TObjectList* objectList, int32_t index) {
  const TListBox* listBox = tools.GetListBox(objectList, index);
  return listBox != nullptr ? listBox->ItemIndex() : -1;
}

std::string GetListBoxItem(TFormTools& tools, TListBox* listBox) {
  std::string text;
  if (listBox == nullptr) return text;
  tools.Run(TExecutionMode::D, [listBox, &text] {
    // An empty result can also mean that the selected row has an empty text; the caller cannot
    // tell the two apart.
    if (const TListBoxItem* row = listBox->Selected()) text = row->Text();
  });
  return text;
}

std::string GetListBoxItemText(const TFormTools& tools, const TObjectList* objectList,
                               int32_t index, int32_t itemIndex) {
  const TListBox* listBox = tools.GetListBox(objectList, index);
  if (listBox == nullptr) return std::string();
  const TListBoxItem* row = RowAt(*listBox, itemIndex);
  return row != nullptr ? row->Text() : std::string();
}

int64_t GetListBoxItemTag(const TFormTools& /*tools*/, const TListBox* listBox, int32_t itemIndex) {
  if (listBox == nullptr) return 0;
  const TListBoxItem* row = RowAt(*listBox, itemIndex);
  // 0 is also the Tag of coach boat 0 and of a file name without an owner, so it does not prove
  // that the row is missing.
  return row != nullptr ? row->Tag() : 0;
}

std::string GetListBoxItemWaypoint(const TFormTools& tools, const TObjectList* objectList,
                                   int32_t index, int32_t itemIndex) {
  return tools.StringTools().ParseWaypoint(GetListBoxItemText(tools, objectList, index, itemIndex));
}

// The position of the mark name in the mark list; -1 for an empty name or one not there.
static int32_t MarkPosition(const TInterfaceMap& map, const std::string& name) {
  // Without this test an empty name could match an empty entry in the mark list and be taken for a
  // real mark.
  if (name.empty()) return -1;
  return map.MapListBuoysNames.IndexOf(name);
}

int32_t GetListBoxWaypointIndex(TFormTools& tools, const TObjectList* objectList, int32_t index,
                                const TInterfaceMap& map) {
  TListBox* listBox = tools.GetListBox(objectList, index);
  int32_t position = -1;
  if (listBox == nullptr) return position;
  tools.Run(TExecutionMode::D, [&] {
    const TListBoxItem* row = listBox->Selected();
    if (row == nullptr) return;
    // The result is a position in the map's mark list, not the selected row's number. The return
    // above leaves only the lambda, so position is still -1 then.
    position = MarkPosition(map, tools.StringTools().ParseWaypoint(row->Text()));
  });
  return position;
}

void GetListBoxListWaypoints(const TFormTools& tools, const TObjectList* objectList, int32_t index,
                             const TInterfaceMap& map, TInterfaceCourse& course) {
  TListInteger& wayPoints = course.CourseWayPoints;
  // Cleared before the list box is looked up, so waypoints from an earlier call do not survive
  // when there is none.
  wayPoints.clear();
  const TListBox* listBox = tools.GetListBox(objectList, index);
  if (listBox == nullptr) return;
  for (int32_t row = 0; row < listBox->Count(); ++row) {
    const int32_t position =
        MarkPosition(map, tools.StringTools().ParseWaypoint(listBox->ListItems(row)->Text()));
    // Row order and repeats are kept: with the mark list A, B, the rows B, A, B give {1, 0, 1}.
    // Since unknown marks are dropped, waypoint i need not belong to row i.
    if (position >= 0) wayPoints.push_back(position);
  }
}

int32_t GetComboBoxParentIndex(const TFormTools& /*tools*/, TObject* sender) {
  const auto* comboBox = dynamic_cast<const TComboBox*>(sender);
  // The cast also gives nullptr for a null sender, so that case ends here too.
  if (comboBox == nullptr || comboBox->Parent() == nullptr) return -1;
  const TFmxObject* row = comboBox->Parent();
  const TFmxObject* holder = row->Parent();
  if (holder == nullptr) return -1;
  const auto& siblings = holder->Children();
  for (size_t i = 0; i < siblings.size(); ++i) {
    // Compares object identity and counts every child of the holder, whatever its class or
    // visibility. A combo box whose row is the third child gives 2.
    if (siblings[i] == row) return static_cast<int32_t>(i);
  }
  return -1;
}
