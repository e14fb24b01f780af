#pragma once
// Tidal-model current files ("mdl" in "Models"): a tidal atlas of one field per half hour or
// hour around high or low water, for one or more sub-areas, with packed vectors.
#include <string>

#include "sources/CTMapReaderTools.h"

class TCube2D;
class TProgressBar;
class TTMSFMXGrid;

/// Reads and previews tidal-model files. Keeps no state.
class TModelCurrentReader : public TMapReaderTools {
 public:
  explicit TModelCurrentReader(TToolFactory& toolFactory) : TMapReaderTools(toolFactory) {}

  /// Fields of an atlas of TimePatternMin minutes: 27 for 30, 13 for 60, 0 otherwise.
  static int32_t FieldCount(int32_t TimePatternMin);

  /// Empties the cube (not loaded); then, when FileName names a file of "Models", decodes it
  /// whole into the cube and marks it loaded. The grid's preview column gets the file's name,
  /// area, spacing, time pattern and applied state. False when there is no such file. Throws
  /// EFileDamaged as LoadModelCurrentFromStream does, with the cube emptied and not loaded, and
  /// the stream errors of the run-time library (EFOpenError) when the file cannot be read.
  bool ReadModelFile(TProgressBar* ProgressBar, TTMSFMXGrid* Grid, const std::string& FileName,
                     TCube2D& Cube2D);
  /// Reads only the header and writes the grid's preview column with "Preview" in row 5. False when
  /// there is no such file. Fields of a header cut off by the end show as 0; EFOpenError when the
  /// file cannot be opened, nothing else.
  bool PreviewModelFile(TProgressBar* ProgressBar, TTMSFMXGrid* Grid, const std::string& FileName);
  /// Decodes a whole tidal-model file (named fileName in errors) into the empty cube. Throws
  /// EFileDamaged, naming fileName and the byte or point, when the file ends before a field, a
  /// count does not fit into the bytes left, there are more than 4096 sub-areas, the grid has
  /// more than 2^24 nodes (or a negative count), or a point lies in a cell outside the grid;
  /// nothing else, whatever the bytes.
  void LoadModelCurrentFromStream(TStream& stream, const std::string& fileName,
                                  TProgressBar* ProgressBar, TTMSFMXGrid* Grid, TCube2D& Cube2D);

 private:
  /// The full path of a file of "Models"; empty for a name that is no valid file name.
  std::string ModelPath(const std::string& fileName) const;
  /// Sub-area 0's grid: anchor, spacing and node counts into the cube, the grid row, and the node
  /// table, every node masked out until a point takes it.
  void ReadGridHeader(TStream& stream, const std::string& fileName, const TMapArea& area,
                      int32_t timePattern, TTMSFMXGrid* Grid, TCube2D& Cube2D);
  /// Column 1 of the grid, the preview's values, from row 0: name, longitudes, latitudes, row
  /// spacing in metres, time pattern and the last text.
  void WritePreview(TTMSFMXGrid* Grid, const std::string& fileName, const TMapArea& area,
                    float rowSpacingArcMin, int32_t timePatternMin, const std::string& last);
};
