#include "dialogs/CTGRIBSource.h"

#include "routing/CTPackageFactory.h"
#include "sources/CTGRIB.h"
#include "sources/CTPackageCurrent.h"
#include "sources/CTPackageWind.h"

const TGRIBSource GRIBWindSource = {
    {&TInterfaceRouting::GRIBWindDataCube, &TInterfaceRouting::GRIBWindCube,
     &TInterfaceRouting::GRIBWindFileName, &TInterfaceRouting::GRIBWindGrid},
    "GRIB wind",
    "GRIBWind",
    1,
    "No GRIB wind data found",
    "Sync GRIB wind",
    "Wind grid [m]",
    "Apply wind",
    "Clear wind",
    12,
    [](TPackageFactory& packages) -> TGRIB& { return *packages.PackageWind->GRIB; }};

const TGRIBSource GRIBCurrentSource = {
    {&TInterfaceRouting::GRIBCurrentDataCube, &TInterfaceRouting::GRIBCurrentCube,
     &TInterfaceRouting::GRIBCurrentFileName, &TInterfaceRouting::GRIBCurrentGrid},
    "GRIB currents",
    "GRIBCurrent",
    2,
    "No GRIB currents data found",
    "Sync GRIB currents",
    "Currents grid [m]",
    "Apply currents",
    "Clear currents",
    15,
    [](TPackageFactory& packages) -> TGRIB& { return *packages.PackageCurrent->GRIB; }};
