#include "sources/CTModelCurrentReader.h"

#include <algorithm>

#include "core/CTConstants.h"
#include "core/CTStringTools.h"
#include "data/CTCube2D.h"
#include "data/CTCubeTools.h"
#include "data/CTFormTools.h"
#include "data/CTFormToolsGrid.h"
#include "data/CTFormToolsProgress.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"
#include "sources/CTSourceFiles.h"

static constexpr const char* kModelsFolder = "Models";
// The preview's column of values: its rows are the file's name, longitudes, latitudes, row
// spacing, time pattern and the last text.
static constexpr int32_t kPreviewColumn = 1;
static constexpr int32_t kPreviewSteps = 5;
// Bytes an entry takes at least: a point of sub-area 0 (position, grid cell), a point of a
// further sub-area (position), an outline point, a sub-area (position and outline counts).
static constexpr int64_t kBytesGridPoint = 16;
static constexpr int64_t kBytesPoint = 8;
static constexpr int64_t kBytesSubArea = 8;
static constexpr int64_t kBytesGridHeader = 24;  // anchor, spacing, node counts
// The node table of sub-area 0 is allocated in one block from the grid counts, which no byte
// count bounds: their product is held to what a table may take, and so is each count by itself,
// so that an empty side cannot carry a nonsense other one into the grid description.
static constexpr int64_t kMaxGridNodes = 1 << 24;

static bool IsGridCount(int32_t count) { return count >= 0 && count <= kMaxGridNodes; }
// Each sub-area takes as little as 8 bytes of the file but gets its own lists for every field
// (27 at most): their count is held to what an atlas has, so that a file of empty sub-areas
// cannot ask for a thousand times its size in memory.
static constexpr int32_t kMaxSubAreas = 4096;

int32_t TModelCurrentReader::FieldCount(int32_t TimePatternMin) {
  if (TimePatternMin == 30) return 27;
  if (TimePatternMin == 60) return 13;
  return 0;
}

std::string TModelCurrentReader::ModelPath(const std::string& fileName) const {
  if (!IsValidPathName(fileName)) return {};
  return ToolFactory.FileTools->GetFileName(kModelsFolder, fileName);
}

void TModelCurrentReader::WritePreview(TTMSFMXGrid* Grid, const std::string& fileName,
                                       const TMapArea& area, float rowSpacingArcMin,
                                       int32_t timePatternMin, const std::string& last) {
  const TStringTools& text = *ToolFactory.StringTools;
  const std::string cells[] = {
      ExtractFileNameWithoutExt(fileName),
      text.FormatLongitude(area.P1, area.P2),
      text.FormatLatitude(area.P1, area.P2),
      text.FormatMeter(rowSpacingArcMin * MetersPerSeaMile),
      text.FormatMinute(static_cast<float>(timePatternMin)),
      last,
  };
  for (int32_t row = 0; row < static_cast<int32_t>(std::size(cells)); ++row) {
    SetGridCellAsStringThreadSafe(*ToolFactory.FormTools, Grid, kPreviewColumn, row, cells[row]);
  }
}

// The packed vectors of every field of one sub-area, field by field, point by point.
static void ReadValues(TStream& stream, TCube2D& cube, int32_t nCube, int32_t fields,
                       int32_t points, TFormTools& form, TProgressBar* progressBar) {
  const int32_t progressEvery = std::max(1, points / 5);
  for (int32_t f = 0; f < fields; ++f) {
    cube.AddVektors(nCube, f, points);
    for (int32_t p = 0; p < points; ++p) {
      cube.SetVektor(nCube, f, p, TMapReaderTools::ReadInt32(stream));
      if (nCube == 0 && p % progressEvery == 0) StepProgressBar(form, progressBar);
    }
  }
}

static void ReadOutline(TStream& stream, TCube2D& cube, int32_t nCube,
                        const std::string& fileName) {
  const int32_t count = TMapReaderTools::ReadCount(stream, kBytesPoint, fileName);
  for (int32_t a = 0; a < count; ++a) {
    cube.AddVektorArea(nCube, TMapReaderTools::ReadMinutes(stream));
  }
}

// The positions of one sub-area; those of sub-area 0 (gridded) with their grid cells, which go
// into the node table.
static void ReadPoints(TStream& stream, const std::string& fileName, TCube2D& cube, int32_t nCube,
                       int32_t points, TFormTools& form, TProgressBar* progressBar) {
  const bool gridded = nCube == 0;
  const int32_t progressEvery = std::max(1, points / 5);
  for (int32_t p = 0; p < points; ++p) {
    cube.AddPosition(nCube, TMapReaderTools::ReadMinutes(stream), false);
    if (!gridded) continue;
    if (p % progressEvery == 0) StepProgressBar(form, progressBar);
    const int32_t ix = TMapReaderTools::ReadInt32(stream);
    const int32_t iy = TMapReaderTools::ReadInt32(stream);
    if (ix < 0 || iy < 0 || ix >= cube.GetGridCountX() || iy >= cube.GetGridCountY()) {
      throw EFileDamaged(fileName + " is damaged: point " + std::to_string(p) + " lies in cell (" +
                         std::to_string(ix) + ", " + std::to_string(iy) + ") outside the grid");
    }
    cube.SetPositionIndices(ix, iy, p);
  }
}

void TModelCurrentReader::ReadGridHeader(TStream& stream, const std::string& fileName,
                                         const TMapArea& area, int32_t timePattern,
                                         TTMSFMXGrid* Grid, TCube2D& Cube2D) {
  RequireBytes(stream, kBytesGridHeader, fileName);
  Cube2D.SetGridAnchor(ReadMinutes(stream));
  Cube2D.SetGridType(TCube2D::kGridRegularMask);
  const TPointF spacing = ReadPointF(stream);
  Cube2D.SetGridDim(spacing);
  const int32_t countX = ReadInt32(stream);
  const int32_t countY = ReadInt32(stream);
  if (!IsGridCount(countX) || !IsGridCount(countY) || int64_t{countX} * countY > kMaxGridNodes) {
    throw EFileDamaged(fileName + " is damaged: a grid of " + std::to_string(countX) + " x " +
                       std::to_string(countY) + " nodes");
  }
  Cube2D.SetGridCount(countX, countY);
  WritePreview(Grid, fileName, area, spacing.Y, timePattern,
               ToolFactory.StringTools->FormatApplied(Cube2D.GetIsApplied()));
  Cube2D.AddPositionIndices(countX, countY, -1);
}

void TModelCurrentReader::LoadModelCurrentFromStream(TStream& stream, const std::string& fileName,
                                                     TProgressBar* ProgressBar, TTMSFMXGrid* Grid,
                                                     TCube2D& Cube2D) {
  TFormTools& form = *ToolFactory.FormTools;
  StepProgressBar(form, ProgressBar);
  RequireBytes(stream, 8, fileName);
  Cube2D.SetRefTide(ReadInt32(stream));
  const int32_t timePattern = ReadInt32(stream);
  Cube2D.SetTimePattern(timePattern);
  const int32_t fields = FieldCount(timePattern);
  Cube2D.AddTimeFields(fields);
  TMapArea area;
  RequireBytes(stream, 16, fileName);
  ReadDataArea(stream, area);
  Cube2D.SetDataArea(area.P1, area.P2);
  const int32_t cubes = ReadCount(stream, kBytesSubArea, fileName);
  if (cubes > kMaxSubAreas) {
    throw EFileDamaged(fileName + " is damaged: " + std::to_string(cubes) +
                       " sub-areas, more than the " + std::to_string(kMaxSubAreas) +
                       " a model may have");
  }
  if (cubes > 0) Cube2D.AddCubes(cubes - 1, fields);
  StepProgressBar(form, ProgressBar);
  for (int32_t c = 0; c < cubes; ++c) {
    const bool gridded = c == 0;
    if (gridded) ReadGridHeader(stream, fileName, area, timePattern, Grid, Cube2D);
    const int64_t pointBytes = (gridded ? kBytesGridPoint : kBytesPoint) + BytesPerValue * fields;
    const int32_t points = ReadCount(stream, pointBytes, fileName);
    ReadPoints(stream, fileName, Cube2D, c, points, form, gridded ? ProgressBar : nullptr);
    ReadValues(stream, Cube2D, c, fields, points, form, gridded ? ProgressBar : nullptr);
    ReadOutline(stream, Cube2D, c, fileName);
    if (!gridded) StepProgressBar(form, ProgressBar);
  }
  Cube2D.SetRegion(ChangeFileExt(ExtractFileName(fileName), ChartExt));
  Cube2D.SetIsLoaded(true);
}

bool TModelCurrentReader::ReadModelFile(TProgressBar* ProgressBar, TTMSFMXGrid* Grid,
                                        const std::string& FileName, TCube2D& Cube2D) {
  Cube2D.Clear();
  Cube2D.SetIsLoaded(false);
  const std::string path = ModelPath(FileName);
  if (path.empty() || !FileExists(path)) return false;
  TMemoryStream stream;
  stream.LoadFromFile(path);
  // Decoded apart and handed over whole: a damaged file leaves the cube empty, not loaded.
  TCube2D cube;
  cube.SetIsApplied(Cube2D.GetIsApplied());  // the grid row shows the cube's applied state
  LoadModelCurrentFromStream(stream, FileName, ProgressBar, Grid, cube);
  ToolFactory.CubeTools->MoveTo(cube, Cube2D);
  return true;
}

bool TModelCurrentReader::PreviewModelFile(TProgressBar* ProgressBar, TTMSFMXGrid* Grid,
                                           const std::string& FileName) {
  const std::string path = ModelPath(FileName);
  if (path.empty() || !FileExists(path)) return false;
  TFileStream stream(path, fmOpenRead);
  ReadInt32(stream);  // reference tide: not shown
  const int32_t timePattern = ReadInt32(stream);
  TMapArea area;
  ReadDataArea(stream, area);
  const int32_t cubes = ReadInt32(stream);
  float rowSpacing = 0.0f;
  if (cubes >= 1) {
    ReadMinutes(stream);  // anchor
    rowSpacing = ReadPointF(stream).Y;
  }
  WritePreview(Grid, FileName, area, rowSpacing, timePattern, "Preview");
  for (int32_t s = 0; s < kPreviewSteps; ++s) StepProgressBar(*ToolFactory.FormTools, ProgressBar);
  return true;
}
