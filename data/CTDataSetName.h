#pragma once
// File names of the named data sets (polar tables, boundary sets, course-area sets, timed wind
// patterns): region, name and owner key run together, then the extension. Every part comes
// from a user, a file or a server, so each must pass the one path-name validator before it is
// joined into a name.
#include <optional>
#include <string>
#include <string_view>

/// Number of characters of an owner key.
inline constexpr size_t kOwnerKeyLength = 11;

/// True when region (absent for sets without one) and name are valid path names and the owner
/// key is a valid path name of exactly 11 characters.
bool GetDataSetNameValid(std::optional<std::string_view> region, std::string_view name,
                         std::string_view ownerKey);

/// region + name + ownerKey + "." + extension, with no separators. Raises `EArgumentException`
/// when the parts are not valid (`GetDataSetNameValid`), so a bad name never becomes a path.
std::string GetDataSetFileName(std::optional<std::string_view> region, std::string_view name,
                               std::string_view ownerKey, std::string_view extension);
