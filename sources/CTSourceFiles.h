#pragma once
// Names and sizes of the source files that more than one reader or package of this folder uses.
#include <cstdint>

/// Extension of a chart file, with its dot.
inline constexpr const char* ChartExt = ".map";
/// Extension of an open-water area file, with its dot.
inline constexpr const char* OpenWatersExt = ".mop";
/// Folder of the tide tables under the data root.
inline constexpr const char* TidesFolder = "Tides";
/// Bytes of one stored value of a current file (a 32-bit number).
inline constexpr int64_t BytesPerValue = 4;
