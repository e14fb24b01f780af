#pragma once
// The line tools of the polar files: label tests and the split of a labelled line into one row
// of a polar table.
#include <cstdint>
#include <string>

#include "core/CTStringTools.h"
#include "core/CTTypes.h"

class TToolFactory;

/// Base of the polar reader. The object owns its text tool, so one reader must not be used by
/// two threads at once; each user keeps its own.
class TPolarsReaderTools {
 public:
  explicit TPolarsReaderTools(TToolFactory* toolFactory) : ToolFactory(toolFactory) {}

  /// Not owned.
  TToolFactory* ToolFactory;

  /// The line, leading blanks removed, begins with key (letter case counts).
  static bool GetKey(const std::string& key, const std::string& line);
  /// Splits the line at runs of blanks; true only when it holds exactly columns - 2 values
  /// behind its words label words. Then value i goes to list position i + 1; the edge
  /// positions 0 and columns - 1 stay. On false nothing is stored.
  bool GetListSingle(const std::string& line, int32_t words, TListSingle& list, int32_t columns);
  /// The line with the degree sign in every encoding the files use (the Latin-1 sign and the
  /// Mac sign, which reads as an inverted exclamation mark) written as UTF-8 "°".
  static std::string NormaliseDegreeSign(const std::string& line);

 protected:
  TStringTools StringTools;
};
