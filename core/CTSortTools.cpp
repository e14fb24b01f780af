#include "core/CTSortTools.h"

#include "platform/rtl/Encoding.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// The quicksort over positions lo..hi (inclusive). keyAt(k) reads the key at position k,
// exchange(a, b) swaps two positions. The pivot is copied before any exchange, so moving the
// pivot's element does not move the pivot.
template <class KeyAt, class Exchange>
static void QuickSort(int32_t lo, int32_t hi, const KeyAt& keyAt, const Exchange& exchange) {
  if (lo >= hi) return;
  const auto pivot = keyAt((lo + hi) / 2);
  int32_t i = lo;
  int32_t j = hi;
  while (i <= j) {
    while (keyAt(i) < pivot) ++i;
    while (pivot < keyAt(j)) --j;
    if (i > j) break;
    exchange(i, j);
    ++i;
    --j;
  }
  QuickSort(lo, j, keyAt, exchange);
  QuickSort(i, hi, keyAt, exchange);
}

template <class Record, class KeyOf>
static void SortRecords(std::vector<Record>& list, const KeyOf& keyOf) {
  if (list.size() < 2) return;
  const auto keyAt = [&list, &keyOf](int32_t k) { return keyOf(list[k]); };
  const auto exchange = [&list](int32_t a, int32_t b) { std::swap(list[a], list[b]); };
  QuickSort(0, static_cast<int32_t>(list.size()) - 1, keyAt, exchange);
}

template <class Value>
static void SortIndices(const std::vector<Value>& list, TListInteger& indices) {
  indices.resize(list.size());
  std::iota(indices.begin(), indices.end(), 0);
  if (list.size() < 2) return;
  if constexpr (std::is_arithmetic_v<Value>) {
    // Numbers travel with their indices. Distinct numbers have one sorted order, which any sort
    // finds; only equal numbers (or values that are no number) need the quicksort's own steps
    // to come out in its order.
    std::vector<std::pair<Value, int32_t>> entries(list.size());
    const auto fill = [&] {
      for (size_t k = 0; k < list.size(); ++k) entries[k] = {list[k], static_cast<int32_t>(k)};
    };
    fill();
    const auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
    const auto same = [](const auto& a, const auto& b) {
      return !(a.first < b.first || b.first < a.first);
    };
    const bool numbers = std::none_of(list.begin(), list.end(), [](Value v) { return v != v; });
    if (numbers) std::sort(entries.begin(), entries.end(), byKey);
    if (!numbers || std::adjacent_find(entries.begin(), entries.end(), same) != entries.end()) {
      fill();
      const auto keyAt = [&entries](int32_t k) { return entries[k].first; };
      const auto exchange = [&entries](int32_t a, int32_t b) { std::swap(entries[a], entries[b]); };
      QuickSort(0, static_cast<int32_t>(list.size()) - 1, keyAt, exchange);
    }
    for (size_t k = 0; k < list.size(); ++k) indices[k] = entries[k].second;
    return;
  }
  const auto keyAt = [&list, &indices](int32_t k) { return list[indices[k]]; };
  const auto exchange = [&indices](int32_t a, int32_t b) { std::swap(indices[a], indices[b]); };
  QuickSort(0, static_cast<int32_t>(list.size()) - 1, keyAt, exchange);
}

// The text as UTF-16 code units: the order of the texts is that of their code units, which
// differs from UTF-8 byte order for characters beyond U+FFFF.
static std::u16string CodeUnitsOf(const std::string& text) {
  const std::string bytes = Utf8ToUtf16LE(text);
  std::u16string units(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                     static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
  return units;
}

void TSortTools::Sort(const TStrings& List, TListInteger& ListIndices) {
  std::vector<std::u16string> keys;
  keys.reserve(List.Count());
  for (int i = 0; i < List.Count(); ++i) keys.push_back(CodeUnitsOf(List.Strings(i)));
  SortIndices(keys, ListIndices);
}

void TSortTools::Sort(const TListSingle& List, TListInteger& ListIndices) {
  SortIndices(List, ListIndices);
}

void TSortTools::Sort(const TListExtended& List, TListInteger& ListIndices) {
  SortIndices(List, ListIndices);
}

void TSortTools::Sort(const TListCardinal& List, TListInteger& ListIndices) {
  SortIndices(List, ListIndices);
}

void TSortTools::Sort(TListMeasuredWind& List) {
  SortRecords(List, [](const TMeasuredWind& r) { return r.DateTime; });
}

void TSortTools::Sort(TListLeaderBoard& List) {
  SortRecords(List, [](const TLeaderBoard& r) { return r.Distance; });
}

void TSortTools::SortByTime(TListCVektor& List) {
  SortRecords(List, [](const TCVektor& r) { return r.DateTime; });
}

void TSortTools::SortByHW(TListCVektor& List) {
  SortRecords(List, [](const TCVektor& r) { return r.TimeToHW; });
}
