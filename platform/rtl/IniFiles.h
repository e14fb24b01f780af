#pragma once
// Key=value ini files: "[Section]" header lines followed by "Key=Value" lines.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/rtl/Classes.h"

/// An ini file held in memory. Sections and keys are found ignoring ASCII letter case and keep
/// the order of the file; keys and values are trimmed of blanks, lines starting with ";" or "#"
/// are comments, lines outside any section are ignored. Changes reach the disk by UpdateFile or,
/// when any were made, on destruction, always through an atomic write.
class TIniFile {
 public:
  /// Who may read the file once written: as the file or the umask says, or only its owner
  /// (0600, also when an existing file allowed more), for files that hold secrets.
  enum class TAccess { Shared, OwnerOnly };

  /// Reads the file (text policy: UTF-8 or Windows-1252, any line end); a missing file gives an
  /// empty ini. Throws EFOpenError or EReadError when an existing file cannot be read.
  explicit TIniFile(const std::string& fileName, TAccess access = TAccess::Shared);
  /// Saves pending changes; a failure here cannot be reported (call UpdateFile to see it).
  ~TIniFile();
  TIniFile(const TIniFile&) = delete;
  TIniFile& operator=(const TIniFile&) = delete;

  /// The ini's file path as given.
  const std::string& FileName() const { return fileName_; }

  /// The value, or fallback when the section or key is missing.
  std::string ReadString(const std::string& section, const std::string& ident,
                         const std::string& fallback) const;
  /// Sets the value, adding the section and key at the end when missing. Throws
  /// EArgumentException for a text that cannot stand in an ini line (a line break anywhere, an
  /// empty key, a key with "=" or beginning with "[", ";" or "#").
  void WriteString(const std::string& section, const std::string& ident, const std::string& value);
  /// The value read as a decimal integer; fallback when missing or not an integer.
  int32_t ReadInteger(const std::string& section, const std::string& ident, int32_t fallback) const;
  /// Writes the decimal text of value.
  void WriteInteger(const std::string& section, const std::string& ident, int32_t value);
  /// "0" false, other integers true, "True"/"False" in any case; fallback otherwise.
  bool ReadBool(const std::string& section, const std::string& ident, bool fallback) const;
  /// Writes "1" or "0".
  void WriteBool(const std::string& section, const std::string& ident, bool value);

  /// Replaces strings by the section names, in file order.
  void ReadSections(TStringList& strings) const;
  /// Replaces strings by the keys of section, in file order (none when it is missing).
  void ReadSection(const std::string& section, TStringList& strings) const;
  /// True when the section is present.
  bool SectionExists(const std::string& section) const;
  /// True when the key is present in the section.
  bool ValueExists(const std::string& section, const std::string& ident) const;
  /// Removes the section and its keys.
  void EraseSection(const std::string& section);
  /// Removes one key.
  void DeleteKey(const std::string& section, const std::string& ident);

  /// Writes the ini to its file now (UTF-8, LF, a blank line between sections). Throws
  /// EFOpenError or EWriteError; the old file is then unchanged.
  void UpdateFile();

 private:
  struct TEntry {
    std::string Ident;
    std::string Value;
  };
  struct TSection {
    std::string Name;
    std::vector<TEntry> Entries;
  };

  const TSection* FindSection(const std::string& name) const;
  TSection* FindSection(const std::string& name);
  const TEntry* FindEntry(const std::string& section, const std::string& ident) const;
  void Parse(const std::string& text);

  std::string fileName_;
  TAccess access_;
  std::vector<TSection> sections_;
  bool modified_ = false;
};
