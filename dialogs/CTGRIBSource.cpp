/*
 * Supplies two constant tables that let the same GRIB dialog code serve both wind and currents.
 * That code is handed one table and takes from it the texts, the folder, the expected parameter
 * and pointers to the routing members, and it calls Reader to reach the matching package.
 */
#include "dialogs/CTGRIBSource.h"

#include "dialogs/CFormCurrentGRIB.h"
#include "dialogs/CFormGRIBWind.h"

#include "routing/CTPackageFactory.h"
#include "sources/CTGRIB.h"
#include "sources/CTPackageCurrent.h"
#include "sources/CTPackageWind.h"

// Designated initializers must keep the order in which TGRIBSource declares its members. A text
// left out would compile and be a null pointer.
const TGRIBSource GRIBWindSource = {
    .Fields = {.DataCube = &TInterfaceRouting::GRIBWindDataCube,
               .Cube = &TInterfaceRouting::GRIBWindCube,
               .FileName = &TInterfaceRouting::GRIBWindFileName,
               .Grid = &TInterfaceRouting::GRIBWindGrid},
    .Caption = "GRIB wind",
    .Folder = "GRIBWind",
    .Parameter = 1,
    .NoDataMessage = "No GRIB wind data found",
    .SyncLog = "Sync GRIB wind",
    .HandleRows = 5,
    .GridCaption = "Wind grid [m]",
    .ApplyCaption = "Apply wind",
    .ClearCaption = "Clear wind",
    .UploadPosition = TForm_GRIBWind::Upload,
    .Reader = [](TPackageFactory& packages) -> TGRIB& { return *packages.PackageWind->GRIB; }};

// Reader takes the factory as an argument, so the constant table holds no package pointer of its
// own. It dereferences PackageCurrent, which must be set by the time Reader is called.
const TGRIBSource GRIBCurrentSource = {
    .Fields = {.DataCube = &TInterfaceRouting::GRIBCurrentDataCube,
               .Cube = &TInterfaceRouting::GRIBCurrentCube,
               .FileName = &TInterfaceRouting::GRIBCurrentFileName,
               .Grid = &TInterfaceRouting::GRIBCurrentGrid},
    .Caption = "GRIB currents",
    .Folder = "GRIBCurrent",
    .Parameter = 2,
    .NoDataMessage = "No GRIB currents data found",
    .SyncLog = "Sync GRIB currents",
    .HandleRows = 8,
    .GridCaption = "Currents grid [m]",
    .ApplyCaption = "Apply currents",
    .ClearCaption = "Clear currents",
    .UploadPosition = TForm_CurrentGRIB::Upload,
    .Reader = [](TPackageFactory& packages) -> TGRIB& { return *packages.PackageCurrent->GRIB; }};
