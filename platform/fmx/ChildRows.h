#pragma once
// The children of one kind that a control holds as its rows (a list box's items, a tab control's
// tabs), kept in child order as they are put in and taken out. Counting the rows and reaching one
// by its index then walk no children, so that a list of any length fills and empties in linear
// time.
#include <vector>

#include "platform/fmx/Controls.h"

class TChildRows {
 public:
  /// Whether a child is one of the rows.
  using TIsRow = bool (*)(const TFmxObject& child);

  explicit TChildRows(TIsRow isRow) : isRow_(isRow) {}

  int Count() const { return static_cast<int>(rows_.size()); }
  /// Row index; EListError outside 0..Count-1.
  TFmxObject* At(int index) const;
  /// The rows, in child order.
  const std::vector<TFmxObject*>& Rows() const { return rows_; }
  /// row's index; -1 for an object that is none of the rows.
  int IndexOf(const TFmxObject* row) const;
  /// Where among parent's children a row put in at index goes: before the row now at index, or
  /// after every child for an index past the last row.
  int ChildIndexFor(const TFmxObject& parent, int index) const;
  /// Takes in child, just put among parent's children, when it is a row.
  void Added(const TFmxObject& parent, TFmxObject& child);
  /// Forgets child when it is a row. child may be half freed: it is only compared.
  void Removed(const TFmxObject* child);

 private:
  TIsRow isRow_;
  std::vector<TFmxObject*> rows_;
};
