#pragma once
// Bounds of lists in the signed counts the programs use, and the one list-index error.
#include <cstdint>
#include <string>

#include "platform/rtl/Exceptions.h"

/// Raises the list-index error for index.
[[noreturn]] inline void ThrowListIndexError(int64_t index) {
  throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

/// Whether index names an element of list (negative indexes never do).
template <class TList>
bool HasIndex(const TList& list, int64_t index) {
  return index >= 0 && static_cast<uint64_t>(index) < list.size();
}

/// The element at index; an index outside the list raises the list-index error instead of
/// touching foreign memory.
template <class TList>
decltype(auto) ItemAt(TList&& list, int64_t index) {
  if (!HasIndex(list, index)) ThrowListIndexError(index);
  return list[static_cast<std::size_t>(index)];
}

/// The element count as the programs' Integer.
template <class TList>
int32_t Count(const TList& list) {
  return static_cast<int32_t>(list.size());
}
