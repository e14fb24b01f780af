#pragma once
// Coach boats, their measurements and the display filters of the measurements.
#include <cstdint>

#include "core/CTTypes.h"
#include "data/CTListCoachBoat.h"
#include "data/CTListSimulatorField.h"
#include "platform/rtl/Types.h"

/// Coach-boat state and the measurement display filters.
class TInterfaceCoachBoat {
 public:
  /// Coach-boat wind measurements are loaded.
  bool IsLoadedWind = false;
  /// What the last wind load left out of the shown day's files (TDataReader::LoadListMeasured's
  /// notes: a damaged file, a damaged record, a record of another day); empty when nothing.
  TListString ListWindLeftOut;
  bool DisplayWindBarbs = true;
  bool DisplayCoachBoats = true;
  /// Limit the shown wind to a period starting or ending at the times below.
  bool DisplayWindFrom = false;
  bool DisplayWindTo = false;
  TTime DisplayTimeFrom = 0.0;
  TTime DisplayTimeTo = 0.0;
  /// Wind averaging, index into "0 sec".."120 sec".
  int32_t DisplayWindAvgIndex = 0;
  /// The coach boats.
  TListCoachBoat ListCoachBoat;
  /// Wind and current fields built from measurements, one per boat.
  TListSimulatorField ListWindField;
  TListSimulatorField ListCurrentField;
  /// Current vectors of the base field and by time to high water.
  TListCVektor ListCurrentBaseField;
  TListCVektor ListCurrentHWField;
  bool DisplayCurrentVektors = true;
  /// Label vectors with time, value, date.
  bool DisplayCurrentTime = false;
  bool DisplayCurrentValue = false;
  bool DisplayCurrentDate = false;
  /// Hide currents above a speed limit.
  bool DisplayCurrentSpeedLimit = false;
  bool DisplayCurrentAll = true;
  bool DisplayCurrentDay = false;
  bool DisplayCurrentDayTime = false;
  bool DisplayCurrentHWTime = false;
  /// Filter by true wind speed, by true wind angle.
  bool DisplayCurrentTWS = false;
  bool DisplayCurrentTWA = false;
  int32_t DisplayCurrentAvgIndex = 1;
  int32_t IndexCurrentSpeedLimit = 2;
  /// Window index into "+/- 1 min".."+/- 120 min" (1 = "+/- 5 min").
  int32_t IndexCurrentDayTime = 1;
  /// Window index into "+/- 15 min".."+/- 120 min" (1 = "+/- 30 min").
  int32_t IndexCurrentHWTime = 1;
  int32_t IndexCurrentTWSFrom = 0;
  int32_t IndexCurrentTWSTo = 3;
  int32_t IndexCurrentTWAFrom = 0;
  int32_t IndexCurrentTWATo = 71;
  bool SelectedCurrentHide = false;
  int32_t SelectedCurrentIndex = 0;
  /// Edited speed and direction of the selected measurement; NoValue keeps the stored one.
  float SelectedCurrentSpeed = 0.0f;
  float SelectedCurrentDir = 0.0f;
  /// Measurements marked for deletion.
  TListInteger ListCurrentDeleteIndices;
};
