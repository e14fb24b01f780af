#pragma once
// Reads and writes one polar table as a labelled text file (ORC or HIR layout).
#include <memory>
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

  /// Fills the table from the file: reset to its layout, then every labelled line. A missing or
  /// unreadable file, or a labelled line with the wrong number of values, leaves the table
  /// cleared. The table's activity is left to the caller. Nothing is thrown for what the file
  /// holds.
  void LoadPolars(const std::string& fileName, TPolars& polars);
  /// Writes the table's file, replacing any file of that name. Raises EFOpenError or
  /// EWriteError; the old file then stays.
  void SavePolars(const std::string& fileName, const TPolars& polars);
};
