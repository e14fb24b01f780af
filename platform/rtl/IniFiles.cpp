/*
 * Keeps an ini file as a list of sections, each with its list of entries, and serves every read
 * and change from that list. Parse fills it once, in the constructor; lookups go through
 * FindSection and FindEntry, which compare names with SameText. Changes only touch memory and set
 * modified_, until UpdateFile renders the whole list and replaces the file. Comment lines and
 * lines before the first header never enter the list, so a rewritten file no longer has them.
 */
#include "platform/rtl/IniFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <utility>

#include "platform/rtl/Encoding.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"

// Parsing leaves modified_ false, so an ini that is only read is not written back on destruction.
TIniFile::TIniFile(const std::string& fileName, TAccess access)
    : fileName_(fileName), access_(access) {
  if (FileExists(fileName)) Parse(DecodeText(LoadBytes(fileName)));
}

TIniFile::~TIniFile() {
  if (!modified_) return;
  try {
    UpdateFile();
  } catch (const Exception&) {
    // A destructor cannot report; the old file is unchanged.
  }
}

void TIniFile::Parse(const std::string& text) {
  // Points into sections_, whose elements may move when it grows; it stays valid because each
  // header line sets it afresh from the lookup or from emplace_back's result.
  TSection* current = nullptr;
  for (const std::string& rawLine : SplitLines(text)) {
    const std::string line = Trim(rawLine);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
      const std::string name = Trim(line.substr(1, line.size() - 2));
      // A header given again continues the earlier section, so the keys of both blocks end up in
      // one list.
      current = FindSection(name);
      if (!current) current = &sections_.emplace_back(TSection{name, {}});
      continue;
    }
    if (!current) continue;
    // Only the first "=" splits: "Url = a=b" gives the key "Url" and the value "a=b". A line
    // without "=" becomes a key with an empty value.
    const size_t equals = line.find('=');
    const std::string ident = Trim(line.substr(0, equals));
    const std::string value = equals == std::string::npos ? "" : Trim(line.substr(equals + 1));
    auto same = [&](const TEntry& e) { return SameText(e.Ident, ident); };
    const auto found = std::find_if(current->Entries.begin(), current->Entries.end(), same);
    // A key given twice keeps its first value, as a lookup from the top of the file would.
    if (found == current->Entries.end()) current->Entries.push_back({ident, value});
  }
}

const TIniFile::TSection* TIniFile::FindSection(const std::string& name) const {
  for (const TSection& section : sections_) {
    if (SameText(section.Name, name)) return &section;
  }
  return nullptr;
}

TIniFile::TSection* TIniFile::FindSection(const std::string& name) {
  // as_const selects the const overload; without it this function would call itself without end.
  return const_cast<TSection*>(std::as_const(*this).FindSection(name));
}

const TIniFile::TEntry* TIniFile::FindEntry(const std::string& section,
                                            const std::string& ident) const {
  const TSection* found = FindSection(section);
  if (!found) return nullptr;
  for (const TEntry& entry : found->Entries) {
    if (SameText(entry.Ident, ident)) return &entry;
  }
  return nullptr;
}

std::string TIniFile::ReadString(const std::string& section, const std::string& ident,
                                 const std::string& fallback) const {
  const TEntry* entry = FindEntry(section, ident);
  // A key present with an empty value gives that empty value, not fallback.
  return entry ? entry->Value : fallback;
}

static bool HasLineBreak(const std::string& text) {
  return text.find_first_of("\r\n") != std::string::npos;
}

// A section, key or value that would change the file's structure (another line, another key,
// a header or a comment) must never be written: a value from outside could forge entries.
static void CheckWritable(const std::string& section, const std::string& ident,
                          const std::string& value) {
  const bool badSection = section.empty() || HasLineBreak(section);
  // Only the key is held to these marks, since it begins the line: key "[a" with value "b]" would
  // be written as "[a=b]" and read back as a header. A value may contain "=" or begin with ";".
  const bool badIdent = ident.empty() || HasLineBreak(ident) ||
                        ident.find('=') != std::string::npos || ident[0] == '[' ||
                        ident[0] == ';' || ident[0] == '#';
  if (badSection || badIdent || HasLineBreak(value)) {
    throw EArgumentException("Cannot write [" + section + "] " + ident + " to an ini file");
  }
}

void TIniFile::WriteString(const std::string& section, const std::string& ident,
                           const std::string& value) {
  // Trimmed before the check because Parse trims too: a key " ;x" would otherwise pass and be read
  // back as a comment.
  const std::string sectionName = Trim(section), key = Trim(ident), text = Trim(value);
  CheckWritable(sectionName, key, text);
  TSection* found = FindSection(sectionName);
  if (!found) found = &sections_.emplace_back(TSection{sectionName, {}});
  modified_ = true;
  // An existing key keeps its place and its spelling; only its value changes.
  for (TEntry& entry : found->Entries) {
    if (!SameText(entry.Ident, key)) continue;
    entry.Value = text;
    return;
  }
  found->Entries.push_back({key, text});
}

int32_t TIniFile::ReadInteger(const std::string& section, const std::string& ident,
                              int32_t fallback) const {
  return StrToIntDef(ReadString(section, ident, ""), fallback);
}

void TIniFile::WriteInteger(const std::string& section, const std::string& ident, int32_t value) {
  WriteString(section, ident, IntToStr(value));
}

bool TIniFile::ReadBool(const std::string& section, const std::string& ident, bool fallback) const {
  bool value = fallback;
  // value counts only when the conversion succeeds, so fallback holds whatever a failed one leaves
  // in it.
  return TryStrToBool(ReadString(section, ident, ""), value) ? value : fallback;
}

void TIniFile::WriteBool(const std::string& section, const std::string& ident, bool value) {
  WriteString(section, ident, value ? "1" : "0");
}

void TIniFile::ReadSections(TStringList& strings) const {
  strings.Clear();
  for (const TSection& section : sections_) strings.Add(section.Name);
}

void TIniFile::ReadSection(const std::string& section, TStringList& strings) const {
  strings.Clear();
  const TSection* found = FindSection(section);
  if (!found) return;
  for (const TEntry& entry : found->Entries) strings.Add(entry.Ident);
}

bool TIniFile::SectionExists(const std::string& section) const {
  return FindSection(section) != nullptr;
}

bool TIniFile::ValueExists(const std::string& section, const std::string& ident) const {
  return FindEntry(section, ident) != nullptr;
}

void TIniFile::EraseSection(const std::string& section) {
  const auto found = std::find_if(sections_.begin(), sections_.end(),
                                  [&](const TSection& s) { return SameText(s.Name, section); });
  // Erasing what is absent leaves modified_ alone and so causes no write.
  if (found == sections_.end()) return;
  sections_.erase(found);
  modified_ = true;
}

void TIniFile::DeleteKey(const std::string& section, const std::string& ident) {
  TSection* found = FindSection(section);
  if (!found) return;
  // remove_if moves the kept entries to the front in their order; the erase below cuts off the
  // rest.
  const auto removed = std::remove_if(found->Entries.begin(), found->Entries.end(),
                                      [&](const TEntry& e) { return SameText(e.Ident, ident); });
  if (removed == found->Entries.end()) return;
  found->Entries.erase(removed, found->Entries.end());
  modified_ = true;
}

void TIniFile::UpdateFile() {
  std::string text;
  for (const TSection& section : sections_) {
    // text is empty only before the first section, so the blank line goes between sections: A with
    // x=1, then an empty B, gives "[A]", "x=1", a blank line, "[B]".
    if (!text.empty()) text += '\n';
    text += "[" + section.Name + "]\n";
    for (const TEntry& entry : section.Entries) text += entry.Ident + "=" + entry.Value + "\n";
  }
  if (access_ == TAccess::Shared) {
    SaveBytes(fileName_, text);
    modified_ = false;
    return;
  }
  // Created owner-only, and narrowed again when it replaces a file that others could read.
  TAtomicFile file(fileName_, false, 0600);
  // TAtomicFile takes over an existing target's permissions, so its 0600 argument covers new files
  // only. The mode is set before the first byte is written; a throw here destroys file
  // uncommitted, which leaves the target as it was.
  if (::fchmod(file.Handle(), 0600) != 0)
    throw EWriteError("Cannot protect file \"" + fileName_ + "\"");
  file.Write(text.data(), text.size());
  file.Commit();
  // Reached only after a successful Commit: when a write throws, modified_ stays set and the
  // destructor tries once more.
  modified_ = false;
}
