#include "routing/CTPolarsReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "core/CTConstants.h"
#include "data/CTDataFile.h"
#include "data/CTListPolars.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"

namespace {

// Tack times that replace the file's when its speeds are velocities made good: the first four
// columns (light air) lose more in a tack.
constexpr float kTackTimeLight = 5.0f;
constexpr float kTackTimeOther = 4.0f;
constexpr int32_t kLightColumns = 4;

enum class TTarget {
  BeatAngle,
  BeatVMG,
  Beat,
  TackTime,
  AngleRow,
  RunVMG,
  Run,
  GybeAngle,
  GybeTime
};

struct TLabel {
  std::string_view Key;
  int32_t Words;
  TTarget Target;
  int32_t AngleRow;  // row of the velocity matrix for an angle row (ORC only)
};

// In matching order: a line is taken by the first label it begins with.
constexpr std::array<TLabel, 16> kLabels = {{
    {"Beat Angles", 2, TTarget::BeatAngle, 0},
    {"Beat VMG", 2, TTarget::BeatVMG, 0},
    {"Beat", 1, TTarget::Beat, 0},
    {"Tack Time", 2, TTarget::TackTime, 0},
    {"52\xC2\xB0", 1, TTarget::AngleRow, 1},
    {"60\xC2\xB0", 1, TTarget::AngleRow, 2},
    {"75\xC2\xB0", 1, TTarget::AngleRow, 3},
    {"90\xC2\xB0", 1, TTarget::AngleRow, 4},
    {"110\xC2\xB0", 1, TTarget::AngleRow, 5},
    {"120\xC2\xB0", 1, TTarget::AngleRow, 6},
    {"135\xC2\xB0", 1, TTarget::AngleRow, 7},
    {"150\xC2\xB0", 1, TTarget::AngleRow, 8},
    {"Run VMG", 2, TTarget::RunVMG, 0},
    {"Run", 1, TTarget::Run, 0},
    {"Gybe Angles", 2, TTarget::GybeAngle, 0},
    {"Gybe Time", 2, TTarget::GybeTime, 0},
}};
constexpr size_t kFirstAngleLabel = 4;
constexpr size_t kAngleLabels = 8;

const TLabel* FindLabel(const std::string& line) {
  for (const TLabel& label : kLabels) {
    if (TPolarsReaderTools::GetKey(std::string(label.Key), line)) return &label;
  }
  return nullptr;
}

// The list a label fills; nullptr for an angle row that the table's layout does not have.
TListSingle* TargetList(const TLabel& label, TPolars& polars) {
  const size_t lastRow = polars.Velocity.size() - 1;
  switch (label.Target) {
    case TTarget::BeatAngle:
      return &polars.BeatAngle;
    case TTarget::BeatVMG:
    case TTarget::Beat:
      return &polars.Velocity[0];
    case TTarget::TackTime:
      return &polars.TackTime;
    // Only the ORC layout has the fixed angle rows; a HIR file's angle lines are ignored.
    case TTarget::AngleRow:
      return polars.AFormat == PolarFormatORC
                 ? &polars.Velocity[static_cast<size_t>(label.AngleRow)]
                 : nullptr;
    case TTarget::RunVMG:
    case TTarget::Run:
      return &polars.Velocity[lastRow];
    case TTarget::GybeAngle:
      return &polars.GybeAngle;
    case TTarget::GybeTime:
      return &polars.GybeTime;
  }
  return nullptr;
}

// Speeds given as velocity made good become boat speeds along the sailed angle.
void ConvertVMG(TPolars& polars, bool beatVMG, bool runVMG) {
  TListSingle& beat = polars.Velocity.front();
  TListSingle& run = polars.Velocity.back();
  for (size_t i = 0; i < static_cast<size_t>(polars.ACols); ++i) {
    if (beatVMG && polars.BeatAngle[i] < 90.0f) {
      beat[i] = static_cast<float>(beat[i] / std::cos(polars.BeatAngle[i] * RadPerDeg<double>));
    }
    if (runVMG && polars.GybeAngle[i] > 90.0f) {
      run[i] =
          static_cast<float>(run[i] / std::cos((180.0f - polars.GybeAngle[i]) * RadPerDeg<double>));
    }
    if (beatVMG || runVMG) {
      polars.TackTime[i] =
          static_cast<int32_t>(i) < kLightColumns ? kTackTimeLight : kTackTimeOther;
    }
  }
}

}  // namespace

TPolarsReader::TPolarsReader(TToolFactory* toolFactory)
    : TPolarsReaderTools(toolFactory), DataFile(std::make_unique<TDataFile>()) {}

TPolarsReader::~TPolarsReader() = default;

std::optional<std::string> TPolarsReader::LoadPolars(const std::string& fileName, TPolars& polars) {
  const std::string name = ExtractFileName(fileName);
  polars.Reset();
  if (!FileExists(fileName)) {
    polars.Clear();
    return name + ": not found";
  }
  if (!DataFile->ReadLines(fileName) || polars.ARows < 2) {
    polars.Clear();
    return name + ": cannot be read";
  }
  // Read into a copy, so that the table changes only with a whole file.
  TPolars read;
  polars.CopyTo(read);
  bool beatVMG = false;
  bool runVMG = false;
  for (int32_t n = 1; n < DataFile->ListLines.Count(); ++n) {
    const std::string line = NormaliseDegreeSign(DataFile->ListLines.Strings(n));
    const TLabel* label = FindLabel(line);
    if (!label) continue;
    TListSingle* list = TargetList(*label, read);
    if (!list) continue;
    const std::string where =
        name + ": line " + std::to_string(n + 1) + " (\"" + std::string(label->Key) + "\") ";
    if (!GetListSingle(line, label->Words, *list, read.ACols)) {
      polars.Clear();
      return where + "does not hold " + std::to_string(read.ACols - 2) + " values";
    }
    // 39 digits are a double, but as a Single they are infinity, which no routing can sail with.
    if (!std::all_of(list->begin(), list->end(),
                     [](float value) { return std::isfinite(value); })) {
      polars.Clear();
      return where + "holds a number beyond a Single";
    }
    beatVMG = beatVMG || label->Target == TTarget::BeatVMG;
    runVMG = runVMG || label->Target == TTarget::RunVMG;
  }
  // A file without one speed is no polar table; the table keeps its name but no values, so that
  // the caller can say why every routing with it fails.
  if (!HasBoatSpeeds(read)) {
    return name + ": no line gives a boat speed";
  }
  ConvertVMG(read, beatVMG, runVMG);
  read.CopyTo(polars);
  return std::nullopt;
}

bool TPolarsReader::HasBoatSpeeds(const TPolars& polars) {
  return std::any_of(polars.Velocity.begin(), polars.Velocity.end(), [](const TListSingle& row) {
    return std::any_of(row.begin(), row.end(), [](float speedKn) { return speedKn > 0.0f; });
  });
}

void TPolarsReader::SavePolars(const std::string& fileName, const TPolars& polars) {
  TStringList& lines = DataFile->ListLines;
  lines.Clear();
  const size_t last = static_cast<size_t>(polars.ACols - 1);
  const auto row = [&](std::string label, const TListSingle& values, bool degrees) {
    for (size_t i = 1; i < last; ++i) {
      label +=
          ' ' + (degrees ? StringTools.FormatAngle(values[i]) : StringTools.Format(values[i], 1));
    }
    lines.Add(label);
  };
  std::string heading = "Wind Velocity";
  for (size_t i = 1; i < last; ++i)
    heading += ' ' + StringTools.Format(polars.WindSpeed[i], 0) + " kts";
  lines.Add(heading);
  row("Beat Angles", polars.BeatAngle, true);
  row("Beat", polars.Velocity.front(), false);
  row("Tack Time", polars.TackTime, false);
  if (polars.AFormat == PolarFormatORC) {
    for (size_t a = 0; a < kAngleLabels; ++a) {
      const TLabel& label = kLabels[kFirstAngleLabel + a];
      row(std::string(label.Key), polars.Velocity[static_cast<size_t>(label.AngleRow)], false);
    }
  }
  row("Run", polars.Velocity.back(), false);
  row("Gybe Angles", polars.GybeAngle, true);
  if (polars.AFormat == PolarFormatHIR) row("Gybe Time", polars.GybeTime, false);
  DataFile->WriteLines(fileName);
}
