/*
 * Rows are child controls of the list, and the child hooks keep rows_, selected_ and appended_ in
 * step as rows come and go. Mouse clicks on a row and keys that move the selection meet in
 * ClickItem, which selects through Select, where the list fires OnChange. Layout totals the rows'
 * heights before it places them, because that total decides whether a scroll bar narrows them;
 * places are stored unscrolled and shifted by ContentOffset when shown. The combo box forwards its
 * entries and selection to a list box it owns and passes that list's OnChange on as its own.
 */
#include "platform/fmx/ListBox.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/rtl/Rects.h"

// ---------------------------------------------------------------------------------------------
// TListBoxItem

TListBoxItem::TListBoxItem(TFmxObject* owner) : TTextControl(owner) {}

void TListBoxItem::SetAccessory(TListBoxItemAccessory accessory) {
  accessory_ = accessory;
  Changed();
}

void TListBoxItem::SetSelectable(bool selectable) {
  selectable_ = selectable;
  Changed();
}

bool TListBoxItem::IsSelected() const {
  const auto* list = dynamic_cast<const TListBox*>(Parent());
  return list != nullptr && list->Selected() == this;
}

// Looked up on every call rather than stored, so a row inserted or removed above needs no
// renumbering.
int TListBoxItem::Index() const {
  const auto* list = dynamic_cast<const TListBox*>(Parent());
  return list != nullptr ? list->rows_.IndexOf(this) : -1;
}

bool TListBoxItem::Clicked(TPointF /*local*/, IDropDownHost& /*dropDowns*/) {
  auto* list = dynamic_cast<TListBox*>(Parent());
  // A row whose parent is no list box leaves the click unhandled.
  if (list == nullptr) return false;
  list->ClickItem(Index());
  return true;
}

void TListBoxItem::DoubleClicked() {
  if (auto* list = dynamic_cast<TListBox*>(Parent())) list->DblClick();
}

void TListBoxItem::MousePressed(TMouseButton button, TShiftState /*shift*/, float /*x*/,
                                float /*y*/) {
  auto* list = dynamic_cast<TListBox*>(Parent());
  if (list != nullptr && button == TMouseButton::mbLeft) list->SetFocusByPress();
}

// ---------------------------------------------------------------------------------------------
// TListBox

static bool IsRow(const TFmxObject& child) { return Is<TListBoxItem>(&child); }

// Only rows are kept in rows_.
static const TListBoxItem& Row(const TFmxObject* row) {
  return *static_cast<const TListBoxItem*>(row);
}

// IsRow filters what rows_ tracks, so another control placed in the list gets no index. The casts
// from rows_ to TListBoxItem rely on this filter.
TListBox::TListBox(TFmxObject* owner) : TScrolledControl(owner), rows_(IsRow) { SetCanFocus(true); }

TListBoxItem* TListBox::ListItems(int index) const {
  return static_cast<TListBoxItem*>(rows_.At(index));
}

std::vector<std::string> TListBox::Items() const {
  std::vector<std::string> texts;
  texts.reserve(rows_.Rows().size());
  for (const TFmxObject* row : rows_.Rows()) texts.push_back(Row(row).Text());
  return texts;
}

TListBoxItem* TListBox::Add(const std::string& text) { return Insert(Count(), text); }

TListBoxItem* TListBox::Insert(int index, const std::string& text) {
  auto* item = new TListBoxItem(this);
  item->SetText(text);
  // Rows sit among other children (controls of the list itself).
  InsertObject(rows_.ChildIndexFor(*this, index), item);
  return item;
}

// Freeing the row also takes it out of rows_ and clears the selection if it was the selected one,
// through ChildRemoved. The loop in Clear ends because of this.
void TListBox::Delete(int index) { delete ListItems(index); }

// A list filled anew shows its rows from the first.
void TListBox::Clear() {
  BeginUpdate();
  while (Count() > 0) delete ListItems(Count() - 1);
  // Layout merely brings the old position back into range, so a refilled list that is long enough
  // would otherwise open in the middle.
  SetScrollPosition(0);
  EndUpdate();
}

void TListBox::Assign(const std::vector<std::string>& texts) {
  // The update spans both the clearing and the adding. ChildAdded marks no row as appended
  // meanwhile, so the layout that follows is a full one.
  BeginUpdate();
  Clear();
  for (const std::string& text : texts) Add(text);
  EndUpdate();
}

void TListBox::Assign(const TStringList& texts) {
  std::vector<std::string> copy;
  for (int i = 0; i < texts.Count(); ++i) copy.push_back(texts.Strings(i));
  Assign(copy);
}

int TListBox::ItemIndex() const { return selected_ != nullptr ? selected_->Index() : -1; }

// Unlike ClickItem, this does not ask whether the row is selectable: a program may select a row
// that a click cannot.
void TListBox::SetItemIndex(int index) {
  Select(index >= 0 && index < Count() ? ListItems(index) : nullptr);
}

// The new selection is stored before anything else runs, so an OnChange handler already reads the
// new ItemIndex. Selecting the selected row again is no change and fires nothing.
void TListBox::Select(TListBoxItem* item) {
  if (item == selected_) return;
  selected_ = item;
  if (item != nullptr) BringIntoView(ShownRect(*item));
  Changed();
  Notify(OnChange);
}

void TListBox::ChildAdded(TFmxObject* child) {
  rows_.Added(*this, *child);
  // Only a row that ends up as the very last child, outside an update, leaves the other rows where
  // they are. Adding any other child cancels a shortcut still pending, so the next layout is a
  // full one.
  const bool appended = !IsUpdating() && child == Children().back() && IsRow(*child);
  appended_ = appended ? static_cast<TListBoxItem*>(child) : nullptr;
}

void TListBox::ChildRemoved(TFmxObject* child) {
  rows_.Removed(child);
  // The selection is dropped here without going through Select, so removing the selected row fires
  // no OnChange.
  if (child == selected_) selected_ = nullptr;
  if (child == appended_) appended_ = nullptr;
}

void TListBox::AccessibleValues(TAccessibleValues& values) const {
  values.emplace_back("ItemIndex", std::to_string(ItemIndex()));
  std::string rows;
  for (const std::string& row : Items()) rows += (rows.empty() ? "" : "\n") + row;
  values.emplace_back("Items", std::move(rows));
}

// A test clicks a row at its part's centre: the part is where the row shows, not where it lies.
void TListBox::AccessibleParts(TAccessibleParts& parts) const {
  const TRectF area = RowsArea();
  for (int index = 0; index < Count(); ++index) {
    const TListBoxItem& item = *ListItems(index);
    const TRectF shown = Intersection(area, ShownRect(item));
    if (item.Visible() && !shown.IsEmpty()) parts.emplace_back(std::to_string(index), shown);
  }
  if (HasScrollBar()) parts.emplace_back("Thumb", ThumbRect());
}

// ---------------------------------------------------------------------------------------------
// Scrolling

TRectF TListBox::RowsArea() const {
  TRectF area = ContentRect();
  // In a box narrower than the bar the area gets zero width, not a negative one.
  if (HasScrollBar()) area.Right = std::max(area.Left, area.Right - TVertScrollBar::Width);
  return area;
}

// HasScrollBar follows from these two heights, so contentHeight_ must be up to date before
// RowsArea is asked for.
TScrolledControl::TScrollSize TListBox::ScrollSize() const {
  return {ContentRect().Height(), contentHeight_};
}

// Counts rows of the default height even when the actual rows are taller or shorter.
float TListBox::ScrollPerNotch() const {
  return TVertScrollBar::WheelRows * TListBoxItem::DefaultHeight;
}

// BoundsRect is the unscrolled place: a row laid out at 190 in a list scrolled by 100 shows at 90.
TRectF TListBox::ShownRect(const TListBoxItem& item) const {
  return Moved(item.BoundsRect(), ContentOffset());
}

// Takes a rectangle as it shows now, already scrolled, and makes it relative to the top of the
// rows' area for ScrollIntoView.
void TListBox::BringIntoView(const TRectF& rect) {
  const float top = RowsArea().Top;
  ScrollIntoView(rect.Top - top, rect.Bottom - top);
}

bool TListBox::Clicked(TPointF local, IDropDownHost& /*dropDowns*/) {
  return ScrollBarRect().Contains(local);
}

// ---------------------------------------------------------------------------------------------
// Keys

int TListBox::PageRows() const {
  const TRectF area = RowsArea();
  int whole = 0;
  for (const TFmxObject* row : rows_.Rows()) {
    const TListBoxItem& item = Row(row);
    if (!item.Visible()) continue;
    const TRectF shown = ShownRect(item);
    // Rows cut off at either edge do not count: an unscrolled area 100 high with rows of 19 holds
    // five whole rows (95), and the sixth is left out.
    whole += shown.Top >= area.Top && shown.Bottom <= area.Bottom ? 1 : 0;
  }
  return std::max(whole, 1);
}

int TListBox::SelectableRow(int index, int step) const {
  for (int i = index; i >= 0 && i < Count(); i += step) {
    const TListBoxItem* item = ListItems(i);
    if (item->Visible() && item->Selectable()) return i;
  }
  return -1;
}

// Each key gives a wished-for row and a direction in which to look for a selectable one. With
// nothing selected, from is -1: Down aims at 0, and Up at -2, which the clamp turns into 0.
int TListBox::KeyTarget(uint16_t key) const {
  const int last = Count() - 1;
  const int from = ItemIndex();
  int target = 0;
  int step = 1;
  switch (key) {
    case vkUp:
      target = from - 1;
      step = -1;
      break;
    case vkDown:
      target = from + 1;
      break;
    case vkPrior:
      target = from - PageRows();
      step = -1;
      break;
    case vkNext:
      // With nothing selected, the first page down starts at the first row instead of skipping
      // most of a page.
      target = from < 0 ? 0 : from + PageRows();
      break;
    case vkHome:
      break;
    case vkEnd:
      target = last;
      step = -1;
      break;
    default:
      return -1;
  }
  // Must come before the clamp, whose upper bound would be below its lower one in an empty list.
  if (last < 0) return -1;
  target = std::clamp(target, 0, last);
  // Past the last selectable row on the way, the key stops at it.
  const int row = SelectableRow(target, step);
  // The second search runs back the other way. With rows 0 to 4, row 4 not selectable and row 3
  // selected, Down aims at 4, finds nothing further on and returns to 3.
  return row >= 0 ? row : SelectableRow(target, -step);
}

void TListBox::KeyPressed(uint16_t& key, char16_t& /*keyChar*/, TShiftState /*shift*/) {
  const int target = KeyTarget(key);
  // The key keeps its value when it moves nothing or the list takes no input, so it is not marked
  // as used.
  if (target < 0 || !TakesInput()) return;
  key = 0;
  // The selection is already at its stop: the row is scrolled back into view, but no click is
  // fired.
  if (target == ItemIndex()) {
    BringIntoView(ShownRect(*selected_));
    return;
  }
  ClickItem(target);
}

void TListBox::ClickItem(int index) {
  if (!TakesInput()) return;
  TListBoxItem* item = ListItems(index);
  // A row that is not selectable leaves the selection alone, yet OnItemClick and OnClick still run
  // for it.
  if (item->Selectable()) Select(item);
  if (OnItemClick) OnItemClick(this, item);
  Notify(OnClick);
}

static float RowHeight(const TListBoxItem& item) {
  return item.Height() > 0 ? item.Height() : TListBoxItem::DefaultHeight;
}

// The height a row takes in the list, margins included; a hidden row takes none.
static float RowSpan(const TListBoxItem& item) {
  return item.Visible() ? item.Margins().Top + RowHeight(item) + item.Margins().Bottom : 0;
}

// The row's top lies offset below the area's top: the whole layout and the one of an appended
// row add the same spans in the same order, so that both place a row alike.
static TRectF RowPlace(const TListBoxItem& item, const TRectF& area, float offset) {
  const TBounds& m = item.Margins();
  const float top = area.Top + offset + m.Top;
  return {area.Left + m.Left, top, area.Right - m.Right, top + RowHeight(item)};
}

// The rows' height decides whether the scroll bar takes its width from them.
void TListBox::AlignChildren() {
  // The exchange clears appended_, so the shortcut is tried once per appended row.
  if (TListBoxItem* row = std::exchange(appended_, nullptr); row != nullptr && PlaceAppended(*row))
    return;
  // Starting again from 0 also drops what a failed PlaceAppended has added.
  contentHeight_ = 0;
  for (const TFmxObject* row : rows_.Rows()) contentHeight_ += RowSpan(Row(row));
  const TRectF area = RowsArea();
  float offset = 0;
  aligning_ = true;
  for (TFmxObject* row : rows_.Rows()) {
    auto& item = static_cast<TListBoxItem&>(*row);
    if (!item.Visible()) continue;
    PlaceChild(item, RowPlace(item, area, offset));
    offset += RowSpan(item);
  }
  aligning_ = false;
  // Scrolling to the present position brings it back into range when the rows or the box have
  // shrunk.
  ScrollTo(ScrollPosition());
}

// Relies on contentHeight_ being the total of the rows laid out before. With three rows of 19 the
// new one goes at 57 and the total becomes 76; in a box 60 high that brings the scroll bar, every
// row gets narrower, and the full layout has to run.
bool TListBox::PlaceAppended(TListBoxItem& row) {
  const bool hadScrollBar = HasScrollBar();
  const float offset = contentHeight_;
  contentHeight_ += RowSpan(row);
  if (HasScrollBar() != hadScrollBar) return false;
  if (!row.Visible()) return true;
  aligning_ = true;
  PlaceChild(row, RowPlace(row, RowsArea(), offset));
  aligning_ = false;
  return true;
}

// ---------------------------------------------------------------------------------------------
// TComboBox

TComboBox::TComboBox(TFmxObject* owner) : TControl(owner), list_(new TListBox(this)) {
  SetCanFocus(true);
  list_->OnChange = [this](TObject*) {
    Changed();
    Notify(OnChange);
  };
}

TListBoxItem* TComboBox::Add(const std::string& text) {
  Changed();
  return list_->Add(text);
}

TListBoxItem* TComboBox::Insert(int index, const std::string& text) {
  Changed();
  return list_->Insert(index, text);
}

// Removing the chosen entry empties Text without an OnChange, since the list drops its selection
// silently.
void TComboBox::Delete(int index) {
  Changed();
  list_->Delete(index);
}

void TComboBox::Clear() {
  Changed();
  list_->Clear();
}

void TComboBox::Assign(const std::vector<std::string>& texts) {
  Changed();
  list_->Assign(texts);
}

void TComboBox::Assign(const TStringList& texts) {
  Changed();
  list_->Assign(texts);
}

void TComboBox::SetItemIndex(int index) {
  Changed();
  list_->SetItemIndex(index);
}

std::string TComboBox::Text() const {
  const TListBoxItem* item = list_->Selected();
  return item != nullptr ? item->Text() : std::string();
}

// A pick of another entry is reported by the list's OnChange, which the constructor passes on.
void TComboBox::ChooseItem(int index) {
  if (!TakesInput()) return;
  if (index == ItemIndex()) {
    Notify(OnPickSelected);
    return;
  }
  list_->SetItemIndex(index);
}

void TComboBox::AccessibleValues(TAccessibleValues& values) const {
  values.emplace_back("Text", Text());
  values.emplace_back("ItemIndex", std::to_string(ItemIndex()));
}

// With nothing chosen, a step either way lands on entry 0 (-1 + 1, or -2 clamped). At either end
// the index stays the same and nothing fires, not even OnPickSelected.
void TComboBox::StepItem(int step) {
  if (Count() == 0) return;
  const int index = std::clamp(ItemIndex() + step, 0, Count() - 1);
  if (index != ItemIndex()) ChooseItem(index);
}

void TComboBox::KeyPressed(uint16_t& key, char16_t& /*keyChar*/, TShiftState /*shift*/) {
  if (key != vkUp && key != vkDown) return;
  StepItem(key == vkUp ? -1 : 1);
  // Used up even when the choice already stands at the first or last entry.
  key = 0;
}

bool TComboBox::Clicked(TPointF /*local*/, IDropDownHost& dropDowns) {
  Click();  // first: its handler may fill the entries the list shows, empty the box or free it
  dropDowns.OpenComboList(this);
  return true;
}

bool TComboBox::WheelTurned(TShiftState /*shift*/, int wheelDelta) {
  // Without the focus the turn is reported as not handled.
  if (!IsFocused()) return false;
  // One entry a call, whatever the size of wheelDelta; a positive delta goes to the previous
  // entry.
  StepItem(wheelDelta > 0 ? -1 : 1);
  return true;
}
