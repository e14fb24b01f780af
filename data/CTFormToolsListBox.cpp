// List boxes: data-set names, access-coloured entries, coach boats, waypoint lists and rows that
// hold a combo box.
#include <algorithm>
#include <functional>
#include <string>

#include "core/CTStringTools.h"
#include "data/CTFormTools.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"

namespace {

constexpr TAlphaColor kAccessible = 0xFF000000;
constexpr TAlphaColor kNotAccessible = 0xFFFF0000;
constexpr TAlphaColor kCoachBoatColor = 0xFFFFFFFF;
constexpr float kCoachBoatRowHeight = 70;
constexpr float kComboRowHeight = 28;
const std::string kNone = "none";

// Row index of the list box; nullptr when there is none.
TListBoxItem* RowAt(const TListBox& listBox, int32_t index) {
  if (index < 0 || index >= listBox.Count()) return nullptr;
  return listBox.ListItems(index);
}

// Brackets a rebuild of the rows in one update of the list box; the end closes only the
// bracket this object opened.
class TListBoxUpdate {
 public:
  explicit TListBoxUpdate(TListBox& listBox) : listBox_(listBox) { listBox_.BeginUpdate(); }
  ~TListBoxUpdate() { listBox_.EndUpdate(); }
  TListBoxUpdate(const TListBoxUpdate&) = delete;
  TListBoxUpdate& operator=(const TListBoxUpdate&) = delete;

 private:
  TListBox& listBox_;
};

// The row's whole text look stops following the style; its font colour is color.
void SetOwnLook(TListBoxItem& row, TAlphaColor color) {
  row.SetStyledSettings(TStyledSettings{});
  row.SetFontColor(color);
}

// Access of entry k: an entry the list does not reach counts as not accessible.
TAlphaColor AccessColor(const TListBoolean& access, int32_t k) {
  const bool known = k >= 0 && k < static_cast<int32_t>(access.size());
  return known && access[static_cast<size_t>(k)] ? kAccessible : kNotAccessible;
}

void SetLabels(TListBoxItem& row, const std::string& text) {
  for (TFmxObject* child : row.Children()) {
    if (auto* label = dynamic_cast<TLabel*>(child)) label->SetText(text);
  }
}

// The combo box of a combo row: its last child.
TComboBox* ComboOfRow(const TListBoxItem& row) {
  if (row.ChildrenCount() == 0) return nullptr;
  return dynamic_cast<TComboBox*>(row.Children().back());
}

}  // namespace

// --- Filling.

void TFormTools::SetListBoxItems(const TObjectList* objectList, int32_t index,
                                 const TStrings& items) {
  SetListBoxItems(GetListBox(objectList, index), items);
}

void TFormTools::SetListBoxItems(TListBox* listBox, const TStrings& items) {
  if (listBox == nullptr) return;
  Run(TExecutionMode::D, [listBox, &items] { listBox->Assign(items); });
}

void TFormTools::SetListBoxItems(TListBox* listBox, const std::string& items) {
  if (listBox == nullptr) return;
  Run(TExecutionMode::D, [listBox, &items] { listBox->Add(items); });
}

void TFormTools::SetListBoxItems(const TObjectList* objectList, int32_t index,
                                 const std::string& region, const TStrings& items) {
  TListBox* listBox = GetListBox(objectList, index);
  if (listBox == nullptr) return;
  Run(TExecutionMode::C, [this, listBox, &region, &items] {
    TListBoxUpdate update(*listBox);
    listBox->Clear();
    listBox->Add(kNone);
    for (int i = 0; i < items.Count(); ++i) {
      listBox->Add(stringTools_->ParseValueInFileName(region, items[i]));
    }
  });
}

void TFormTools::SetListBoxItems(TListBox* listBox, const std::string& region,
                                 const TStrings& items) {
  if (listBox == nullptr) return;
  Run(TExecutionMode::H, [this, listBox, &region, &items] {
    TListBoxUpdate update(*listBox);
    listBox->Clear();
    for (int i = 0; i < items.Count(); ++i) {
      TListBoxItem* row = listBox->Add(stringTools_->ParseValueInFileName(region, items[i]));
      row->SetTag(stringTools_->ParseOwnerInFileName(region, items[i]).value_or(0));
    }
  });
}

void TFormTools::SetListBoxItems(TListBox* listBox, const TStrings& items,
                                 const TListBoolean& access) {
  TListInteger all;
  for (int32_t k = 0; k < items.Count(); ++k) all.push_back(k);
  SetListBoxItems(listBox, items, access, all);
}

void TFormTools::SetListBoxItems(TListBox* listBox, const TStrings& items,
                                 const TListBoolean& access, const TListInteger& listIndices) {
  if (listBox == nullptr) return;
  Run(TExecutionMode::H, [listBox, &items, &access, &listIndices] {
    TListBoxUpdate update(*listBox);
    listBox->Clear();
    for (const int32_t k : listIndices) {
      if (k < 0 || k >= items.Count()) continue;
      SetOwnLook(*listBox->Add(items[k]), AccessColor(access, k));
    }
  });
}

void TFormTools::SetListBoxItems(const TObjectList* objectList, int32_t index, int32_t cSRC,
                                 const TListCoachBoat& listCoachBoat) {
  TListBox* listBox = GetListBox(objectList, index);
  if (listBox == nullptr) return;
  Run(TExecutionMode::K, [listBox, cSRC, &listCoachBoat] {
    TListBoxUpdate update(*listBox);
    for (int32_t row = listBox->Count() - 1; row >= 0; --row) listBox->Delete(row);
    for (int32_t boat = 0; boat < listCoachBoat.Count(); ++boat) {
      if (listCoachBoat.GetCountData(cSRC, boat) <= 0) continue;
      TListBoxItem* row = listBox->Add(listCoachBoat.Items(boat).OwnerName);
      row->SetHeight(kCoachBoatRowHeight);
      row->SetStyleLookup("listboxitemnodetail");
      row->SetAccessory(TListBoxItemAccessory::aMore);
      row->SetSelectable(false);
      TStyledSettings styled = row->StyledSettings();
      styled.Exclude(TStyledSetting::FontColor);
      row->SetStyledSettings(styled);
      row->SetFontColor(kCoachBoatColor);
      row->SetTag(boat);
    }
  });
}

void TFormTools::InsListBoxItem(TListBox* listBox, const std::string& value) {
  if (listBox == nullptr) return;
  Run(TExecutionMode::D, [listBox, &value] { listBox->Insert(0, value); });
}

void TFormTools::InsListBoxItem(const TObjectList* objectList, int32_t index,
                                const std::string& value) {
  InsListBoxItem(EntryUnlessNil<TListBox>(objectList, index), value);
}

void TFormTools::ClrListBoxItems(TListBox* listBox) {
  if (listBox == nullptr) return;
  Run(TExecutionMode::D, [listBox] { listBox->Clear(); });
}

// --- Rows and selection.

void TFormTools::SetListBoxItemIndex(TListBox* listBox, int32_t itemIndex) {
  if (listBox == nullptr) return;
  Run(TExecutionMode::D, [listBox, itemIndex] { listBox->SetItemIndex(itemIndex); });
}

void TFormTools::SetListBoxItemIndex(const TObjectList* objectList, int32_t index,
                                     int32_t itemIndex) {
  TListBox* listBox = GetListBox(objectList, index);
  if (listBox == nullptr) return;
  Run(TExecutionMode::H, [listBox, itemIndex] { listBox->SetItemIndex(itemIndex); });
}

void TFormTools::SetListBoxItemIndex(const TObjectList* objectList, int32_t index,
                                     const std::string& value) {
  TListBox* listBox = GetListBox(objectList, index);
  if (listBox == nullptr) return;
  Run(TExecutionMode::C, [listBox, &value] {
    for (int32_t row = 0; row < listBox->Count(); ++row) {
      if (listBox->ListItems(row)->Text() != value) continue;
      listBox->SetItemIndex(row);
      return;
    }
    listBox->SetItemIndex(-1);
  });
}

// Changes row index of the list box in the given mode; nothing when there is no such row.
static void ChangeRow(TFormTools& tools, TExecutionMode mode, TListBox* listBox, int32_t index,
                      const std::function<void(TListBoxItem&)>& change) {
  if (listBox == nullptr) return;
  tools.Run(mode, [listBox, index, &change] {
    if (TListBoxItem* row = RowAt(*listBox, index)) change(*row);
  });
}

void TFormTools::SetListBoxItemText(TListBox* listBox, int32_t index, const std::string& text) {
  ChangeRow(*this, TExecutionMode::D, listBox, index,
            [&text](TListBoxItem& row) { row.SetText(text); });
}

void TFormTools::SetListBoxItemText(const TObjectList* objectList, int32_t index,
                                    const std::string& text) {
  TListBoxItem* row = EntryTested<TListBoxItem>(objectList, index);
  if (row == nullptr) return;
  Run(TExecutionMode::D, [row, &text] { row->SetText(text); });
}

void TFormTools::SetListBoxItemText(const TObjectList* objectList, int32_t index, int32_t itemIndex,
                                    const std::string& text) {
  ChangeRow(*this, TExecutionMode::C, GetListBox(objectList, index), itemIndex,
            [&text](TListBoxItem& row) { row.SetText(text); });
}

void TFormTools::SetListBoxItemWaypoint(const TObjectList* objectList, int32_t index,
                                        int32_t itemIndex, const std::string& text) {
  SetListBoxItemText(objectList, index, itemIndex, stringTools_->ToWaypoint(itemIndex, text));
}

void TFormTools::ClrListBoxItemText(TListBox* listBox, int32_t index) {
  SetListBoxItemText(listBox, index, std::string());
}

void TFormTools::SetListBoxItemVisible(TListBox* listBox, int32_t index, bool visible) {
  ChangeRow(*this, TExecutionMode::D, listBox, index,
            [visible](TListBoxItem& row) { row.SetVisible(visible); });
}

void TFormTools::SetListBoxItemVisible(const TObjectList* objectList, int32_t index, bool visible) {
  TListBoxItem* row = EntryTested<TListBoxItem>(objectList, index);
  if (row == nullptr) return;
  Run(TExecutionMode::C, [row, visible] { row->SetVisible(visible); });
}

void TFormTools::SetListBoxLabelText(TListBox* listBox, int32_t itemIndex,
                                     const std::string& text) {
  ChangeRow(*this, TExecutionMode::D, listBox, itemIndex,
            [&text](TListBoxItem& row) { SetLabels(row, text); });
}

void TFormTools::ClrListBoxLabelText(TListBox* listBox, int32_t itemIndex) {
  SetListBoxLabelText(listBox, itemIndex, std::string());
}

void TFormTools::SetListBoxEnabledThreadSafe(TListBox* listBox, bool enabled) {
  if (listBox == nullptr) return;
  Run(TExecutionMode::C, [listBox, enabled] { listBox->SetEnabled(enabled); });
}

void TFormTools::SetListBoxHeight(const TObjectList* objectList, int32_t index, int32_t height) {
  TListBox* listBox = EntryUnlessNil<TListBox>(objectList, index);
  if (listBox == nullptr) return;
  Run(TExecutionMode::C, [listBox, height] { listBox->SetHeight(static_cast<float>(height)); });
}

// --- Rows that hold a combo box.

void TFormTools::SetListBoxComboItems(TListBox* listBox, int32_t count,
                                      const TStrings& comboItems) {
  if (listBox == nullptr) return;
  Run(TExecutionMode::D, [listBox, count, &comboItems] {
    TListBoxUpdate update(*listBox);
    listBox->Clear();
    for (int32_t i = 0; i < count; ++i) {
      TListBoxItem* row = listBox->Add(std::to_string(i + 1));
      row->SetHeight(kComboRowHeight);
      row->SetMargins(TBounds{4, 0, 0, 0});
      auto* comboBox = new TComboBox(row);
      comboBox->SetParent(row);
      comboBox->SetAlign(TAlignLayout::Client);
      comboBox->SetMargins(TBounds{30, 2, 4, 2});
      comboBox->Assign(comboItems);
    }
  });
}

void TFormTools::SetListBoxComboItemIndices(TListBox* listBox, int32_t count,
                                            const TListInteger& itemIndices) {
  if (listBox == nullptr) return;
  Run(TExecutionMode::D, [listBox, count, &itemIndices] {
    TListBoxUpdate update(*listBox);
    const int32_t rows = std::min(count, listBox->Count());
    const int32_t shown = std::min(static_cast<int32_t>(itemIndices.size()), rows);
    for (int32_t i = 0; i < rows; ++i) {
      TListBoxItem& row = *listBox->ListItems(i);
      row.SetVisible(i < shown);
      if (i >= shown) continue;
      if (TComboBox* comboBox = ComboOfRow(row)) {
        comboBox->SetItemIndex(itemIndices[static_cast<size_t>(i)]);
      }
    }
    listBox->Repaint();
  });
}

void TFormTools::SetComboBoxParent(TComboBox* comboBox, TListBox* listBox, int32_t itemIndex) {
  if (comboBox == nullptr || listBox == nullptr) return;
  Run(TExecutionMode::D, [comboBox, listBox, itemIndex] {
    if (TListBoxItem* row = RowAt(*listBox, itemIndex)) comboBox->SetParent(row);
    if (TListBoxItem* first = RowAt(*listBox, 0)) first->SetVisible(itemIndex >= 0);
  });
}

// --- Reading.

int32_t TFormTools::GetListBoxItemIndex(TListBox* listBox) {
  int32_t itemIndex = -1;
  if (listBox == nullptr) return itemIndex;
  Run(TExecutionMode::D, [listBox, &itemIndex] { itemIndex = listBox->ItemIndex(); });
  return itemIndex;
}

int32_t TFormTools::GetListBoxItemIndex(const TObjectList* objectList, int32_t index) const {
  const TListBox* listBox = GetListBox(objectList, index);
  return listBox != nullptr ? listBox->ItemIndex() : -1;
}

std::string TFormTools::GetListBoxItem(TListBox* listBox) {
  std::string text;
  if (listBox == nullptr) return text;
  Run(TExecutionMode::D, [listBox, &text] {
    if (const TListBoxItem* row = listBox->Selected()) text = row->Text();
  });
  return text;
}

std::string TFormTools::GetListBoxItemText(const TObjectList* objectList, int32_t index,
                                           int32_t itemIndex) const {
  const TListBox* listBox = GetListBox(objectList, index);
  if (listBox == nullptr) return std::string();
  const TListBoxItem* row = RowAt(*listBox, itemIndex);
  return row != nullptr ? row->Text() : std::string();
}

int64_t TFormTools::GetListBoxItemTag(const TListBox* listBox, int32_t itemIndex) const {
  if (listBox == nullptr) return 0;
  const TListBoxItem* row = RowAt(*listBox, itemIndex);
  return row != nullptr ? row->Tag() : 0;
}

std::string TFormTools::GetListBoxItemWaypoint(const TObjectList* objectList, int32_t index,
                                               int32_t itemIndex) const {
  return stringTools_->ParseWaypoint(GetListBoxItemText(objectList, index, itemIndex));
}

// The position of the mark name in the mark list; -1 for an empty name or one not there.
static int32_t MarkPosition(const TDataFactory& dataFactory, const std::string& name) {
  if (name.empty()) return -1;
  return dataFactory.InterfaceMap.MapListBuoysNames.IndexOf(name);
}

int32_t TFormTools::GetListBoxWaypointIndex(const TObjectList* objectList, int32_t index,
                                            const TDataFactory& dataFactory) {
  TListBox* listBox = GetListBox(objectList, index);
  int32_t position = -1;
  if (listBox == nullptr) return position;
  Run(TExecutionMode::D, [&] {
    const TListBoxItem* row = listBox->Selected();
    if (row == nullptr) return;
    position = MarkPosition(dataFactory, stringTools_->ParseWaypoint(row->Text()));
  });
  return position;
}

void TFormTools::GetListBoxListWaypoints(const TObjectList* objectList, int32_t index,
                                         TDataFactory& dataFactory) const {
  TListInteger& wayPoints = dataFactory.InterfaceCourse.CourseWayPoints;
  wayPoints.clear();
  const TListBox* listBox = GetListBox(objectList, index);
  if (listBox == nullptr) return;
  for (int32_t row = 0; row < listBox->Count(); ++row) {
    const int32_t position =
        MarkPosition(dataFactory, stringTools_->ParseWaypoint(listBox->ListItems(row)->Text()));
    if (position >= 0) wayPoints.push_back(position);
  }
}

int32_t TFormTools::GetComboBoxParentIndex(TObject* sender) const {
  const auto* comboBox = dynamic_cast<const TComboBox*>(sender);
  if (comboBox == nullptr || comboBox->Parent() == nullptr) return -1;
  const TFmxObject* row = comboBox->Parent();
  const TFmxObject* holder = row->Parent();
  if (holder == nullptr) return -1;
  const auto& siblings = holder->Children();
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i] == row) return static_cast<int32_t>(i);
  }
  return -1;
}
