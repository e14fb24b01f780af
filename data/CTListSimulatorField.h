#pragma once
// Simulator fields: hand-made or measurement-derived wind or current vectors over a square data
// area, one field per boat.
#include <cstdint>

#include "core/CTTypes.h"
#include "data/CTCollection.h"

/// One simulator field with its switches, area settings and vectors.
class TSimulatorField {
 public:
  /// The field is switched on.
  bool IsActive = false;
  /// The field has been applied to the boat's data.
  bool IsApplied = false;
  /// Draw the measurements the field was built from.
  bool DisplayMeasured = false;
  /// Draw vector values as numbers.
  bool DisplayNumeric = false;
  /// The shown time lies within the measurements' time range.
  bool TimeInRange = false;
  /// Follow the shown time when the field is built from measurements.
  bool AdjustTime = true;
  /// Centre of the data area: index into "Course", "Data", "Coachboats".
  int32_t CenterArea = 0;
  /// Size of the data area: index into "1000x1000m".."10000x10000m" (3 = "2500x2500m").
  int32_t DimensionArea = 3;
  /// Grid spacing index into the grid-spacing vocabulary (2 = "150").
  int32_t GridArea = 2;
  /// The data area.
  TMapArea DataArea{};
  /// The data area with the data-area extension.
  TMapArea DataAreaExt{};
  /// The field's vectors, each a position with a vector.
  TListPVektor ListPVektor;

  /// Copies every field of field into this one.
  void CopyFrom(const TSimulatorField& field);
};

/// The simulator fields of the four boats; created holding four fields.
class TListSimulatorField : public TCollection<TSimulatorField> {
 public:
  TListSimulatorField();
};
