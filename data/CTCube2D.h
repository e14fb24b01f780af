#pragma once
// Placeholder of the gridded wind and current container: only the switches its owner sets at
// creation. The full container replaces this unit.

/// Gridded wind or current data of one source.
class TCube2D {
 public:
  /// The field is the source its boat currently uses.
  bool IsActive = false;
  /// Outside the field times the first or last field is held instead of failing.
  bool ExtendTime = false;
};
