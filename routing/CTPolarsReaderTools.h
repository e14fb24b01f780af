#pragma once
// The line tools of the polar files: label tests and the split of a labelled line into one row
// of a polar table.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
  /// Splits the line at runs of blanks and reads the columns - 2 values behind its words label
  /// words into list positions 1 .. columns - 2; the edge positions 0 and columns - 1 stay.
  /// Gives why the line gives no row: it holds another number of values, a value is no number
  /// (ParseValue) or one that no Single holds. Then nothing is stored.
  std::optional<std::string> GetListSingle(const std::string& line, int32_t words,
                                           TListSingle& list, int32_t columns);
  /// The number of one value as the polar writer writes it: a decimal number with "." or ","
  /// as its mark, also in exponent form ("2,5E31"), an angle with the degree sign behind it.
  /// Nothing else counts as a number ("seven", "7 kts", "nan"); nullopt for those and for a
  /// number beyond a double.
  static std::optional<double> ParseValue(std::string_view value);
  /// The line with the degree sign in every encoding the files use (the Latin-1 sign, the Mac
  /// sign, which reads as an inverted exclamation mark, and the UTF-8 sign of a file that a
  /// damaged line made read as Windows-1252) written as UTF-8 "°".
  static std::string NormaliseDegreeSign(const std::string& line);

 protected:
  TStringTools StringTools;
};
