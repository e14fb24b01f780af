#pragma once
// The wind and current sources a boat can be given, and the live sensors that feed measurements.
// The state keeps them as the integer codes below (`IndexWind`, `IndexCurrent` in the order of
// the source radio buttons; `SensorWind`, `SensorCurrent`); code reads them through the ...Of
// conversions so that a switch names every source.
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

enum class TWindSensor : uint8_t { None = 0, Expedition = 1, NMEA0183 = 2 };
enum class TCurrentSensor : uint8_t { None = 0, Rivulet = 1, Drogue = 2 };

constexpr std::optional<TWindSensor> WindSensorOf(uint8_t code) {
  if (code > static_cast<uint8_t>(TWindSensor::NMEA0183)) return std::nullopt;
  return static_cast<TWindSensor>(code);
}

constexpr std::optional<TCurrentSensor> CurrentSensorOf(uint8_t code) {
  if (code > static_cast<uint8_t>(TCurrentSensor::Drogue)) return std::nullopt;
  return static_cast<TCurrentSensor>(code);
}

/// The stored code of a source.
constexpr int32_t SourceCode(TWindSource source) { return static_cast<int32_t>(source); }
constexpr int32_t SourceCode(TCurrentSource source) { return static_cast<int32_t>(source); }
