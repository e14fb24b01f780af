#pragma once
// The owning list behind every collection of the data model: items are created by `Add`, live
// as long as the list holds them and are addressed by position from 0.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ListIndex.h"

/// An owning, ordered list of TItem. Positions outside 0..Count-1 raise `EListError`.
template <class TItem>
class TCollection {
 public:
  TCollection() = default;
  TCollection(const TCollection&) = delete;
  TCollection& operator=(const TCollection&) = delete;

  /// Appends a new default item and returns it.
  TItem& Add() {
    items_.push_back(std::make_unique<TItem>());
    return *items_.back();
  }
  /// The item at index; `EListError` outside 0..Count-1.
  TItem& Items(int32_t index) const {
    CheckIndex(index);
    return *items_[static_cast<size_t>(index)];
  }
  /// Same as `Items`.
  TItem& operator[](int32_t index) const { return Items(index); }
  /// Number of items.
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  /// Removes and frees the item at index; `EListError` outside 0..Count-1.
  void Delete(int32_t index) {
    CheckIndex(index);
    items_.erase(items_.begin() + index);
  }
  /// Removes and frees every item.
  void Clear() { items_.clear(); }

 private:
  void CheckIndex(int32_t index) const {
    if (index >= 0 && index < Count()) return;
    ThrowListIndexError(index);
  }

  std::vector<std::unique_ptr<TItem>> items_;
};
