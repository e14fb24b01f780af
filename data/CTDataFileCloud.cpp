// Merges of a line file with its cloud copy, and the coach-boat owner file.
//
// Lines of a line file are packed current records, optionally behind the deletion mark "X". A
// record's key is its date-time and position (the first 34 characters behind the mark); its hide
// mark is its 46th character behind the mark.
#include "data/CTDataFile.h"

#include <algorithm>
#include <unordered_map>

#include "data/CTDataSetName.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

static constexpr char kDeletedFlag = 'X';
static constexpr size_t kRecordKeyLength = 34;
static constexpr size_t kHideMarkIndex = 45;
static constexpr size_t kEntryPrefixLength = 4;
static constexpr int32_t kFirstEntryLine = 2;
static const char* const kUnknownOwner = "unknown";

static bool IsDeleted(const std::string& line) {
  return !line.empty() && line.front() == kDeletedFlag;
}

static std::string RecordKey(const std::string& line) {
  return line.substr(IsDeleted(line) ? 1 : 0, kRecordKeyLength);
}

// A hidden record is published visible; a line too short to carry the mark goes as it is.
static std::string Published(std::string line) {
  const size_t mark = kHideMarkIndex + (IsDeleted(line) ? 1 : 0);
  if (mark < line.size()) line[mark] = '0';
  return line;
}

// Line of the first record per key, letter case ignored. A hash keeps the merge of two files of
// many thousand records linear instead of quadratic.
class TRecordKeys {
 public:
  TRecordKeys(const TStringList& lines, TStringList& keys) {
    keys.Clear();
    for (int32_t i = 0; i < lines.Count(); ++i) {
      keys.Add(RecordKey(lines[i]));
      index_.try_emplace(LowerCase(keys[i]), i);
    }
  }
  /// Line of the first record with key, or -1.
  int32_t Find(const std::string& key) const {
    const auto found = index_.find(LowerCase(key));
    return found == index_.end() ? -1 : found->second;
  }

 private:
  std::unordered_map<std::string, int32_t> index_;
};

bool TDataFile::CopyLinesLocalToCloud(const std::string& fileNameLocal,
                                      const std::string& fileNameCloud) {
  if (!Read(fileNameLocal) || !ReadLines(fileNameCloud)) return false;
  const TRecordKeys cloudKeys(ListLines, ListLinesNoFlags);
  bool changed = false;
  for (int32_t i = 0; i < List.Count(); ++i) {
    const std::string value = Published(List[i]);
    const int32_t cloudLine = cloudKeys.Find(RecordKey(List[i]));
    if (cloudLine < 0) {
      ListLines.Add(value);
      changed = true;
      continue;
    }
    if (ListLines[cloudLine] == value) continue;
    ListLines.SetStrings(cloudLine, value);
    changed = true;
  }
  if (changed) WriteLines(fileNameCloud);
  return changed;
}

bool TDataFile::CopyLinesCloudToLocal(const std::string& fileNameCloud,
                                      const std::string& fileNameLocal) {
  if (!Read(fileNameCloud) || !ReadLines(fileNameLocal)) return false;
  const TRecordKeys localKeys(ListLines, ListLinesNoFlags);
  bool changed = false;
  for (int32_t i = 0; i < List.Count(); ++i) {
    const std::string& cloud = List[i];
    const int32_t localLine = localKeys.Find(RecordKey(cloud));
    if (localLine < 0) {
      ListLines.Add(cloud);
      changed = true;
      continue;
    }
    // Only a deletion travels: a record edited locally keeps its local form.
    if (!IsDeleted(cloud) || IsDeleted(ListLines[localLine])) continue;
    ListLines.SetStrings(localLine, cloud);
    changed = true;
  }
  if (changed) WriteLines(fileNameLocal);
  return changed;
}

// ---- Owner file --------------------------------------------------------------------------------

// A line that begins with an owner key: 11 digits.
static bool HasOwnerKey(const std::string& line) {
  return line.size() >= kOwnerKeyLength &&
         std::all_of(line.begin(), line.begin() + kOwnerKeyLength, IsAsciiDigit);
}

std::vector<int64_t> TDataFile::LoadCoachBoatIDs(const std::string& fileName,
                                                 const std::string& accountText,
                                                 int32_t& ownerIndex, TListString& ownerKey,
                                                 TListString& ownerValue) {
  ownerIndex = 0;
  std::string ownKey;
  try {
    ownKey = StringTools.CryptStringShort(accountText);
  } catch (const EConvertError&) {
    // An account text that is no owner key matches no entry.
  }
  ownerKey.clear();
  ownerValue.clear();
  std::vector<int64_t> skipped;
  ReadLines(fileName);
  for (int32_t i = 0; i < ListLines.Count(); ++i) {
    const std::string& line = ListLines[i];
    if (Trim(line).empty()) continue;
    if (!HasOwnerKey(line)) {
      skipped.push_back(i + 1);
      continue;
    }
    const std::string key = line.substr(0, kOwnerKeyLength);
    if (!ownKey.empty() && key == ownKey) ownerIndex = static_cast<int32_t>(ownerKey.size());
    const std::string name = line.substr(kOwnerKeyLength);
    ownerKey.push_back(key);
    ownerValue.push_back(name.empty() ? kUnknownOwner : name);
  }
  return skipped;
}

bool TDataFile::SaveCoachBoatIDs(const std::string& fileName) {
  List.Clear();
  for (int32_t i = kFirstEntryLine; i < ListLines.Count(); ++i) {
    const std::string& line = ListLines[i];
    if (line.size() < kEntryPrefixLength + kOwnerKeyLength) return false;
    try {
      List.Add(StringTools.CryptStringShort(line.substr(kEntryPrefixLength, kOwnerKeyLength)) +
               line.substr(kEntryPrefixLength + kOwnerKeyLength));
    } catch (const EConvertError&) {
      return false;
    }
  }
  try {
    Write(fileName);
  } catch (const EInOutError&) {
    return false;
  }
  return true;
}
