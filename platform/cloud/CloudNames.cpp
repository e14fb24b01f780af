/*
 * Folds names to lower case through a fixed table of code point runs and compares them in that
 * folded form. LowerCase finds by binary search the one run that could hold a character;
 * CloudLowerCase decodes a name, maps each code point through it and encodes the result again. The
 * comparisons fold both of their arguments first and then use plain string operations on the
 * bytes, so they share no state and need no order of calls.
 */
#include "platform/cloud/CloudNames.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "platform/rtl/Encoding.h"

namespace {

// Characters first to last, every stride-th one, become themselves plus delta.
struct TLowerCaseRun {
  // The runs must stay in ascending order of First and must not overlap: LowerCase searches by
  // First and then looks at one run only.
  char32_t First;
  char32_t Last;
  // 2 where capitals and small letters alternate: the run from U+0100 turns U+0102 into U+0103 and
  // leaves U+0101 alone.
  int Stride;
  int Delta;
};

// The simple lowercase mappings of Unicode 4.1.0 (UnicodeData.txt, field 13), 893 characters,
// written as runs. Later versions changed one of them: U+0241 went to the new U+0242, where 4.1
// and the service keep U+0294.
constexpr TLowerCaseRun kLowerCaseRuns[] = {
    {0x0041, 0x005A, 1, 32},    {0x00C0, 0x00D6, 1, 32},    {0x00D8, 0x00DE, 1, 32},
    {0x0100, 0x012E, 2, 1},     {0x0130, 0x0130, 1, -199},  {0x0132, 0x0136, 2, 1},
    {0x0139, 0x0147, 2, 1},     {0x014A, 0x0176, 2, 1},     {0x0178, 0x0178, 1, -121},
    {0x0179, 0x017D, 2, 1},     {0x0181, 0x0181, 1, 210},   {0x0182, 0x0184, 2, 1},
    {0x0186, 0x0186, 1, 206},   {0x0187, 0x0187, 1, 1},     {0x0189, 0x018A, 1, 205},
    {0x018B, 0x018B, 1, 1},     {0x018E, 0x018E, 1, 79},    {0x018F, 0x018F, 1, 202},
    {0x0190, 0x0190, 1, 203},   {0x0191, 0x0191, 1, 1},     {0x0193, 0x0193, 1, 205},
    {0x0194, 0x0194, 1, 207},   {0x0196, 0x0196, 1, 211},   {0x0197, 0x0197, 1, 209},
    {0x0198, 0x0198, 1, 1},     {0x019C, 0x019C, 1, 211},   {0x019D, 0x019D, 1, 213},
    {0x019F, 0x019F, 1, 214},   {0x01A0, 0x01A4, 2, 1},     {0x01A6, 0x01A6, 1, 218},
    {0x01A7, 0x01A7, 1, 1},     {0x01A9, 0x01A9, 1, 218},   {0x01AC, 0x01AC, 1, 1},
    {0x01AE, 0x01AE, 1, 218},   {0x01AF, 0x01AF, 1, 1},     {0x01B1, 0x01B2, 1, 217},
    {0x01B3, 0x01B5, 2, 1},     {0x01B7, 0x01B7, 1, 219},   {0x01B8, 0x01B8, 1, 1},
    {0x01BC, 0x01BC, 1, 1},     {0x01C4, 0x01C4, 1, 2},     {0x01C5, 0x01C5, 1, 1},
    {0x01C7, 0x01C7, 1, 2},     {0x01C8, 0x01C8, 1, 1},     {0x01CA, 0x01CA, 1, 2},
    {0x01CB, 0x01DB, 2, 1},     {0x01DE, 0x01EE, 2, 1},     {0x01F1, 0x01F1, 1, 2},
    {0x01F2, 0x01F4, 2, 1},     {0x01F6, 0x01F6, 1, -97},   {0x01F7, 0x01F7, 1, -56},
    {0x01F8, 0x021E, 2, 1},     {0x0220, 0x0220, 1, -130},  {0x0222, 0x0232, 2, 1},
    {0x023B, 0x023B, 1, 1},     {0x023D, 0x023D, 1, -163},  {0x0241, 0x0241, 1, 83},
    {0x0386, 0x0386, 1, 38},    {0x0388, 0x038A, 1, 37},    {0x038C, 0x038C, 1, 64},
    {0x038E, 0x038F, 1, 63},    {0x0391, 0x03A1, 1, 32},    {0x03A3, 0x03AB, 1, 32},
    {0x03D8, 0x03EE, 2, 1},     {0x03F4, 0x03F4, 1, -60},   {0x03F7, 0x03F7, 1, 1},
    {0x03F9, 0x03F9, 1, -7},    {0x03FA, 0x03FA, 1, 1},     {0x0400, 0x040F, 1, 80},
    {0x0410, 0x042F, 1, 32},    {0x0460, 0x0480, 2, 1},     {0x048A, 0x04BE, 2, 1},
    {0x04C1, 0x04CD, 2, 1},     {0x04D0, 0x04F8, 2, 1},     {0x0500, 0x050E, 2, 1},
    {0x0531, 0x0556, 1, 48},    {0x10A0, 0x10C5, 1, 7264},  {0x1E00, 0x1E94, 2, 1},
    {0x1EA0, 0x1EF8, 2, 1},     {0x1F08, 0x1F0F, 1, -8},    {0x1F18, 0x1F1D, 1, -8},
    {0x1F28, 0x1F2F, 1, -8},    {0x1F38, 0x1F3F, 1, -8},    {0x1F48, 0x1F4D, 1, -8},
    {0x1F59, 0x1F5F, 2, -8},    {0x1F68, 0x1F6F, 1, -8},    {0x1F88, 0x1F8F, 1, -8},
    {0x1F98, 0x1F9F, 1, -8},    {0x1FA8, 0x1FAF, 1, -8},    {0x1FB8, 0x1FB9, 1, -8},
    {0x1FBA, 0x1FBB, 1, -74},   {0x1FBC, 0x1FBC, 1, -9},    {0x1FC8, 0x1FCB, 1, -86},
    {0x1FCC, 0x1FCC, 1, -9},    {0x1FD8, 0x1FD9, 1, -8},    {0x1FDA, 0x1FDB, 1, -100},
    {0x1FE8, 0x1FE9, 1, -8},    {0x1FEA, 0x1FEB, 1, -112},  {0x1FEC, 0x1FEC, 1, -7},
    {0x1FF8, 0x1FF9, 1, -128},  {0x1FFA, 0x1FFB, 1, -126},  {0x1FFC, 0x1FFC, 1, -9},
    {0x2126, 0x2126, 1, -7517}, {0x212A, 0x212A, 1, -8383}, {0x212B, 0x212B, 1, -8262},
    {0x2160, 0x216F, 1, 16},    {0x24B6, 0x24CF, 1, 26},    {0x2C00, 0x2C2E, 1, 48},
    {0x2C80, 0x2CE2, 2, 1},     {0xFF21, 0xFF3A, 1, 32},    {0x10400, 0x10427, 1, 40},
};

char32_t LowerCase(char32_t c) {
  // The first run that starts after c; only the run just before it can hold c.
  const auto run =
      std::upper_bound(std::begin(kLowerCaseRuns), std::end(kLowerCaseRuns), c,
                       [](char32_t value, const TLowerCaseRun& r) { return value < r.First; });
  // For c below U+0041 there is no run before, and std::prev would leave the table.
  if (run == std::begin(kLowerCaseRuns)) return c;
  const TLowerCaseRun& r = *std::prev(run);
  // c may lie in a gap between runs, as U+00D7 does after the run ending at U+00D6.
  if (c > r.Last || (c - r.First) % r.Stride != 0) return c;
  // Signed, since Delta can be negative: for U+0130, 304 - 199 gives 105, the plain "i".
  return static_cast<char32_t>(static_cast<int>(c) + r.Delta);
}

}  // namespace

std::string CloudLowerCase(std::string_view name) {
  std::string lower;
  lower.reserve(name.size());
  for (size_t at = 0; at < name.size();) {
    const size_t begin = at;
    // Moves at forward; the loop has no step of its own and relies on this, also when nothing
    // could be decoded.
    const std::optional<char32_t> c = NextCodePoint(name, at);
    if (c) {
      AppendUtf8(lower, LowerCase(*c));
    } else {
      lower += name[begin];
    }
  }
  return lower;
}

// Composed and decomposed spellings stay different: U+00E9 does not equal "e" followed by U+0301.
bool SameCloudName(std::string_view a, std::string_view b) {
  return CloudLowerCase(a) == CloudLowerCase(b);
}

// A match says nothing about the prefix's length within name: the Kelvin sign U+212A takes three
// bytes but folds to the one-byte "k".
bool CloudNameStartsWith(std::string_view name, std::string_view prefix) {
  return CloudLowerCase(name).starts_with(CloudLowerCase(prefix));
}

bool CloudNameContains(std::string_view name, std::string_view part) {
  return CloudLowerCase(name).find(CloudLowerCase(part)) != std::string::npos;
}

bool CloudNameEndsWith(std::string_view name, std::string_view suffix) {
  return CloudLowerCase(name).ends_with(CloudLowerCase(suffix));
}
