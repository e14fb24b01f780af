/*
 * Copies simulator fields whole and starts each list with one default field per boat.
 */
#include "data/CTListSimulatorField.h"

void TSimulatorField::CopyFrom(const TSimulatorField& field) { *this = field; }

TListSimulatorField::TListSimulatorField() {
  for (size_t boat = 0; boat < BoatCount; ++boat) Add();
}
