/*
 * Loads, saves, lists and deletes the boats' speed tables, picks the one for the tack sailed and
 * reads angles, speeds and manoeuvre times from it. A table has a column per wind speed, the first
 * and last being edges around the data, and a row per wind angle, from the beat to the run. A
 * look-up finds the wind's band and then interpolates between its two columns; a reach is
 * interpolated by angle within each column first. A table whose lists do not fit together gives no
 * band.
 */
#include "routing/CTPackagePolars.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/CTConstants.h"
#include "core/CTMathTools.h"
#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsComboBox.h"
#include "data/CTInterfaceRouting.h"
#include "data/CTListPolars.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"
#include "routing/CTPolarsReader.h"
#include "routing/CTRoutedBoat.h"

namespace {

constexpr const char* kAllRegions = "NOREGION";
constexpr float kOneSecond = 1.0f / SecondsPerHour<float>;
// More rows than any layout has; the row order of a look-up lives on the stack.
constexpr size_t kMaxRows = 16;

// The table has the lists of a layout, so that every index below stays inside them.
bool HasLayout(const TPolars& p) {
  // A negative count wraps to a huge size here, but the signed tests below reject it before the
  // sizes are compared.
  const size_t cols = static_cast<size_t>(p.ACols);
  const size_t rows = static_cast<size_t>(p.ARows);
  // Two edge columns need at least one data column between them, and the beat and the run each
  // need a row.
  if (p.ACols < 3 || p.ARows < 2 || rows > kMaxRows) return false;
  if (p.WindSpeed.size() != cols || p.WindAngle.size() != rows || p.Velocity.size() != rows) {
    return false;
  }
  // The gybe times are not tested here: GetGybeTime does it itself, so a table without them still
  // serves every other look-up.
  for (const TListSingle* list : {&p.BeatAngle, &p.GybeAngle, &p.TackTime}) {
    if (list->size() != cols) return false;
  }
  for (const TListSingle& row : p.Velocity) {
    if (row.size() != cols) return false;
  }
  return true;
}

// Makes no range test of its own; callers rely on HasLayout and on a column they have checked.
float At(const TListSingle& list, int32_t i) { return list[static_cast<size_t>(i)]; }

// A per-column value at the wind speed: linear between the two columns of its band, held at the
// first and last data column outside them (interpolated from column 0 when fromEdge is set).
float ValueByWind(float speed, const TPolars& p, const TListSingle& list, bool fromEdge) {
  // With columns at 0, 6, 8 and 50 knots, a wind of 7 lies in band 1 and gives the mean of columns
  // 1 and 2. A wind of 20 lies in band 2 and gives column 2 as it is. A wind of 3 lies in band 0
  // and gives column 1, or with fromEdge the mean of columns 0 and 1.
  const int32_t band = TPackagePolars::GetIndexWind(speed, p);
  const int32_t cols = p.ACols;
  // Covers a table without layout as well as a wind outside the columns, and keeps a negative
  // index from the reads below.
  if (band < 0) return 0.0f;
  if (band >= cols - 2) return At(list, cols - 2);
  if (band == 0 && !fromEdge) return At(list, 1);
  return TMathTools::GetLinearExpression(speed, At(p.WindSpeed, band), At(list, band),
                                         At(p.WindSpeed, band + 1), At(list, band + 1));
}

// Seconds as hours, never below one second (a value that is no number counts as below).
float SecondsAsHours(float seconds) {
  const float hours = seconds / SecondsPerHour<float>;
  return hours >= kOneSecond ? hours : kOneSecond;
}

// The angle of a row in a column: the beat row at the beat angle, the run row at the gybe angle.
float RowAngle(const TPolars& p, int32_t row, int32_t column) {
  // The entries of WindAngle for the first and last row are not used: those two angles change with
  // the wind speed and come from the column.
  if (row == 0) return At(p.BeatAngle, column);
  if (row == p.ARows - 1) return At(p.GybeAngle, column);
  return At(p.WindAngle, row);
}

// Speed within one column; `column` picks the angles and speeds (an edge column may stand for
// its inner neighbour).
float SpeedInColumn(const TPolars& p, int32_t column, float sailingAngle) {
  // The caller must have tested HasLayout and the column: the order array holds kMaxRows entries,
  // and the steps below need two rows.
  const int32_t rows = p.ARows;
  std::array<int32_t, kMaxRows> order{};
  for (int32_t r = 0; r < rows; ++r) order[static_cast<size_t>(r)] = r;
  // The gybe row moves forward past every row of a larger angle: the order runs by angle.
  const float gybe = RowAngle(p, rows - 1, column);
  // One insertion step, which relies on the other rows already ascending. With rows at 42, 60, 90,
  // 120 and 150 degrees and a gybe angle of 140, the order becomes 0, 1, 2, 3, 5, 4, and an angle
  // of 145 is interpolated between the gybe row and the 150 row.
  for (int32_t at = rows - 1;
       at > 0 && RowAngle(p, order[static_cast<size_t>(at - 1)], column) > gybe; --at) {
    std::swap(order[static_cast<size_t>(at)], order[static_cast<size_t>(at - 1)]);
  }
  // The sign is dropped, so both tacks read the same speeds; the table's angles are in degrees,
  // the argument in radians.
  const float angle = static_cast<float>(std::fabs(sailingAngle * DegPerRad<double>));
  // k stops at rows - 2, so that k + 1 is still a row. An angle below the second row's uses the
  // first pair, one beyond the last row the last pair.
  int32_t k = 0;
  while (k < rows - 2 && RowAngle(p, order[static_cast<size_t>(k + 1)], column) <= angle) ++k;
  const int32_t r1 = order[static_cast<size_t>(k)];
  const int32_t r2 = order[static_cast<size_t>(k + 1)];
  return TMathTools::GetLinearExpression(
      angle, RowAngle(p, r1, column), At(p.Velocity[static_cast<size_t>(r1)], column),
      RowAngle(p, r2, column), At(p.Velocity[static_cast<size_t>(r2)], column));
}

}  // namespace

TPackagePolars::TPackagePolars(TToolFactory* toolFactory)
    : ToolFactory(toolFactory), PolarsReader(std::make_unique<TPolarsReader>(toolFactory)) {}

TPackagePolars::~TPackagePolars() = default;

// ----- Files -------------------------------------------------------------------------------------

std::string TPackagePolars::FullFileName(const TPolars& polars) const {
  return ToolFactory->FileTools->GetFileName(kFolderPolars, polars.GetFileName());
}

std::optional<std::string> TPackagePolars::LoadPolars(TPolars& polars) {
  // A name that cannot be a file name names no file: the table ends cleared, as for a
  // missing file.
  if (!polars.GetFileNameValid()) {
    polars.Clear();
    return std::nullopt;
  }
  std::optional<std::string> refusal = PolarsReader->LoadPolars(FullFileName(polars), polars);
  // Kept with the table as well as returned; an accepted file clears the text of an earlier
  // refusal.
  polars.Refusal = refusal.value_or("");
  return refusal;
}

TDataSetSaved TPackagePolars::SavePolars(const TPolars& polars) {
  // All refusals come before the write, so a refused table leaves its file on disk as it was.
  if (const auto refused = polars.GetFileNameRefusal()) return *refused;
  if (!polars.HasBoatSpeeds()) return TDataSetSaved::NoBoatSpeeds;
  if (!TPolarsReader::HasOnlyBoatValues(polars)) return TDataSetSaved::NoBoatValues;
  return WriteDataSet([&] { PolarsReader->SavePolars(FullFileName(polars), polars); });
}

void TPackagePolars::DeletePolars(const TPolars& polars) {
  if (!polars.GetFileNameValid()) return;
  const std::string fileName = FullFileName(polars);
  if (FileExists(fileName)) ::DeleteFile(fileName);
}

TListString TPackagePolars::LoadAllPolars(TInterfaceRouting& routing) {
  TListString refusals;
  for (int32_t boat = 0; boat < static_cast<int32_t>(BoatCount); ++boat) {
    for (TListPolars* list :
         {&routing.ListPolarsORC, &routing.ListPolarsHIRP, &routing.ListPolarsHIRS}) {
      const std::optional<std::string> refusal = LoadPolars(list->Items(boat));
      // Equal texts are listed once, as when several boats use the same refused file.
      if (refusal && std::ranges::find(refusals, *refusal) == refusals.end()) {
        refusals.push_back(*refusal);
      }
    }
  }
  return refusals;
}

void TPackagePolars::LoadListOfPolars(TComboBox* comboBox, TListPolars& list,
                                      const std::string& selectedName) {
  ToolFactory->FileTools->GetListFiles(
      kFolderPolars, kAllRegions, list.AListFiles, list.AListOwnerKey,
      std::string(PolarFormatNames[static_cast<size_t>(list.AFormat)]));
  // The file lists are filled by now, so a caller may pass no combo box to refresh only them.
  if (!comboBox) return;
  TFormTools& form = *ToolFactory->FormTools;
  SetComboBoxItems(form, comboBox, kAllRegions, list.AListFiles);
  SetComboBoxItemIndex(form, comboBox, selectedName);
  // When selectedName matches no entry, the first one is chosen instead.
  if (GetComboBoxItemIndex(form, comboBox) < 0) SetComboBoxItemIndex(form, comboBox, 0);
}

void TPackagePolars::LoadListOfPolarsORC(TComboBox* comboBox, TInterfaceRouting& routing,
                                         int32_t shownBoat) {
  LoadListOfPolars(comboBox, routing.ListPolarsORC, routing.ListPolarsORC.SailedName(shownBoat));
}

void TPackagePolars::LoadListOfPolarsHIR(TComboBox* comboBoxPort, TComboBox* comboBoxStarboard,
                                         TInterfaceRouting& routing, int32_t shownBoat) {
  LoadListOfPolars(comboBoxPort, routing.ListPolarsHIRP,
                   routing.ListPolarsHIRP.SailedName(shownBoat));
  LoadListOfPolars(comboBoxStarboard, routing.ListPolarsHIRS,
                   routing.ListPolarsHIRS.SailedName(shownBoat));
}

void TPackagePolars::GetPolarsNameAndOwner(int32_t index, TPolars& polars,
                                           const TListPolars& list) const {
  // Cleared first, so that an index outside the lists leaves the table without name and owner
  // rather than with the previous ones.
  polars.AName.clear();
  polars.AOwnerKey.clear();
  // Name and owner key are read at the same index of two lists, so it has to lie inside both.
  if (index < 0 || index >= list.AListFiles.Count() || index >= list.AListOwnerKey.Count()) return;
  polars.AName =
      ToolFactory->StringTools->ParseValueInFileName(kAllRegions, list.AListFiles[index]);
  polars.AOwnerKey = list.AListOwnerKey[index];
}

void TPackagePolars::SetMigrationPolars(TDataFactory& dataFactory) {
  const TListString& keys = dataFactory.InterfaceCloudMain.OwnerKey;
  const std::string key = keys.empty() ? std::string() : keys.front();
  for (size_t format = 0; format < PolarFormatNames.size(); ++format) {
    // PolarExtensions and PolarFormatNames are read in parallel: both must list the formats in the
    // same order.
    ToolFactory->FileTools->UpgradeFileNames(kFolderPolars, std::string(PolarExtensions[format]),
                                             std::string(PolarFormatNames[format]), key);
  }
  TInterfaceRouting& routing = dataFactory.InterfaceRouting;
  for (int32_t boat = 0; boat < static_cast<int32_t>(BoatCount); ++boat) {
    for (TListPolars* list :
         {&routing.ListPolarsORC, &routing.ListPolarsHIRP, &routing.ListPolarsHIRS}) {
      TPolars& polars = list->Items(boat);
      // Only active tables without an owner take the key; an owner already set stays.
      if (polars.IsActive && polars.AOwnerKey.empty()) polars.AOwnerKey = key;
    }
  }
}

// ----- Choice of table ---------------------------------------------------------------------------

const TPolars& TPackagePolars::GetEmptyPolars() {
  // Built once on first use and alive until the program ends, so references to it may be handed
  // out freely.
  static const TPolars empty = [] {
    TPolars polars;
    polars.Clear();
    return polars;
  }();
  return empty;
}

const TPolars& TPackagePolars::GetPolarsRouting(int32_t tackSide,
                                                const TInterfaceRouting& routing) {
  // The order of the list below is the order of preference: the ORC table, then the table of the
  // tack sailed, then that of the other tack. On starboard with only a port table, the port table
  // is used. Any tackSide other than TackPort counts as starboard.
  const int32_t boat = TRoutedBoat::Of(routing);
  const TPolars* port = routing.ListPolarsHIRP.SailedItem(boat);
  const TPolars* starboard = routing.ListPolarsHIRS.SailedItem(boat);
  for (const TPolars* polars :
       {routing.ListPolarsORC.SailedItem(boat), tackSide == TackPort ? port : starboard,
        tackSide == TackPort ? starboard : port}) {
    if (polars != nullptr) return *polars;
  }
  // The caller gets a reference in every case and needs no test for null.
  return GetEmptyPolars();
}

// ----- Look-ups ----------------------------------------------------------------------------------

int32_t TPackagePolars::GetIndexWind(float windSpeed, const TPolars& polars) {
  if (!HasLayout(polars)) return -1;
  // Both ends belong to a band, and the lower band wins on a shared column: with columns at 0, 6
  // and 8, a wind of 6 gives band 0. A wind outside the columns, or one that is no number, matches
  // none.
  for (int32_t i = 0; i < polars.ACols - 1; ++i) {
    if (At(polars.WindSpeed, i) <= windSpeed && windSpeed <= At(polars.WindSpeed, i + 1)) return i;
  }
  return -1;
}

int32_t TPackagePolars::GetIndexWind(const TPolar& wind, const TPolars& polars) {
  return GetIndexWind(static_cast<float>(wind.Betrag), polars);
}

float TPackagePolars::GetBeatAngle(const TPolar& wind, const TPolars& polars) {
  return ValueByWind(static_cast<float>(wind.Betrag), polars, polars.BeatAngle, false);
}

float TPackagePolars::GetBeatAngle(const TCartesian& wind, const TPolars& polars) {
  return GetBeatAngle(TMathTools::CartesianToPolar(wind), polars);
}

float TPackagePolars::GetGybeAngle(const TPolar& wind, const TPolars& polars) {
  const float angle = ValueByWind(static_cast<float>(wind.Betrag), polars, polars.GybeAngle, false);
  // The limit is applied after the interpolation, so it holds between columns too.
  return angle > polars.GybeAngleMax ? polars.GybeAngleMax : angle;
}

float TPackagePolars::GetGybeAngle(const TCartesian& wind, const TPolars& polars) {
  return GetGybeAngle(TMathTools::CartesianToPolar(wind), polars);
}

float TPackagePolars::GetBeatSpeed(const TPolar& wind, const TPolars& polars) {
  // Has to come before front(), which must not be called on a table without rows.
  if (!HasLayout(polars)) return 0.0f;
  // Interpolates from column 0, so below the first data column the beat speed moves towards the
  // edge column's value; the run speed stays at the first data column's.
  return ValueByWind(static_cast<float>(wind.Betrag), polars, polars.Velocity.front(), true);
}

float TPackagePolars::GetRunSpeed(const TPolar& wind, const TPolars& polars) {
  if (!HasLayout(polars)) return 0.0f;
  return ValueByWind(static_cast<float>(wind.Betrag), polars, polars.Velocity.back(), false);
}

float TPackagePolars::GetSpeedOfWindOfAngle(int32_t column, const TPolars& polars,
                                            float sailingAngle) {
  // The column is read as given: an edge column is not replaced by its neighbour as it is in
  // GetReachSpeed.
  if (!HasLayout(polars) || column < 0 || column >= polars.ACols) return 0.0f;
  return SpeedInColumn(polars, column, sailingAngle);
}

float TPackagePolars::GetReachSpeed(const TPolar& wind, const TPolars& polars, float sailingAngle) {
  const float speed = static_cast<float>(wind.Betrag);
  const int32_t band = GetIndexWind(speed, polars);
  float result = 0.0f;
  if (band >= 0 && band < polars.ACols - 1) {
    // The edge columns (0 and 50 knots) stand for their inner neighbours.
    const auto inner = [&polars](int32_t c) { return std::clamp(c, 1, polars.ACols - 2); };
    // In an edge band both calls read the same column: with four columns, band 0 gives column 1
    // twice and band 2 gives column 2 twice, so the speed is held there.
    const float r1 = SpeedInColumn(polars, inner(band), sailingAngle);
    const float r2 = SpeedInColumn(polars, inner(band + 1), sailingAngle);
    result = TMathTools::GetLinearExpression(speed, At(polars.WindSpeed, band), r1,
                                             At(polars.WindSpeed, band + 1), r2);
  }
  // Written as a negation so that a result that is no number also falls back to the run speed,
  // like one below 1 or the 0 of a wind without a band.
  if (!(result >= 1.0f)) return GetRunSpeed(wind, polars);
  return result;
}

float TPackagePolars::GetTackTime(const TPolar& wind, const TPolars& polars) {
  // Without a usable table the look-up gives 0, which becomes one second, so the time returned is
  // never zero.
  return SecondsAsHours(
      ValueByWind(static_cast<float>(wind.Betrag), polars, polars.TackTime, false));
}

float TPackagePolars::GetGybeTime(const TPolar& wind, const TPolars& polars) {
  // HasLayout leaves GybeTime out, so its length is compared here before it is indexed by column;
  // if it does not fit, the gybe takes one second.
  const bool hasTimes = HasLayout(polars) && polars.GybeTime.size() == polars.WindSpeed.size();
  const float seconds =
      hasTimes ? ValueByWind(static_cast<float>(wind.Betrag), polars, polars.GybeTime, false)
               : 0.0f;
  return SecondsAsHours(seconds);
}
