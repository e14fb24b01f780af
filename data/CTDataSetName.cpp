/*
 * Checks the parts of a data set's file name, joins them, and turns the outcome of a save into a
 * message. Each part is tested alone before the joined name is, and an empty optional means
 * accepted. The builder that throws repeats the same checks, so a caller that wants the reason
 * asks for the refusal first. No state is kept between calls.
 */
#include "data/CTDataSetName.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IOUtils.h"

// Counts characters, not bytes: a UTF-8 continuation byte does not start one.
static size_t CharacterCount(std::string_view text) {
  size_t count = 0;
  for (const char c : text) {
    // Continuation bytes have the top bits 10: "é" is 0xC3 0xA9, where 0xC3 masks to 0xC0 and
    // counts but 0xA9 masks to 0x80 and does not, giving 1.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

static std::optional<TDataSetSaved> PartsRefusal(std::optional<std::string_view> region,
                                                 std::string_view name, std::string_view ownerKey) {
  if (region && !IsValidPathName(std::string(*region))) return TDataSetSaved::NoChart;
  if (!IsValidPathName(std::string(name))) return TDataSetSaved::InvalidName;
  // Both tests are needed: a key of the right length may still hold a character no path name
  // allows.
  if (CharacterCount(ownerKey) != kOwnerKeyLength || !IsValidPathName(std::string(ownerKey))) {
    return TDataSetSaved::NoOwnerKey;
  }
  return std::nullopt;
}

static std::string JoinedName(std::optional<std::string_view> region, std::string_view name,
                              std::string_view ownerKey, std::string_view extension) {
  // An absent region adds nothing: "Club", "12345678901" and "pol" give "Club12345678901.pol", and
  // region "Bay" goes straight in front.
  std::string fileName(region.value_or(""));
  fileName.append(name).append(ownerKey).append(".").append(extension);
  return fileName;
}

bool GetDataSetNameValid(std::optional<std::string_view> region, std::string_view name,
                         std::string_view ownerKey) {
  // Tests whether a refusal is present, not its value. The extension is not known here, so
  // accepted parts can still be refused once joined.
  return !PartsRefusal(region, name, ownerKey);
}

std::optional<TDataSetSaved> GetDataSetNameRefusal(std::optional<std::string_view> region,
                                                   std::string_view name, std::string_view ownerKey,
                                                   std::string_view extension) {
  if (const auto refused = PartsRefusal(region, name, ownerKey)) return refused;
  // Valid parts may still join into ".." or a name too long for a folder entry.
  if (!IsValidPathName(JoinedName(region, name, ownerKey, extension))) {
    return TDataSetSaved::InvalidName;
  }
  return std::nullopt;
}

std::string GetDataSetFileName(std::optional<std::string_view> region, std::string_view name,
                               std::string_view ownerKey, std::string_view extension) {
  if (GetDataSetNameRefusal(region, name, ownerKey, extension)) {
    throw EArgumentException("Data set \"" + std::string(name) + "\" of owner \"" +
                             std::string(ownerKey) + "\" has no valid file name");
  }
  return JoinedName(region, name, ownerKey, extension);
}

TDataSetSaved WriteDataSet(const std::function<void()>& write) {
  try {
    // Only the input/output error becomes an outcome; any other exception from the callback, such
    // as EArgumentException for a bad name, passes on to the caller.
    write();
  } catch (const EInOutError&) {
    return TDataSetSaved::NotWritten;
  }
  return TDataSetSaved::Written;
}

std::string GetDataSetNotWrittenText(std::string_view reason, std::string_view fileKind) {
  return std::string(reason) + ": no " + std::string(fileKind) + " file written";
}

std::string GetDataSetSavedText(TDataSetSaved saved, std::string_view fileKind) {
  switch (saved) {
    case TDataSetSaved::Written:
      return "";
    case TDataSetSaved::InvalidName:
      return "Error: Invalid name";
    case TDataSetSaved::NoChart:
      return GetDataSetNotWrittenText("No chart for the file name", fileKind);
    case TDataSetSaved::NoOwnerKey:
      return GetDataSetNotWrittenText("No owner key for the file name", fileKind);
    case TDataSetSaved::NoBoatSpeeds:
      return GetDataSetNotWrittenText("No boat speeds in the table", fileKind);
    case TDataSetSaved::NoBoatValues:
      return GetDataSetNotWrittenText("A value no boat has in the table", fileKind);
    case TDataSetSaved::NotWritten:
      return "The " + std::string(fileKind) + " file cannot be written";
  }
  // Reached only by a value outside the enumerators, since each of them returns above.
  return "";
}
