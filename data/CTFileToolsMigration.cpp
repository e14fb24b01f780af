// File-name migration: older data files get the user's owner key in their names.
#include "data/CTFileTools.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/CTConstants.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"

// The file's name without its extension (the part before the last ".").
static std::string NameWithoutExt(const std::string& file) {
  const std::string name = ExtractFileName(file);
  return name.substr(0, name.size() - ExtractFileExt(name).size());
}

bool TFileTools::GetFileNameIsOld(const std::string& fileName) const {
  const size_t keyLength = DefaultOwnerKey.size();
  if (fileName.size() <= keyLength) return true;
  int64_t key = 0;
  // A text reading as -1 stood for "no number" where these names were first checked.
  if (!TryStrToInt64(fileName.substr(fileName.size() - keyLength), key)) return true;
  return key == -1;
}

void TFileTools::MigrateFileNames(const std::string& path, const std::string& ext,
                                  const std::string& accountID) {
  // Without a key there is nothing to give the names, and the cloud copies are still valid.
  if (accountID.empty()) return;
  for (const std::string& file : GetListFile(path, ext)) {
    const std::string name = NameWithoutExt(file);
    if (!GetFileNameIsOld(name)) continue;
    RenameFile(path, ExtractFileName(file), name + accountID + "." + ext);
  }
  DeleteFiles(GetRootPath("Cloud"), ext);
}

// The name an older file gets: "Boat_v01" and "Boat" both become "Boat" + key; names that hold
// the key already or a "_" elsewhere get none.
static std::optional<std::string> UpgradedName(const std::string& name,
                                               const std::string& accountID) {
  if (name.find(accountID) != std::string::npos) return std::nullopt;
  if (name.size() >= 4 && name[name.size() - 4] == '_') {
    return name.substr(0, name.size() - 4) + accountID;
  }
  if (name.find('_') == std::string::npos) return name + accountID;
  return std::nullopt;
}

// An old file may go only when a file of its new name holds exactly its bytes: a copy that
// failed, or a new name taken by another old file, must not cost the old file.
static bool HasCopy(const std::string& oldFile, const std::string& newFile) {
  if (!FileExists(newFile)) return false;
  try {
    return LoadBytes(oldFile) == LoadBytes(newFile);
  } catch (const EInOutError&) {
    return false;
  }
}

void TFileTools::UpgradeFileNames(const std::string& path, const std::string& extOld,
                                  const std::string& extNew, const std::string& accountID) {
  if (accountID.empty()) return;
  std::vector<std::pair<std::string, std::string>> copies;  // old file, new file
  for (const std::string& oldFile : GetListFile(path, extOld)) {
    const std::optional<std::string> name = UpgradedName(NameWithoutExt(oldFile), accountID);
    if (!name) continue;
    const std::string newFile = GetFileName(path, *name + "." + extNew);
    if (!FileExists(newFile)) GetCopyFile(oldFile, newFile);
    copies.emplace_back(oldFile, newFile);
  }
  for (const auto& [oldFile, newFile] : copies) {
    if (HasCopy(oldFile, newFile)) GetDeleteFile(oldFile);
  }
}

// The own key must be able to stand in a file name; anything else falls back to the default.
static std::string OwnAccountKey(const TInterfaceCloud& reference) {
  const int32_t index = reference.OwnerIndex;
  if (index < 0 || static_cast<size_t>(index) >= reference.OwnerKey.size()) {
    return std::string(DefaultOwnerKey);
  }
  const std::string& key = reference.OwnerKey[static_cast<size_t>(index)];
  if (!IsValidPathName(key)) return std::string(DefaultOwnerKey);
  return key;
}

void TFileTools::SetAccountID(TDataFactory& dataFactory) {
  dataFactory.InterfaceSystem.AccountID = OwnAccountKey(dataFactory.InterfaceCloudMain);
  MigrateFileNames("Measurements", "msr", dataFactory.InterfaceSystem.AccountID);
}
