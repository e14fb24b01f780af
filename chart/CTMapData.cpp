/*
 * Gives the chart's shared state its own packed-data string list, freed with it.
 */
#include "chart/CTMapData.h"

TMapData::TMapData() : ListPackedData(std::make_unique<TStringList>()) {}

TMapData::~TMapData() = default;
