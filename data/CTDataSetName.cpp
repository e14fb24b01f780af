#include "data/CTDataSetName.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IOUtils.h"

// Counts characters, not bytes: a UTF-8 continuation byte does not start one.
static size_t CharacterCount(std::string_view text) {
  size_t count = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

bool GetDataSetNameValid(std::optional<std::string_view> region, std::string_view name,
                         std::string_view ownerKey) {
  if (region && !IsValidPathName(std::string(*region))) return false;
  if (!IsValidPathName(std::string(name))) return false;
  return CharacterCount(ownerKey) == kOwnerKeyLength && IsValidPathName(std::string(ownerKey));
}

std::string GetDataSetFileName(std::optional<std::string_view> region, std::string_view name,
                               std::string_view ownerKey, std::string_view extension) {
  if (!GetDataSetNameValid(region, name, ownerKey)) {
    throw EArgumentException("Data set \"" + std::string(name) + "\" of owner \"" +
                             std::string(ownerKey) + "\" has no valid file name");
  }
  std::string fileName(region.value_or(""));
  fileName.append(name).append(ownerKey).append(".").append(extension);
  return fileName;
}
