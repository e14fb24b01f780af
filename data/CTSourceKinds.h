#pragma once
// The wind and current sources a boat can be given. The routing state keeps them as the integer
// codes below (`IndexWind`, `IndexCurrent`), the order of the source radio buttons; code reads them
// through WindSourceOf / CurrentSourceOf so that a switch names every source.
#include <cstdint>
#include <optional>

enum class TWindSource : int32_t { None = 0, TrueWind = 1, GRIB = 2, CoachBoats = 3, Pattern = 4 };

enum class TCurrentSource : int32_t {
  None = 0,
  TidalModel = 1,
  GRIB = 2,
  CoachBoats = 3,
  Tracks = 4,
  Synthetic = 5
};

/// The source a stored code names; empty for a code no source has.
constexpr std::optional<TWindSource> WindSourceOf(int32_t code) {
  if (code < 0 || code > static_cast<int32_t>(TWindSource::Pattern)) return std::nullopt;
  return static_cast<TWindSource>(code);
}

constexpr std::optional<TCurrentSource> CurrentSourceOf(int32_t code) {
  if (code < 0 || code > static_cast<int32_t>(TCurrentSource::Synthetic)) return std::nullopt;
  return static_cast<TCurrentSource>(code);
}

/// The stored code of a source.
constexpr int32_t SourceCode(TWindSource source) { return static_cast<int32_t>(source); }
constexpr int32_t SourceCode(TCurrentSource source) { return static_cast<int32_t>(source); }
