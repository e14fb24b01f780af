#pragma once
// Reads and writes one polar table as a labelled text file (ORC or HIR layout).
#include <memory>
#include <optional>
#include <string>

#include "routing/CTPolarsReaderTools.h"

class TDataFile;
class TPolars;

/// One reader per user; see TPolarsReaderTools for threads.
class TPolarsReader : public TPolarsReaderTools {
 public:
  explicit TPolarsReader(TToolFactory* toolFactory);
  ~TPolarsReader();
  TPolarsReader(const TPolarsReader&) = delete;
  TPolarsReader& operator=(const TPolarsReader&) = delete;

  /// Holds the lines being read or written.
  std::unique_ptr<TDataFile> DataFile;

  /// Fills the table from the file: reset to its layout, then every labelled line (of a value
  /// only its digits, signs and decimal marks count; none, or more than a double holds, gives
  /// 0). A missing or unreadable file, or a labelled line with the wrong
  /// number of values or a number no Single holds ("1e60"), leaves the table cleared; a file
  /// that gives no boat speed at all leaves it reset to zeros. Either gives the
  /// reason, naming the file (and the line); nullopt when the table was read. The table's
  /// activity is left to the caller. Nothing is thrown for what the file holds.
  std::optional<std::string> LoadPolars(const std::string& fileName, TPolars& polars);
  /// The table holds at least one boat speed above zero.
  static bool HasBoatSpeeds(const TPolars& polars);
  /// Writes the table's file, replacing any file of that name. Raises EFOpenError or
  /// EWriteError; the old file then stays.
  void SavePolars(const std::string& fileName, const TPolars& polars);
};
