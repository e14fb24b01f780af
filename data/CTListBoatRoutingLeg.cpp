/*
 * Decides which figures of a leg result may be shown and looks results up by boat and leg, both
 * counted from 0. The lookups check their range first and answer nullptr, so callers must test the
 * pointer.
 */
#include "data/CTListBoatRoutingLeg.h"

#include <optional>

#include "core/CTConstants.h"

bool TRoutingLeg::LaylinesComputed() const {
  const std::optional<TLegKind> kind = LegKindOf(TypeOfCourse);
  // An empty kind equals neither value, so a course type without a leg kind has no laylines.
  return Valid && (kind == TLegKind::Run || kind == TLegKind::Beat);
}

bool TRoutingLeg::FinalTackComputed() const {
  return Valid && LegKindOf(TypeOfCourse) == TLegKind::Beat;
}

bool TRoutingLeg::VectorComputed(const TPolar& vector) const { return Valid && vector.Betrag > 0; }

TRoutingLeg* TListBoatRoutingLeg::GetRoutingLeg(int32_t nBoat, int32_t nLeg) const {
  if (!IsBoatValid(nBoat)) return nullptr;
  const TListRoutingLeg& legs = Items(nBoat).ListRoutingLeg;
  if (nLeg < 0 || nLeg >= legs.Count()) return nullptr;
  return &legs.Items(nLeg);
}

TRoutingLeg* TListBoatRoutingLeg::GetFinalRoutingLeg(int32_t nBoat) const {
  if (!IsBoatValid(nBoat)) return nullptr;
  // Without legs this asks for leg -1, which GetRoutingLeg answers with nullptr.
  return GetRoutingLeg(nBoat, Items(nBoat).ListRoutingLeg.Count() - 1);
}

void TListBoatRoutingLeg::AddRoutingLegs(int32_t nBoat, int32_t countLegs) {
  if (!IsBoatValid(nBoat)) return;
  TListRoutingLeg& legs = Items(nBoat).ListRoutingLeg;
  legs.Clear();
  for (int32_t leg = 0; leg < countLegs; ++leg) legs.Add();
}
