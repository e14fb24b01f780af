// Editing of single lines of a loaded data file.
#include "data/CTDataFile.h"

#include "core/CTFileLines.h"
#include "platform/rtl/SysUtils.h"

bool TDataFile::Exists(const std::string& value) const { return GetIndex(value) >= 0; }

bool TDataFile::Exists(const std::string& value, int32_t count) const {
  return GetIndex(value, count) >= 0;
}

int32_t TDataFile::GetIndex(const std::string& value) const { return List.IndexOf(value); }

int32_t TDataFile::GetIndex(const std::string& value, const std::string& flag) const {
  return GetIndex(flag + value);
}

int32_t TDataFile::GetIndex(const std::string& value, const std::string& flag,
                            int32_t count) const {
  return GetIndex(flag + value, count + 1);
}

int32_t TDataFile::GetIndex(const std::string& value, int32_t count) const {
  const std::string prefix = value.substr(0, static_cast<size_t>(std::max(count, 0)));
  for (int32_t i = 0; i < List.Count(); ++i) {
    if (List[i].starts_with(prefix)) return i;
  }
  return -1;
}

void TDataFile::Delete(int32_t index) { List.Delete(index); }

void TDataFile::Delete(int32_t index, const std::string& flag) {
  const std::string& line = List.Strings(index);
  if (line.starts_with(flag)) return;
  List.SetStrings(index, flag + line);
}

void TDataFile::Recover(int32_t index, const std::string& flag) {
  const std::string& line = List.Strings(index);
  if (flag.empty() || !line.starts_with(flag)) return;
  List.SetStrings(index, line.substr(1));
}

void TDataFile::Replace(int32_t index, const std::string& value) { List.SetStrings(index, value); }

void TDataFile::DeleteBlank() {
  DeleteLines([&](int32_t i) { return List[i].empty(); });
}

void TDataFile::DeleteDubletts(int32_t count) {
  ListLines = List;
  List.Clear();
  Mode = 0;
  for (int32_t i = 0; i < ListLines.Count(); ++i) {
    if (GetIndex(ListLines[i], count) < 0) WriteString(ListLines[i]);
  }
}

// Only a blank line holds nothing. Any other line is the user's data, whole record or not: the
// reading leaves out what does not read as one and names it by its line, where a line deleted
// here went without a word.
void TDataFile::ValidateMeasuredData(const std::string& fileName) {
  if (!Read(fileName)) return;
  if (DeleteLines([&](int32_t i) { return IsBlank(List[i]); }) > 0) Write(fileName);
}

void TDataFile::DeleteSection(const std::string& fileName, const std::string& section) {
  if (!Read(fileName)) return;
  // Nothing to delete: nothing is written (a missing file would be made, empty).
  if (FindHeader(section) < 0) return;
  RemoveSection(section);
  Write(fileName);
}

void TDataFile::CopySection(const std::string& fileNameA, const std::string& fileNameB,
                            const std::string& section) {
  if (!ReadSection(fileNameA, section)) return;
  if (!Read(fileNameB)) return;
  WriteSection(section);
  for (int32_t i = 0; i < ListSection.Count(); ++i) WriteString(ListSection[i]);
  Write(fileNameB);
}

void TDataFile::GetListSections(const std::string& fileName, TStringList& listSections) {
  listSections.Clear();
  const std::shared_ptr<const std::string> text = LoadText(fileName);
  if (!text) return;
  ForEachHeader(*text, [&](std::string_view line, size_t, int32_t) {
    if (line.size() > 2) listSections.Add(std::string(line.substr(1, line.size() - 2)));
  });
}
