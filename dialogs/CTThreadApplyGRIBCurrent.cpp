#include "dialogs/CTThreadApplyGRIBCurrent.h"

#include "core/CTMathTools.h"
#include "data/CTCube2D.h"
#include "dialogs/CTGRIBSource.h"
#include "routing/CTPackageFactory.h"
#include "shell/CTMainJobTools.h"
#include "sources/CTPackageMaps.h"

TThreadApplyGRIBCurrent::TThreadApplyGRIBCurrent(std::string fileName, bool linkDateTime,
                                                 bool numeric, TControlRegistry* uiCustom,
                                                 TToolFactory& toolFactory,
                                                 TPackageFactory& packageFactory,
                                                 TDataFactory& dataFactory,
                                                 TRoutingFactory& routingFactory)
    : TThreadApplyGRIB(GRIBCurrentSource, std::move(fileName), linkDateTime, uiCustom, toolFactory,
                       packageFactory, dataFactory, routingFactory),
      Numeric(numeric) {}

void TThreadApplyGRIBCurrent::BeforeRead(TCube2D& data) { data.SetNumericData(Numeric); }

// The current is drawn inside the file's area only.
bool TThreadApplyGRIBCurrent::BuildCube(TProgressBar* progress) {
  const TInterfaceRouting& r = DataFactory.InterfaceRouting;
  const auto b = static_cast<size_t>(Boat);
  for (TCube2D* cube : {&DataCube(), &Cube()}) {
    cube->SetTimeShift(TMathTools::GetTimeShift(r.GRIBCurrentTimeShift[b]));
    cube->SetSpeedScale(TMathTools::GetSpeedScale(r.GRIBCurrentSpeedChange[b]));
  }
  DataCube().ClearVektorArea(Boat);
  DataCube().AddVektorArea(Boat, DataCube().GetDataArea());
  PackageFactory.PackageMaps->BuildGRIBCurrentCube(progress, DataFactory);
  return true;
}

// Without a GRIB current the boat has none: nothing is rebuilt.
void TThreadApplyGRIBCurrent::SetSource(bool applied) {
  SetIndexCurrent(applied ? TCurrentSource::GRIB : TCurrentSource::None);
}
