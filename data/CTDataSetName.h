#pragma once
// File names of the named data sets (polar tables, boundary sets, course-area sets, timed wind
// patterns): region, name and owner key run together, then the extension. Every part comes
// from a user, a file or a server, so each must pass the one path-name validator before it is
// joined into a name.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

/// Number of characters of an owner key.
inline constexpr size_t kOwnerKeyLength = 11;

/// What became of a named data set given to its package's save. Every outcome but Written wrote
/// nothing: a file of the set's name stays as it was.
enum class TDataSetSaved {
  Written,
  /// The name is empty or makes no file name ("/", "..", too long), alone or joined to the
  /// region and the owner key.
  InvalidName,
  /// The set belongs to a chart and no chart is loaded: its file name has no region.
  NoChart,
  /// The owner key is not 11 characters (a user without an entry in the coach-boat list has
  /// none): no file name can be made.
  NoOwnerKey,
  /// A polar table holds no boat speed: a table of zeros is never written over a file.
  NoBoatSpeeds,
  /// A polar table holds a value no boat has (a speed, angle or time the polar reader refuses):
  /// a file that could not be read back is never written.
  NoBoatValues,
  /// The file could not be written (a full disk, a read-only folder).
  NotWritten,
};

/// reason + ": no <fileKind> file written": the words of every refusal to write a set.
std::string GetDataSetNotWrittenText(std::string_view reason, std::string_view fileKind);

/// Why a set was not written, in the words every place that saves one shows (fileKind names its
/// kind of file: "polar", "boundary", ...); empty for Written.
std::string GetDataSetSavedText(TDataSetSaved saved, std::string_view fileKind);

/// True when region (absent for sets without one) and name are valid path names and the owner
/// key is a valid path name of exactly 11 characters.
bool GetDataSetNameValid(std::optional<std::string_view> region, std::string_view name,
                         std::string_view ownerKey);

/// Why the parts make no file name with the extension: the first of the region (NoChart), the
/// name (InvalidName) and the owner key (NoOwnerKey) that is not valid, or InvalidName when the
/// joined name is no valid path name; nullopt when they make one.
std::optional<TDataSetSaved> GetDataSetNameRefusal(std::optional<std::string_view> region,
                                                   std::string_view name, std::string_view ownerKey,
                                                   std::string_view extension);

/// region + name + ownerKey + "." + extension, with no separators. Raises `EArgumentException`
/// when the parts make no file name (`GetDataSetNameRefusal`), so a bad name never becomes a
/// path.
std::string GetDataSetFileName(std::optional<std::string_view> region, std::string_view name,
                               std::string_view ownerKey, std::string_view extension);

/// Runs write, which writes a set's file under a name already accepted: NotWritten when it
/// raised the platform's input/output error (the file is written whole or not at all, so a file
/// of that name stays as it was), else Written.
TDataSetSaved WriteDataSet(const std::function<void()>& write);
