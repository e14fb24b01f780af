#pragma once
// Where a file source of current or wind keeps the shown boat's state: the data as read from the
// file, the field applied from it, the file's name and the chosen grid. The source dialogs and
// their jobs reach a boat's entry through these.
#include "data/CTInterfaceRouting.h"

struct TSourceFields {
  TListBoatCube2D TInterfaceRouting::*DataCube;
  TListBoatCube2D TInterfaceRouting::*Cube;
  TListBoatString TInterfaceRouting::*FileName;
  TListBoatInteger TInterfaceRouting::*Grid;
};
