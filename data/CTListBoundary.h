#pragma once
// Boundary sets: lines the boats must not cross, each with an out-of-bounds box behind it.
#include <optional>
#include <string>

#include "core/CTTypes.h"
#include "data/CTDataSetName.h"
#include "data/CTNamedDataSet.h"

/// One boundary: five geographic points and the out-of-bounds box in radians.
class TBoundary {
 public:
  TBoundary();
  /// Minutes of arc: 0 and 3 the ends of the boundary line, 1 and 2 the far corners of the box
  /// (1 behind end 0, 2 behind end 3), 4 the centre handle. Always five points.
  TListMinutes Position;
  /// The box: `Position` 0 to 3 in radians (X longitude, Y latitude). Always four points.
  TPolygon Polygon;

  /// Copies the five positions and four polygon points into boundary.
  void CopyTo(TBoundary& boundary) const;
};

/// A named boundary set of one region.
class TListBoundary : public TNamedDataSet<TBoundary> {
 public:
  /// The boundaries move with the course.
  bool IsLinkCourse = false;
  /// Region the set belongs to.
  std::string ARegion;
  /// Metres between the two boundary lines of a set linked to the course.
  float AWidth = 0.0f;

  /// The empty, inactive, unlinked set; the items stay.
  void Reset();
  /// Makes dest an inactive copy of this set: identity, link, width and every boundary.
  void CopyTo(TListBoundary& dest) const;
  /// Same region, name and owner key (exact); the items are not compared.
  bool EqualTo(const TListBoundary& other) const;
  /// The extension of the set's file.
  static constexpr const char* kFileExt = "crb";
  /// The words for its kind of file in what is said of a save.
  static constexpr const char* kFileKind = "boundary";
  /// Why region, name and owner key make no file name (`GetDataSetNameRefusal`); nullopt
  /// when they make one.
  std::optional<TDataSetSaved> GetFileNameRefusal() const;
  /// No `GetFileNameRefusal`.
  bool GetFileNameValid() const;
  /// `ARegion` + `AName` + `AOwnerKey` + ".crb"; `EArgumentException` when not valid.
  std::string GetFileName() const;
};
