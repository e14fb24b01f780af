/*
 * Checks the file name of a data set, made by joining region, name and owner key, then a dot and
 * the extension. The first table holds GetDataSetNameValid and GetDataSetFileName to the same
 * verdict: a valid set gives the joined name, an invalid one raises EArgumentException. The second
 * covers GetDataSetNameRefusal, which gives the reason as a TDataSetSaved value, or nullopt if
 * there is none. WriteDataSet reports the outcome of a write in the same type.
 */
#include "data/CTDataSetName.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/rtl/Exceptions.h"

namespace {

struct TNameCase {
  // No value means a set without a region, which adds nothing to the file name. An empty string is
  // a region left blank and is refused.
  std::optional<std::string_view> Region;
  std::string_view Name;
  std::string_view OwnerKey;
  bool Valid;
};

// The last three keys do have eleven characters, so it is the slash, the two dots and the tab that
// make them invalid.
const TNameCase kNameCases[] = {
    {"North", "Lake", "00000000000", true},
    {std::nullopt, "Lake", "00000000000", true},
    {"North", "Lake", "0000000000", false},  // 10 characters
    {"North", "Lake", "000000000000", false},  // 12 characters
    {"North", "Lake", "0000000000\xC3\xA9", true},  // 11 characters in 12 bytes
    {"North", "Lake", "", false},
    {"", "Lake", "00000000000", false},  // a set with a region needs one
    {"North", "", "00000000000", false},
    {std::nullopt, "", "00000000000", false},
    {"North", "..", "00000000000", false},
    {"..", "Lake", "00000000000", false},
    {"North", "a/b", "00000000000", false},
    {"North", "a\\b", "00000000000", false},
    {"No/rth", "Lake", "00000000000", false},
    {"North", "La\nke", "00000000000", false},
    {"North", "Lake", "/0000000000", false},
    {"North", "Lake", "..000000000", false},
    {std::nullopt, "Lake", "0000000000\t", false}};

TEST(CTDataSetName, ValidityTable) {
  for (const auto& c : kNameCases) {
    SCOPED_TRACE(std::string(c.Region.value_or("<none>")) + "|" + std::string(c.Name) + "|" +
                 std::string(c.OwnerKey));
    EXPECT_EQ(GetDataSetNameValid(c.Region, c.Name, c.OwnerKey), c.Valid);
    if (c.Valid) {
      // For example "North", "Lake" and eleven zeros give "NorthLake00000000000.crb"; without a
      // region the name starts at "Lake".
      EXPECT_EQ(GetDataSetFileName(c.Region, c.Name, c.OwnerKey, "crb"),
                std::string(c.Region.value_or("")) + std::string(c.Name) + std::string(c.OwnerKey) +
                    ".crb");
    } else {
      EXPECT_THROW(GetDataSetFileName(c.Region, c.Name, c.OwnerKey, "crb"), EArgumentException);
    }
  }
}

struct TRefusalCase {
  std::optional<std::string_view> Region;
  std::string_view Name;
  std::string_view OwnerKey;
  std::optional<TDataSetSaved> Refusal;
};

// A name of 200 characters: valid alone, too long for a folder entry with the chart's name and
// the owner key (218 bytes at most, IOUtils).
const std::string kLongName(200, 'N');

// "North." and ".Lake" are joined as "North..Lake", with a double dot that neither part has. With
// "Havnholm" the long name comes to 8 + 200 + 11 + 4 = 223 bytes, over the limit of 218; without a
// region it is 215 and fits.
const TRefusalCase kRefusalCases[] = {
    {"North", "Lake", "00000000000", std::nullopt},
    {std::nullopt, "Lake", "00000000000", std::nullopt},
    {"", "Lake", "00000000000", TDataSetSaved::NoChart},
    {"No/rth", "Lake", "00000000000", TDataSetSaved::NoChart},
    // The chart is asked first, then the name, then the owner key.
    {"", "", "", TDataSetSaved::NoChart},
    {"North", "", "", TDataSetSaved::InvalidName},
    {std::nullopt, "", "00000000000", TDataSetSaved::InvalidName},
    {"North", "a/b", "00000000000", TDataSetSaved::InvalidName},
    {"North", "Lake", "", TDataSetSaved::NoOwnerKey},
    {std::nullopt, "Lake", "0000000000", TDataSetSaved::NoOwnerKey},
    {"North", "Lake", "/0000000000", TDataSetSaved::NoOwnerKey},
    // Valid parts that join into no file name.
    {"North.", ".Lake", "00000000000", TDataSetSaved::InvalidName},
    {"Havnholm", kLongName, "00000000000", TDataSetSaved::InvalidName},
    {std::nullopt, kLongName, "00000000000", std::nullopt},
};

TEST(CTDataSetName, RefusalTable) {
  for (const auto& c : kRefusalCases) {
    SCOPED_TRACE(std::string(c.Region.value_or("<none>")) + "|" + std::string(c.Name) + "|" +
                 std::string(c.OwnerKey));
    EXPECT_EQ(GetDataSetNameRefusal(c.Region, c.Name, c.OwnerKey, "crb"), c.Refusal);
    if (c.Refusal) {
      // Each refusal must also stop the name from being built, so asking for the refusal first
      // gives a caller the reason instead of an exception.
      EXPECT_THROW(GetDataSetFileName(c.Region, c.Name, c.OwnerKey, "crb"), EArgumentException);
    }
  }
}

// Only the platform's input/output errors mean the file was not written; others are faults.
TEST(CTDataSetName, AWriteThatRaisesAnInputOutputErrorIsNotWritten) {
  EXPECT_EQ(WriteDataSet([] {}), TDataSetSaved::Written);
  EXPECT_EQ(WriteDataSet([] { throw EWriteError("Cannot write file"); }),
            TDataSetSaved::NotWritten);
  EXPECT_EQ(WriteDataSet([] { throw EFOpenError("Cannot create file"); }),
            TDataSetSaved::NotWritten);
  // This error has to pass through unchanged: reported as NotWritten, a fault in the data would
  // look like a trouble with the disk.
  EXPECT_THROW(WriteDataSet([] { throw EConvertError("not a number"); }), EConvertError);
}

}  // namespace
