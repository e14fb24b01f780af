#pragma once
// The values of one big-number instrument panel.
#include <array>
#include <cstdint>

#include "core/CTTypes.h"
#include "platform/rtl/Classes.h"

/// One instrument panel: what it shows and the values shown.
class TJumbo {
 public:
  /// The panel holds values.
  bool IsApplied = false;
  int32_t Height = 0;
  /// 0 nothing, 1..4 the routing of boat 1..4, 5 and above the track `Selected` - 5 of the
  /// filtered tracks.
  int32_t Selected = 0;
  /// Course type of the shown point.
  int32_t CourseType = 0;
  float SOW = 0.0f;
  float HDG = 0.0f;
  float TWA = 0.0f;
  float AWA = 0.0f;
  float HEEL = 0.0f;
  float RUD = 0.0f;
  /// Bowline gain.
  float BMG = 0.0f;
  /// The ten extra values and the decimals of each.
  std::array<float, 10> XVAL{};
  std::array<int32_t, 10> Digits{};
  /// Positions of the bowline, minutes of arc.
  TListMinutes Bowline;
  float BowlineWind = 0.0f;
  TBogen BowlinePinEnd{};
  TBogen TrackPinEnd{};
  /// End points of the attack line, radians.
  TBogen AttackP1{};
  TBogen AttackP2{};
  /// Value names offered by the extra panels.
  TStringList ParmList;
  /// Selected value of the left and right extra panel.
  int32_t ParmIndexL = 0;
  int32_t ParmIndexR = 0;

  /// `Selected` is 1..4.
  bool GetIsRouting() const { return Selected >= 1 && Selected <= 4; }
  /// `Selected` is above 4.
  bool GetIsTrack() const { return Selected > 4; }
  /// Boat index of a routing panel.
  int32_t GetIndexRouting() const { return Selected - 1; }
  /// Position in the filtered tracks of a track panel.
  int32_t GetIndexTrack() const { return Selected - 5; }
  /// The index the extra panels use (their `Selected` is their boat combo's item index).
  int32_t GetIndexTrackX() const { return Selected - 1; }
  /// Empties `Bowline`.
  void ClrBowline() { Bowline.clear(); }
};
