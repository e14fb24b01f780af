#include "data/CTSourceKinds.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The codes are those of the source radio buttons, top to bottom; a code past either end names
// no source, so a damaged value is never taken for one.
TEST(CTSourceKinds, WindCodesNameTheRadioButtonsInOrder) {
  const struct {
    int32_t Code;
    std::optional<TWindSource> Source;
  } cases[] = {{-1, std::nullopt},     {0, TWindSource::None},       {1, TWindSource::TrueWind},
               {2, TWindSource::GRIB}, {3, TWindSource::CoachBoats}, {4, TWindSource::Pattern},
               {5, std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Code);
    EXPECT_EQ(WindSourceOf(c.Code), c.Source);
    if (c.Source) {
      EXPECT_EQ(SourceCode(*c.Source), c.Code);
    }
  }
}

TEST(CTSourceKinds, CurrentCodesNameTheRadioButtonsInOrder) {
  const struct {
    int32_t Code;
    std::optional<TCurrentSource> Source;
  } cases[] = {{-1, std::nullopt},
               {0, TCurrentSource::None},
               {1, TCurrentSource::TidalModel},
               {2, TCurrentSource::GRIB},
               {3, TCurrentSource::CoachBoats},
               {4, TCurrentSource::Tracks},
               {5, TCurrentSource::Synthetic},
               {6, std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Code);
    EXPECT_EQ(CurrentSourceOf(c.Code), c.Source);
    if (c.Source) {
      EXPECT_EQ(SourceCode(*c.Source), c.Code);
    }
  }
}

// Sensor codes: 0 none, then the two readers of each kind; a larger byte names no sensor.
TEST(CTSourceKinds, SensorCodesNameTheirReaders) {
  EXPECT_EQ(WindSensorOf(0), TWindSensor::None);
  EXPECT_EQ(WindSensorOf(1), TWindSensor::Expedition);
  EXPECT_EQ(WindSensorOf(2), TWindSensor::NMEA0183);
  EXPECT_EQ(WindSensorOf(3), std::nullopt);
  EXPECT_EQ(WindSensorOf(255), std::nullopt);
  EXPECT_EQ(CurrentSensorOf(0), TCurrentSensor::None);
  EXPECT_EQ(CurrentSensorOf(1), TCurrentSensor::Rivulet);
  EXPECT_EQ(CurrentSensorOf(2), TCurrentSensor::Drogue);
  EXPECT_EQ(CurrentSensorOf(3), std::nullopt);
  EXPECT_EQ(CurrentSensorOf(255), std::nullopt);
}

}  // namespace
