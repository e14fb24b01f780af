#pragma once
// The system environment query by four-letter selector.
#include <cstdint>
#include <optional>
#include <utility>

namespace ifw {

/// The answer to selector: "ramm" the physical memory in megabytes (2^20 bytes), "sys1" and
/// "sys2" the major and minor compatibility system version; nullopt for another selector or a
/// query that fails.
std::optional<int32_t> SystemGestalt(const char* selector);

/// The system version that "sys1" and "sys2" answer (10.15 unless set); nullopt makes both
/// queries fail.
void SetCompatibilityVersion(std::optional<std::pair<int32_t, int32_t>> majorMinor);
/// Replaces the memory that "ramm" answers; nullopt answers the real memory again.
void SetPhysicalMemoryOverrideMB(std::optional<int32_t> megabytes);

}  // namespace ifw
