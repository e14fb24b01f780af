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

  /// Fills the table from the file: reset to its layout, then every labelled line. The table
  /// takes the file only when all of it was read: every line not blank carries a label, every
  /// labelled line as many numbers (TPolarsReaderTools::ParseValue) as the layout has data
  /// columns, each a value a boat can have within the reader's bounds (boat speeds above 0, also
  /// those velocities made good give along their angles; beat and gybe angles on their side of
  /// a beam reach, or 0 for none; tack and gybe times), and the file gives every line its
  /// layout's writer writes (the tack times may give way to velocities made good). Otherwise
  /// the table stays reset to zeros, its name, owner key and activity kept, and the reason is
  /// given, naming the file and the line; a missing file leaves it cleared. nullopt when the
  /// table was read. Nothing is thrown for what the file holds.
  std::optional<std::string> LoadPolars(const std::string& fileName, TPolars& polars);
  /// A refusal LoadPolars gave for the file fileName (no folder), short enough for a message
  /// line: the file and the line at fault ("Golden10000000001.ORC line 14"); the whole refusal
  /// when it names no line ("Golden10000000001.ORC: no \"Run\" line").
  static std::string ShortRefusal(const std::string& fileName, const std::string& refusal);
  /// Every value the table's file would show is one LoadPolars takes: a table that holds a
  /// value no boat has is written as a file that is refused.
  static bool HasOnlyBoatValues(const TPolars& polars);
  /// Why value cannot stand in list, one of the table's lists that its file carries: it lies
  /// beyond the bounds LoadPolars holds a file to ("is no boat speed (0.1 to 100 knots)");
  /// nullopt when it may stand there, or list is none the file carries.
  static std::optional<std::string> ValueRefusal(const TPolars& polars, const TListSingle& list,
                                                 float value, const TStringTools& strings);
  /// Writes the table's file, replacing any file of that name. Raises EFOpenError or
  /// EWriteError; the old file then stays.
  void SavePolars(const std::string& fileName, const TPolars& polars);
};
