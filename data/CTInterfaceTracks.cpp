/*
 * Starts the track state with a five-point start box at the origin.
 */
#include "data/CTInterfaceTracks.h"

namespace {

constexpr size_t kStartBoxPoints = 5;

}  // namespace

TInterfaceTracks::TInterfaceTracks() : FilterPolygon(kStartBoxPoints, TPointF{}) {}
