#pragma once
// Course-area sets: named circles on the chart where races are sailed.
#include <optional>
#include <string>

#include "core/CTTypes.h"
#include "data/CTDataSetName.h"
#include "data/CTNamedDataSet.h"

/// One course area: a named circle.
class TCourseArea {
 public:
  /// Name shown on the chart.
  std::string AName;
  /// Centre, minutes of arc.
  TMinutes APosition{};
  /// Diameter.
  float ADiameter = 0.0f;

  /// Copies name, centre and diameter into area.
  void CopyTo(TCourseArea& area) const;
};

/// A named set of course areas of one region.
class TListCourseArea : public TNamedDataSet<TCourseArea> {
 public:
  /// Region the set belongs to.
  std::string ARegion;

  /// The empty, inactive set; the items stay.
  void Reset();
  /// Makes dest an inactive copy of this set: identity and every area.
  void CopyTo(TListCourseArea& dest) const;
  /// Same region, name and owner key (exact); the items are not compared.
  bool EqualTo(const TListCourseArea& other) const;
  /// The extension of the set's file.
  static constexpr const char* kFileExt = "car";
  /// The words for its kind of file in what is said of a save.
  static constexpr const char* kFileKind = "course area";
  /// Why region, name and owner key make no file name (`GetDataSetNameRefusal`); nullopt
  /// when they make one.
  std::optional<TDataSetSaved> GetFileNameRefusal() const;
  /// No `GetFileNameRefusal`.
  bool GetFileNameValid() const;
  /// `ARegion` + `AName` + `AOwnerKey` + ".car"; `EArgumentException` when not valid.
  std::string GetFileName() const;
};
