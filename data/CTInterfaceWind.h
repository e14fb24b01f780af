#pragma once
// The timed wind pattern open in the wind-pattern dialog.
#include "data/CTListWindPatternTime.h"

/// Holds the wind-pattern dialog's working pattern.
class TInterfaceWind {
 public:
  TListWindPatternTime ListWindPatternTime;
};
