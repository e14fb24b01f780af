/*
 * Sorts by reordering positions, not items: after adding 5, 2 and 9 the permutation is 0, 1, 2,
 * and Sort turns it into 1, 0, 2, so that GetValue(0) gives 2.
 */
#include "routing/CTObjListSingle.h"

#include <algorithm>

#include "platform/rtl/ListIndex.h"

void TObjListSingle::Add(float value, int32_t index, int32_t tackSide) {
  // Count() is read before the item is appended and so is the new item's position.
  Indices.push_back(Count());
  Items.push_back(TSingle{value, index, tackSide});
}

void TObjListSingle::Clear() {
  Items.clear();
  Indices.clear();
}

void TObjListSingle::Sort() {
  std::stable_sort(Indices.begin(), Indices.end(), [this](int32_t a, int32_t b) {
    return Items[static_cast<size_t>(a)].Value < Items[static_cast<size_t>(b)].Value;
  });
}

int32_t TObjListSingle::GetIndex(int32_t i) const {
  // 0 is also a real position, so a caller has to compare i with Count() itself.
  return HasIndex(Indices, i) ? Indices[static_cast<size_t>(i)] : 0;
}

const TObjListSingle::TSingle& TObjListSingle::Sorted(int32_t i) const {
  return ItemAt(Items, ItemAt(Indices, i));
}

float TObjListSingle::GetValue(int32_t i) const { return Sorted(i).Value; }

int32_t TObjListSingle::GetValueIndex(int32_t i) const { return Sorted(i).Index; }

int32_t TObjListSingle::GetTackSide(int32_t i) const { return Sorted(i).TackSide; }
