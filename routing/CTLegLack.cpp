#include "routing/CTLegLack.h"

#include "core/CTDateTools.h"
#include "core/CTMathTools.h"
#include "data/CTCubeTools.h"
#include "data/CTInterfaceRouting.h"
#include "data/CTSourceKinds.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/ListIndex.h"

namespace {

// A GRIB file's first and last time as the GRIB dialog's preview names and writes them.
constexpr const char* kGRIBFromLabel = "Localtime from ";
constexpr const char* kGRIBToLabel = "Localtime to ";
constexpr const char* kGRIBTimePattern = "dd.mm.yyyy hh:nn";

// The boat's GRIB file of what lacks and the minutes by which its fields are read later.
struct TLackedGRIB {
  const TCube2D* Cube = nullptr;
  int64_t ShiftMinutes = 0;
};

TLackedGRIB LackedGRIB(TLegLack lack, const TInterfaceRouting& routing, int32_t boat) {
  if (!HasIndex(routing.IndexWind, boat)) return {};
  const size_t b = static_cast<size_t>(boat);
  switch (lack) {
    case TLegLack::Wind:
      // The routing reads a GRIB wind at the leg's times as they are.
      if (WindSourceOf(routing.IndexWind[b]) != TWindSource::GRIB) return {};
      return {routing.GRIBWindDataCube[b].get(), 0};
    case TLegLack::Current: {
      if (CurrentSourceOf(routing.IndexCurrent[b]) != TCurrentSource::GRIB) return {};
      const TCube2D* cube = routing.GRIBCurrentDataCube[b].get();
      return {cube, cube != nullptr ? cube->GetTimeShift() : 0};
    }
    case TLegLack::None:
      break;
  }
  return {};
}

}  // namespace

std::optional<std::string> NoDataReason(TLegLack lack, const TInterfaceRouting& routing,
                                        int32_t boat, TDateTime startGMT,
                                        std::span<const TBogen> marks, TDateTools& dateTools) {
  const TLackedGRIB grib = LackedGRIB(lack, routing, boat);
  if (grib.Cube == nullptr || grib.Cube->GetTimeFieldCount() == 0) return std::nullopt;
  for (const TBogen& mark : marks) {
    if (!TCubeTools::HasDataAt(*grib.Cube, TMathTools::BogenToMinutes(mark))) return std::nullopt;
  }
  const TDateTime first = IncMinute(grib.Cube->GetTimeFirstField(), grib.ShiftMinutes);
  const bool before = startGMT < first;
  const TDateTime end =
      before ? first : IncMinute(grib.Cube->GetTimeLastField(), grib.ShiftMinutes);
  return std::string(before ? kGRIBFromLabel : kGRIBToLabel) +
         FormatDateTime(kGRIBTimePattern, dateTools.GMTToLocal(grib.Cube->GetTimeZone(), end));
}
