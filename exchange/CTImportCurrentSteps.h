#pragma once
// The steps the current import jobs share around their reader.
#include "core/CTTypes.h"

class TDataFactory;
class TPackageFactory;

/// Gives the measurements their times to high water, stores them into their region files
/// (a record of the same time and position replaces the stored one) and reloads the coach
/// boats' current measurements.
void StoreCurrents(TListMeasured& list, TPackageFactory& packageFactory, TDataFactory& dataFactory);
/// Re-applies the coach boats' current filters and rebuilds the measured-current fields of the
/// boats that use them, at the shown time.
void RefreshCurrents(TPackageFactory& packageFactory, TDataFactory& dataFactory);
