#include "platform/fmx/ChildRows.h"

#include <algorithm>
#include <iterator>

#include "platform/rtl/ListIndex.h"

// Rows are mostly put in and taken out at the end (a list filled, a list cleared from its last
// row): the searches start from the back, so that each of those takes constant time.
static auto FindFromBack(const std::vector<TFmxObject*>& objects, const TFmxObject* object) {
  const auto found = std::find(objects.rbegin(), objects.rend(), object);
  return found == objects.rend() ? objects.end() : std::prev(found.base());
}

TFmxObject* TChildRows::At(int index) const {
  if (index < 0 || index >= Count()) ThrowListIndexError(index);
  return rows_[static_cast<size_t>(index)];
}

int TChildRows::IndexOf(const TFmxObject* row) const {
  const auto found = FindFromBack(rows_, row);
  return found == rows_.end() ? -1 : static_cast<int>(found - rows_.begin());
}

int TChildRows::ChildIndexFor(const TFmxObject& parent, int index) const {
  const std::vector<TFmxObject*>& children = parent.Children();
  if (index < 0 || index >= Count()) return static_cast<int>(children.size());
  return static_cast<int>(FindFromBack(children, At(index)) - children.begin());
}

void TChildRows::Added(const TFmxObject& parent, TFmxObject& child) {
  if (!isRow_(child)) return;
  const std::vector<TFmxObject*>& children = parent.Children();
  // The row goes before the first row that follows it among the children.
  const auto next = std::find_if(std::next(FindFromBack(children, &child)), children.end(),
                                 [this](const TFmxObject* other) { return isRow_(*other); });
  const auto at = next == children.end() ? rows_.end() : FindFromBack(rows_, *next);
  rows_.insert(at, &child);
}

void TChildRows::Removed(const TFmxObject* child) {
  const auto found = FindFromBack(rows_, child);
  if (found != rows_.end()) rows_.erase(found);
}
