/*
 * Switches off the current sources of every boat, fills the shown boat's synthetic data cube from
 * a file and spaces a boat's synthetic fields in time. Loading and timing meet in
 * SynthCurrentDataCube: a cube left empty by a load gets no times. The switch-off works on
 * SynthCurrentCube instead and changes only the applied and active flags.
 */
#include "sources/CTPackageCurrent.h"

#include <iterator>

#include "data/CTCube2D.h"
#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IOUtils.h"
#include "sources/CTGRIB.h"
#include "sources/CTModelCurrentReader.h"
#include "sources/CTSynthCurrentReader.h"

static constexpr const char* kSynthFolder = "SynthCurrent";

// SynthCurrentReader is declared before ToolFactory and so is built first: it must take the
// parameter, not the still unset member.
TPackageCurrent::TPackageCurrent(TToolFactory* toolFactory)
    : SynthCurrentReader(std::make_unique<TSynthCurrentReader>(toolFactory)),
      ToolFactory(toolFactory),
      GRIB(std::make_unique<TGRIB>(toolFactory)),
      ModelCurrentReader(std::make_unique<TModelCurrentReader>(*toolFactory)) {}

// Defined here because the unique_ptr members need their complete types, which the header only
// forward-declares.
TPackageCurrent::~TPackageCurrent() = default;

void TPackageCurrent::ResetCubes(TInterfaceRouting& routing, TInterfaceCoachBoat& coachBoat) {
  for (size_t boat = 0; boat < BoatCount; ++boat) {
    for (TCube2D* cube : {routing.ModelCurrentCube[boat].get(), routing.GRIBCurrentCube[boat].get(),
                          routing.SynthCurrentCube[boat].get()}) {
      cube->SetIsApplied(false);
      cube->SetIsActive(false);
    }
    TSimulatorField& field = coachBoat.ListCurrentField.Items(static_cast<int32_t>(boat));
    field.IsApplied = false;
    field.IsActive = false;
  }
}

void TPackageCurrent::LoadSynthCurrent(const std::string& FileName, TDataFactory& DataFactory) {
  TCube2D& cube = *DataFactory.InterfaceRouting
                       .SynthCurrentDataCube[static_cast<size_t>(DataFactory.IndexBoat)];
  // Emptied before the checks, so a refused name or an absent file leaves no earlier current
  // behind.
  cube.Clear();
  cube.SetIsLoaded(false);
  if (!IsValidPathName(FileName)) return;
  const std::string path = ToolFactory->FileTools->GetFileName(kSynthFolder, FileName);
  if (!FileExists(path)) return;
  SynthCurrentReader->ReadSynthFile(path, DataFactory);
}

void TPackageCurrent::SetSynthCurrentTimeField(int32_t boat, TInterfaceRouting& routing,
                                               const TInterfaceTime& time) {
  const auto b = static_cast<size_t>(boat);
  TCube2D& cube = *routing.SynthCurrentDataCube[b];
  // The count is tested first, so that cube 0 exists when its fields are counted.
  if (cube.GetCubeCount() < 1 || cube.GetFieldCount(0) != TSynthCurrentReader::FieldCount) return;
  const int32_t index = routing.SynthCurrentTimePattern[b];
  if (index < 0 || index >= static_cast<int32_t>(std::size(SynthTimePatternMin))) return;
  const int64_t stepMin = SynthTimePatternMin[index];
  const TDateTime first = time.DateTimeGMT;
  cube.AddTimeFields(TSynthCurrentReader::FieldCount);
  for (int32_t f = 0; f < TSynthCurrentReader::FieldCount; ++f) {
    // With pattern index 2 the step is 15 minutes: a shown time of 12:00 GMT gives 12:00, 12:15
    // and 12:30.
    cube.SetTimeField(f, IncMinute(first, stepMin * f));
  }
}
