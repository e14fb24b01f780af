#pragma once
// A list of 32-bit values, each with the point it stands for (index and tack side), that sorts
// by value through a permutation and leaves the items where they are. The isochrone routing
// ranks the points of a stripe by their distance to the finish with it.
#include <cstdint>
#include <vector>

class TObjListSingle {
 public:
  /// Appends an item; its position joins the permutation at the end.
  void Add(float value, int32_t index, int32_t tackSide);
  /// Empties items and permutation.
  void Clear();
  /// Orders the permutation by ascending value; equal values keep their order of adding.
  void Sort();
  int32_t Count() const { return static_cast<int32_t>(Items.size()); }
  /// The item position at sorted position i; 0 outside the list.
  int32_t GetIndex(int32_t i) const;
  /// Value, index and tack side of the item at sorted position i.
  float GetValue(int32_t i) const;
  int32_t GetValueIndex(int32_t i) const;
  int32_t GetTackSide(int32_t i) const;

 private:
  struct TSingle {
    float Value = 0.0f;
    int32_t Index = 0;
    int32_t TackSide = 0;
  };
  const TSingle& Sorted(int32_t i) const;

  std::vector<TSingle> Items;
  std::vector<int32_t> Indices;
};
