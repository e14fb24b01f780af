/*
 * Creates the per-boat fields, preview streams and table entries of the routing state, and lends
 * out one boat's fields as raw pointers. The constructor and GetCubes walk the same member-pointer
 * table, so its order is the order callers receive.
 */
#include "data/CTInterfaceRouting.h"

namespace {

// The ten fields of a boat, in their fixed order.
constexpr TListBoatCube2D TInterfaceRouting::*kCubeFields[] = {
    &TInterfaceRouting::TrueWindCube,     &TInterfaceRouting::GRIBWindCube,
    &TInterfaceRouting::GRIBWindDataCube, &TInterfaceRouting::PatternWindCube,
    &TInterfaceRouting::ModelCurrentCube, &TInterfaceRouting::ModelCurrentDataCube,
    &TInterfaceRouting::GRIBCurrentCube,  &TInterfaceRouting::GRIBCurrentDataCube,
    &TInterfaceRouting::SynthCurrentCube, &TInterfaceRouting::SynthCurrentDataCube};

constexpr TListBoatOwnedMemoryStream TInterfaceRouting::*kPreviewFields[] = {
    &TInterfaceRouting::SynthCurrentPreview1, &TInterfaceRouting::SynthCurrentPreview2,
    &TInterfaceRouting::SynthCurrentPreview3};

}  // namespace

TInterfaceRouting::TInterfaceRouting() {
  for (size_t boat = 0; boat < BoatCount; ++boat) {
    ListBoatRoutingLeg.Add();
    // Tables added here stay empty until the polar code first resets them.
    ListPolarsORC.Add();
    ListPolarsHIRP.Add();
    ListPolarsHIRS.Add();
    // Must run before the flags below are set, since the array slots start as null pointers.
    for (const auto field : kCubeFields) (this->*field)[boat] = std::make_unique<TCube2D>();
    for (const auto field : kPreviewFields)
      (this->*field)[boat] = std::make_unique<TMemoryStream>();
    TrueWindCube[boat]->IsActive = true;
    SynthCurrentCube[boat]->ExtendTime = true;
    SynthCurrentDataCube[boat]->ExtendTime = true;
  }
}

std::array<TCube2D*, 10> TInterfaceRouting::GetCubes(int32_t boat) const {
  std::array<TCube2D*, 10> cubes{};
  // The result size, 10, must match the entries of kCubeFields; a shorter table would be read past
  // its end.
  for (size_t i = 0; i < cubes.size(); ++i) {
    // A negative boat becomes a huge index, so at() throws for it just as for 4.
    cubes[i] = (this->*kCubeFields[i]).at(static_cast<size_t>(boat)).get();
  }
  return cubes;
}
