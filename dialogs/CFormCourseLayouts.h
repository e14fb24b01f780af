#pragma once
// The six course layouts described by numbers, each a number-layout dialog over its own table.
#include "dialogs/CFormCourseSettings.h"

/// "Special Beat/Tracking": distance and angle; marks 0, 2 and 8 movable.
class TForm_SpecialBeat : public TForm_CourseSettings {
 public:
  explicit TForm_SpecialBeat(TFmxObject* owner = nullptr);
};

/// "Special Run/Tracking": as the special beat, downwind.
class TForm_SpecialRun : public TForm_CourseSettings {
 public:
  explicit TForm_SpecialRun(TFmxObject* owner = nullptr);
};

/// "Simple Beat/Run": distance and angle, no lines.
class TForm_SimpleBeatRun : public TForm_CourseSettings {
 public:
  explicit TForm_SimpleBeatRun(TFmxObject* owner = nullptr);
};

/// "Beat/Run": windward-leeward with loops, start and finish distances and bias.
class TForm_UpDown : public TForm_CourseSettings {
 public:
  explicit TForm_UpDown(TFmxObject* owner = nullptr);
};

/// "Triangle": windward-leeward with a reaching mark from two outer angles.
class TForm_Triangle : public TForm_CourseSettings {
 public:
  explicit TForm_Triangle(TFmxObject* owner = nullptr);
};

/// "Trapezoid": inner and outer loops with a parallel outer leg.
class TForm_Trapezoid : public TForm_CourseSettings {
 public:
  explicit TForm_Trapezoid(TFmxObject* owner = nullptr);
};
