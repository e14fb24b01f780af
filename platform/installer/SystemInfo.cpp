/*
 * Answers system queries by selector from one shared set of settings, with the real memory size
 * taken from sysconf unless it is overridden. The setters change that shared state without a lock,
 * so calls from several threads need their own ordering.
 */
#include "platform/installer/SystemInfo.h"

#include <cstring>
#include <unistd.h>
#include <utility>

namespace ifw {

struct TSystemAnswers {
  std::optional<std::pair<int32_t, int32_t>> Version = std::pair<int32_t, int32_t>{10, 15};
  std::optional<int32_t> MemoryMB;
};

static TSystemAnswers& Answers() {
  static TSystemAnswers answers;
  return answers;
}

void SetCompatibilityVersion(std::optional<std::pair<int32_t, int32_t>> majorMinor) {
  Answers().Version = majorMinor;
}

void SetPhysicalMemoryOverrideMB(std::optional<int32_t> megabytes) {
  Answers().MemoryMB = megabytes;
}

static std::optional<int32_t> PhysicalMemoryMB() {
  if (Answers().MemoryMB) return Answers().MemoryMB;
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  // sysconf returns -1 for a value it cannot give.
  if (pages <= 0 || pageSize <= 0) return std::nullopt;
  // The product is formed in 64 bits: 2097152 pages of 4096 bytes make 8192 MB.
  return static_cast<int32_t>(static_cast<int64_t>(pages) * pageSize / (1024 * 1024));
}

std::optional<int32_t> SystemGestalt(const char* selector) {
  const auto& version = Answers().Version;
  if (std::strcmp(selector, "ramm") == 0) return PhysicalMemoryMB();
  // With no version set, both version selectors fall through to nullopt.
  if (std::strcmp(selector, "sys1") == 0 && version) return version->first;
  if (std::strcmp(selector, "sys2") == 0 && version) return version->second;
  return std::nullopt;
}

}  // namespace ifw
