#include "shell/CTMainWindowTables.h"

#include "measurements/CTPackageStripCharts.h"
#include "platform/rtl/DateUtils.h"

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

// A window that ends with the day is counted from midnight, so that a step back from it lands
// on the interval's times again.
std::optional<uint32_t> StripTimeTo(int32_t intervalIndex, int32_t step, uint32_t to,
                                    uint32_t from) {
  const uint32_t base = to == StripDayEndS ? static_cast<uint32_t>(SecsPerDay) : to;
  uint32_t candidate = StripCandidate(intervalIndex, step, base);
  if (step > 0 && candidate > StripDayEndS) candidate = StripDayEndS;
  if (candidate > from && candidate <= StripDayEndS && candidate != to) return candidate;
  return std::nullopt;
}
