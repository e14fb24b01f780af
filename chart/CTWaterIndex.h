#pragma once
// The look-up structure behind the chart's in-water test, which the routing asks millions of
// times per leg. A grid over the tiles finds the tile under a position; every polygon keeps its
// bounding box and a grid of cells, each of which knows the few edges that can matter to a
// position inside it. The answers are exactly those of the plain test (tiles searched in list
// order, TMathTools::GetInPolygon on each polygon): an edge is left out of a cell only where its
// outcome is the same for every position of the cell, with a safety distance far above both the
// 1e-7 of the corner and edge tests and the rounding of the crossing formula.
//
// Threads: built once, then only read; any number of threads may ask at the same time.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/CTTypes.h"

class TWaterIndex {
 public:
  /// Indexes Tiles, which must stay unchanged (contents and storage) while the index is used.
  explicit TWaterIndex(const TListTiles& Tiles);
  ~TWaterIndex();
  TWaterIndex(const TWaterIndex&) = delete;
  TWaterIndex& operator=(const TWaterIndex&) = delete;

  /// Whether the index was built over this storage of this length; a list that was replaced
  /// by one in new storage fails this check, one edited in place does not.
  bool IsBuiltFrom(const TListTiles& Tiles) const;
  /// The first tile in list order whose rectangle P1..P2 holds the position, bounds included;
  /// nullptr when none does.
  const TTiles* GetTile(const TMinutes& Minutes) const;
  /// False off every tile and on a tile of Typ 1; else true exactly when the position lies
  /// inside one of the tile's InWaterLines and inside none of its InversInWaterLines.
  bool GetInWater(const TMinutes& Minutes) const;

 private:
  class TPolygonIndex;
  struct TTileEntry;
  struct TTileGrid;

  const TTiles* FirstTile;
  size_t TileCount;
  std::vector<TTileEntry> Entries;  // one per tile, in list order
  std::unique_ptr<TTileGrid> TileGrid;  // nullptr: the tiles are searched one by one
};
