// TPackageMaps: the wind and current fields of the four boats. A Build operation puts one
// source onto the chart grid and makes it the boat's only active one; the Intp operations bring
// every applied source to the shown time.
#include "sources/CTPackageMaps.h"

#include <mutex>

#include "chart/CTMapToolsProjection.h"
#include "data/CTCubeTools.h"
#include "core/CTMathTools.h"
#include "data/CTFileTools.h"
#include "data/CTSourceKinds.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"
#include "sources/CTGRIB.h"
#include "sources/CTPackageTides.h"

namespace {

using TSwitchRow = std::array<int8_t, kFieldSourceCount>;
constexpr int8_t X = -1;  // untouched

// Columns in TFieldSource order: T G W P | M C F K S.
constexpr TSwitchRow kSwitchTable[kFieldSourceCount] = {
    {1, 0, 0, 0, X, X, X, X, X},  // TrueWind (also CopyTrueWindCube)
    {0, 1, 0, 0, X, X, X, X, X},  // GRIBWind
    {0, 0, 1, 0, X, X, X, X, X},  // SimulatorWind
    {0, 0, 0, 1, X, X, X, X, X},  // PatternWind (shown boat)
    {X, X, X, X, 1, 0, 0, 0, 0},  // ModelCurrent
    {X, X, X, X, 0, 1, 0, 0, 0},  // GRIBCurrent
    {X, X, X, X, 0, 0, 1, 0, 0},  // SimulatorCurrent
    {X, X, X, X, 0, 0, 0, 1, 0},  // TrackCurrent
    {X, X, X, X, 0, 0, 0, 0, 1},  // SynthCurrent
};

// Grid types of a data cube that carry positions.
constexpr int32_t kGridRegular = 1;
constexpr int32_t kGridMasked = 2;
// The static true wind is constant in time: fields one hour apart around the shown time.
constexpr int64_t kTrueWindTimePatternS = 3600;
// Synthetic current calibration: speed factor (5 x index - 50) / 100, turn 5 x index - 90 deg.
constexpr float kSynthScaleStep = 5.0f;
constexpr float kSynthSpeedZero = 50.0f;
constexpr float kSynthSpeedPercent = 100.0f;
constexpr float kSynthAngleZeroDeg = 90.0f;
// Synthetic data fields: one matrix each, unpacked into fields 0, 1 and 2.
constexpr int32_t kSynthFieldCount = 3;

}  // namespace

// The enumerator's value is the row number, and the columns follow the same order. A new source
// needs its enumerator, a row, a column in each row and a higher kFieldSourceCount, all in the
// same place.
const std::array<int8_t, kFieldSourceCount>& TPackageMaps::SwitchesOf(TFieldSource source) {
  return kSwitchTable[static_cast<size_t>(source)];
}

// Wind and current are switched apart: a wind row leaves the five current columns untouched and a
// current row leaves the four wind columns untouched, so a boat keeps its current when its wind
// source changes. This sets switches alone; the routing's IndexWind and IndexCurrent are written
// elsewhere.
void TPackageMaps::SetSourceActive(TFieldSource source, int32_t boat,
                                   TDataFactory& dataFactory) const {
  TInterfaceRouting& routing = dataFactory.InterfaceRouting;
  TInterfaceCoachBoat& coachBoat = dataFactory.InterfaceCoachBoat;
  const size_t b = static_cast<size_t>(boat);
  TSimulatorField& windField = coachBoat.ListWindField.Items(boat);
  TSimulatorField& currentField = coachBoat.ListCurrentField.Items(boat);
  const TSwitchRow& row = SwitchesOf(source);
  // The routing and the chart read the switches: all nine change together.
  std::lock_guard lock(dataFactory.SharedStateLock);
  // Turns a table entry into a call, or into no call for an untouched one. For GRIBWind the row
  // starts 0, 1, 0, 0: the GRIB cube is switched on, the other three wind sources off, and none of
  // the five current setters runs.
  auto set = [&row](TFieldSource column, auto&& apply) {
    const int8_t value = row[static_cast<size_t>(column)];
    if (value != X) apply(value == 1);
  };
  set(TFieldSource::TrueWind, [&](bool on) { routing.TrueWindCube[b]->SetIsActive(on); });
  set(TFieldSource::GRIBWind, [&](bool on) { routing.GRIBWindCube[b]->SetIsActive(on); });
  set(TFieldSource::SimulatorWind, [&](bool on) { windField.IsActive = on; });
  set(TFieldSource::PatternWind, [&](bool on) { routing.PatternWindCube[b]->SetIsActive(on); });
  set(TFieldSource::ModelCurrent, [&](bool on) { routing.ModelCurrentCube[b]->SetIsActive(on); });
  set(TFieldSource::GRIBCurrent, [&](bool on) { routing.GRIBCurrentCube[b]->SetIsActive(on); });
  set(TFieldSource::SimulatorCurrent, [&](bool on) { currentField.IsActive = on; });
  set(TFieldSource::TrackCurrent, [&](bool on) { routing.TrackCurrent[b].IsActive = on; });
  set(TFieldSource::SynthCurrent, [&](bool on) { routing.SynthCurrentCube[b]->SetIsActive(on); });
}

// ---- Wind -----------------------------------------------------------------------------------

void TPackageMaps::FillTrueWindCube(int32_t boat, TInterfaceRouting& routing,
                                    const TInterfaceTime& time) {
  const size_t b = static_cast<size_t>(boat);
  TCube2D& cube = *routing.TrueWindCube[b];
  // The steps build on each other: the area carries the grid, and the time fields must exist
  // before the boat's one wind is written into them. The grid setting used is the true wind's own,
  // TrueWindGrid.
  cube.SetDataArea(SeaMap);
  SetGridRegular(nullptr, routing.TrueWindGrid[b], cube);
  SetTimeFieldsWind(kTrueWindTimePatternS, cube, time);
  SetPolarWind(cube, routing.TrueWind[b]);
}

// Fills the cube and switches to it but does not interpolate it at the shown time; IntpWind,
// IntpWindAllBoats or IntpAllCubes does that afterwards.
void TPackageMaps::BuildTrueWindCube(int32_t boat, TDataFactory& dataFactory) {
  TInterfaceRouting& routing = dataFactory.InterfaceRouting;
  const size_t b = static_cast<size_t>(boat);
  FillTrueWindCube(boat, routing, dataFactory.InterfaceTime);
  routing.TrueWindCube[b]->SetRegion(dataFactory.InterfaceMap.MapFileName);
  // Marking the pattern cube as not applied makes the next BuildPatternWindCube lay its area and
  // grid anew, for instance after another chart was loaded. Until then IntpAllCubes passes it
  // over.
  routing.PatternWindCube[b]->SetIsApplied(false);
  SetSourceActive(TFieldSource::TrueWind, boat, dataFactory);
}

void TPackageMaps::BuildTrueWindCubeAllBoats(TDataFactory& dataFactory) {
  for (int32_t boat = 0; boat < static_cast<int32_t>(BoatCount); ++boat) {
    BuildTrueWindCube(boat, dataFactory);
  }
}

void TPackageMaps::CopyTrueWindCube(TDataFactory& dataFactory) {
  TInterfaceRouting& routing = dataFactory.InterfaceRouting;
  const int32_t shown = dataFactory.IndexBoat;
  const size_t s = static_cast<size_t>(shown);
  for (int32_t boat = 0; boat < static_cast<int32_t>(BoatCount); ++boat) {
    // The shown boat is the source of the copy and already holds these values.
    if (boat == shown) continue;
    const size_t b = static_cast<size_t>(boat);
    {
      // The block ends the lock before the cube is filled and before SetSourceActive, which takes
      // the same lock itself. The source index and the wind settings change together, so a reader
      // under the lock does not meet half of the copy.
      std::lock_guard lock(dataFactory.SharedStateLock);
      routing.IndexWind[b] = SourceCode(TWindSource::TrueWind);
      routing.TrueWind[b] = routing.TrueWind[s];
      routing.TrueWindSpeed[b] = routing.TrueWindSpeed[s];
      routing.TrueWindAngle[b] = routing.TrueWindAngle[s];
      routing.TrueWindGrid[b] = routing.TrueWindGrid[s];
    }
    // Reads the wind and grid setting just copied to this boat, so it has to come after the block
    // above.
    FillTrueWindCube(boat, routing, dataFactory.InterfaceTime);
    ToolFactory->CubeTools->IntpCubeAtTime(nullptr, routing.TrueWindCube[b].get(),
                                           dataFactory.InterfaceTime.DateTimeGMT);
    SetSourceActive(TFieldSource::TrueWind, boat, dataFactory);
  }
}

// Expects the file's fields in the boat's GRIBWindDataCube already. The grid type is tested before
// the chart grid is touched, so a refusal changes neither the grid nor the switches.
bool TPackageMaps::BuildGRIBWindCube(TProgressBar* progressBar, int32_t boat,
                                     TDataFactory& dataFactory) {
  TInterfaceRouting& routing = dataFactory.InterfaceRouting;
  const size_t b = static_cast<size_t>(boat);
  const TCube2D& data = *routing.GRIBWindDataCube[b];
  const int32_t gridType = data.GetGridType();
  // A field without positions would be an active wind that has no value anywhere.
  if (gridType != kGridRegular && gridType != kGridMasked) return false;
  TCube2D& grid = *routing.GRIBWindCube[b];
  // The grid spans the file's own area, not the whole sea chart as the true wind and pattern cubes
  // do.
  grid.SetDataArea(data.GetDataArea());
  if (gridType == kGridRegular) SetGridRegular(progressBar, routing.GRIBWindGrid[b], grid);
  if (gridType == kGridMasked) {
    SetGridRegularMask(progressBar, routing.GRIBWindGrid[b], data, grid, false);
  }
  ToolFactory->CubeTools->IntpCubeAtGrid(progressBar, data, grid);
  // The region is stored with the chart extension whatever MapFileName ends in: a name ending in
  // ".mop" is kept here ending in ".map".
  grid.SetRegion(ChangeFileExt(dataFactory.InterfaceMap.MapFileName, ".map"));
  // Switched on last, once the grid holds the file's values, so that the boat's active wind is not
  // a half-built grid.
  SetSourceActive(TFieldSource::GRIBWind, boat, dataFactory);
  return true;
}

// The first fault found is the one returned, so the order of the tests decides what the user is
// told: a damaged file is called damaged even if it also holds the other kind or belongs to
// another chart.
TGRIBFault TPackageMaps::CheckGRIBRead(const TGRIB& reader, const TCube2D& read, int32_t parameter,
                                       const std::string& mapFileName) {
  // A file the reader could not read whole would be wind or current missing without a word.
  if (reader.IsPartial()) return TGRIBFault::Damaged;
  if (!read.GetIsLoaded()) return TGRIBFault::NoField;
  // The kind is tested before the number of fields. A loaded current cube without time fields,
  // read for wind, is therefore reported as the other kind and not as having no field.
  if (read.GetParameter() != parameter) return TGRIBFault::OtherKind;
  if (read.GetTimeFieldCount() == 0) return TGRIBFault::NoField;
  // The names are compared as whole strings, extension included, so the region must be spelled
  // exactly like the loaded chart's file name.
  if (read.GetRegion() != mapFileName) return TGRIBFault::OtherChart;
  return TGRIBFault::None;
}

// Works from what the reader keeps after a preview, as no cube has been filled yet. The tests must
// stay in step with CheckGRIBRead, or a dialog could offer a file that Apply then refuses.
TGRIBFault TPackageMaps::CheckGRIBPreview(const TGRIB& reader, int32_t parameter,
                                          const std::string& mapFileName) {
  if (reader.IsPartial()) return TGRIBFault::Damaged;
  if (reader.Parameter != parameter) return TGRIBFault::OtherKind;
  if (reader.TimeFields.empty()) return TGRIBFault::NoField;
  if (reader.RegionFileName() != mapFileName) return TGRIBFault::OtherChart;
  return TGRIBFault::None;
}

// What the start-up needs to apply a kept GRIB file of one kind again: the files' folder of the
// data root, their parameter, the boat's cubes and file name, its source index and the code of
// a GRIB source there, how the field is built onto the chart grid, and what the boat falls back
// on when the file cannot be applied (nothing when empty).
struct TStoredGRIB {
  const char* Folder;
  int32_t Parameter;
  // Pointers to members name the routing's lists without binding to an object. ApplyGRIBFile joins
  // them to the routing it is given, which lets one function serve both wind and current.
  TListBoatCube2D TInterfaceRouting::*DataCubes;
  TListBoatCube2D TInterfaceRouting::*Cubes;
  TListBoatString TInterfaceRouting::*FileNames;
  TListBoatInteger TInterfaceRouting::*Sources;
  int32_t GRIBCode;
  // False means that the field was refused and the file counts as not applied.
  bool (*Build)(TPackageMaps& maps, int32_t boat, TDataFactory& dataFactory);
  // May be null, and is tested before the call.
  void (*FallBack)(TPackageMaps& maps, int32_t boat, TDataFactory& dataFactory);
};

static const TStoredGRIB kStoredGRIBWind = {
    "GRIBWind",
    1,
    &TInterfaceRouting::GRIBWindDataCube,
    &TInterfaceRouting::GRIBWindCube,
    &TInterfaceRouting::GRIBWindFileName,
    &TInterfaceRouting::IndexWind,
    SourceCode(TWindSource::GRIB),
    [](TPackageMaps& maps, int32_t boat, TDataFactory& dataFactory) {
      return maps.BuildGRIBWindCube(nullptr, boat, dataFactory);
    },
    [](TPackageMaps& maps, int32_t boat, TDataFactory& dataFactory) {
      // A boat has to have some wind, so a refused file puts it back on its static true wind. The
      // current's record has no such step, since a boat can do without a current.
      maps.BuildTrueWindCube(boat, dataFactory);
    }};

static const TStoredGRIB kStoredGRIBCurrent = {
    "GRIBCurrent",
    2,
    &TInterfaceRouting::GRIBCurrentDataCube,
    &TInterfaceRouting::GRIBCurrentCube,
    &TInterfaceRouting::GRIBCurrentFileName,
    &TInterfaceRouting::IndexCurrent,
    SourceCode(TCurrentSource::GRIB),
    [](TPackageMaps& maps, int32_t boat, TDataFactory& dataFactory) {
      maps.BuildGRIBCurrentCube(nullptr, boat, dataFactory);
      // BuildGRIBCurrentCube returns nothing and has no refusal of its own, so this step reports
      // success each time.
      return true;
    },
    nullptr};

// The steps of the GRIB dialogs' Apply without the dialog: read apart, checked, handed to the
// boat's data cube whole, built onto the chart grid and interpolated at the shown time.
static bool ApplyGRIBFile(TPackageMaps& maps, const TStoredGRIB& kind, TGRIB& reader, int32_t boat,
                          const std::string& name, TDataFactory& dataFactory) {
  if (!IsValidPathName(name)) return false;
  TToolFactory& tools = *maps.ToolFactory;
  const std::string path = tools.FileTools->GetFileName(kind.Folder, name);
  if (!FileExists(path)) return false;
  // The file is read into a cube of its own. When a test below refuses it, the boat's data cube
  // has not been touched.
  TCube2D read;
  reader.ReadGRIBFile(nullptr, path, read, kind.Parameter);
  if (TPackageMaps::CheckGRIBRead(reader, read, kind.Parameter,
                                  dataFactory.InterfaceMap.MapFileName) != TGRIBFault::None) {
    return false;
  }
  TInterfaceRouting& routing = dataFactory.InterfaceRouting;
  const auto b = static_cast<size_t>(boat);
  // Done before Build, which takes its input from the boat's data cube and not from the cube just
  // read.
  tools.CubeTools->MoveTo(read, *(routing.*kind.DataCubes)[b]);
  if (!kind.Build(maps, boat, dataFactory)) return false;
  const TDateTime shownGMT = dataFactory.InterfaceTime.DateTimeGMT;
  TCube2D& grid = *(routing.*kind.Cubes)[b];
  // The build has laid the fields onto the grid for the file's own times; these two calls bring
  // the grid to the shown time.
  grid.SetTimeInRange(shownGMT);
  tools.CubeTools->IntpCubeAtTime(nullptr, &grid, shownGMT);
  // The source index is written last, so the boat is not listed as using GRIB before its grid has
  // values for the shown time. An early return above leaves the index as it was.
  std::lock_guard lock(dataFactory.SharedStateLock);
  (routing.*kind.Sources)[b] = kind.GRIBCode;
  return true;
}

static void ApplyStoredGRIB(TPackageMaps& maps, const TStoredGRIB& kind, TGRIB& reader,
                            TDataFactory& dataFactory) {
  TListBoatString& names = dataFactory.InterfaceRouting.*kind.FileNames;
  for (int32_t boat = 0; boat < static_cast<int32_t>(BoatCount); ++boat) {
    // A reference, so that clearing the name below changes the routing's own list and not a copy.
    std::string& name = names[static_cast<size_t>(boat)];
    // A boat without a stored file is skipped entirely; its sources are not touched and the
    // fallback does not run.
    if (name == TInterfaceRouting::kNoFile) continue;
    // One boat's failure does not stop the others. If the file of boat 1 is gone, its name is
    // cleared and its fallback runs, and the loop goes on with boats 2 and 3.
    if (ApplyGRIBFile(maps, kind, reader, boat, name, dataFactory)) continue;
    name = TInterfaceRouting::kNoFile;
    if (kind.FallBack) kind.FallBack(maps, boat, dataFactory);
  }
}

void TPackageMaps::ApplyStoredGRIBWind(TGRIB& reader, TDataFactory& dataFactory) {
  ApplyStoredGRIB(*this, kStoredGRIBWind, reader, dataFactory);
}

void TPackageMaps::ApplyStoredGRIBCurrent(TGRIB& reader, TDataFactory& dataFactory) {
  ApplyStoredGRIB(*this, kStoredGRIBCurrent, reader, dataFactory);
}

void TPackageMaps::BuildSimulatorWindCube(TDataFactory& dataFactory) {
  // There is no cube to build: the values of this source live in the coach-boat wind field, which
  // IntpSimulatorWind lays and fills. This call just makes it the shown boat's wind.
  SetSourceActive(TFieldSource::SimulatorWind, dataFactory.IndexBoat, dataFactory);
}

void TPackageMaps::BuildPatternWindCube(int32_t boat, TDataFactory& dataFactory) {
  TInterfaceRouting& routing = dataFactory.InterfaceRouting;
  const size_t b = static_cast<size_t>(boat);
  TCube2D& cube = *routing.PatternWindCube[b];
  // The grid is laid once and kept as long as the cube stays applied; later calls go straight to
  // the switch. A changed TrueWindGrid takes effect here after BuildTrueWindCube has cleared the
  // applied mark.
  if (!cube.GetIsApplied()) {
    cube.SetDataArea(SeaMap);
    SetGridRegular(nullptr, routing.TrueWindGrid[b], cube);
    cube.SetIsApplied(true);
  }
  SetSourceActive(TFieldSource::PatternWind, dataFactory.IndexBoat, dataFactory);
}

// ---- Current --------------------------------------------------------------------------------

void TPackageMaps::BuildGRIBCurrentCube(TProgressBar* progressBar, int32_t boat,
                                        TDataFactory& dataFactory) {
  TInterfaceRouting& routing = dataFactory.InterfaceRouting;
  const size_t b = static_cast<size_t>(boat);
  TCube2D& data = *routing.GRIBCurrentDataCube[b];
  TCube2D& grid = *routing.GRIBCurrentCube[b];
  // The file's cube and the chart grid get the same time shift and speed scale, so that both stand
  // for the same shifted and scaled current.
  for (TCube2D* cube : {&data, &grid}) {
    cube->SetTimeShift(TMathTools::GetTimeShift(routing.GRIBCurrentTimeShift[b]));
    cube->SetSpeedScale(TMathTools::GetSpeedScale(routing.GRIBCurrentSpeedChange[b]));
  }
  // The current is drawn inside the file's area only.
  data.ClearVektorArea(boat);
  data.AddVektorArea(boat, data.GetDataArea());
  SetGridRegularMask(progressBar, routing.GRIBCurrentGrid[b], data, grid, false);
  ToolFactory->CubeTools->IntpCubeAtGrid(progressBar, data, grid);
  SetSourceActive(TFieldSource::GRIBCurrent, boat, dataFactory);
}

void TPackageMaps::BuildModelCurrentCube(TProgressBar* progressBar, TDataFactory& dataFactory) {
  TInterfaceRouting& routing = dataFactory.InterfaceRouting;
  const int32_t boat = dataFactory.IndexBoat;
  const size_t b = static_cast<size_t>(boat);
  TCube2D& data = *routing.ModelCurrentDataCube[b];
  TCube2D& grid = *routing.ModelCurrentCube[b];
  SetGridRegularMask(progressBar, routing.ModelCurrentGrid[b], data, grid, false);
  // Both cubes are marked as indexed before the interpolation, which works on the model's packed
  // fields and not on plain vectors as IntpCubeAtGrid does for the GRIB sources.
  data.SetIsIndexed(true);
  grid.SetIsIndexed(true);
  ToolFactory->CubeTools->IntpUnpackedCubeAtGrid(progressBar, data, grid);
  // The reference tide belongs to the model data and is handed on to the grid, since IntpCurrent
  // and IntpAllCubes pass the grid cube, not the data cube, to GetModelCurrent.
  grid.SetRefTide(data.GetRefTide());
  SetSourceActive(TFieldSource::ModelCurrent, boat, dataFactory);
  // SetSourceActive switches the chart grid's cube alone, so the data cube's own switches are set
  // here.
  data.SetIsActive(true);
  data.SetIsApplied(true);
}

void TPackageMaps::BuildSimulatorCurrentCube(int32_t boat, TDataFactory& dataFactory) {
  // As with the coach-boat wind, this is a switch without a build; IntpSimulatorCurrent fills the
  // field.
  SetSourceActive(TFieldSource::SimulatorCurrent, boat, dataFactory);
}

void TPackageMaps::BuildTrackCurrentCube(int32_t boat, TDataFactory& dataFactory) {
  SetSourceActive(TFieldSource::TrackCurrent, boat, dataFactory);
}

void TPackageMaps::BuildSynthCurrentDataCube(int32_t boat, TInterfaceRouting& routing) {
  const size_t b = static_cast<size_t>(boat);
  TCube2D& data = *routing.SynthCurrentDataCube[b];
  const int32_t count = routing.SynthCurrentGridCount[b];
  // The square grid must be laid before the fields are unpacked, and the same count serves both,
  // so the matrices have to match SynthCurrentGridCount.
  SetGridRegularSquare(count, data, routing.SynthCurrentGridDim[b]);
  const TMatrixInt32* fields[kSynthFieldCount] = {&routing.SynthCurrentField1[b],
                                                  &routing.SynthCurrentField2[b],
                                                  &routing.SynthCurrentField3[b]};
  for (int32_t n = 0; n < kSynthFieldCount; ++n) {
    ToolFactory->CubeTools->UnpackField(data, n, count, *fields[n]);
  }
}

// The result is a change and not a factor: index 13 gives (65 - 50) / 100 = 0.15, that is 15 %
// faster, and index 5 gives -0.25. Nothing is clamped here, so the index must lie in 0..20 for the
// stated range.
float TPackageMaps::GetSynthSpeedScale(int32_t boat, const TInterfaceRouting& routing) const {
  const float index = static_cast<float>(routing.SynthCurrentScaleSpeed[static_cast<size_t>(boat)]);
  return (kSynthScaleStep * index - kSynthSpeedZero) / kSynthSpeedPercent;
}

// One index step is 5 degrees: index 21 gives 105 - 90 = 15 and index 0 gives -90. The index must
// lie in 0..36 to stay within the stated range, as nothing is clamped here.
float TPackageMaps::GetSynthAngleScale(int32_t boat, const TInterfaceRouting& routing) const {
  const float index = static_cast<float>(routing.SynthCurrentScaleAngle[static_cast<size_t>(boat)]);
  return kSynthScaleStep * index - kSynthAngleZeroDeg;
}

void TPackageMaps::BuildSynthCurrentCube(TDataFactory& dataFactory) {
  TInterfaceRouting& routing = dataFactory.InterfaceRouting;
  const int32_t boat = dataFactory.IndexBoat;
  const size_t b = static_cast<size_t>(boat);
  // The data cube is unpacked anew from the routing's matrices on each build. The calibration
  // below changes that cube in place, so without a fresh start a second build would scale and turn
  // the current twice.
  BuildSynthCurrentDataCube(boat, routing);
  TCube2D& data = *routing.SynthCurrentDataCube[b];
  TCube2D& grid = *routing.SynthCurrentCube[b];
  SetGridRegularMask(nullptr, routing.SynthCurrentGrid[b], data, grid, false);
  const TCubeTools& cubeTools = *ToolFactory->CubeTools;
  // Comes before the interpolation onto the chart grid, so that the grid takes over the scaled and
  // turned vectors.
  cubeTools.IntpCubeCalibrate(data, GetSynthSpeedScale(boat, routing),
                              GetSynthAngleScale(boat, routing));
  cubeTools.IntpCubeAtGrid(nullptr, data, grid);
  SetSourceActive(TFieldSource::SynthCurrent, boat, dataFactory);
}

void TPackageMaps::ClearAllCurrent(TDataFactory& dataFactory) {
  TInterfaceRouting& routing = dataFactory.InterfaceRouting;
  TInterfaceCoachBoat& coachBoat = dataFactory.InterfaceCoachBoat;
  // One lock spans all boats, so that a reader under it does not find some boats with a current
  // and others without.
  std::lock_guard lock(dataFactory.SharedStateLock);
  for (size_t b = 0; b < BoatCount; ++b) {
    // With the index at None, IntpAllSimulatorCurrent passes the boat over as well.
    routing.IndexCurrent[b] = SourceCode(TCurrentSource::None);
    for (TCube2D* cube : {routing.ModelCurrentCube[b].get(), routing.GRIBCurrentCube[b].get(),
                          routing.SynthCurrentCube[b].get()}) {
      // Both switches are needed: IsActive ends the use as the boat's current, and IsApplied keeps
      // IntpAllCubes from bringing the cube to each new time. The data cubes are not touched.
      cube->SetIsActive(false);
      cube->SetIsApplied(false);
    }
    TSimulatorField& field = coachBoat.ListCurrentField.Items(static_cast<int32_t>(b));
    field.IsActive = false;
    field.IsApplied = false;
    routing.TrackCurrent[b].IsActive = false;
    routing.TrackCurrent[b].IsApplied = false;
  }
}

// ---- At the shown time ----------------------------------------------------------------------

void TPackageMaps::IntpPattern(int32_t boat, TInterfaceRouting& routing,
                               const TInterfaceTime& time) {
  const size_t b = static_cast<size_t>(boat);
  ToolFactory->CubeTools->IntpCubePatterns(
      time.DateTimeGMT, routing.DateTimeGMT, time.TimeZone, routing.TrueWind[b],
      routing.PatternWind[b], routing.PatternWindValid[b], *routing.PatternWindCube[b]);
}

// A cube that follows the shown time: its time-in-range switch, and its values when wanted.
static void FollowShownTime(const TCubeTools& cubeTools, TCube2D& cube, TDateTime shownGMT,
                            bool interpolate) {
  // The range switch is updated even when the values are not, so a cube that is left
  // uninterpolated still tells whether it covers the shown time.
  cube.SetTimeInRange(shownGMT);
  if (interpolate) cubeTools.IntpCubeAtTime(nullptr, &cube, shownGMT);
}

// Apart from the static true wind, which is redone for each boat, a source is followed when it is
// applied, even if another one is active. Switching to it later then finds values for the shown
// time. The synthetic current is the exception below.
void TPackageMaps::IntpAllCubes(TDataFactory& dataFactory) {
  TInterfaceRouting& routing = dataFactory.InterfaceRouting;
  const TInterfaceCoachBoat& coachBoat = dataFactory.InterfaceCoachBoat;
  const TCubeTools& cubeTools = *ToolFactory->CubeTools;
  const TDateTime shownGMT = dataFactory.InterfaceTime.DateTimeGMT;
  for (int32_t boat = 0; boat < static_cast<int32_t>(BoatCount); ++boat) {
    const size_t b = static_cast<size_t>(boat);
    // The static wind's fields lie around the time they were set for, so they are moved to the new
    // shown time and refilled before the interpolation. Without this the shown time could leave
    // the span they cover.
    SetTimeFieldsWind(kTrueWindTimePatternS, *routing.TrueWindCube[b], dataFactory.InterfaceTime);
    SetPolarWind(*routing.TrueWindCube[b], routing.TrueWind[b]);
    cubeTools.IntpCubeAtTime(nullptr, routing.TrueWindCube[b].get(), shownGMT);
    if (routing.GRIBWindCube[b]->GetIsApplied()) {
      FollowShownTime(cubeTools, *routing.GRIBWindCube[b], shownGMT, true);
    }
    if (routing.PatternWindCube[b]->GetIsApplied()) {
      IntpPattern(boat, routing, dataFactory.InterfaceTime);
    }
    if (coachBoat.ListWindField.Items(boat).IsApplied) IntpSimulatorWind(boat, dataFactory);
    if (routing.ModelCurrentCube[b]->GetIsApplied()) {
      // The tidal model computes its values for the shown time directly, so this cube takes
      // neither a range switch nor IntpCubeAtTime here.
      PackageTides.GetModelCurrent(nullptr, shownGMT, dataFactory,
                                   routing.ModelCurrentCube[b].get());
    }
    if (routing.GRIBCurrentCube[b]->GetIsApplied()) {
      FollowShownTime(cubeTools, *routing.GRIBCurrentCube[b], shownGMT, true);
    }
    if (coachBoat.ListCurrentField.Items(boat).IsApplied) IntpSimulatorCurrent(boat, dataFactory);
    if (routing.TrackCurrent[b].IsApplied) IntpTrackCurrent(boat, dataFactory);
    TCube2D& synth = *routing.SynthCurrentCube[b];
    // While not active, the synthetic cube gets its range switch alone; its values stay at the
    // time of its last interpolation until it is active again.
    if (synth.GetIsApplied()) FollowShownTime(cubeTools, synth, shownGMT, synth.GetIsActive());
  }
}

void TPackageMaps::IntpWindAllBoats(TInterfaceRouting& routing, const TInterfaceTime& time) {
  for (size_t b = 0; b < BoatCount; ++b) {
    // Interpolates between the time fields as they stand and does not move them, so the shown time
    // should still lie in the span set by the last FillTrueWindCube or IntpAllCubes.
    ToolFactory->CubeTools->IntpCubeAtTime(nullptr, routing.TrueWindCube[b].get(),
                                           time.DateTimeGMT);
  }
}

void TPackageMaps::IntpWind(int32_t boat, TDataFactory& dataFactory) {
  TInterfaceRouting& routing = dataFactory.InterfaceRouting;
  const TCubeTools& cubeTools = *ToolFactory->CubeTools;
  const TDateTime shownGMT = dataFactory.InterfaceTime.DateTimeGMT;
  const size_t b = static_cast<size_t>(boat);
  TCube2D& trueWind = *routing.TrueWindCube[b];
  if (trueWind.GetIsActive()) cubeTools.IntpCubeAtTime(nullptr, &trueWind, shownGMT);
  TCube2D& grib = *routing.GRIBWindCube[b];
  // Applied and active are tested apart: the range switch is kept current for a wind that is
  // merely applied, while the interpolation is done for the active one.
  if (grib.GetIsApplied()) grib.SetTimeInRange(shownGMT);
  if (grib.GetIsActive()) cubeTools.IntpCubeAtTime(nullptr, &grib, shownGMT);
  const TListSimulatorField& windFields = dataFactory.InterfaceCoachBoat.ListWindField;
  if (windFields.Items(dataFactory.IndexBoat).IsActive) IntpSimulatorWind(boat, dataFactory);
  if (routing.PatternWindCube[b]->GetIsActive()) {
    IntpPattern(boat, routing, dataFactory.InterfaceTime);
  }
}

// Brings the shown boat's active current to the shown time and leaves the other boats to
// IntpAllCubes. The GRIB and synthetic cubes also get their range switch while they are just
// applied.
void TPackageMaps::IntpCurrent(TDataFactory& dataFactory) {
  TInterfaceRouting& routing = dataFactory.InterfaceRouting;
  const TCubeTools& cubeTools = *ToolFactory->CubeTools;
  const TDateTime shownGMT = dataFactory.InterfaceTime.DateTimeGMT;
  const int32_t boat = dataFactory.IndexBoat;
  const size_t b = static_cast<size_t>(boat);
  TCube2D& grib = *routing.GRIBCurrentCube[b];
  if (grib.GetIsApplied()) grib.SetTimeInRange(shownGMT);
  if (grib.GetIsActive()) cubeTools.IntpCubeAtTime(nullptr, &grib, shownGMT);
  if (routing.ModelCurrentCube[b]->GetIsActive()) {
    PackageTides.GetModelCurrent(nullptr, shownGMT, dataFactory, routing.ModelCurrentCube[b].get());
  }
  TCube2D& synth = *routing.SynthCurrentCube[b];
  if (synth.GetIsApplied()) synth.SetTimeInRange(shownGMT);
  if (dataFactory.InterfaceCoachBoat.ListCurrentField.Items(boat).IsActive) {
    IntpSimulatorCurrent(boat, dataFactory);
  }
  if (routing.TrackCurrent[b].IsActive) IntpTrackCurrent(boat, dataFactory);
  if (synth.GetIsActive()) cubeTools.IntpCubeAtTime(nullptr, &synth, shownGMT);
}

void TPackageMaps::IntpTrackCurrent(int32_t boat, TDataFactory& dataFactory) {
  std::lock_guard lock(dataFactory.SharedStateLock);
  // A track current has no grid to interpolate, so following the time comes down to marking it
  // applied, which is also what makes IntpAllCubes call this again.
  dataFactory.InterfaceRouting.TrackCurrent[static_cast<size_t>(boat)].IsApplied = true;
}
