// The service's letter case of names. Expected values: the simple lowercase mappings of the
// Unicode Character Database 4.1.0 (UnicodeData.txt, field 13), which the service has kept since
// its start, as the crate "dbxcase" (a re-creation of the service's rule) documents them and
// counts them (893 characters).
#include "platform/cloud/CloudNames.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/Encoding.h"

namespace {

struct TNamePairCase {
  const char* A;
  const char* B;
  bool Same;
  const char* Why;
};

const TNamePairCase kNamePairs[] = {
    {"Race.crs", "race.CRS", true, "ASCII"},
    {"Ærø.crs", "ærø.crs", true, "U+00C6, U+00D8 to U+00E6, U+00F8"},
    {"ÆRØ.crs", "ærø.crs", true, "U+00C6, U+00D8 to U+00E6, U+00F8"},
    {"Öresund.crs", "öresund.crs", true, "U+00D6 to U+00F6"},
    {"ΣΑΡΩΝΙΚΟΣ.crs", "σαρωνικοσ.crs", true, "U+03A3 to U+03C3, every one"},
    {"Σ.crs", "ς.crs", false, "final sigma U+03C2 has no mapping; no context is taken"},
    {"σ.crs", "ς.crs", false, "U+03C2 is not folded to U+03C3"},
    {"Groß.crs", "gross.crs", false, "U+00DF stays one letter"},
    {"GROSS.crs", "groß.crs", false, "U+00DF stays one letter"},
    {"GROẞ.crs", "groß.crs", false, "U+1E9E came with Unicode 5.1"},
    {"İzmir.crs", "izmir.crs", true, "U+0130 to U+0069, one letter for one"},
    {"\u212A.crs", "k.crs", true, "Kelvin sign U+212A to U+006B"},
    {"Ⓜ.crs", "ⓜ.crs", true, "U+24C2 to U+24DC"},
    {"µ.crs", "μ.crs", false, "micro sign U+00B5 has no mapping"},
    {"ᾈ.crs", "ᾀ.crs", true, "U+1F88 to U+1F80"},
    {"Ɂ.crs", "ʔ.crs", true, "U+0241 to U+0294 in 4.1"},
    {"Ɂ.crs", "ɂ.crs", false, "U+0242 came with Unicode 5.0"},
    {"Ꭰ.crs", "ꭰ.crs", false, "Cherokee lower case came with Unicode 8.0"},
    {"Ⴀ.crs", "ⴀ.crs", true, "U+10A0 to U+2D00"},
    {"𐐀.crs", "𐐨.crs", true, "Deseret U+10400 to U+10428"},
    {"A\xFF"
     "B",
     "a\xFF"
     "b",
     true, "a byte that is no UTF-8 stays, the letters fold"},
    {"\xC3", "\xC3", true, "a cut sequence stays"},
};

TEST(CloudNames, PairsAreOneNameAsTheServiceFoldsThem) {
  for (const TNamePairCase& c : kNamePairs) {
    SCOPED_TRACE(c.Why);
    EXPECT_EQ(SameCloudName(c.A, c.B), c.Same) << c.A << " / " << c.B;
  }
}

TEST(CloudNames, StartsContainsAndEndsFoldBothSides) {
  EXPECT_TRUE(CloudNameStartsWith("ÆRØSKØBING_2026.msr", "ærøskøbing"));
  EXPECT_FALSE(CloudNameStartsWith("ærø.msr", "ÆRØSKØBING"));
  EXPECT_TRUE(CloudNameContains("Ærø_ÖSTERSJÖN_01234567890.crb", "östersjön"));
  EXPECT_TRUE(CloudNameEndsWith("Log_ΣΩΤΗΡΗΣ", "σωτηρησ"));
  EXPECT_FALSE(CloudNameEndsWith("Log_ΣΩΤΗΡΗΣ", "σωτηρης"));
  EXPECT_TRUE(CloudNameContains("any", ""));
}

// Over every character: the 893 of the 4.1 table change, and what they become changes no more.
TEST(CloudNames, ExactlyTheCharactersOfTheTableChange) {
  int changed = 0;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    std::string text;
    AppendUtf8(text, c);
    const std::string lower = CloudLowerCase(text);
    if (lower == text) continue;
    ++changed;
    EXPECT_EQ(CloudLowerCase(lower), lower) << "U+" << std::hex << static_cast<uint32_t>(c);
  }
  EXPECT_EQ(changed, 893);
}

}  // namespace
