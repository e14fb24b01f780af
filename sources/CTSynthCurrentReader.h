#pragma once
// Synthetic current files ("syn" in "SynthCurrent"): three hand-made packed fields on a square
// grid with a caption and a preview picture each.
#include <string>

class TDataFactory;
class TToolFactory;

/// Reads synthetic current files into the shown boat's lists and data cube. Keeps no state.
class TSynthCurrentReader {
 public:
  /// Fields of a synthetic file.
  static constexpr int32_t FieldCount = 3;

  explicit TSynthCurrentReader(TToolFactory* toolFactory) : ToolFactory(toolFactory) {}

  TToolFactory* ToolFactory;

  /// Decodes the file (a full path) whole, then gives the shown boat (IndexBoat) its grid
  /// spacing (value / 10), grid count, the three packed fields (column by column), the three
  /// preview pictures, and a data cube of three fields with the captions as field texts,
  /// marked loaded. Throws EFileDamaged, naming the file and the byte, with nothing of the boat
  /// changed, when the grid has a negative count or more than 65535 points a side, a count does
  /// not fit into the bytes left or the file ends before a field; EFOpenError when it cannot be
  /// read. Nothing else, whatever the bytes.
  void ReadSynthFile(const std::string& FileName, TDataFactory& DataFactory) const;
};
