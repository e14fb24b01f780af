#pragma once
// The sea chart's data and the working state every level of the chart object shares.
#include <memory>

#include "core/CTTypes.h"
#include "platform/rtl/Classes.h"

class TDataFactory;
class TToolFactory;

class TMapData {
 public:
  TMapData();
  ~TMapData();
  TMapData(const TMapData&) = delete;
  TMapData& operator=(const TMapData&) = delete;

  TDataFactory* DataFactory = nullptr;  ///< set by the chart package after construction
  TToolFactory* ToolFactory = nullptr;  ///< set by the chart package after construction
  int32_t CountMovableMarks = 0;
  TListTiles ListTiles;
  TListMinutes ListRestricted;
  TListTextItem ListTowns;
  TListTextItem ListPOIs;
  /// P1 south-west, P2 north-east, PC centre; Width and Height in pixels at the current zoom.
  TMapArea SeaMap;
  TPointF OffsetMap{0, 0};
  TPointF TextScaleP1{};
  TPointF TextScaleP2{};
  /// Off-screen bitmap size as a multiple of the larger view side.
  float OffScreenDimension = 3.0f;
  TScaleBarMap ScaleBarMap;
  TScaleBarCurrent ScaleBarCurrent;
  bool MouseRightClick = false;
  bool PanMapActivated = true;
  bool LongTapEnabled = true;
  int32_t FDistance = 0;
  int32_t FLastDistance = 0;
  float MapZoomLevel = 0.0f;
  float ZoomBucket = 0.0f;
  TPointF StartPosAsPix{};
  TPointF PosAsPix{};
  TPointF ShiftAsPix{};
  TListPointF ListPosAsPix;
  TListPointF ListTempPosAsPix;
  TListPointF ListStartPosAsPix;
  float CourseLength = 0.0f;
  float CourseParallel = 0.0f;
  float CourseOuterLength = 0.0f;
  float CourseStartDistance = 0.0f;
  float CourseFinishDistance = 0.0f;
  float CourseStartLength = 0.0f;
  float CourseFinishLength = 0.0f;
  float CourseAngle = 0.0f;
  float CourseOuterAngle1 = 0.0f;
  float CourseOuterAngle4 = 0.0f;
  float StartAngle = 0.0f;
  float FinishAngle = 0.0f;
  float TempCourseAngle = 0.0f;
  float TempCourseOuterAngle1 = 0.0f;
  float TempCourseOuterAngle4 = 0.0f;
  float TempStartAngle = 0.0f;
  float TempFinishAngle = 0.0f;
  float TempCourseBiasStart = 0.0f;
  float OuterAngle1 = 0.0f;
  float OuterAngle4 = 0.0f;
  bool GestureValid = false;
  bool GestureDblClick = false;
  std::unique_ptr<TStringList> ListPackedData;
  TAdvantageLine AdvantageLine;
  /// What the last double click selected: 1 course marks, 2 boundary, -1 nothing.
  int32_t GestureSource = 0;
};
