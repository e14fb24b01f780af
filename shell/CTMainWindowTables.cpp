#include "shell/CTMainWindowTables.h"

#include "measurements/CTPackageStripCharts.h"

std::optional<TTimeShiftButton> FindTimeShiftButton(std::string_view name) {
  for (const TTimeShiftButton& button : kTimeShiftButtons) {
    if (button.Name == name) return button;
  }
  return std::nullopt;
}

const TMenuEntry* FindMenuEntry(std::string_view item) {
  for (const TMenuEntry& entry : kMenuEntries) {
    if (entry.Item == item) return &entry;
  }
  return nullptr;
}

/// 23:59 as seconds of the day: the last minute a strip window may end before.
static constexpr uint32_t kStripDayEndS = 86340;

// The arithmetic is unsigned on purpose: a step back past midnight wraps to a huge value, which
// the bounds then refuse, as the stored windows are unsigned seconds of the day.
static uint32_t StripCandidate(int32_t intervalIndex, int32_t step, uint32_t value) {
  const uint32_t intervalS = TPackageStripCharts::ToStripTimeAsSec(intervalIndex);
  return value + static_cast<uint32_t>(step) * intervalS;
}

std::optional<uint32_t> StripTimeFrom(int32_t intervalIndex, int32_t step, uint32_t from,
                                      uint32_t to) {
  const uint32_t candidate = StripCandidate(intervalIndex, step, from);
  if (candidate > 0 && candidate < to) return candidate;
  return std::nullopt;
}

std::optional<uint32_t> StripTimeTo(int32_t intervalIndex, int32_t step, uint32_t to,
                                    uint32_t from) {
  const uint32_t candidate = StripCandidate(intervalIndex, step, to);
  if (candidate > from && candidate < kStripDayEndS) return candidate;
  return std::nullopt;
}
